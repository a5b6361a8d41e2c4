/*
 * Canvas wraps a 32-bit top-down DIB section selected into a memory DC, so drawing through dc can
 * be read back pixel by pixel from bits_. Every read first calls GdiFlush, so batched GDI drawing
 * is written to the bits before they are read.
 */
#include "support/canvas_win32.h"

#include <algorithm>

namespace gdi_test {

Canvas::Canvas(int32_t w, int32_t h, COLORREF fill) : width(w), height(h) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = -h;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  dc = CreateCompatibleDC(nullptr);
  void* p = nullptr;
  // If the section cannot be made, bits_ stays null and Fill then writes nothing.
  bitmap_ = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &p, nullptr, 0);
  bits_ = static_cast<uint32_t*>(p);
  // Keeps the DC's own bitmap so the destructor can select it back, since a bitmap still selected
  // into a DC cannot be deleted.
  before_ = SelectObject(dc, bitmap_);
  Fill(fill);
}

Canvas::~Canvas() {
  SelectObject(dc, before_);
  DeleteObject(bitmap_);
  DeleteDC(dc);
}

void Canvas::Fill(COLORREF colour) {
  // Written straight into the bits: whatever mapping or clip a test left on
  // the DC, every pixel gets the colour.
  const uint32_t pixel = (uint32_t{GetRValue(colour)} << 16) | (uint32_t{GetGValue(colour)} << 8) |
                         uint32_t{GetBValue(colour)};
  if (bits_ == nullptr) return;
  // GDI may batch drawing, so any pending drawing must land before the bits are written directly.
  GdiFlush();
  std::fill(bits_, bits_ + static_cast<size_t>(width) * static_cast<size_t>(height), pixel);
}

uint32_t Canvas::At(int32_t x, int32_t y) const {
  GdiFlush();
  // Row y starts at y * width because the DIB is top-down; the mask drops the unused top byte.
  return bits_[y * width + x] & 0xFFFFFFu;
}

int Canvas::BlackIn(int32_t left, int32_t top, int32_t right, int32_t bottom) const {
  GdiFlush();
  int n = 0;
  for (int32_t y = top; y < bottom; ++y) {
    for (int32_t x = left; x < right; ++x) n += (bits_[y * width + x] & 0xFFFFFFu) == 0 ? 1 : 0;
  }
  return n;
}

int Canvas::Dark(int32_t left, int32_t top, int32_t right, int32_t bottom) const {
  GdiFlush();
  int n = 0;
  for (int32_t y = top; y < bottom; ++y) {
    for (int32_t x = left; x < right; ++x) {
      const uint32_t v = bits_[y * width + x];  // 0xRRGGBB
      // Rebuilds a COLORREF from the 0xRRGGBB word because IsDark reads its channels as a
      // COLORREF's.
      n += IsDark(RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF)) ? 1 : 0;
    }
  }
  return n;
}

DeviceSize MemoryDcDeviceSize() {
  HDC probe = CreateCompatibleDC(nullptr);
  // A memory DC made compatible with the screen reports the screen's resolution here.
  const DeviceSize size{GetDeviceCaps(probe, HORZRES), GetDeviceCaps(probe, VERTRES)};
  DeleteDC(probe);
  return size;
}

}  // namespace gdi_test
