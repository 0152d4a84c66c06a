#include "acquisition/device/ErrorLog.h"

#include <fstream>

#include "platform/base/CTime.h"
#include "platform/base/Path.h"

CString GetErrorLogPath()
{
    return GetProgramFolder() + "\\ErrorLog\\ErrorLog.log";
}

CString FormatErrorLogLine(const char* text)
{
    return CTime::GetCurrentTime().Format("[%Y-%m-%d %H:%M:%S] ") + (text ? text : "") + "\r\n";
}

void WriteErrorLog(const char* text)
{
    static CString path;
    if (path.IsEmpty())
        path = GetErrorLogPath();
    std::ofstream file(NativePath(path), std::ios::binary | std::ios::app);
    if (!file)
        return;
    // The log has always been written through a text stream, which turns the line feed of
    // "\r\n" into CR LF: each entry ends CR CR LF on disk.
    CString line = FormatErrorLogLine(text);
    line = line.Left(line.GetLength() - 1) + "\r\n";
    file.write(line.GetString(), line.GetLength());
}
