/*
 * Stands between the print job and the printer for the print tests: each call the job makes
 * through g_printCalls reaches a seam function, which logs it in the installed PrintSeam, may fail
 * it on request, and otherwise passes it to the real call. Step keeps the per-name counts and the
 * trace that all these functions share, so InstallPrintSeam must set g_seam before a job runs. The
 * print dialog and message boxes are answered from the same PrintSeam, and two helpers send the
 * test printer's port to a file and count its pages.
 */
#include "report_print/print_seam_win32.h"

#include "os/os.h"
#include "report/print/print_calls.h"
#include "support/test_support.h"
#include "support/test_window_win32.h"

PrintSeam* g_seam = nullptr;

namespace {

// Records the call; false when it is the one to fail.
bool Step(const char* name) {
  // Counts start at 1 for each name, so failCall "EndPage" with failAt 2 fails only the second
  // EndPage; the before hook sees the count this call gets.
  const int n = ++g_seam->counts[name];
  if (g_seam->before) g_seam->before(name, n);
  const bool fail = g_seam->failCall == name && g_seam->failAt == n;
  if (!g_seam->trace.empty()) g_seam->trace += ' ';
  g_seam->trace += name;
  if (fail) g_seam->trace += '!';
  return !fail;
}

int SeamSetAbortProc(void* dc, void* proc) {
  // Stored before Step, so the job's procedure and DC are known even when this is the call that
  // fails.
  g_seam->abortProc = proc;
  g_seam->printerDC = dc;
  if (!Step("SetAbortProc")) return SP_ERROR;
  return RealPrintCalls().setAbortProc(dc, proc);
}
int SeamStartDoc(void* dc, const void* info) {
  if (!Step("StartDoc")) return SP_ERROR;
  const int result = RealPrintCalls().startDoc(dc, info);
  if (g_seam->abortProcInStartDoc && g_seam->abortProc != nullptr)
    reinterpret_cast<ABORTPROC>(g_seam->abortProc)(static_cast<HDC>(dc), 0);
  return result;
}
int SeamEscape(void* dc, int code, int size, const char* in, void* out) {
  // With escapeFails false the escape goes to the real call unrecorded; with it true the escape is
  // logged and fails whatever Step returns.
  if (g_seam->escapeFails) {
    Step("Escape");
    return SP_ERROR;
  }
  return RealPrintCalls().escape(dc, code, size, in, out);
}
int SeamStartPage(void* dc) {
  if (!Step("StartPage")) return SP_ERROR;
  return RealPrintCalls().startPage(dc);
}
int SeamEndPage(void* dc) {
  if (!Step("EndPage")) return SP_ERROR;
  const int result = RealPrintCalls().endPage(dc);
  // The spooler gives the application a turn while it works on the page.
  if (g_seam->abortProc != nullptr)
    reinterpret_cast<ABORTPROC>(g_seam->abortProc)(static_cast<HDC>(dc), 0);
  return result;
}
int SeamEndDoc(void* dc) {
  if (!Step("EndDoc")) return SP_ERROR;
  return RealPrintCalls().endDoc(dc);
}
int SeamAbortDoc(void* dc) {
  // AbortDoc is logged but always reaches the real call.
  Step("AbortDoc");
  return RealPrintCalls().abortDoc(dc);
}

int SeamPrintDialog(void* p) {
  auto* pd = static_cast<PRINTDLGA*>(p);
  if (++g_seam->dialogCalls == 1) {
    if (g_seam->failFirstDialog) return 0;
    return RealPrintCalls().printDialog(p);
  }
  if (g_seam->duringDialog) g_seam->duringDialog();
  if (pd->hDevMode != nullptr) {
    // Read before this function's own GlobalLock, so it shows the locks the job still holds on the
    // mode.
    g_seam->lockCountSeen = GlobalFlags(pd->hDevMode) & GMEM_LOCKCOUNT;
    auto* mode = static_cast<DEVMODEA*>(GlobalLock(pd->hDevMode));
    g_seam->orientationSeen = mode->dmOrientation;
    if (!g_seam->failSecondDialog) pd->hDC = CreateDCA("WINSPOOL", kTestPrinter, nullptr, mode);
    GlobalUnlock(pd->hDevMode);
  }
  if (g_seam->failSecondDialog) return 0;
  pd->nCopies = static_cast<WORD>(g_seam->copies);
  if (g_seam->fromPage != 0) {
    pd->Flags |= PD_PAGENUMS;
    pd->nFromPage = static_cast<WORD>(g_seam->fromPage);
    pd->nToPage = static_cast<WORD>(g_seam->toPage);
  }
  return 1;
}

int RecordMessage(void* owner, const char* text, const char* title, uint32_t flags) {
  g_seam->messages.push_back({owner, text, title != nullptr ? title : "", flags});
  return IDOK;
}

const PrintCalls kSeamCalls = {SeamSetAbortProc, SeamStartDoc, SeamEscape,   SeamStartPage,
                               SeamEndPage,      SeamEndDoc,   SeamAbortDoc, SeamPrintDialog};

}  // namespace

void InstallPrintSeam(PrintSeam* seam) {
  g_seam = seam;
  g_printCalls = kSeamCalls;
  os::SetMessageBoxHook(RecordMessage);
}

void RemovePrintSeam() {
  // The real calls come back before g_seam is cleared, so no seam function runs without a seam.
  ResetPrintCallsForTests();
  os::SetMessageBoxHook(nullptr);
  g_seam = nullptr;
}

bool MapTestPort(const std::string& windowsPath) {
  // Z:\a\b is /a/b to Wine.
  std::string linux = windowsPath.substr(2);
  for (char& c : linux) c = c == '\\' ? '/' : c;
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\Printing\\Spooler", 0, nullptr, 0,
                      KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS) {
    return false;
  }
  const LONG rc =
      RegSetValueExA(key, kTestPort, 0, REG_SZ, reinterpret_cast<const BYTE*>(linux.c_str()),
                     static_cast<DWORD>(linux.size() + 1));
  RegCloseKey(key);
  return rc == ERROR_SUCCESS;
}

int CountPostScriptPages(const std::string& windowsPath) {
  std::string bytes;
  if (!testing_support::ReadFileBytes(windowsPath, &bytes)) return -1;
  int pages = 0;
  for (size_t at = bytes.find("%%Page:"); at != std::string::npos;
       at = bytes.find("%%Page:", at + 1)) {
    // Only a "%%Page:" at the start of a line counts, so the same text inside a line is skipped.
    if (at == 0 || bytes[at - 1] == '\n' || bytes[at - 1] == '\r') ++pages;
  }
  return pages;
}

HWND MakeOwnerWindow() {
  return gdi_test::CreateTestWindow(
      {.clientWidth = 400, .clientHeight = 300, .style = WS_OVERLAPPEDWINDOW, .title = "owner"});
}
