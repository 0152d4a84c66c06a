#include "platform/usb/SimulatedBus.h"

void SimulatedBus::PlugDemonstrationDevices()
{
    Activate();
    if (!Devices().empty())
        return;
    Plug(SimulatedModel::Water24);
    Plug(SimulatedModel::Solid36);
    Plug(SimulatedModel::Controller);
}
