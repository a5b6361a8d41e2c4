#include "report/page/page_reader.h"

#include <cstring>

namespace {

struct PendingPicture {
  char reference[kPictureRefLength + 1];
  int32_t drawingNumber;  // its number in the report's drawing file; 0 for no drawing
};

struct PendingPictures {
  PendingPicture items[kPagePictureLimit];
  int32_t count;
};

// A drawing reference names the report's own drawing file, followed by the
// reference's numbers; one that cannot be named so (no point in the report's
// file name) is kept as it is.
void DrawingReference(const char* path, ExtensionDot dot, const char* reference, char* out) {
  char name[kPagePictureRefSize];
  const char* numbers = std::strchr(reference, ' ');
  const size_t numbersLength = numbers != nullptr ? std::strlen(numbers) : 0;
  if (!MakeReportDrawingName(path, dot, name, sizeof name) ||
      std::strlen(name) + numbersLength >= static_cast<size_t>(kPagePictureRefSize)) {
    std::strcpy(out, reference);
    return;
  }
  std::strcpy(out, name);
  if (numbers != nullptr) std::strcat(out, numbers);
}

// A picture line. A drawing line always takes the next number of
// *drawingCounter, so that the numbers stay those of the drawing file even
// for a line that is not placed. True when the line waits; false for an 11th
// line in a row, which the reader takes as a text line.
bool TakePictureLine(PendingPictures* pending, const ReportLine& line, int32_t* drawingCounter) {
  char reference[kPictureRefLength + 1];
  TakePictureReference(line, reference);
  const int32_t number = IsDrawingReference(reference) ? ++*drawingCounter : 0;
  if (pending->count >= kPagePictureLimit) return false;
  PendingPicture& p = pending->items[pending->count++];
  std::strcpy(p.reference, reference);
  p.drawingNumber = number;
  return true;
}

// Places the waiting pictures on `row` of the PageBuffer while its picture
// list holds fewer than ten; none waits afterwards.
void PlacePendingPictures(PendingPictures* pending, const PageReading& reading, int32_t row) {
  for (int32_t i = 0; i < pending->count && g_pageBuffer.pictureCount < kPagePictureLimit; ++i) {
    const int32_t k = g_pageBuffer.pictureCount++;
    const PendingPicture& p = pending->items[i];
    if (p.drawingNumber > 0) {
      DrawingReference(reading.reportPath, reading.dot, p.reference, g_pageBuffer.pictureRefs[k]);
    } else {
      std::strcpy(g_pageBuffer.pictureRefs[k], p.reference);
    }
    g_pageBuffer.drawingNumbers[k] = p.drawingNumber;
    g_pageBuffer.pictureRows[k] = row;
  }
  pending->count = 0;
}

struct Reader {
  const PageReading& reading;
  int32_t lines;  // rows of the page read so far (0 to 61)
  PagesRead read;
  PendingPictures pending;
};

char* Row(char* rows, int32_t row) { return rows + row * kPageColumns; }

// Hands the page read over; false when the reading ends.
bool HandOver(Reader* r, PageEnd end) {
  ++r->read.pages;
  if (r->reading.pageRead(r->reading.context, ReadPage{r->read.pages, r->lines, end})) return true;
  r->read.stopped = true;
  return false;
}

void StartPage(Reader* r) {
  g_pageBuffer.pictureCount = 0;
  BlankPageBuffer();
  r->lines = 0;
}

// The line read begins a new page: the one read so far, if it has rows, is
// handed over first.
bool BeginNewPage(Reader* r) {
  if (r->lines > 0 && !HandOver(r, PageEnd::kNewPage)) return false;
  StartPage(r);
  return true;
}

}  // namespace

void BlankPageBuffer() {
  std::memset(g_pageBuffer.text, ' ', kPageCells);
  std::memset(g_pageBuffer.markers, ' ', kPageCells);
}

PagesRead ReadReportPages(FILE* file, const PageReading& reading) {
  Reader r{reading, 0, {}, {}};
  ReportLineReader lines;
  StartReportLines(&lines, file);
  ReportLine line;
  while (ReadReportLine(&lines, kPrintLineLimit, &line)) {
    const ReportLineKind kind = ClassifyReportLine(line, LineMatch::kAnyCase);
    if (kind == ReportLineKind::kPicture) {
      if (TakePictureLine(&r.pending, line, reading.drawingCounter)) continue;
      // An 11th picture line before a page line is read as a text line.
    } else if (kind == ReportLineKind::kPageBreak) {
      if (r.lines == 0) continue;
      if (!HandOver(&r, PageEnd::kPageBreak)) return r.read;
      StartPage(&r);
      continue;
    }
    if (line.atEnd) break;  // a last line without its line end is no row

    if (reading.plainText) {
      // Plain text keeps every line: a 62nd line begins the next page.
      if (r.lines == kPageLinesShown && !BeginNewPage(&r)) return r.read;
      PlainTextRow(line, Row(g_pageBuffer.text, r.lines));
      std::memset(Row(g_pageBuffer.markers, r.lines), ' ', kPageColumns);
    } else {
      PageLineParts parts;
      SplitPageLine(line, reading.tab, &parts);
      if (parts.control == '1' && !BeginNewPage(&r)) return r.read;
      PlacePendingPictures(&r.pending, reading, r.lines);
      std::memcpy(Row(g_pageBuffer.text, r.lines), parts.text, kPageColumns);
      std::memcpy(Row(g_pageBuffer.markers, r.lines), parts.markers, kPageColumns);
    }
    if (r.lines < kPageLinesShown) ++r.lines;
    if (r.read.pages >= reading.lastPage) return r.read;  // the range is done
  }
  if (r.lines > 0) HandOver(&r, PageEnd::kFileEnd);
  return r.read;
}
