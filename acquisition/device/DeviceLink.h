#pragma once
// The device side of the acquisition window: the device handles and the link flag, and every
// frame that the window sends to the amplifier, the constant-pressure controller and the
// calibration device. The acquisition window derives from it, so these are its members.
#include "platform/base/CString.h"
#include "platform/usb/Ftd2xx.h"

class CDeviceLink {
public:
    CDeviceLink();

    // The sum of bytes 2 to length - 4, modulo 256 (stored by the caller in byte length - 3).
    static BYTE FrameChecksum(const BYTE* frame, int length);
    // The calibration-chamber side of the study type: 1 left, 2 right, 0 for other types.
    static BYTE CalibrationChamberSide();

    // Opens the "TPLUX" as the calibration device and starts it on the study's chamber side.
    bool StartCalibrationDevice();

    // Senders.
    void RequestSamples();
    bool SendHardwareIdentify();
    void SetTankPressure(BYTE kPa);
    void SetControllerTankPressure(FT_HANDLE handle, BYTE kPa);
    void VentTank(int mode);
    void SendCommand08(BYTE value);
    void QueryAmplifierStatus();
    void QueryValveState8();
    void SendPressurizeOrVent(int pressurise, int value, int unused);
    bool SendAmplifierCalibrationCommand(int step);
    bool SendCalibrationDeviceCommand(int step, BYTE side, FT_HANDLE handle);
    void OnOpenValve1();
    void OnCloseValve1();
    void OnOpenValve2();
    void OnCloseValve2();
    void OnRestartBluetoothConfig();
    bool SendSolidCommand(BYTE type);
    void OnBluetoothSettingsMode();
    void OnSamplingMode();
    // Asks the receiver for the senders in reach; the list found before is dropped.
    bool OnSearchMac();
    void OnRestartReceiver();
    void OnRestartSender();
    void WriteBluetoothMac(const BYTE* mac);
    void OnVentTank();
    void FlushAtHighPressure();
    // The check pressure to the tank device, on the USB link only.
    void RestoreTankPressure(BYTE kPa);
    void PollControllerStatus();
    void QueryPumpState();
    void QueryControllerState(FT_HANDLE handle);
    void QueryControllerChamber();
    void OnZero();
    bool UsesWirelessAnorectalProtocol() const;
    // The wireless receiver of a solid catheter of at most 8 sensors: restarts and pairing.
    bool ServesBluetoothSender() const;

    FT_HANDLE m_hAmplifier = nullptr;
    FT_HANDLE m_hCalibrationDevice = nullptr;
    int m_amplifierLinkOk = 0;
    BYTE m_calibrationDeviceOpen = 0;
    BYTE m_calibrationDeviceStarted = 0;
    BYTE m_tankRegulationOff = 0;     // a flush or the 150 kPa hold is in force
    BYTE m_tankVented = 0;            // vented: the next constant pressure is sent even when unchanged
    DWORD m_readTimeout = 500;
    DWORD m_writeTimeout = 1000;
    CString m_calibrationTexts[160];
    CString m_portStatusText;         // status pane 0

protected:
    // Opens the first listed device of the description that opens, set up for the link.
    FT_HANDLE OpenByDescription(const char* description, ULONG baud, CString* serial);

protected:
    FT_HANDLE TankDevice() const;
    bool LinkUp() const;
    bool ControllerServesWaterAmplifier() const;
    static FT_STATUS Send(FT_HANDLE handle, const BYTE* frame, DWORD length);
    static FT_STATUS SendLong(FT_HANDLE handle, BYTE command, BYTE b8, BYTE b6 = 0, BYTE b7 = 0);
    static FT_STATUS SendShort(FT_HANDLE handle, BYTE command, BYTE b5);
    static FT_STATUS SendChecked(FT_HANDLE handle, BYTE command, BYTE b3 = 0, BYTE b4 = 0, BYTE b7 = 0);

private:
    void SetTankPressureTo(BYTE kPa);
};
