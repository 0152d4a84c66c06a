/*
 * Runs the control panel of the acquisition window: each click is passed to the recording window,
 * the water system, the calibration or a hook, and then the guidance step and the enabled buttons
 * are brought into line. m_recordStarted gates the preparation buttons, and g_markPlaced blocks
 * zeroing, flushing and calibration once the examination is under way. The enabled buttons lead
 * the user through an order: zeroing opens flushing, flushing opens pressure restoring, and
 * restoring opens zeroing and calibration. Button captions double as state, because several
 * handlers read the caption to decide what a click means.
 */
#include "acquisition/device/DrawToolBar.h"

#include <algorithm>
#include <cstdlib>

#include "acquisition/device/Calibration.h"
#include "acquisition/device/DeviceState.h"
#include "acquisition/device/RecordingControl.h"
#include "acquisition/device/RecordingSettings.h"
#include "acquisition/device/RecordingState.h"
#include "acquisition/device/WaterSystem.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/MessageBox.h"
#include "resources/Tarnisquesys/DeviceDialogIds.h"

namespace {

// These ids go to the operation menu hooks and have to equal the command ids in the menu resource.
constexpr UINT ID_START_RECORD = 32856;
constexpr UINT ID_STOP_RECORD = 32858;
const char kInfoTitle[] = "信息提示...";

// Compares the whole text, so an empty or different perfusion type makes both Solid and Water
// false, and neither kind of special handling applies.
bool Solid()
{
    return g_perfusionType == "固态";
}

bool Water()
{
    return g_perfusionType == "液态";
}

bool ThreeD()
{
    // Find returns -1 when the text is absent, so 0 or more means that the model name contains it.
    return g_catheterModel.Find("-3D") >= 0;
}

bool EsophagealOrAnorectal()
{
    return g_testType == "食管测压" || g_testType == "肛直肠测压";
}

} // namespace

BEGIN_MESSAGE_MAP(CDrawToolBar, CDialog)
    ON_BN_CLICKED(IDC_PANEL_ZOOM_IN, OnZoomInButton)
    ON_BN_CLICKED(IDC_PANEL_ZOOM_OUT, OnZoomOutButton)
    ON_BN_CLICKED(IDC_PANEL_ZERO, OnZeroButton)
    ON_BN_CLICKED(IDC_PANEL_FLUSH, OnFlushButton)
    ON_BN_CLICKED(IDC_PANEL_RESTORE, OnRestorePressureButton)
    ON_BN_CLICKED(IDC_PANEL_CALIBRATE, OnCalibrateButton)
    ON_BN_CLICKED(IDC_PANEL_VIEW, OnWaveCloudSwitch)
    ON_BN_CLICKED(IDC_PANEL_ANATOMY, OnAnatomyButton)
    ON_BN_CLICKED(IDC_PANEL_VALVE2, OnValve2Button)
    ON_BN_CLICKED(IDC_PANEL_VALVE1, OnValve1Button)
    ON_BN_CLICKED(IDC_PANEL_RECORD, OnRecordButton)
    ON_BN_CLICKED(IDC_PANEL_STOP, OnStopButton)
    ON_BN_CLICKED(IDC_PANEL_PAUSE, OnPauseButton)
    ON_BN_CLICKED(IDC_PANEL_SKIP, OnSkipButton)
    ON_BN_CLICKED(IDC_PANEL_DISTANCE, OnCatheterDistanceButton)
    ON_BN_CLICKED(IDC_PANEL_3D, On3DButton)
    ON_BN_CLICKED(IDC_PANEL_ONE_KEY, OnOneKeyStart)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CDrawToolBar::CDrawToolBar(CWnd* parent, CRecordingControl& window, CCalibration& calibration, CWaterSystem& water)
    : CDialog(IDD_CONTROL_PANEL, parent), m_window(window), m_calibration(calibration), m_water(water)
{
    // The water system keeps this pointer back to the panel, so it may be used only while the
    // panel exists.
    m_water.m_controlPanel = this;
}

void CDrawToolBar::DoDataExchange(CDataExchange* dx)
{
    // ShowStep and the handlers change only the member; the text reaches the control when a data
    // exchange runs.
    DDX_Text(dx, IDC_PANEL_GUIDANCE, m_guidanceText);
}

void CDrawToolBar::Call(const std::function<void()>& hook)
{
    // Calling an empty std::function throws, so a hook that was not set is skipped. Hooks that
    // take arguments are tested where they are used.
    if (hook)
        hook();
}

void CDrawToolBar::Enable(std::initializer_list<UINT> ids, bool enable)
{
    for (UINT id : ids)
        GetDlgItem(id)->EnableWindow(enable);
}

void CDrawToolBar::Show(UINT id, bool show)
{
    GetDlgItem(id)->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// The handlers compare this caption with fixed texts, so the captions in the dialog resource must
// match those literals exactly.
CString CDrawToolBar::Label(UINT id)
{
    CString text;
    GetDlgItem(id)->GetWindowText(text);
    return text;
}

void CDrawToolBar::SetLabel(UINT id, const char* text)
{
    GetDlgItem(id)->SetWindowText(text);
}

void CDrawToolBar::ShowStep(int step)
{
    // The number is kept even without a text hook, because later clicks choose the next step from
    // it; the guidance text then stays as it was.
    m_guidanceStep = step;
    if (m_hooks.guidanceText)
        m_guidanceText = m_hooks.guidanceText(step);
}

void CDrawToolBar::EnableButtons(int kind, bool enable)
{
    static const UINT ids[] = {0, IDC_PANEL_ZERO, IDC_PANEL_FLUSH, IDC_PANEL_RESTORE, IDC_PANEL_CALIBRATE,
                               0, 0, IDC_PANEL_VALVE2, IDC_PANEL_VALVE1};
    // The range test comes first because it protects the table index. Kinds 5 and 6 have no button
    // and are ignored, as is a call before the window exists; kind 7 reaches valve 2 and kind 8
    // valve 1.
    if (kind < 1 || kind > 8 || ids[kind] == 0 || !m_hWnd)
        return;
    GetDlgItem(ids[kind])->EnableWindow(enable);
}

BOOL CDrawToolBar::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Disabled here because the list of disabled buttons further down does not contain it.
    GetDlgItem(IDC_PANEL_CALIBRATE)->EnableWindow(FALSE);
    if (Solid()) {
        Show(IDC_PANEL_ZERO, true);
        Show(IDC_PANEL_CALIBRATE, true);
        for (UINT id : {IDC_PANEL_FLUSH, IDC_PANEL_RESTORE, IDC_PANEL_VALVE2, IDC_PANEL_VALVE1})
            Show(id, false);
    } else if (Water()) {
        // The second valve button appears only for this amplifier model with exactly 24 pressure
        // sensors.
        Show(IDC_PANEL_VALVE2, g_amplifierModel == "KVT-52C" && g_pressureSensorCount == 24);
    }
    Show(IDC_PANEL_3D, ThreeD());
    Show(IDC_PANEL_PAUSE, m_water.Settings().m_pauseEnabled != 0);
    // The record and one-key buttons are left out of this list, since they are the ways to start.
    Enable({IDC_PANEL_ZOOM_IN, IDC_PANEL_ZOOM_OUT, IDC_PANEL_ZERO, IDC_PANEL_FLUSH, IDC_PANEL_RESTORE,
            IDC_PANEL_VIEW, IDC_PANEL_VALVE2, IDC_PANEL_VALVE1, IDC_PANEL_ANATOMY, IDC_PANEL_DISTANCE, IDC_PANEL_3D,
            IDC_PANEL_STOP, IDC_PANEL_PAUSE},
           false);
    m_recordStarted = 0;
    ShowStep(1000);
    Refresh();
    Show(IDC_PANEL_ONE_KEY, Water() && m_window.m_autoPrepEnabled);
    CRect client;
    GetClientRect(&client);
    FitWidth(client.Width());
    return TRUE;
}

HBRUSH CDrawToolBar::OnCtlColor(CDC* dc, CWnd* control, UINT kind)
{
    HBRUSH brush = CDialog::OnCtlColor(dc, control, kind);
    // The colours set here apply to the text and the area directly behind it; the rest of the
    // control is filled with the base class's brush. The control may be null, so it is tested
    // first.
    if (control && control->GetDlgCtrlID() == (int)IDC_PANEL_GUIDANCE) {
        dc->SetTextColor(RGB(0, 0, 255));
        dc->SetBkColor(RGB(255, 255, 255));
    }
    return brush;
}

// Discards the data through the hook while the running recording goes on, without a new
// OnStartSampling. In the esophageal study only step 1007 advances, to 1008; the anorectal study
// gets a fixed text and keeps its step number.
void CDrawToolBar::RestartStudy()
{
    Call(m_hooks.clearStudyData);
    if (g_testType == "食管测压") {
        if (Step() == 1007)
            ShowStep(1008);
    } else if (g_testType == "肛直肠测压") {
        m_guidanceText = "将导管插入患者体内，观察并调整导管到合适的括约肌和直肠位置，点击“咳嗽”。";
    }
}

// Sets the buttons after either start. With true, the user prepares by hand, so zeroing and
// calibration open while flushing waits for a zeroing. With false, the automatic preparation is in
// charge, so the manual preparation buttons and the record button are closed until OnStopButton.
void CDrawToolBar::EnableAfterStart(bool recordButton)
{
    Refresh();
    Enable({IDC_PANEL_ZOOM_IN, IDC_PANEL_ZOOM_OUT, IDC_PANEL_VIEW, IDC_PANEL_ANATOMY, IDC_PANEL_VALVE1,
            IDC_PANEL_STOP, IDC_PANEL_PAUSE, IDC_PANEL_DISTANCE, IDC_PANEL_3D},
           true);
    Enable({IDC_PANEL_VALVE2}, g_amplifierModel != "KVT-31C");
    if (recordButton) {
        Enable({IDC_PANEL_ZERO, IDC_PANEL_CALIBRATE}, true);
        Enable({IDC_PANEL_FLUSH, IDC_PANEL_RESTORE, IDC_PANEL_ONE_KEY}, false);
    } else {
        Enable({IDC_PANEL_ZERO, IDC_PANEL_FLUSH, IDC_PANEL_RESTORE, IDC_PANEL_CALIBRATE, IDC_PANEL_RECORD}, false);
    }
    g_valve1PanelState = 1;
}

void CDrawToolBar::OnOneKeyStart()
{
    const CString label = Label(IDC_PANEL_ONE_KEY);
    Call(m_hooks.clearLastPlacedMark);
    if (label == "一键启动" && m_recordStarted == 0) {
        // A refusal returns before the caption, the menu or the recording state has changed, so
        // the user can simply try again.
        if (!m_window.CheckCatheterConfiguration())
            return;
        SetLabel(IDC_PANEL_ONE_KEY, "重新启动");
        if (m_hooks.enableOperationMenuItem) {
            // Both menu commands are closed during a one-key run; OnStopButton enables the start
            // command again.
            m_hooks.enableOperationMenuItem(ID_START_RECORD, MF_DISABLED);
            m_hooks.enableOperationMenuItem(ID_STOP_RECORD, MF_DISABLED);
        }
        BeginRecording();
    } else if (label == "重新启动" && m_recordStarted == 1) {
        if (ShowMessageBox(this, "您要重新一键启动吗？前面的数据未保存", kInfoTitle, MB_YESNO) == IDYES)
            RestartStudy();
    }
    if (Water()) {
        m_window.m_autoPrepRunning = 1;
        m_water.ResetAutoPrep();
    }
    EnableAfterStart(false);
}

void CDrawToolBar::OnRecordButton()
{
    const CString label = Label(IDC_PANEL_RECORD);
    Call(m_hooks.clearLastPlacedMark);
    // The device mode is tested first, and the link test with its message runs only if that
    // passes.
    if (!m_window.CheckDeviceModeForRecording() || !CheckSolidLinkReady())
        return;
    // Sent ahead of the caption test, so it goes out for a first start and for a repeated one.
    if (m_window.UsesBluetoothLink())
        m_window.SendSolidCommand(0x09);
    if (label == "开始记录" && m_recordStarted == 0) {
        if (!m_window.CheckCatheterConfiguration())
            return;
        SetLabel(IDC_PANEL_RECORD, "重新记录");
        if (m_hooks.modifyOperationMenuItem)
            m_hooks.modifyOperationMenuItem("重新记录(&S)", ID_START_RECORD);
        if (m_hooks.enableOperationMenuItem)
            m_hooks.enableOperationMenuItem(ID_STOP_RECORD, MF_ENABLED);
        BeginRecording();
    } else if (label == "重新记录" && m_recordStarted == 1) {
        if (ShowMessageBox(this, "您要重新记录吗？前面的数据未保存", kInfoTitle, MB_YESNO) == IDYES)
            RestartStudy();
    }
    if (Water()) {
        // A manual recording switches off the automatic preparation that OnOneKeyStart turns on.
        m_window.m_autoPrepRunning = 0;
        m_water.ResetAutoPrep();
    }
    EnableAfterStart(true);
}

// The recording starts: the examination proper begins with its first guidance step.
void CDrawToolBar::BeginRecording()
{
    m_window.OnStartSampling();
    m_recordStarted = 1;
    // Zeroing, flushing and calibration refuse to run while this is set, so a new recording has to
    // clear it.
    g_markPlaced = 0;
    ShowStep(1001);
    if (m_hooks.enableMarkButtons)
        m_hooks.enableMarkButtons(true);
}

// Applies to a solid catheter with g_btTransport at 1; otherwise it returns true untested. The
// conditions are tested in order and only the first failure is reported: started 1 and connected 0
// gives the connection message, whatever the catheter state is.
bool CDrawToolBar::CheckSolidLinkReady()
{
    if (!Solid() || g_btTransport != 1)
        return true;
    const char* refusal = nullptr;
    if (g_btStarted != 1)
        refusal = "蓝牙启动失败,请到设置模式设置连接蓝牙!";
    else if (g_btConnected != 1)
        refusal = "蓝牙连接失败，请到设置模式搜索并连接蓝牙!";
    else if (g_catheterCStatus != 1)
        refusal = "导管连接失败，请连接固态测压导管!";
    else if (!g_catheterRecordReceived)
        refusal = "导管信息获取中，请稍等...";
    if (!refusal)
        return true;
    AfxMessageBox(refusal);
    return false;
}

void CDrawToolBar::OnStopButton()
{
    if (m_recordStarted == 1) {
        m_window.OnStop();
        Call(m_hooks.storeStoppedBaseline);
        // The captions must go back to their start texts, because OnRecordButton and OnOneKeyStart
        // begin a recording only when they find them.
        SetLabel(IDC_PANEL_RECORD, "开始记录");
        if (m_hooks.modifyOperationMenuItem)
            m_hooks.modifyOperationMenuItem("开始记录(&S)", ID_START_RECORD);
        if (m_hooks.enableOperationMenuItem) {
            m_hooks.enableOperationMenuItem(ID_STOP_RECORD, MF_GRAYED);
            m_hooks.enableOperationMenuItem(ID_START_RECORD, MF_ENABLED);
        }
        SetLabel(IDC_PANEL_ONE_KEY, "一键启动");
        ShowStep(1000);
        Enable({IDC_PANEL_ZERO, IDC_PANEL_FLUSH, IDC_PANEL_RESTORE, IDC_PANEL_CALIBRATE, IDC_PANEL_VIEW,
                IDC_PANEL_ANATOMY, IDC_PANEL_VALVE2, IDC_PANEL_VALVE1, IDC_PANEL_STOP, IDC_PANEL_PAUSE,
                IDC_PANEL_DISTANCE, IDC_PANEL_3D},
               false);
        Enable({IDC_PANEL_RECORD, IDC_PANEL_ONE_KEY}, true);
        if (m_hooks.enableMarkButtons)
            m_hooks.enableMarkButtons(false);
        m_recordStarted = 0;
        g_valve1PanelState = 0;
    }
    Refresh();
}

void CDrawToolBar::OnZeroButton()
{
    if (!m_recordStarted)
        return;
    if (g_markPlaced) {
        AfxMessageBox("正在进行测压检查，不允许置零操作");
        return;
    }
    // The first zeroing just sets the flag. Once it is set, a solid catheter asks for
    // confirmation, since zeroing is not allowed after lubricant has been applied, while a water
    // catheter goes on without a question.
    if (g_tankVented && Solid()) {
        if (ShowMessageBox(this, "涂抹润滑剂前悬空摆放置零，润滑剂涂抹后不可置零，您要确定重新置零吗？", kInfoTitle,
                           MB_OKCANCEL) != IDOK)
            return;
    } else if (!g_tankVented) {
        g_tankVented = 1;
    }
    m_window.OnZero();
    // OnZero may return without starting; the step and the buttons then stay as they are.
    if (!g_zeroingActive)
        return;
    if (EsophagealOrAnorectal()) {
        // Zeroing occurs three times in the guided sequence: 1001 leads to 1002, 1004 to 1005 and
        // 1006 to 1007. At other steps the number is kept.
        if (Step() == 1001)
            ShowStep(1002);
        else if (Step() == 1004) {
            ShowStep(1005);
            Enable({IDC_PANEL_CALIBRATE}, true);
        } else if (Step() == 1006)
            ShowStep(1007);
        Enable({IDC_PANEL_RESTORE, IDC_PANEL_CALIBRATE}, true);
    }
    if (Solid())
        Show(IDC_PANEL_CALIBRATE, true);
    Refresh();
    Enable({IDC_PANEL_ZERO, IDC_PANEL_FLUSH}, true);
    Enable({IDC_PANEL_RESTORE}, false);
}

void CDrawToolBar::OnFlushButton()
{
    if (!m_recordStarted)
        return;
    if (g_markPlaced) {
        AfxMessageBox("正在进行测压检查，不允许高压冲水");
        return;
    }
    m_water.OnHighPressureFlush();
    ShowStep(1003);
    // A flush cannot be repeated directly: restoring the pressure leaves this button closed, and
    // the next zeroing opens it.
    Enable({IDC_PANEL_FLUSH, IDC_PANEL_CALIBRATE}, false);
    Enable({IDC_PANEL_RESTORE}, true);
    Refresh();
}

void CDrawToolBar::OnRestorePressureButton()
{
    if (!m_recordStarted)
        return;
    m_water.OnCheckPressure();
    ShowStep(1004);
    Enable({IDC_PANEL_ZERO, IDC_PANEL_RESTORE, IDC_PANEL_CALIBRATE}, true);
    Enable({IDC_PANEL_FLUSH}, false);
    Refresh();
}

void CDrawToolBar::OnCalibrateButton()
{
    if (!m_recordStarted)
        return;
    if (g_markPlaced) {
        AfxMessageBox("正在进行测压检查，不允许压力校准！");
        return;
    }
    // A channel whose last 20 stored samples average more than 4 is not at rest.
    CString unstable;
    const int n = std::min(g_sampleCount, 20);
    // The channel limit keeps the index inside the store, and with no samples the loop is skipped,
    // so no channel is reported.
    for (int c = 0; c < g_recordedChannelCount && c < kStoreChannels && n > 0; ++c) {
        long sum = 0;
        // Reads the newest samples: with 100 stored, indexes 80 to 99.
        for (int i = g_sampleCount - n; i < g_sampleCount; ++i)
            sum += g_pressureStore[c][i];
        // The division drops the fraction, so over 20 samples a sum of 99 gives 4 and passes,
        // while 100 gives 5 and is listed. Negative sums behave the same way.
        if (std::abs(sum / 20) > 4) {
            CString number;
            // Channels are numbered from 1 for the user: indexes 2 and 5 become "3,6".
            number.Format(unstable.IsEmpty() ? "%d" : ",%d", c + 1);
            unstable += number;
        }
    }
    if (!unstable.IsEmpty()) {
        CString text;
        text.Format("第%s通道压力不稳定，建议进行置零操作！", (const char*)unstable);
        AfxMessageBox(text);
        return;
    }
    m_calibration.OnPressureCalibration();
    if (Step() == 1005)
        ShowStep(1006);
    else
        m_guidanceText = "正在进行压力校准，根据系统提示完成校准。";
    // The buttons change only if the calibration is really active after the call.
    if (m_calibration.m_calibrationActive) {
        Enable({IDC_PANEL_ZERO, IDC_PANEL_RESTORE}, true);
        Enable({IDC_PANEL_FLUSH, IDC_PANEL_CALIBRATE}, false);
    }
    Refresh();
}

void CDrawToolBar::OnWaveCloudSwitch()
{
    // This caption names the view that a click switches to, not the one on display. The anatomy
    // and 3D buttons are usable only with the cloud view.
    if (Label(IDC_PANEL_VIEW) == "波形图") {
        SetLabel(IDC_PANEL_VIEW, "云图");
        Call(m_hooks.onWaveform);
        Enable({IDC_PANEL_ANATOMY, IDC_PANEL_3D}, false);
    } else {
        SetLabel(IDC_PANEL_VIEW, "波形图");
        Call(m_hooks.onCloud);
        Enable({IDC_PANEL_ANATOMY, IDC_PANEL_3D}, true);
    }
}

void CDrawToolBar::OnValve1Button()
{
    // Here the caption names the present state, so a click on the "open" text closes the valve.
    if (Label(IDC_PANEL_VALVE1) == "水阀1开") {
        SetLabel(IDC_PANEL_VALVE1, "水阀1关");
        m_window.OnCloseValve1();
        g_valve1PanelState = 0;
    } else {
        SetLabel(IDC_PANEL_VALVE1, "水阀1开");
        m_window.OnOpenValve1();
        g_valve1PanelState = 1;
    }
}

void CDrawToolBar::OnValve2Button()
{
    if (Label(IDC_PANEL_VALVE2) == "水阀2开") {
        SetLabel(IDC_PANEL_VALVE2, "水阀2关");
        m_window.OnCloseValve2();
    } else {
        SetLabel(IDC_PANEL_VALVE2, "水阀2开");
        m_window.OnOpenValve2();
    }
}

void CDrawToolBar::OnPauseButton()
{
    // The caption names the action, and the same word is passed to SetPauseState as its argument,
    // so both texts must stay in step.
    if (Label(IDC_PANEL_PAUSE) == "暂停") {
        SetLabel(IDC_PANEL_PAUSE, "继续");
        m_window.SetPauseState("暂停");
    } else {
        SetLabel(IDC_PANEL_PAUSE, "暂停");
        m_window.SetPauseState("继续");
    }
}

void CDrawToolBar::OnSkipButton()
{
    if (!m_recordStarted)
        return;
    if (g_testType == "食管测压") {
        // Changes the guidance only and performs no device action. Step 1005 becomes 1006, while
        // 1012 wraps to 1000; the remainder formula on the next line leaves both results unchanged
        // and keeps the number between 1000 and 1999.
        const int step = Step() == 1012 ? 1000 : Step() + 1;
        ShowStep(step % 1000 + 1000);
    }
    Refresh();
}

void CDrawToolBar::OnCatheterDistanceButton()
{
    if (!m_recordStarted)
        return;
    Call(m_hooks.catheterDepth);
    // From here on the preparation handlers refuse with a message, until BeginRecording clears the
    // flag.
    g_markPlaced = 1;
}

void CDrawToolBar::OnAnatomyButton()
{
    if (m_recordStarted)
        Call(m_hooks.toggleDiagram);
}

void CDrawToolBar::OnZoomInButton()
{
    // OnStopButton does not disable the zoom buttons, so this test is what makes a click after a
    // stop do nothing.
    if (m_recordStarted)
        Call(m_hooks.onZoomIn);
}

void CDrawToolBar::OnZoomOutButton()
{
    if (m_recordStarted)
        Call(m_hooks.onZoomOut);
}

void CDrawToolBar::On3DButton()
{
    // Depends on the catheter model and not on a running recording, unlike the zoom and anatomy
    // handlers.
    if (ThreeD())
        Call(m_hooks.open3DView);
}
