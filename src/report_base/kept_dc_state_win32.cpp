#include <windows.h>

#include "report_base/kept_dc_state.h"

KeptDcState::KeptDcState(void* context)
    : dc(context), saved(context != nullptr ? ::SaveDC(static_cast<HDC>(context)) : 0) {}

KeptDcState::~KeptDcState() {
  // Restoring to this level also drops any level a drawing saved and did not
  // restore itself.
  if (saved != 0) ::RestoreDC(static_cast<HDC>(dc), saved);
}
