// Gantry.dll stand-in: records calls and answers as scripted.
#include "gantry/gantry_standin.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "host/gantry.h"

namespace {

constexpr int kMaxCalls = 4096;
constexpr int kMaxOrdinal = 64;

struct Script {
  int32_t disposition = 0;  // EXCEPTION_CONTINUE_SEARCH
  int32_t writeError = 0;
  int32_t errorCode = 0;
  char dataFolder[kGantryTextSize] = {};
  int64_t dataCount = 0;
  char secondFolder[kGantryTextSize] = {};
  int64_t secondCount = 0;
  int32_t usesAsme = 0;
  int32_t passTextResult = 0;
  void (*hooks[kMaxOrdinal])(void) = {};
};

Script g_script;
standin::CallLog<GantryCall, kMaxCalls> g_log;

// What a call leaves before its texts, kept apart from the records and in
// call order: 64 bytes a call where a record takes 1.6 KB. A call without
// texts (as the about 150 questions of a run whether the ASME library is used)
// touches only its head; a record is made whole when a test reads it.
struct CallHead {
  int32_t ordinal;
  uint8_t textsHeld;  // one bit a text slot
  const void* address[3];
  int64_t value[3];
  GantryCall* record;  // where its texts go
};
CallHead g_heads[kMaxCalls + 1];  // the last for the calls past the log's capacity

CallHead* NewCall(int32_t ordinal) {
  CallHead* h = &g_heads[g_log.count < kMaxCalls ? g_log.count : kMaxCalls];
  *h = CallHead{};
  h->ordinal = ordinal;
  h->record = g_log.Next();
  return h;
}

void HoldText(CallHead* h, int slot) {
  h->textsHeld = static_cast<uint8_t>(h->textsHeld | 1u << slot);
}

void CopyText(CallHead* h, int slot, const char* text) {
  if (!text) return;
  h->record->textLength[slot] =
      standin::CopyTextField(h->record->text[slot], kGantryTextSize, text);
  HoldText(h, slot);
}

// Record `index` as its readers see it: the head's fields, and every text the
// call did not give empty.
const GantryCall* Read(int32_t index) {
  const CallHead& h = g_heads[index];
  GantryCall& c = g_log.calls[index];
  c.ordinal = h.ordinal;
  std::memcpy(c.address, h.address, sizeof c.address);
  std::memcpy(c.value, h.value, sizeof c.value);
  for (int slot = 0; slot < 3; ++slot) {
    if (h.textsHeld & (1u << slot)) continue;
    c.text[slot][0] = '\0';
    c.textLength[slot] = 0;
  }
  return &c;
}

void RunHook(int32_t ordinal) {
  if (ordinal >= 0 && ordinal < kMaxOrdinal && g_script.hooks[ordinal]) g_script.hooks[ordinal]();
}

// Ordinals 33 and 35: the call recorded, the scripted folder written into
// the field (at most its length, no NUL) and the scripted count returned.
int64_t FolderQuery(int32_t ordinal, const char* folder, int64_t count, char* field,
                    int64_t fieldLength) {
  CallHead* c = NewCall(ordinal);
  c->address[0] = field;
  c->value[0] = fieldLength;
  RunHook(ordinal);
  const int64_t n = static_cast<int64_t>(std::strlen(folder));
  const int64_t k = n < fieldLength ? n : fieldLength;
  if (k > 0) std::memcpy(field, folder, static_cast<size_t>(k));
  return count;
}

}  // namespace

STANDIN_API int32_t HostRunStart(void* module, const char* programFolder, const char* jobPath,
                                 const char* runModeWord) {
  CallHead* c = NewCall(23);
  c->address[0] = module;
  CopyText(c, 0, programFolder);
  CopyText(c, 1, jobPath);
  CopyText(c, 2, runModeWord);
  RunHook(23);
  return 0;
}

STANDIN_API int32_t HostExceptionDecision(int32_t zero, uint32_t exceptionCode,
                                          void* exceptionPointers, const char* emptyText,
                                          int32_t* errorCode) {
  CallHead* c = NewCall(24);
  c->value[0] = zero;
  c->value[1] = exceptionCode;
  c->address[0] = exceptionPointers;
  c->address[1] = errorCode;
  CopyText(c, 0, emptyText);
  if (g_script.writeError && errorCode) *errorCode = g_script.errorCode;
  RunHook(24);
  return g_script.disposition;
}

STANDIN_API int32_t HostFileNotice(void) {
  NewCall(29);
  RunHook(29);
  return 0;
}

STANDIN_API int64_t HostDataFolder(char* field, int64_t fieldLength) {
  return FolderQuery(33, g_script.dataFolder, g_script.dataCount, field, fieldLength);
}

STANDIN_API int64_t HostSecondFolder(char* field, int64_t fieldLength) {
  return FolderQuery(35, g_script.secondFolder, g_script.secondCount, field, fieldLength);
}

STANDIN_API int32_t HostSetTraceLevel(const int64_t* level) {
  CallHead* c = NewCall(15);
  c->address[0] = level;
  c->value[0] = level ? *level : 0;
  RunHook(15);
  return 0;
}

STANDIN_API int32_t HostReportOpenFailure(const char* path, int64_t length) {
  CallHead* c = NewCall(25);
  c->address[0] = path;
  c->value[0] = length;
  const int64_t k = length < kGantryTextSize - 1 ? length : kGantryTextSize - 1;
  GantryCall* r = c->record;
  if (path && k > 0) std::memcpy(r->text[0], path, static_cast<size_t>(k));
  r->textLength[0] = k > 0 ? k : 0;
  r->text[0][r->textLength[0]] = '\0';
  HoldText(c, 0);
  RunHook(25);
  return 0;
}

STANDIN_API int32_t HostUsesAsmeLibrary(void) {
  NewCall(39);
  RunHook(39);
  return g_script.usesAsme;
}

STANDIN_API int32_t HostPassText(const char* text) {
  CallHead* c = NewCall(41);
  c->address[0] = text;
  CopyText(c, 0, text);
  RunHook(41);
  return g_script.passTextResult;
}

STANDIN_API void GantryStandin_Reset(void) {
  g_script = Script{};
  g_log.Clear();
}
STANDIN_API int32_t GantryStandin_CallCount(void) { return g_log.count; }
STANDIN_API const GantryCall* GantryStandin_Call(int32_t index) {
  return g_log.At(index) ? Read(index) : nullptr;
}
STANDIN_API int32_t GantryStandin_CountOf(int32_t ordinal) {
  int32_t n = 0;
  for (int32_t i = 0; i < g_log.count; ++i) n += g_heads[i].ordinal == ordinal;
  return n;
}
STANDIN_API const GantryCall* GantryStandin_LastOf(int32_t ordinal) {
  for (int32_t i = g_log.count - 1; i >= 0; --i) {
    if (g_heads[i].ordinal == ordinal) return Read(i);
  }
  return nullptr;
}
STANDIN_API void GantryStandin_SetExceptionAnswer(int32_t disposition, int32_t writeError,
                                                  int32_t errorCode) {
  g_script.disposition = disposition;
  g_script.writeError = writeError;
  g_script.errorCode = errorCode;
}
STANDIN_API void GantryStandin_SetDataFolder(const char* folder, int64_t countReturned) {
  std::strncpy(g_script.dataFolder, folder ? folder : "", kGantryTextSize - 1);
  g_script.dataCount = countReturned;
}
STANDIN_API void GantryStandin_SetSecondFolder(const char* folder, int64_t countReturned) {
  std::strncpy(g_script.secondFolder, folder ? folder : "", kGantryTextSize - 1);
  g_script.secondCount = countReturned;
}
STANDIN_API void GantryStandin_SetUsesAsme(int32_t answer) { g_script.usesAsme = answer; }
STANDIN_API void GantryStandin_SetPassTextResult(int32_t answer) {
  g_script.passTextResult = answer;
}
STANDIN_API void GantryStandin_SetHook(int32_t ordinal, void (*hook)(void)) {
  if (ordinal >= 0 && ordinal < kMaxOrdinal) g_script.hooks[ordinal] = hook;
}
