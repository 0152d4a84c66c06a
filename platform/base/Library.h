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

// A library loaded for the length of a scope, for one call of an export; unloaded at the
// end of the scope, also when the call throws.
class ScopedLibrary {
public:
    explicit ScopedLibrary(const CString& path) : m_module(LoadLibrary(path)) {}
    ~ScopedLibrary() {
        if (m_module)
            FreeLibrary(m_module);
    }
    ScopedLibrary(const ScopedLibrary&) = delete;
    ScopedLibrary& operator=(const ScopedLibrary&) = delete;

    explicit operator bool() const { return m_module != nullptr; }
    HMODULE get() const { return m_module; }
    // nullptr when the export is not there.
    template <typename Proc>
    Proc Export(const char* name) const {
        return reinterpret_cast<Proc>(GetProcAddress(m_module, name));
    }

private:
    HMODULE m_module;
};

// Every LoadLibrary of this module, in order, with the path as given; tests read and clear it.
std::vector<CString>& RecordedLibraryLoads();

} // namespace platform
