#pragma once
// Export of the catheter configuration library Sondrel. The connection crosses as a copy
// of the caller's smart pointer, holding one reference of its own.
#include "platform/db/AdoPtrs.h"

inline constexpr const char* kCatheterConfigureExport = "ShowNewCatheterFrom";
typedef void (*ShowNewCatheterFromProc)(_ConnectionPtr connection);

// Catheter choice of an examination: returns the chosen catheter's 导管编号, 0 or less when
// none was chosen. Texts are zero-terminated GBK; the callee may write the scanned catheter
// code into catheterCode, a buffer of kCatheterCodeSize bytes that stays zero-terminated.
inline constexpr const char* kCatheterChoiceExport = "ShowCatheterConfigureFrom";
inline constexpr int kCatheterCodeSize = 64;
typedef int (*ShowCatheterConfigureFromProc)(_ConnectionPtr connection, const char* testType,
                                            const char* perfusionType, int scanMode, char* catheterCode);
