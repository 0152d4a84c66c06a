#pragma once
// The own process: its program file and its end.
#include "platform/base/Library.h"

// The full path of the program file (the program folder of Path.h and the executable's
// name), in the system's form; hmodule must be nullptr. The length copied, 0 on failure.
DWORD GetModuleFileName(HMODULE module, LPTSTR buffer, DWORD size);

HANDLE GetCurrentProcess();
// Ends the process at once with the code: no destructor or exit handler runs.
BOOL TerminateProcess(HANDLE process, UINT exitCode);

// Gives the heap's free pages back to the system, as after a large study's samples were freed.
void ReturnFreeMemory();
