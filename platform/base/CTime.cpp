/*
 * Converts between seconds since 1970 and local calendar fields through the C library, and takes
 * the present time from platform::NowMs.
 */
#include "platform/base/CTime.h"

#include "platform/base/Clock.h"

CTime::CTime(int year, int month, int day, int hour, int minute, int second) {
    struct tm t {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // A negative value makes mktime work out whether summer time applies.
    t.tm_isdst = -1;
    m_time = mktime(&t);
}

CTime CTime::GetCurrentTime() { return CTime((time_t)(platform::NowMs() / 1000)); }

struct tm CTime::Local() const {
    struct tm t {};
    localtime_r(&m_time, &t);
    return t;
}

CString CTime::Format(const char* format) const {
    struct tm t = Local();
    char buffer[512];
    // strftime returns 0 when the text does not fit the buffer, which gives an empty string.
    size_t n = strftime(buffer, sizeof buffer, format ? format : "", &t);
    return CString(buffer, (int)n);
}

void GetLocalTime(SYSTEMTIME* time) {
    // One clock reading supplies both the seconds and the milliseconds, so they belong to the same
    // moment.
    int64_t ms = platform::NowMs();
    time_t seconds = (time_t)(ms / 1000);
    struct tm t {};
    localtime_r(&seconds, &t);
    time->wYear = (WORD)(t.tm_year + 1900);
    time->wMonth = (WORD)(t.tm_mon + 1);
    time->wDayOfWeek = (WORD)t.tm_wday;
    time->wDay = (WORD)t.tm_mday;
    time->wHour = (WORD)t.tm_hour;
    time->wMinute = (WORD)t.tm_min;
    time->wSecond = (WORD)t.tm_sec;
    time->wMilliseconds = (WORD)(ms % 1000);
}
