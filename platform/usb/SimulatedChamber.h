#pragma once
// The calibration chamber on the bench: the solid-state amplifier or the constant-pressure
// controller pressurises and vents it, and the catheter lies in it from the first pressure until
// the chamber has been vented and is empty again. Pressures ramp towards the target and a reached
// one is held within 0.1 kPa.
#include <cstdint>
#include <mutex>

class SimulatedChamber {
public:
    // The one chamber of the simulated devices.
    static SimulatedChamber& Bench();

    // Target in tenths of a kPa; 0 vents the chamber.
    void Command(int tenths, int64_t nowMs);
    // Chamber pressure in tenths of a kPa, as the devices report it.
    int Tenths(int64_t nowMs);
    // The catheter lies in the chamber (and reads its pressure, not the patient's).
    bool HoldsCatheter(int64_t nowMs);
    // A chamber whose pump stalls: it keeps the first pressure it was given.
    void SetStalled(bool stalled);
    void Reset();

private:
    void AdvanceLocked(int64_t nowMs);
    int TenthsLocked() const;

    std::mutex m_lock;
    double m_target = 0.0;
    double m_pressure = 0.0;
    bool m_holdsCatheter = false;
    bool m_stalled = false;
    int64_t m_lastMs = -1;
};
