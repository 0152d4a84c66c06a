#pragma once
// The export of the patient management library Folvane: the caller's open connection (the
// copy holds one reference for the call) and its hospital-information switch.
#include "platform/base/Types.h"
#include "platform/db/AdoPtrs.h"

inline constexpr const char* kPatientManageExport = "ShowPatientManageFrom";
typedef void (*ShowPatientManageFromProc)(_ConnectionPtr connection, BYTE hisMode);
