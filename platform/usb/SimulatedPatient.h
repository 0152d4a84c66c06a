#pragma once
// The demonstration patient of one simulated device: the pressures of SimulatedPhysiology on
// its schedule of a swallow every 30 s, except that the patient lies still when asked to: no
// swallow begins within kRestSeconds of the request (one under way ends first). Without a
// request the pressures are SimulatedPhysiology::Pressure's.
#include <vector>

class SimulatedPatient {
public:
    static constexpr double kRestSeconds = 30.0;

    // mmHg at sensor `channel` of `channels` sensors, `seconds` after the device started.
    double Pressure(int channel, int channels, double seconds);
    void Rest(double seconds);
    void Reset();

private:
    long CycleStart(long sample);

    // Samples (20 Hz) at which the swallows' cycles begin, ascending; more follow every cycle.
    std::vector<long> m_starts;
};
