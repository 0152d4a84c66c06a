/*
 * Offers the FT_ calls over either a simulated bus or real ports, chosen anew by each enumeration
 * and open. FT_CreateDeviceInfoList takes a snapshot of the devices, which FT_GetDeviceInfoList
 * then hands out, so the first must run before the second. FT_OpenEx stores the opened port in a
 * table and returns a number as its handle; later calls find the port by that number and pass
 * through Dispatch to one side or the other. One mutex guards the table and the snapshot, but is
 * not held during input or output.
 */
#include "platform/usb/Ftd2xx.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/usb/FtdiPort.h"
#include "platform/usb/SimulatedBus.h"

namespace {

// An open handle: a simulated device (with the open it belongs to) or a real port.
struct Port {
    // An opened entry has either sim or real set. Shared ownership keeps the device alive for a
    // call in progress while another thread closes the handle.
    std::shared_ptr<SimulatedDevice> sim;
    int generation = 0;
    std::shared_ptr<FtdiPort> real;
    // Used by simulated reads; a real port is told its timeouts directly.
    ULONG readTimeout = 500;
};

struct ListedDevice {
    std::string description;
    std::string serial;
};

// Guards the four variables below. It is not recursive, so Find, Register and HandleOf must be
// called without it.
std::mutex g_tableLock;
std::map<uintptr_t, Port> g_ports;
// Starts above zero, so a handle differs from null, and just counts up, so a closed handle does
// not come to mean a port opened later.
uintptr_t g_nextHandle = 0x100;
std::vector<ListedDevice> g_listed;
bool g_accessRefused = false;

bool Simulated()
{
    // The environment variable is read once, and later changes have no effect. The bus itself is
    // asked on each call, so one activated elsewhere counts too.
    static std::once_flag once;
    std::call_once(once, [] {
        const char* choice = std::getenv("MANOMETRY_USB");
        if (choice && std::strcmp(choice, "sim") == 0)
            SimulatedBus::PlugDemonstrationDevices();
    });
    return SimulatedBus::IsActive();
}

bool Find(FT_HANDLE handle, Port& port)
{
    std::lock_guard<std::mutex> g(g_tableLock);
    auto it = g_ports.find((uintptr_t)handle);
    if (it == g_ports.end())
        return false;
    // Copies the entry out, so a slow read does not keep other threads from the table.
    port = it->second;
    return true;
}

// Runs op on the handle's port; a stale simulated handle (the device was unplugged or
// opened again since) answers an I/O error, an unknown handle FT_INVALID_HANDLE.
template <typename SimOp, typename RealOp>
FT_STATUS Dispatch(FT_HANDLE handle, SimOp simOp, RealOp realOp)
{
    // The operation gets this copy, and changes made to it do not reach the table.
    Port port;
    if (!Find(handle, port))
        return FT_INVALID_HANDLE;
    if (port.sim) {
        // Being open is not enough: if the handle was made at generation 3 and the device has
        // since been opened as 4, the old handle must not touch the new session.
        if (!port.sim->IsOpen() || port.sim->Generation() != port.generation)
            return FT_IO_ERROR;
        return simOp(*port.sim, port);
    }
    return realOp(*port.real, port);
}

FT_HANDLE Register(const Port& port)
{
    std::lock_guard<std::mutex> g(g_tableLock);
    uintptr_t id = g_nextHandle++;
    g_ports[id] = port;
    return (FT_HANDLE)id;
}

FT_HANDLE HandleOf(const std::string& serial)
{
    std::lock_guard<std::mutex> g(g_tableLock);
    // Skips stale entries, which stay in the table until they are closed, so that a reopened
    // device yields its current handle.
    for (auto& [id, port] : g_ports)
        if (port.sim && port.sim->Serial() == serial && port.sim->IsOpen() && port.sim->Generation() == port.generation)
            return (FT_HANDLE)id;
    return nullptr;
}

void CopyText(char* target, size_t size, const std::string& text)
{
    // Clearing first and copying at most size - 1 bytes keeps the text terminated: a 16-byte field
    // holds 15 characters. A size of 0 would wrap around and is not allowed.
    std::memset(target, 0, size);
    std::memcpy(target, text.data(), std::min(size - 1, text.size()));
}

} // namespace

FT_STATUS FT_CreateDeviceInfoList(DWORD* count)
{
    if (!count)
        return FT_INVALID_PARAMETER;
    std::vector<ListedDevice> listed;
    bool refused = false;
    if (Simulated()) {
        // A failed enumeration reports no devices but leaves the earlier snapshot as it was.
        if (SimulatedBus::EnumerationFails()) {
            *count = 0;
            return FT_OTHER_ERROR;
        }
        for (auto& d : SimulatedBus::Devices()) {
            // A refused device is not listed, only remembered in the flag, so the caller can tell
            // it from an absent one.
            if (d->AccessRefused())
                refused = true;
            else
                listed.push_back({d->Description(), d->Serial()});
        }
    } else {
        std::vector<FtdiDeviceInfo> found;
        FT_STATUS status = FtdiPort::Enumerate(found, refused);
        {
            // Stored before the status is checked, so FT_AccessRefused also answers for an
            // enumeration that failed.
            std::lock_guard<std::mutex> g(g_tableLock);
            g_accessRefused = refused;
        }
        if (status != FT_OK) {
            *count = 0;
            return status;
        }
        for (auto& d : found)
            listed.push_back({d.description, d.serial});
    }
    // List and flag change under one lock, so other threads do not see one without the other.
    std::lock_guard<std::mutex> g(g_tableLock);
    g_listed = listed;
    g_accessRefused = refused;
    *count = (DWORD)listed.size();
    return FT_OK;
}

bool FT_AccessRefused()
{
    std::lock_guard<std::mutex> g(g_tableLock);
    return g_accessRefused;
}

FT_STATUS FT_GetDeviceInfoList(FT_DEVICE_LIST_INFO_NODE* list, DWORD* count)
{
    if (!list || !count)
        return FT_INVALID_PARAMETER;
    std::vector<ListedDevice> listed;
    {
        // Works on a copy because HandleOf below takes the same lock.
        std::lock_guard<std::mutex> g(g_tableLock);
        listed = g_listed;
    }
    // The count goes in as the room in the array and comes out as the entries filled: with room
    // for 2 and 4 devices listed, 2 are written and 2 returned.
    DWORD n = std::min<DWORD>(*count, (DWORD)listed.size());
    for (DWORD i = 0; i < n; ++i) {
        FT_DEVICE_LIST_INFO_NODE& node = list[i];
        node.Type = 5;  // a full-speed serial converter
        node.ID = 0x04036001;
        // Made from the position in the snapshot, so it can change with the next enumeration.
        node.LocId = 0x1000 + i;
        CopyText(node.SerialNumber, sizeof node.SerialNumber, listed[i].serial);
        CopyText(node.Description, sizeof node.Description, listed[i].description);
        // Handles are looked up for simulated devices; entries of real ports carry null and
        // therefore no opened flag.
        node.ftHandle = Simulated() ? HandleOf(listed[i].serial) : nullptr;
        node.Flags = node.ftHandle ? (ULONG)FT_FLAGS_OPENED : 0u;
    }
    *count = n;
    return FT_OK;
}

FT_STATUS FT_OpenEx(const void* arg, DWORD flags, FT_HANDLE* handle)
{
    if (!arg || !handle || (flags != FT_OPEN_BY_DESCRIPTION && flags != FT_OPEN_BY_SERIAL_NUMBER))
        return FT_INVALID_PARAMETER;
    *handle = nullptr;
    std::string key = (const char*)arg;
    bool bySerial = flags == FT_OPEN_BY_SERIAL_NUMBER;
    Port port;
    if (Simulated()) {
        FT_STATUS status = FT_DEVICE_NOT_FOUND;
        // Several devices may share a description, so a match that fails to open does not end the
        // search: if the first is busy and the second opens, the call succeeds. If none opens, the
        // last failure is returned.
        for (auto& d : SimulatedBus::Devices()) {
            if ((bySerial ? d->Serial() : d->Description()) != key)
                continue;
            status = d->Open();
            if (status == FT_OK) {
                port.sim = d;
                // Read after Open, so that it belongs to this session.
                port.generation = d->Generation();
                break;
            }
        }
        if (!port.sim)
            return status;
    } else {
        FT_STATUS status;
        port.real = FtdiPort::Open(key, bySerial, status);
        if (!port.real)
            return status;
    }
    *handle = Register(port);
    return FT_OK;
}

FT_STATUS FT_Close(FT_HANDLE handle)
{
    Port port;
    {
        // Finding and erasing under one lock lets just one of two simultaneous closes get the
        // port; the other receives FT_INVALID_HANDLE.
        std::lock_guard<std::mutex> g(g_tableLock);
        auto it = g_ports.find((uintptr_t)handle);
        if (it == g_ports.end())
            return FT_INVALID_HANDLE;
        port = it->second;
        g_ports.erase(it);
    }
    if (port.sim) {
        // A stale handle is removed and answers FT_OK, but must not close the session that has
        // replaced it.
        if (port.sim->Generation() == port.generation)
            port.sim->Close();
    } else {
        port.real->Close();
    }
    return FT_OK;
}

FT_STATUS FT_SetBaudRate(FT_HANDLE handle, ULONG baud)
{
    return Dispatch(
        handle, [&](SimulatedDevice&, Port&) { return baud > 0 && baud <= 3000000 ? FT_OK : FT_INVALID_BAUD_RATE; },
        [&](FtdiPort& p, Port&) { return p.SetBaudRate(baud); });
}

FT_STATUS FT_SetDataCharacteristics(FT_HANDLE handle, BYTE wordLength, BYTE stopBits, BYTE parity)
{
    return Dispatch(
        handle,
        [&](SimulatedDevice&, Port&) {
            // Accepts 7 or 8 data bits, the codes 0 and 2 for one and two stop bits, and parity 0
            // to 2, so mark and space parity are refused.
            bool valid = (wordLength == 7 || wordLength == 8) && (stopBits == 0 || stopBits == 2) && parity <= 2;
            return valid ? FT_OK : FT_INVALID_PARAMETER;
        },
        [&](FtdiPort& p, Port&) { return p.SetDataCharacteristics(wordLength, stopBits, parity); });
}

FT_STATUS FT_SetTimeouts(FT_HANDLE handle, ULONG readTimeout, ULONG writeTimeout)
{
    {
        // Written to the table itself, since Dispatch works on a copy; the next simulated read
        // picks it up. The write timeout matters to real ports only.
        std::lock_guard<std::mutex> g(g_tableLock);
        auto it = g_ports.find((uintptr_t)handle);
        if (it != g_ports.end())
            it->second.readTimeout = readTimeout;
    }
    return Dispatch(
        handle, [&](SimulatedDevice&, Port&) { return FT_OK; },
        [&](FtdiPort& p, Port&) { return p.SetTimeouts(readTimeout, writeTimeout); });
}

FT_STATUS FT_Purge(FT_HANDLE handle, ULONG mask)
{
    return Dispatch(
        handle, [&](SimulatedDevice& d, Port&) { return d.Purge(mask); },
        [&](FtdiPort& p, Port&) { return p.Purge(mask); });
}

FT_STATUS FT_GetStatus(FT_HANDLE handle, DWORD* rxBytes, DWORD* txBytes, DWORD* events)
{
    // These are cleared before the handle is checked. With an unknown or stale handle rxBytes
    // stays untouched, so look at the status before using it.
    if (txBytes)
        *txBytes = 0;
    if (events)
        *events = 0;
    return Dispatch(
        handle, [&](SimulatedDevice& d, Port&) { return d.Status(rxBytes); },
        [&](FtdiPort& p, Port&) { return p.Status(rxBytes); });
}

FT_STATUS FT_GetQueueStatus(FT_HANDLE handle, DWORD* rxBytes)
{
    return FT_GetStatus(handle, rxBytes, nullptr, nullptr);
}

FT_STATUS FT_Read(FT_HANDLE handle, void* buffer, DWORD count, DWORD* read)
{
    // Cleared first, so every early return reports zero bytes. A null buffer is accepted when
    // count is 0.
    if (read)
        *read = 0;
    if (!buffer && count > 0)
        return FT_INVALID_PARAMETER;
    return Dispatch(
        handle, [&](SimulatedDevice& d, Port& p) { return d.Read((BYTE*)buffer, count, read, p.readTimeout); },
        [&](FtdiPort& p, Port&) { return p.Read((BYTE*)buffer, count, read); });
}

FT_STATUS FT_Write(FT_HANDLE handle, const void* buffer, DWORD count, DWORD* written)
{
    if (written)
        *written = 0;
    if (!buffer && count > 0)
        return FT_INVALID_PARAMETER;
    return Dispatch(
        handle, [&](SimulatedDevice& d, Port&) { return d.Write((const BYTE*)buffer, count, written); },
        [&](FtdiPort& p, Port&) { return p.Write((const BYTE*)buffer, count, written); });
}

FT_STATUS FT_ResetDevice(FT_HANDLE handle)
{
    // Dispatch turns stale handles away first, so an old handle cannot reset or cycle a device
    // that has been reopened.
    return Dispatch(
        handle, [&](SimulatedDevice& d, Port&) { return d.Reset(); },
        [&](FtdiPort& p, Port&) { return p.Reset(); });
}

FT_STATUS FT_CyclePort(FT_HANDLE handle)
{
    return Dispatch(
        handle, [&](SimulatedDevice& d, Port&) { return d.Cycle(); },
        [&](FtdiPort& p, Port&) { return p.Cycle(); });
}
