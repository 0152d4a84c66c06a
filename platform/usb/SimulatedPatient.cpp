#include "platform/usb/SimulatedPatient.h"

#include <algorithm>
#include <cmath>

#include "platform/usb/SimulatedPhysiology.h"

namespace {

const double kRate = 20.0;
// Samples of a cycle before anything of its swallow shows (the pharynx's wave rises first).
const long kQuietHead = 80;
const long kRestSamples = std::lround(SimulatedPatient::kRestSeconds * kRate);

long FirstStart()
{
    return std::lround(SimulatedPhysiology::kFirstSwallow * kRate) - SimulatedPhysiology::kCycleLead;
}

} // namespace

void SimulatedPatient::Reset()
{
    m_starts.clear();
}

long SimulatedPatient::CycleStart(long sample)
{
    if (m_starts.empty())
        m_starts.push_back(FirstStart());
    while (m_starts.back() <= sample)
        m_starts.push_back(m_starts.back() + SimulatedPhysiology::kCycleSamples);
    auto after = std::upper_bound(m_starts.begin(), m_starts.end(), sample);
    return after == m_starts.begin() ? -1 : *(after - 1);
}

double SimulatedPatient::Pressure(int channel, int channels, double seconds)
{
    const long sample = std::lround(seconds * kRate);
    const long start = CycleStart(sample);
    return SimulatedPhysiology::InCycle(channel, channels, start < 0 ? -1 : sample - start);
}

void SimulatedPatient::Rest(double seconds)
{
    const long now = std::lround(seconds * kRate);
    const long start = CycleStart(now);
    // The next swallow shows kRestSamples from now at the earliest; cycles after now go.
    long next = now + kRestSamples - kQuietHead;
    m_starts.erase(std::upper_bound(m_starts.begin(), m_starts.end(), now), m_starts.end());
    if (start >= 0 && now - start < kQuietHead)
        m_starts.pop_back();  // this cycle's swallow has not begun: it waits
    else if (start >= 0)
        next = std::max(next, start + SimulatedPhysiology::kCycleSamples);
    else
        next = std::max(next, FirstStart());
    m_starts.push_back(next);
}
