#pragma once
// Export of the catheter configuration library Sondrel. The connection crosses as a copy
// of the caller's smart pointer, holding one reference of its own.
#include "platform/db/AdoPtrs.h"

inline constexpr const char* kCatheterConfigureExport = "ShowNewCatheterFrom";
typedef void (*ShowNewCatheterFromProc)(_ConnectionPtr connection);
