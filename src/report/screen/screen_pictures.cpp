/*
 * Turns each picture slot's cell range into a screen rectangle and draws every slot into the
 * screen's device context. The context's state is saved for the drawing loop and restored before
 * the context is released.
 */
#include "report/screen/screen_pictures.h"

#include "drawing/pictures.h"
#include "report/screen/screen_dc.h"
#include "report_base/device_space.h"
#include "report_base/kept_dc_state.h"
#include "run/run_context.h"

ScreenRect PictureRectForCells(int32_t firstCell, int32_t lastCell) {
  const ScreenModel& m = g_screenModel;
  // A range that starts at column 0 and ends at the last column is drawn the full client width;
  // with 80 columns, cells 80 to 239 end at row 3 times cellHeight.
  if (firstCell % kScreenColumns == 0 && lastCell % kScreenColumns == kScreenColumns - 1) {
    // The bottom of the last row is the top of the row after it.
    return {0, CellToPixel(firstCell).y, m.clientWidth,
            ClampToInt32(int64_t{lastCell / kScreenColumns + 1} * m.cellHeight)};
  }
  const ScreenPoint a = CellToPixel(firstCell);
  const ScreenPoint b = CellToPixel(lastCell);
  return {a.x, a.y, b.x, b.y};
}

void DrawScreenPictures() {
  void* dc = AcquireScreenDc();
  if (dc == nullptr) return;
  {
    // Scoped so that RestoreDC runs before ReleaseScreenDc hands the context back.
    const KeptDcState kept(dc);
    // Bounded by the slot array's size as well as the stored count.
    for (int32_t k = 0; k < g_pictureTable.count && k < kPictureSlotCount; ++k) {
      PictureSlot* slot = &g_pictureTable.slots[k];
      const ScreenRect r = PictureRectForCells(slot->firstCell, slot->lastCell);
      DrawPicture(slot, GetHostWindow(), dc, PictureRect{r.left, r.top, r.right, r.bottom});
    }
  }
  ReleaseScreenDc(dc);
}
