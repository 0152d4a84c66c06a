/*
 * Moves a running calibration through its phases, one step per timer tick. The solid sequence
 * checks the low position, raises the chamber, checks the high position, then takes over the
 * offsets and vents; after a failure the operator chooses between a restart and venting. The water
 * sequence waits for a full capture before each check and, between them, for the operator's OK or
 * a fixed number of samples. Both end by clearing g_calibrationCaptureActive, which stops the work
 * of later ticks.
 */
#include "acquisition/device/Calibration.h"
#include "acquisition/device/DeviceState.h"
#include "platform/base/Clock.h"
#include "platform/base/MessageHook.h"

namespace {

constexpr UINT kOkCancel = 1;
constexpr int kAnswerOk = 1;
const char* const kInfoTitle = "信息提示...";

} // namespace

// Run between the two water positions, so that the high check waits for 100 new samples and does
// not mix in low ones.
void CCalibration::ClearCapture()
{
    g_calibrationCaptureCount = 0;
    for (auto& row : g_calibrationCapture)
        std::fill(row, row + kPositionSamples, 0.0f);
}

void CCalibration::CloseCalibrationDevice()
{
    // Handle and model are cleared only if the close succeeds. The empty model changes what Route
    // returns, so a route needed later must be fetched before this call.
    if (FT_Close(m_window.m_hCalibrationDevice) == FT_OK) {
        m_window.m_hCalibrationDevice = nullptr;
        m_window.m_calibrationDeviceOpen = 0;
        g_calibrationDeviceModel = "";
        m_window.m_calibrationDeviceStarted = 0;
    }
}

void CCalibration::RunCalibrationStep()
{
    if (!g_calibrationCaptureActive || (g_perfusionType != "液态" && g_perfusionType != "固态"))
        return;
    const int channels = ChannelCount();
    // The window of 100 samples ends ten samples before the newest. At 20 samples per second that
    // is 5 seconds. With fewer than 110 samples recorded the start is negative and the checks
    // refuse it.
    const int first = g_sampleCount - 110;
    CString text;
    if (m_calibrationPhase == 0) {
        bool ok = EvaluateSolidLowPosition(channels, first, kPositionSamples, text);
        // Back to waiting, so that TrackChamber can report the high position. The chamber is
        // raised only after a good low check.
        m_calibrationPhase = 1;
        if (ok)
            SendChamberCommand(2);
        return;
    }
    if (m_calibrationPhase != 50)
        return;
    EvaluateSolidHighPosition(channels, first, kPositionSamples, text);
    // The flag decides here because the return value is also true for a failed calibration.
    if (!g_calibrationSucceeded) {
        RestartOrVentAfterFailure(text);
        return;
    }
    g_calibrationCaptureActive = 0;
    g_chamberPressurised = 0;
    m_calibrationPhase = 1;
    // The low means become the channel offsets.
    for (int k = 0; k < channels; ++k)
        g_channelOffsets[k] = m_lowMeans[k];
    ChamberRoute route = Route(3);
    SendChamberCommand(3);
    // On routes through a separate calibration device the offsets return to zero after a short
    // wait and the device is closed. With Amplifier31 and Other the low means stay in force.
    if (route != ChamberRoute::Amplifier31 && route != ChamberRoute::Other) {
        Sleep(50);
        for (int k = 0; k < channels; ++k)
            g_channelOffsets[k] = 0.0f;
        CloseCalibrationDevice();
    }
    platform::ShowMessageBox(text, kInfoTitle);
}

void CCalibration::RestartOrVentAfterFailure(const CString& text)
{
    // Set before the message box, since a modal box still dispatches timer messages and a tick at
    // phase 50 would evaluate again.
    m_calibrationPhase = 1;
    if (platform::ShowMessageBox("校准失败,请重新校准:\n " + text, kInfoTitle, kOkCancel) == kAnswerOk) {
        platform::ShowMessageBox(g_perfusionType == "液态" ? "请把导管放在低位状态，并保持5秒钟!"
                                                           : "请把导管放入校准腔,并保持低压10kPa，并保持5秒钟!");
        // Takes up the run as after the first command: waiting phase, flag cleared, chamber sent
        // to low pressure.
        g_calibrationCaptureActive = 1;
        g_calibrationSucceeded = 0;
        m_calibrationPhase = 1;
        SendChamberCommand(1);
        return;
    }
    g_calibrationCaptureActive = 0;
    BYTE side = CDeviceLink::CalibrationChamberSide();
    switch (Route(3)) {
    case ChamberRoute::Amplifier31:
        m_window.SendAmplifierCalibrationCommand(3);
        return;
    case ChamberRoute::Device64:
        m_window.SendCalibrationDeviceCommand(3, 0, m_window.m_hCalibrationDevice);
        return;
    case ChamberRoute::DeviceSide:
    case ChamberRoute::TravxDevice:
    case ChamberRoute::Device64Wired: {
        // Must be read before the close below, which empties the device model that Route compares.
        bool withStatus = Route(3) != ChamberRoute::Device64Wired;
        m_window.SendCalibrationDeviceCommand(3, side, m_window.m_hCalibrationDevice);
        Sleep(20);
        CloseCalibrationDevice();
        if (m_window.m_hooks.enablePanelButtons)
            m_window.m_hooks.enablePanelButtons(4, true);
        if (withStatus)
            m_window.m_hintStatusText = "校准腔压力:NA";
        return;
    }
    case ChamberRoute::Other:
        break;
    }
    bool vented = m_window.SendCalibrationDeviceCommand(3, 0, m_window.m_hAmplifier);
    // Only this pairing shows whether the venting command went out; other set-ups keep their
    // status text.
    if (g_controllerGeneration == 1 && g_calibrationDeviceModel == "KVT-64C") {
        g_calibrationStatusText = vented ? "校准腔压力:NA" : "校准腔压力释放失败!";
        m_window.m_hintStatusText = g_calibrationStatusText;
    }
}

void CCalibration::RunWaterStep()
{
    const int channels = ChannelCount();
    const int samples = g_calibrationCaptureCount < kPositionSamples ? g_calibrationCaptureCount : kPositionSamples;
    CString text;
    if (m_calibrationPhase == 0 && g_calibrationCaptureCount >= kPositionSamples) {
        if (m_window.m_unattendedCalibration) {
            // Zero means that no start is noted yet. A start noted at sample 5000 lets the check
            // run from sample 5200 on, which is 10 seconds at 20 per second.
            if (m_unattendedStartSample == 0)
                m_unattendedStartSample = g_sampleCount;
            if (g_sampleCount - m_unattendedStartSample <= 199)
                return;
            bool ok = EvaluateUnattendedLowPosition(channels, samples, text);
            // Phase 49 parks the run: neither branch of this method acts on it, so a failed low
            // check is not repeated at every tick.
            m_calibrationPhase = 49;
            if (ok) {
                ClearCapture();
                m_calibrationPhase = 50;
            }
            return;
        }
        bool ok = EvaluateWaterLowPosition(channels, samples, text);
        // Parked before the box opens, so that ticks arriving meanwhile do not prompt again.
        // Cancel leaves the run parked until the command is given anew.
        m_calibrationPhase = 49;
        if (ok && platform::ShowMessageBox(text, kInfoTitle, kOkCancel) == kAnswerOk) {
            ClearCapture();
            m_calibrationPhase = 50;
        }
        return;
    }
    if (m_calibrationPhase != 50 || g_calibrationCaptureCount < kPositionSamples)
        return;
    // With automatic preparation enabled the wide-range check is used, which works on the rise
    // above the low position and derives no gains.
    bool ok = m_window.m_autoPrepEnabled ? EvaluatePressurisedHighPosition(channels, samples, text)
                                         : EvaluateWaterHighPosition(channels, samples, text);
    if (!ok)
        g_calibrationSucceeded = 0;
    FinishWaterHigh(text);
}

void CCalibration::FinishWaterHigh(const CString& text)
{
    const int channels = ChannelCount();
    if (!g_calibrationSucceeded) {
        // The unattended run raised the tank for the high position: the check pressure returns.
        if (m_window.m_unattendedCalibration && g_perfusionType == "液态")
            m_window.SetTankPressure((BYTE)g_diagnosisParams[4]);
        // Returns the water sequence to its start state. The capture flag stays off, so nothing
        // runs until the command is given again.
        m_unattendedStartSample = 0;
        ClearCapture();
        g_calibrationCaptureActive = 0;
        g_calibrationSucceeded = 0;
        m_calibrationPhase = 0;
        // "160" is the unmarked state that the solid high check compares with.
        for (CString& mark : m_window.m_calibrationTexts)
            mark = "160";
        // A check that failed on an exception has told so itself and left no text.
        if (!text.IsEmpty())
            platform::ShowMessageBox(text, kInfoTitle);
        return;
    }
    g_calibrationCaptureActive = 0;
    m_calibrationPhase = 1;
    // Stops at 24 channels, as the water checks fill no further low means.
    for (int k = 0; k < channels && k < 24; ++k)
        g_channelOffsets[k] = m_lowMeans[k];
    if (!m_window.m_unattendedCalibration)
        m_window.StoreBaselineParameters();
    platform::ShowMessageBox(text, kInfoTitle);
}
