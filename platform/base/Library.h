#pragma once
// Dynamic libraries over dlopen. A name ending in ".dll" is looked for as ".so"; the
// caller builds the full path itself, no search path is consulted.
#include <vector>

#include "platform/base/CString.h"

typedef void* HMODULE;
typedef HMODULE HINSTANCE;
typedef void (*FARPROC)();

// nullptr when the file is missing or cannot be loaded.
HMODULE LoadLibrary(LPCTSTR path);
// nullptr when the export is not there.
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
BOOL FreeLibrary(HMODULE module);

namespace platform {

// The file a library name stands for here: "X.dll" becomes "X.so".
CString LibraryFileName(const CString& name);
// The file a program name stands for here: "X.exe" becomes "X".
CString ProgramFileName(const CString& name);

// Every LoadLibrary of this module, in order, with the path as given; tests read and clear it.
std::vector<CString>& RecordedLibraryLoads();

} // namespace platform
