#pragma once
// Settings files of the main window and its dialogs in the folder iniPara.
#include <functional>

#include "platform/base/CArchive.h"
#include "platform/base/CString.h"

CString ShellSettingsPath(const char* name);

// Opens the file for reading (load nonzero) or for writing without truncation, and runs
// work on its archive; file and archive errors are thrown on, and a failed write leaves
// the old file as it was.
void SerializeSettingsFile(const CString& path, BOOL load, const std::function<void(CArchive&)>& work);
