// The parts of the seam that are the same on both systems: the test overrides,
// the environment and the wildcard matcher.
#include "os/os_internal.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace os {

// Every setter below writes one field of this single object, and each setting persists across
// calls until OsResetOverrides replaces the whole object with a value-initialized Overrides.
Overrides g_overrides;
// Counters that the platform functions bump for opens, probes, seeks, searches and so on.
// CountedFileSystemCalls returns a copy of them, and ResetFileSystemCalls zeroes them.
FileSystemCalls g_fileSystemCalls;

FileSystemCalls CountedFileSystemCalls() { return g_fileSystemCalls; }
void ResetFileSystemCalls() { g_fileSystemCalls = FileSystemCalls{}; }

// Both identities must be readable and agree on volume and index. A failed lookup gives false,
// even for two equal strings, and the && skips the second lookup and its probe count.
bool IsSameFile(const char* first, const char* second) {
  FileIdentity a;
  FileIdentity b;
  return GetFileIdentity(first, &a) && GetFileIdentity(second, &b) && a.volume == b.volume &&
         a.index == b.index;
}

void SetClockOverride(int64_t (*now)()) { g_overrides.now = now; }
void SetLocalTimeOverride(LocalTime (*local)(int64_t)) { g_overrides.local = local; }
void SetProcessClockOverride(int64_t (*millis)()) { g_overrides.millis = millis; }
void SetMessageBoxHook(MessageBoxHook hook) { g_overrides.messageBox = hook; }
void SetMemAllocFailAfter(int okCount) { g_overrides.memOkCount = okCount; }
void SetMemLockFailAfter(int okCount) { g_overrides.lockOkCount = okCount; }
void SetRemoveFileOverride(bool (*remove)(const char*)) { g_overrides.removeFile = remove; }
void SetRunCommandOverride(uint32_t (*run)(const char*)) { g_overrides.runCommand = run; }
void SetRefuseWriteOpens(bool refuse) { g_overrides.refuseWriteOpens = refuse; }
void SetWriteFailAfter(int okCount) { g_overrides.writeOkCount = okCount; }

// Copies the folder into a buffer of kOverridePathSize, cutting longer text and always terminating
// it. A null folder clears the setting rather than storing empty text.
static void SetFolderText(char* field, bool* isSet, const char* folder) {
  if (folder == nullptr) {
    *isSet = false;
    field[0] = '\0';
    return;
  }
  *isSet = true;
  std::strncpy(field, folder, kOverridePathSize - 1);
  field[kOverridePathSize - 1] = '\0';
}

void SetTempPathOverride(const char* folder) {
  SetFolderText(g_overrides.tempPath, &g_overrides.tempPathSet, folder);
}
// SettingsPath prepends this text to a bare file name without adding a separator, so "C:\cfg\"
// plus "a.ini" gives "C:\cfg\a.ini".
void SetSettingsFolder(const char* folder) {
  SetFolderText(g_overrides.settingsFolder, &g_overrides.settingsFolderSet, folder);
}
void SetLockedFile(const char* path) {
  SetFolderText(g_overrides.lockedFile, &g_overrides.lockedFileSet, path);
}
void SetSystemHooks(const SystemHooks& hooks) { g_overrides.hooks = hooks; }
void OsResetOverrides() { g_overrides = Overrides{}; }

// Returns false only when no findFiles hook is set, so the caller goes on to the real search. A
// count above 16 is clamped, a negative count yields an empty list, and the result is true even
// with no matches.
bool HookedFileSearch(const char* searchText, std::vector<FindData>* matches) {
  if (!g_overrides.hooks.findFiles) return false;
  constexpr int kMostMatches = 16;
  FindData found[kMostMatches] = {};
  int n = g_overrides.hooks.findFiles(searchText, found, kMostMatches);
  if (n > kMostMatches) n = kMostMatches;
  matches->assign(found, found + (n > 0 ? n : 0));
  return true;
}

// A negative count means no limit. Zero fails every call. A positive count lets that many calls
// succeed, then fails.
bool ConsumeMemAllowance() {
  if (g_overrides.memOkCount < 0) return true;
  if (g_overrides.memOkCount == 0) return false;
  --g_overrides.memOkCount;
  return true;
}

// The same counting as ConsumeMemAllowance, kept in a separate counter for MemLock.
bool ConsumeLockAllowance() {
  if (g_overrides.lockOkCount < 0) return true;
  if (g_overrides.lockOkCount == 0) return false;
  --g_overrides.lockOkCount;
  return true;
}

// Byte-wise comparison that ignores ASCII case, with no path normalisation: "C:\A" matches "c:\a"
// but not "C:/A". The final test holds only when both strings end together.
static bool SamePathText(const char* a, const char* b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    if (std::tolower(static_cast<unsigned char>(*a)) !=
        std::tolower(static_cast<unsigned char>(*b)))
      return false;
  }
  return *a == *b;
}

// Either rule refuses only a path that already exists as a file. Creating a new file therefore
// still works while writes are refused.
bool RefusesOpen(const char* path, const char* mode) {
  if (g_overrides.lockedFileSet && SamePathText(path, g_overrides.lockedFile) &&
      IsExistingFile(path))
    return true;
  return g_overrides.refuseWriteOpens && std::strpbrk(mode, "wa+") != nullptr &&
         IsExistingFile(path);
}

// A zero-length write succeeds without spending allowance. Zero fails before the file is touched,
// and a short fwrite also gives false.
bool WriteBytes(FILE* file, const void* data, size_t size) {
  if (size == 0) return true;
  if (g_overrides.writeOkCount == 0) return false;
  if (g_overrides.writeOkCount > 0) --g_overrides.writeOkCount;
  return std::fwrite(data, 1, size, file) == size;
}

// Every call counts as a seek, including a negative position that is rejected before the file is
// touched.
bool SeekFile(FILE* file, int64_t position) {
  ++g_fileSystemCalls.seeks;
  if (position < 0) return false;
#ifdef _WIN32
  return _fseeki64(file, position, SEEK_SET) == 0;
#else
  // The cast to long below relies on this to carry offsets beyond 32 bits.
  static_assert(sizeof(long) == 8, "the native build has 64-bit file offsets");
  return std::fseek(file, static_cast<long>(position), SEEK_SET) == 0;
#endif
}

// Leaves the file positioned at its end and returns that offset as the length, or -1 if the seek
// or tell fails.
int64_t SeekFileEnd(FILE* file) {
  ++g_fileSystemCalls.seeks;
#ifdef _WIN32
  if (_fseeki64(file, 0, SEEK_END) != 0) return -1;
  const int64_t length = _ftelli64(file);
#else
  if (std::fseek(file, 0, SEEK_END) != 0) return -1;
  const int64_t length = std::ftell(file);
#endif
  return length < 0 ? -1 : length;
}

// Returns true whenever the variable exists, even when outSize is 0 and nothing is written. Longer
// values are cut to outSize-1 characters.
bool GetEnv(const char* name, char* out, size_t outSize) {
  const char* v = std::getenv(name);
  if (!v) return false;
  if (outSize == 0) return true;
  std::strncpy(out, v, outSize - 1);
  out[outSize - 1] = '\0';
  return true;
}

// "a.ini" is bare; "C:a.ini", "d/a.ini" and "d\a.ini" are not.
bool IsBareFileName(const char* name) { return std::strpbrk(name, "\\/:") == nullptr; }

// Windows matching: '*' takes any run of characters (dots included), '?' one
// character, letters compare without regard to case. A pattern ending in ".*"
// also matches a name without any dot, and "*.*" matches everything.
bool WildcardMatch(const char* pattern, const char* name) {
  const char* p = pattern;
  const char* n = name;
  const char* starP = nullptr;
  const char* starN = nullptr;
  // Backtracks to the last star only: on a mismatch the star takes one more name character. For
  // "*.txt" on "a.b.txt" the retries start at each later character until ".txt" lines up.
  while (*n) {
    if (*p == '*') {
      starP = p++;
      starN = n;
    } else if (*p == '?' || std::toupper(static_cast<unsigned char>(*p)) ==
                                std::toupper(static_cast<unsigned char>(*n))) {
      ++p;
      ++n;
    } else if (starP) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (*p == '*') ++p;
  if (*p == '\0') return true;
  // "name" against "name.*": the dot and the rest may be absent.
  return std::strcmp(p, ".*") == 0 || std::strcmp(p, ".") == 0;
}

}  // namespace os
