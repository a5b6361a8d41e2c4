// The reading of a report for printing and the sequencing of its sheets; the
// same on every system. The platform's steps (print_command_*.cpp) start and
// end sheets, draw pages and end the job.
#include <cstdio>
#include <cstring>

#include "os/os.h"
#include "report/page/page_reader.h"
#include "report/page/page_state.h"
#include "report/page/pages_per_sheet.h"
#include "report/print/print_job.h"
#include "report_base/drawing_tools.h"

PrintJob g_printJob;

namespace {

const PrintSteps kPlatformSteps = {PrintCommand, StartPrintPage, EndPrintPage, CloseUnendedJob};
const PrintSteps* g_steps = &kPlatformSteps;

// What one copy's reading keeps.
struct CopyReader {
  void* owner;
  void* instance;
  const char* path;
  int32_t page;      // pages ended in this copy
  int32_t sequence;  // pages ended since the copy's start or the last page-break line
};

bool InRange(int32_t page) { return page >= g_printJob.firstPage && page <= g_printJob.lastPage; }

void ClearPictures() { g_pageBuffer.pictureCount = 0; }

bool StartSheet(void* owner) {
  if (g_steps->startSheet(owner) == 0) return false;
  g_printJob.sheetStarted = 1;
  g_printJob.sheetHasPage = 0;
  return true;
}

// Ends the started sheet; nothing to do when none is started.
bool EndSheet(void* owner) {
  if (g_printJob.sheetStarted == 0) return true;
  g_printJob.sheetStarted = 0;
  g_printJob.sheetHasPage = 0;
  if (g_steps->endSheet(owner) == 0) return false;
  ++g_printJob.sheetsEnded;
  return true;
}

// Ends the page that has been read: it is handed to "PRINT", which draws it
// when it lies in the range. False when the job has ended.
bool EndThePage(CopyReader* r, const ReadPage& page) {
  ++r->sequence;
  if (InRange(page.number)) {
    if (g_printJob.sheetStarted == 0 && !StartSheet(r->owner)) return false;
    g_printJob.sheetHasPage = 1;
  }
  return g_steps->command(r->owner, r->instance, "PRINT", r->sequence, page.number, page.lines) !=
         0;
}

bool SheetIsFull(int32_t sequence) {
  const int32_t perSheet = g_pageRender.pagesPerSheet;
  if (perSheet == 1) return true;
  if (perSheet == 2) return sequence % 2 == 0;
  return sequence % 4 == 0;
}

// A page read is printed, and its sheet ended when it is full, when a
// page-break line starts the next page on a sheet of its own, or when the
// copy is read to its end.
bool PrintPageRead(void* context, const ReadPage& page) {
  auto* r = static_cast<CopyReader*>(context);
  if (!EndThePage(r, page)) return false;
  switch (page.end) {
    case PageEnd::kNewPage:
      return !InRange(page.number) || !SheetIsFull(r->sequence) || EndSheet(r->owner);
    case PageEnd::kPageBreak:
      r->sequence = 0;
      return !InRange(page.number) || EndSheet(r->owner);
    case PageEnd::kFileEnd:
      return EndSheet(r->owner);
  }
  return false;
}

enum class CopyEnd { kRead, kJobEnded };

// One copy of the report, read from the open file: report lines split at
// their last TAB, the drawing file named from the last '.' of the report's
// name, and the reading ends with the last page of the range.
CopyEnd ReadCopy(CopyReader* r, FILE* file) {
  PageReading reading = {};
  reading.reportPath = r->path;
  reading.tab = TabChoice::kLast;
  reading.dot = ExtensionDot::kLast;
  reading.plainText = g_pageRender.plainTextMode == 1;
  reading.lastPage = g_printJob.lastPage;
  reading.drawingCounter = &g_printJob.drawingCounter;
  reading.pageRead = PrintPageRead;
  reading.context = r;
  const PagesRead read = ReadReportPages(file, reading);
  r->page = read.pages;
  return read.stopped ? CopyEnd::kJobEnded : CopyEnd::kRead;
}

int32_t RunJob(void* owner, void* instance, const char* path, int32_t silent) {
  g_printJob.silent = silent;
  g_drawingState.renderTarget = kRenderPrinter;
  g_pageRender.pagesPerSheet = ReadPagesPerSheet();
  g_printJob.sheetStarted = 0;
  g_printJob.sheetHasPage = 0;
  g_printJob.sheetsEnded = 0;
  if (g_steps->command(owner, instance, "INITIALIZATION", 0, 0, 0) == 0) return 0;
  if (!StartSheet(owner)) return 0;

  int32_t pagesOfLastCopy = 0;
  while (g_printJob.copiesLeft > 0) {
    g_printJob.drawingCounter = 0;
    ClearPictures();
    FILE* file = os::OpenFile(path, "rb");
    if (file == nullptr) {
      g_steps->closeUnended(owner);
      return 0;
    }
    CopyReader r = {};
    r.owner = owner;
    r.instance = instance;
    r.path = path;
    BlankPageBuffer();
    const CopyEnd end = ReadCopy(&r, file);
    std::fclose(file);
    if (end == CopyEnd::kJobEnded) return 0;
    pagesOfLastCopy = r.page;
    --g_printJob.copiesLeft;
    // The next copy starts on a sheet of its own; the last partial sheet of
    // this one comes out now.
    if (g_printJob.sheetHasPage != 0 && !EndSheet(owner)) return 0;
  }
  if (pagesOfLastCopy == 0) {
    g_steps->closeUnended(owner);
    return 0;
  }
  // Every started sheet is ended before the document is: even one that no
  // page of the range reached.
  if (!EndSheet(owner)) return 0;
  g_steps->command(owner, instance, "END", 0, 0, 0);
  return 0;
}

}  // namespace

int32_t PrintReport(void* owner, void* instance, const char* path, int32_t silent) {
  // The job's page state is its own from here to its end (page_state.h).
  BeginJobPageState();
  RunJob(owner, instance, path, silent);
  EndJobPageState();
  return 0;
}

void SetPrintStepsForTests(const PrintSteps* steps) {
  g_steps = steps != nullptr ? steps : &kPlatformSteps;
}

void ResetPrintJobForTests() {
  std::memset(&g_printJob, 0, sizeof g_printJob);
  g_steps = &kPlatformSteps;
  ResetPrintPlatformForTests();
}
