#pragma once
// The water tank, air reservoir and calibration chamber of a simulated device: pressures
// ramp towards what was last commanded, a vent empties them, and a reached target is held
// within 0.2 kPa.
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
    // Chamber target in tenths of a kPa; 0 vents the chamber.
    void SetChamberTarget(int tenths) { m_chamberTarget = tenths / 10.0; }
    // Runs the model up to the given tick.
    void Advance(int64_t nowMs);

    int TankPressure() const { return (int)(m_tank + 0.5); }
    int ReservoirPressure() const { return (int)(m_reservoir + 0.5); }
    // Chamber pressure in tenths of a kPa, as the devices report it.
    int ChamberTenths() const;
    double ChamberPressure() const { return ChamberTenths() / 10.0; }

private:
    static double Ramp(double value, double target, double up, double down, double seconds);
    void Step(double seconds);

    int m_tankTarget = 0;
    double m_chamberTarget = 0.0;
    double m_tank = 0.0;
    double m_reservoir = 180.0;
    bool m_reservoirVented = false;
    double m_chamber = 0.0;
    int64_t m_lastMs = -1;
    int64_t m_nowMs = 0;
};
