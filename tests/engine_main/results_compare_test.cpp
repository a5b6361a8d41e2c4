// The whole-file comparison of results files names the first line that
// differs, its number and its key, instead of printing both files.
#include <gtest/gtest.h>

#include <string>

#include "support/results_file_compare.h"

namespace {

using testing_support::ResultsLineKey;
using testing_support::SameResultsFile;

// Three lines of conductivity, the temperature grid, two scalars.
const char kExpected[] =
    "arThermCond,0,3\r\n25.500000, \r\n26.000000, \r\n26.500000, \r\n"
    "arTemp,0,3\r\n100.000000, \r\n200.000000, \r\n300.000000, \r\n"
    "PNum,1,0\r\nMtlName,\"A,0,2\",0\r\nDensity,0.283000,0\r\n";

// Only the first occurrence of `from` is replaced, and the text comes back unchanged when `from`
// is absent. Each case below therefore changes exactly one line, since every string it replaces
// appears once in kExpected.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(ResultsFileCompare, NamesTheFirstDifferingLineItsNumberAndKey) {
  const std::string expected = kExpected;
  struct Case {
    const char* what;
    std::string actual;
    const char* message;  // the whole failure message
  };
  const Case cases[] = {
      {"an element of the first array", Replaced(expected, "26.000000", "26.100000"),
       "the results files differ first at line 3, key arThermCond (element 2 of 3):\n"
       "  expected: \"26.000000, \"\n"
       "  actual:   \"26.100000, \""},
      {"the last element of the second array", Replaced(expected, "300.000000", "301.000000"),
       "the results files differ first at line 8, key arTemp (element 3 of 3):\n"
       "  expected: \"300.000000, \"\n"
       "  actual:   \"301.000000, \""},
      {"an array header", Replaced(expected, "arTemp,0,3", "arTemp,0,2"),
       "the results files differ first at line 5, key arTemp:\n"
       "  expected: \"arTemp,0,3\"\n"
       "  actual:   \"arTemp,0,2\""},
      {"a scalar after the arrays", Replaced(expected, "PNum,1,0", "PNum,5,0"),
       "the results files differ first at line 9, key PNum:\n"
       "  expected: \"PNum,1,0\"\n"
       "  actual:   \"PNum,5,0\""},
      // ",0,2" inside the quotes makes no array: the next line has its own key
      {"the line after a text", Replaced(expected, "0.283000", "0.284000"),
       "the results files differ first at line 11, key Density:\n"
       "  expected: \"Density,0.283000,0\"\n"
       "  actual:   \"Density,0.284000,0\""},
      {"a line missing at the end", Replaced(expected, "Density,0.283000,0\r\n", ""),
       "the results files differ first at line 11, key Density:\n"
       "  expected: \"Density,0.283000,0\"\n"
       "  actual:   (no such line: the file has 10 lines)"},
      {"a line too many", expected + "Price,1.000000,0\r\n",
       "the results files differ first at line 12, key Price:\n"
       "  expected: (no such line: the file has 11 lines)\n"
       "  actual:   \"Price,1.000000,0\""},
      {"only the line end", Replaced(expected, "PNum,1,0\r\n", "PNum,1,0\n"),
       "the results files differ first at line 9, key PNum:\n"
       "  expected: \"PNum,1,0\" [CR LF]\n"
       "  actual:   \"PNum,1,0\" [LF]"},
      {"a control character", Replaced(expected, "PNum,1,0", "PNum,1\t,0"),
       "the results files differ first at line 9, key PNum:\n"
       "  expected: \"PNum,1,0\"\n"
       "  actual:   \"PNum,1\\x09,0\""},
  };
  // Each case must fail, and its message must match in full, including the quoting, the CR LF or
  // LF markers and the hex escape of a control character.
  for (const Case& k : cases) {
    const ::testing::AssertionResult r = SameResultsFile(k.actual, expected);
    EXPECT_FALSE(r) << k.what;
    EXPECT_EQ(std::string(r.message()), k.message) << k.what;
  }
  // Identical files must compare equal, so a comparison that always failed could not pass this
  // test.
  EXPECT_TRUE(SameResultsFile(expected, expected));
}

// ResultsLineKey counts lines from 1 over the file and treats an element line as belonging to the
// array header above it.
TEST(ResultsFileCompare, KeysOfLines) {
  struct Case {
    size_t line;
    const char* key;
  } const cases[] = {
      {1, "arThermCond"},
      {2, "arThermCond (element 1 of 3)"},
      {4, "arThermCond (element 3 of 3)"},
      {5, "arTemp"},
      {9, "PNum"},
      {10, "MtlName"},
      {11, "Density"},
      {12, ""},
      {0, ""},
  };
  for (const Case& k : cases) EXPECT_EQ(ResultsLineKey(kExpected, k.line), k.key) << k.line;
  // A message line's key is "Message"; a zero element belongs to its array.
  EXPECT_EQ(ResultsLineKey("Message,Warning;   1; 2;0.000000; 0;0.000000; 0,0\r\n", 1), "Message");
  EXPECT_EQ(ResultsLineKey("arX,0,2\r\n , \r\n1.000000, \r\n", 2), "arX (element 1 of 2)");
}

}  // namespace
