// The preview's page store: loading a report into blocks, views of 1, 2 or 4
// pages, the limits of the store and what a load leaves behind it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "report/page/page_pictures.h"
#include "report_preview/preview_fixture.h"

namespace {

// The flags every error message in these tests is expected to carry, compared with
// messages_[i].flags.
constexpr unsigned kStop = 0x10;

// Each case starts from an empty preview, sets pages per sheet through the print format, loads a
// report and checks the count of stored pages and of views. Views are stored pages divided by
// pages per sheet, rounded up: five pages two per sheet give 3 views; in the page-break case 5
// records four per sheet give 2.
TEST_F(PreviewTest, ViewsHoldPagesPerSheetPages) {
  const struct {
    const char* name;
    const char* format;
    std::string report;
    int stored, views;
    // One expected line count per record; a count of 0 marks a filler page that must have no block
    // (checked below).
    std::vector<int> lineCounts;
  } cases[] = {
      {"one per sheet", "1 per 1", Pages(3), 3, 3, {3, 3, 3}},
      {"five pages two per sheet", "2 per 1", Pages(5), 5, 3, {3, 3, 3, 3, 3}},
      // A page-break line after page 3 fills the sheet with one empty page.
      {"page break fills the sheet",
       "4 per 1",
       Pages(3) + "[Page break]\n" + Pages(1, 2, 4),
       5,
       2,
       {3, 3, 3, 0, 2}},
      {"page break in capitals, two per sheet",
       "2 per 1",
       Pages(1) + "[PAGE BREAK]\n" + Pages(1),
       3,
       2,
       {3, 0, 3}},
      {"a page of 70 lines keeps 61", "1 per 1", Pages(1, 70), 1, 1, {61}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetPreview();
    SetPrintFormat(c.format);
    const std::string path = WriteReport("REP.KVO", c.report);
    // PreviewReport returns 1 when at least one view was made.
    EXPECT_EQ(PreviewReport(nullptr, nullptr, path.c_str()), 1);
    EXPECT_EQ(g_preview.pagesStored, c.stored);
    EXPECT_EQ(g_preview.viewCount, c.views);
    EXPECT_EQ(g_preview.currentView, 0);
    // Whatever the load does meanwhile, the drawing target ends up on the window.
    EXPECT_EQ(g_drawingState.renderTarget, kRenderWindow);
    for (size_t i = 0; i < c.lineCounts.size(); ++i) {
      EXPECT_EQ(g_preview.records[i].lineCount, c.lineCounts[i]) << "record " << i;
      // A record has a block exactly when it holds lines, so empty filler pages take no memory.
      EXPECT_EQ(g_preview.records[i].block != nullptr, c.lineCounts[i] > 0) << "record " << i;
    }
    EXPECT_TRUE(messages_.empty());
  }
}

// Page lines whose text begins "$$$" or "[Page break]" are previewed as the
// text they are: no picture, no drawing number, no page ended.
TEST_F(PreviewTest, PageRowsThatBeginLikeOtherLinesAreText) {
  // A line beginning "$$$" on its own is a picture line, but the same text built by PageLine (with
  // a column-79 character '1' and the markers "  {") is a page row and must stay text.
  const std::string report = "$$$logo.emf  1  1  2  2\n" +
                             PageLine("$$$A.KFD  1  1  2  2", '1', "  {") +
                             PageLine("[Page break]") + PageLine("[PAGE BREAK]") +
                             "$$$B.KFD  3  3  4  4\n" + PageLine("LAST");
  const std::string path = WriteReport("REP.KVO", report);
  ASSERT_EQ(LoadReportPages(nullptr, path.c_str()), 1);
  EXPECT_EQ(g_preview.pagesStored, 1);
  const PageRecord& r = g_preview.records[0];
  ASSERT_EQ(r.lineCount, 4);
  EXPECT_EQ(StoredRow(0, 0).substr(0, 20), "$$$A.KFD  1  1  2  2");
  EXPECT_EQ(StoredRow(0, 0)[79], '1');
  // A block holds lineCount text rows of 80, then lineCount marker rows of 80; with 4 rows the
  // markers start at 4 * 80.
  EXPECT_EQ(std::string(r.address + 4 * 80, 3), "  {");
  EXPECT_EQ(StoredRow(0, 1).substr(0, 12), "[Page break]");
  EXPECT_EQ(StoredRow(0, 2).substr(0, 12), "[PAGE BREAK]");
  EXPECT_EQ(StoredRow(0, 3).substr(0, 4), "LAST");
  ASSERT_EQ(r.pictureCount, 2);
  // Picture references follow the 4 text and 4 marker rows, at 8 * 80.
  const char* refs = r.address + 8 * 80;
  EXPECT_STREQ(refs, "logo.emf  1  1  2  2");
  // A picture line read before any page row belongs to row 0.
  EXPECT_EQ(r.pictureRows[0], 0);
  // The report's first drawing line.
  EXPECT_STREQ(refs + kPagePictureRefSize, "REP.KFD  3  3  4  4");
  // The first drawing line of the report gets drawing number 1; the picture row 3 is the count of
  // page rows stored before it.
  EXPECT_EQ(r.drawingNumbers[1], 1);
  EXPECT_EQ(r.pictureRows[1], 3);
  EXPECT_TRUE(messages_.empty());
}

// With 3 rows and 2 pictures the block is 3 * 160 bytes of text and markers plus 2 references, as
// PageBlockSize computes.
TEST_F(PreviewTest, PagesAreStoredRowsThenMarkersThenPictures) {
  const std::string markers = std::string(12, ' ') + "}";
  const std::string report = "$$$LOGO.EMF  1  1 10  3\n" +
                             PageLine("TOTAL ..... 12", '1', markers) + "SHORT\tX\tY\n" +
                             "$$$A.KFD  2  2  9  9\n" + PageLine("LAST");
  const std::string path = WriteReport("REP.V2.KVO", report);
  ASSERT_EQ(LoadReportPages(nullptr, path.c_str()), 1);
  const PageRecord& r = g_preview.records[0];
  ASSERT_EQ(r.lineCount, 3);
  ASSERT_EQ(r.pictureCount, 2);
  EXPECT_EQ(PageBlockSize(3, 2), 3 * 160 + 2 * kPagePictureRefSize);
  EXPECT_EQ(StoredRow(0, 0).substr(0, 14), "TOTAL ..... 12");
  EXPECT_EQ(StoredRow(0, 0)[79], '1');
  // Split at the first TAB: fewer than 80 characters before it keep the TAB.
  EXPECT_EQ(StoredRow(0, 1).substr(0, 9), "SHORT\tX\tY");
  // The whole line stays in the text, and the character after the first TAB lands in column 79.
  EXPECT_EQ(StoredRow(0, 1)[79], 'X');
  EXPECT_EQ(std::string(r.address + 3 * 80, 13), markers);
  // A row without markers has a marker row of spaces.
  EXPECT_EQ(std::string(r.address + 4 * 80, 79), std::string(79, ' '));
  // References start at 2 * 3 * 80, after both halves of the 3 rows.
  const char* refs = r.address + 6 * 80;
  EXPECT_STREQ(refs, "LOGO.EMF  1  1 10  3");
  // A drawing takes the report's name up to its first point.
  EXPECT_STREQ(refs + kPagePictureRefSize, "REP.KFD  2  2  9  9");
  EXPECT_EQ(r.pictureRows[0], 0);
  // The drawing line came after two page rows, so its pictures start at row 2.
  EXPECT_EQ(r.pictureRows[1], 2);
  // An EMF picture has drawing number 0; only drawing lines are numbered.
  EXPECT_EQ(r.drawingNumbers[0], 0);
  EXPECT_EQ(r.drawingNumbers[1], 1);

  // CopyStoredPage copies record 0 into g_pageBuffer; row 2 starts at 2 * 80 = 160.
  ASSERT_TRUE(CopyStoredPage(0));
  EXPECT_EQ(std::string(g_pageBuffer.text + 160, 4), "LAST");
  EXPECT_EQ(g_pageBuffer.pictureCount, 2);
  EXPECT_STREQ(g_pageBuffer.pictureRefs[1], "REP.KFD  2  2  9  9");
}

TEST_F(PreviewTest, ADrawingOfALongReportNameLoads) {
  // A drawing line names the report's own drawing file, followed by the
  // line's numbers; the drawing is looked for in the current folder first,
  // here the job's folder. However long the name, the drawing loads.
  const struct {
    const char* name;
    std::string stem;
    std::string line;     // the picture line
    std::string numbers;  // what follows the drawing file's name
  } cases[] = {
      {"a file name of 64 characters, numbers spread out", std::string(60, 'R'),
       "$$$X.KFD   1   1  40  20", "   1   1  40  20"},
      {"a file name of 150 characters", std::string(146, 'S'), "$$$X.KFD  1  1 40 20",
       "  1  1 40 20"},
  };
  const std::filesystem::path before = std::filesystem::current_path();
  // The drawing is looked for in the current folder, so the test moves there and moves back at the
  // end.
  std::filesystem::current_path(NativeFolder(input_));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetPreview();
    // Stems of 60 and 146 characters plus ".KFD" give names of 64 and 150 characters.
    ASSERT_TRUE(testing_support::WriteFileBytes(input_ + c.stem + ".KFD", DrawingBytes(3, 0)));
    const std::string path =
        WriteReport(c.stem + ".KVO", c.line + "\n" + PageLine("TITLE", '1') + PageLine("ONE"));
    EXPECT_EQ(LoadReportPages(nullptr, path.c_str()), 1);
    if (!CopyStoredPage(0) || g_pageBuffer.pictureCount != 1) {
      ADD_FAILURE() << "no page with one picture";
      continue;
    }
    // The reference keeps the numbers exactly as spaced after "X.KFD" in the line.
    EXPECT_EQ(std::string(g_pageBuffer.pictureRefs[0]), c.stem + ".KFD" + c.numbers);
    // As the preview loads it to draw the page of two lines.
    PictureSlot slot = {};
    // The record's line count, 2 here, is passed as the preview passes it when drawing the page.
    EXPECT_EQ(LoadPagePicture(&slot, 0, g_preview.records[0].lineCount), 1);
    EXPECT_EQ(slot.kind, kPictureDrawing);
    EXPECT_EQ(slot.drawing.recordCount, 3);
    // Columns 1 to 40 of rows 1 to 20, counted from the page's first line.
    EXPECT_EQ(slot.firstCell, 0);
    // Row 20, column 40 is zero-based row 19, column 39: 19 * 80 + 39 = 1559.
    EXPECT_EQ(slot.lastCell, 19 * 80 + 39);
    FreePicture(&slot);
  }
  std::filesystem::current_path(before);
}

// A report with no page row ending in a line end shows nothing and says nothing: PreviewReport
// returns 0 and the metafile load -1.
TEST_F(PreviewTest, NothingToShowLoadsNothingSilently) {
  const struct {
    const char* name;
    std::string report;
  } cases[] = {
      {"empty", ""},
      {"picture lines only", "$$$A.EMF  1  1  2  2\n"},
      {"page break only", "[Page break]\n"},
      {"unended last line", "TEXT WITHOUT END"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetPreview();
    const std::string path = WriteReport("REP.KVO", c.report);
    EXPECT_EQ(PreviewReport(nullptr, nullptr, path.c_str()), 0);
    EXPECT_EQ(g_preview.viewCount, 0);
    EXPECT_EQ(LoadReportForMetafile(path.c_str()), -1);
    EXPECT_TRUE(messages_.empty());
  }
}

// Three pages two per sheet give 2 views; a later load of a missing report must show one message
// and keep these views and the current view.
TEST_F(PreviewTest, AMissingReportSaysSoAndKeepsThePreview) {
  SetPrintFormat("2 per 1");
  const std::string path = WriteReport("REP.KVO", Pages(3));
  ASSERT_EQ(PreviewReport(nullptr, nullptr, path.c_str()), 1);
  g_preview.currentView = 1;
  int owner = 0;
  EXPECT_EQ(PreviewReport(&owner, nullptr, (input_ + "NONE.KVO").c_str()), 0);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].text, "File not found");
  EXPECT_EQ(messages_[0].title, "Error");
  EXPECT_EQ(messages_[0].flags, kStop);
  // The owner passed to PreviewReport is the owner of the message.
  EXPECT_EQ(messages_[0].owner, &owner);
  EXPECT_EQ(g_preview.viewCount, 2);
  EXPECT_EQ(g_preview.currentView, 1);
  EXPECT_EQ(StoredRow(2, 0).substr(0, 13), "PAGE 3 LINE 1");

  // The metafile load reports the same missing file with no owner.
  EXPECT_EQ(LoadReportForMetafile((input_ + "NONE.KVO").c_str()), -1);
  ASSERT_EQ(messages_.size(), 2u);
  EXPECT_EQ(messages_[1].owner, nullptr);
}

// The metafile load makes views of one page whatever the format says, returns 0 on success, and
// leaves the target on the window even when it was the printer.
TEST_F(PreviewTest, LoadForMetafileIsOnePerSheet) {
  SetPrintFormat("4 per 1");
  const std::string path = WriteReport("REP.KVO", Pages(3));
  g_drawingState.renderTarget = kRenderPrinter;
  EXPECT_EQ(LoadReportForMetafile(path.c_str()), 0);
  EXPECT_EQ(g_pageRender.pagesPerSheet, 1);
  EXPECT_EQ(g_preview.viewCount, 3);
  EXPECT_EQ(g_drawingState.renderTarget, kRenderWindow);
}

// A shorter report loaded after a longer one must clear every record past its own pages, up to
// kPageStoreSize.
TEST_F(PreviewTest, AShorterReportLeavesNoOlderPageBehind) {
  const std::string longer = WriteReport("LONG.KVO", Pages(5));
  const std::string shorter = WriteReport("SHORT.KVO", Pages(2, 3, 7));
  ASSERT_EQ(PreviewReport(nullptr, nullptr, longer.c_str()), 1);
  ASSERT_EQ(PreviewReport(nullptr, nullptr, shorter.c_str()), 1);
  EXPECT_EQ(g_preview.viewCount, 2);
  EXPECT_EQ(StoredRow(0, 0).substr(0, 6), "PAGE 7");
  for (int i = 2; i < kPageStoreSize; ++i) {
    EXPECT_EQ(g_preview.records[i].lineCount, 0) << i;
    EXPECT_EQ(g_preview.records[i].block, nullptr) << i;
  }
  // A cleared record cannot be copied into the page buffer.
  EXPECT_FALSE(CopyStoredPage(2));
  // Loading the same report again gives the same pages.
  const std::string before = StoredRow(1, 2);
  // Loading the same report a second time stores the same rows.
  ASSERT_EQ(PreviewReport(nullptr, nullptr, shorter.c_str()), 1);
  EXPECT_EQ(StoredRow(1, 2), before);
}

// Of 105 one-line pages only the first 100 are stored, with no message; valid record numbers run 0
// to 99.
TEST_F(PreviewTest, TheStoreKeepsTheFirstHundredPages) {
  const std::string path = WriteReport("REP.KVO", Pages(105, 1));
  EXPECT_EQ(PreviewReport(nullptr, nullptr, path.c_str()), 1);
  EXPECT_EQ(g_preview.pagesStored, 100);
  EXPECT_EQ(g_preview.viewCount, 100);
  EXPECT_EQ(StoredRow(99, 0).substr(0, 8), "PAGE 100");
  EXPECT_TRUE(messages_.empty());
  EXPECT_FALSE(CopyStoredPage(100));
  EXPECT_FALSE(CopyStoredPage(-1));
}

// The older five-page load fills records 0 to 4, so the check on records 2 to 4 shows the failed
// load also clears what the older report left.
TEST_F(PreviewTest, ABlockThatCannotBeHadEndsTheLoadWithThePagesBefore) {
  const std::string older = WriteReport("OLD.KVO", Pages(5));
  const std::string path = WriteReport("REP.KVO", Pages(4));
  const struct {
    const char* name;
    bool lock;  // the lock fails instead of the allocation
  } cases[] = {{"allocation", false}, {"lock", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetPreview();
    messages_.clear();
    ASSERT_EQ(PreviewReport(nullptr, nullptr, older.c_str()), 1);
    // Two pages are stored; the third gets no usable block.
    if (c.lock) {
      // The third lock or allocation fails, so two pages are stored.
      os::SetMemLockFailAfter(2);
    } else {
      os::SetMemAllocFailAfter(2);
    }
    // The load still returns 1 because two pages were stored before the failure.
    EXPECT_EQ(PreviewReport(nullptr, nullptr, path.c_str()), 1);
    // Both failure counters are turned off again so later cases and tests get working memory
    // calls.
    os::SetMemLockFailAfter(-1);
    os::SetMemAllocFailAfter(-1);
    EXPECT_EQ(g_preview.pagesStored, 2);
    EXPECT_EQ(g_preview.viewCount, 2);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].text, "Not enough memory to alloacte");
    EXPECT_EQ(messages_[0].title, "Error");
    EXPECT_EQ(messages_[0].flags, kStop);
    EXPECT_EQ(messages_[0].owner, nullptr);
    for (int i = 2; i < 5; ++i) EXPECT_EQ(g_preview.records[i].block, nullptr) << i;
  }
  // With no page stored before the failure the load shows nothing.
  ResetPreview();
  // The first allocation fails, so no page is stored and the load returns 0.
  os::SetMemAllocFailAfter(0);
  EXPECT_EQ(PreviewReport(nullptr, nullptr, path.c_str()), 0);
  os::SetMemAllocFailAfter(-1);
  EXPECT_EQ(g_preview.viewCount, 0);
}

// A report of 105 drawings, ten to a page: drawing k (with k records)
// previews as itself past the 100th too.
TEST_F(PreviewTest, DrawingsPastTheHundredthPreviewAsThemselves) {
  const ReportOfDrawings drawings = DrawingsTenToAPage(105);
  ASSERT_TRUE(testing_support::WriteFileBytes(input_ + "REP.KFD", drawings.drawingFile));
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(NativeFolder(input_));
  const std::string path = WriteReport("REP.KVO", drawings.report);
  EXPECT_EQ(LoadReportPages(nullptr, path.c_str()), 1);
  int expected = 0;
  // Drawing lines are numbered across all pages, so expected keeps counting from one record to the
  // next.
  for (int32_t record = 0; record < g_preview.pagesStored; ++record) {
    ASSERT_TRUE(CopyStoredPage(record));
    for (int32_t k = 0; k < g_pageBuffer.pictureCount; ++k) {
      ++expected;
      SCOPED_TRACE(::testing::Message() << "drawing line " << expected);
      EXPECT_EQ(g_pageBuffer.drawingNumbers[k], expected);
      PictureSlot slot = {};
      // The picture's first cell is its row times kPageColumns; the drawing number picks which
      // drawing of the file is loaded, drawing k having k records.
      EXPECT_EQ(
          LoadPicture(&slot, g_pageBuffer.pictureRefs[k],
                      g_pageBuffer.pictureRows[k] * kPageColumns, g_pageBuffer.drawingNumbers[k]),
          1);
      EXPECT_EQ(slot.drawing.recordCount, expected);
      FreePicture(&slot);
    }
  }
  std::filesystem::current_path(before);
  // All 105 drawings were visited, including those past the 100th.
  EXPECT_EQ(expected, 105);
}

// Twelve drawing lines in a row: the first ten become pictures of page 0, the eleventh is stored
// as page 0's first text row, and the twelfth goes to the next page.
TEST_F(PreviewTest, EveryDrawingLineCountsForTheDrawingNumbers) {
  std::string report;
  for (int i = 1; i <= 12; ++i) report += "$$$D" + std::to_string(i) + ".KFD  1  1  2  2\n";
  report += PageLine("NEXT", '1');
  const std::string path = WriteReport("REP.KVO", report);
  ASSERT_EQ(LoadReportPages(nullptr, path.c_str()), 1);
  ASSERT_EQ(g_preview.pagesStored, 2);
  EXPECT_EQ(g_preview.records[0].pictureCount, 10);
  EXPECT_EQ(StoredRow(0, 0).substr(0, 6), "$$$D11");
  ASSERT_EQ(g_preview.records[1].pictureCount, 1);
  // The line kept as text still counts, so the last drawing is number 12, not 11.
  EXPECT_EQ(g_preview.records[1].drawingNumbers[0], 12);
}

}  // namespace
