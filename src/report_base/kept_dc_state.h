// A device context's state kept across one drawing into it.
//
// A window whose class keeps its own device context (CS_OWNDC) hands out the
// same context on every GetDC and BeginPaint, with whatever the last user
// left in it: mapping mode, window and viewport, selected pen, brush and
// font, colours, background mode, clip. A drawing that left its mapping set
// would have the next paint measure its fonts and place its frame in that
// mapping. So every routine that draws into a window's context, one the host
// passed or one the library fetched, holds a KeptDcState for the whole of its
// drawing: the context is saved when it is made and restored when it goes.
// The native build has no device contexts and keeps nothing.
#pragma once

struct KeptDcState {
  // Saves `context` (an HDC on Windows); a null context is left alone.
  explicit KeptDcState(void* context);
  ~KeptDcState();
  KeptDcState(const KeptDcState&) = delete;
  KeptDcState& operator=(const KeptDcState&) = delete;

  void* dc;
  int saved;  // SaveDC's level, 0 when nothing was saved
};
