#pragma once
// Conversions by LibreOffice in headless mode, run with separate arguments (no shell) on a
// profile of this process's own; one conversion at a time.
#include <string>

namespace Word {

// The LibreOffice program, or empty when it is not installed (or switched off for tests).
std::string OfficeProgram();
// Converts a file into `format` ("doc", "rtf", "txt:Text"), writing `target`; false with
// the reason in `error` when it failed.
bool OfficeConvert(const std::string& source, const std::string& format, const std::string& target, std::string& error);

} // namespace Word
