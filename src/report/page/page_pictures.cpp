/*
 * Works out where the PageBuffer's pictures go and draws them. PagePictureRect turns a picture's
 * first and last cells into a rectangle: logical positions on a metafile, otherwise device units
 * scaled to the target and moved onto the page's half or quarter of the sheet. DrawPagePictures
 * loads each picture through LoadPagePicture, which may move a drawing below the text, then draws
 * it and frees it.
 */
#include "report/page/page_pictures.h"

#include <cmath>
#include <cstring>

#include "drawing/drawing_geometry.h"
#include "report/page/page_render.h"
#include "report/page/page_text.h"
#include "report_base/device_space.h"
#include "report_base/drawing_tools.h"

namespace {

// trunc(position x scale) + trunc(offset), in doubles: a position of any size
// scales without overflow, and the clamp comes last.
int32_t Scaled(int64_t position, double scale, double offset) {
  return SaturateToInt32(std::trunc(static_cast<double>(position) * scale) + std::trunc(offset));
}

}  // namespace

PictureRect PagePictureRect(int32_t firstCell, int32_t lastCell, CellSize size, int32_t width,
                            int32_t height, int32_t sequence) {
  const PagePosition first = PageCellPosition(firstCell, size);
  const PagePosition last = PageCellPosition(lastCell, size);
  if (g_drawingState.renderTarget == kRenderMetafile) {
    return {ClampToInt32(first.x), ClampToInt32(first.y), ClampToInt32(last.x),
            ClampToInt32(last.y)};
  }
  // Example: a width of 2400 with size.w 10 and 80 page columns gives sx = 2400 / 800 = 3.
  double sx = static_cast<double>(width) / (static_cast<double>(size.w) * g_pageRender.pageColumns);
  double sy = static_cast<double>(height) / (static_cast<double>(size.h) * kPageRows);
  double ox = 0;
  double oy = 0;
  // p counts pages from 0. With four pages a sheet, sequence 3 gives p = 2: p % 2 is 0, so no x
  // offset, and (2 % 4) / 2 is 1, so the bottom-left quarter.
  const int64_t p = int64_t{sequence} - 1;
  if (g_pageRender.pagesPerSheet == 2) {
    sx /= 2;
    if (p % 2 == 1) ox = width / 2.0;
  } else if (g_pageRender.pagesPerSheet == 4) {
    sx /= 2;
    sy /= 2;
    if (p % 2 == 1) ox = width / 2.0;
    if ((p % 4) / 2 == 1) oy = height / 2.0;
  }
  return {Scaled(first.x, sx, ox), Scaled(first.y, sy, oy), Scaled(last.x, sx, ox),
          Scaled(last.y, sy, oy)};
}

void MovePictureBelowText(PictureSlot* slot, int32_t lines) {
  if (slot->kind != kPictureDrawing) return;
  if (slot->firstCell / kPageColumns + 1 < lines) return;
  slot->firstCell = (kPageRows - 1) * kPageColumns + slot->firstCell % kPageColumns;
}

int LoadPagePicture(PictureSlot* slot, int32_t k, int32_t lines) {
  if (LoadPicture(slot, g_pageBuffer.pictureRefs[k], g_pageBuffer.pictureRows[k] * kPageColumns,
                  g_pageBuffer.drawingNumbers[k]) == 0) {
    return 0;
  }
  MovePictureBelowText(slot, lines);
  return 1;
}

void DrawPagePictures(void* window, void* dc, CellSize size, int32_t sequence, int32_t lines) {
  for (int32_t k = 0; k < g_pageBuffer.pictureCount; ++k) {
    PictureSlot slot;
    // Each picture starts from a zeroed slot.
    std::memset(&slot, 0, sizeof slot);
    if (LoadPagePicture(&slot, k, lines) == 0) continue;
    DrawPagePicture(&slot, window, dc, size, sequence);
    // The slot is the caller's to free, so it is freed after every draw.
    FreePicture(&slot);
  }
}
