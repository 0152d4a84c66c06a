/*
 * Keeps the process-wide list of simulated devices and the switch that selects them. Plug adds a
 * device and turns the switch on; an unplugged device stays in the list, hidden from Devices, so
 * that Replug can show it again, until Clear empties the list. g_busLock guards the list and the
 * serial counter, and the two flags are atomic. The bus lock is taken before a device's own, so
 * device code must not call the bus while holding its lock.
 */
#include "platform/usb/SimulatedBus.h"

#include <atomic>
#include <cstdio>
#include <mutex>

#include "platform/usb/SimulatedChamber.h"

namespace {

std::mutex g_busLock;
std::vector<std::shared_ptr<SimulatedDevice>> g_devices;
std::atomic<bool> g_active{false};
std::atomic<bool> g_failEnumeration{false};
int g_serialCounter = 0;

} // namespace

void SimulatedBus::Activate(bool on) { g_active = on; }
bool SimulatedBus::IsActive() { return g_active; }

std::string SimulatedBus::DefaultDescription(SimulatedModel model)
{
    switch (model) {
    case SimulatedModel::Water8: return "KVT-31C";
    case SimulatedModel::Water24: return "KVT-52C";
    case SimulatedModel::Solid36: return "KVT-64C";
    case SimulatedModel::SolidUsb8: return "USB RNX-31C";
    case SimulatedModel::Wireless: return "TRAVX";
    case SimulatedModel::Controller: return "TPLUX";
    }
    return std::string();
}

std::shared_ptr<SimulatedDevice> SimulatedBus::Plug(SimulatedModel model, const std::string& description,
                                                    const std::string& serial)
{
    Activate();
    std::lock_guard<std::mutex> g(g_busLock);
    std::string number = serial;
    if (number.empty()) {
        char text[16];
        // The first generated number is SIM00001; Clear does not restart the counter, so a later
        // device gets a new number.
        std::snprintf(text, sizeof text, "SIM%05d", ++g_serialCounter);
        number = text;
    }
    auto device = std::make_shared<SimulatedDevice>(model, description.empty() ? DefaultDescription(model) : description,
                                                    number);
    g_devices.push_back(device);
    return device;
}

void SimulatedBus::Unplug(const std::shared_ptr<SimulatedDevice>& device)
{
    device->SetUnplugged(true);
}

void SimulatedBus::Replug(const std::shared_ptr<SimulatedDevice>& device)
{
    device->SetUnplugged(false);
}

void SimulatedBus::Clear()
{
    std::lock_guard<std::mutex> g(g_busLock);
    // Callers may still hold these devices, and marking them unplugged makes their further reads
    // and writes fail.
    for (auto& d : g_devices)
        d->SetUnplugged(true);
    g_devices.clear();
    g_failEnumeration = false;
    SimulatedChamber::Bench().Reset();
}

std::vector<std::shared_ptr<SimulatedDevice>> SimulatedBus::Devices()
{
    std::lock_guard<std::mutex> g(g_busLock);
    std::vector<std::shared_ptr<SimulatedDevice>> present;
    for (auto& d : g_devices)
        if (!d->IsUnplugged())
            present.push_back(d);
    return present;
}

// Stays in force until it is set to false or Clear is called; asking EnumerationFails does not use
// it up.
void SimulatedBus::FailEnumeration(bool fail) { g_failEnumeration = fail; }
bool SimulatedBus::EnumerationFails() { return g_failEnumeration; }
