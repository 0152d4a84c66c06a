// The acquisition window's construction, start-up, message map and the ways it ends.
#include "acquisition/display/DrawDlg.h"

#include <algorithm>

#include "acquisition/device/AcquisitionStore.h"
#include "acquisition/display/AnatomyDiagram.h"
#include "acquisition/display/CloudPane.h"
#include "acquisition/display/ColorBar.h"
#include "acquisition/device/DeviceDiscovery.h"
#include "acquisition/device/DeviceState.h"
#include "acquisition/device/RecordingState.h"
#include "acquisition/device/StudyState.h"
#include "acquisition/device/WaterSystem.h"
#include "acquisition/display/DisplayState.h"
#include "acquisition/display/ScrollCloudImage.h"
#include "acquisition/display/ScrollWavePane.h"
#include "acquisition/display/WavePane.h"
#include "acquisition/shell/TESTDlg.h"
#include "common/CloudPalette.h"
#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"
#include "platform/base/Clock.h"
#include "platform/base/Exceptions.h"
#include "platform/base/FileSystem.h"
#include "platform/ui/ControlBarTypes.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Shell.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/UiScriptFile.h"
#include "resources/Tarnisquesys/AcquisitionIds.h"

namespace {

const char kInfoCaption[] = "信息提示...";
const UINT kFirstKeyMessage = 0x0100;
const UINT kLastKeyMessage = 0x0109;

// Product titles of the caption by study type.
const char* ProductTitle(int testCode)
{
    // An unknown study type gives null; WindowCaption then returns an empty text and OnInitDialog
    // leaves the caption as it is.
    switch (testCode) {
    case 1: return "高分辨率食管测压系统";
    case 2: return "高分辨率肛门直肠测压系统";
    case 3: return "生物反馈训练系统";
    case 4: return "高分辨率ODDIS测压系统";
    case 5: return "高分辨率十二指肠测压系统";
    case 6: return "高分辨率结肠测压系统";
    default: return nullptr;
    }
}

// The diagnosis-standard version: ten texts, then the version.
void LoadDiagnosisSetup()
{
    const CString path = g_exeDir + "\\iniPara\\" + "Diasetup0001" + ".1";
    // Without the file, g_diagnosisParams[0] keeps the value it had.
    if (!PathFileExists(path)) {
        AfxMessageBoxOnce("初次未使用RHM设置，请设置RHM！");
        return;
    }
    try {
        CFile file(path, CFile::modeRead | CFile::shareDenyWrite);
        CArchive ar(&file, CArchive::load, 4096);
        CString text;
        // The ten texts are the file's version text and the nine values that CDiagnoseSetup
        // stores; the integer after them is the standard. If the number of values there changes,
        // this count has to change with it.
        for (int i = 0; i < 10; ++i)
            ar >> text;
        int version = 0;
        ar >> version;
        g_diagnosisParams[0] = version;
    } catch (CFileException& e) {
        AfxMessageBox(e.GetErrorMessage());
    } catch (...) {
        AfxMessageBox("读取专家动力参数置文件出错");
    }
}

} // namespace

// Start, stop, pause, save and zoom arrive under several command ids, one for each menu or button.
// Each id needs its own entry; a new button with a new id does nothing until it is added here.
BEGIN_MESSAGE_MAP(CDrawDlg, CDialog)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONDOWN()
    ON_COMMAND(ID_LINE_ALL, OnToggleAllLines)
    ON_COMMAND(ID_LINE_UES, OnToggleUesLine)
    ON_COMMAND(ID_LINE_UES_UPPER, OnToggleUesUpperLine)
    ON_COMMAND(ID_LINE_UES_LOWER, OnToggleUesLowerLine)
    ON_COMMAND(ID_LINE_TZ, OnToggleTzLine)
    ON_COMMAND(ID_LINE_PIP, OnTogglePipLine)
    ON_COMMAND(ID_LINE_LES, OnToggleLesLine)
    ON_COMMAND(ID_LINE_LES_UPPER, OnToggleLesUpperLine)
    ON_COMMAND(ID_LINE_LES_LOWER, OnToggleLesLowerLine)
    ON_COMMAND(ID_LINE_GAS, OnToggleGasLine)
    ON_COMMAND(ID_LINE_ANO_ALL, OnToggleAllAnorectalLines)
    ON_COMMAND(ID_LINE_RECTUM, OnToggleRectumLine)
    ON_COMMAND(ID_LINE_PROXIMAL, OnToggleProximalLine)
    ON_COMMAND(ID_LINE_PEAK, OnTogglePeakLine)
    ON_COMMAND(ID_LINE_DISTAL, OnToggleDistalLine)
    ON_COMMAND(ID_LINE_OUTSIDE, OnToggleOutsideLine)
    ON_COMMAND(ID_DRAW_ANALYSIS_SETUP, OnAnalysisSetup)
    ON_COMMAND(ID_DRAW_BT_RESTART_CONFIG, OnRestartBluetoothConfigCommand)
    ON_COMMAND(ID_DRAW_DELETE_MARK, OnDeleteMark)
    ON_COMMAND(ID_DRAW_DELETE_ALL_MARKS, OnDeleteAllMarks)
    ON_COMMAND(ID_DRAW_WAVE, OnWaveform)
    ON_COMMAND(ID_DRAW_WAVE_MENU, OnWaveform)
    ON_COMMAND(ID_DRAW_WAVE_BUTTON, OnWaveform)
    ON_COMMAND(ID_DRAW_CLOUD, OnCloud)
    ON_COMMAND(ID_DRAW_CLOUD_MENU, OnCloud)
    ON_COMMAND(ID_DRAW_CLOUD_BUTTON, OnCloud)
    ON_COMMAND(ID_DRAW_ZOOM_IN_MENU, OnZoomIn)
    ON_COMMAND(ID_DRAW_ZOOM_IN, OnZoomIn)
    ON_COMMAND(ID_DRAW_ZOOM_OUT_MENU, OnZoomOut)
    ON_COMMAND(ID_DRAW_ZOOM_IN_WATER, OnZoomIn)
    ON_COMMAND(ID_DRAW_ZOOM_OUT_WATER, OnZoomOut)
    ON_COMMAND(ID_DRAW_ZOOM_OUT, OnZoomOut)
    ON_COMMAND(ID_DRAW_FULL_SPAN, OnZoom100)
    ON_COMMAND(ID_DRAW_FULL_SPAN_WATER, OnZoom100)
    ON_COMMAND(ID_DRAW_FULL_SPAN_SOLID, OnZoom100)
    ON_COMMAND(ID_DRAW_PAUSE_WATER, OnPause)
    ON_COMMAND(ID_DRAW_PAUSE, OnPause)
    ON_COMMAND(ID_DRAW_CATHETER_DEPTH, OnCatheterDepth)
    ON_COMMAND(ID_DRAW_CATHETER_DEPTH_BUTTON, OnCatheterDepth)
    ON_WM_HSCROLL()
    ON_COMMAND(ID_DRAW_SCHEMATIC, OnShowHideSchematic)
    ON_COMMAND(ID_DRAW_COLOR_BAR, OnShowHideColorBar)
    ON_COMMAND(ID_DRAW_SAVE_WATER, OnSaveRecording)
    ON_COMMAND(ID_DRAW_SAVE, OnSaveRecording)
    ON_COMMAND(ID_DRAW_START_RECORD, OnStartRecording)
    ON_COMMAND(ID_DRAW_START_WATER, OnStartRecording)
    ON_COMMAND(ID_DRAW_START, OnStartRecording)
    ON_COMMAND(ID_DRAW_STOP, OnStopRecording)
    ON_COMMAND(ID_DRAW_STOP_SAMPLING_MENU, OnStopRecording)
    ON_COMMAND(ID_DRAW_STOP_BUTTON, OnStopRecording)
    ON_COMMAND(ID_DRAW_STOP_SAMPLING, OnStopSamplingCommand)
    ON_COMMAND(ID_DRAW_IMPEDANCE, OnToggleImpedance)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
    ON_COMMAND(ID_DRAW_CLOSE, OnFileClose)
    ON_COMMAND(ID_DRAW_HELP, OnHelpDocument)
    ON_COMMAND(ID_DRAW_ZERO, OnZeroCommand)
    ON_COMMAND(ID_DRAW_ZERO_BUTTON, OnZeroCommand)
    ON_COMMAND(ID_DRAW_ZERO_MENU, OnZeroCommand)
    ON_COMMAND(ID_DRAW_CALIBRATE_MENU, OnPressureCalibrationCommand)
    ON_COMMAND(ID_DRAW_CALIBRATE_WATER, OnPressureCalibrationCommand)
    ON_COMMAND(ID_DRAW_CALIBRATE, OnPressureCalibrationCommand)
    ON_COMMAND(ID_DRAW_DIAGRAM_MENU, OnShowHideSchematic)
    ON_COMMAND(ID_DRAW_DIAGRAM_WATER, OnShowHideSchematic)
    ON_COMMAND(ID_DRAW_DIAGRAM, OnShowHideSchematic)
    ON_COMMAND(ID_DRAW_VALVE1_CLOSE_TIP, OnOpenValve1)
    ON_COMMAND(ID_DRAW_VALVE1_OPEN_TIP, OnCloseValve1)
    ON_COMMAND(ID_DRAW_VALVE2_CLOSE_TIP, OnOpenValve2)
    ON_COMMAND(ID_DRAW_VALVE2_OPEN_TIP, OnCloseValve2)
    ON_COMMAND(ID_DRAW_CONSTANT_PRESSURE, OnConstantPressureSetup)
    ON_COMMAND(ID_DRAW_VENT_TANK, OnVentTankCommand)
    ON_COMMAND(ID_DRAW_VENT_TANK_MENU, OnVentTankCommand)
    ON_COMMAND(ID_DRAW_FLUSH, OnHighPressureFlush)
    ON_COMMAND(ID_DRAW_FLUSH_MENU, OnHighPressureFlush)
    ON_COMMAND(ID_DRAW_CHECK_PRESSURE, OnCheckPressure)
    ON_COMMAND(ID_DRAW_CHECK_PRESSURE_MENU, OnCheckPressure)
    ON_COMMAND(ID_DRAW_WATER_LINE_EXHAUST, OnWaterLineExhaust)
    ON_COMMAND(ID_DRAW_RESPONSE_RATE, OnResponseRateTest)
    ON_COMMAND(ID_DRAW_AIRTIGHTNESS, OnAirTightnessTest)
    ON_COMMAND(ID_DRAW_SYSTEM_AIRTIGHTNESS, OnSystemAirTightnessTest)
    ON_COMMAND(ID_DRAW_PERFORMANCE, OnPerformanceEvaluation)
    ON_COMMAND(ID_DRAW_HARDWARE_DIAGNOSIS, OnHardwareDiagnosis)
    ON_COMMAND(ID_DRAW_ABOUT, OnAboutCommand)
    ON_COMMAND(ID_DRAW_SYSTEM_SETUP, OnSystemSetup)
    ON_COMMAND(ID_DRAW_HRM_SETUP, OnHrmSetup)
    ON_COMMAND(ID_DRAW_DIAGNOSIS_SETUP, OnDiagnosisSetup)
    ON_COMMAND(ID_DRAW_CHANNEL_MARKS, OnChannelDisplaySetup)
    ON_COMMAND(ID_DRAW_OPTIONS, OnMarkOptions)
    ON_COMMAND(ID_DRAW_CATHETER_INFO, OnCatheterInfoCommand)
    ON_COMMAND(ID_DRAW_BT_SETTINGS_MODE, OnBluetoothSettingsModeCommand)
    ON_COMMAND(ID_DRAW_BT_SAMPLING_MODE, OnSamplingModeCommand)
    ON_COMMAND(ID_DRAW_BT_SEARCH_MAC, OnSearchMacCommand)
    ON_COMMAND(ID_DRAW_BT_WRITE_MAC, OnWriteMacCommand)
    ON_COMMAND(ID_DRAW_BT_RESTART_RECEIVER, OnRestartReceiverCommand)
    ON_COMMAND(ID_DRAW_BT_RESTART_SENDER, OnRestartSenderCommand)
END_MESSAGE_MAP()

CDrawDlg::CDrawDlg(CWnd* parent)
    : CDialog(IDD_DRAWDLG, parent), m_about(this), m_markPanel(this), m_recordingSettings(*this),
      m_calibration(*this), m_water(*this, m_recordingSettings, m_calibration),
      m_controlPanel(nullptr, *this, m_calibration, m_water)
{
    g_drawDlgForToolBar = this;
    m_calibration.Attach();
    m_water.Attach();
    InstallControlPanelHooks();
    g_drawDlgParent = parent;
    g_drawDlgParentPanel = parent;
    m_dialogOwner = this;
    // The study files read here get the main window's hidden-channel repair, whether the main
    // window or its new-study panel builds the window.
    for (CWnd* owner = parent; owner && !m_repairHiddenChannels; owner = owner->GetParent())
        if (auto* main = dynamic_cast<CTESTDlg*>(owner))
            m_repairHiddenChannels = [main] { main->InterpolateHiddenChannels(); };
    InstallHooks();
}

CDrawDlg::~CDrawDlg()
{
    ReleaseResources();
}

// Gives the recording engine its way back to the window. The lambdas capture this, so the engine
// must have stopped calling before the window goes, which is why ReleaseResources closes the
// devices and joins the workers first.
void CDrawDlg::InstallHooks()
{
    // A period of 0 stops the timer, so the engine needs only one hook for both.
    m_hooks.setTimer = [this](UINT id, UINT period) {
        if (period)
            SetTimer(id, period);
        else
            KillTimer(id);
    };
    // The engine asks from the playback thread; closing belongs on the window's thread.
    m_hooks.closeWindow = [this] { PostMessage(WM_CLOSE); };
    m_hooks.layoutLiveView = [this] {
        PrepareViews();
        ShowFrozenScrollBar(false);
    };
    m_hooks.feed3DView = [this] { Feed3DView(); };
    m_hooks.drawWaveView = [this] { DrawWaveView(); };
    m_hooks.drawCloudView = [this] { DrawCloudView(); };
    m_hooks.interpolateCloud = [this](int position) {
        // ReleaseResources deletes the image under the same lock, so the pointer is tested only
        // once the lock is held.
        std::lock_guard<std::recursive_mutex> lock(m_displayLock);
        if (m_pScrollCloud)
            m_pScrollCloud->Interpolate(position, false);
    };
    m_hooks.saveTempFiles = [this](int samples, int impedanceSamples, int events) {
        return SaveTempFiles(samples, impedanceSamples, events);
    };
    m_hooks.storeBaselineFile = [this](int pending, int withParameters) {
        SerializeBaselineState(false, pending, withParameters != 0);
    };
    m_hooks.enableCatheterInfoMenu = [this](bool enable) { SetCatheterInfoMenu(enable); };
    m_hooks.updateExamItemText = [this](BOOL) {
        const CString text = CRecordingSettings::ExamItemStatus();
        if (!text.IsEmpty())
            SetStatusText(1, text);
    };
    m_hooks.computePostureOffsets = [this] { ComputePostureOffsets(); };
    // A recording is saved on stop only when the setting asks for it and it has more than
    // kMinSavedSamples samples.
    m_hooks.saveRecording = [this] {
        if (m_saveOnStop && g_sampleCount > kMinSavedSamples)
            SaveRecording();
    };
}

void CDrawDlg::InstallControlPanelHooks()
{
    // Connects the control panel's buttons to the same handlers the menu uses, so both routes
    // behave alike. Work that touches drawing state takes m_displayLock here, because the panel
    // knows nothing of that lock.
    CToolBarHooks& h = m_controlPanel.m_hooks;
    h.onWaveform = [this] {
        OnWaveform();
        m_cloudRepainted = 0;
    };
    h.onCloud = [this] { OnCloud(); };
    h.onZoomIn = [this] { OnZoomIn(); };
    h.onZoomOut = [this] { OnZoomOut(); };
    h.toggleDiagram = [this] { OnShowHideSchematic(); };
    h.catheterDepth = [this] { OnCatheterDepth(); };
    h.clearStudyData = [this] { ClearStudyData(); };
    h.clearLastPlacedMark = [this] {
        std::lock_guard<std::recursive_mutex> lock(m_displayLock);
        g_lastPlacedMarkName.Empty();
    };
    // One guidance step for the control panel and the mark panel: the window's.
    h.guidanceStep = [this] { return m_guidanceStep; };
    // Asking for a text also moves the window to that step, so the step and the text on show stay
    // together.
    h.guidanceText = [this](int step) {
        m_guidanceStep = step;
        return GuidanceText(step);
    };
    h.enableMarkButtons = [this](bool enable) { EnableMarkPanelButtons(enable); };
    h.modifyOperationMenuItem = [this](const char* text, UINT command) {
        // The command id is passed both as the item to find and as its new id, so only the wording
        // changes and later lookups still work.
        m_mainMenu.ModifyMenu(command, MF_BYCOMMAND | MF_STRING, command, text);
    };
    h.enableOperationMenuItem = [this](UINT command, UINT flags) {
        m_mainMenu.EnableMenuItem(command, MF_BYCOMMAND | flags);
    };
    h.storeStoppedBaseline = [this] { SerializeBaselineState(false, 1, true); };
    h.diagramPaneWidth = [this] { return m_diagramPaneWidth; };
    h.open3DView = [this] {
        // The flag is lowered before the attempt and raised only on success, so a failed opening
        // leaves it at 0.
        g_matrixViewOpen = 0;
        if (Open3DView())
            g_matrixViewOpen = 1;
    };
}

void CDrawDlg::InitGuidanceTexts()
{
    static const char* const water[14] = {
        "准备好测压导管，连接放大器后，水平放置。",
        "导管水平放置后，点击“置零”，使得所有压力信号恢复到零。",
        "点击“置零”5秒后，点击“高压冲水”，使得导管内气泡迅速排出，并观察信号颜色的一致性变化",
        "高压冲水时，等待导管所有通道均匀出水，并信号颜色均有从低到高变化，点击“恢复压力”，否则人工排除异常通道导管或传感器气泡",
        "观察状态栏中检查压力值，等待检查压力恢复至80kPa后，点击“置零”",
        "置零5秒后，将测压导管水平从低位0抬高到高位50cm处，各通道压力变化在35~39mmHg，则无需压力校准，否则，进行压力校准",
        "压力校准成功后，将导管水平放置患者平卧时胃的高度，点击“置零”。",
        "置零后，点击“重新记录”。",
        "将导管插入患者体内，观察UES和LES位置，点击“深呼吸”，调整导管到合适的UES和LES位置，点击“深呼吸”。",
        "导管位置确定后，固定导管。让患者适应2分钟，并坚持30秒内无自主干咽，点击“静息压”。",
        "10口湿咽测定：患者准备好5ml吞咽，每次吞咽前，10秒内无自主吞咽；湿咽完毕后，点击“湿咽”在UES松弛前2秒处。",
        "10口湿咽完毕后，如果继续进行“固体食物”和“连续吞咽”，操作过程参考湿咽。同时分别点击相应“固体食物”和“连续吞咽”",
        "继续做“固体食物”或“连续吞咽”，请点击相应键。如果食管动力检查完毕，移除患者体内导管，然后点击“停止”。",
        "压力校准成功后，将导管水平放置患者侧卧时肛缘口的高度，点击“置零”。"};
    // Entries 4 and 5 are empty on purpose of numbering: step 6 is then, for both catheter kinds,
    // the zeroing after a successful calibration.
    static const char* const solid[7] = {
        "准备好固态测压导管，连接多通道信号固态处理器后，将测压导购竖直插入校准腔到指定距离，并拧紧校准腔上盖。",
        "导管放入校准腔后，点击“置零”，使得所有压力信号恢复到零。若置零后，存在部分通道压力偏离零位，请重新“置零”",
        "点击“置零”5秒后，点击“压力校准”，系统会自动向校准腔充气，并观察信号颜色的一致性变化",
        "压力校准时，系统提供开始提供低压校准5kPa，等待稳压5秒钟后，系统会自动进入高压校准25kPa。压力信号颜色均有从低到高变化，若校准失败，请选择继续校准。",
        "",
        "",
        "压力校准成功后，将导管从校准腔中取出，点击“置零”。"};
    for (int i = 0; i < 14; ++i)
        m_guidanceWater[i] = water[i];
    // The solid-state list takes its own texts for steps 0 to 6 and shares steps 7 to 12 with the
    // water-perfused one. The 14th water text, for lying on the side, is not copied.
    for (int i = 0; i < 13; ++i)
        m_guidanceSolid[i] = i < 7 ? solid[i] : water[i];
}

// Brings the window up in a fixed order: settings and menus, devices, bars and counters, channel
// buffers, cleared samples, views, pacing threads, and at the end the stored state of the last
// recording. Devices come early because the sensor count that sizes the buffers is used only after
// they have been opened and identified. A failure of the devices or the views closes the window
// through OnCancel.
BOOL CDrawDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The same object can be opened again. If this stayed at 1 from the last closing,
    // ReleaseResources would return early and leave the new views allocated.
    m_released = 0;
    LoadDiagnosisSetup();
    g_responseMarksShown = 0;
    g_controllerModel = "";
    m_readTimeout = 500;
    m_writeTimeout = 1000;
    m_amplifierIdlePolls = m_controllerIdlePolls = 0;
    m_markPanelCreated = 0;
    m_sideWidth = 60;
    LoadRecordingSettings();

    CRect work;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    InitGuidanceTexts();
    m_guidanceStep = 1000;
    m_cloudRepainted = 1;
    g_zeroPressureColour = 0xFF0000;
    m_windowWidth = work.right;
    m_windowHeight = work.bottom;
    SetWindowPos(nullptr, 0, 0, m_windowWidth, m_windowHeight, SWP_NOMOVE | SWP_NOZORDER);

    m_mainMenu.LoadMenu(IDD_DRAWDLG);
    m_eventMarkMenu.LoadMenu(IDR_EVENT_MARK_MENU);
    SetMenu(&m_mainMenu);
    if (g_testType == "食管测压" || g_testType == "ODDIS测压" || g_testType == "十二指肠测压")
        m_landmarkMenu.LoadMenu(IDR_LANDMARK_MENU_ESO);
    else if (g_testType == "肛直肠测压" || g_testType == "结肠测压")
        m_landmarkMenu.LoadMenu(IDR_LANDMARK_MENU_ANO);
    m_deleteMenu.LoadMenu(IDR_DELETE_MARK_MENU);

    g_amplifierModel = "";
    g_calibrationDeviceModel = "";
    m_calibrationDeviceOpen = 0;
    g_solidCatheterMake = 0;
    g_controllerGeneration = 1;
    m_dataDeal.LoadHardwareSettingsAtStart();
    std::fill(std::begin(g_zeroOffsets), std::end(g_zeroOffsets), 0.0f);
    // Cleared ahead of the device check, because OnCancel refuses to close while this is set and
    // the failure path below relies on it.
    m_recording = 0;

    // The hardware is identified only when the amplifier link is up. A start without that link
    // still opens the window, with m_usbOk at 0.
    if (!CDeviceDiscovery(*this).OpenAtStartup() || (m_amplifierLinkOk && !IdentifySolidHardware())) {
        OnCancel();
        return FALSE;
    }
    m_usbOk = m_amplifierLinkOk;

    CreateBars();
    m_readStep = 1;
    m_sampleRate = 20;
    m_viewsBuilt = 0;
    // A provisional count, replaced further down by the clamped sensor count once the devices and
    // bars are set up.
    m_channelCount = 22;
    m_cloudView = 1;
    m_wavePaneShown = 1;
    m_diagramShown = 0;
    m_displayStarted = 1;
    m_threadsRunning = 0;
    m_readPos = 0;
    g_markRequested = 0;
    // The layout is designed for a width of 1024 and scaled in integers. On a work area 1920 wide,
    // the side width of 60 gives a left edge of 160 * 1920 / 1024 = 300 and a pane width of 1312.
    m_paneLeft = (m_sideWidth + 100) * m_windowWidth / 1024;
    m_paneWidth = m_windowWidth * 700 / 1024;
    m_channelResourcesCreated = 0;
    ResetLandmarkState();
    g_lastDrawnSample = 0;
    g_lastImpedanceSample = 0;

    // Both depth variables start out equal. A study type not named here keeps the depth that was
    // set before.
    if (g_testType == "食管测压")
        g_catheterDepth = g_catheterDepthCopy = 60.0f;
    else if (g_testType == "ODDIS测压" || g_testType == "十二指肠测压")
        g_catheterDepth = g_catheterDepthCopy = 90.0f;
    else if (g_testType == "结肠测压")
        g_catheterDepth = g_catheterDepthCopy = 110.0f;
    else if (g_testType == "肛直肠测压")
        g_catheterDepth = g_catheterDepthCopy = 15.0f;
    // Every result record of the study type takes part until the analysis says otherwise.
    for (int i = 0; i < kMarkResults; ++i) {
        if (g_testCode == 1 || g_testCode == 4 || g_testCode == 5)
            g_esoResults[i].m_selected = true;
        else if (g_testCode == 2)
            g_anoResults[i].m_included = true;
        else if (g_testCode == 6)
            g_colResults[i].m_included = true;
    }

    SetStatusText(0, m_portStatusText);
    EnableBluetoothMenu();
    // At least one channel is kept even when no sensor was found, so the buffers and pens below
    // are never sized to zero; g_recordedChannelCount holds the unclamped number.
    m_channelCount = std::clamp(g_pressureSensorCount, 1, kStyleCount);
    g_recordedChannelCount = g_pressureSensorCount;
    g_matrixViewOpen = 0;
    m_3dViewResult = 0;
    Load3DMatrixLayout();
    // A catheter with sensor rings displays one buffer per matrix channel, while m_loadedSamples
    // keeps to the channel count, so the two tables can differ in length.
    m_displayChannelCount = ThreeDCatheterModel() && m_matrixChannelCount > 0 ? m_matrixChannelCount : m_channelCount;
    {
        std::lock_guard<std::recursive_mutex> lock(m_displayLock);
        // Room for the whole store, so that an append never moves what a reader holds.
        m_displayBuffers.assign(m_displayChannelCount, std::vector<int>());
        for (auto& buffer : m_displayBuffers)
            buffer.reserve(kStoreSamples);
        m_loadedSamples.assign(m_channelCount, std::vector<int>());
    }
    // The larger of the two counts is used, so an index from either one stays inside the flags.
    g_sensorShown.assign(std::max(m_channelCount, g_pressureSensorCount), true);
    g_channelShownFlags.assign(std::max(m_channelCount, g_pressureSensorCount), 1);
    CreateChannelResources(false);

    g_deviceStatusText = g_calibrationStatusText = "未初始化";
    g_parseIndex = g_rawRingCount = 0;
    g_parserReset = 0;
    // Nothing past the samples a recording wrote is ever read, so only those are cleared: the
    // untouched rest of the 48-hour store stays unmapped.
    const int used = std::clamp(std::max(g_sampleCount, g_lastSampleIndex + 1), 0, kStoreSamples);
    for (auto& channel : g_pressureStore)
        std::fill(channel, channel + used, 0);
    // Reset only after the clearing above, which needs the old count to know how far the last
    // recording reached.
    g_sampleCount = 0;
    std::fill(std::begin(g_channelGains), std::end(g_channelGains), 1.0f);
    std::fill(std::begin(g_channelOffsets), std::end(g_channelOffsets), 0.0f);
    m_recording = 0;
    m_stopped = 0;

    const CTime now = CTime::GetCurrentTime();
    g_studyDate.Format("%d-%d-%d", now.GetYear(), now.GetMonth(), now.GetDay());
    g_studyRowDate = g_studyDate;
    m_lastEventName.Empty();
    ClearStudyData();
    // Without a stored water setup, the pressure parameter falls back to 80.
    g_diagnosisParams[4] = CWaterSystem::SerializePreSetup(true) ? g_tankPressure[0] : 80;
    g_hasImpedance = g_impedanceShown = g_impedanceChannelCount > 0;
    m_recordingUnsaved = 0;
    const CString caption = WindowCaption();
    if (!caption.IsEmpty())
        SetWindowText(caption);

    // The views have to exist before the pacing threads start, as those draw into them. This is
    // also why a failed allocation ends here, with no thread to stop.
    if (!BuildViews()) {
        AfxMessageBox("显示缓冲区分配失败，无法打开采集窗口！");
        OnCancel();
        return FALSE;
    }
    // A scripted run of the program paces the recording from the window's timer, in virtual time.
    if (!m_threadsRunning && !UiScriptFileRunning())
        CreatePacingThreads();
    // The submenus are found by position, so moving a menu in the resource breaks this and the
    // next lookup. The null checks only keep a missing menu from crashing.
    if (CMenu* view = m_mainMenu.GetSubMenu(2))
        view->EnableMenuItem(ID_DRAW_IMPEDANCE, MF_BYCOMMAND | (g_hasImpedance ? MF_CHECKED : MF_GRAYED));
    if (CMenu* device = m_mainMenu.GetSubMenu(1))
        device->EnableMenuItem(ID_DRAW_CONNECT, MF_BYCOMMAND | MF_GRAYED);
    CreateDataFolders();
    // The handler toggles, so it may run only while the diagram is hidden; otherwise it would
    // switch it off.
    if (!m_diagramShown)
        OnShowHideSchematic();
    m_saveOnStop = m_recordingSettings.LoadSaveOnStopSetting();
    // The window object lives on between examinations: its depths start empty.
    ClearCatheterDepths();
    LoadRecordingSettings();
    // Here true means load, where the hooks pass false to store. It has to follow
    // ClearCatheterDepths, because the check below looks for depths that the load brings back.
    SerializeBaselineState(true, 0, false);
    // A restored recording shows its sensors at the depth it had.
    if (g_recordingRestored && !g_lastRecordingStopped && m_catheterDepthCount > 0)
        ShowCatheterDepth(g_catheterDepth);
    // Each new examination starts with every channel visible. One loop bound serves both tables,
    // so they must keep the same length.
    for (int i = 0; i < (int)g_sensorShown.size(); ++i) {
        g_sensorShown[i] = true;
        g_channelShownFlags[i] = 1;
    }
    std::fill(std::begin(m_calibration.m_channelInUse), std::end(m_calibration.m_channelInUse), (BYTE)1);
    m_water.ResetAutoPrep();
    return TRUE;
}

void CDrawDlg::LoadRecordingSettings()
{
    m_recordingSettings.SerializeSampleParams(true);
    // With pausing switched off in the settings, a pause left from before must not linger, so the
    // state is cleared.
    if (!m_recordingSettings.m_pauseEnabled)
        g_pauseState = 0;
}

CString CDrawDlg::WindowCaption() const
{
    const char* title = ProductTitle(g_testCode);
    if (!title)
        return "";
    const CString patient = "(" + g_patientId + " " + g_patientName + " " + g_patientGender + " " + g_patientAge +
                            " " + g_perfusionType + g_testType + g_catheterModel + ")";
    // Only study type 3 shows the file version after the product title; the other types go
    // straight to the patient's data in brackets.
    const CString version = g_testCode == 3 ? g_fileVersion : CString();
    return CString(title) + version + " " + patient;
}

void CDrawDlg::ClearStudyData()
{
    // The base part clears the recorded study; the name of a mark still waiting for its click is
    // cleared here, so it cannot end up in the next study.
    CRecordingControl::ClearStudyData();
    g_pendingMarkName.Empty();
}

BOOL CDrawDlg::PreTranslateMessage(MSG* msg)
{
    // Returning TRUE drops every keyboard message before the dialog sees it. Enter and Escape
    // therefore cannot trigger the default OK and Cancel handling during a recording, and no key
    // reaches a control in this window.
    if (msg->message >= kFirstKeyMessage && msg->message <= kLastKeyMessage)
        return TRUE;
    return CDialog::PreTranslateMessage(msg);
}

// Asks before leaving a recording: below kMinSavedSamples samples it confirms giving up the data,
// and above that it warns only if the recording was not stopped. A refusal returns before anything
// is changed. After that the order is fixed: stop sampling, vent the tank, close the devices, end
// the dialog, release.
void CDrawDlg::OnClose()
{
    if (g_sampleCount > 0 && m_recording) {
        if (g_sampleCount < kMinSavedSamples) {
            if (ShowMessageBox(this, "当前测压数据未保存，您确定要退出放弃保存吗？", kInfoCaption,
                               MB_OKCANCEL | MB_ICONINFORMATION) == IDCANCEL)
                return;
        } else if (!g_lastRecordingStopped &&
                   ShowMessageBox(this, "【停止】按钮未点击，下次进入将加载缓存数据，继续退出？", "提示",
                                  MB_YESNO | MB_DEFBUTTON2) == IDNO) {
            return;
        }
    }
    // A short recording was given up above; its stop says nothing more.
    if (g_sampleCount < kMinSavedSamples)
        m_recordingUnsaved = 0;
    // Stopping and venting talk to the devices, so they come before CloseDevices, and only while
    // the link is up.
    if (!m_stopped && m_usbOk && m_recording) {
        OnStopSampling();
        Sleep(20);
        VentTank(0);
    }
    CloseDevices();
    m_usbOk = 0;
    // Cleared by hand because this path ends the dialog itself and does not go through OnCancel,
    // which would refuse.
    m_recording = 0;
    EndDialog(IDCANCEL);
    ReleaseResources();
}

void CDrawDlg::OnCancel()
{
    // Covers the Cancel command, the Close menu item and failed starts. The close box goes to
    // OnClose instead, which asks and can then end a running recording.
    if (m_recording) {
        ShowMessageBox(this, "正在采样，不允许进行该操作！", kInfoCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    g_matrixPositions.clear();
    EndDialog(IDCANCEL);
}

void CDrawDlg::OnDestroy()
{
    CDialog::OnDestroy();
    ReleaseResources();
}

// Reached from OnClose, OnDestroy and the destructor, so it has to bear being called several
// times. The devices are closed each time, while the part after the m_released test runs once per
// opening.
void CDrawDlg::ReleaseResources()
{
    g_responseMarksShown = 0;
    // The workers leave their loops and are joined before anything they draw with goes; the
    // devices close on every way out (menu, close box, failed start, an exception unwinding).
    CloseDevices();
    m_usbOk = 0;
    // Taken only after the workers are joined. They take this lock for drawing, so joining them
    // while holding it could wait forever; that it is recursive helps only within one thread.
    std::lock_guard<std::recursive_mutex> lock(m_displayLock);
    if (m_released)
        return;
    m_released = 1;
    m_mainMenu.DestroyMenu();
    m_deleteMenu.DestroyMenu();
    m_eventMarkMenu.DestroyMenu();
    m_landmarkMenu.DestroyMenu();
    g_matrixChannelTable.clear();
    g_matrixViewOpen = 0;
    DeleteBackBuffers();
    m_channelPens.reset();
    m_pensCreated = 0;
    delete m_pScrollWavePane;
    m_pScrollWavePane = nullptr;
    delete m_pScrollCloud;
    m_pScrollCloud = nullptr;
    delete m_pWavePane;
    m_pWavePane = nullptr;
    delete m_pColorBar;
    m_pColorBar = nullptr;
    delete m_pAnatomyDiagram;
    m_pAnatomyDiagram = nullptr;
    for (CCloudPane*& pane : m_pCloudPanes) {
        delete pane;
        pane = nullptr;
    }
    g_cloudPaletteStore.clear();
    // This pointer refers into the store cleared just above, so it has to be reset with it or it
    // would dangle.
    g_cloudPalette = nullptr;
    g_paletteLength = 0;
    FreeColorRamp();
    g_rowColours.clear();
    g_channelNewest.clear();
    m_viewsBuilt = 0;
}

void CDrawDlg::OnTimer(UINT_PTR id)
{
    // In a scripted run OnInitDialog creates no pacing threads, so timer 1 does their work on the
    // window's thread: first one step of playback, then the drawing of what it produced.
    if (id == 1 && m_threadsRunning == 1 && UiScriptFileRunning()) {
        PlaybackStep(false);
        RenderStep();
    }
    CRecordingControl::OnTimer((UINT)id);
    // Called after the base handler, so the panes show the texts of this tick and not of the one
    // before.
    if (id == 1)
        ShowStatusPanes();
}

// The texts the timer put together, in their panes, and the recording's progress.
void CDrawDlg::ShowStatusPanes()
{
    if (!m_statusBar.GetSafeHwnd())
        return;
    // The entries refer to the member texts without copying them. Pane 1 is left out, because the
    // examination item is written there through its own hook.
    const struct { int pane; const CString& text; } panes[] = {
        {0, m_portStatusText}, {2, m_hintStatusText}, {3, m_valveStatusText}, {4, m_recordStatusText}};
    bool changed = false;
    for (const auto& p : panes)
        if (!p.text.IsEmpty() && m_statusBar.GetPaneText(p.pane) != p.text) {
            m_statusBar.SetPaneText(p.pane, p.text);
            changed = true;
        }
    if (changed)
        FitStatusPanes();
    if (m_progress.GetSafeHwnd() && m_progress.GetPos() != m_progressPos)
        m_progress.SetPos(m_progressPos);
}

void CDrawDlg::OnStartRecording()
{
    OnStartMenu();
    // The start can be refused or cancelled, so the mark buttons are enabled only if a recording
    // is really running afterwards.
    if (m_recording)
        EnableMarkPanelButtons(true);
}

void CDrawDlg::OnStopRecording()
{
    OnStopMenu();
    EnableMarkPanelButtons(false);
}

CPoint CDrawDlg::DiagramPoint(CPoint point) const
{
    // Turns window coordinates into those of the diagram, which begins right of the topography
    // pane. With a left edge of 300, a pane right edge of 1312 and a view top of 40, the point
    // (1700, 200) becomes (88, 160).
    return CPoint(point.x - m_paneLeft - m_paneRects[5].right, point.y - m_viewRect.top);
}

// One press is offered to each user of the mouse in turn: mark placing, colour range, landmark
// lines, sensor switching, impedance marker and response marks. The steps do not exclude each
// other, so a new one must test for its own area.
void CDrawDlg::OnLButtonDown(UINT, CPoint point)
{
    if (m_displayStarted)
        PlaceMark(point.x, point.y);
    // StepColorRange is called before m_displayStarted is tested, so it runs in the topography
    // view even when nothing can be redrawn yet.
    if (m_cloudView && StepColorRange(point) && m_displayStarted) {
        std::lock_guard<std::recursive_mutex> lock(m_displayLock);
        if (m_pColorBar) {
            m_pColorBar->DrawPressureLabels(&g_legend.dc, m_colorRangeMax, m_colorRangeMin);
            m_legendChanged = 1;  // the next frame shows the new numbers
        }
        if (m_pScrollCloud)
            m_pScrollCloud->FillPixels(m_readPos);
    }
    // A press on an edge handle of the diagram starts dragging that landmark line.
    if (m_diagramShown && m_pAnatomyDiagram) {
        const CPoint p = DiagramPoint(point);
        const int line = m_pAnatomyDiagram->LineAt(p.x, p.y);
        if (line >= 0) {
            m_dragActive = 1;
            m_lineDragging[line] = 1;
            m_pipDragging = line == CAnatomyDiagram::kLinePip;
            // The row of the press is the base from which the first mouse move measures its shift.
            m_dragLastY = p.y;
        }
        // Only a press right of the topography pane can switch a sensor, so clicks in the picture
        // leave the channels alone.
        if (point.x > m_paneLeft + m_paneWidth)
            SwitchSensorAt(p);
    }
    StartImpedanceMarkerDrag(point);
    if (m_markJustPlaced)
        RunValueDialog();
    if (g_responseRateTest && !m_cloudView && g_responseMarksShown && m_pScrollWavePane) {
        std::lock_guard<std::recursive_mutex> lock(m_displayLock);
        m_pScrollWavePane->ClearResponseMarkAt(CPoint(point.x, point.y - m_viewRect.top));
    }
}

void CDrawDlg::OnMouseMove(UINT, CPoint point)
{
    // A requested mark waits for its click: the pointer shows it, and so does a line drag.
    const bool markCursor = m_dragActive || g_markRequested;
    // The cursor is set only when the wanted shape changes, not on each mouse move.
    if (markCursor != (m_markCursorShown != 0)) {
        SetCursor(LoadCursor(nullptr, markCursor ? IDC_CROSS : IDC_ARROW));
        m_markCursorShown = markCursor;
    }
    MoveImpedanceMarker(point);
    if (!m_dragActive || !m_pAnatomyDiagram)
        return;
    const CPoint p = DiagramPoint(point);
    for (int line = 0; line < CAnatomyDiagram::kLineCount; ++line)
        if (m_lineDragging[line]) {
            // The render thread's draws apply shifts too: one lock, so each applies once.
            std::lock_guard<std::recursive_mutex> lock(m_displayLock);
            // The shift is counted from the last move, not from the press: from row 100 to row 104
            // it is 4, and the next move is measured from 104. Only the first line found dragging
            // is moved.
            m_lineDragDelta[line] = p.y - m_dragLastY;
            m_pAnatomyDiagram->UpdateLandmarks(g_testCode == 2 || g_testCode == 6);
            break;
        }
    m_dragLastY = p.y;
    // When no render pass is running to show the new position, the diagram is drawn and copied to
    // the screen here.
    if (!m_threadsRunning || !m_displayStarted) {
        DrawDiagram();
        BlitToControl(IDC_DIAGRAM_PANE, g_diagram, 0, 0, m_paneRects[1].Width(), m_paneRects[1].Height());
    }
}

// Ends every kind of drag at once, whichever was active, and refreshes the region words, since a
// landmark may have moved. It is harmless after a press that started no drag.
void CDrawDlg::OnLButtonUp(UINT, CPoint)
{
    m_dragActive = 0;
    std::fill(std::begin(m_lineDragging), std::end(m_lineDragging), 0);
    m_impedanceMarkerDragging = 0;
    m_pipDragging = 0;
    UpdateRegionWords();
}

void CDrawDlg::OnStopSamplingCommand()
{
    OnStopSampling();
}

void CDrawDlg::OnFileClose()
{
    // The menu item takes the way of Cancel, so it is refused during a recording, whereas the
    // close box asks whether to leave.
    OnCancel();
}

void CDrawDlg::OnHelpDocument()
{
    const CString path = g_exeDir + "\\Help.pdf";
    if (!PathFileExists(path)) {
        AfxMessageBox("找不到系统帮助文档,请联系管理员!");
        return;
    }
    ShellExecute(nullptr, "open", path, nullptr, nullptr, SW_SHOWNORMAL);
}
