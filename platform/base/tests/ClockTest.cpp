/*
 * Checks the clock that tests can set, and time arithmetic. The clock is shared by the whole
 * process, so a test that sets it must switch back to the system's.
 */
#include <gtest/gtest.h>

#include "platform/base/CTime.h"
#include "platform/base/Clock.h"

TEST(Clock, ManualTimeAdvancesOnSleep) {
    CTime start(2024, 3, 7, 8, 0, 0);
    platform::SetManualClock((int64_t)start.GetTime() * 1000);
    DWORD tick = GetTickCount();
    Sleep(60000);
    EXPECT_EQ(GetTickCount() - tick, 60000u);
    EXPECT_EQ(CTime::GetCurrentTime().Format("%Y-%m-%d %H:%M:%S"), "2024-03-07 08:01:00");
    SYSTEMTIME st;
    GetLocalTime(&st);
    EXPECT_EQ(st.wMinute, 1);
    platform::UseSystemClock();
    EXPECT_GT(CTime::GetCurrentTime().GetYear(), 2020);
}

TEST(CTime, SpansAndFields) {
    CTime a(2024, 2, 28, 23, 0, 0);
    // 2024 is a leap year: the sum passes February 29 and ends on March 1 at 01:03:04.
    CTime b = a + CTimeSpan(1, 2, 3, 4);
    EXPECT_EQ(b.GetMonth(), 3);
    EXPECT_EQ(b.GetDay(), 1);
    EXPECT_EQ((b - a).GetTotalSeconds(), 93784);
    EXPECT_EQ((b - a).GetMinutes(), 3);
    EXPECT_EQ(a.GetDayOfWeek(), 4);  // a Wednesday
}
