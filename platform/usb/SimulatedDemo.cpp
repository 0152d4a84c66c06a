#include <cstdlib>
#include <string>

#include "platform/usb/SimulatedBus.h"
#include "platform/usb/SimulatedChamber.h"
#include "platform/usb/SimulatedTechnician.h"

void SimulatedBus::PlugDemonstrationDevices()
{
    Activate();
    if (!Devices().empty())
        return;
    // The wireless receiver before the wired amplifier: a wired solid study opens both, and the
    // later one serves it.
    for (SimulatedModel model :
         {SimulatedModel::Water24, SimulatedModel::Wireless, SimulatedModel::Solid36, SimulatedModel::Controller})
        Plug(model);
    const char* faults = std::getenv("MANOMETRY_SIM_FAULT");
    const std::string names = faults ? faults : "";
    for (const auto& device : Devices())
        device->SetSensorFaults(names);
    SimulatedChamber::Bench().SetStalled(("," + names + ",").find(",stall,") != std::string::npos);
    SimulatedTechnician::Attend();
}
