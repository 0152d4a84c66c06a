#pragma once
// The water tank and air reservoir of a simulated device: pressures ramp towards what was last
// commanded, and a vent empties them.
#include <cstdint>

class SimulatedTank {
public:
    // A pressure above zero also closes the reservoir's vent valve, so the pump refills it.
    void SetTankTarget(int kPa)
    {
        m_tankTarget = kPa;
        if (kPa > 0)
            m_reservoirVented = false;
    }
    // The vent frame opens the tank's and the reservoir's vent valves: both empty.
    void Vent()
    {
        m_tankTarget = 0;
        m_reservoirVented = true;
    }
    // Runs the model up to the given tick.
    void Advance(int64_t nowMs);

    int TankPressure() const { return (int)(m_tank + 0.5); }
    int ReservoirPressure() const { return (int)(m_reservoir + 0.5); }

private:
    static double Ramp(double value, double target, double up, double down, double seconds);
    void Step(double seconds);

    int m_tankTarget = 0;
    double m_tank = 0.0;
    double m_reservoir = 180.0;
    bool m_reservoirVented = false;
    int64_t m_lastMs = -1;
};
