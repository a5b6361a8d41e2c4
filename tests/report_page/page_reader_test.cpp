// The one reader of a report's pages: what it hands over (each page's number,
// its rows and what ended it) for report lines and plain text, where a page
// range makes it stop, and a caller that ends the reading.
#include "report/page/page_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "os/os.h"
#include "report_page/page_fixture.h"

namespace {

// Trace tokens: N<p>.<n> a page of n rows ended by the line of the next page,
// B<p>.<n> by a page-break line, F<p>.<n> by the end of the report.
struct Handed {
  std::string trace;
  int32_t stopAt = 0;  // the pageRead of this page says stop (0: none)
};

bool Record(void* context, const ReadPage& page) {
  auto* h = static_cast<Handed*>(context);
  const char* end = page.end == PageEnd::kNewPage     ? "N"
                    : page.end == PageEnd::kPageBreak ? "B"
                                                      : "F";
  if (!h->trace.empty()) h->trace += ' ';
  h->trace += end + std::to_string(page.number) + "." + std::to_string(page.lines);
  return page.number != h->stopAt;
}

std::string Lines(int count, char firstControl) {
  std::string text;
  for (int i = 1; i <= count; ++i)
    text += PageLine("LINE " + std::to_string(i), i == 1 ? firstControl : ' ');
  return text;
}

TEST_F(PageTest, TheReaderHandsOverEachPageWithWhatEndedIt) {
  const std::string a = PageLine("A", '1');
  const std::string b = PageLine("B", ' ');
  const std::string c = PageLine("C", '1');
  const std::string breakLine = "[Page break]\r\n";
  std::string plain;
  for (int i = 1; i <= 63; ++i) plain += "PLAIN " + std::to_string(i) + "\r\n";
  const struct {
    const char* name;
    std::string report;
    bool plainText;
    int32_t lastPage, stopAt;
    const char* trace;
    int32_t pages;
    bool stopped;
  } cases[] = {
      {"a '1' control begins the next page", a + b + c + b, false, kReadToTheEnd, 0, "N1.2 F2.2", 2,
       false},
      {"a '1' on the first line ends no page", a + b, false, kReadToTheEnd, 0, "F1.2", 1, false},
      {"a page-break line ends a page with rows", a + b + breakLine + b, false, kReadToTheEnd, 0,
       "B1.2 F2.1", 2, false},
      {"a page-break line on an empty page does nothing", breakLine + a + breakLine + breakLine,
       false, kReadToTheEnd, 0, "B1.1", 1, false},
      {"a report line after the 61st stays on its page", Lines(70, '1'), false, kReadToTheEnd, 0,
       "F1.61", 1, false},
      {"a 62nd plain-text line begins the next page", plain, true, kReadToTheEnd, 0, "N1.61 F2.2",
       2, false},
      {"a '1' control is text in plain text", a + c, true, kReadToTheEnd, 0, "F1.2", 1, false},
      {"a last line without its line end is no row", a + "B", false, kReadToTheEnd, 0, "F1.1", 1,
       false},
      // Page 2's first row is read, then the reading ends: page 2 goes nowhere.
      {"the reading ends with the first row after the last page", a + b + c + b + c, false, 1, 0,
       "N1.2", 1, false},
      {"a caller that says stop ends the reading", a + c + c + c, false, kReadToTheEnd, 2,
       "N1.1 N2.1", 2, true},
      {"a stop at the report's end", a, false, kReadToTheEnd, 1, "F1.1", 1, true},
      {"an empty report hands over nothing", "", false, kReadToTheEnd, 0, "", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = input_ + "READ.KVO";
    ASSERT_TRUE(testing_support::WriteFileBytes(path, c.report));
    FILE* file = os::OpenFile(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    Handed handed;
    handed.stopAt = c.stopAt;
    int32_t drawings = 0;
    PageReading reading = {};
    reading.reportPath = path.c_str();
    reading.tab = TabChoice::kLast;
    reading.dot = ExtensionDot::kLast;
    reading.plainText = c.plainText;
    reading.lastPage = c.lastPage;
    reading.drawingCounter = &drawings;
    reading.pageRead = Record;
    reading.context = &handed;
    BlankPageBuffer();
    const PagesRead read = ReadReportPages(file, reading);
    std::fclose(file);
    EXPECT_EQ(handed.trace, c.trace);
    EXPECT_EQ(read.pages, c.pages);
    EXPECT_EQ(read.stopped, c.stopped);
  }
}

}  // namespace
