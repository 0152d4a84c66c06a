// The device commands of the acquisition window's menu: zeroing and calibration, the water
// system and its test dialogs, the recording settings, the catheter information and the
// Bluetooth menu. The work is the engine's; these bind it and keep the menu items in step.
#include "acquisition/device/DRAWSYSTEMSET.h"
#include "acquisition/device/DeviceState.h"
#include "acquisition/device/HardwareDiagnosis.h"
#include "acquisition/device/RecordingState.h"
#include "acquisition/display/DrawDlg.h"
#include "platform/base/MessageHook.h"
#include "resources/Tarnisquesys/AcquisitionIds.h"

namespace {

constexpr UINT kBluetoothItems[] = {ID_DRAW_BT_SETTINGS_MODE, ID_DRAW_BT_SAMPLING_MODE,    ID_DRAW_BT_SEARCH_MAC,
                                    ID_DRAW_BT_WRITE_MAC,     ID_DRAW_BT_RESTART_RECEIVER, ID_DRAW_BT_RESTART_SENDER};

// The tank commands write to the tank device on the USB link only; elsewhere they say so.
bool TankLinkOrMessage()
{
    if (g_hardwareLinkType == 1002)
        return true;
    platform::ShowMessageBox("请检查硬件连接端口", "信息提示...");
    return false;
}

// The restarts serve the Bluetooth sender of a small solid catheter only.
bool SenderCommandAllowed(CDrawDlg& window)
{
    if (!window.AllowBluetoothCommand())
        return false;
    if (window.ServesBluetoothSender())
        return true;
    platform::ShowMessageBox("该配置不支持蓝牙管理");
    return false;
}

} // namespace

void CDrawDlg::EnableBluetoothMenu()
{
    if (UsesBluetoothLink()) {
        // Bluetooth replies are read by the device poll, which then runs outside recordings too.
        StartDevicePoll();
    } else {
        for (UINT id : kBluetoothItems)
            m_mainMenu.EnableMenuItem(id, MF_BYCOMMAND | MF_GRAYED);
    }
    SetCatheterInfoMenu(true);
    ShowResponseRateState();
    m_mainMenu.EnableMenuItem(ID_DRAW_WATER_LINE_EXHAUST,
                              MF_BYCOMMAND | (g_perfusionType == "液态" ? MF_ENABLED : MF_GRAYED));
}

void CDrawDlg::SetCatheterInfoMenu(bool enable)
{
    m_mainMenu.EnableMenuItem(ID_DRAW_CATHETER_INFO,
                              MF_BYCOMMAND | (enable && IsCatheterInfoAvailable() ? MF_ENABLED : MF_GRAYED));
}

void CDrawDlg::OnZeroCommand() { OnZero(); }

void CDrawDlg::OnPressureCalibrationCommand()
{
    // The calibration reads the running recording; outside one it would start nothing.
    if (!m_amplifierLinkOk)
        platform::ShowMessageBox("请检查硬件连接端口", "信息提示...");
    else if (!m_recording)
        platform::ShowMessageBox("请先开始记录，再进行压力校准", "信息提示...");
    else
        m_calibration.OnPressureCalibration();
}

void CDrawDlg::OnConstantPressureSetup() { m_water.OnConstantPressureSetup(); }

void CDrawDlg::OnVentTankCommand()
{
    if (TankLinkOrMessage())
        OnVentTank();
}

void CDrawDlg::OnHighPressureFlush()
{
    // The flush asks its own questions first; the link is judged when it would write.
    if (g_markPlaced || TankLinkOrMessage())
        m_water.OnHighPressureFlush();
}

void CDrawDlg::OnCheckPressure()
{
    if (TankLinkOrMessage())
        m_water.OnCheckPressure();
}

void CDrawDlg::OnWaterLineExhaust() { m_water.OnWaterLineExhaust(); }

void CDrawDlg::OnResponseRateTest()
{
    m_water.OnResponseRateTest();
    ShowResponseRateState();
}

void CDrawDlg::ShowResponseRateState()
{
    m_mainMenu.CheckMenuItem(ID_DRAW_RESPONSE_RATE, MF_BYCOMMAND | (g_responseRateTest ? MF_CHECKED : MF_UNCHECKED));
}

void CDrawDlg::OnAirTightnessTest() { m_water.OnAirTightnessTest(); }

void CDrawDlg::OnSystemAirTightnessTest() { m_water.OnSystemAirTightnessTest(); }

void CDrawDlg::OnPerformanceEvaluation() { m_water.OnPerformanceEvaluation(); }

void CDrawDlg::OnHardwareDiagnosis() { CHardwareDiagnosis(*this).OnHardwareDiagnosis(); }

void CDrawDlg::OnAboutCommand()
{
    CDeviceDiscovery(*this).OnQueryVersions([this] { m_about.DoModal(); });
}

void CDrawDlg::OnSystemSetup()
{
    DRAWSYSTEMSET dialog(m_recordingSettings, m_saveOnStop, this);
    if (dialog.DoModal() == IDOK)
        m_saveOnStop = dialog.IsOptionSet() ? 1 : 0;
}

void CDrawDlg::OnCatheterInfoCommand()
{
    if (!IsCatheterInfoAvailable()) {
        platform::ShowMessageBox("当前导管不支持读取导管信息");
        return;
    }
    OnCatheterInfo();
}

void CDrawDlg::OnBluetoothSettingsModeCommand()
{
    if (AllowBluetoothCommand())
        OnBluetoothSettingsMode();
}

void CDrawDlg::OnSamplingModeCommand()
{
    if (AllowBluetoothCommand())
        OnSamplingMode();
}

void CDrawDlg::OnSearchMacCommand()
{
    if (AllowBluetoothCommand())
        OnSearchBluetoothMac();
}

void CDrawDlg::OnWriteMacCommand()
{
    if (AllowBluetoothCommand())
        OnWriteBluetoothMac();
}

void CDrawDlg::OnRestartReceiverCommand()
{
    if (SenderCommandAllowed(*this))
        OnRestartReceiver();
}

void CDrawDlg::OnRestartSenderCommand()
{
    if (SenderCommandAllowed(*this))
        OnRestartSender();
}

// Closing the amplifier mid-recording would cut the recording off; the link is closed only
// outside one, and the device commands then see it closed.
void CDrawDlg::OnRestartBluetoothConfigCommand()
{
    if (m_recording) {
        platform::ShowMessageBox("正在采样，不允许进行该操作！", "信息提示...");
        return;
    }
    if (!LinkUp() || !m_hAmplifier) {
        platform::ShowMessageBox("请检查硬件连接端口", "信息提示...");
        return;
    }
    // The engine says so itself only for the amplifier it sends the closing frame to.
    const bool announced = g_amplifierModel == "USB RNX-31C";
    OnRestartBluetoothConfig();
    if (!announced)
        platform::ShowMessageBox("设备关闭成功");
    m_amplifierLinkOk = 0;
    m_usbOk = 0;
    SetStatusText(0, "状态:USB端口已关闭...");
}
