/*
 * Computes the chamber pressure from elapsed time instead of running a thread: Command, Tenths and
 * HoldsCatheter first bring the state up to nowMs, then change or read it. The simulated devices
 * share the one Bench chamber, which has its own lock.
 */
#include "platform/usb/SimulatedChamber.h"

#include <algorithm>
#include <cmath>

SimulatedChamber& SimulatedChamber::Bench()
{
    static SimulatedChamber chamber;
    return chamber;
}

void SimulatedChamber::AdvanceLocked(int64_t nowMs)
{
    // The first call after a reset, or a clock that went back, counts as no time passed. Otherwise
    // 500 ms towards 40 kPa add 15 kPa.
    if (m_lastMs < 0 || nowMs < m_lastMs)
        m_lastMs = nowMs;
    const double seconds = (nowMs - m_lastMs) / 1000.0;
    m_lastMs = nowMs;
    // Filled at 30 kPa/s, vented at 80 kPa/s.
    if (m_pressure < m_target)
        m_pressure = std::min(m_target, m_pressure + 30.0 * seconds);
    else
        m_pressure = std::max(m_target, m_pressure - 80.0 * seconds);
    if (m_target == 0.0 && m_pressure == 0.0)
        m_holdsCatheter = false;
}

void SimulatedChamber::Command(int tenths, int64_t nowMs)
{
    std::lock_guard<std::mutex> g(m_lock);
    AdvanceLocked(nowMs);
    // A stalled chamber ignores a second pressure but still vents, after which it takes a new one.
    if (m_stalled && tenths > 0 && m_target > 0.0)
        return;
    m_target = tenths / 10.0;
    if (tenths > 0)
        m_holdsCatheter = true;
}

int SimulatedChamber::TenthsLocked() const
{
    // Held within +-0.1 kPa of the reached pressure, never below zero.
    const double jitter = m_pressure > 0.5 ? 0.1 * std::sin(m_lastMs / 700.0) : 0.0;
    // A steady 40.0 kPa thus reads between 399 and 401.
    return (int)std::lround(std::max(0.0, m_pressure + jitter) * 10.0);
}

int SimulatedChamber::Tenths(int64_t nowMs)
{
    std::lock_guard<std::mutex> g(m_lock);
    AdvanceLocked(nowMs);
    return TenthsLocked();
}

bool SimulatedChamber::HoldsCatheter(int64_t nowMs)
{
    std::lock_guard<std::mutex> g(m_lock);
    AdvanceLocked(nowMs);
    return m_holdsCatheter;
}

void SimulatedChamber::SetStalled(bool stalled)
{
    std::lock_guard<std::mutex> g(m_lock);
    m_stalled = stalled;
}

void SimulatedChamber::Reset()
{
    std::lock_guard<std::mutex> g(m_lock);
    m_target = m_pressure = 0.0;
    m_holdsCatheter = m_stalled = false;
    m_lastMs = -1;
}
