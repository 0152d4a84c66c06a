#pragma once
// Finding and opening the devices of the acquisition window by their USB descriptions: the
// amplifier, the constant-pressure controller and the calibration device of solid systems.
// Works on the window's handles and link flag (CDeviceLink) and the device globals.
#include <functional>
#include <vector>

#include "acquisition/device/DeviceLink.h"

class CDeviceDiscovery {
public:
    explicit CDeviceDiscovery(CDeviceLink& link) : m_link(link) {}

    // Walks the device list once and opens what the device table matches, then the older
    // water amplifier; true when a controller or an amplifier was opened.
    bool OpenDevices();
    bool OpenUsbSerialAmplifier();
    // The calibration device of a solid system into m_hCalibrationDevice.
    bool OpenCalibrationController();
    bool OpenCalibrationAmplifier();
    // The opening at window start on the USB link. False when a solid study found no device
    // (the box was shown and the window must close).
    bool OpenAtStartup();
    // Version query of the Help menu; the About box is shown through showAbout.
    void OnQueryVersions(const std::function<void()>& showAbout);

    // A device was found that this user may not open (the link layer's enumeration says so).
    static bool AccessRefused();
    static const char* const kAccessRefusedText;

    // Port set-up of every opened device.
    static void SetUpPort(FT_HANDLE handle, ULONG baud, DWORD readTimeout, DWORD writeTimeout);

    CString m_controllerSerial;
    CString m_calibrationSerial;   // of the device the calibration openers examined last

private:
    bool ReadDeviceList(std::vector<FT_DEVICE_LIST_INFO_NODE>& nodes);
    bool OpenCalibrationDevice(const char* description, const char* invalidText);

    CDeviceLink& m_link;
};
