/*
 * Builds and writes the command frames for the amplifier, the TPLUX controller and the calibration
 * device, and keeps the link flag and status text. An action picks a handle and a frame form by
 * model, then goes through SendLong, SendShort or SendChecked to Send. Answers are not read here;
 * they come in through the frame parsers, which update shared globals such as g_solidMode and
 * g_chamberPressure. Many commands test LinkUp first, so m_amplifierLinkOk must be set before they
 * have an effect, and a failed RequestSamples clears it again.
 */
#include "acquisition/device/DeviceLink.h"

#include <vector>

#include "acquisition/device/DeviceState.h"
#include "acquisition/device/RecordingState.h"
#include "platform/base/Clock.h"
#include "platform/base/MessageHook.h"

namespace {

const char* const kCheckLink = "请检查硬件连接是否正常？";
const char* const kValveProtocolFailed = "水阀协议发送失败，请重新发送";

bool SolidCatheter()
{
    return g_perfusionType == "固态";
}

bool WaterCatheter()
{
    return g_perfusionType == "液态";
}

} // namespace

CDeviceLink::CDeviceLink() = default;

// Adds bytes 2 to length - 4, leaving out the sync bytes, the place of the sum and the trailer.
// For 11 bytes that is 2 to 7, and callers store the result in byte 8. A total of 263 is cut to 7.
BYTE CDeviceLink::FrameChecksum(const BYTE* frame, int length)
{
    unsigned sum = 0;
    for (int i = 2; i <= length - 4; ++i)
        sum += frame[i];
    return (BYTE)(sum & 0xFF);
}

// ODDIS and duodenal tests share the oesophageal setting, colon tests the anorectal one; any other
// test gives 0.
BYTE CDeviceLink::CalibrationChamberSide()
{
    if (g_testType == "食管测压" || g_testType == "ODDIS测压" || g_testType == "十二指肠测压")
        return (BYTE)g_calChamberSideEso;
    if (g_testType == "肛直肠测压" || g_testType == "结肠测压")
        return (BYTE)g_calChamberSideAno;
    return 0;
}

// Needs both the flag left by the last opening or request and the USB link type 1002.
bool CDeviceLink::LinkUp() const
{
    return m_amplifierLinkOk == 1 && g_hardwareLinkType == 1002;
}

bool CDeviceLink::ControllerServesWaterAmplifier() const
{
    return g_controllerModel == "TPLUX" && (g_amplifierModel == "KVT-52C" || g_amplifierModel == "KVT-31C");
}

FT_STATUS CDeviceLink::Send(FT_HANDLE handle, const BYTE* frame, DWORD length)
{
    DWORD written = 0;
    return FT_Write(handle, frame, length, &written);
}

// Mind the parameter order: the first value lands in byte 8, the next two in bytes 6 and 7.
// SendLong(h, 0x01, 220) writes 55 55 01 00 00 00 00 00 DC AA AA. Byte 8 holds data, so this form
// has no checksum.
FT_STATUS CDeviceLink::SendLong(FT_HANDLE handle, BYTE command, BYTE b8, BYTE b6, BYTE b7)
{
    BYTE f[11] = {0x55, 0x55, command, 0, 0, 0, b6, b7, b8, 0xAA, 0xAA};
    return Send(handle, f, 11);
}

// The 8-byte form carries its single value in byte 5, right before the trailer.
FT_STATUS CDeviceLink::SendShort(FT_HANDLE handle, BYTE command, BYTE b5)
{
    BYTE f[8] = {0x55, 0x55, command, 0, 0, b5, 0xAA, 0xAA};
    return Send(handle, f, 8);
}

// Byte 8 belongs to the sum, so values go into bytes 3, 4 and 7 and must be in place before it is
// taken. Command 0x04 with 0x05, 0 and 0 gives 0x09.
FT_STATUS CDeviceLink::SendChecked(FT_HANDLE handle, BYTE command, BYTE b3, BYTE b4, BYTE b7)
{
    BYTE f[11] = {0x55, 0x55, command, b3, b4, 0, 0, b7, 0, 0xAA, 0xAA};
    f[8] = FrameChecksum(f, 11);
    return Send(handle, f, 11);
}

// Returns the first device that has the description and opens, with its port set up; the caller
// owns the handle. One that fails to open is passed over, and null means that none was left.
// serial may be null.
FT_HANDLE CDeviceLink::OpenByDescription(const char* description, ULONG baud, CString* serial)
{
    DWORD count = 0;
    if (FT_CreateDeviceInfoList(&count) != FT_OK || count == 0)
        return nullptr;
    std::vector<FT_DEVICE_LIST_INFO_NODE> list(count);
    if (FT_GetDeviceInfoList(list.data(), &count) != FT_OK)
        return nullptr;
    for (DWORD i = 0; i < count; ++i) {
        if (CString(list[i].Description) != description)
            continue;
        FT_HANDLE h = nullptr;
        if (FT_OpenEx(list[i].Description, FT_OPEN_BY_DESCRIPTION, &h) != FT_OK)
            continue;
        FT_SetBaudRate(h, baud);
        FT_SetTimeouts(h, m_readTimeout, m_writeTimeout);
        FT_SetDataCharacteristics(h, FT_BITS_8, FT_STOP_BITS_1, FT_PARITY_NONE);
        FT_Purge(h, FT_PURGE_RX | FT_PURGE_TX);
        if (serial)
            *serial = list[i].SerialNumber;
        return h;
    }
    return nullptr;
}

bool CDeviceLink::StartCalibrationDevice()
{
    FT_HANDLE h = OpenByDescription("TPLUX", 9600, nullptr);
    if (!h) {
        platform::ShowMessageBox("校准启动硬件设备失败,请检查硬件TPLUX连接接口");
        return false;
    }
    m_hCalibrationDevice = h;
    g_calibrationDeviceModel = "TPLUX";
    // Set before the first pressure command, so it stays 1 if that command fails; only
    // m_calibrationDeviceStarted waits for success.
    m_calibrationDeviceOpen = 1;
    BYTE side = CalibrationChamberSide();
    // The chamber side travels in byte 6. The pause keeps this frame apart from the pressure
    // command of step 1.
    SendLong(h, 0x00, 0, side);
    Sleep(20);
    if (!SendCalibrationDeviceCommand(1, side, h))
        return false;
    m_calibrationDeviceStarted = 1;
    return true;
}

// The result of the write doubles as a link test. A failure lowers m_amplifierLinkOk, and since
// LinkUp reads that flag, later calls return at once until it is raised elsewhere, for example by
// OpenAtStartup.
void CDeviceLink::RequestSamples()
{
    if (!LinkUp())
        return;
    FT_STATUS status = FT_OTHER_ERROR;
    if (SolidCatheter()) {
        // ODDIS tests with at most eight sensors are handled like anorectal ones here.
        bool wirelessAnorectal = g_amplifierModel == "TRAVX" && g_pressureSensorCount <= 8
                                 && (g_testType == "肛直肠测压" || g_testType == "ODDIS测压");
        if (g_amplifierModel == "USB RNX-31C")
            status = SendChecked(m_hAmplifier, 0x04);
        else if (wirelessAnorectal) {
            if (g_solidMode != 1)
                status = SendChecked(m_hAmplifier, 0x04);
        } else
            status = g_hasImpedance ? SendChecked(m_hAmplifier, 0x04, 0x05) : SendChecked(m_hAmplifier, 0x04);
    } else if (WaterCatheter()) {
        // The KVT-31C is asked with a short 0x05 frame, other water amplifiers with a long 0x04.
        status = g_amplifierModel == "KVT-31C" ? SendShort(m_hAmplifier, 0x05, 0) : SendLong(m_hAmplifier, 0x04, 0);
    }
    if (status == FT_OK) {
        m_amplifierLinkOk = 1;
        ++g_sampleRequestsSent;
    } else {
        m_amplifierLinkOk = 0;
        ++g_sampleRequestFailures;
    }
}

bool CDeviceLink::SendHardwareIdentify()
{
    if (!SolidCatheter() || (g_amplifierModel != "TRAVX" && g_amplifierModel != "KVT-64C"))
        return false;
    bool wireless = g_pressureSensorCount <= 8 && (g_testType == "肛直肠测压" || g_testType == "ODDIS测压")
                    && g_controllerGeneration == 2;
    // Byte 3 is 1 for the wireless setting and 2 otherwise. 0xFF is type 255, whose answer
    // ParseSolidAnorectalFrames turns into g_amplifierWorkText; the 200 ms give it time before the
    // status query.
    SendChecked(m_hAmplifier, 0xFF, wireless ? 1 : 2);
    Sleep(200);
    // This second write alone decides the result.
    return SendChecked(m_hAmplifier, 0x00) == FT_OK;
}

void CDeviceLink::SetTankPressureTo(BYTE kPa)
{
    // The controller is tested first, so a KVT-31C working with a TPLUX controller gets no short
    // frame.
    if (ControllerServesWaterAmplifier())
        SendLong(g_hController, 0x01, kPa);
    else if (g_amplifierModel == "KVT-31C")
        SendShort(m_hAmplifier, 0x01, kPa);
    else
        SendLong(m_hAmplifier, 0x01, kPa);
}

void CDeviceLink::SetTankPressure(BYTE kPa)
{
    // The vented flag is cleared even when the link is down and nothing goes out; a pressure of 0
    // leaves it as it is.
    if (kPa > 0)
        g_tankVented = 0;
    if (LinkUp())
        SetTankPressureTo(kPa);
}

void CDeviceLink::SetControllerTankPressure(FT_HANDLE handle, BYTE kPa)
{
    if (kPa > 0)
        g_tankVented = 0;
    if (LinkUp() && g_controllerModel == "TPLUX")
        SendLong(handle, 0x01, kPa);
}

// Mode 1 needs a working link; mode 2 asks only for link type 1002 and so goes out even after a
// failure has lowered the flag.
void CDeviceLink::VentTank(int mode)
{
    if (mode == 1) {
        if (!LinkUp())
            return;
        if (g_amplifierModel == "KVT-31C")
            SendShort(m_hAmplifier, 0x0E, 0);
        if (g_controllerModel == "TPLUX" || g_calibrationDeviceModel == "TPLUX") {
            // Either model name may have led here. The controller wins; the calibration device is
            // used when it is the only TPLUX.
            FT_HANDLE target = g_controllerModel == "TPLUX" ? g_hController : m_hCalibrationDevice;
            if (SendLong(target, 0x0A, 0) != FT_OK)
                platform::ShowMessageBox("TPLUX放气失败!");
        } else {
            SendLong(m_hAmplifier, 0x0A, 0);
        }
    } else if (mode == 2 && g_hardwareLinkType == 1002) {
        SendLong(ControllerServesWaterAmplifier() ? g_hController : m_hAmplifier, 0x0A, 0);
    }
}

// With a TPLUX controller the controller takes the command; a KVT-31C without one is sent nothing.
void CDeviceLink::SendCommand08(BYTE value)
{
    if (!LinkUp())
        return;
    if (ControllerServesWaterAmplifier())
        SendLong(g_hController, 0x08, value);
    else if (g_amplifierModel == "KVT-52C" && g_controllerGeneration == 1)
        SendLong(m_hAmplifier, 0x08, value);
    else if (g_amplifierModel != "KVT-31C")
        SendLong(m_hAmplifier, 0x08, value);
}

void CDeviceLink::QueryAmplifierStatus()
{
    // The KVT-31C is left out: for it, 0x05 is the sample request of RequestSamples.
    if (LinkUp() && g_amplifierModel != "KVT-31C")
        SendLong(m_hAmplifier, 0x05, 0);
}

void CDeviceLink::QueryValveState8()
{
    if (g_amplifierModel != "KVT-31C")
        return;
    Sleep(10);
    SendShort(m_hAmplifier, 0x09, 0x09);
}

void CDeviceLink::SendPressurizeOrVent(int, int, int)
{
    if (LinkUp() && g_amplifierModel != "KVT-31C")
        SendLong(m_hAmplifier, 0x0A, 0);
}

bool CDeviceLink::SendAmplifierCalibrationCommand(int step)
{
    // Both tables are indexed by step - 1 and must stay aligned: steps 1 and 2 send 0x0B with 0x32
    // = 50 and 0x96 = 150. The tests below compare against those two values, so a change here
    // needs one there.
    static const BYTE commands[4] = {0x0B, 0x0B, 0x0A, 0x0C};
    static const BYTE values[4] = {0x32, 0x96, 0x23, 0x00};
    if (step < 1 || step > 4)
        return false;
    // Step 1 begins a new run, so the old texts are replaced before the frame goes out, even if
    // the write then fails.
    if (step == 1)
        for (CString& text : m_calibrationTexts)
            text = "160";
    bool ok = SendLong(m_hAmplifier, commands[step - 1], values[step - 1]) == FT_OK;
    Sleep(20);
    // Chamber state changes only after a successful write. 50 restarts the stability count at 0,
    // 150 sets it to 1000, and both drop the last pressure of the former step.
    if (ok && values[step - 1] == 50) {
        g_chamberPressurised = 1;
        g_chamberStableTicks = 0;
        g_lastChamberPressure = 0.0f;
    } else if (ok && values[step - 1] == 150) {
        g_chamberStableTicks = 1000;
        g_lastChamberPressure = 0.0f;
    }
    return ok;
}

// Bytes 7 and 8 form one value, high byte first: step 1 sends 100, step 2 sends 150 and step 5
// sends 0x05DC = 1500. The table lists byte 7 before byte 8, while SendLong takes byte 8 first.
bool CDeviceLink::SendCalibrationDeviceCommand(int step, BYTE side, FT_HANDLE handle)
{
    // Step: command, bytes 7 and 8.
    static const BYTE frames[5][3] = {{0x0B, 0x00, 0x64}, {0x0B, 0x00, 0x96}, {0x0A, 0x00, 0x00},
                                      {0x0C, 0x00, 0x00}, {0x0B, 0x05, 0xDC}};
    if (step < 1 || step > 5)
        return false;
    if (step == 1)
        for (CString& text : m_calibrationTexts)
            text = "160";
    const BYTE* f = frames[step - 1];
    FT_STATUS status = FT_OTHER_ERROR;
    // A failed write is tried again, three writes at most. Step 3 is also repeated while
    // g_chamberPressure, refreshed by type 12 frames, is 14.5 or more; if it stays there, the
    // result is still true because the last write succeeded.
    for (int attempt = 0; attempt < 3; ++attempt) {
        status = SendLong(handle, f[0], f[2], side, f[1]);
        Sleep(20);
        if (status != FT_OK)
            continue;
        if (step == 3 && g_chamberPressure >= 14.5f)
            continue;
        break;
    }
    if (status != FT_OK)
        return false;
    // f[2] is the low byte alone: 0x64 of step 1 and 0x96 of step 2 match, while 0xDC = 220 of
    // step 5 leaves the chamber state as it is.
    if (f[2] == 100) {
        g_chamberPressurised = 1;
        g_chamberStableTicks = 0;
        g_lastChamberPressure = 0.0f;
    } else if (f[2] == 150) {
        g_chamberStableTicks = 1000;
        g_lastChamberPressure = 0.0f;
    }
    return true;
}

// Command 0x02 opens and 0x03 closes. In long frames byte 8 selects the valve: 3 in valve mode 1;
// in mode 2 it is 2 for valve 1 and 1 for valve 2.
void CDeviceLink::OnOpenValve1()
{
    if (g_valveMode == 1) {
        if (!LinkUp())
            return;
        if (g_amplifierModel == "KVT-31C") {
            SendShort(m_hAmplifier, 0x02, 0x01);
            g_valve1Command = 1;
        }
        SendLong(m_hAmplifier, 0x02, 3);
        return;
    }
    if (g_valveMode != 2)
        return;
    // A lowered flag is reported to the user; a link type other than 1002 ends silently at the
    // next test.
    if (!m_amplifierLinkOk) {
        platform::ShowMessageBox(kCheckLink);
        return;
    }
    if (!LinkUp())
        return;
    if (g_amplifierModel == "KVT-31C") {
        // The frame goes out twice, 10 ms apart, and the second write decides whether the valve
        // globals change.
        SendShort(m_hAmplifier, 0x02, 0x01);
        Sleep(10);
        if (SendShort(m_hAmplifier, 0x02, 0x01) == FT_OK) {
            g_valve1Command = 1;
            g_valve1State = 0;
        } else {
            platform::ShowMessageBox(kValveProtocolFailed);
        }
    } else {
        Sleep(100);
        SendLong(m_hAmplifier, 0x02, 2);
        g_valve1Command = 1;
    }
}

void CDeviceLink::OnCloseValve1()
{
    // Tested before the valve mode, so the box appears in mode 1 too, unlike in OnOpenValve1.
    if (!m_amplifierLinkOk) {
        platform::ShowMessageBox(kCheckLink);
        return;
    }
    if (!LinkUp())
        return;
    bool eight = g_amplifierModel == "KVT-31C";
    if (g_valveMode == 1) {
        if (eight) {
            SendShort(m_hAmplifier, 0x03, 0x01);
            g_valve1Command = 0;
        } else {
            Sleep(100);
            SendLong(m_hAmplifier, 0x03, 3);
        }
    } else if (g_valveMode == 2) {
        if (eight) {
            SendShort(m_hAmplifier, 0x03, 0x01);
            Sleep(10);
            if (SendShort(m_hAmplifier, 0x03, 0x01) == FT_OK) {
                g_valve1Command = 0;
                g_valve1State = 0;
            } else {
                platform::ShowMessageBox(kValveProtocolFailed);
            }
        } else {
            Sleep(100);
            SendLong(m_hAmplifier, 0x03, 2);
            g_valve1Command = 0;
        }
    }
}

void CDeviceLink::OnOpenValve2()
{
    if (g_valveMode == 1) {
        platform::ShowMessageBox("此系统是单阀控制，无需操作2号阀!");
        return;
    }
    // With the flag down nothing is sent, and the box below tells the user why.
    if (LinkUp() && g_valveMode == 2) {
        Sleep(100);
        SendLong(m_hAmplifier, 0x02, 1);
        g_valve2Command = 1;
    }
    if (!m_amplifierLinkOk)
        platform::ShowMessageBox(kCheckLink);
}

void CDeviceLink::OnCloseValve2()
{
    if (g_valveMode == 1) {
        platform::ShowMessageBox("此系统是单阀控制，无需操作2号阀!");
        return;
    }
    if (LinkUp() && g_valveMode == 2) {
        Sleep(100);
        SendLong(m_hAmplifier, 0x03, 1);
        // Records what was requested; the valve's own answer is not awaited.
        g_valve2Command = 0;
    }
    if (!m_amplifierLinkOk)
        platform::ShowMessageBox(kCheckLink);
}

void CDeviceLink::OnRestartBluetoothConfig()
{
    if (!LinkUp())
        return;
    if (g_amplifierModel == "USB RNX-31C") {
        FT_STATUS status = SendChecked(m_hAmplifier, 0x08);
        if (status == FT_OK)
            platform::ShowMessageBox("设备关闭成功");
        else if (status == FT_INVALID_HANDLE)
            platform::ShowMessageBox("接口无效");
        // Gives the frame time to leave before the port is closed.
        Sleep(50);
    }
    FT_Close(m_hAmplifier);
    // With null here, OpenDevices opens the amplifier anew without closing the old handle a second
    // time.
    m_hAmplifier = nullptr;
}

bool CDeviceLink::SendSolidCommand(BYTE type)
{
    if (!SolidCatheter() || (g_amplifierModel != "TRAVX" && g_amplifierModel != "KVT-64C")) {
        platform::ShowMessageBox("该配置不支持蓝牙管理");
        return false;
    }
    bool sampling = type == 0x1E;
    // Type 0x1E carries 4 and 1 in bytes 3 and 4, other types zeros; byte 7 is 1 for all. The sum
    // for 0x1E is 30 + 4 + 1 + 1 = 36.
    if (SendChecked(m_hAmplifier, type, sampling ? 0x04 : 0, sampling ? 0x01 : 0, 0x01) != FT_OK) {
        platform::ShowMessageBox("发送蓝牙命令失败，请检查接口");
        return false;
    }
    return true;
}

void CDeviceLink::OnBluetoothSettingsMode()
{
    // The mode changes when the device's type 240 frame is parsed (0xF0 is 240), not on sending,
    // so a second call before that answer sends the command again.
    if (g_solidMode == 1) {
        platform::ShowMessageBox("当前已经为蓝牙设置模式");
        return;
    }
    SendSolidCommand(0xF0);
}

void CDeviceLink::OnSamplingMode() { SendSolidCommand(0x1E); }

bool CDeviceLink::OnSearchMac()
{
    // A failed write returns here and keeps the former list.
    if (!SendSolidCommand(0x06))
        return false;
    // The list of the last search is gone until the receiver reports the new one.
    g_macCount = 0;
    platform::ShowMessageBox("设备正在搜索蓝牙MAC，请稍等...");
    return true;
}

// When this is false, the restart and address commands return without a message.
bool CDeviceLink::ServesBluetoothSender() const
{
    return g_amplifierModel == "TRAVX" && g_pressureSensorCount <= 8 && SolidCatheter();
}

void CDeviceLink::OnRestartReceiver()
{
    // Byte 3 names the end to restart, 2 for the receiver and 1 for the sender; the type 8 answer
    // uses the same numbers.
    if (ServesBluetoothSender() && SendChecked(m_hAmplifier, 0x08, 0x02) != FT_OK)
        platform::ShowMessageBox("重启蓝牙接收端失败");
}

void CDeviceLink::OnRestartSender()
{
    if (ServesBluetoothSender() && SendChecked(m_hAmplifier, 0x08, 0x01) != FT_OK)
        platform::ShowMessageBox("重启蓝牙发送端失败");
}

// mac must point to five readable bytes. They fill bytes 3 to 7, which the sum covers together
// with the command byte.
void CDeviceLink::WriteBluetoothMac(const BYTE* mac)
{
    if (!ServesBluetoothSender())
        return;
    BYTE f[11] = {0x55, 0x55, 0x07, mac[0], mac[1], mac[2], mac[3], mac[4], 0, 0xAA, 0xAA};
    f[8] = FrameChecksum(f, 11);
    if (Send(m_hAmplifier, f, 11) != FT_OK)
        platform::ShowMessageBox("重启蓝牙发送端失败");
}

// The tank device: the TPLUX controller when there is one, else the amplifier.
FT_HANDLE CDeviceLink::TankDevice() const
{
    return g_controllerModel == "TPLUX" ? g_hController : m_hAmplifier;
}

// Tank commands go out on the USB link only.
void CDeviceLink::OnVentTank()
{
    if (g_hardwareLinkType != 1002)
        return;
    // Vents by asking for a pressure of 0 with command 0x01, where VentTank sends 0x0A.
    SendLong(TankDevice(), 0x01, 0);
    m_tankVented = 1;
    g_tankVented = 1;
}

void CDeviceLink::FlushAtHighPressure()
{
    if (g_hardwareLinkType != 1002)
        return;
    // The value must fit one byte, at most 255. The flag set below stays until RestoreTankPressure
    // clears it, so the two calls belong together.
    SendLong(TankDevice(), 0x01, 220);
    m_tankRegulationOff = 1;
}

void CDeviceLink::RestoreTankPressure(BYTE kPa)
{
    if (g_hardwareLinkType != 1002)
        return;
    SendLong(TankDevice(), 0x01, kPa);
    m_tankRegulationOff = 0;
    g_tankVented = 0;
}

void CDeviceLink::PollControllerStatus()
{
    if (g_hardwareLinkType != 1002)
        return;
    // In generation 1 the amplifier is asked for the state, in generation 2 the controller.
    if (g_controllerGeneration == 1) {
        FT_STATUS status = g_amplifierModel == "KVT-52C" ? SendLong(m_hAmplifier, 0x05, 0)
                                                         : SendShort(m_hAmplifier, 0x06, 0);
        if (status != FT_OK) {
            m_amplifierLinkOk = 0;
            m_portStatusText = "状态:USB端口工作异常...";
        }
    } else if (g_controllerGeneration == 2) {
        if (g_amplifierModel == "KVT-52C" && SendLong(g_hController, 0x05, 0) != FT_OK) {
            // ERROR no longer equals TPLUX, so TankDevice and ControllerServesWaterAmplifier stop
            // choosing the controller and tank commands go to the amplifier, whose link flag stays
            // up.
            g_controllerModel = "ERROR";
            m_portStatusText = "状态:TPLUX-USB端口工作异常...";
        } else if (g_amplifierModel == "KVT-31C" && SendLong(g_hController, 0x05, 0) != FT_OK) {
            // With a KVT-31C the same failure lowers the whole link, and commands that test LinkUp
            // stop.
            m_amplifierLinkOk = 0;
            m_portStatusText = "状态:TPLUX-USB端口工作异常...";
        }
    }
}

void CDeviceLink::QueryPumpState()
{
    // A failure here changes the status text but not the link flag.
    FT_STATUS status = ControllerServesWaterAmplifier() ? SendLong(g_hController, 0x0F, 0x0F)
                                                        : SendLong(m_hAmplifier, 0x0D, 0x0D);
    if (status != FT_OK)
        m_portStatusText = "状态:电子恒压控制器端口工作异常...";
}

void CDeviceLink::QueryControllerState(FT_HANDLE handle)
{
    if (g_hardwareLinkType == 1002 && SendLong(handle, 0x05, 0) != FT_OK)
        m_portStatusText = "状态:TPLUX-USB端口工作异常...";
}

void CDeviceLink::QueryControllerChamber()
{
    // 0x0C is 12, the frame type from which ParseSolidFrames takes the chamber pressure.
    if (g_hardwareLinkType == 1002 && SendLong(g_hController, 0x0C, 0) != FT_OK) {
        m_amplifierLinkOk = 0;
        m_portStatusText = "状态:USB端口工作异常...";
    }
}

void CDeviceLink::OnZero()
{
    if (g_markPlaced) {
        platform::ShowMessageBox("正在进行测压检查，不允许置零操作");
        return;
    }
    // FlushAtHighPressure asks for 220, above this limit; a baseline taken during a flush would
    // contain its pressure.
    if (WaterCatheter() && g_tankPressure[1] >= 155) {
        platform::ShowMessageBox("高压冲水时，不允许调整基线");
        return;
    }
    // No command is sent. These globals arm the zeroing, and clearing the count and the done flag
    // makes it start from no samples.
    g_zeroingActive = 1;
    g_zeroDone = 0;
    g_zeroSampleCount = 0;
}

// Generation 1 is shut out at exactly eight sensors: with 4 it qualifies, with 8 it does not,
// while generation 2 qualifies with both.
bool CDeviceLink::UsesWirelessAnorectalProtocol() const
{
    return g_amplifierModel == "TRAVX" && g_pressureSensorCount <= 8 && !WaterCatheter()
           && g_testType != "食管测压" && !(g_controllerGeneration == 1 && g_pressureSensorCount == 8);
}
