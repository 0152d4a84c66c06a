#pragma once
// Conversions by LibreOffice in headless mode, run with separate arguments (no shell), one
// at a time. They are handed to an instance kept running for the life of the process on a
// profile folder that later runs reuse, so only the first one waits for an office to start.
#include <string>

namespace Word {

// The LibreOffice program, or empty when it is not installed (or switched off for tests).
std::string OfficeProgram();
// Converts a file into `format` ("doc", "rtf", "txt:Text"), writing `target`; false with
// the reason in `error` when it failed.
bool OfficeConvert(const std::string& source, const std::string& format, const std::string& target, std::string& error);
// Starts the kept instance in the background when a conversion is likely soon; returns at once.
void OfficeWarmUp();
// Off (or MANOMETRY_OFFICE_KEPT=none): the kept instance ends and every conversion starts
// LibreOffice for itself.
void SetOfficeKept(bool kept);

} // namespace Word
