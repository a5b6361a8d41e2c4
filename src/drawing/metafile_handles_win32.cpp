// The GDI side of the metafile seam.
#include <windows.h>

#include "drawing/metafile_handles.h"

namespace metafile {

namespace {
// A forced failure lasts for one recorder call: each branch that acts on it resets it to
// kFailNothing.
int g_failure = kFailNothing;
// Only handles passed through Counted raise this, and a delete lowers it only when GDI reports
// success.
int32_t g_held = 0;

// A handle made, counted while it lives.
void* Counted(void* handle) {
  if (handle) ++g_held;
  return handle;
}
}  // namespace

void* PlainFromBits(const void* bits, uint32_t size) {
  return Counted(::SetMetaFileBitsEx(size, static_cast<const BYTE*>(bits)));
}

void* PlainFromFile(const char* path) { return Counted(::GetMetaFileA(path)); }

void* EnhancedFromFile(const char* path) { return Counted(::GetEnhMetaFileA(path)); }

uint32_t PlainBits(void* handle, uint32_t size, void* out) {
  // With out null, a size of 0 is passed, so GetMetaFileBitsEx returns the bytes needed.
  return ::GetMetaFileBitsEx(static_cast<HMETAFILE>(handle), out ? size : 0, out);
}

void DeletePlain(void* handle) {
  if (handle && ::DeleteMetaFile(static_cast<HMETAFILE>(handle))) --g_held;
}

void DeleteEnhanced(void* handle) {
  if (handle && ::DeleteEnhMetaFile(static_cast<HENHMETAFILE>(handle))) --g_held;
}

void* CreateRecorder() {
  if (g_failure == kFailCreate) {
    g_failure = kFailNothing;
    return nullptr;
  }
  // The recorder's device context is not counted; only the handle CloseRecorder returns is.
  return ::CreateMetaFileA(nullptr);
}

void* CloseRecorder(void* dc) {
  // The recording is closed before the forced failure is checked, so a failed close still ends it
  // and deletes the uncounted metafile.
  HMETAFILE recorded = ::CloseMetaFile(static_cast<HDC>(dc));
  if (g_failure == kFailClose) {
    g_failure = kFailNothing;
    if (recorded) ::DeleteMetaFile(recorded);
    return nullptr;
  }
  return Counted(recorded);
}

void SetRecorderFailureForTests(int failure) { g_failure = failure; }

int32_t HeldMetafilesForTests() { return g_held; }

}  // namespace metafile
