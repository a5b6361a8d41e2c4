/*
 * Compares two results files for a test assertion and, when they differ, reports the first
 * differing line together with its key. Lines splits each file while keeping the line ends, so the
 * files are equal exactly when their line lists are. SameResultsFile walks both lists to the first
 * unequal entry, then asks ResultsLineKey for that line's key. Describe and Shown then format the
 * two lines for the message. ResultsLineKey reparses the file from the top on every call and
 * follows array headers, so an element line reports its array's key.
 */
#include "support/results_file_compare.h"

#include <string>
#include <vector>

namespace testing_support {

namespace {

// The file's lines, each with its line end ("\r\n", "\n", or none for an
// unended last line), so that a difference in line ends is a difference.
std::vector<std::string> Lines(const std::string& file) {
  std::vector<std::string> lines;
  size_t at = 0;
  // Each pass takes one line up to and including its '\n'. A file with no final '\n' gives a last
  // line with no end, and an empty file gives no lines, so joining the lines rebuilds the file
  // exactly.
  while (at < file.size()) {
    const size_t end = file.find('\n', at);
    const size_t next = end == std::string::npos ? file.size() : end + 1;
    lines.push_back(file.substr(at, next - at));
    at = next;
  }
  return lines;
}

std::string WithoutLineEnd(const std::string& line) {
  size_t n = line.size();
  // Strips a '\n' and then one '\r' before it, so "a\r\n" and "a\n" both give "a".
  if (n > 0 && line[n - 1] == '\n') --n;
  if (n > 0 && line[n - 1] == '\r') --n;
  return line.substr(0, n);
}

std::string LineEndName(const std::string& line) {
  const std::string end = line.substr(WithoutLineEnd(line).size());
  if (end == "\r\n") return "CR LF";
  if (end == "\n") return "LF";
  return "no line end";
}

// An array header is "KEY,0,N": the element lines follow it.
bool IsArrayHeader(const std::string& text, size_t keyEnd, size_t* elements) {
  const std::string rest = text.substr(keyEnd);
  // At least one character must follow ",0,", and every one of them must be a digit: "arTemp,0,21"
  // gives 21, while "arTemp,0," or "arTemp,0,2x" is not a header.
  if (rest.size() < 4 || rest.compare(0, 3, ",0,") != 0) return false;
  size_t n = 0;
  for (size_t i = 3; i < rest.size(); ++i) {
    if (rest[i] < '0' || rest[i] > '9') return false;
    n = n * 10 + static_cast<size_t>(rest[i] - '0');
  }
  *elements = n;
  return true;
}

// A line as the message shows it: in quotes, control characters escaped.
std::string Shown(const std::string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out = "\"";
  for (const char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    // A CR left inside a line shows as \r, and other control bytes and DEL show as two hex digits,
    // so a tab shows as \x09; bytes from 0x80 upward pass through unchanged.
    if (c == '\r') {
      out += "\\r";
    } else if (u < 0x20 || u == 0x7F) {
      out += "\\x";
      out += kHex[u >> 4];
      out += kHex[u & 15];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string Describe(const std::vector<std::string>& lines, size_t index, bool endsDiffer) {
  // An index past the end occurs when one file ran out of lines before the other.
  if (index >= lines.size()) {
    return "(no such line: the file has " + std::to_string(lines.size()) + " lines)";
  }
  std::string s = Shown(WithoutLineEnd(lines[index]));
  if (endsDiffer) s += " [" + LineEndName(lines[index]) + "]";
  return s;
}

}  // namespace

std::string ResultsLineKey(const std::string& file, size_t number) {
  const std::vector<std::string> lines = Lines(file);
  if (number < 1 || number > lines.size()) return "";
  std::string arrayKey;
  // elements is the count the last header announced and element is how many of those lines have
  // passed; while element < elements, each line is an element rather than a key line.
  size_t elements = 0, element = 0;  // of the array whose element lines run now
  for (size_t i = 0; i < number; ++i) {
    const std::string text = WithoutLineEnd(lines[i]);
    // Element lines are not parsed, so a line inside an array that looks like a header never
    // starts a new array.
    if (element < elements) {
      ++element;
      if (i + 1 == number) {
        return arrayKey + " (element " + std::to_string(element) + " of " +
               std::to_string(elements) + ")";
      }
      continue;
    }
    const size_t comma = text.find(',');
    const size_t keyEnd = comma == std::string::npos ? text.size() : comma;
    if (i + 1 == number) return text.substr(0, keyEnd);
    size_t n = 0;
    if (IsArrayHeader(text, keyEnd, &n)) {
      arrayKey = text.substr(0, keyEnd);
      elements = n;
      element = 0;
    } else {
      // Any other key line ends the array, and a header with count 0 announces no element lines.
      elements = element = 0;
    }
  }
  return "";
}

::testing::AssertionResult SameResultsFile(const std::string& actual, const std::string& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  const std::vector<std::string> a = Lines(actual);
  const std::vector<std::string> e = Lines(expected);
  // i stops at the first index where the lines differ or one file has run out. Such an index
  // always exists, because the files differ and their lines rebuild them exactly.
  size_t i = 0;
  while (i < a.size() && i < e.size() && a[i] == e[i]) ++i;
  // The expected file gives the key, unless it has ended.
  const std::string key = ResultsLineKey(i < e.size() ? expected : actual, i + 1);
  // Line ends are named only when the lines differ in nothing else, so "x\r\n" against "x\n" shows
  // [CR LF] and [LF].
  const bool endsDiffer =
      i < a.size() && i < e.size() && WithoutLineEnd(a[i]) == WithoutLineEnd(e[i]);
  return ::testing::AssertionFailure()
         << "the results files differ first at line " << i + 1 << ", key " << key << ":\n"
         << "  expected: " << Describe(e, i, endsDiffer) << "\n"
         << "  actual:   " << Describe(a, i, endsDiffer);
}

}  // namespace testing_support
