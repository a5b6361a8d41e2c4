// Windows for tests under the null display driver. A window class is
// registered once for each class style, background brush and window
// procedure; windows stand at the desktop's corner unless placed elsewhere
// (popups unless another style is asked for) with the client area asked for.
// Only a visible window has readable pixels (a hidden one reads 0), kept
// across GetDC calls, inside the 1024 x 768 desktop.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/canvas_win32.h"

namespace gdi_test {

struct TestWindow {
  int32_t left = 0;  // the window's place on the desktop
  int32_t top = 0;
  int32_t clientWidth = 800;
  int32_t clientHeight = 500;
  bool visible = false;
  DWORD style = WS_POPUP;  // WS_VISIBLE is added for a visible window
  UINT classStyle = 0;
  HBRUSH background = nullptr;  // the class's background brush
  WNDPROC procedure = DefWindowProcA;
  const char* title = "test";
};

// The class for a class style, background brush and procedure: the same
// class every time they are the same. Null when it cannot be registered.
const char* TestWindowClass(UINT classStyle, HBRUSH background, WNDPROC procedure);

// A window as `spec` asks; null on failure. Messages its creation posted
// wait in the queue (PumpMessages).
HWND CreateTestWindow(const TestWindow& spec);

// Sends the messages waiting in this thread's queue to their windows.
void PumpMessages();

// Pixels of a window's client area.
COLORREF WindowPixel(HWND window, int32_t x, int32_t y);
void FillClient(HWND window, COLORREF colour);

// Dark pixels (IsDark) of a window's client area in [left, right) x [top, bottom).
int DarkPixels(HWND window, const RECT& area);

// Every pixel of a window's client area as 0xRRGGBB, row by row, read in
// device units whatever mapping the window's device context holds.
std::vector<uint32_t> ClientPixels(HWND window);
// "" when the two reads are the same, else how many pixels differ and the
// first of them (x, y and both values); `width` is the client width.
std::string PixelDifference(const std::vector<uint32_t>& expected,
                            const std::vector<uint32_t>& actual, int32_t width);

// What a device context carries from one drawing to the next.
struct DcState {
  int mapMode = 0;
  POINT windowOrg = {0, 0};
  SIZE windowExt = {0, 0};
  POINT viewportOrg = {0, 0};
  SIZE viewportExt = {0, 0};
  HGDIOBJ pen = nullptr;
  HGDIOBJ brush = nullptr;
  HGDIOBJ font = nullptr;
  COLORREF textColour = 0;
  COLORREF backColour = 0;
  int backMode = 0;
};
DcState ReadDcState(HDC dc);
// The state of a window's device context (GetDC; for a class that keeps its
// own context, the one every paint gets).
DcState ReadWindowDcState(HWND window);
// "" when equal, else each field that differs with both values.
std::string DcStateDifference(const DcState& expected, const DcState& actual);

}  // namespace gdi_test
