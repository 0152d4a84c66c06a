/*
 * Checks that events signal and reset as asked, first in one thread with waits of 0, then with two
 * threads handing a turn back and forth.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/base/CEvent.h"

TEST(CEvent, AutoResetLetsOneWaitPassPerSignal)
{
    CEvent event;
    EXPECT_FALSE(event.Lock(0));
    event.SetEvent();
    // Signals don't add up: the second finds the event already set, so only one wait passes.
    event.SetEvent();
    EXPECT_TRUE(event.Lock(0));
    EXPECT_FALSE(event.Lock(0));

    CEvent manual(TRUE, TRUE);
    EXPECT_TRUE(manual.Lock(0));
    EXPECT_TRUE(manual.Lock(0));
    manual.ResetEvent();
    EXPECT_FALSE(manual.Lock(0));
}

TEST(CEvent, TwoThreadsTakeTurns)
{
    CEvent ping, pong;
    std::atomic<int> turns{0};
    std::thread other([&] {
        for (int i = 0; i < 100; ++i) {
            ping.Lock();
            ++turns;
            pong.SetEvent();
        }
    });
    for (int i = 0; i < 100; ++i) {
        ping.SetEvent();
        ASSERT_TRUE(pong.Lock(5000));
        EXPECT_EQ(i + 1, turns.load());
    }
    other.join();
}
