/*
 * Builds a waitable flag from a mutex and a condition variable: SetEvent raises it and wakes
 * waiters, and Lock sleeps until it is up or time runs out.
 */
#include "platform/base/CEvent.h"

#include <chrono>

CEvent::CEvent(BOOL initiallySignalled, BOOL manualReset)
    : m_signalled(initiallySignalled != FALSE), m_manualReset(manualReset != FALSE)
{
}

BOOL CEvent::SetEvent()
{
    {
        std::lock_guard<std::mutex> g(m_lock);
        m_signalled = true;
    }
    if (m_manualReset)
        m_signal.notify_all();
    else
        m_signal.notify_one();
    return TRUE;
}

BOOL CEvent::ResetEvent()
{
    std::lock_guard<std::mutex> g(m_lock);
    m_signalled = false;
    return TRUE;
}

BOOL CEvent::Lock(DWORD timeoutMs)
{
    std::unique_lock<std::mutex> g(m_lock);
    auto signalled = [this] { return m_signalled; };
    if (timeoutMs == INFINITE)
        m_signal.wait(g, signalled);
    else if (!m_signal.wait_for(g, std::chrono::milliseconds(timeoutMs), signalled))
        return FALSE;
    // The mutex is still held here, so one waiter uses up the signal before another can see it.
    if (!m_manualReset)
        m_signalled = false;
    return TRUE;
}
