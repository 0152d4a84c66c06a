#pragma once
// The simulated devices plugged into this process. Plugging a device selects the simulated
// back end of the D2XX calls (as MANOMETRY_USB=sim does); Clear unplugs everything.
#include <memory>
#include <string>
#include <vector>

#include "platform/usb/SimulatedDevice.h"

class SimulatedBus {
public:
    // Selects the simulated back end (or, with false, the real one) without plugging anything.
    static void Activate(bool on = true);
    static bool IsActive();

    // A device of the model under its USB description (the model's own when empty).
    static std::shared_ptr<SimulatedDevice> Plug(SimulatedModel model, const std::string& description = std::string(),
                                                 const std::string& serial = std::string());
    // Pulls the cable: open handles fail from now on. Replug brings the device back for a new open.
    static void Unplug(const std::shared_ptr<SimulatedDevice>& device);
    static void Replug(const std::shared_ptr<SimulatedDevice>& device);
    static void Clear();
    // Devices present (not unplugged), in the order they were plugged.
    static std::vector<std::shared_ptr<SimulatedDevice>> Devices();
    // Lets the next enumeration fail (a driver fault).
    static void FailEnumeration(bool fail);
    static bool EnumerationFails();

    static std::string DefaultDescription(SimulatedModel model);
    // What MANOMETRY_USB=sim plugs at the first device call: one set of the second generation,
    // the 24-channel water amplifier, the solid receiver (36-channel wired and 8-channel
    // wireless catheters) and the constant-pressure controller, with the technician who handles
    // their catheters (SimulatedTechnician), which lie outside the patient until inserted. A test
    // can make them misbehave with MANOMETRY_SIM_FAULT, a comma-separated list of the sensor
    // faults of SimulatedDevice::SetSensorFaults and "stall" (the calibration chamber keeps its
    // first pressure).
    static void PlugDemonstrationDevices();
};
