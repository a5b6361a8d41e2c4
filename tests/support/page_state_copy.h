// The whole shared page state (what SavedPageState holds: the PageBuffer, the
// renderer's settings, the render target and the page-picture flag) filled,
// copied and compared, for tests that check who leaves it how. Copies are on
// the heap: the PageBuffer is large.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>

#include "report/page/page_state.h"
#include "report_base/drawing_tools.h"

namespace testing_support {

// Every byte of the page buffer, every setting, the target and the flag made
// from `fill` and `n`, so that one owner's state tells from another's and
// from what a drawing would set.
inline void FillPageState(char fill, int32_t n, int32_t mode, void* reference, int32_t target) {
  std::memset(&g_pageBuffer, fill, sizeof g_pageBuffer);
  SelectPrintTextMode(mode);
  g_pageRender.pagesPerSheet = n;
  g_pageRender.pageColumns = 70 + n;
  g_pageRender.sheetOffsetX = n + 1;
  g_pageRender.sheetOffsetY = n + 2;
  g_pageRender.cellSize = {n + 30, n + 40};
  g_pageRender.referenceDC = reference;
  g_drawingState.renderTarget = target;
  g_drawingState.pagePictureFlag = n % 2;
}

inline std::unique_ptr<SavedPageState> CopyPageState() {
  auto copy = std::make_unique<SavedPageState>();
  std::memcpy(&copy->pageBuffer, &g_pageBuffer, sizeof g_pageBuffer);
  copy->render = g_pageRender;
  copy->renderTarget = g_drawingState.renderTarget;
  copy->pagePictureFlag = g_drawingState.pagePictureFlag;
  return copy;
}

inline bool SamePageState(const SavedPageState& copy) {
  return std::memcmp(&copy.pageBuffer, &g_pageBuffer, sizeof g_pageBuffer) == 0 &&
         std::memcmp(&copy.render, &g_pageRender, sizeof g_pageRender) == 0 &&
         copy.renderTarget == g_drawingState.renderTarget &&
         copy.pagePictureFlag == g_drawingState.pagePictureFlag;
}

}  // namespace testing_support
