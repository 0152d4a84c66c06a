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
