#include "report/page/page_state.h"

#include <cstring>
#include <utility>

#include "report_base/drawing_tools.h"

PageBuffer g_pageBuffer;
PageRenderState g_pageRender = {1, 0, "Arial", kPageColumns, 0, 0, {0, 0}, {}, nullptr};

namespace {

// What a running print job keeps apart from the shared page state.
struct JobPages {
  int32_t jobs;         // 1 while a job runs (a begin inside a job counts too)
  int32_t hostTurns;    // turns of the host in progress
  SavedPageState kept;  // the state outside the job; the job's own during a turn
};
JobPages g_jobPages;

void ExchangeWithKept() {
  SavedPageState& kept = g_jobPages.kept;
  std::swap(g_pageBuffer, kept.pageBuffer);
  std::swap(g_pageRender, kept.render);
  std::swap(g_drawingState.renderTarget, kept.renderTarget);
  std::swap(g_drawingState.pagePictureFlag, kept.pagePictureFlag);
}

void SetFace(const char* face) {
  std::memset(g_pageRender.pageFaceName, 0, sizeof g_pageRender.pageFaceName);
  std::strncpy(g_pageRender.pageFaceName, face, kPageFaceNameSize - 1);
}

}  // namespace

void SelectPrintTextMode(int32_t mode) {
  g_pageRender.plainTextMode = mode;
  if (mode == 0) {
    SetFace("Arial");
    g_pageRender.pageColumns = kPageColumns;
  } else if (mode == 1) {
    SetFace("Courier New");
    g_pageRender.pageColumns = kPageColumns;
  }
}

void* GetReferenceDC() { return g_pageRender.referenceDC; }

void SetSheetOffset(int32_t pagesPerSheet, int32_t sequence, SheetUse use) {
  const int32_t p = sequence - 1;
  // The preview's left-hand pages sit one cell further in than printed ones.
  const int32_t leftIn = use == SheetUse::kPreview ? 1 : 0;
  int32_t x = 0;
  int32_t y = 0;
  if (pagesPerSheet == 2) {
    x = p % 2 == 0 ? 5 + leftIn : 4;
    y = 3;
  } else if (pagesPerSheet == 4) {
    const int32_t place = p % 4;
    x = place % 2 == 0 ? 7 + leftIn : 4;
    y = place < 2 ? 3 : 2;
  }
  g_pageRender.sheetOffsetX = x;
  g_pageRender.sheetOffsetY = y;
}

bool StartsSheetWithFrame(int32_t pagesPerSheet, int32_t sequence) {
  const int32_t p = sequence - 1;
  if (pagesPerSheet == 2) return p % 2 == 0;
  if (pagesPerSheet == 4) return p % 4 == 0;
  return false;
}

void SetPageStateAside(SavedPageState* saved) {
  std::memcpy(&saved->pageBuffer, &g_pageBuffer, sizeof g_pageBuffer);
  saved->render = g_pageRender;
  saved->renderTarget = g_drawingState.renderTarget;
  saved->pagePictureFlag = g_drawingState.pagePictureFlag;
  // The fonts stay with `saved`: a font the drawing makes would otherwise
  // replace, and delete, one of them.
  for (void*& font : g_pageRender.fonts) font = nullptr;
}

void RestorePageState(const SavedPageState& saved) {
  ReleasePageFonts();  // those the drawing made
  std::memcpy(&g_pageBuffer, &saved.pageBuffer, sizeof g_pageBuffer);
  g_pageRender = saved.render;
  g_drawingState.renderTarget = saved.renderTarget;
  g_drawingState.pagePictureFlag = saved.pagePictureFlag;
}

void BeginJobPageState() {
  if (g_jobPages.jobs++ > 0) return;
  g_jobPages.hostTurns = 0;
  // The state outside goes aside with its fonts; the job's starts as a copy.
  SetPageStateAside(&g_jobPages.kept);
}

void BeginHostTurn() {
  if (g_jobPages.jobs == 0) return;
  if (g_jobPages.hostTurns++ == 0) ExchangeWithKept();
}

void EndHostTurn() {
  if (g_jobPages.jobs == 0 || g_jobPages.hostTurns == 0) return;
  if (--g_jobPages.hostTurns == 0) ExchangeWithKept();
}

void EndJobPageState() {
  if (g_jobPages.jobs == 0 || --g_jobPages.jobs > 0) return;
  // A job that ends inside a turn of the host (it never should) ends with
  // its own state shared all the same.
  if (g_jobPages.hostTurns > 0) ExchangeWithKept();
  g_jobPages.hostTurns = 0;
  PageRenderState& outside = g_jobPages.kept.render;
  g_pageRender.plainTextMode = outside.plainTextMode;
  std::memcpy(g_pageRender.pageFaceName, outside.pageFaceName, sizeof outside.pageFaceName);
  g_pageRender.pageColumns = outside.pageColumns;
  ReleaseFontSet(outside.fonts);
}

bool JobPageStateRuns() { return g_jobPages.jobs > 0; }

void ResetPageStateForTests() {
  if (g_jobPages.jobs > 0) ReleaseFontSet(g_jobPages.kept.render.fonts);
  std::memset(&g_jobPages, 0, sizeof g_jobPages);
  ReleasePageFonts();
  std::memset(&g_pageBuffer, 0, sizeof g_pageBuffer);
  g_pageRender = PageRenderState{1, 0, "Arial", kPageColumns, 0, 0, {0, 0}, {}, nullptr};
}
