// A print job's page state is its own: from the job's start to its end each
// turn of the host exchanges the job's state with the state outside the job,
// so the host's calls work on the latter and keep their effects from one turn
// to the next, while the job finds its own state again after each turn. Real
// jobs and fonts are checked under Wine
// (tests/report_print/print_while_painting_test_win32.cpp).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "entry/library_reset.h"
#include "report/page/page_state.h"
#include "report_base/drawing_tools.h"

namespace {

class JobPageStateTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetLibraryForTests(); }
  void TearDown() override { ResetLibraryForTests(); }
};

struct StateCopy {
  PageBuffer buffer;
  PageRenderState render;
  int32_t renderTarget;
  int32_t pagePictureFlag;
};

std::unique_ptr<StateCopy> CopyState() {
  auto copy = std::make_unique<StateCopy>();
  std::memcpy(&copy->buffer, &g_pageBuffer, sizeof g_pageBuffer);
  copy->render = g_pageRender;
  copy->renderTarget = g_drawingState.renderTarget;
  copy->pagePictureFlag = g_drawingState.pagePictureFlag;
  return copy;
}

bool SameState(const StateCopy& a) {
  return std::memcmp(&a.buffer, &g_pageBuffer, sizeof g_pageBuffer) == 0 &&
         std::memcmp(&a.render, &g_pageRender, sizeof g_pageRender) == 0 &&
         a.renderTarget == g_drawingState.renderTarget &&
         a.pagePictureFlag == g_drawingState.pagePictureFlag;
}

// Every piece of the page state made to tell one owner from another.
void FillPageState(char fill, int32_t n, int32_t mode, int32_t target) {
  std::memset(&g_pageBuffer, fill, sizeof g_pageBuffer);
  SelectPrintTextMode(mode);
  g_pageRender.pagesPerSheet = n;
  g_pageRender.pageColumns = 70 + n;
  g_pageRender.sheetOffsetX = n + 1;
  g_pageRender.sheetOffsetY = n + 2;
  g_pageRender.cellSize = {n + 30, n + 40};
  g_drawingState.renderTarget = target;
  g_drawingState.pagePictureFlag = n % 2;
}

TEST_F(JobPageStateTest, OutsideAJobATurnOfTheHostChangesNothing) {
  FillPageState('O', 4, 1, kRenderWindow);
  const auto before = CopyState();
  EXPECT_FALSE(JobPageStateRuns());
  BeginHostTurn();
  EXPECT_TRUE(SameState(*before));
  EndHostTurn();
  EXPECT_TRUE(SameState(*before));
  EndJobPageState();  // no job: nothing to end
  EXPECT_TRUE(SameState(*before));
}

TEST_F(JobPageStateTest, TheHostWorksOnTheStateOutsideTheJobAndTheJobOnItsOwn) {
#ifndef _WIN32
  int outsideFonts[kPageFontCount] = {};
  for (int32_t k = 0; k < kPageFontCount; ++k)
    ReplacePageFont(static_cast<PageFont>(k), &outsideFonts[k]);  // natively only remembered
#endif
  FillPageState('O', 4, 1, kRenderWindow);
  auto outside = CopyState();

  BeginJobPageState();
  EXPECT_TRUE(JobPageStateRuns());
  // The job starts as a copy of the state outside, without its fonts.
  for (void*& font : outside->render.fonts) font = nullptr;
  EXPECT_TRUE(SameState(*outside)) << "the job's state at its start";
  outside = nullptr;
  FillPageState('J', 2, 1, kRenderPrinter);
  const auto job = CopyState();

  // The host's first turn finds the state outside, fonts included.
  BeginHostTurn();
  EXPECT_EQ(g_pageBuffer.text[0], 'O');
  EXPECT_EQ(g_pageRender.pagesPerSheet, 4);
  EXPECT_EQ(g_drawingState.renderTarget, kRenderWindow);
#ifndef _WIN32
  EXPECT_EQ(g_pageRender.fonts[kNormalFont], &outsideFonts[kNormalFont]);
#endif
  FillPageState('H', 1, 0, kRenderMetafile);  // what the host's calls change
  const auto host = CopyState();
  // A turn inside the turn exchanges nothing.
  BeginHostTurn();
  EXPECT_TRUE(SameState(*host)) << "a nested turn";
  EndHostTurn();
  EXPECT_TRUE(SameState(*host)) << "after a nested turn";
  EndHostTurn();
  EXPECT_TRUE(SameState(*job)) << "the job after the host's turn";

  // The next turn finds what the host left.
  BeginHostTurn();
  EXPECT_TRUE(SameState(*host)) << "the host's second turn";
  EndHostTurn();
  EXPECT_TRUE(SameState(*job)) << "the job after the second turn";
  EndHostTurn();  // no turn runs: nothing happens
  EXPECT_TRUE(SameState(*job)) << "after an end without a turn";

  // The job's end: its state stays, with the text mode, face and columns the
  // host chose; the fonts outside are released.
  EndJobPageState();
  EXPECT_FALSE(JobPageStateRuns());
  EXPECT_EQ(g_pageBuffer.text[0], 'J');
  EXPECT_EQ(g_pageRender.pagesPerSheet, 2);
  EXPECT_EQ(g_pageRender.sheetOffsetX, 3);
  EXPECT_EQ(g_pageRender.cellSize.w, 32);
  EXPECT_EQ(g_drawingState.renderTarget, kRenderPrinter);
  EXPECT_EQ(g_pageRender.plainTextMode, 0);
  EXPECT_STREQ(g_pageRender.pageFaceName, "Arial");
  EXPECT_EQ(g_pageRender.pageColumns, 71);
  for (void* font : g_pageRender.fonts) EXPECT_EQ(font, nullptr);
  // Outside a job again, a turn changes nothing.
  const auto after = CopyState();
  BeginHostTurn();
  EXPECT_TRUE(SameState(*after));
  EndHostTurn();
}

TEST_F(JobPageStateTest, ABeginInsideARunningJobAndItsEndChangeNothing) {
  FillPageState('O', 4, 0, kRenderWindow);
  BeginJobPageState();
  FillPageState('J', 2, 0, kRenderPrinter);
  const auto job = CopyState();
  BeginJobPageState();
  EXPECT_TRUE(SameState(*job));
  EndJobPageState();
  EXPECT_TRUE(JobPageStateRuns());
  BeginHostTurn();
  EXPECT_EQ(g_pageBuffer.text[0], 'O');
  EndHostTurn();
  EXPECT_TRUE(SameState(*job));
  EndJobPageState();
  EXPECT_FALSE(JobPageStateRuns());
}

}  // namespace
