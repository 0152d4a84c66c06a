#pragma once
// The inputs of the fuzz targets. Each target writes its own seeds when started with
// --write-seeds=FOLDER: they are made by the project's writers compiled into the target, so
// their texts have the target's character set.
#include <string>

// A study input: one byte choosing the extension (modulo the count), then the file.
inline constexpr const char* kStudyExtensions[] = {".heso", ".hods", ".hduo", ".hano", ".3dhano", ".hcol"};
inline constexpr int kStudyExtensionCount = 6;

// The folder of --write-seeds=FOLDER among the arguments, empty without one.
std::string SeedFolder(int argc, char** argv);
// Writes FOLDER/name: the prefix bytes, then the file's bytes. False when that fails.
bool WriteSeed(const std::string& folder, const std::string& name, const std::string& prefix,
               const std::string& file);
// Answers every message box and file dialog of the layer, so nothing waits for a user.
void QuietUserInterface();
// One small study of each type, written by the synthetic-study generator.
bool WriteStudySeeds(const std::string& folder);
