// A page's picture, printed and previewed, lands on the rows its picture line
// gives it: read from the report, loaded, placed and drawn by the job's and
// the preview's own page drawing, into memory bitmaps whose pixels are
// counted row by row. The printer is a memory DC: the job's steps are
// replaced so that its pages go to the real "PRINT" on that DC.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "report/page/page_render.h"
#include "report/preview/page_store.h"
#include "report/preview/preview_render.h"
#include "report/print/print_page.h"
#include "report_print/print_fixture.h"
#include "support/canvas_win32.h"
#include "support/test_window_win32.h"

namespace {

gdi_test::Canvas* g_printer = nullptr;

int32_t ToCanvas(void* owner, void* instance, const char* command, int32_t sequence, int32_t page,
                 int32_t lines) {
  if (std::strcmp(command, "INITIALIZATION") == 0) {
    g_printJob.printerDC = g_printer->dc;
    g_printJob.copies = 1;
    g_printJob.copiesLeft = 1;
    g_printJob.firstPage = 1;
    g_printJob.lastPage = 1000;
    CreatePrintFonts(g_printJob.printerDC);
    return 1;
  }
  if (std::strcmp(command, "PRINT") == 0) {
    return PrintCommand(owner, instance, command, sequence, page, lines);
  }
  // The job's end would release the printer: the canvas is the test's.
  g_printJob.printerDC = nullptr;
  return 0;
}
int32_t SheetStep(void*) { return 1; }
void CloseStep(void*) {}
const PrintSteps kToCanvas = {ToCanvas, SheetStep, SheetStep, CloseStep};

class PictureRowsTest : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    ResetPreviewForTests();
    // A black square as an enhanced metafile in the program folder.
    HDC box = CreateEnhMetaFileA(nullptr, (program_ + "BOX.EMF").c_str(), nullptr, nullptr);
    ASSERT_NE(box, nullptr);
    SelectObject(box, GetStockObject(BLACK_BRUSH));
    Rectangle(box, 0, 0, 100, 100);
    DeleteEnhMetaFile(CloseEnhMetaFile(box));
  }
  void TearDown() override {
    g_printer = nullptr;
    ResetPreviewForTests();
    PrintTest::TearDown();
  }
};

// Dark pixels of page row `row` (of 62 on a canvas of `height`) between x1
// and x2, a margin of `inset` pixels kept from the row's edges.
int DarkInRow(const gdi_test::Canvas& canvas, int row, int x1, int x2, int inset) {
  const int top = row * canvas.height / 62 + inset;
  const int bottom = (row + 1) * canvas.height / 62 - inset;
  return canvas.Dark(x1, top, x2, bottom);
}

TEST_F(PictureRowsTest, APrintedOrPreviewedPictureLandsOnItsOwnRows) {
  // The picture line comes before page row 4 (row 3 from 0); its numbers
  // take columns 41 to 60 of its rows 1 to 3. It is drawn from the top-left
  // corner of its first cell to the top-left corner of its last: over page
  // rows 3 and 4, clear of the text in the first columns.
  const std::string report = PageLine("TITLE", '1') + PageLine("ONE") + PageLine("TWO") +
                             "$$$BOX.EMF 41  1 60  3\n" + PageLine("") + PageLine("") +
                             PageLine("SIX") + PageLine("SEVEN");
  SetPrintFormat("1 per 1");
  const std::string path = WriteReport("REP.KVO", report);

  // The printer: a bitmap as large as the device the memory DC reports.
  const gdi_test::DeviceSize device = gdi_test::MemoryDcDeviceSize();
  gdi_test::Canvas printed(device.width, device.height);
  ASSERT_NE(printed.bitmap(), nullptr);
  g_printer = &printed;
  SetPrintStepsForTests(&kToCanvas);
  PrintReport(nullptr, nullptr, path.c_str(), 0);

  // The preview: the view of a window's client area.
  constexpr int kWidth = 800;
  constexpr int kHeight = 620;
  HWND window = gdi_test::CreateTestWindow(
      {.clientWidth = kWidth, .clientHeight = kHeight, .title = "preview"});
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(PreviewReport(window, nullptr, path.c_str()), 1);
  gdi_test::Canvas previewed(kWidth, kHeight);
  RenderPreviewPages(previewed.dc, window, 0);
  DestroyWindow(window);

  for (const gdi_test::Canvas* canvas : {&printed, &previewed}) {
    SCOPED_TRACE(canvas == &printed ? "printed" : "previewed");
    const int cellWidth = canvas->width / 80;
    // Columns 43 to 58, clear of the picture's left and right edges.
    const int x1 = 42 * cellWidth;
    const int x2 = 58 * cellWidth;
    const int rowArea = (x2 - x1) * (canvas->height / 62 - 4);
    EXPECT_GT(DarkInRow(*canvas, 3, x1, x2, 2), rowArea * 9 / 10) << "page row 3 is not covered";
    EXPECT_GT(DarkInRow(*canvas, 4, x1, x2, 2), rowArea * 9 / 10) << "page row 4 is not covered";
    EXPECT_EQ(DarkInRow(*canvas, 2, x1, x2, 2), 0) << "the picture reaches up into page row 2";
    EXPECT_EQ(DarkInRow(*canvas, 5, x1, x2, 2), 0) << "the picture reaches down into page row 5";
    // The page's text was drawn too, in its first columns.
    EXPECT_GT(canvas->Dark(0, 0, x1, canvas->height), 0) << "no text";
  }
}

}  // namespace
