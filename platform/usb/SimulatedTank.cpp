#include "platform/usb/SimulatedTank.h"

#include <algorithm>
#include <cmath>

double SimulatedTank::Ramp(double value, double target, double up, double down, double seconds)
{
    if (value < target)
        return std::min(target, value + up * seconds);
    return std::max(target, value - down * seconds);
}

void SimulatedTank::Advance(int64_t nowMs)
{
    if (m_lastMs < 0 || nowMs < m_lastMs)
        m_lastMs = nowMs;
    double seconds = (nowMs - m_lastMs) / 1000.0;
    m_lastMs = nowMs;
    // In steps of at most 0.1 s, so that a long pause between polls runs the same course.
    while (seconds > 0.0) {
        const double step = std::min(seconds, 0.1);
        Step(step);
        seconds -= step;
    }
}

void SimulatedTank::Step(double seconds)
{
    // The pump fills the tank at 20 kPa/s from the reservoir; a vent empties it at 60 kPa/s.
    // A vented reservoir empties at 15 kPa/s and stays empty until the next pressure command;
    // the pump then refills it, quickly up to 120 kPa.
    double before = m_tank;
    m_tank = Ramp(m_tank, m_tankTarget, 20.0, 60.0, seconds);
    if (m_reservoirVented)
        m_reservoir = std::max(0.0, m_reservoir - 15.0 * seconds);
    else if (m_tank > before)
        m_reservoir = std::max(std::min(m_reservoir, 120.0), m_reservoir - (m_tank - before) * 0.1);
    else
        m_reservoir = std::min(180.0, m_reservoir + (m_reservoir < 120.0 ? 10.0 : 2.0) * seconds);
}
