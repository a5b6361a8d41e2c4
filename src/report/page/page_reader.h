// Reading a report's lines into pages of the PageBuffer: the one reader of the
// print job and of the preview. Each reads the same lines into the same pages;
// where they differ is a parameter of the reading (PageReading), and what
// becomes of a page once read is theirs (its pageRead call).
//
// A picture line waits for the next page line and goes on its row (at most
// ten wait, at most ten a page; an 11th in a row is read as a text line). A
// page-break line ends a page that has rows; on an empty page it does nothing.
// A page line whose carriage control is '1' begins a new page, and so does a
// 62nd plain-text line; a page has at most 61 rows (a later page line of it
// goes into the 62nd row, which is not drawn). A last line without its line
// end is not read as a row.
//
// The caller starts the first page (blank rows, no pictures); the reader
// blanks the page again after each page it hands over.
#pragma once

#include <cstdint>
#include <cstdio>
#include <limits>

#include "report/page/page_state.h"
#include "report/report_lines.h"

// Page text and marker text of all 62 rows become blanks.
void BlankPageBuffer();

// How a page came to its end.
enum class PageEnd {
  kNewPage,    // the line that begins the next page was read
  kPageBreak,  // a page-break line
  kFileEnd,    // the end of the report
};

struct ReadPage {
  int32_t number;  // pages of this reading, from 1
  int32_t lines;   // its rows, 1 to 61
  PageEnd end;
};

constexpr int32_t kReadToTheEnd = std::numeric_limits<int32_t>::max();

struct PageReading {
  const char* reportPath;  // names the report's drawing file
  TabChoice tab;           // the TAB that splits a page line into text and markers
  ExtensionDot dot;        // the '.' of the report's name where the drawing file's ".KFD" goes
  bool plainText;          // every line a text row of its own, no markers, no pictures placed
  // The reading ends after the first row read once this many pages were
  // handed over (the page in the PageBuffer then goes nowhere).
  int32_t lastPage;
  // Counts the drawing lines of the report, so that each takes its number in
  // the drawing file, placed or not.
  int32_t* drawingCounter;
  // The page read, in the PageBuffer; false ends the reading.
  bool (*pageRead)(void* context, const ReadPage& page);
  void* context;
};

struct PagesRead {
  int32_t pages;  // pages handed over
  bool stopped;   // a pageRead call ended the reading
};

// Reads the open report from where it stands.
PagesRead ReadReportPages(FILE* file, const PageReading& reading);
