/*
 * Each test starts from the same clock time with a cleared bus, so a device must be plugged before
 * it can be opened by its description. The clock and bus are reached through static calls, hence
 * the clean-up after each test.
 */
#pragma once
// The fixture of the simulated devices' tests: a manual clock, an empty bus, and frames written
// and read through the D2XX calls.
#include <gtest/gtest.h>

#include <vector>

#include "platform/base/Clock.h"
#include "platform/usb/Ftd2xx.h"
#include "platform/usb/SimulatedBus.h"

class SimulatedUsb : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetManualClock(1700000000000LL);
        SimulatedBus::Clear();
        SimulatedBus::Activate();
    }
    void TearDown() override
    {
        SimulatedBus::Clear();
        platform::UseSystemClock();
    }

    static FT_HANDLE OpenByDescription(const char* description)
    {
        FT_HANDLE h = nullptr;
        // EXPECT, since ASSERT cannot be used where a value is returned; after a failed open the
        // test goes on.
        EXPECT_EQ(FT_OK, FT_OpenEx(description, FT_OPEN_BY_DESCRIPTION, &h));
        return h;
    }

    static void Write(FT_HANDLE h, std::vector<BYTE> frame)
    {
        DWORD written = 0;
        // A failing ASSERT leaves only this helper, not the calling test.
        ASSERT_EQ(FT_OK, FT_Write(h, frame.data(), (DWORD)frame.size(), &written));
        ASSERT_EQ(frame.size(), written);
    }

    static std::vector<BYTE> ReadWaiting(FT_HANDLE h)
    {
        DWORD rx = 0, tx = 0, events = 0;
        EXPECT_EQ(FT_OK, FT_GetStatus(h, &rx, &tx, &events));
        // Sized from the queue status, so the read asks for no more than is waiting.
        std::vector<BYTE> bytes(rx);
        DWORD read = 0;
        EXPECT_EQ(FT_OK, FT_Read(h, bytes.data(), rx, &read));
        bytes.resize(read);
        return bytes;
    }
};
