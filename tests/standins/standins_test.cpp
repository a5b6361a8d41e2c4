// The material library stand-ins answer by code and raise on request; the
// Gantry stand-in records each call as the callee saw it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gantry/gantry_standin.h"
#include "host/gantry.h"
#include "host/osric.h"
#include "host/ravel.h"
#include "host/tarsus.h"
#include "osric/osric_standin.h"
#include "ravel/ravel_standin.h"
#include "tarsus/tarsus_standin.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

struct Call {
  float code, mode = 1.0f, unit = 1.0f, currency = 1.0f, temperature = 0.0f;
  int64_t number = 1109;
  float result[30];
  int64_t status = 99;
  char text[80];
  explicit Call(float c) : code(c) {
    for (float& w : result) w = -7.0f;
    std::memset(text, '.', sizeof text);
  }
};

// As the checks show, the Tarsus answer set here fills all 30 result words for code 31 and leaves
// the text, fills only the first word for code 121, and for code 61 writes the 4 text characters
// and no result words.
TEST(MaterialStandins, FillWhatTheCodeAsksFor) {
  float words[30];
  for (int i = 0; i < 30; ++i) words[i] = static_cast<float>(i + 1);
  TarsusStandin_Reset();
  TarsusStandin_SetAnswer(0, 1, words, 30, "NAME", 4);
  Call header(31.0f);
  TARSUS_PROP(&header.code, &header.mode, &header.unit, &header.currency, &header.number,
              &header.temperature, header.result, &header.status, header.text, 4);
  // Checks that code 31 set the status to 0, filled the last of the 30 words and left the text as
  // it was.
  EXPECT_EQ(header.status, 0);
  EXPECT_EQ(header.result[29], 30.0f);
  EXPECT_EQ(header.text[0], '.');
  Call table(121.0f);
  TARSUS_PROP(&table.code, &table.mode, &table.unit, &table.currency, &table.number,
              &table.temperature, table.result, &table.status, table.text, 4);
  // Checks that code 121 wrote the first result word only, leaving the second at -7.
  EXPECT_EQ(table.result[0], 1.0f);
  EXPECT_EQ(table.result[1], -7.0f);
  Call text(61.0f);
  TARSUS_PROP(&text.code, &text.mode, &text.unit, &text.currency, &text.number, &text.temperature,
              text.result, &text.status, text.text, 4);
  // Checks that code 61 wrote the 4 answer characters over the first dots, left the fifth dot and
  // wrote no result word.
  EXPECT_EQ(std::string(text.text, 5), "NAME.");
  EXPECT_EQ(text.result[0], -7.0f);
  // The count takes in all three calls, whatever their code, and a reset brings it back to 0.
  EXPECT_EQ(TarsusStandin_CallCount(), 3);
  TarsusStandin_Reset();
  EXPECT_EQ(TarsusStandin_CallCount(), 0);
}

#ifdef _WIN32
DWORD g_seen = 0;
// Notes the exception's code, so the test can check it after the call returns.
LONG WINAPI Resume(EXCEPTION_POINTERS* info) {
  g_seen = info->ExceptionRecord->ExceptionCode;
  return EXCEPTION_CONTINUE_EXECUTION;  // a software exception resumes after the raise
}

TEST(MaterialStandins, RaiseAStructuredExceptionOnRequest) {
  // A first argument of 1 puts the handler ahead of any others, so it sees the raise before any
  // other handler; it must be removed before the test ends.
  void* handler = ::AddVectoredExceptionHandler(1, Resume);
  RavelStandin_Reset();
  RavelStandin_SetRaise(0xE0001234u);
  Call c(121.0f);
  c.number = 24000;
  RAVEL_PROP(&c.code, &c.mode, &c.unit, &c.currency, &c.number, &c.temperature, c.result, &c.status,
             c.text, 4);
  ::RemoveVectoredExceptionHandler(handler);
  RavelStandin_Reset();
  EXPECT_EQ(g_seen, 0xE0001234u);
  EXPECT_EQ(RavelStandin_CallCount(), 0);  // reset after the call was recorded
}
#endif

TEST(MaterialStandins, OsricRecordsEveryCall) {
  OsricStandin_Reset();
  OsricStandin_SetAnswer(4, 0, nullptr, 0, nullptr, 0);
  Call c(146.0f);
  c.number = 27001;
  OSRIC_PROP(&c.code, &c.mode, &c.unit, &c.currency, &c.number, &c.temperature, c.result, &c.status,
             c.text, 4);
  EXPECT_EQ(c.status, 4);
  EXPECT_EQ(c.result[0], -7.0f);
  ASSERT_EQ(OsricStandin_CallCount(), 1);
  // The record keeps the material number and property code the callee was given.
  EXPECT_EQ(OsricStandin_Call(0)->materialNumber, 27001);
  EXPECT_EQ(OsricStandin_Call(0)->propertyCode, 146.0f);
  OsricStandin_Reset();
}

// A record holds what its own call gave only: one made where earlier calls
// (before a reset) left long texts and other arguments reads with every text
// and argument it was not given empty, by either way of reading it.
TEST(GantryStandin, RecordsHoldOnlyTheirOwnTexts) {
  // Longer than any text a case passes, so bytes left behind by an earlier record would show when
  // the texts are compared.
  const std::string longText(511, 'x');
  const struct {
    const char* label;
    void (*call)();
    int32_t ordinal;
    const char* texts[3];
  } kCases[] = {
      {"a question", [] { HostUsesAsmeLibrary(); }, 39, {"", "", ""}},
      {"a notice", [] { HostFileNotice(); }, 29, {"", "", ""}},
      {"passed text", [] { HostPassText("HELLO"); }, 41, {"HELLO", "", ""}},
      {"open failure", [] { HostReportOpenFailure("AB", 2); }, 25, {"AB", "", ""}},
      {"run start without a mode",
       [] { HostRunStart(nullptr, "P\\", "J", nullptr); },
       23,
       {"P\\", "J", ""}},
  };
  // Each case runs twice: once reading the record by its index, once as the last record with the
  // case's ordinal.
  for (const auto& c : kCases) {
    for (int byLast = 0; byLast < 2; ++byLast) {
      GantryStandin_Reset();
      int32_t error = 0;
      // These two calls fill records with long texts, addresses and values; the reset after them
      // must leave nothing of theirs in the next record.
      HostRunStart(&error, longText.c_str(), longText.c_str(), longText.c_str());
      HostExceptionDecision(7, 8, &error, longText.c_str(), &error);
      GantryStandin_Reset();
      c.call();
      ASSERT_EQ(GantryStandin_CallCount(), 1) << c.label;
      const GantryCall* r = byLast ? GantryStandin_LastOf(c.ordinal) : GantryStandin_Call(0);
      ASSERT_NE(r, nullptr) << c.label;
      EXPECT_EQ(r->ordinal, c.ordinal) << c.label;
      EXPECT_EQ(r->address[1], nullptr) << c.label;  // no case gives these
      EXPECT_EQ(r->value[1], 0) << c.label;
      for (int slot = 0; slot < 3; ++slot) {
        const std::string want = c.texts[slot];
        EXPECT_EQ(std::string(r->text[slot]), want) << c.label << ", text " << slot;
        EXPECT_EQ(r->textLength[slot], static_cast<int64_t>(want.size()))
            << c.label << ", text " << slot;
      }
    }
  }
  GantryStandin_Reset();
}

}  // namespace
