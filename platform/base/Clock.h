#pragma once
// The clock behind "now", tick counts and sleeps. Tests switch it to manual time, in which
// Sleep advances the clock instead of waiting, so phases of minutes run at once.
#include <cstdint>

#include "platform/base/Types.h"

namespace platform {

// Wall-clock milliseconds since 1970-01-01 UTC.
int64_t NowMs();
// Milliseconds of a monotonic clock (the tick count).
int64_t MonotonicMs();

// Manual time starting at the given wall-clock instant; the tick count keeps running from where it was.
void SetManualClock(int64_t epochMs);
void AdvanceClock(int64_t ms);
void UseSystemClock();
bool IsManualClock();

} // namespace platform

DWORD GetTickCount();
ULONGLONG GetTickCount64();
void Sleep(DWORD ms);
