#pragma once
// Named mutexes shared between processes, for a program's single-instance guard. A mutex
// stands on a lock file of the user's runtime folder; the lock goes with the handle or the
// process, so a program that ends by any road frees it.
#include "platform/base/Types.h"

inline constexpr DWORD ERROR_SUCCESS = 0;
inline constexpr DWORD ERROR_ALREADY_EXISTS = 183;

// A handle to the named mutex; GetLastError() tells ERROR_ALREADY_EXISTS when another
// handle (of any process) already holds it. nullptr when it cannot be created at all.
HANDLE CreateMutex(void* attributes, BOOL initialOwner, LPCTSTR name);
BOOL CloseHandle(HANDLE handle);
// The error of the last call of this layer that sets one, per thread.
DWORD GetLastError();
void SetLastError(DWORD error);
