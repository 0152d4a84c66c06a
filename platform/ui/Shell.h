#pragma once
// Opening a document or starting a program with the shell's verb. A program named "X.exe"
// is looked for as "X". Under a test script the request is only recorded, as
// "verb|file|parameters", and nothing is started.
#include "platform/base/Library.h"
#include "platform/ui/WinDefs.h"

inline constexpr int SW_SHOWDEFAULT = 10;

// Above 32 when the file was handed on; 2 when it is not there.
HINSTANCE ShellExecute(HWND owner, LPCTSTR verb, LPCTSTR file, LPCTSTR parameters, LPCTSTR directory, int show);
