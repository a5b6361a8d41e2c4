// bench_floor [ROUNDS [floor|run]]: one whole run of the CARBON job through VESKAR.DLL
// beside the least file work such a run must do, done with bare Win32 calls
// (the floor), in one process and interleaved, so that both meet the same
// machine load. Prints the lowest and the median time of each over the rounds
// and the ratio of the lowest times. With "floor" or "run" after the rounds
// it does only that one, ROUNDS times, and prints nothing: for counting the
// system calls of each (strace -c) or profiling it.
//
// The floor does what a run with a warm material cache asks of the system,
// and no more: the temp folder and the look for its "KVORTEMP\" sub-folder,
// the delete of the old results file and the writing of the new one (the same
// bytes, one WriteFile), the reading of the run input file, the Language
// setting, the look for the run's report (there is none), the writing of the
// empty .KVX and the two clean-up searches (the temp folder for the run id's
// files, the input folder for its .XML files). The run's own work (the
// calculation, the results lines, the host calls) is what the library adds.
//
// Run it under Wine with stdout to a regular file: the stand-in host's
// messages are turned off, but a terminal or /dev/null slows Wine's console.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "pdabuild/pdabuild.h"

namespace {

using Entry = int32_t (*)(int32_t, const char*, const char*, const char*, int32_t);

// A Linux path of the source tree as Wine reaches it (drive Z: is /).
std::string SourcePath(const char* relative) {
  std::string p = std::string("Z:") + VESKAR_SOURCE_DIR + "/" + relative;
  std::replace(p.begin(), p.end(), '/', '\\');
  return p;
}

bool ReadWhole(const std::string& path, std::string* out) {
  HANDLE h = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  out->clear();
  char buffer[65536];
  DWORD got = 0;
  while (::ReadFile(h, buffer, sizeof buffer, &got, nullptr) && got > 0) out->append(buffer, got);
  ::CloseHandle(h);
  return true;
}

bool WriteWhole(const std::string& path, const std::string& bytes) {
  HANDLE h = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok =
      ::WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
      written == bytes.size();
  return ::CloseHandle(h) && ok;
}

// The run id as the library makes it: six hex digits of the clock.
std::string RunId() {
  FILETIME now;
  ::GetSystemTimeAsFileTime(&now);
  const ULONGLONG ticks = (static_cast<ULONGLONG>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
  const unsigned seconds = static_cast<unsigned>(ticks / 10000000ULL) & 0xFFFFFFu;
  std::string id(6, '0');
  for (int i = 0; i < 6; ++i)
    id[static_cast<size_t>(i)] = "0123456789ABCDEF"[(seconds >> (4 * (5 - i))) & 0xFu];
  return id;
}

// A search and its steps; the run deletes nothing it finds here, as nothing
// of the run id is there.
void Search(const std::string& text) {
  WIN32_FIND_DATAA found;
  HANDLE h = ::FindFirstFileA(text.c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return;
  while (::FindNextFileA(h, &found)) {
  }
  ::FindClose(h);
}

struct Floor {
  std::string input;    // folder, ending in '\'
  std::string results;  // the bytes of the results file
};

// The file work of one run, with bare Win32 calls.
bool FloorRun(const Floor& f) {
  char temp[MAX_PATH + 1];
  const DWORD n = ::GetTempPathA(sizeof temp, temp);
  if (n == 0 || n >= sizeof temp) return false;
  std::string tempFolder = temp;
  if (::GetFileAttributesA((tempFolder + "KVORTEMP\\").c_str()) != INVALID_FILE_ATTRIBUTES)
    tempFolder += "KVORTEMP\\";
  const std::string id = RunId();

  const std::string results = f.input + "CARBON.KOU";
  ::DeleteFileA(results.c_str());
  HANDLE out = ::CreateFileA(results.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (out == INVALID_HANDLE_VALUE) return false;

  char job[8192];
  HANDLE in = ::CreateFileA((f.input + "CARBON.KVT").c_str(), GENERIC_READ, FILE_SHARE_READ,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (in == INVALID_HANDLE_VALUE) return false;
  DWORD got = 0;
  while (::ReadFile(in, job, sizeof job, &got, nullptr) && got > 0) {
  }
  ::CloseHandle(in);

  char language[80];
  ::GetPrivateProfileStringA("Setting", "Language", "Default", language, sizeof language,
                             "KVORSCRN.INI");

  DWORD written = 0;
  ::WriteFile(out, f.results.data(), static_cast<DWORD>(f.results.size()), &written, nullptr);
  ::CloseHandle(out);

  HANDLE text = ::CreateFileA((f.input + "CARBON.KVX").c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                              nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (text == INVALID_HANDLE_VALUE) return false;
  HANDLE report = ::CreateFileA((f.input + id + ".KVO").c_str(), GENERIC_READ, FILE_SHARE_READ,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (report != INVALID_HANDLE_VALUE) ::CloseHandle(report);
  ::CloseHandle(text);

  Search(tempFolder + id + "*");
  Search(f.input + id + "*.XML");
  return written == f.results.size();
}

// The suite's stand-in DLLs record every call in a log of fresh memory until
// it is full, which a real host does not: they forget their calls before each
// run, outside the time taken, and the message stand-in prints nothing.
void ForgetHostCalls() {
  using Reset = void (*)();
  const char* const standIns[][2] = {
      {"Gantry.dll", "GantryStandin_Reset"}, {"Relay.dll", "RelayStandin_Reset"},
      {"Tarsus.dll", "TarsusStandin_Reset"}, {"Osric.dll", "OsricStandin_Reset"},
      {"Quire.dll", "QuireStandin_Reset"},   {"Ravel.dll", "RavelStandin_Reset"},
  };
  for (const auto& s : standIns) {
    if (HMODULE m = ::GetModuleHandleA(s[0])) {
      if (auto reset = reinterpret_cast<Reset>(reinterpret_cast<void*>(::GetProcAddress(m, s[1]))))
        reset();
    }
  }
  if (HMODULE relay = ::GetModuleHandleA("Relay.dll")) {
    using SetQuiet = void (*)(int32_t);
    if (auto quiet = reinterpret_cast<SetQuiet>(
            reinterpret_cast<void*>(::GetProcAddress(relay, "RelayStandin_SetQuiet")))) {
      quiet(1);
    }
  }
}

// Deletes the folder (ending in '\\') with everything in it.
void RemoveTree(const std::string& folder) {
  WIN32_FIND_DATAA found;
  HANDLE h = ::FindFirstFileA((folder + "*").c_str(), &found);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = found.cFileName;
      if (name == "." || name == "..") continue;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(folder + name + "\\");
      } else {
        ::DeleteFileA((folder + name).c_str());
      }
    } while (::FindNextFileA(h, &found));
    ::FindClose(h);
  }
  ::RemoveDirectoryA(folder.c_str());
}

double Seconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to, const LARGE_INTEGER& rate) {
  return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(rate.QuadPart);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The rounds, in `root`: the program folder with the example's databases, an
// input folder for the library's runs and one for the floor's.
int Measure(const std::string& root, int rounds, const std::string& only) {
  const std::string program = root + "program\\";
  const std::string input = root + "input\\";
  Floor floor{root + "floor\\", ""};
  for (const std::string& folder :
       {root, program, program + "DAT", program + "DAT\\PDA", input, floor.input}) {
    ::CreateDirectoryA(folder.c_str(), nullptr);
  }
  std::string materials, job, expected;
  if (!ReadWhole(SourcePath("examples/materials.txt"), &materials) ||
      !ReadWhole(SourcePath("examples/jobs/CARBON.KVT"), &job) ||
      !ReadWhole(SourcePath("examples/expected/CARBON.KOU"), &expected)) {
    std::fprintf(stderr, "bench_floor: cannot read the example under %s\n", VESKAR_SOURCE_DIR);
    return 3;
  }
  std::vector<pdabuild::PdaFile> files;
  std::string error;
  if (!pdabuild::Build(materials, &files, &error)) {
    std::fprintf(stderr, "bench_floor: %s\n", error.c_str());
    return 3;
  }
  for (const pdabuild::PdaFile& file : files)
    WriteWhole(program + "DAT\\PDA\\" + file.name, file.bytes);
  WriteWhole(input + "CARBON.KVT", job);
  WriteWhole(floor.input + "CARBON.KVT", job);
  floor.results = expected;

  HMODULE dll = ::LoadLibraryA("VESKAR.DLL");
  if (!dll) {
    std::fprintf(stderr, "bench_floor: cannot load VESKAR.DLL (error %lu)\n", ::GetLastError());
    return 3;
  }
  auto entry = reinterpret_cast<Entry>(reinterpret_cast<void*>(::GetProcAddress(dll, "VESKAR")));
  if (!entry) return 3;
  ForgetHostCalls();
  const std::string jobPath = input + "CARBON.KVT";

  // A first run of each fills the material cache and the system's caches.
  std::string written;
  if (entry(0, program.c_str(), jobPath.c_str(), "BATCH", 0) != 0 ||
      !ReadWhole(input + "CARBON.KOU", &written) || written != expected) {
    std::fprintf(stderr, "bench_floor: the run did not write the expected results\n");
    return 4;
  }
  if (!FloorRun(floor)) {
    std::fprintf(stderr, "bench_floor: the floor's file work failed\n");
    return 4;
  }

  if (only != "") {
    for (int i = 0; i < rounds; ++i) {
      if (only == "run") ForgetHostCalls();
      if (only == "floor" ? !FloorRun(floor)
                          : entry(0, program.c_str(), jobPath.c_str(), "BATCH", 0) != 0)
        return 4;
    }
    return 0;
  }

  LARGE_INTEGER rate;
  ::QueryPerformanceFrequency(&rate);
  std::vector<double> floorTimes, runTimes;
  for (int i = 0; i < rounds; ++i) {
    // Each goes first in every other round, so neither always follows the other.
    bool floorOk = true;
    int32_t result = 0;
    for (int turn = 0; turn < 2; ++turn) {
      const bool floorTurn = (turn == 0) == (i % 2 == 0);
      if (!floorTurn) ForgetHostCalls();
      LARGE_INTEGER from, to;
      ::QueryPerformanceCounter(&from);
      if (floorTurn) {
        floorOk = FloorRun(floor);
      } else {
        result = entry(0, program.c_str(), jobPath.c_str(), "BATCH", 0);
      }
      ::QueryPerformanceCounter(&to);
      (floorTurn ? floorTimes : runTimes).push_back(Seconds(from, to, rate));
    }
    if (!floorOk || result != 0) {
      std::fprintf(stderr, "bench_floor: round %d failed\n", i + 1);
      return 4;
    }
  }
  if (!ReadWhole(input + "CARBON.KOU", &written) || written != expected) {
    std::fprintf(stderr, "bench_floor: the last run did not write the expected results\n");
    return 4;
  }

  const double floorLeast = *std::min_element(floorTimes.begin(), floorTimes.end());
  const double runLeast = *std::min_element(runTimes.begin(), runTimes.end());
  std::printf("rounds            %d\n", rounds);
  std::printf("floor (Win32)     least %8.1f us   median %8.1f us\n", floorLeast * 1e6,
              Median(floorTimes) * 1e6);
  std::printf("VESKAR (DLL)      least %8.1f us   median %8.1f us\n", runLeast * 1e6,
              Median(runTimes) * 1e6);
  std::printf("ratio of least    %.3f\n", runLeast / floorLeast);
  std::printf("ratio of medians  %.3f\n", Median(runTimes) / Median(floorTimes));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 200;
  const std::string only = argc > 2 ? argv[2] : "";
  if (rounds < 1 || (only != "" && only != "floor" && only != "run")) {
    std::fprintf(stderr, "usage: bench_floor [ROUNDS [floor|run]]\n");
    return 2;
  }
  char temp[MAX_PATH + 1];
  if (::GetTempPathA(sizeof temp, temp) == 0) return 3;
  const std::string root =
      std::string(temp) + "veskar-floor-" + std::to_string(::GetCurrentProcessId()) + "\\";
  const int result = Measure(root, rounds, only);
  RemoveTree(root);
  return result;
}
