#pragma once
// Starting a program with the shell's "open" verb and a list of arguments that reach the
// program one by one, never split or interpreted again, so a path with blanks stays whole.
// Under a test script the request is only recorded, as "open|file|" and the arguments
// joined by blanks.
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/Library.h"
#include "platform/ui/WinDefs.h"

// Above 32 when the program was started; 2 when it is not there.
HINSTANCE ShellExecuteArguments(LPCTSTR file, const std::vector<CString>& arguments);
