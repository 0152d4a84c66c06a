/*
 * Polls the amplifier, the pressure controller and the calibration device through the FTDI driver,
 * and reopens them after a failure. Each read method first asks how many bytes wait and leaves
 * short amounts in the driver. Amplifier bytes gather in g_rawRing for CDataDeal, while the other
 * two devices send 11-byte frames that HandleDeviceFrame decodes. A failed status call marks the
 * device as down, which stops its polling until one of the open or check methods restores it.
 */
#include <algorithm>
#include <new>
#include <vector>

#include "acquisition/device/DeviceDiscovery.h"
#include "acquisition/device/DeviceState.h"
#include "acquisition/device/ErrorLog.h"
#include "acquisition/device/RecordingControl.h"
#include "acquisition/device/RecordingState.h"
#include "platform/base/Clock.h"

namespace {

// A frame is 55 55, a type byte, six data bytes and AA AA. With exactly 11 bytes only offset 0 can
// match.
bool FrameAt(const BYTE* b, int i, int count)
{
    return i + 10 < count && b[i] == 0x55 && b[i + 1] == 0x55 && b[i + 9] == 0xAA && b[i + 10] == 0xAA;
}

// The handle is cleared after closing, so a second call does nothing and later tests see that no
// device is open.
void CloseHandle(FT_HANDLE& handle)
{
    if (handle)
        FT_Close(handle);
    handle = nullptr;
}

} // namespace

void CRecordingControl::ReadAmplifier()
{
    if (m_amplifierLinkOk != 1 || g_hardwareLinkType != 1002)
        return;
    DWORD waiting = 0;
    if (FT_GetStatus(m_hAmplifier, &waiting, nullptr, nullptr) != FT_OK) {
        // With the flag at 0 this poll and ReadController both return at once, until
        // CheckAmplifierPort sets it to 1 again.
        m_amplifierLinkOk = 0;
        CyclePortRecovery();
        m_portStatusText = "状态:USB端口工作异常...";
        return;
    }
    DWORD threshold = UsesWirelessAnorectalProtocol() ? 7 : 11;
    if (waiting < threshold) {
        // The eleventh short poll in a row sends an identification to get the amplifier talking.
        // Outside a recording the count goes on growing, so the first short poll of a recording
        // may send one right away.
        if (++m_amplifierIdlePolls > 10 && m_recording) {
            SendHardwareIdentify();
            m_amplifierIdlePolls = 0;
        }
        return;
    }
    m_amplifierIdlePolls = 0;
    std::vector<BYTE> bytes;
    int count = std::min(ReadWaiting(m_hAmplifier, waiting, bytes), kRawRingSize);
    if (count < 0)
        return;
    // When the new bytes do not fit behind the old ones, the old ones are dropped and the new ones
    // start at index 0. g_parserReset is raised in the same step because the positions in the ring
    // have changed.
    if (count > kRawRingSize - g_rawRingCount) {
        std::fill(g_rawRing, g_rawRing + kRawRingSize, 0);
        g_rawRingCount = 0;
        g_parserReset = 1;
    }
    for (int i = 0; i < count; ++i)
        g_rawRing[g_rawRingCount++] = bytes[i];
    if (g_amplifierModel == "USB RNX-31C"
        || (g_amplifierModel == "TRAVX" && g_testType == "肛直肠测压" && g_perfusionType == "固态"
            && g_pressureSensorCount <= 8))
        m_solidRingFill = g_rawRingCount;

    // The parser gets all bytes held in the ring, not just the new ones, so a frame split between
    // two reads can be found whole.
    if (g_perfusionType == "固态")
        m_dataDeal.ParseFrames(0, g_rawRing, g_rawRingCount);
    else if (g_perfusionType == "液态")
        m_dataDeal.ParseFrames(1, g_rawRing, g_rawRingCount);
}

// Reads the waiting bytes; the count of those that came, or -1 when no buffer could be had.
int CRecordingControl::ReadWaiting(FT_HANDLE handle, DWORD waiting, std::vector<BYTE>& bytes)
{
    try {
        bytes.resize(waiting);
    } catch (const std::bad_alloc&) {
        // The -1 passes through the callers' checks: ReadAmplifier returns, and the frame loop of
        // ReadCalibrationDevice does not run.
        return -1;
    }
    DWORD read = 0;
    FT_Read(handle, bytes.data(), waiting, &read);
    return (int)std::min(read, waiting);
}

// The caller must have checked with FrameAt that f starts a complete frame. Pressures are two
// bytes, high byte first: 1 and 44 give 300. The types 5 and 7 count only from the controller.
void CRecordingControl::HandleDeviceFrame(const BYTE* f, bool controller)
{
    switch (f[2]) {
    case 5:
        if (controller) {
            g_reservoirPressure = f[5] * 256 + f[6];
            g_tankPressure[1] = f[3] * 256 + f[4];
        }
        break;
    case 7:
        if (controller && f[6] == 0 && f[7] == 0) {
            if (f[8] == 1)
                m_pumpLockText = ",气泵锁定。";
            else if (f[8] == 2)
                m_pumpLockText = "，气泵解锁。";
        }
        break;
    case 12:
        // The device sends tenths of a kPa: bytes 3 and 232 make 1000, shown as 100.00 kPa.
        g_chamberPressureTenths = (float)(f[7] * 256 + f[8]);
        g_chamberPressure = g_chamberPressureTenths / 10.0f;
        g_calibrationStatusText.Format("校准腔压力:%.2fkPa", g_chamberPressure);
        break;
    case 23: {
        // The controller and the calibration controller answer alike; each has its own slot.
        CString& slot = controller ? g_controllerVersionText : g_calibrationVersionText;
        const CString device = controller ? "电子恒压控制器" : "校准控制器";
        // Only 6 in this byte marks a usable version answer. The version byte holds two
        // half-bytes, so 0x23 is shown as V=2.3.
        if (f[7] == 6) {
            CString date;
            date.Format("日期:%d年%d月%d日,版本号:V=%d.%d\n", f[3], f[4], f[5], f[6] / 16, f[6] % 16);
            slot = device + "MCU版本" + date;
        } else {
            slot = device + "版本获取失败!\n";
        }
        break;
    }
    default:
        break;
    }
}

void CRecordingControl::ReadController()
{
    if (m_amplifierLinkOk != 1 || g_controllerModel != "TPLUX")
        return;
    DWORD waiting = 0;
    if (FT_GetStatus(g_hController, &waiting, nullptr, nullptr) != FT_OK) {
        // Any name other than "TPLUX" stops this poll and lets OpenController try again.
        g_controllerModel = "ERROR";
        CyclePortRecovery();
        m_portStatusText = "状态:TPLUX USB端口工作异常...";
        return;
    }
    if (waiting < 11) {
        if (++m_controllerIdlePolls > 10) {
            m_controllerIdlePolls = 0;
            FT_ResetDevice(g_hController);
        }
        return;
    }
    m_controllerIdlePolls = 0;
    std::vector<BYTE> buffer(kControllerBufferSize);
    int carried = std::clamp(g_controllerCarryCount, 0, kControllerBufferSize);
    // The start of a frame cut off by the last read goes in front of the new bytes. If 4 bytes
    // were carried, the next 7 complete the frame. The read is limited to the room left, and the
    // rest stays in the driver.
    std::copy(g_controllerCarry, g_controllerCarry + carried, buffer.begin());
    g_controllerCarryCount = 0;
    DWORD room = (DWORD)(kControllerBufferSize - carried);
    DWORD read = 0;
    FT_Read(g_hController, buffer.data() + carried, std::min(waiting, room), &read);
    int count = carried + (int)std::min(read, room);

    for (int i = 0; i + 1 < count;) {
        if (buffer[i] != 0x55 || buffer[i + 1] != 0x55) {
            ++i;
            continue;
        }
        if (FrameAt(buffer.data(), i, count)) {
            HandleDeviceFrame(&buffer[i], true);
            // A whole frame is skipped at once, so data bytes that happen to be 55 55 are not
            // taken for a new start.
            i += 11;
            continue;
        }
        // Only a frame cut off by the end of the read waits for the next poll; a complete
        // one with a wrong trailer is passed over, so it cannot hold up the buffer.
        if (i + 10 >= count) {
            g_controllerCarryCount = count - i;
            std::copy(buffer.begin() + i, buffer.begin() + count, g_controllerCarry);
        }
        ++i;
    }
}

void CRecordingControl::ReadCalibrationDevice()
{
    if (!m_calibrationDeviceOpen || (g_calibrationDeviceModel != "KVT-64C" && g_calibrationDeviceModel != "TPLUX"))
        return;
    DWORD waiting = 0;
    if (FT_GetStatus(m_hCalibrationDevice, &waiting, nullptr, nullptr) != FT_OK) {
        m_calibrationDeviceOpen = 0;
        CyclePortRecovery();
        m_portStatusText = "状态:KVT-64C USB端口工作异常...";
        return;
    }
    if (waiting < 11) {
        FT_ResetDevice(m_hCalibrationDevice);
        return;
    }
    std::vector<BYTE> bytes;
    int count = ReadWaiting(m_hCalibrationDevice, waiting, bytes);
    // Every offset is tried, so stray bytes before a frame do no harm. Nothing is carried to the
    // next poll, and types other than 12 and 23 are ignored.
    for (int i = 0; i + 10 < count; ++i)
        if (FrameAt(bytes.data(), i, count) && (bytes[i + 2] == 12 || bytes[i + 2] == 23))
            HandleDeviceFrame(&bytes[i], false);
}

// True only for the call that actually opened the controller; one already open gives false, as
// does a system without liquid perfusion.
bool CRecordingControl::OpenController()
{
    if (g_controllerGeneration != 2 || g_controllerModel == "TPLUX")
        return false;
    try {
        // Only a controller that failed is cycled and let go; a system that never had one
        // looks for it quietly, without a 2 s pause and a log line on every tick.
        if (g_hController) {
            CyclePortRecovery();
            CloseHandle(g_hController);
        }
        if (g_perfusionType != "液态")
            return false;
        CString serial;
        g_hController = OpenByDescription("TPLUX", 9600, &serial);
        if (!g_hController)
            return false;
        m_controllerSerial = serial;
        g_controllerModel = "TPLUX";
        return true;
    } catch (...) {
        return false;
    }
}

bool CRecordingControl::ReopenAmplifier()
{
    // The handles that the walk reopens are closed first: a device still held would not open.
    CloseHandle(m_hAmplifier);
    CloseHandle(g_hController);
    CDeviceDiscovery discovery(*this);
    // The USB serial search runs only when the first walk opened nothing.
    bool opened = discovery.OpenDevices() || discovery.OpenUsbSerialAmplifier();
    if (!g_controllerModel.IsEmpty())
        m_controllerSerial = discovery.m_controllerSerial;
    return opened;
}

bool CRecordingControl::CheckAmplifierPort()
{
    // Each failed attempt includes the 2 s pause of CyclePortRecovery, so two failures hold the
    // caller for at least 4 s.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (ReopenAmplifier()) {
            FT_ResetDevice(m_hAmplifier);
            // The handle is new, so the timeouts have to be set again before polling resumes.
            FT_SetTimeouts(m_hAmplifier, m_readTimeout, m_writeTimeout);
            m_amplifierLinkOk = 1;
            m_portStatusText = "状态:USB端口工作正常...";
            return true;
        }
        CyclePortRecovery();
        m_portStatusText = "状态:USB端口工作异常...";
    }
    return false;
}

bool CRecordingControl::CheckCalibrationDevicePort()
{
    CloseHandle(m_hCalibrationDevice);
    if (CDeviceDiscovery(*this).OpenCalibrationAmplifier()) {
        FT_ResetDevice(m_hCalibrationDevice);
        FT_SetTimeouts(m_hCalibrationDevice, m_readTimeout, m_writeTimeout);
        m_calibrationDeviceOpen = 1;
        m_portStatusText = "状态:KVT-64C USB端口工作正常...";
        return true;
    }
    CyclePortRecovery();
    return true;
}

void CRecordingControl::CyclePortRecovery()
{
    // All three ports are cycled whichever device failed, so a fault on one also interrupts the
    // others. The pause gives the devices time to reappear on the bus, and the calling thread is
    // blocked meanwhile.
    FT_CyclePort(m_hAmplifier);
    FT_CyclePort(m_hCalibrationDevice);
    FT_CyclePort(g_hController);
    Sleep(2000);
    WriteErrorLog("执行FT_CyclePort,模拟USB插拔FTDI,重启USB...");
}
