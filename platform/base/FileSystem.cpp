/*
 * Carries out file and folder operations with POSIX calls and CFile, and reports the outcome as
 * TRUE or FALSE.
 */
#include "platform/base/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/base/CFile.h"
#include "platform/base/Path.h"

BOOL PathFileExists(const char* path) {
    struct stat st;
    // stat follows links, so a link whose target is gone counts as missing.
    return stat(NativePath(path).c_str(), &st) == 0;
}

BOOL PathIsDirectory(const char* path) {
    struct stat st;
    return stat(NativePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

BOOL CreateDirectory(const char* path, void*) { return mkdir(NativePath(path).c_str(), 0777) == 0; }

// rmdir removes only an empty folder.
BOOL RemoveDirectory(const char* path) { return rmdir(NativePath(path).c_str()) == 0; }

BOOL DeleteFile(const char* path) { return unlink(NativePath(path).c_str()) == 0; }

BOOL CopyFile(const char* from, const char* to, BOOL failIfExists) {
    if (failIfExists && PathFileExists(to))
        return FALSE;
    try {
        CFile in;
        if (!in.Open(from, CFile::modeRead))
            return FALSE;
        CFile out;
        if (!out.Open(to, CFile::modeCreate | CFile::modeWrite))
            return FALSE;
        char buffer[1 << 16];
        // Read returning 0 ends the loop. With full reads, 100000 bytes go as 65536 and 34464.
        for (UINT n; (n = in.Read(buffer, sizeof buffer)) > 0;)
            out.Write(buffer, n);
        // Closed inside the try, so a CException from the close also gives FALSE.
        out.Close();
        return TRUE;
    } catch (CException&) {
        return FALSE;
    }
}

BOOL MoveFile(const char* from, const char* to) {
    // rename would silently replace an existing file, so a target already there is refused first.
    if (PathFileExists(to))
        return FALSE;
    return rename(NativePath(from).c_str(), NativePath(to).c_str()) == 0;
}
