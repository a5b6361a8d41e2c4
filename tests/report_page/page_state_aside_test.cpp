// Setting the page state aside while something else draws pages, and
// putting it back: every piece comes back as it was, and the fonts are out
// of reach meanwhile, so that the drawing makes fonts of its own instead of
// replacing (and deleting) these. Real fonts are checked under Wine
// (tests/report_print/print_while_painting_test_win32.cpp).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "entry/library_reset.h"
#include "report/page/page_state.h"
#include "report_base/drawing_tools.h"
#include "support/page_state_copy.h"

namespace {

class PageStateAsideTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetLibraryForTests(); }
  void TearDown() override { ResetLibraryForTests(); }
};

TEST_F(PageStateAsideTest, EveryPieceComesBackAndTheFontsAreOutOfReachMeanwhile) {
  int jobReference = 0;
  int otherReference = 0;
  testing_support::FillPageState('J', 2, 0, &jobReference, kRenderMetafile);
  auto before = std::make_unique<PageBuffer>(g_pageBuffer);
  const PageRenderState renderBefore = g_pageRender;

  auto saved = std::make_unique<SavedPageState>();
  SetPageStateAside(saved.get());
  for (void* font : g_pageRender.fonts) EXPECT_EQ(font, nullptr);
  // What the drawing meanwhile changes.
  testing_support::FillPageState('P', 5, 1, &otherReference, kRenderWindow);
  RestorePageState(*saved);

  EXPECT_EQ(std::memcmp(before.get(), &g_pageBuffer, sizeof g_pageBuffer), 0);
  EXPECT_EQ(g_pageRender.pagesPerSheet, 2);
  EXPECT_EQ(g_pageRender.plainTextMode, 0);
  EXPECT_STREQ(g_pageRender.pageFaceName, "Arial");
  EXPECT_EQ(g_pageRender.pageColumns, 72);
  EXPECT_EQ(g_pageRender.sheetOffsetX, 3);
  EXPECT_EQ(g_pageRender.sheetOffsetY, 4);
  EXPECT_EQ(g_pageRender.cellSize.w, 32);
  EXPECT_EQ(g_pageRender.cellSize.h, 42);
  EXPECT_EQ(g_pageRender.referenceDC, &jobReference);
  EXPECT_EQ(std::memcmp(&renderBefore, &g_pageRender, sizeof g_pageRender), 0);
  EXPECT_EQ(g_drawingState.renderTarget, kRenderMetafile);
  EXPECT_EQ(g_drawingState.pagePictureFlag, 0);
}

}  // namespace
