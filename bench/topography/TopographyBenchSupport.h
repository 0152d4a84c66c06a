#pragma once
// What the topography benchmarks share: a program folder with stored settings in the
// temporary folder, and a run of the topography window on a loaded study.
#include <filesystem>
#include <functional>

#include "analysis/topography/scloud.h"
#include "platform/base/CString.h"

// Creates the folder (under the temporary folder) as the program folder, with the settings
// files the window reads, on a 1920 x 1080 work area.
std::filesystem::path PrepareBenchFolder(const char* name);

// PrepareBenchFolder, then a 2-hour 36-channel study with 30 swallows written there as file;
// its path.
CString PrepareBenchStudy(const char* name, const char* file);

// Loads the study and runs the window; the script gets it after its first timer tick.
void RunTopographyWindow(const CString& studyPath, const std::function<void(scloud&)>& script);
