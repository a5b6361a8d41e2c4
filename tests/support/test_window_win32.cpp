/*
 * Creates and inspects windows for GDI tests. It registers window classes on demand, creates
 * windows of a requested client size, drains the thread's message queue, and reads pixels and
 * device context state back. Registered classes are cached in one function-local list shared by
 * every CreateTestWindow call. ClientPixels and PixelDifference work as a pair: the first reads
 * the client area row by row, and the second compares two such reads index by index. ReadDcState
 * takes a snapshot of a context, and DcStateDifference reports which fields changed between two
 * snapshots.
 */
#include "support/test_window_win32.h"

#include <deque>
#include <sstream>
#include <string>

#include "support/canvas_win32.h"

namespace gdi_test {

namespace {

// One registration: the three values it was made with and the class name returned for them.
struct RegisteredClass {
  UINT style;
  HBRUSH background;
  WNDPROC procedure;
  std::string name;
};

}  // namespace

const char* TestWindowClass(UINT classStyle, HBRUSH background, WNDPROC procedure) {
  // A class keeps the style, brush and procedure it was registered with, so
  // each combination gets its own. A deque keeps the names where they are.
  static std::deque<RegisteredClass> classes;
  for (const RegisteredClass& c : classes) {
    if (c.style == classStyle && c.background == background && c.procedure == procedure)
      return c.name.c_str();
  }
  // Names are numbered by how many classes are already kept. A failed registration is not kept, so
  // the next attempt reuses its number.
  RegisteredClass c{classStyle, background, procedure,
                    "VeskarTestWindow" + std::to_string(classes.size() + 1)};
  WNDCLASSA wc = {};
  wc.style = classStyle;
  wc.lpfnWndProc = procedure;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hbrBackground = background;
  wc.lpszClassName = c.name.c_str();
  // RegisterClassA returns 0 on failure, for example when the name is already registered in the
  // process.
  if (RegisterClassA(&wc) == 0) return nullptr;
  // push_back on a deque leaves existing elements in place, so every name pointer returned earlier
  // stays valid.
  classes.push_back(std::move(c));
  return classes.back().name.c_str();
}

HWND CreateTestWindow(const TestWindow& spec) {
  const char* name = TestWindowClass(spec.classStyle, spec.background, spec.procedure);
  if (name == nullptr) return nullptr;
  const DWORD style = spec.style | (spec.visible ? WS_VISIBLE : 0);
  RECT frame = {0, 0, spec.clientWidth, spec.clientHeight};
  // Grows the client rectangle by whatever frame the style adds, so the window gets exactly the
  // asked client size. The menu flag FALSE and extended style 0 match the window created below.
  AdjustWindowRectEx(&frame, style, FALSE, 0);
  HWND window = CreateWindowExA(0, name, spec.title, style, spec.left, spec.top,
                                frame.right - frame.left, frame.bottom - frame.top, nullptr,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
  return window;
}

void PumpMessages() {
  MSG msg;
  // PeekMessageA with PM_REMOVE does not wait: the loop ends as soon as the queue is empty, so
  // messages posted afterwards need another call.
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

COLORREF WindowPixel(HWND window, int32_t x, int32_t y) {
  HDC dc = GetDC(window);
  const COLORREF c = GetPixel(dc, x, y);
  // Each reader pairs its GetDC with a ReleaseDC before returning.
  ReleaseDC(window, dc);
  return c;
}

void FillClient(HWND window, COLORREF colour) {
  RECT all = {0, 0, 0, 0};
  GetClientRect(window, &all);
  HDC dc = GetDC(window);
  // A new brush is made for each call and deleted once the fill is done.
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &all, brush);
  DeleteObject(brush);
  ReleaseDC(window, dc);
}

int DarkPixels(HWND window, const RECT& area) {
  HDC dc = GetDC(window);
  int n = 0;
  // The bounds are half-open, so an empty or inverted area counts 0.
  for (int32_t y = area.top; y < area.bottom; ++y) {
    for (int32_t x = area.left; x < area.right; ++x) n += IsDark(GetPixel(dc, x, y)) ? 1 : 0;
  }
  ReleaseDC(window, dc);
  return n;
}

std::vector<uint32_t> ClientPixels(HWND window) {
  RECT client = {0, 0, 0, 0};
  GetClientRect(window, &client);
  Canvas canvas(client.right, client.bottom);
  HDC dc = GetDC(window);
  // The window's own context may hold any mapping: read in device units.
  const int saved = SaveDC(dc);
  SetMapMode(dc, MM_TEXT);
  SetWindowOrgEx(dc, 0, 0, nullptr);
  SetViewportOrgEx(dc, 0, 0, nullptr);
  // With no clip region, BitBlt copies the whole client area.
  SelectClipRgn(dc, nullptr);
  BitBlt(canvas.dc, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
  RestoreDC(dc, saved);
  ReleaseDC(window, dc);
  std::vector<uint32_t> pixels;
  // Pixel (x, y) lands at index y * width + x, the order PixelDifference decodes.
  pixels.reserve(static_cast<size_t>(client.right) * static_cast<size_t>(client.bottom));
  for (int32_t y = 0; y < client.bottom; ++y) {
    for (int32_t x = 0; x < client.right; ++x) pixels.push_back(canvas.At(x, y));
  }
  return pixels;
}

std::string PixelDifference(const std::vector<uint32_t>& expected,
                            const std::vector<uint32_t>& actual, int32_t width) {
  // A different count means a different client size, so no pixel-by-pixel comparison is made.
  if (expected.size() != actual.size()) {
    return std::to_string(actual.size()) + " pixels where " + std::to_string(expected.size()) +
           " were expected";
  }
  size_t differing = 0;
  size_t first = 0;
  for (size_t i = 0; i < expected.size(); ++i) {
    if (expected[i] == actual[i]) continue;
    // The post-increment tests the old count, so first records only the earliest differing index.
    if (differing++ == 0) first = i;
  }
  if (differing == 0) return "";
  std::ostringstream out;
  // Turns the index back into a position: with width 800, index 1605 is (5, 2).
  out << differing << " pixels differ, the first at (" << first % static_cast<size_t>(width) << ", "
      << first / static_cast<size_t>(width) << "): " << std::hex << "0x" << actual[first]
      << " where 0x" << expected[first] << " was expected";
  return out.str();
}

DcState ReadDcState(HDC dc) {
  DcState s;
  s.mapMode = GetMapMode(dc);
  GetWindowOrgEx(dc, &s.windowOrg);
  GetWindowExtEx(dc, &s.windowExt);
  GetViewportOrgEx(dc, &s.viewportOrg);
  GetViewportExtEx(dc, &s.viewportExt);
  // Objects are compared as handles, so a different pen that looks the same still counts as a
  // change.
  s.pen = GetCurrentObject(dc, OBJ_PEN);
  s.brush = GetCurrentObject(dc, OBJ_BRUSH);
  s.font = GetCurrentObject(dc, OBJ_FONT);
  s.textColour = GetTextColor(dc);
  s.backColour = GetBkColor(dc);
  s.backMode = GetBkMode(dc);
  return s;
}

DcState ReadWindowDcState(HWND window) {
  HDC dc = GetDC(window);
  const DcState s = ReadDcState(dc);
  ReleaseDC(window, dc);
  return s;
}

namespace {

template <typename T>
void Compare(std::ostringstream* out, const char* field, const T& expected, const T& actual) {
  // Each differing field appends "name actual where expected was; ". The result lists fields in
  // DcStateDifference's fixed order and is empty when nothing differs.
  if (expected != actual) *out << field << " " << actual << " where " << expected << " was; ";
}

void ComparePair(std::ostringstream* out, const char* field, long ex, long ey, long ax, long ay) {
  if (ex != ax || ey != ay) {
    *out << field << " (" << ax << ", " << ay << ") where (" << ex << ", " << ey << ") was; ";
  }
}

}  // namespace

std::string DcStateDifference(const DcState& expected, const DcState& actual) {
  std::ostringstream out;
  Compare(&out, "mapping mode", expected.mapMode, actual.mapMode);
  ComparePair(&out, "window origin", expected.windowOrg.x, expected.windowOrg.y, actual.windowOrg.x,
              actual.windowOrg.y);
  ComparePair(&out, "window extent", expected.windowExt.cx, expected.windowExt.cy,
              actual.windowExt.cx, actual.windowExt.cy);
  ComparePair(&out, "viewport origin", expected.viewportOrg.x, expected.viewportOrg.y,
              actual.viewportOrg.x, actual.viewportOrg.y);
  ComparePair(&out, "viewport extent", expected.viewportExt.cx, expected.viewportExt.cy,
              actual.viewportExt.cx, actual.viewportExt.cy);
  Compare(&out, "pen", expected.pen, actual.pen);
  Compare(&out, "brush", expected.brush, actual.brush);
  Compare(&out, "font", expected.font, actual.font);
  Compare(&out, "text colour", expected.textColour, actual.textColour);
  Compare(&out, "background colour", expected.backColour, actual.backColour);
  Compare(&out, "background mode", expected.backMode, actual.backMode);
  return out.str();
}

}  // namespace gdi_test
