#pragma once
// Paths are built by the system with backslashes in GBK; the operating system sees UTF-8 with slashes.
#include <string>

#include "platform/base/CString.h"

// GBK → UTF-8, '\' → '/', repeated separators folded. A component that does not exist
// exactly is matched without regard to ASCII case ("\qorfd\" finds "Qorfd").
std::string NativePath(const CString& path);

// The same mapping without the case fallback.
std::string NativePathExact(const CString& path);

// A native (UTF-8) path back in the system's form.
CString SystemPath(const std::string& nativePath);

// The folder of the running executable, in the system's form and without a trailing separator.
CString GetProgramFolder();
// Tests and tools may stand a program folder of their own in.
void SetProgramFolder(const CString& folder);
