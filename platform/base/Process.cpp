/*
 * Reports the program's path, ends the process and gives free heap memory back. The path joins
 * GetProgramFolder, which may have been set from outside, with the real executable's name.
 */
#include "platform/base/Process.h"

#include <malloc.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/base/Path.h"

DWORD GetModuleFileName(HMODULE module, LPTSTR buffer, DWORD size)
{
    if (module || !buffer || size == 0)
        return 0;
    char exe[4096];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    std::string name = n > 0 ? std::string(exe, (size_t)n) : std::string();
    const size_t slash = name.rfind('/');
    if (slash != std::string::npos)
        name = name.substr(slash + 1);
    const CString path = GetProgramFolder() + "\\" + SystemPath(name);
    // Leaves room for the terminator: a path of 20 characters with size 10 is cut to 9, and 9 is
    // returned.
    const DWORD length = (DWORD)path.GetLength() < size ? (DWORD)path.GetLength() : size - 1;
    std::memcpy(buffer, (const char*)path, length);
    buffer[length] = '\0';
    return length;
}

void ReturnFreeMemory() { malloc_trim(0); }

HANDLE GetCurrentProcess() { return reinterpret_cast<HANDLE>(-1); }

BOOL TerminateProcess(HANDLE process, UINT exitCode)
{
    if (process != GetCurrentProcess())
        return FALSE;
    // Doesn't return, and leaves stdio buffers unflushed.
    _exit((int)exitCode);
}
