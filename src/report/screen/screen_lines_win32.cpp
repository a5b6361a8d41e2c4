// The screen's lines drawn with GDI: one-pixel lines in the default black pen
// and input-field frames as outlines, so a frame never paints over the field's
// band and value. The context's state is kept meanwhile (a class DC keeps its
// pen and brush from one user to the next).
#include <windows.h>

#include "report/screen/screen_dc.h"
#include "report/screen/screen_lines.h"
#include "report_base/kept_dc_state.h"

void DrawScreenBoxLines(int32_t firstRow, int32_t rowCount) {
  static ScreenLinePlan plan;
  PlanScreenBoxLines(firstRow, rowCount, &plan);
  HDC dc = static_cast<HDC>(AcquireScreenDc());
  if (dc == nullptr) return;
  {
    const KeptDcState kept(dc);
    ::SelectObject(dc, ::GetStockObject(BLACK_PEN));
    ::SelectObject(dc, ::GetStockObject(HOLLOW_BRUSH));
    for (int32_t k = 0; k < plan.count; ++k) {
      const ScreenLineItem& item = plan.item[k];
      if (item.frame) {
        ::Rectangle(dc, item.x1, item.y1, item.x2, item.y2);
      } else {
        ::MoveToEx(dc, item.x1, item.y1, nullptr);
        ::LineTo(dc, item.x2, item.y2);
      }
    }
  }
  ReleaseScreenDc(dc);
}
