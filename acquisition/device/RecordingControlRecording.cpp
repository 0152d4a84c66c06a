/*
 * Starts, stops and winds down a recording on the connected pressure hardware. The start menu
 * tests device mode and catheter configuration, then the study state is reset, the tank pressure
 * set, the valves opened and the timers started. A stop marks the recording as ended before it
 * lowers the tank, closes the valves and saves the data or reports that there is too little.
 * Sample and event counts, device models and the perfusion type are globals shared with the timer
 * polls, and the device steps choose their commands by them. Catheter depths are kept both as a
 * full history and as a fixed table.
 */
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "acquisition/device/DeviceDiscovery.h"
#include "acquisition/device/DeviceState.h"
#include "acquisition/device/RecordingControl.h"
#include "acquisition/device/RecordingState.h"
#include "acquisition/device/StudyState.h"
#include "platform/base/Clock.h"
#include "platform/base/MessageHook.h"
#include "platform/base/Path.h"

namespace {

const UINT kOkCancel = 1;
const UINT kIconInformation = 0x40;
const char* const kInfoCaption = "信息提示...";

bool Water()
{
    return g_perfusionType == "液态";
}

bool Solid()
{
    return g_perfusionType == "固态";
}

// "-3D" after the first character of the model text.
bool ThreeDCatheter()
{
    return g_catheterModel.GetLength() > 1 && g_catheterModel.Mid(1).Find("-3D") >= 0;
}

// The generation is set in the main window's system settings (系统配置).
const char* const kSecondGenerationMismatch =
    "该硬件设备是第二代电子恒压控制器，系统配置电子恒压控制器选择不符，请重新设置！";
const char* const kFirstGenerationMismatch =
    "该硬件设备是第一代电子恒压控制器，系统配置电子恒压控制器选择不符，请重新设置！";

// A device that is there but may not be opened is not a missing one.
const char* NotFound(const char* text)
{
    return CDeviceDiscovery::AccessRefused() ? CDeviceDiscovery::kAccessRefusedText : text;
}

bool Refuse(const char* text, bool ownTitle = true)
{
    if (ownTitle)
        platform::ShowMessageBox(text, kInfoCaption, kOkCancel);
    else
        platform::ShowMessageBox(text);
    return false;
}

// A slot as the table constructs it.
bool IsClear(const eventslot& e)
{
    // ResetEventSlots leaves a slot alone when this returns true, so a field added to eventslot
    // needs its test here or it would keep its old value.
    return !e.used && !e.sample && e.value == -1 && !e.resultCode && e.name.IsEmpty() && e.second.IsEmpty()
           && e.text.IsEmpty() && !e.labelWidth && !e.labelHeight && !e.labelRow && !e.ordinal && !e.seconds;
}

void WriteFrame(FT_HANDLE handle, const BYTE* frame, DWORD length)
{
    DWORD written = 0;
    FT_Write(handle, frame, length, &written);
}

} // namespace

bool CRecordingControl::CheckDeviceModeForRecording()
{
    if (!UsesWirelessAnorectalProtocol())
        return true;
    // Any mode other than 3 gets one command and 200 ms before g_solidMode is tested again; only 3
    // lets the recording start.
    if (g_solidMode != 3) {
        SendSolidCommand(0x1E);
        Sleep(200);
    }
    if (g_solidMode == 3)
        return true;
    const char* mode = g_solidMode == 1 ? "当前为蓝牙设置模式" : g_solidMode == 2 ? "当前为用户设置模式" : "";
    platform::ShowMessageBox(CString(mode) + ",无法进行采样记录,请设置用户模式");
    return false;
}

// Runs the tests in order and stops at the first that fails, with its message. The detected
// amplifier and controller models are compared with the generation chosen in the settings, so the
// same hardware can pass or be refused after a change of that setting.
bool CRecordingControl::CheckCatheterConfiguration()
{
    const CString& amp = g_amplifierModel;
    if (Solid()) {
        if (g_solidCatheterMake == 1 && g_temperatureSensorCount <= 0)
            return Refuse("该导管配置错误，未发现温度传感器配置！");
        if (amp == "TRAVX" && g_controllerGeneration == 1)
            return Refuse(kSecondGenerationMismatch);
        if (amp == "KVT-64C" && g_controllerGeneration == 2)
            return Refuse(kFirstGenerationMismatch);
    }
    if (g_controllerModel == "TPLUX" && m_amplifierLinkOk == 1 && g_controllerGeneration == 1)
        return Refuse(kSecondGenerationMismatch);
    if (g_controllerGeneration == 1 && Water() && amp != "KVT-52C")
        return Refuse(NotFound("当前硬件配置为第一代电子恒压控制器，未发现电子放大器设备，请查看设备连接是否正常!"));
    if (g_controllerGeneration == 2) {
        bool waterAmplifier = amp == "KVT-52C" || amp == "KVT-31C";
        if (Water() && !waterAmplifier)
            return Refuse(NotFound("该设备是第二代电子恒压控制器，未发现电子放大器设备，请查看设备连接是否正常!"), false);
        // A missing TPLUX controller is left to the user: the box returns 1 for OK and the check
        // goes on, while any other answer ends it with false.
        if (Water() && g_controllerModel != "TPLUX"
            && platform::ShowMessageBox("当前水灌注测压，未发现有电子恒压控制器设备，请确认继续使用吗？", kInfoCaption,
                                        kOkCancel | kIconInformation)
                   != 1)
            return false;
        if (Solid() && amp != "TRAVX")
            return Refuse(NotFound("该设备是第二代电子恒压控制器，未发现多通道固态信号处理器设备，请查看设备连接是否正常!"),
                          false);
    }
    if (amp == "KVT-31C" && g_pressureSensorCount > 8)
        return Refuse("该设备8通道电子放大器，当前选择导管通道数超出设备规定范围，请选择8通道测压导管!", false);
    return true;
}

// Reads up to 24 lines, one raw level per channel. In a shorter file the remaining channels keep
// the levels they had, and a line that does not start with a number gives 0. False means that the
// file could not be opened.
bool CRecordingControl::LoadIdlingLevels()
{
    const char* name = g_amplifierModel == "KVT-31C" ? "\\iniPara\\KVT31CIdlingParams.txt" : "\\iniPara\\KVT52CIdlingParams.txt";
    std::ifstream file(NativePath(g_exeDir + name));
    if (!file) {
        platform::ShowMessageBox("无法打开放大器空载配置文件", "ERROR", kOkCancel);
        return false;
    }
    try {
        std::string line;
        for (int channel = 0; channel < 24 && std::getline(file, line); ++channel)
            g_idleRawLevels[channel] = std::atoi(line.c_str());
    } catch (...) {
    }
    return true;
}

// Keeps the slots below g_eventCount and returns the others to their constructed state: with a
// count of 3, slots 0 to 2 stay and slot 3 onward is cleared. A new recording therefore sets the
// count to 0 before this call, while a continued one keeps its marks. The clamp stops a count
// outside the table from moving the loop's start out of range.
void CRecordingControl::ResetEventSlots()
{
    ReserveEventSlots();
    g_eventCount = std::clamp(g_eventCount, 0, kEventSlotCount);
    for (int i = g_eventCount; i < kEventSlotCount; ++i)
        if (!IsClear(g_eventSlots[i]))
            g_eventSlots[i] = eventslot();
}

// Both early exits, a dead amplifier link and idling levels that cannot be opened, come before the
// study state is touched. After them the order matters: the event count is settled before the
// slots are reset, and the timers start once the tank and valve commands have gone out.
void CRecordingControl::OnStartSampling()
{
    if (m_amplifierLinkOk == 0) {
        CyclePortRecovery();
        platform::ShowMessageBox("硬件连接端口异常", "ERROR", kOkCancel);
        return;
    }
    if (g_companyText.GetLength() > 1 && g_companyText.Mid(1).Find("Wexmoor") >= 0 && Water() && !LoadIdlingLevels())
        return;

    g_sampleRequestFailures = 0;
    m_startTime = CTime::GetCurrentTime();
    m_elapsed = CTimeSpan();
    m_batteryWarningArmed = 1;
    for (int k = 0; k < 36; ++k) {
        m_channelCheckFlags[k] = 0;
        m_channelCheckValues[k] = -1.0f;
    }
    std::fill(std::begin(g_waterPressureDiff), std::end(g_waterPressureDiff), 0);
    g_recordingTickStart = (int)GetTickCount();
    g_recordedSeconds = 0.0;
    g_catchUpCount = 0.0;

    // A restored recording that is continued keeps its marks and catheter depths.
    const bool continued = g_recordingRestored && !g_lastRecordingStopped;
    if (!continued) {
        g_eventCount = 0;
        m_eventCursor = 0;
        ClearCatheterDepths();
    }
    ResetEventSlots();

    // Looks at m_stopped as the last recording left it, so this has to come before the flag is set
    // to 0 below. In review mode the samples are not cleared here.
    if (!m_reviewMode && m_stopped)
        ClearStudyData();

    g_resyncSkipCount = 0;
    g_sampleRequestsSent = 0;
    g_sampleRequestFailures = 0;
    m_solidRingFill = 0;
    m_amplifierIdlePolls = 0;
    m_controllerIdlePolls = 0;
    g_calibrationCaptureActive = 0;
    m_stopped = 0;
    m_recording = 1;
    m_tankRegulationOff = 0;
    g_tankVented = 0;
    m_recordingUnsaved = 1;
    m_hintStatusText.Empty();
    m_valveStatusText.Empty();
    if (m_reviewMode && !m_stopped)
        m_reviewMode = 0;
    if (!m_reviewMode) {
        m_lastBackupSample = 0;
        m_lastBackupImpedanceSample = 0;
    }
    if (!m_displayStarted) {
        m_displayStarted = 1;
        m_scrollPos = 0;
    }
    // A loaded study file is not continued when the last recording had been stopped: its samples
    // are dropped and the new recording counts from 0.
    if (m_studyFileLoaded && g_lastRecordingStopped) {
        g_sampleCount = 0;
        for (auto& buffer : m_displayBuffers)
            buffer.clear();
        for (int i = 0; i < g_eventCount; ++i)
            g_eventSlots[i].used = 0;
        m_studyFileLoaded = 0;
    }

    m_threadsRunning = 1;
    PrepareLiveView();
    StartTank();
    OpenValvesForRecording();
    g_operationTime = CTime::GetCurrentTime();
    StartTimers();
    if (m_hooks.updateExamItemText)
        m_hooks.updateExamItemText(TRUE);
}

void CRecordingControl::StartTank()
{
    if (!Water())
        return;
    // The pressure is sent as one BYTE: without the clamp a setting of 300 would go out as 44.
    BYTE check = (BYTE)std::clamp(g_diagnosisParams[4], 0, 255);
    if (g_controllerModel == "TPLUX") {
        FT_Purge(g_hController, FT_PURGE_RX | FT_PURGE_TX);
        SetControllerTankPressure(g_hController, check);
    } else if (m_amplifierLinkOk) {
        Sleep(50);
        if (g_hardwareLinkType == 1002 && FT_Purge(m_hAmplifier, FT_PURGE_RX | FT_PURGE_TX) == FT_OK)
            Sleep(150);
        SetTankPressure(check);
    }
}

void CRecordingControl::OpenValvesForRecording()
{
    if (!Water())
        return;
    Sleep(50);
    if (g_amplifierModel == "KVT-31C") {
        if (g_hardwareLinkType == 1002) {
            const BYTE frame[8] = {0x55, 0x55, 0x02, 0x00, 0x00, 0x01, 0xAA, 0xAA};
            WriteFrame(m_hAmplifier, frame, 8);
        }
    } else if (g_valveMode == 1) {
        OnOpenValve1();
    } else {
        int p = g_pressureSensorCount;
        // The ninth byte follows the sensor count: 8 or 12 give 2, 16 gives 1, and any other
        // count, such as 24, gives 3.
        BYTE v = p == 8 || p == 12 ? 2 : p == 16 ? 1 : 3;
        const BYTE frame[11] = {0x55, 0x55, 0x02, 0, 0, 0, 0, 0, v, 0xAA, 0xAA};
        WriteFrame(m_hAmplifier, frame, 11);
    }
}

void CRecordingControl::StartTimers()
{
    m_timerPeriods[1] = 50;
    m_timerPeriods[2] = 1000;
    // A period of 0 keeps a timer off, since the loop below skips it; timer 3 therefore runs only
    // with a 3-D catheter.
    m_timerPeriods[3] = ThreeDCatheter() ? 50 : 0;
    for (UINT id = 1; id <= 3; ++id)
        if (m_timerPeriods[id] && m_hooks.setTimer)
            m_hooks.setTimer(id, m_timerPeriods[id]);
}

bool CRecordingControl::StartDevicePoll()
{
    // The stored period doubles as the running flag, so false tells the caller that the poll was
    // already on and nothing changed.
    if (m_timerPeriods[1])
        return false;
    m_timerPeriods[1] = 50;
    if (m_hooks.setTimer)
        m_hooks.setTimer(1, m_timerPeriods[1]);
    return true;
}

void CRecordingControl::StopDevicePoll()
{
    m_timerPeriods[1] = 0;
    if (m_hooks.setTimer)
        m_hooks.setTimer(1, 0);
}

void CRecordingControl::OnStopSampling()
{
    // Read before m_recording is cleared, so that the message about too little data appears for a
    // recording that was running and not for a second stop.
    const bool wasRecording = m_recording != 0;
    // Set before the tank is lowered, because RegulateTank would otherwise raise the pressure
    // again on a later tick.
    m_stopped = 1;
    m_recording = 0;
    m_reviewMode = 0;
    g_calibrationCaptureActive = 0;
    StopTankAndCalibrationDevice();
    CloseValvesAfterRecording();
    // Exactly kBackupSamples samples are still too few to save. With more than that and
    // m_saveOnStop off, neither the save nor the message follows.
    if (m_saveOnStop && g_sampleCount > kBackupSamples && m_hooks.saveRecording)
        m_hooks.saveRecording();
    else if (wasRecording && m_recordingUnsaved && g_sampleCount <= kBackupSamples)
        platform::ShowMessageBox("当前数据小于2分钟，无法保存!");
    if (m_hooks.updateExamItemText)
        m_hooks.updateExamItemText(FALSE);
}

void CRecordingControl::StopTankAndCalibrationDevice()
{
    // With water perfusion the tank is set to 0 through a TPLUX controller or to 1 through the
    // amplifier, in both cases only while the amplifier link is up. With solid perfusion the first
    // matching pair of devices below decides, and without a match nothing is sent.
    if (Water()) {
        if (m_amplifierLinkOk && g_controllerModel == "TPLUX")
            SetControllerTankPressure(g_hController, 0);
        else if (m_amplifierLinkOk)
            SetTankPressure(1);
        return;
    }
    if (!Solid())
        return;
    const CString& cal = g_calibrationDeviceModel;
    const CString& amp = g_amplifierModel;
    if (cal == "KVT-64C" && g_solidLinkType == 1 && m_calibrationDeviceOpen) {
        VentAndCloseCalibrationDevice(0);
    } else if (cal == "TPLUX"
               && ((g_solidLinkType == 2 && (amp == "TRAVX" || amp == "KVT-64C"))
                   || (g_solidLinkType == 1 && amp == "USB RNX-31C"))) {
        CloseCalibrationDevice();
    } else if (amp == "KVT-64C" && g_controllerGeneration == 1) {
        SendCalibrationDeviceCommand(3, 0, m_hAmplifier);
    }
}

void CRecordingControl::CloseValvesAfterRecording()
{
    if (!Water() || !m_amplifierLinkOk)
        return;
    Sleep(20);
    if (g_amplifierModel == "KVT-31C") {
        const BYTE frame[8] = {0x55, 0x55, 0x03, 0x00, 0x00, 0xFF, 0xAA, 0xAA};
        WriteFrame(m_hAmplifier, frame, 8);
    } else if (g_valveMode == 1) {
        OnCloseValve1();
    } else {
        const BYTE frame[11] = {0x55, 0x55, 0x03, 0, 0, 0, 0, 0, 0x03, 0xAA, 0xAA};
        WriteFrame(m_hAmplifier, frame, 11);
    }
}

void CRecordingControl::OnStop()
{
    m_lastBackupSample = 0;
    m_lastBackupImpedanceSample = 0;
    m_exhaustDisplay = 0;
    m_exhaustRecording = 0;
    OnStopSampling();
    if (m_hooks.enableCatheterInfoMenu)
        m_hooks.enableCatheterInfoMenu(true);
    m_autoPrepRunning = 0;
    g_autoPrepStep = 0;
}

void CRecordingControl::OnStartMenu()
{
    if (CheckDeviceModeForRecording() && CheckCatheterConfiguration())
        OnStartSampling();
}

void CRecordingControl::OnStopMenu()
{
    OnStop();
}

void CRecordingControl::SetPauseState(const CString& buttonText)
{
    // State 1 makes OnAcquisitionTick return at once and 2 lets it work again; any other button
    // text leaves the state as it is.
    if (buttonText == "暂停")
        g_pauseState = 1;
    else if (buttonText == "继续")
        g_pauseState = 2;
}

void CRecordingControl::CloseCalibrationDevice()
{
    BYTE side = g_testType == "食管测压" ? (BYTE)g_calChamberSideEso
                : g_testType == "肛直肠测压" ? (BYTE)g_calChamberSideAno
                                            : 0;
    VentAndCloseCalibrationDevice(side);
    if (m_hooks.enablePanelButtons)
        m_hooks.enablePanelButtons(4, true);
}

// The order matters: the timers go off first so that no further poll is scheduled, the tank is
// vented while the amplifier handle is still open, and the handles are closed last. They are set
// to null, so a second call finds nothing to close.
void CRecordingControl::CloseDevices()
{
    for (UINT id = 1; id <= 3; ++id) {
        m_timerPeriods[id] = 0;
        if (m_hooks.setTimer)
            m_hooks.setTimer(id, 0);
    }
    // The pacing thread writes sample requests to the amplifier: it ends before the handle does.
    StopPacingThreads();
    if (m_amplifierLinkOk && (Water() || Solid())) {
        Sleep(50);
        VentTank(0);
    }
    if (g_hController) {
        if (FT_Close(g_hController) != FT_OK && g_controllerModel == "TPLUX")
            platform::ShowMessageBox("TPLUX端口关闭失败!");
        g_hController = nullptr;
    }
    if (m_hCalibrationDevice) {
        if (Solid() && m_calibrationDeviceOpen && g_calibrationDeviceModel == "TPLUX")
            CloseCalibrationDevice();
        // Tested again because CloseCalibrationDevice clears the handle when its close works; if
        // that close failed, the handle is still set and gets a second try here.
        if (m_hCalibrationDevice)
            FT_Close(m_hCalibrationDevice);
        m_hCalibrationDevice = nullptr;
    }
    m_calibrationDeviceOpen = 0;
    if (m_hAmplifier) {
        FT_Close(m_hAmplifier);
        m_hAmplifier = nullptr;
    }
    m_amplifierLinkOk = 0;
}

void CRecordingControl::VentAndCloseCalibrationDevice(BYTE side)
{
    SendCalibrationDeviceCommand(3, side, m_hCalibrationDevice);
    Sleep(20);
    // A failed close keeps the handle, the open flag and the model, so the device still counts as
    // open. The started flag is cleared either way.
    if (FT_Close(m_hCalibrationDevice) == FT_OK) {
        m_hCalibrationDevice = nullptr;
        m_calibrationDeviceOpen = 0;
        g_calibrationDeviceModel = "";
    }
    m_calibrationDeviceStarted = 0;
}

void CRecordingControl::SetTankPressure150()
{
    if (!m_amplifierLinkOk || !m_recording || g_perfusionType != "液态" || g_hardwareLinkType != 1002)
        return;
    SendLong(TankDevice(), 0x01, 150);
    // Switches RegulateTank off, which would otherwise pull the tank back to the check pressure on
    // a later tick. OnStartSampling switches it on again.
    m_tankRegulationOff = 1;
}

void CRecordingControl::OnCatheterInfo()
{
    if (g_tankVented) {
        platform::ShowMessageBox("导管已置零，不允许刷新读取导管信息。");
        return;
    }
    ReadCatheterInfoFromAmplifier(1);
}

// With report 1 the user asked: ShowWirelessStatus later shows the record text, or a box says that
// this amplifier cannot read it. RequestCatheterRecord passes 0, and then an amplifier without
// this ability is accepted silently if g_solidParamsLoaded is set; otherwise the amplifier handle
// and the window are closed.
void CRecordingControl::ReadCatheterInfoFromAmplifier(BYTE report)
{
    if (g_solidCatheterMake == 2)
        return;
    if (g_amplifierModel.IsEmpty()) {
        platform::ShowMessageBox("放大器还未连接成功，请检查。");
        CloseWindow();
        return;
    }
    if (Solid() && (g_amplifierModel == "TRAVX" || g_amplifierModel == "KVT-64C") && g_solidCatheterMake == 1) {
        m_showCatheterRecordText = report;
        SendSolidCommand(0x16);
        m_dataDeal.m_catheterRecordText.Empty();
        return;
    }
    if (report == 0) {
        if (!g_solidParamsLoaded) {
            platform::ShowMessageBox(CString("该放大器[") + g_amplifierModel + "]不支持导管信息读取，无法进行检测；请设置.sc文件。");
            if (m_hAmplifier && FT_Close(m_hAmplifier) == FT_OK)
                m_hAmplifier = nullptr;
            CloseWindow();
        }
    } else {
        platform::ShowMessageBox(CString("该放大器[") + g_amplifierModel + "]不支持导管信息读取。");
    }
}

// Returns counters and buffers to an empty study but leaves g_eventCount as it is: the slots below
// it are only marked unused.
void CRecordingControl::ClearStudyData()
{
    g_sampleCount = 0;
    g_lastSampleIndex = 0;
    g_parseIndex = 0;
    g_rawRingCount = 0;
    g_parserReset = 0;
    m_readPos = 0;
    if (g_impedanceChannelCount > 0)
        g_impedanceSampleCount = 0;
    {
        std::lock_guard<std::recursive_mutex> lock(m_displayLock);
        for (auto& buffer : m_displayBuffers)
            buffer.clear();
        for (auto& samples : m_loadedSamples)
            samples.clear();
    }
    // A restarted recording is backed up from its start.
    m_lastBackupSample = 0;
    m_lastBackupImpedanceSample = 0;
    int used = std::min(g_eventCount, (int)g_eventSlots.size());
    for (int i = 0; i < used; ++i)
        g_eventSlots[i].used = 0;
    m_hintStatusText.Empty();
    m_valveStatusText.Empty();
    m_recordStatusText.Empty();
}

// Every change is kept. The study file has room for 20: the first and the newest 19.
void CRecordingControl::RecordCatheterDepth(int sample, float depth)
{
    m_catheterDepthHistory.push_back({sample, depth});
    const int n = (int)m_catheterDepthHistory.size();
    const int kept = (int)std::size(m_catheterDepthTable);
    m_catheterDepthCount = std::min(n, kept);
    if (n <= kept) {
        m_catheterDepthTable[n - 1] = {sample, depth};
        return;
    }
    m_catheterDepthTable[0] = m_catheterDepthHistory[0];
    // With 20 places and 21 changes, n - kept + k runs from 2 to 20: place 0 holds change 0, and
    // change 1 drops out of the table but stays in the history.
    for (int k = 1; k < kept; ++k)
        m_catheterDepthTable[k] = m_catheterDepthHistory[n - kept + k];
}

void CRecordingControl::ClearCatheterDepths()
{
    m_catheterDepthSet = 0;
    m_catheterDepthCount = 0;
    for (DepthChange& entry : m_catheterDepthTable)
        entry = {0, 0.0f};
    m_catheterDepthHistory.clear();
}

// Only entered depths above 0 are kept, from the first entry on; the rest of the table is 0.
int CRecordingControl::TakeCatheterDepthTable()
{
    int count = 0;
    // The count ends at the last depth above 0: depths 5, 0, 7, 0 give 3, so a zero between two
    // depths is kept.
    for (int j = 0; j < (int)std::size(m_catheterDepthTable); ++j)
        if (m_catheterDepthTable[j].depth > 0.0f)
            count = j + 1;
    m_catheterDepthCount = count;
    m_catheterDepthHistory.assign(m_catheterDepthTable, m_catheterDepthTable + count);
    return count;
}
