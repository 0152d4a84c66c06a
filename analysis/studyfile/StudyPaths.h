#pragma once
// Path helpers of study files.
#include "platform/base/CString.h"

// A study moved to another patient carries "-M-" in its path; readers drop its patient texts.
BOOL IsMovedStudyFile(const CString& path);

// The file name of path without its extension; extension receives the text after the last
// point of the file name, or the whole name when it has none (the base is then empty).
CString GetFileBaseName(const CString& path, CString& extension);

// Deletes every file and, recursively, every subfolder of folder, then the folder itself.
// Failures are ignored.
void DeleteFolder(const CString& folder);
