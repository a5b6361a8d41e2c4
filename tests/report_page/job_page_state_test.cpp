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
#include "support/page_state_copy.h"

namespace {

class JobPageStateTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetLibraryForTests(); }
  void TearDown() override { ResetLibraryForTests(); }
};

using testing_support::CopyPageState;
using testing_support::FillPageState;
using testing_support::SamePageState;

TEST_F(JobPageStateTest, OutsideAJobATurnOfTheHostChangesNothing) {
  FillPageState('O', 4, 1, nullptr, kRenderWindow);
  const auto before = CopyPageState();
  EXPECT_FALSE(JobPageStateRuns());
  BeginHostTurn();
  EXPECT_TRUE(SamePageState(*before));
  EndHostTurn();
  EXPECT_TRUE(SamePageState(*before));
  EndJobPageState();  // no job: nothing to end
  EXPECT_TRUE(SamePageState(*before));
}

TEST_F(JobPageStateTest, TheHostWorksOnTheStateOutsideTheJobAndTheJobOnItsOwn) {
#ifndef _WIN32
  int outsideFonts[kPageFontCount] = {};
  for (int32_t k = 0; k < kPageFontCount; ++k)
    ReplacePageFont(static_cast<PageFont>(k), &outsideFonts[k]);  // natively only remembered
#endif
  FillPageState('O', 4, 1, nullptr, kRenderWindow);
  auto outside = CopyPageState();

  BeginJobPageState();
  EXPECT_TRUE(JobPageStateRuns());
  // The job starts as a copy of the state outside, without its fonts.
  for (void*& font : outside->render.fonts) font = nullptr;
  EXPECT_TRUE(SamePageState(*outside)) << "the job's state at its start";
  outside = nullptr;
  FillPageState('J', 2, 1, nullptr, kRenderPrinter);
  const auto job = CopyPageState();

  // The host's first turn finds the state outside, fonts included.
  BeginHostTurn();
  EXPECT_EQ(g_pageBuffer.text[0], 'O');
  EXPECT_EQ(g_pageRender.pagesPerSheet, 4);
  EXPECT_EQ(g_drawingState.renderTarget, kRenderWindow);
#ifndef _WIN32
  EXPECT_EQ(g_pageRender.fonts[kNormalFont], &outsideFonts[kNormalFont]);
#endif
  FillPageState('H', 1, 0, nullptr, kRenderMetafile);  // what the host's calls change
  const auto host = CopyPageState();
  // A turn inside the turn exchanges nothing.
  BeginHostTurn();
  EXPECT_TRUE(SamePageState(*host)) << "a nested turn";
  EndHostTurn();
  EXPECT_TRUE(SamePageState(*host)) << "after a nested turn";
  EndHostTurn();
  EXPECT_TRUE(SamePageState(*job)) << "the job after the host's turn";

  // The next turn finds what the host left.
  BeginHostTurn();
  EXPECT_TRUE(SamePageState(*host)) << "the host's second turn";
  EndHostTurn();
  EXPECT_TRUE(SamePageState(*job)) << "the job after the second turn";
  EndHostTurn();  // no turn runs: nothing happens
  EXPECT_TRUE(SamePageState(*job)) << "after an end without a turn";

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
  const auto after = CopyPageState();
  BeginHostTurn();
  EXPECT_TRUE(SamePageState(*after));
  EndHostTurn();
}

TEST_F(JobPageStateTest, ABeginInsideARunningJobAndItsEndChangeNothing) {
  FillPageState('O', 4, 0, nullptr, kRenderWindow);
  BeginJobPageState();
  FillPageState('J', 2, 0, nullptr, kRenderPrinter);
  const auto job = CopyPageState();
  BeginJobPageState();
  EXPECT_TRUE(SamePageState(*job));
  EndJobPageState();
  EXPECT_TRUE(JobPageStateRuns());
  BeginHostTurn();
  EXPECT_EQ(g_pageBuffer.text[0], 'O');
  EndHostTurn();
  EXPECT_TRUE(SamePageState(*job));
  EndJobPageState();
  EXPECT_FALSE(JobPageStateRuns());
}

}  // namespace
