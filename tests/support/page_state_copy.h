// A copy of the whole shared page state (what SavedPageState holds: the
// PageBuffer, the renderer's settings, the render target and the page-picture
// flag), for tests that check who leaves it how. On the heap: the PageBuffer
// is large.
#pragma once

#include <cstring>
#include <memory>

#include "report/page/page_state.h"
#include "report_base/drawing_tools.h"

namespace testing_support {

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
