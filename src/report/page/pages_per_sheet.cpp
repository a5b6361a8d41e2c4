/*
 * Reads the pages-per-sheet choice from the settings file and matches it, ignoring ASCII letter
 * case, against the two values it knows; any other value gives one page per sheet.
 */
#include "report/page/pages_per_sheet.h"

#include "os/os.h"

namespace {

bool SameText(const char* a, const char* b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    const char x = *a >= 'a' && *a <= 'z' ? static_cast<char>(*a - 'a' + 'A') : *a;
    const char y = *b >= 'a' && *b <= 'z' ? static_cast<char>(*b - 'a' + 'A') : *b;
    if (x != y) return false;
  }
  // Equal only when both strings end together: "4 PER 1" matches "4 per 1", but "4 per 10" does
  // not.
  return *a == *b;
}

}  // namespace

int32_t ReadPagesPerSheet() {
  char value[80] = {};
  os::ReadSetting("Print Format", "Output", "1 per 1", value, sizeof value, "KVORSCRN.INI");
  if (SameText(value, "4 per 1")) return 4;
  if (SameText(value, "2 per 1")) return 2;
  return 1;
}
