/*
 * Converts between date text and automation dates, which count days from 1899-12-30 with the time
 * as a fraction. Parse checks the text and builds the number; ToText and FormatPattern both take
 * it apart with Split. The calendar work goes through day numbers relative to 1970-01-01, and
 * kOleEpochDays shifts between the two origins.
 */
#include "platform/db/DateText.h"

#include <cmath>
#include <cstdio>

namespace dbdate {
namespace {

// Days from 1970-01-01 of a civil date (proleptic Gregorian).
long long DaysFromCivil(long long y, unsigned m, unsigned d)
{
    // Years are counted from March, so a leap day falls at the end and month lengths follow one
    // formula. For 1970-01-01 the year becomes 1969, era 4, year of era 369 and day of year 306;
    // the sum is 719468, and the result is 0.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted to round down and keep yoe
    // within 0 to 399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = (unsigned)(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + (long long)doe - 719468;
}

// The inverse of DaysFromCivil; Parse relies on the two agreeing exactly.
void CivilFromDays(long long z, int& y, int& m, int& d)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = (unsigned)(z - era * 146097);
    // The corrections take out leap days, so that the last day of a 4-year, 100-year or 400-year
    // span does not spill into the next year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = (int)(doy - (153 * mp + 2) / 5 + 1);
    m = (int)(mp < 10 ? mp + 3 : mp - 9);
    y = (int)(yoe + era * 400 + (m <= 2));
}

// This is -25569: added to an automation date it gives days from 1970, subtracted it goes back.
const long long kOleEpochDays = DaysFromCivil(1899, 12, 30);

struct Parts {
    int year, month, day, hour, minute, second;
};

Parts Split(DATE date)
{
    // Rounded to the second; the fraction of a negative date counts forward from its day too.
    long long seconds = std::llround(date * 86400.0);
    // Rounds down, so rest is never negative. For -0.25 there are -21600 seconds, giving day -1
    // and a rest of 64800: 18:00 on 1899-12-29. Parse builds the same number from that text.
    long long days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    long long rest = seconds - days * 86400;
    Parts p;
    CivilFromDays(days + kOleEpochDays, p.year, p.month, p.day);
    p.hour = (int)(rest / 3600);
    p.minute = (int)(rest / 60 % 60);
    p.second = (int)(rest % 60);
    return p;
}

// Takes at most maxDigits digits and leaves i on the first unread character; false means there was
// no digit at all. The small limits used here also keep value from overflowing.
bool ReadNumber(std::string_view s, size_t& i, int maxDigits, int& value)
{
    size_t start = i;
    value = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && (int)(i - start) < maxDigits)
        value = value * 10 + (s[i++] - '0');
    return i > start;
}

} // namespace

// On failure date keeps its old value, since it is assigned only after every check has passed.
bool Parse(std::string_view text, DATE& date)
{
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    int y, m, d, hh = 0, mm = 0, ss = 0;
    if (!ReadNumber(text, i, 4, y) || i >= text.size() || (text[i] != '-' && text[i] != '/'))
        return false;
    const char sep = text[i++];
    // Both separators must match, so "2024-03/07" is refused.
    if (!ReadNumber(text, i, 2, m) || i >= text.size() || text[i++] != sep || !ReadNumber(text, i, 2, d))
        return false;
    if (i < text.size() && (text[i] == ' ' || text[i] == 'T')) {
        ++i;
        if (!ReadNumber(text, i, 2, hh) || i >= text.size() || text[i++] != ':' || !ReadNumber(text, i, 2, mm))
            return false;
        // The increment steps over the colon, after which a number must follow: "9:05:" is
        // refused.
        if (i < text.size() && text[i] == ':' && !ReadNumber(text, ++i, 2, ss))
            return false;
        // Fractions of a second are dropped.
        if (i < text.size() && text[i] == '.') {
            ++i;
            while (i < text.size() && text[i] >= '0' && text[i] <= '9')
                ++i;
        }
    }
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i != text.size() || m < 1 || m > 12 || d < 1 || d > 31 || hh > 23 || mm > 59 || ss > 59)
        return false;
    int cy, cm, cd;
    const long long days = DaysFromCivil(y, (unsigned)m, (unsigned)d);
    CivilFromDays(days, cy, cm, cd);
    // Catches days that the month does not have: 2023-02-30 comes back as 2023-03-02 and is
    // refused.
    if (cm != m || cd != d)
        return false;
    // 2024-03-07 09:05:00 becomes 45358 + 32700 / 86400, about 45358.3785.
    date = (double)(days - kOleEpochDays) + (hh * 3600 + mm * 60 + ss) / 86400.0;
    return true;
}

std::string ToText(DATE date)
{
    const Parts p = Split(date);
    char buffer[40];
    if (p.hour == 0 && p.minute == 0 && p.second == 0)
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", p.year, p.month, p.day);
    else
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour,
                      p.minute, p.second);
    return buffer;
}

// Works on runs of one repeated character, whose length sets the width: for 2024-03-07,
// "yyyy/M/dd" gives 2024/3/07. Case matters for M and m, which are month and minute.
std::string FormatPattern(DATE date, std::string_view pattern)
{
    const Parts p = Split(date);
    std::string out;
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c)
            ++run;
        // Stays -1 for a character that is no date field; its whole run is then copied as it
        // stands.
        int value = -1;
        bool pad = run >= 2;
        switch (c) {
        // Fewer than four letters give the last two digits, padded even for a single y, so 2005
        // becomes 05.
        case 'y': case 'Y': value = run >= 4 ? p.year : p.year % 100; pad = true; break;
        case 'M': value = p.month; break;
        case 'd': case 'D': value = p.day; break;
        case 'H': case 'h': value = p.hour; break;
        case 'm': case 'n': case 'N': value = p.minute; break;
        case 's': case 'S': value = p.second; break;
        default: break;
        }
        if (value < 0) {
            out.append(pattern.substr(i, run));
        } else {
            char buffer[16];
            std::snprintf(buffer, sizeof buffer, pad ? (run >= 4 ? "%04d" : "%02d") : "%d", value);
            out += buffer;
        }
        i += run;
    }
    return out;
}

} // namespace dbdate
