/*
 * Starts a calibration on the operator's command and carries it on with each timer tick.
 * OnPressureCalibration sets the first phase and the shared capture flags; nothing is evaluated
 * until those are set. For solid catheters each tick queries the chamber, counts how long its
 * pressure has been steady and then runs the step for the phase reached; water catheters wait for
 * captured samples instead. Route decides which device gets a chamber command, and Attach has to
 * run before the timer can reach this object.
 */
#include "acquisition/device/Calibration.h"

#include <algorithm>
#include <cmath>

#include "acquisition/device/DeviceState.h"
#include "platform/base/Clock.h"
#include "platform/base/MessageHook.h"

namespace {

constexpr UINT kOkCancel = 1;
constexpr int kAnswerOk = 1;
const char* const kInfoTitle = "信息提示...";
const char* const kConfirm = "确定要进行压力校准?将要恢复导管出厂状态";

bool Solid()
{
    return g_perfusionType == "固态";
}

} // namespace

CCalibration::CCalibration(CRecordingControl& window) : m_window(window), m_discovery(window)
{
    std::fill(std::begin(m_channelInUse), std::end(m_channelInUse), (BYTE)1);
}

void CCalibration::Attach()
{
    // The hook keeps a bare pointer to this object, which must therefore outlive every call of the
    // hook.
    m_window.m_hooks.calibrationStep = [this](bool solid) { OnTimerStep(solid); };
}

// The first match wins, so the order of the tests matters, and the same set-up can give different
// routes for different steps.
CCalibration::ChamberRoute CCalibration::Route(int step) const
{
    const CString& amp = g_amplifierModel;
    const CString& cal = g_calibrationDeviceModel;
    int link = g_solidLinkType, generation = g_controllerGeneration;
    if (amp == "USB RNX-31C" && link == 3)
        return ChamberRoute::Amplifier31;
    if (amp == "USB RNX-31C" && cal == "KVT-64C" && link == 1 && generation == 1)
        return ChamberRoute::Device64;
    if (amp == "USB RNX-31C" && cal == "TPLUX" && link == 1 && generation == 2)
        return ChamberRoute::DeviceSide;
    // Step 3 lets USB RNX-31C share the TRAVX route. With TPLUX, link type 2 and generation 2,
    // step 3 gives TravxDevice, while step 1 falls through to Other.
    bool travx = amp == "TRAVX" || (step == 3 && amp == "USB RNX-31C");
    // The chamber query goes to the calibration device whatever the link type.
    if (travx && cal == "TPLUX" && (step == 4 || link == 1 || link == 2) && generation == 2)
        return ChamberRoute::TravxDevice;
    if (cal == "TPLUX" && amp == "KVT-64C" && link == 2 && m_window.m_amplifierLinkOk == 1)
        return ChamberRoute::Device64Wired;
    return ChamberRoute::Other;
}

bool CCalibration::SendChamberCommand(int step)
{
    switch (Route(step)) {
    case ChamberRoute::Amplifier31:
        return m_window.SendAmplifierCalibrationCommand(step);
    case ChamberRoute::Device64:
        return m_window.SendCalibrationDeviceCommand(step, 0, m_window.m_hCalibrationDevice);
    case ChamberRoute::DeviceSide:
    case ChamberRoute::TravxDevice:
    case ChamberRoute::Device64Wired:
        return m_window.SendCalibrationDeviceCommand(step, CDeviceLink::CalibrationChamberSide(),
                                                     m_window.m_hCalibrationDevice);
    case ChamberRoute::Other:
        break;
    }
    // On the route Other the command goes through the amplifier's own handle.
    return m_window.SendCalibrationDeviceCommand(step, 0, m_window.m_hAmplifier);
}

bool CCalibration::StartCalibrationDevice()
{
    if (!m_window.StartCalibrationDevice())
        return false;
    m_calibrationActive = 1;
    return true;
}

void CCalibration::OnPressureCalibration()
{
    if (!m_window.m_amplifierLinkOk || !m_window.m_recording)
        return;
    if (platform::ShowMessageBox(kConfirm, kInfoTitle, kOkCancel) != kAnswerOk)
        return;
    if (Solid()) {
        const CString& amp = g_amplifierModel;
        if (amp == "USB RNX-31C" && g_solidLinkType == 3) {
            if (m_window.SendAmplifierCalibrationCommand(1))
                m_calibrationActive = 1;
        } else if (amp == "USB RNX-31C" && g_solidLinkType == 1 && g_controllerGeneration == 1) {
            // A device that cannot be opened ends the command here, before gains, offsets and
            // capture flags are touched.
            if (!m_discovery.OpenCalibrationAmplifier()) {
                platform::ShowMessageBox("校准启动硬件设备失败,请检查硬件KVT-64C连接接口");
                return;
            }
            m_window.m_calibrationDeviceOpen = 1;
            if (m_window.SendCalibrationDeviceCommand(1, 0, m_window.m_hCalibrationDevice))
                m_calibrationActive = 1;
        } else if ((amp == "USB RNX-31C" && g_solidLinkType == 1) || ((amp == "TRAVX" || amp == "KVT-64C")
                                                                      && g_controllerGeneration == 2)) {
            if (!StartCalibrationDevice())
                return;
        } else if (m_window.SendCalibrationDeviceCommand(1, 0, m_window.m_hAmplifier)) {
            m_calibrationActive = 1;
        }
        // The solid high check sets each gain from the measured span alone, so the run starts from
        // neutral values. The water branch keeps the old gains, because its check multiplies them.
        for (int k = 0; k < ChannelCount(); ++k) {
            g_channelGains[k] = 1.0f;
            g_channelOffsets[k] = 0.0f;
        }
        // Phase 1 waits until TrackChamber finds the pressure steady.
        m_calibrationPhase = 1;
    } else {
        if (!m_window.m_unattendedCalibration
            && platform::ShowMessageBox("请把导管放在低位状态,并保持5秒钟", kInfoTitle, kOkCancel) != kAnswerOk)
            return;
        // Water needs no chamber: phase 0 lets the low check run as soon as 100 samples are
        // captured.
        m_calibrationPhase = 0;
        m_calibrationActive = 1;
        m_unattendedStartSample = 0;
        m_window.m_calibrationDeviceStarted = 1;
    }
    // Arms the timer steps. The count starts at zero so that samples captured earlier do not enter
    // the low position.
    g_calibrationCaptureActive = 1;
    g_calibrationCaptureCount = 0;
    g_calibrationSucceeded = 0;
}

void CCalibration::OnTimerStep(bool solid)
{
    if (!solid) {
        if (g_calibrationCaptureActive)
            RunWaterStep();
        return;
    }
    if (!g_calibrationCaptureActive) {
        const CString& amp = g_amplifierModel;
        // An idle solid tick keeps the status text in line with the last outcome and calls
        // StoreBaselineParameters while the success flag is set. The water path makes that call in
        // FinishWaterHigh.
        if (amp == "USB RNX-31C" || amp == "KVT-64C" || amp == "TRAVX") {
            g_calibrationStatusText = g_calibrationSucceeded ? "校准提示:校准成功!" : "";
            if (g_calibrationSucceeded)
                m_window.StoreBaselineParameters();
        }
        return;
    }
    // Tracking comes first, so that a phase it sets is evaluated in the same tick.
    TrackChamber();
    RunCalibrationStep();
}

void CCalibration::TrackChamber()
{
    SendChamberCommand(4);
    // The reference value moves only when a change exceeds the limit, so slow drift adds up: from
    // 10.0, readings of 10.1 and 10.2 count as steady and 10.3 does not. The extra 0.001 absorbs
    // float rounding.
    if (g_chamberPressurised) {
        // Chamber values come in tenths of a kPa: a change of two tenths is still steady.
        if (std::fabs(g_lastChamberPressure - g_chamberPressure) <= 0.2f + 0.001f) {
            ++g_chamberStableTicks;
        } else {
            // One counter serves both positions. A jump at 90 ticks restarts the low wait at 0,
            // and a jump at 1100 puts the high wait back to 1000. From 160 to 1000 a jump leaves
            // the count alone, so the rise to high pressure does not undo the low stage.
            if (g_chamberStableTicks < 160)
                g_chamberStableTicks = 0;
            else if (g_chamberStableTicks > 1000 && g_chamberStableTicks < 1160)
                g_chamberStableTicks = 1000;
            g_lastChamberPressure = g_chamberPressure;
        }
    }
    // 160 steady ticks of 50 ms are 8 seconds. Phase 0 then asks for the low check, phase 50 for
    // the high one. The pressure is kept in kPa, 103 tenths as 10.3, because the high check needs
    // the difference of the two.
    if (g_chamberStableTicks == 160 && m_calibrationPhase == 1) {
        m_calibrationPhase = 0;
        m_lowChamberPressure = g_chamberPressureTenths / 10.0f;
    } else if (g_chamberStableTicks == 1160 && m_calibrationPhase == 1) {
        m_calibrationPhase = 50;
        m_highChamberPressure = g_chamberPressureTenths / 10.0f;
    }
    bool amplifierStatus = g_amplifierModel == "USB RNX-31C" && g_solidLinkType == 3;
    m_window.m_hintStatusText = amplifierStatus ? g_deviceStatusText : g_calibrationStatusText;
}
