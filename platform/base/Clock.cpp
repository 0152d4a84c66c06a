/*
 * Serves wall time, tick counts and sleeps either from the system clocks or from two manual
 * counters, with one flag read on each call to choose between them. While the flag is set, Sleep
 * moves both counters forward together, so code that waits and then reads a time sees the wait as
 * passed.
 */
#include "platform/base/Clock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

std::atomic<bool> g_manual{false};
std::atomic<int64_t> g_manualEpochMs{0};
std::atomic<int64_t> g_manualTickMs{0};

int64_t SystemEpochMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t SystemTickMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

namespace platform {

int64_t NowMs() { return g_manual ? g_manualEpochMs.load() : SystemEpochMs(); }

int64_t MonotonicMs() { return g_manual ? g_manualTickMs.load() : SystemTickMs(); }

void SetManualClock(int64_t epochMs) {
    // A second call under manual time moves the wall clock but keeps the ticks, so measured
    // intervals don't jump.
    if (!g_manual)
        g_manualTickMs = SystemTickMs();
    g_manualEpochMs = epochMs;
    // Raised last, so a thread that sees the flag finds both counters filled.
    g_manual = true;
}

void AdvanceClock(int64_t ms) {
    if (!g_manual || ms <= 0)
        return;
    g_manualEpochMs += ms;
    g_manualTickMs += ms;
}

void UseSystemClock() { g_manual = false; }

bool IsManualClock() { return g_manual; }

} // namespace platform

DWORD GetTickCount() { return (DWORD)platform::MonotonicMs(); }

ULONGLONG GetTickCount64() { return (ULONGLONG)platform::MonotonicMs(); }

void Sleep(DWORD ms) {
    if (platform::IsManualClock()) {
        platform::AdvanceClock(ms);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
