/*
 * Carries out the water-side commands of the acquisition window: flushing, tank pressure, line
 * exhaust, automatic preparation and the airtightness tests. The commands act through the
 * recording control or write frames straight to the controller. Two procedures outlast their
 * command: the exhaust and the preparation keep their progress in globals and are advanced from
 * the hook that Attach installs, so Attach must run before either can finish. The preparation
 * reuses the flush and check-pressure commands and ends by handing over to the calibration object.
 */
#include "acquisition/device/WaterSystem.h"

#include "acquisition/device/Calibration.h"
#include "acquisition/device/DeviceState.h"
#include "acquisition/device/DrawToolBar.h"
#include "acquisition/device/Hardwaredig.h"
#include "acquisition/device/HardwareP.h"
#include "acquisition/device/RecordingControl.h"
#include "acquisition/device/RecordingSettings.h"
#include "acquisition/device/RecordingState.h"
#include "acquisition/device/StudyState.h"
#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"
#include "platform/base/Clock.h"
#include "platform/base/FileSystem.h"
#include "platform/base/MessageHook.h"
#include "platform/ui/WinDefs.h"
#include "platform/usb/Ftd2xx.h"

namespace {

const char kInfoTitle[] = "信息提示...";

bool Water()
{
    return g_perfusionType == "液态";
}

int SecondsSince(const CTime& start)
{
    return (int)(CTime::GetCurrentTime() - start).GetTotalSeconds();
}

// Up to three writes 20 ms apart until one succeeds.
bool WriteToController(const BYTE* frame)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        DWORD written = 0;
        if (FT_Write(g_hController, (LPVOID)frame, 11, &written) == FT_OK)
            return true;
        Sleep(20);
    }
    return false;
}

} // namespace

CWaterSystem::CWaterSystem(CRecordingControl& window, CRecordingSettings& settings, CCalibration& calibration)
    : m_window(window), m_settings(settings), m_calibration(calibration)
{
}

void CWaterSystem::Attach()
{
    // The hook captures this object, which must therefore live as long as the window can call it.
    m_window.m_hooks.beforeDevicePolls = [this] {
        if (g_waterLineExhaustActive && Water())
            FinishWaterLineExhaust();
        AutoPrepStep();
    };
}

bool CWaterSystem::UsbLink() const
{
    return g_hardwareLinkType == 1002;
}

void CWaterSystem::OnHighPressureFlush()
{
    if (g_markPlaced) {
        platform::ShowMessageBox("正在进行测压检查，不允许高压注水操作");
        return;
    }
    // With the preparation option on, the question is skipped, so the timed sequence does not stop
    // to wait for an answer; a flush by hand is then not questioned either.
    if (!m_window.m_autoPrepEnabled &&
        platform::ShowMessageBox("如果您确定要高压注水,请开启水阀！", kInfoTitle, MB_OKCANCEL) != IDOK)
        return;
    if (!UsbLink())
        return;
    m_window.FlushAtHighPressure();
    // Groups 2 and 3 are switched as opposites here and in OnCheckPressure. The panel may be
    // absent.
    if (m_controlPanel) {
        m_controlPanel->EnableButtons(3, true);
        m_controlPanel->EnableButtons(2, false);
    }
}

void CWaterSystem::OnCheckPressure()
{
    if (!UsbLink())
        return;
    // The setting is sent as one byte. OnConstantPressureSetup stores only 1 to 250, so its values
    // pass the mask unchanged.
    m_window.RestoreTankPressure((BYTE)(g_diagnosisParams[4] & 0xFF));
    if (m_controlPanel) {
        m_controlPanel->EnableButtons(2, true);
        m_controlPanel->EnableButtons(3, false);
    }
}

void CWaterSystem::OnConstantPressureSetup()
{
    if (!Water()) {
        platform::ShowMessageBox("当前是固态测压方式，无需调整压力!", kInfoTitle);
        return;
    }
    m_pressureSet.DoModal();
    // The link is tested after the dialog, so the dialog can be opened without hardware; only
    // sending needs the link.
    if (!m_window.m_amplifierLinkOk) {
        platform::ShowMessageBox("硬件连接失败，请检查端口");
        return;
    }
    const int a = g_tankPressure[0];
    if (a <= 0 || a > 250)
        return;
    // An unchanged setting is not sent again unless the tank was vented: with 100 stored, entering
    // 100 does nothing, but after venting it is sent to build the pressure up again.
    if (!m_window.m_tankVented && a == g_diagnosisParams[4])
        return;
    if (g_controllerModel == "TPLUX")
        m_window.SetControllerTankPressure(g_hController, (BYTE)a);
    else
        m_window.SetTankPressure((BYTE)a);
    // This stored setting is the target that OnCheckPressure restores and that step 5 of the
    // preparation compares with.
    g_diagnosisParams[4] = a;
    m_window.m_tankVented = 0;
}

// The check pressure is set in the window's 水系统 › 恒压设置.
const char* const CWaterSystem::kPreSetupFirstUse =
    "初次使用前，请设置水箱检查压力，请设置系统配置！\r\n水箱检查压力在检查窗口菜单“水系统(W)”的“恒压设置(H)”中设置。";

bool CWaterSystem::SerializePreSetup(bool load)
{
    const CString path = g_exeDir + "\\iniPara\\PreSetup0001.0";
    if (load && !PathFileExists(path)) {
        platform::ShowMessageBoxOnce(kPreSetupFirstUse);
        return false;
    }
    return CPressureSet::SerializePressureSetup(load) != FALSE;
}

void CWaterSystem::OnWaterLineExhaust()
{
    if (!Water()) {
        platform::ShowMessageBox("一键水路排气仅适用于液态测压!");
        return;
    }
    const bool servedByController = g_controllerModel == "TPLUX" &&
                                    (g_amplifierModel == "KVT-52C" || g_amplifierModel == "KVT-31C");
    if (m_controlPanel && m_controlPanel->m_recordStarted && servedByController)
        m_controlPanel->OnStopButton();
    if (platform::ShowMessageBox("您要执行一键水路排气吗？", kInfoTitle, MB_OKCANCEL | MB_ICONINFORMATION) != IDOK)
        return;
    g_waterLineExhaustActive = 1;
    if (m_controlPanel)
        m_controlPanel->OnRecordButton();
    Sleep(1000);
    const BYTE pressurise[11] = {0x55, 0x55, 0x0B, 0, 0, 0, 0x02, 0x05, 0xDC, 0xAA, 0xAA};
    WriteToController(pressurise);
    Sleep(100);
    m_window.OnVentTank();
    // The exhaust time counts from here, after the waits and the venting, not from the
    // confirmation.
    g_waterLineExhaustStart = CTime::GetCurrentTime();
}

void CWaterSystem::FinishWaterLineExhaust()
{
    // The chamber is queried on every pass while the exhaust is active, not just on the last.
    m_window.QueryControllerChamber();
    if (SecondsSince(g_waterLineExhaustStart) < kExhaustSeconds)
        return;
    // Cleared before the closing message, so that a timer pass arriving while the box is open does
    // not finish the exhaust a second time.
    g_waterLineExhaustActive = 0;
    const BYTE release[11] = {0x55, 0x55, 0x0A, 0, 0, 0, 0x02, 0, 0, 0xAA, 0xAA};
    bool written = false;
    for (int attempt = 0; attempt < 3; ++attempt) {
        DWORD count = 0;
        if (FT_Write(g_hController, (LPVOID)release, 11, &count) == FT_OK) {
            written = true;
            // An accepted write is repeated while the chamber pressure is 14.5 or more, up to
            // three writes in all. One accepted write is enough for the completion message.
            if (g_chamberPressure < 14.5f)
                break;
        }
        Sleep(20);
    }
    if (written)
        platform::ShowMessageBox("一键水路排气执行完成!");
}

void CWaterSystem::ResetAutoPrep()
{
    // The running flag is left alone, so a preparation in progress starts over from the first
    // step; StopAutoPrep ends it.
    g_autoPrepStep = 0;
}

void CWaterSystem::StopAutoPrep()
{
    m_window.m_autoPrepRunning = 0;
    g_autoPrepStep = 0;
}

void CWaterSystem::NextPrepStep()
{
    // Step and start time change together, so the elapsed time in AutoPrepStep always belongs to
    // the current step.
    ++g_autoPrepStep;
    g_autoPrepStartTime = CTime::GetCurrentTime();
}

// A state machine that advances by at most one step per timer pass and never blocks for the
// waiting times. Steps 1 to 4 alternate flush and check pressure after 15, 60, 30 and 60 seconds;
// with the 40 seconds of step 5, zeroing comes no earlier than 205 seconds after the start.
void CWaterSystem::AutoPrepStep()
{
    if (!Water() || !m_window.m_autoPrepRunning)
        return;
    if (g_autoPrepStep == 0) {
        NextPrepStep();
        return;
    }
    const int t = SecondsSince(g_autoPrepStartTime);
    switch (g_autoPrepStep) {
    case 1:
    case 3:
        if (t >= (g_autoPrepStep == 1 ? 15 : 30)) {
            OnHighPressureFlush();
            NextPrepStep();
        }
        break;
    case 2:
    case 4:
        if (t >= 60) {
            OnCheckPressure();
            NextPrepStep();
        }
        break;
    case 5:
        // Only excess pressure delays the zeroing: with a setting of 100, a reading of 103 passes
        // and 104 waits. There is no time limit on this wait.
        if (t >= 40 && g_tankPressure[1] - g_diagnosisParams[4] <= 3) {
            m_window.OnZero();
            // A count other than zero keeps step 6 from moving on until the count is cleared
            // there.
            g_calibrationCaptureCount = 100;
            NextPrepStep();
        }
        break;
    case 6: {
        m_calibration.m_calibrationPhase = 0;
        // Time is in whole seconds, so each pass within this second clears the count, and samples
        // can build up only from second 6.
        if (t == 5)
            g_calibrationCaptureCount = 0;
        // If the evaluation fails, the count stays and the next pass tries again. Success clears
        // the count, which opens the way to the next step.
        if (t > 9 && g_calibrationCaptureCount >= CCalibration::kPositionSamples && m_window.m_unattendedCalibration) {
            CString text;
            const int channels = g_pressureSensorCount;
            if (m_calibration.EvaluateUnattendedLowPosition(channels, CCalibration::kPositionSamples, text)) {
                g_calibrationCaptureActive = 0;
                g_calibrationCaptureCount = 0;
                for (int k = 0; k < 24; ++k)
                    for (int i = 0; i < 100; ++i)
                        g_calibrationCapture[k][i] = 0.0f;
            }
        }
        // Even when the low position is accepted at 10 seconds, the pressure is raised no earlier
        // than 15.
        if (t >= 15 && g_calibrationCaptureCount == 0) {
            m_window.SetTankPressure150();
            NextPrepStep();
        }
        break;
    }
    case 7:
    case 8:
        // These waits of 30 and 10 seconds and the 5 of step 9 put at least 45 seconds between
        // raising the pressure and starting the next capture.
        if (t >= (g_autoPrepStep == 7 ? 30 : 10))
            NextPrepStep();
        break;
    case 9:
        if (t >= 5) {
            m_calibration.m_calibrationPhase = 50;
            g_calibrationCaptureActive = 1;
            NextPrepStep();
        }
        break;
    case 10:
        // Step 10 does not end the capture itself but waits for the active flag to be cleared
        // elsewhere, and ignores the first second.
        if (t > 0 && !g_calibrationCaptureActive) {
            m_window.m_autoPrepRunning = 0;
            g_autoPrepStep = 0;
            m_calibration.m_calibrationPhase = 0;
            g_calibrationCaptureCount = 0;
            g_calibrationSucceeded = 0;
            // The sequence is already marked as finished when the calibration is activated;
            // OnCheckPressure then brings the tank back from the raised pressure to the setting.
            m_calibration.m_calibrationActive = 1;
            m_calibration.m_unattendedStartSample = 0;
            OnCheckPressure();
        }
        break;
    default:
        break;
    }
}

// False without a message means that nothing is being recorded. Solid-state studies pass at once,
// and the tank and valve tests each run only if their option is on.
bool CWaterSystem::CheckPressureAndValves()
{
    if (!m_window.m_recording)
        return false;
    if (!Water())
        return true;
    const int tank = g_tankPressure[1];
    // A reading of 59 or exactly 320 is rejected, while 60 is accepted.
    if (m_settings.m_lowCheckPressureWarning && (tank < 60 || tank == 320)) {
        platform::ShowMessageBox("检查压力异常，请检查水箱压力");
        return false;
    }
    if (!m_settings.m_valveStateWarning)
        return true;
    // For this amplifier model the first valve's state is taken from g_valve1State before it is
    // tested.
    if (g_amplifierModel == "KVT-31C")
        g_valveStates[0] = g_valve1State == 1 ? 1 : 0;
    if (g_valveStates[0] != 1) {
        platform::ShowMessageBox("水阀1状态异常，请检查水阀1是否开启");
        return false;
    }
    // The second valve matters only above 12 pressure sensors: 12 pass without it, 13 need it
    // open.
    if (g_pressureSensorCount > 12 && g_valveStates[1] != 1) {
        platform::ShowMessageBox("水阀2状态异常，请检查水阀2是否开启");
        return false;
    }
    return true;
}

void CWaterSystem::OnResponseRateTest()
{
    g_responseRateTest = g_responseRateTest ? 0 : 1;
}

bool CWaterSystem::TestDialogAllowed() const
{
    if (m_window.m_amplifierLinkOk)
        return true;
    platform::ShowMessageBox("请检查硬件连接端口", kInfoTitle);
    return false;
}

void CWaterSystem::RunTestDialog(CDialog& dialog)
{
    const bool pollStarted = m_window.StartDevicePoll();
    dialog.DoModal();
    // The poll is stopped only if this call started it, so one that was already running continues
    // after the dialog.
    if (pollStarted)
        m_window.StopDevicePoll();
    // Cleared however the dialog was closed, so the timer does not go on driving test states.
    g_hardwareTestRunning = 0;
}

void CWaterSystem::OnAirTightnessTest()
{
    if (!TestDialogAllowed())
        return;
    // The mode is set before the dialog is created, so it is in place from the dialog's first use.
    g_hardwareTestMode = 1;
    CHardwaredig dialog;
    RunTestDialog(dialog);
}

void CWaterSystem::OnSystemAirTightnessTest()
{
    if (!TestDialogAllowed())
        return;
    if (platform::ShowMessageBox("请确认多通道电子放大器出气端已堵住", kInfoTitle, MB_YESNO) != IDYES)
        return;
    g_hardwareTestMode = 2;
    CHardwaredig dialog;
    RunTestDialog(dialog);
}

void CWaterSystem::OnPerformanceEvaluation()
{
    if (!TestDialogAllowed())
        return;
    CHardwareP dialog;
    RunTestDialog(dialog);
}
