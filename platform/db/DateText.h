#pragma once
// Dates as the database keeps them: ISO-8601 text ("2024-03-07" or "2024-03-07 09:05:00").
// In variants a date is the automation date: days since 1899-12-30, the time as the fraction.
#include <string>
#include <string_view>

#include "platform/db/AdoTypes.h"

namespace dbdate {

// Accepts "y-m-d" or "y/m/d", optionally followed by " h:m" or " h:m:s" (or a 'T' before the time).
bool Parse(std::string_view text, DATE& date);
// The date alone when the time is midnight, else date and time.
std::string ToText(DATE date);
// The word processor's date pattern: yyyy, yy, MM, M, dd, d, HH, H, hh, h, mm or nn, ss.
std::string FormatPattern(DATE date, std::string_view pattern);

} // namespace dbdate
