#pragma once
// The desktop's side of the study-file types: a desktop entry of the program and one MIME
// type per study-file extension in the user's data folder, with this program their default,
// so that the file manager opens a study file with it.
#include <string>

#include "platform/base/CString.h"

// programPath: the program in the system's form. Files whose content is already the same are
// left alone; FALSE when one cannot be written.
BOOL InstallDesktopEntry(const CString& programPath);

// The user's data and configuration folders (XDG_DATA_HOME, XDG_CONFIG_HOME or their
// defaults under HOME), native paths.
std::string UserDataFolder();
std::string UserConfigFolder();
