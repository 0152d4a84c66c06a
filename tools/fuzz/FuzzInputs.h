#pragma once
// The inputs of the fuzz targets. Each target writes its own seeds when started with
// --write-seeds=FOLDER: they are made by the project's writers compiled into the target, so
// their texts have the target's character set.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/base/CString.h"

// The folder of --write-seeds=FOLDER among the arguments, empty without one.
std::string SeedFolder(int argc, char** argv);
// Writes FOLDER/name: the prefix bytes, then the file's bytes. False when that fails.
bool WriteSeed(const std::string& folder, const std::string& name, const std::string& prefix,
               const std::string& file);
// Answers every message box and file dialog of the layer, so nothing waits for a user.
void QuietUserInterface();
// Forgets what the layer recorded of the last input (the message boxes shown), so that a long
// run does not grow and libFuzzer's leak check stays quiet.
void ForgetShownMessages();
// The usual start of a target: the layer's boxes answered and, with --write-seeds, the seeds
// written by writeSeeds and the program ended.
void StartFuzzTarget(int argc, char** argv, bool (*writeSeeds)(const std::string& folder));
// Writes bytes to a scratch file of this process with the extension; returns its path.
std::string WriteScratchFile(const char* stem, const char* extension, const uint8_t* data, size_t size);
// Writes the bytes as the whole file at path (a native path).
void WriteFileBytes(const std::string& path, const uint8_t* data, size_t size);
// Makes a program folder of this process with the subfolders ("iniPara" ...); returns its path,
// for the program's g_exeDir. The folder is removed when the process ends.
CString MakeProgramFolder(const char* stem, std::initializer_list<const char*> subfolders);
