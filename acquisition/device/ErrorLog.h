#pragma once
// The acquisition program's error log: ErrorLog\ErrorLog.log under the program folder,
// one time-stamped line per entry, appended; never read back.
#include "platform/base/CString.h"

// Appends one entry; a missing folder or a file that cannot be opened drops it silently.
void WriteErrorLog(const char* text);
// "[%Y-%m-%d %H:%M:%S] " + text + "\r\n".
CString FormatErrorLogLine(const char* text);
CString GetErrorLogPath();
