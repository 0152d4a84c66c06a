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
    // One set of the second generation: the water amplifier with its constant-pressure controller,
    // which is the solid catheters' calibration device too, and the solid receiver, which serves
    // the wired 36-channel and the wireless anorectal catheters.
    for (SimulatedModel model : {SimulatedModel::Water24, SimulatedModel::Wireless, SimulatedModel::Controller})
        Plug(model);
    const char* faults = std::getenv("MANOMETRY_SIM_FAULT");
    const std::string names = faults ? faults : "";
    for (const auto& device : Devices()) {
        device->SetSensorFaults(names);
        device->LeaveCatheterOutsideAtOpen();
    }
    SimulatedChamber::Bench().SetStalled(("," + names + ",").find(",stall,") != std::string::npos);
    SimulatedTechnician::Attend();
}
