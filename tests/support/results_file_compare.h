// Whole results files (.KOU) compared line by line, so that a failure names
// the first line that differs instead of printing two files of kilobytes.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

// Success when the two files are equal byte for byte. Otherwise the message
// names the first differing line: its number (from 1), its key and both
// lines (line ends shown when only they differ, or a missing line).
::testing::AssertionResult SameResultsFile(const std::string& actual, const std::string& expected);

// The key of line `number` (from 1) of a results file: the text before the
// line's first comma; for an element line of an array, the array's key with
// the element's number, as "arTemp (element 3 of 21)". Empty when the file
// has no such line.
std::string ResultsLineKey(const std::string& file, size_t number);

}  // namespace testing_support
