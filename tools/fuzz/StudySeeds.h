#pragma once
// Inputs and seeds of the fuzz targets of the study files and the imports.
#include <string>

// A study input: one byte choosing the extension (modulo the count), then the file.
inline constexpr const char* kStudyExtensions[] = {".heso", ".hods", ".hduo", ".hano", ".3dhano", ".hcol"};
inline constexpr int kStudyExtensionCount = 6;

// One small study of each type, written by the synthetic-study generator.
bool WriteStudySeeds(const std::string& folder);

// An import input: one byte choosing the older device's ".eso" file (even) or a column text
// file (odd), then the file.
bool WriteImportSeeds(const std::string& folder);

// The start of a study target: its seeds as above, and the channel work on the fuzzer's one
// thread (a study read spawns no helpers, so an input costs no thread starts).
void StartStudyTarget(int argc, char** argv, bool (*writeSeeds)(const std::string& folder));
// The end of every study input: the study model and the layer's record of shown messages back
// as they started, so that no memory is left over from the input and libFuzzer's leak check
// has nothing to scan for.
void EndStudyInput();
