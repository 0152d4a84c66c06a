/*
 * Does the periodic work of the acquisition window, driven by three timers. The fast tick reads
 * the amplifier, controller and calibration device into shared globals, then turns those values
 * into status texts and, with water perfusion, corrects the tank pressure. The order within a tick
 * matters, since the display and regulation steps use what the reads before them left behind. The
 * slower tick writes backups of a running recording, and the third timer feeds the 3-D view.
 * Catheter identification is also here, with its retries and the closing of the window when it
 * fails.
 */
#include <algorithm>
#include <cmath>

#include "acquisition/device/DeviceState.h"
#include "acquisition/device/RecordingControl.h"
#include "acquisition/device/RecordingState.h"
#include "platform/base/Clock.h"
#include "platform/base/MessageHook.h"

namespace {

bool Water()
{
    return g_perfusionType == "液态";
}

bool Solid()
{
    return g_perfusionType == "固态";
}

CString OpenClosedFault(int state, const char* open, const char* closed, const char* fault)
{
    return state == 1 ? open : state == 0 ? closed : fault;
}

// Valve state from bit `bit` of the two masks: set in the first and clear in the second is
// open, the reverse closed, anything else a fault.
int ValveFromMasks(int first, int second, int bit)
{
    // With masks 2 and 1, bit 1 is set only in the first, which gives 1 (open), and bit 0 only in
    // the second, which gives 0 (closed). With masks 3 and 3 both bits agree, which gives -1.
    bool a = (first >> bit) & 1;
    bool b = (second >> bit) & 1;
    return a && !b ? 1 : !a && b ? 0 : -1;
}

} // namespace

void CRecordingControl::OnTimer(UINT id)
{
    if (id == 1)
        OnAcquisitionTick();
    else if (id == 2)
        OnBackupTick();
    else if (id == 3 && m_hooks.feed3DView)
        m_hooks.feed3DView();
}

void CRecordingControl::OnAcquisitionTick()
{
    // A pause stops the whole tick, device reads included. OnBackupTick does not look at this
    // state.
    if (g_pauseState == 1)
        return;
    if (m_hooks.beforeDevicePolls)
        m_hooks.beforeDevicePolls();

    if (m_amplifierLinkOk == 1 && g_hardwareLinkType == 1002) {
        ReadAmplifier();
        if (g_impedanceChannelCount <= 0)
            Sleep(2);
        // False means that the window is being closed, so the rest of the tick is dropped.
        if (!g_catheterRecordReceived && g_btConnected == 1 && g_pressureSensorCount <= 8
            && !ReadWirelessCatheterRecord())
            return;
    } else if (g_hardwareLinkType == 1002) {
        if (CheckAmplifierPort() && g_amplifierModel == "TRAVX" && !SendHardwareIdentify())
            g_amplifierWorkText = g_pressureSensorCount <= 8 ? "固态肛直肠测压TRAVX发送硬件识别RNX-31C命令失败!"
                                                             : "固态测压TRAVX发送硬件识别KVT-64C命令失败!";
    }

    if (g_controllerModel == "TPLUX")
        ReadController();
    else if (g_amplifierModel == "KVT-52C" && OpenController())
        m_portStatusText = "状态:TPLUX USB端口工作正常...";
    if (g_amplifierModel == "KVT-52C")
        QueryAmplifierStatus();
    if (g_amplifierModel == "TRAVX")
        ShowWirelessStatus();
    PollCalibrationDevice();
    ShowRecordingCounters();

    if (g_zeroDone) {
        // Cleared before the store and the box, so that a tick arriving while the box is open does
        // not report the same zeroing again.
        g_zeroDone = 0;
        StoreBaselineParameters();
        if (!m_unattendedCalibration && !m_autoPrepRunning)
            platform::ShowMessageBox("基线调整完毕");
    }
    if (!m_amplifierLinkOk)
        return;

    if (Solid()) {
        if (m_hooks.calibrationStep)
            m_hooks.calibrationStep(true);
        ShowTemperature();
    }
    if (!Water())
        return;
    // The test step ends with its own PollControllerStatus, so it takes the place of the regular
    // status query instead of adding to it.
    if (g_hardwareTestRunning)
        RunHardwareTestStep();
    else if (g_controllerModel == "TPLUX")
        QueryControllerState(g_hController);
    else if (!(g_amplifierModel == "KVT-52C" && g_controllerModel == "ERROR"))
        PollControllerStatus();
    RegulateTank();
    ShowValveState();
    ShowTankState();
    if (g_calibrationCaptureActive && m_hooks.calibrationStep)
        m_hooks.calibrationStep(false);
}

bool CRecordingControl::ReadWirelessCatheterRecord()
{
    if (RequestCatheterRecord("固态肛直肠测压", 200, true))
        return true;
    // Marks the record as received although it is not, so that later ticks do not start the ten
    // rounds again while the window closes.
    g_catheterRecordReceived = 1;
    CloseWindow();
    return false;
}

bool CRecordingControl::IdentifySolidHardware()
{
    if (!Solid() || !(g_amplifierModel == "TRAVX" || g_amplifierModel == "KVT-64C") || g_solidCatheterMake != 1)
        return true;
    g_catheterRecordReceived = 0;
    // With more than 8 sensors the call goes on until the record has arrived. With 8 or fewer one
    // successful send is enough, and OnAcquisitionTick waits for the record later through
    // ReadWirelessCatheterRecord.
    return RequestCatheterRecord(CString("固态") + g_testType, 100, g_pressureSensorCount > 8);
}

bool CRecordingControl::RequestCatheterRecord(const CString& studyText, DWORD settleMs, bool untilRecord)
{
    const bool record = g_pressureSensorCount > 8;
    // The sleeps block the caller: with a settle time of 200 ms, ten rounds without a record take
    // at least 10 x (200 + 500) ms, or 7 seconds. The flag is tested before each round, so a
    // record that arrives ends the loop early.
    for (int round = 0; round < 10 && !g_catheterRecordReceived; ++round) {
        if (!SendHardwareIdentify()) {
            platform::ShowMessageBox(studyText + (record ? "TRAVX发送硬件识别KVT-64C命令失败!" : "TRAVX发送硬件识别RNX-31C命令失败!"));
            return false;
        }
        if (!untilRecord)
            return true;
        SendSolidCommand(0x1E);
        Sleep(settleMs);
        ReadCatheterInfoFromAmplifier(0);
        Sleep(500);
        ReadAmplifier();
    }
    if (!g_catheterRecordReceived) {
        platform::ShowMessageBox("固态测压导管参数读取失败!");
        return false;
    }
    return true;
}

void CRecordingControl::ShowWirelessStatus()
{
    if (!m_amplifierLinkOk) {
        m_portStatusText = "状态:USB-TRAVX端口工作异常!";
        return;
    }
    m_portStatusText = CString("状态:USB-TRAVX端口工作正常,") + g_amplifierWorkText + m_dataDeal.m_bluetoothStateText
                       + m_dataDeal.m_catheterStateText;
    // Set by a catheter read with report 1; clearing it below makes the text appear once per
    // request.
    if (m_showCatheterRecordText == 1) {
        platform::ShowMessageBox(m_dataDeal.m_catheterRecordText);
        m_dataDeal.m_catheterRecordText.Empty();
        m_showCatheterRecordText = 0;
    }
    if (m_dataDeal.m_macListReceived && g_pressureSensorCount <= 8) {
        m_dataDeal.m_macListReceived = 0;
        if (g_macCount == 0)
            platform::ShowMessageBox("未搜索到蓝牙MAC地址，请检查蓝牙发送处理器是否开机");
        else
            OnWriteBluetoothMac();
    }
    CString battery;
    if (m_dataDeal.m_linkKind != 2 && m_dataDeal.m_batteryLevel > 0) {
        battery.Format("蓝牙传输模式,电池电量(%%):%d", m_dataDeal.m_batteryLevel);
        // Warns once per recording, as OnStartSampling arms the flag: a level of 34 warns, 35 does
        // not. A level of 0 or less never gets here.
        if (m_dataDeal.m_batteryLevel < 35 && m_batteryWarningArmed && m_recording) {
            m_batteryWarningArmed = 0;
            platform::ShowMessageBox("当前电池电量不足,检查结束后,请对蓝牙发送处理器充电！");
        }
    }
    m_valveStatusText = battery + "  " + m_dataDeal.m_catheterErrorText + m_dataDeal.m_linkStatusText;
}

void CRecordingControl::PollCalibrationDevice()
{
    const CString& cal = g_calibrationDeviceModel;
    const CString& amp = g_amplifierModel;
    if (m_calibrationDeviceOpen) {
        bool polled = (cal == "KVT-64C" && amp == "USB RNX-31C" && g_solidLinkType == 1 && g_controllerGeneration == 1)
                      || (cal == "TPLUX" && amp == "KVT-64C" && g_solidLinkType == 2 && g_controllerGeneration == 2)
                      || (cal == "TPLUX" && amp == "USB RNX-31C" && g_solidLinkType == 1 && g_controllerGeneration == 2)
                      || (cal == "TPLUX" && amp == "TRAVX" && g_controllerGeneration == 2);
        if (polled)
            ReadCalibrationDevice();
    } else if (cal == "KVT-64C" && amp == "USB RNX-31C" && g_solidLinkType == 1) {
        CheckCalibrationDevicePort();
    }
}

void CRecordingControl::ShowRecordingCounters()
{
    // Updated only while recording, so the elapsed time stands still at its last value after a
    // stop.
    if (m_recording && !m_stopped)
        m_elapsed = CTime::GetCurrentTime() - m_startTime;
    LONGLONG seconds = m_elapsed.GetTotalSeconds();
    if (Water()) {
        m_recordStatusText = CString(m_unattendedCalibration ? "校准无人守护模式:ON" : "校准无人守护模式:OFF") + ";  "
                             + (m_autoPrepEnabled ? "设备准备自动流程:ON" : "设备准备自动流程:OFF");
    } else {
        m_recordStatusText.Format("发:%d 线:%.0f 重:%.0f 单:%2d 秒:%2d", g_sampleRequestsSent, g_recordedSeconds,
                                  g_catchUpCount, (int)m_lastTickMilliseconds, (int)seconds);
    }
    m_progressPos = (int)std::clamp<LONGLONG>(seconds, 0, kProgressLimit);
}

void CRecordingControl::ShowTemperature()
{
    // Leaves the texts alone during a calibration capture and for sensor counts outside 1 to 99.
    if (g_calibrationCaptureActive || g_temperatureSensorCount < 1 || g_temperatureSensorCount > 99)
        return;
    if (g_temperatureSensorCount >= 2)
        g_deviceStatusText.Format("环境温度(温度基线)/温度2:%.1f(%.1f)/%.1f ℃", g_currentTemperature,
                                  g_solidCalTemperature, g_secondTemperature);
    else
        g_deviceStatusText.Format("环境温度(温度基线)2:%.1f(%.1f) ℃", g_currentTemperature, g_solidCalTemperature);
    m_hintStatusText = g_deviceStatusText;
}

// Each handled step sends its commands once and then moves on by one: step 10 becomes 11, which
// has no case, so later ticks only poll the status until g_hardwareTestStep holds another value
// handled here. RegulateTank stays out of the way while the step is above 0.
void CRecordingControl::RunHardwareTestStep()
{
    switch (g_hardwareTestStep) {
    case 10:
        if (g_hardwareTestValveAction == 1) {
            OnCloseValve1();
            Sleep(100);
            OnCloseValve2();
        } else if (g_hardwareTestValveAction == 2) {
            OnOpenValve1();
            Sleep(100);
            OnOpenValve2();
        }
        Sleep(50);
        OnVentTank();
        ++g_hardwareTestStep;
        break;
    case 20:
        SetTankPressure(100);
        Sleep(50);
        ++g_hardwareTestStep;
        break;
    case 100:
    case 220:
        VentTank(2);
        ++g_hardwareTestStep;
        break;
    case 200:
        SetTankPressure(100);
        ++g_hardwareTestStep;
        break;
    case 210:
        QueryPumpState();
        Sleep(50);
        SendCommand08(1);
        ++g_hardwareTestStep;
        break;
    default:
        break;
    }
    PollControllerStatus();
}

void CRecordingControl::RegulateTank()
{
    int check = g_diagnosisParams[4];
    // A deviation of up to 5 is tolerated: with a check pressure of 50, readings from 45 to 55
    // send nothing, while 44 or 56 sends the setting again. A check pressure of 10 or less turns
    // regulation off, which also leaves only the upper limit to enforce for the BYTE below.
    if (m_stopped || m_tankRegulationOff || std::abs(g_tankPressure[1] - check) <= 5 || !m_amplifierLinkOk
        || g_tankVented || g_hardwareTestStep > 0 || check <= 10)
        return;
    BYTE kPa = (BYTE)std::min(check, 255);
    if (g_controllerModel == "TPLUX")
        SetControllerTankPressure(g_hController, kPa);
    else if (!(g_amplifierModel == "KVT-52C" && g_controllerModel == "ERROR"))
        SetTankPressure(kPa);
}

void CRecordingControl::ShowValveState()
{
    if (g_valveMode == 1) {
        m_valveStatusText = g_valve1State == 2 || g_valve1State == 3 ? "水阀:开" : "水阀:关";
        return;
    }
    if (g_amplifierModel == "KVT-52C") {
        // Bit 1 of the two masks belongs to valve 1 and bit 0 to valve 2. The second valve is
        // evaluated only with 24 sensors; with any other count its state is set to 0.
        g_valveStates[0] = ValveFromMasks(g_valve1State, g_valve2State, 1);
        m_valveStatusText = OpenClosedFault(g_valveStates[0], "1号水阀:开", "1号水阀:关", "1号水阀故障");
        if (g_pressureSensorCount == 24) {
            g_valveStates[1] = ValveFromMasks(g_valve1State, g_valve2State, 0);
            m_valveStatusText += OpenClosedFault(g_valveStates[1], "，2号水阀:开", "，2号水阀:关", "，2号水阀故障");
        } else {
            g_valveStates[1] = 0;
        }
    } else if (g_amplifierModel == "KVT-31C") {
        m_valveStatusText = OpenClosedFault(g_valve1State, "1号水阀:开", "1号水阀:关", "1号水阀:--");
        if (g_valve1State != g_valve1PanelState)
            QueryValveState8();
    }
}

void CRecordingControl::ShowTankState()
{
    CString text;
    // The text ends without a unit because the exhaust part starts with kPa and the last line
    // appends the closing one; both forms therefore end in a complete value.
    text.Format("检查压力:%dkPa,气罐压力:%d", g_tankPressure[1], g_reservoirPressure);
    if (m_exhaustDisplay) {
        CString exhaust;
        exhaust.Format("kPa,排气压力:%.1f", g_chamberPressure);
        text += exhaust;
    }
    g_deviceStatusText = text + "kPa" + m_pumpLockText;
    m_hintStatusText = CString("提示:") + g_deviceStatusText;
}

// A zeroing or a calibration changes the parameters, not whether a recording waits to be
// restored: once backed up, a running or unsaved recording stays restorable after a crash
// until Stop or its save writes the flag 1.
void CRecordingControl::StoreBaselineParameters()
{
    if (m_hooks.storeBaselineFile)
        m_hooks.storeBaselineFile(g_lastRecordingStopped, 1);
}

// Backups are of a running recording: from the stop on (a save's boxes included) the files
// and the baseline's stopped flag are left as the stop leaves them.
void CRecordingControl::OnBackupTick()
{
    // The difference has to exceed kBackupSamples, so a difference equal to it still waits for the
    // next tick.
    if (!m_recording || g_sampleCount - m_lastBackupSample <= kBackupSamples)
        return;
    // A mark of 0 means that this recording has no backup yet, so the first one also stores the
    // baseline with flag 0, marking the recording as not stopped.
    if (m_lastBackupSample == 0 && m_hooks.storeBaselineFile)
        m_hooks.storeBaselineFile(0, 1);
    m_lastBackupSample = g_sampleCount;
    m_lastBackupImpedanceSample = g_impedanceSampleCount;
    if (m_hooks.saveTempFiles)
        m_hooks.saveTempFiles(m_lastBackupSample, m_lastBackupImpedanceSample, g_eventCount);
}

void CRecordingControl::CloseWindow()
{
    // Without the hook nothing happens, and with it control still comes back here, so the callers
    // have to leave their own work by themselves.
    if (m_hooks.closeWindow)
        m_hooks.closeWindow();
}
