#pragma once
// Temporary files of safe writes that a crash or a kill left behind: NAME.tmp-XXXXXX beside
// the file NAME, six letters or digits after the dash, as the safe write names them.
#include <string>

#include "platform/base/CString.h"

// A temporary of a safe write younger than this may belong to a save still running in another
// program; it is left alone.
inline constexpr int kInterruptedSaveAgeSeconds = 60;

// True when the file name (no folder) has the form of a safe write's temporary.
bool IsInterruptedSaveName(const std::string& name);
// Removes the temporaries left beside the file (native UTF-8 path).
void RemoveInterruptedSavesOf(const std::string& nativeTarget);
// Removes the temporaries left in the folder (system path) and its subfolders; returns how many.
int RemoveInterruptedSaves(const CString& folder);
