/*
 * Finds FTDI devices on USB by their description, opens them and stores handles, models and serial
 * numbers in CDeviceLink and the device globals. OpenAtStartup runs OpenDevices, which matches the
 * device list against kRules, and then sets the link flag and status text from the outcome. The
 * calibration openers search the same list for one named device. Every handle opened here goes
 * through SetUpPort. OnQueryVersions relies on the handles and models being in place already.
 */
#include "acquisition/device/DeviceDiscovery.h"

#include <cstring>

#include "acquisition/device/DeviceState.h"
#include "platform/base/Clock.h"
#include "platform/base/MessageHook.h"

namespace {

const char* const kInvalidPort = "状态:USB端口无效，请插拔接口...";
const char* const kInvalidSolidPort = "状态:固态USB端口无效，请插拔接口...";

// The description also becomes the model name that the command code compares, so a changed text
// here changes which frames a device is sent.
struct DeviceRule {
    const char* description;
    bool (*applies)();
    bool controller;       // fills g_hController, else m_hAmplifier
    ULONG baud;
    bool closeHeld;        // the held handle is closed first while the link is up
    // Null means that an invalid handle status leaves the held handle and the status text
    // untouched.
    const char* invalidText;
};

bool Water() { return g_perfusionType == "液态"; }
bool Solid() { return g_perfusionType == "固态"; }
bool SolidWired() { return Solid() && g_solidLinkType == 2; }
// Type 2 selects the KVT-64C row, types 1 and 3 the USB RNX-31C row, so the two never apply
// together.
bool SolidWireless() { return Solid() && (g_solidLinkType == 1 || g_solidLinkType == 3); }

const DeviceRule kRules[] = {
    {"TPLUX", Water, true, 9600, true, kInvalidPort},
    {"KVT-52C", Water, false, 115200, true, kInvalidPort},
    {"KVT-31C", Water, false, 115200, true, kInvalidPort},
    {"KVT-64C", SolidWired, false, 9600, true, kInvalidSolidPort},
    {"USB RNX-31C", SolidWireless, false, 9600, false, nullptr},
    {"TRAVX", Solid, false, 115200, true, kInvalidSolidPort},
};

// A text field of a list node, which the driver need not terminate.
template <size_t N>
CString NodeText(const char (&field)[N])
{
    // strnlen stops at the field size, so a text that fills the whole array is not read past its
    // end.
    return CString(field, (int)strnlen(field, N));
}

} // namespace

const char* const CDeviceDiscovery::kAccessRefusedText =
    "发现USB设备，但当前用户无权打开该设备（访问被拒绝），不是未连接设备。请安装本系统的udev规则"
    "60-manometry.rules（以root或sudo运行make即安装），然后重新插拔设备。";

bool CDeviceDiscovery::AccessRefused()
{
    return FT_AccessRefused();
}

// The purge comes last, so bytes that arrived before the new line settings are dropped.
void CDeviceDiscovery::SetUpPort(FT_HANDLE handle, ULONG baud, DWORD readTimeout, DWORD writeTimeout)
{
    FT_SetBaudRate(handle, baud);
    FT_SetTimeouts(handle, readTimeout, writeTimeout);
    FT_SetDataCharacteristics(handle, FT_BITS_8, FT_STOP_BITS_1, FT_PARITY_NONE);
    FT_Purge(handle, FT_PURGE_RX | FT_PURGE_TX);
}

bool CDeviceDiscovery::ReadDeviceList(std::vector<FT_DEVICE_LIST_INFO_NODE>& nodes)
{
    DWORD count = 0;
    if (FT_CreateDeviceInfoList(&count) != FT_OK || count == 0)
        return false;
    nodes.assign(count, FT_DEVICE_LIST_INFO_NODE{});
    // Passed separately because the driver overwrites it; count must keep the allocated size for
    // the resize below.
    DWORD filled = count;
    if (FT_GetDeviceInfoList(nodes.data(), &filled) != FT_OK)
        return false;
    // The driver may list fewer nodes than it counted; never more than were allocated.
    nodes.resize(filled < count ? filled : count);
    return true;
}

bool CDeviceDiscovery::OpenDevices()
{
    std::vector<FT_DEVICE_LIST_INFO_NODE> nodes;
    if (!ReadDeviceList(nodes))
        return false;
    // Cleared after the list was read, so a failed or empty listing keeps the former names.
    g_amplifierModel = "";
    g_controllerModel = "";
    bool opened = false;
    // Handles this walk opened: a later device of the same kind takes the place of the earlier,
    // whose port is closed rather than left open behind it; a failed open leaves it in place.
    bool openedHere[2] = {false, false};
    for (const FT_DEVICE_LIST_INFO_NODE& node : nodes) {
        CString serial = NodeText(node.SerialNumber);
        CString description = NodeText(node.Description);
        for (const DeviceRule& rule : kRules) {
            if (!rule.applies() || description != rule.description)
                continue;
            // A reference, so closing or assigning target changes the shared handle at once.
            // rule.controller also indexes openedHere: 1 for the controller, 0 for the amplifier.
            FT_HANDLE& target = rule.controller ? g_hController : m_link.m_hAmplifier;
            bool closed = false;
            if (target && rule.closeHeld && m_link.m_amplifierLinkOk == 1) {
                FT_Close(target);
                target = nullptr;
                closed = true;
            }
            FT_HANDLE fresh = nullptr;
            FT_STATUS status = FT_OpenEx((const char*)description, FT_OPEN_BY_DESCRIPTION, &fresh);
            if (status == FT_OK) {
                if (target && openedHere[rule.controller])
                    FT_Close(target);
                target = fresh;
                openedHere[rule.controller] = true;
                SetUpPort(target, rule.baud, m_link.m_readTimeout, m_link.m_writeTimeout);
                if (rule.controller) {
                    g_controllerModel = description;
                    m_controllerSerial = serial;
                } else {
                    g_amplifierModel = description;
                    g_amplifierSerial = serial;
                }
                opened = true;
            } else if (status == FT_INVALID_HANDLE && rule.invalidText) {
                // A handle closed above is not closed twice, and the slot ends up null whichever
                // way it went.
                if (!closed && target)
                    FT_Close(target);
                target = nullptr;
                m_link.m_portStatusText = rule.invalidText;
            }
            break;
        }
    }
    // The older amplifier is listed as USB <-> Serial, which no table row has, so it is tried
    // after the walk when a water system matched no amplifier.
    if (Water() && g_amplifierModel.IsEmpty() && OpenUsbSerialAmplifier())
        opened = true;
    return opened;
}

bool CDeviceDiscovery::OpenUsbSerialAmplifier()
{
    FT_HANDLE handle = nullptr;
    if (FT_OpenEx("USB <-> Serial", FT_OPEN_BY_DESCRIPTION, &handle) != FT_OK)
        return false;
    m_link.m_hAmplifier = handle;
    SetUpPort(handle, 19200, m_link.m_readTimeout, m_link.m_writeTimeout);
    // Makes the command code use this model's short frames, although the port runs at 19200 baud
    // and not at the table's 115200.
    g_amplifierModel = "KVT-31C";
    return true;
}

bool CDeviceDiscovery::OpenCalibrationDevice(const char* description, const char* invalidText)
{
    std::vector<FT_DEVICE_LIST_INFO_NODE> nodes;
    if (!ReadDeviceList(nodes))
        return false;
    for (const FT_DEVICE_LIST_INFO_NODE& node : nodes) {
        // Written for each node passed, so after a search without a match both name the last
        // device listed.
        m_calibrationSerial = NodeText(node.SerialNumber);
        g_calibrationDeviceModel = NodeText(node.Description);
        if (!Solid() || g_calibrationDeviceModel != description)
            continue;
        FT_HANDLE handle = nullptr;
        FT_STATUS status = FT_OpenEx(description, FT_OPEN_BY_DESCRIPTION, &handle);
        if (status == FT_OK) {
            m_link.m_hCalibrationDevice = handle;
            SetUpPort(handle, 9600, m_link.m_readTimeout, m_link.m_writeTimeout);
            return true;
        }
        if (status == FT_INVALID_HANDLE && invalidText)
            platform::ShowMessageBox(invalidText);
        // The first device with the right description decides; no further one is tried.
        return false;
    }
    return false;
}

bool CDeviceDiscovery::OpenCalibrationController()
{
    return OpenCalibrationDevice("TPLUX", "接口无效");
}

bool CDeviceDiscovery::OpenCalibrationAmplifier()
{
    return OpenCalibrationDevice("KVT-64C", nullptr);
}

bool CDeviceDiscovery::OpenAtStartup()
{
    // Link types other than 1002 count as started without opening anything.
    if (g_hardwareLinkType != 1002)
        return true;
    // OpenDevices tries the older amplifier itself for water systems; the second attempt also
    // covers a listing that failed.
    bool opened = OpenDevices() || OpenUsbSerialAmplifier();
    if (opened) {
        m_link.m_portStatusText = "状态:USB端口工作正常...";
        m_link.m_amplifierLinkOk = 1;
        return true;
    }
    m_link.m_amplifierLinkOk = 0;
    if (AccessRefused()) {
        m_link.m_portStatusText = "状态:USB设备访问被拒绝...";
        platform::ShowMessageBox(kAccessRefusedText);
        // False makes the window close, which happens for a solid study alone; other systems go on
        // without a link.
        return !Solid();
    }
    m_link.m_portStatusText = "状态:USB端口工作异常...";
    if (Solid()) {
        platform::ShowMessageBox(m_link.m_portStatusText);
        return false;
    }
    return true;
}

void CDeviceDiscovery::OnQueryVersions(const std::function<void()>& showAbout)
{
    // 0x17 is 23, the frame type whose answers ParseVersionReport stores.
    static const BYTE kLong[11] = {0x55, 0x55, 0x17, 0, 0, 0, 0, 0, 0, 0xAA, 0xAA};
    static const BYTE kShortVersion[8] = {0x55, 0x55, 0x17, 0, 0, 0, 0xAA, 0xAA};
    static const BYTE kShortMcu[8] = {0x55, 0x55, 0x08, 0, 0, 0, 0xAA, 0xAA};
    DWORD written = 0;
    bool linkUp = m_link.m_amplifierLinkOk == 1;
    auto send = [&](FT_HANDLE handle, const BYTE* frame, DWORD length) {
        FT_Write(handle, frame, length, &written);
        Sleep(150);
    };
    if (g_controllerGeneration == 2) {
        if (m_link.m_calibrationDeviceOpen && g_calibrationDeviceModel == "TPLUX")
            send(m_link.m_hCalibrationDevice, kLong, 11);
        if (g_controllerModel == "TPLUX" && linkUp)
            send(g_hController, kLong, 11);
        if (g_amplifierModel == "KVT-52C" && linkUp) {
            send(m_link.m_hAmplifier, kLong, 11);
        } else if (g_amplifierModel == "KVT-31C" && linkUp) {
            send(m_link.m_hAmplifier, kShortVersion, 8);
            send(m_link.m_hAmplifier, kShortMcu, 8);
        }
        if (g_amplifierModel == "TRAVX" && linkUp) {
            BYTE frame[11] = {0x55, 0x55, 0x17, 0, 0, 0, 0, 0, 0, 0xAA, 0xAA};
            // Here the frame carries a sum: bytes 2 to 7 add up to 0x17, written to byte 8.
            frame[8] = CDeviceLink::FrameChecksum(frame, 11);
            send(m_link.m_hAmplifier, frame, 11);
        }
        // Leaves time for the last answers to arrive before the About box opens.
        Sleep(500);
    }
    if (showAbout)
        showAbout();
}
