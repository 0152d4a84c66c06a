#pragma once
// A thread event as the class library has it: auto-reset (one waiter passes per SetEvent,
// and the event falls back to not signalled) or manual-reset (stays signalled until reset).
#include <condition_variable>
#include <mutex>

#include "platform/base/Types.h"

#ifndef INFINITE
#define INFINITE 0xFFFFFFFFu
#endif

class CEvent {
public:
    explicit CEvent(BOOL initiallySignalled = FALSE, BOOL manualReset = FALSE);
    CEvent(const CEvent&) = delete;
    CEvent& operator=(const CEvent&) = delete;

    BOOL SetEvent();
    BOOL ResetEvent();
    // Waits until the event is signalled (TRUE) or the time-out in real milliseconds has
    // passed (FALSE); INFINITE waits without limit.
    BOOL Lock(DWORD timeoutMs = INFINITE);

private:
    std::mutex m_lock;
    std::condition_variable m_signal;
    bool m_signalled;
    bool m_manualReset;
};
