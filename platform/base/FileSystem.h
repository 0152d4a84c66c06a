#pragma once
// File and folder operations on system paths (GBK with backslashes).
#include "platform/base/CString.h"

BOOL PathFileExists(const char* path);
BOOL PathIsDirectory(const char* path);
// One level: the parent must exist. The second argument stands for security attributes.
BOOL CreateDirectory(const char* path, void* reserved = nullptr);
BOOL RemoveDirectory(const char* path);
BOOL DeleteFile(const char* path);
BOOL CopyFile(const char* from, const char* to, BOOL failIfExists);
BOOL MoveFile(const char* from, const char* to);
