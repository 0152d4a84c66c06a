/*
 * Holds a moment and a duration as plain counts of seconds. Subtracting two CTime values gives a
 * CTimeSpan, and a span can be added to or taken from a time; both work on the counts alone.
 * Calendar fields are not stored but worked out by Local on each call, so they follow the
 * process's time zone.
 */
#pragma once
// Local calendar time in whole seconds, as the class library keeps it.
#include <ctime>

#include "platform/base/CString.h"

class CTimeSpan {
public:
    CTimeSpan() = default;
    explicit CTimeSpan(LONGLONG seconds) : m_span(seconds) {}
    // 1 day, 2 hours, 3 minutes and 4 seconds make 26 * 3600 + 184 = 93784. days is widened before
    // it is multiplied, so large values do not overflow a 32-bit LONG.
    CTimeSpan(LONG days, int hours, int minutes, int seconds)
        : m_span(((LONGLONG)days * 24 + hours) * 3600 + (LONGLONG)minutes * 60 + seconds) {}

    LONGLONG GetDays() const { return m_span / 86400; }
    LONGLONG GetTotalHours() const { return m_span / 3600; }
    LONGLONG GetTotalMinutes() const { return m_span / 60; }
    LONGLONG GetTotalSeconds() const { return m_span; }
    // The part left after whole days: 93784 seconds are 26 total hours, less 24, which gives 2.
    // Divisions round toward zero, so -90 seconds give -1 minute and -30 seconds.
    LONG GetHours() const { return (LONG)(GetTotalHours() - GetDays() * 24); }
    LONG GetMinutes() const { return (LONG)(GetTotalMinutes() - GetTotalHours() * 60); }
    LONG GetSeconds() const { return (LONG)(m_span - GetTotalMinutes() * 60); }
    LONGLONG GetTimeSpan() const { return m_span; }

    bool operator==(const CTimeSpan& o) const { return m_span == o.m_span; }
    bool operator<(const CTimeSpan& o) const { return m_span < o.m_span; }

private:
    LONGLONG m_span = 0;
};

class CTime {
public:
    CTime() = default;
    // Not explicit, so a bare time_t can be used where a CTime is expected.
    CTime(time_t t) : m_time(t) {}
    // Local time; out-of-range fields are normalised.
    CTime(int year, int month, int day, int hour, int minute, int second);

    // "Now" from the platform clock.
    static CTime GetCurrentTime();

    time_t GetTime() const { return m_time; }
    int GetYear() const { return Local().tm_year + 1900; }
    int GetMonth() const { return Local().tm_mon + 1; }
    int GetDay() const { return Local().tm_mday; }
    int GetHour() const { return Local().tm_hour; }
    int GetMinute() const { return Local().tm_min; }
    int GetSecond() const { return Local().tm_sec; }
    // 1 = Sunday … 7 = Saturday.
    int GetDayOfWeek() const { return Local().tm_wday + 1; }

    // strftime directives in the C locale, e.g. "%Y-%m-%d %H:%M:%S".
    CString Format(const char* format) const;

    CTimeSpan operator-(const CTime& o) const { return CTimeSpan((LONGLONG)(m_time - o.m_time)); }
    // Adds elapsed seconds, not calendar days: a span of one day across a summer time change lands
    // on another clock hour.
    CTime operator+(const CTimeSpan& s) const { return CTime(m_time + (time_t)s.GetTotalSeconds()); }
    CTime operator-(const CTimeSpan& s) const { return CTime(m_time - (time_t)s.GetTotalSeconds()); }
    bool operator==(const CTime& o) const { return m_time == o.m_time; }
    bool operator!=(const CTime& o) const { return m_time != o.m_time; }
    bool operator<(const CTime& o) const { return m_time < o.m_time; }
    bool operator>(const CTime& o) const { return m_time > o.m_time; }
    bool operator<=(const CTime& o) const { return m_time <= o.m_time; }
    bool operator>=(const CTime& o) const { return m_time >= o.m_time; }

private:
    struct tm Local() const;

    // Zero, the default, is the start of 1970 in UTC.
    time_t m_time = 0;
};

// GetLocalTime fills wMonth from 1 and wDayOfWeek from 0 for Sunday, one less than
// CTime::GetDayOfWeek returns.
struct SYSTEMTIME {
    WORD wYear, wMonth, wDayOfWeek, wDay, wHour, wMinute, wSecond, wMilliseconds;
};

// Local "now" from the platform clock.
void GetLocalTime(SYSTEMTIME* time);
