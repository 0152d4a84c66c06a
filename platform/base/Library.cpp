/*
 * Loads shared libraries through dlopen and maps Windows file names to the local ones. LoadLibrary
 * records a path before trying it, so failed loads are on the list too.
 */
#include "platform/base/Library.h"

#include <dlfcn.h>

#include "platform/base/Path.h"

namespace platform {

CString LibraryFileName(const CString& name) {
    const int n = name.GetLength();
    // Case is ignored: "Filter.DLL" becomes "Filter.so".
    if (n >= 4 && name.Right(4).CompareNoCase(".dll") == 0)
        return name.Left(n - 4) + ".so";
    return name;
}

CString ProgramFileName(const CString& name) {
    const int n = name.GetLength();
    if (n >= 4 && name.Right(4).CompareNoCase(".exe") == 0)
        return name.Left(n - 4);
    return name;
}

std::vector<CString>& RecordedLibraryLoads() {
    static std::vector<CString> loads;
    return loads;
}

} // namespace platform

HMODULE LoadLibrary(LPCTSTR path) {
    if (!path || !*path)
        return nullptr;
    platform::RecordedLibraryLoads().push_back(path);
    const std::string native = NativePath(platform::LibraryFileName(path));
    // RTLD_NOW makes a library with unresolved symbols fail here instead of at a later call;
    // RTLD_LOCAL keeps its symbols from serving libraries loaded afterwards.
    return dlopen(native.c_str(), RTLD_NOW | RTLD_LOCAL);
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
    if (!module || !name)
        return nullptr;
    return reinterpret_cast<FARPROC>(dlsym(module, name));
}

BOOL FreeLibrary(HMODULE module) { return module && dlclose(module) == 0; }
