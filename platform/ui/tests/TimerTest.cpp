/*
 * Exercises window timers against a manual clock and against the live event loop, and window
 * sizing against a fixed work area. A small window class logs the id and tick count of the timer
 * messages it gets. With the scripted clock, a test sets timers, advances time with Tick, then
 * compares the log with exact due times. The event loop test ends the script first and begins it
 * again afterwards, so it can only wait and count.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <chrono>
#include <thread>

#include "platform/base/CTime.h"
#include "platform/base/Clock.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/tests/UiTestFixture.h"

namespace {

class TimerWnd : public CWnd {
public:
    std::vector<std::pair<UINT_PTR, DWORD>> ticks;

    CWnd* echo = nullptr;  // a window the handler of timer 4 sends to after a short sleep

protected:
    afx_msg void OnTimer(UINT_PTR id) {
        // Stamped before the branch for timer 4 sleeps, so the log holds the time the handler was
        // entered, not the time it finished.
        ticks.push_back({id, GetTickCount()});
        // Makes timer 2 fire once: set for 70 ms, it would otherwise be due again at 140, inside
        // the 160 ms tick of the first test.
        if (id == 2)
            KillTimer(2);
        if (id == 4) {
            // The echo pointer must be set before timer 4 fires, since it is used without a null
            // check.
            Sleep(2);
            echo->SendMessage(WM_NULL, 0, 0);
        }
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TimerWnd, CWnd)
    ON_WM_TIMER()
END_MESSAGE_MAP()

using TimerTest = UiTest;

TEST_F(TimerTest, TicksFireDueTimersInTimeOrderOnTheManualClock) {
    UiScript::SetClock(1709769600000);  // 2024-03-07 00:00 UTC
    TimerWnd w;
    ASSERT_TRUE(w.Create(nullptr, "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    const DWORD start = GetTickCount();
    w.SetTimer(1, 50);
    w.SetTimer(2, 70);
    UiScript::Tick(160);
    ASSERT_EQ(w.ticks.size(), 4u);
    EXPECT_EQ(w.ticks[0], std::make_pair(UINT_PTR(1), start + 50));
    EXPECT_EQ(w.ticks[1], std::make_pair(UINT_PTR(2), start + 70));
    EXPECT_EQ(w.ticks[2], std::make_pair(UINT_PTR(1), start + 100));
    EXPECT_EQ(w.ticks[3], std::make_pair(UINT_PTR(1), start + 150));
    EXPECT_EQ(GetTickCount(), start + 160);
    EXPECT_EQ(platform::NowMs(), 1709769600160);
    EXPECT_TRUE(w.KillTimer(1));
    UiScript::Tick(1000);
    EXPECT_EQ(w.ticks.size(), 4u);
}

TEST_F(TimerTest, HandlersThatSleepKeepTickCountAndClockTogether) {
    UiScript::SetClock(1709769600000);
    TimerWnd w, echo;
    ASSERT_TRUE(w.Create(nullptr, "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    ASSERT_TRUE(echo.Create(nullptr, "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    w.echo = &echo;
    const DWORD start = GetTickCount();
    w.SetTimer(4, 50);
    // A 50 ms period gives 30000 / 50 = 600 ticks, the last due exactly at the end.
    UiScript::Tick(30000);
    // Every period's sleep lies inside the period: no tick is lost or gained on either clock.
    ASSERT_EQ(w.ticks.size(), 600u);
    EXPECT_EQ(w.ticks.back().second, start + 30000);
    EXPECT_EQ(GetTickCount() - start, platform::NowMs() - 1709769600000);
    // The last handler starts at 30000 and sleeps 2 ms, so the clock may end up to 2 ms past the
    // requested span.
    EXPECT_LE(GetTickCount() - start, 30002u);
}

TEST_F(TimerTest, WithoutAScriptTimersRunOnTheEventLoop) {
    UiScript::End();
    TimerWnd w;
    ASSERT_TRUE(w.Create(nullptr, "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    w.SetTimer(3, 5);
    // Real time passes here, so the wait stops at two ticks or after 200 rounds.
    for (int i = 0; i < 200 && w.ticks.size() < 2; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_GE(w.ticks.size(), 2u);
    EXPECT_EQ(w.ticks[0].first, 3u);
    UiScript::Begin();
}

TEST_F(TimerTest, DestroyedWindowHasNoTimers) {
    auto w = std::make_unique<TimerWnd>();
    ASSERT_TRUE(w->Create(nullptr, "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    w->SetTimer(1, 50);
    // Destroys the window while timer 1 is still set; the following 200 ms would cover four of its
    // periods.
    w.reset();
    UiScript::Tick(200);  // nothing left to fire
}

TEST_F(TimerTest, WorkAreaCanBeFixed) {
    UiScript::SetWorkArea(CRect(0, 0, 1920, 1040));
    CRect area;
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0));
    EXPECT_EQ(area, CRect(0, 0, 1920, 1040));
    EXPECT_EQ(GetSystemMetrics(SM_CXFULLSCREEN), 1920);
    CWnd w;
    ASSERT_TRUE(w.Create(nullptr, "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    w.ShowWindow(SW_SHOWMAXIMIZED);
    CRect r;
    w.GetClientRect(&r);
    EXPECT_EQ(r, CRect(0, 0, 1920, 1040));
}

} // namespace
