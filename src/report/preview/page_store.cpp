/*
 * Loads a report into the preview's page store and hands stored pages back to the renderer.
 * LoadReportPages opens the file, resets the counters and the PageBuffer, and lets ReadReportPages
 * read every page, with StorePageRead storing each one through StorePage into its own locked
 * memory block in g_preview.records. After a page-break line, empty records pad the current view
 * up to a multiple of the pages per sheet. The view count is then worked out from
 * g_pageRender.pagesPerSheet, so callers set that first. CopyStoredPage later copies one record
 * back into the PageBuffer for drawing.
 */
#include "report/preview/page_store.h"

#include <cstdio>
#include <cstring>

#include "os/os.h"
#include "report/page/page_reader.h"
#include "report/page/pages_per_sheet.h"
#include "report_base/drawing_tools.h"

PreviewState g_preview;

namespace {

constexpr const char* kMsgFileNotFound = "File not found";
constexpr const char* kMsgNoMemory = "Not enough memory to alloacte";
constexpr const char* kPreviewTitle = "Error";

// Unlocks the block only if it was locked, then frees it; zeroing the record leaves lineCount 0
// and null pointers, which mark the record as empty.
void ReleaseRecord(PageRecord* record) {
  if (record->block != nullptr) {
    if (record->address != nullptr) os::MemUnlock(record->block);
    os::MemFree(record->block);
  }
  std::memset(record, 0, sizeof *record);
}

// Stores the page in the PageBuffer, `lines` rows (or an empty filling page
// for 0), as the next record. False when the load must stop.
bool StoreNext(int32_t lines) {
  if (g_preview.pagesStored >= kPageStoreSize) return false;  // the store is full
  PageRecord* record = &g_preview.records[g_preview.pagesStored];
  // An empty filling page copies no data: StorePage only marks the record as empty and reports
  // success.
  const int32_t stored = lines == 0
                             ? StorePage(record, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr)
                             : StorePage(record, g_pageBuffer.text, g_pageBuffer.markers,
                                         g_pageBuffer.pictureRefs, lines, g_pageBuffer.pictureCount,
                                         g_pageBuffer.pictureRows, g_pageBuffer.drawingNumbers);
  // StorePage has already shown its no-memory message; the count is not advanced, so the failed
  // record stays outside the views.
  if (stored == 0) return false;
  ++g_preview.pagesStored;
  return true;
}

// A page read is stored; after a page-break line the next page begins a new
// view, so empty pages fill the view.
bool StorePageRead(void*, const ReadPage& page) {
  if (!StoreNext(page.lines)) return false;
  if (page.end != PageEnd::kPageBreak) return true;
  const int32_t perSheet = g_pageRender.pagesPerSheet;
  // Example: with 4 per sheet, a break after the 3rd stored page stores one empty record, which
  // makes 4, so the next page opens view 2. With 1 per sheet the loop never runs.
  while (perSheet > 1 && g_preview.pagesStored % perSheet != 0) {
    if (!StoreNext(0)) return false;
  }
  return true;
}

// The whole report: page lines split at their first TAB, the drawing file
// named from the first '.' of the report's name.
void ReadPages(const char* path, FILE* file) {
  // The context stays null, since StorePageRead does not use it.
  PageReading reading = {};
  reading.reportPath = path;
  reading.tab = TabChoice::kFirst;
  reading.dot = ExtensionDot::kFirst;
  reading.plainText = false;
  reading.lastPage = kReadToTheEnd;
  reading.drawingCounter = &g_preview.drawingCounter;
  reading.pageRead = StorePageRead;
  // The result is not needed: pagesStored already shows how far the load got.
  ReadReportPages(file, reading);
}

}  // namespace

int32_t PageBlockSize(int32_t lines, int32_t pictures) {
  // Example: 61 lines and 2 pictures take 61 × 160 = 9760 bytes of rows plus two references of
  // kPagePictureRefSize bytes each.
  return lines * 2 * kPageColumns + pictures * kPagePictureRefSize;
}

int32_t StorePage(PageRecord* record, const char* text, const char* markers,
                  const char (*references)[kPagePictureRefSize], int32_t lines, int32_t pictures,
                  const int32_t* rows, const int32_t* numbers) {
  // Releasing first means a reused record never keeps its old block, even when the new page is
  // empty or the allocation fails.
  ReleaseRecord(record);
  record->lineCount = lines;
  if (lines == 0) return 1;
  // The block stays locked for the record's whole life, so its address stays valid until
  // ReleaseRecord.
  os::MemBlock block = os::MemAlloc(os::kGmemMoveable | os::kGmemZeroInit,
                                    static_cast<size_t>(PageBlockSize(lines, pictures)));
  char* address = block != nullptr ? static_cast<char*>(os::MemLock(block)) : nullptr;
  if (address == nullptr) {
    // A block that cannot be locked is as good as none.
    if (block != nullptr) os::MemFree(block);
    record->lineCount = 0;
    os::ShowMessageBox(nullptr, kMsgNoMemory, kPreviewTitle, os::kMbOk | os::kMbIconStop);
    return 0;
  }
  record->block = block;
  record->address = address;
  record->pictureCount = pictures;
  for (int32_t k = 0; k < pictures; ++k) {
    record->pictureRows[k] = rows[k];
    record->drawingNumbers[k] = numbers[k];
  }
  // Layout: the text rows, then the same number of marker rows, then each picture reference at a
  // fixed size.
  const size_t rowsBytes = static_cast<size_t>(lines) * kPageColumns;
  std::memcpy(address, text, rowsBytes);
  std::memcpy(address + rowsBytes, markers, rowsBytes);
  for (int32_t k = 0; k < pictures; ++k) {
    std::memcpy(address + 2 * rowsBytes + static_cast<size_t>(k) * kPagePictureRefSize,
                references[k], kPagePictureRefSize);
  }
  return 1;
}

int32_t LoadReportPages(void* window, const char* path) {
  FILE* file = os::OpenFile(path, "rb");
  if (file == nullptr) {
    os::ShowMessageBox(window, kMsgFileNotFound, kPreviewTitle, os::kMbOk | os::kMbIconStop);
    return 0;
  }
  // The reader expects the caller to start the first page with blank rows and no pictures; the
  // drawing counter restarts so drawings are numbered from the report's start.
  g_preview.pagesStored = 0;
  g_preview.drawingCounter = 0;
  g_pageBuffer.pictureCount = 0;
  BlankPageBuffer();
  ReadPages(path, file);
  std::fclose(file);
  // Whatever ended the load, no older page stays behind the new ones.
  for (int32_t i = g_preview.pagesStored; i < kPageStoreSize; ++i)
    ReleaseRecord(&g_preview.records[i]);
  const int32_t stored = g_preview.pagesStored;
  g_preview.pagesPerSheet = g_pageRender.pagesPerSheet;
  // Example: 5 stored pages at 2 per sheet give (5 - 1) / 2 + 1 = 3 views, and the last view holds
  // one page.
  g_preview.viewCount = stored == 0 ? 0 : (stored - 1) / g_preview.pagesPerSheet + 1;
  return stored > 0 ? 1 : 0;
}

int32_t PreviewReport(void* window, void*, const char* path) {
  // This is set before loading because LoadReportPages takes the view grouping from it.
  g_pageRender.pagesPerSheet = ReadPagesPerSheet();
  const int32_t loaded = LoadReportPages(window, path);
  if (loaded == 1) {
    g_drawingState.renderTarget = kRenderWindow;
    g_preview.currentView = 0;
  }
  return loaded;
}

int32_t LoadReportForMetafile(const char* path) {
  // One page per view, so view and record indexes are the same.
  g_pageRender.pagesPerSheet = 1;
  // Returns -1 on failure and 0 on success, unlike PreviewReport's 0 and 1.
  if (LoadReportPages(nullptr, path) == 0) return -1;
  g_drawingState.renderTarget = kRenderWindow;
  g_preview.currentView = 0;
  return 0;
}

bool CopyStoredPage(int32_t index) {
  if (index < 0 || index >= kPageStoreSize) return false;
  const PageRecord& r = g_preview.records[index];
  // Empty filling records give false, so RenderStoredPages skips them and their place draws
  // nothing.
  if (r.lineCount == 0 || r.address == nullptr) return false;
  g_pageBuffer.pictureCount = r.pictureCount;
  for (int32_t k = 0; k < r.pictureCount; ++k) {
    g_pageBuffer.pictureRows[k] = r.pictureRows[k];
    g_pageBuffer.drawingNumbers[k] = r.drawingNumbers[k];
  }
  const size_t rowsBytes = static_cast<size_t>(r.lineCount) * kPageColumns;
  std::memcpy(g_pageBuffer.text, r.address, rowsBytes);
  std::memcpy(g_pageBuffer.markers, r.address + rowsBytes, rowsBytes);
  for (int32_t k = 0; k < r.pictureCount; ++k) {
    std::memcpy(g_pageBuffer.pictureRefs[k],
                r.address + 2 * rowsBytes + static_cast<size_t>(k) * kPagePictureRefSize,
                kPagePictureRefSize);
  }
  return true;
}

void ResetPreviewForTests() {
  // The blocks are freed before the memset, which would otherwise lose their handles.
  for (PageRecord& r : g_preview.records) ReleaseRecord(&r);
  std::memset(&g_preview, 0, sizeof g_preview);
}
