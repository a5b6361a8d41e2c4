/*
 * No device contexts exist here, so nothing is saved and saved stays 0.
 */
#include "report_base/kept_dc_state.h"

KeptDcState::KeptDcState(void* context) : dc(context), saved(0) {}

KeptDcState::~KeptDcState() {}
