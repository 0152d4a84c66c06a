// The topography window: its start-up over the desktop work area, painting, closing and the
// teardown that releases the study.
#include "analysis/topography/scloud.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/render/CloudImage.h"
#include "analysis/shell/GlobalObjects.h"
#include "analysis/shell/NewCatheter.h"
#include "analysis/studyfile/DisplayAxis.h"
#include "analysis/studyfile/StudyChangeCheck.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyfile/StudyResults.h"
#include "analysis/topography/CloudWindowState.h"
#include "common/CloudPalette.h"
#include "platform/base/Clock.h"
#include "platform/base/FileSystem.h"
#include "platform/ui/CClientDC.h"
#include "platform/ui/CPaintDC.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/SystemMetrics.h"
#include "resources/Velcora/TopographyIds.h"
#include "resources/Velcora/TopographyPagesIds.h"

namespace {

// Indexed by g_testCode, whose titled values run from 1 to 6. The empty first entry keeps code and
// index equal, so code 4 picks the Oddi title; the order must stay as it is.
const char* const kCaptionTitles[7] = {"",
                                       "高分辨率食管动力分析系统 ",
                                       "高分辨率肛门直肠动力分析系统 ",
                                       "生物反馈训练系统 ",
                                       "Oddi括约肌动力分析系统 ",
                                       "十二指肠动力分析系统 ",
                                       "结肠动力分析系统 "};

// Study types are told apart by their exact text. A type in neither group gets no landmark menu,
// and it gets the tool-bar pictures of the upper group, since those are chosen by IsLowerType
// alone.
bool IsUpperType() { return g_testType == "食管测压" || g_testType == "ODDIS测压" || g_testType == "十二指肠测压"; }
bool IsLowerType() { return g_testType == "肛直肠测压" || g_testType == "结肠测压"; }

}  // namespace

// Several commands have separate menu and tool-bar ids that lead to the same handler, so a new
// command may need two entries. The landmark ids use ON_COMMAND_RANGE with equal ends because that
// form passes the id to the handler, which lets OnLandmarkCommand serve them all.
BEGIN_MESSAGE_MAP(scloud, CDialog)
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_HSCROLL()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_COMMAND(ID_CLOUD_ZOOM_IN, OnZoomIn)
    ON_COMMAND(ID_TB_ZOOM_IN, OnZoomIn)
    ON_COMMAND(ID_CLOUD_ZOOM_OUT, OnZoomOut)
    ON_COMMAND(ID_TB_ZOOM_OUT, OnZoomOut)
    ON_COMMAND(ID_CLOUD_ZOOM_100, OnZoom100)
    ON_COMMAND(ID_TB_SAVE_AS, OnSaveAs)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipNotify)
    ON_COMMAND(ID_CLOUD_SHOW_DIAGRAM, OnShowHideDiagram)
    ON_COMMAND(ID_TB_SHOW_DIAGRAM, OnShowHideDiagram)
    ON_COMMAND(ID_CLOUD_AUTO_ANALYSIS, OnAutoAnalysis)
    ON_COMMAND(ID_TB_AUTO_ANALYSIS, OnAutoAnalysis)
    ON_COMMAND(ID_CLOUD_MANUAL_ANALYSIS, OnManualAnalysis)
    ON_COMMAND(ID_TB_MANUAL_ANALYSIS, OnManualAnalysis)
    ON_COMMAND(ID_CLOUD_DIAGNOSIS_RESULT, OnDiagnosisResult)
    ON_COMMAND(ID_CLOUD_RESTORE_ZERO, OnRestoreZero)
    ON_COMMAND(ID_CLOUD_PRESSURE_COMPENSATION, OnOverallPressureCompensation)
    ON_COMMAND(ID_CLOUD_GASTRIC_COMPENSATION, OnGastricPressureCompensation)
    ON_COMMAND(ID_CLOUD_ANTI_INTERFERENCE, OnAntiInterference)
    ON_COMMAND(ID_CLOUD_BODY_SIGNAL, OnBodySignalProcessing)
    ON_COMMAND(ID_CLOUD_LOCAL_PLAYBACK, OnLocalPlayback)
    ON_COMMAND(ID_CLOUD_TEMPERATURE_COMPENSATION, OnGastricTemperatureCompensation)
    ON_COMMAND(ID_CLOUD_MASK_PHARYNX, OnMaskPharyngealBand)
    ON_COMMAND(ID_CLOUD_ANALYSIS_PARAMS, OnAnalysisParameters)
    ON_COMMAND(ID_CLOUD_DIAGNOSIS_SETUP, OnDiagnosisSettings)
    ON_COMMAND(ID_CLOUD_ANALYSIS_PART, OnAnalysisPart)
    ON_COMMAND(ID_CLOUD_SYSTEM_SETTINGS, OnSystemSettings)
    ON_COMMAND(ID_CLOUD_VIEW_CATHETER, OnViewCatheter)
    ON_COMMAND(ID_CLOUD_HRM_SETTINGS, OnHrmSettings)
    ON_COMMAND(ID_CLOUD_DIAGRAM_SETTINGS, OnShowHideDiagram)
    ON_COMMAND(ID_CLOUD_CATHETER_DEPTH, OnCatheterDepth)
    ON_COMMAND(ID_CLOUD_CHANNEL_DISPLAY, OnChannelDisplaySettings)
    ON_COMMAND(ID_CLOUD_WAVE_Y_ZOOM_IN, OnWaveYZoomIn)
    ON_COMMAND(ID_CLOUD_WAVE_Y_ZOOM_OUT, OnWaveYZoomOut)
    ON_COMMAND(ID_CLOUD_NEXT_PAGE, OnNextPage)
    ON_COMMAND(ID_CLOUD_NEXT_PAGE_KEY, OnNextPage)
    ON_COMMAND(ID_CLOUD_PREVIOUS_PAGE, OnPreviousPage)
    ON_COMMAND(ID_CLOUD_PREVIOUS_PAGE_KEY, OnPreviousPage)
    ON_COMMAND(ID_CLOUD_WAVEFORM, OnWaveform)
    ON_COMMAND(ID_TB_WAVEFORM, OnWaveform)
    ON_COMMAND(ID_CLOUD_CLOUD, OnCloud)
    ON_COMMAND(ID_TB_CLOUD, OnCloud)
    ON_COMMAND(ID_CLOUD_LOCK_RULER, OnLockRuler)
    ON_COMMAND(ID_CLOUD_LEAD_POSITIONS, OnShowLeadPositions)
    ON_COMMAND(ID_CLOUD_INSERT_MARK, OnInsertMark)
    ON_COMMAND(ID_TB_INSERT_MARK, OnInsertMark)
    ON_WM_RBUTTONDOWN()
    ON_COMMAND(ID_CLOUD_SAVE_AS, OnSaveAs)
    ON_COMMAND(ID_CLOUD_EXIT, OnExit)
    ON_COMMAND(ID_CLOUD_CATHETER_POSITIONING, OnCatheterPositioning)
    ON_COMMAND(ID_CLOUD_ANALYSIS_OPTIONS, OnAnalysisOptions)
    ON_COMMAND(ID_CLOUD_EXPORT_SCREEN_DATA, OnExportScreenData)
    ON_COMMAND(ID_CLOUD_EXPORT_JPG, OnExportJpg)
    ON_COMMAND(ID_CLOUD_EXPORT_ASCII, OnExportAsciiText)
    ON_COMMAND(ID_CLOUD_SAVE_AS_BINARY, OnSaveAsBinary)
    ON_COMMAND(ID_MARK_DELETE, OnDeleteMark)
    ON_COMMAND(ID_MARK_DELETE_ALL, OnDeleteAllMarks)
    ON_COMMAND(ID_CLOUD_SHOW_ANALYSIS_MARKS, OnShowAnalysisMarks)
    ON_COMMAND(ID_CLOUD_REST_PRESSURE_MODE, OnRestPressureMode)
    ON_COMMAND(ID_CLOUD_SMART_MOUSE, OnSmartMouse)
    ON_COMMAND(ID_CLOUD_WATERFALL, OnWaterfallAnalysis)
    ON_COMMAND(ID_CLOUD_CROSSHAIR, OnCrosshairCursor)
    ON_COMMAND_RANGE(ID_LM_ALL, ID_LM_ALL, OnLandmarkCommand)
    ON_COMMAND_RANGE(ID_LM_UES, ID_LM_UES, OnLandmarkCommand)
    ON_COMMAND_RANGE(ID_LM_TZ, ID_LM_TZ, OnLandmarkCommand)
    ON_COMMAND_RANGE(ID_LM_LES, ID_LM_LES, OnLandmarkCommand)
    ON_COMMAND_RANGE(ID_LM_STOMACH, ID_LM_STOMACH, OnLandmarkCommand)
    ON_COMMAND_RANGE(ID_LM_GAS, ID_LM_GAS, OnLandmarkCommand)
    ON_COMMAND_RANGE(ID_LM_UES_UPPER, ID_LM_UES_UPPER, OnLandmarkCommand)
    ON_COMMAND_RANGE(ID_LM_UES_LOWER, ID_LM_UES_LOWER, OnLandmarkCommand)
    ON_COMMAND_RANGE(ID_LM_LES_UPPER, ID_LM_LES_UPPER, OnLandmarkCommand)
    ON_COMMAND_RANGE(ID_LM_LES_LOWER, ID_LM_LES_LOWER, OnLandmarkCommand)
    ON_COMMAND_RANGE(ID_LM_PIP, ID_LM_PIP, OnLandmarkCommand)
    ON_COMMAND_RANGE(ID_ANO_ALL, ID_ANO_ALL, OnLandmarkCommand)
    ON_COMMAND_RANGE(ID_ANO_RECTUM, ID_ANO_RECTUM, OnLandmarkCommand)
    ON_COMMAND_RANGE(ID_ANO_PROXIMAL, ID_ANO_PROXIMAL, OnLandmarkCommand)
    ON_COMMAND_RANGE(ID_ANO_PEAK, ID_ANO_PEAK, OnLandmarkCommand)
    ON_COMMAND_RANGE(ID_ANO_DISTAL, ID_ANO_DISTAL, OnLandmarkCommand)
    ON_COMMAND_RANGE(ID_ANO_OUTSIDE, ID_ANO_OUTSIDE, OnLandmarkCommand)
    ON_COMMAND(ID_CLOUD_CREATE_REPORT, OnCreateReport)
    ON_COMMAND(ID_CLOUD_PRINT_REPORT, OnCreateReport)
    ON_COMMAND(ID_TB_FEATURE_REPORT, OnCreateReport)
    ON_COMMAND(ID_TB_PRINT, OnCreateReport)
    ON_COMMAND(ID_CLOUD_VIEW_RESULT, OnViewAnalysisResult)
    ON_COMMAND(ID_CLOUD_VIEW_RESULT2, OnViewAnalysisResult)
    ON_COMMAND(ID_CLOUD_PRINT_SETTINGS, OnReportPrintSettings)
    ON_COMMAND(ID_CLOUD_HELP_DOCUMENT, OnHelpDocument)
    ON_COMMAND(ID_CLOUD_ASSIST_ACHALASIA, OnAssistantAchalasia)
    ON_COMMAND(ID_CLOUD_ASSIST_INEFFECTIVE, OnAssistantIneffectiveMotility)
    ON_COMMAND(ID_CLOUD_ASSIST_NUTCRACKER, OnAssistantNutcracker)
    ON_COMMAND(ID_CLOUD_ASSIST_SPASM, OnAssistantSpasm)
    ON_COMMAND(ID_CLOUD_ASSIST_EGJ, OnAssistantEgjObstruction)
    ON_COMMAND(ID_CLOUD_ASSIST_NORMAL_VALUES, OnAssistantNormalValues)
END_MESSAGE_MAP()

scloud::scloud(CWnd* parent) : CDialog(IDD_SCLOUD, parent), m_playPanel(nullptr), m_infoPanel(nullptr)
{
}

// Repeats the teardown, which finds little left to do if the window has already run it. The two
// globals are cleared only while they still point here, so another window that has registered
// itself since keeps its registration.
scloud::~scloud()
{
    OnDestroy();
    FreeColorRamp();
    delete m_links;
    m_links = nullptr;
    if (g_cloudChildParent == this)
        g_cloudChildParent = nullptr;
    if (g_cloudToolBarParent == this)
        g_cloudToolBarParent = nullptr;
}

// Puts the shared view options back to their start values, since they are globals and would
// otherwise carry over from the previous window. It has to run before LoadSettings, which
// overwrites g_diagnosisStandard and g_showAnalysisMarks. The last line registers the window for
// the panels that reach it through g_cloudChildParent.
void scloud::InitState()
{
    m_pictureFirst = m_pictureCurrent = 0;
    m_activeMarkClass = 100;
    g_esoAnalysisMode = 1;
    g_diagnosisStandard = 2012;
    g_showIsobar20 = g_showIsobar30 = 0;
    g_dciColor = RGB(255, 255, 255);
    g_mouseTrackLine = g_analysisMarksOption = false;
    g_anoNormsReady = false;
    g_markClassClick = 0;
    g_axisMode = 1;
    g_restPressureMode = 1;
    g_showAnalysisMarks = 0;
    g_normalMouseMode = 1;
    g_smartMouseOn = g_smartMouseBoxShown = g_waterfallOn = false;
    g_maskPharyngealBand = false;
    g_splitLineCount = 0;
    g_savePicture = 0;
    g_frameDragMark = -1;
    g_frameStartDrag = g_frameEndDrag = 0;
    std::fill(std::begin(g_featureMarkSamples), std::end(g_featureMarkSamples), -1);
    g_incompleteCloudReported = false;
    g_cloudChildParent = this;
}

// The window's row tables hold 160 channels, and a time window needs samples.
bool scloud::StudyFitsWindow()
{
    CString text;
    // The limits are inclusive: 1 and 160 channels pass, 0 and 161 are refused. The second test
    // relies on short-circuiting, so g_pressureVectors[0] is read only when the vector has an
    // element.
    if (g_recordedChannelCount < 1 || g_recordedChannelCount > kCloudSensorRowCount)
        text.Format("通道数%d超出显示范围(1-%d)，无法打开该数据！", g_recordedChannelCount, (int)kCloudSensorRowCount);
    else if (g_sampleCount <= 0 || g_pressureVectors.empty() || g_pressureVectors[0].empty())
        text = "该数据文件没有压力数据，无法打开！";
    else
        return true;
    MessageBox(text, "信息提示...", MB_OK);
    return false;
}

BOOL scloud::OnInitDialog()
{
    CDialog::OnInitDialog();
    // A refused study is released at once and g_studyLoaded is cleared; EndDialog here closes the
    // dialog before it is shown. The menus, bars and panels below do not exist then, which the
    // teardown has to cope with.
    if (!StudyFitsWindow()) {
        ReleaseStudy();
        g_studyLoaded = 0;
        EndDialog(IDCANCEL);
        return TRUE;
    }
    InitState();
    PrepareReports();
    SetIcon(LoadIconResource(IDI_SCLOUD), TRUE);
    SetIcon(LoadIconResource(IDI_SCLOUD), FALSE);

    // Menus: the landmark menu of the study type; the lower-gut studies lose the upper-gut commands.
    m_menuMain.LoadMenu(IDR_SCLOUD_MENU);
    SetMenu(&m_menuMain);
    if (IsUpperType()) {
        m_menuLandmarks.LoadMenu(IDR_LANDMARK_MENU_ESO);
    } else if (IsLowerType()) {
        m_menuLandmarks.LoadMenu(IDR_LANDMARK_MENU_ANO);
        for (UINT id : {ID_CLOUD_ANTI_INTERFERENCE, ID_CLOUD_GASTRIC_COMPENSATION, ID_CLOUD_TEMPERATURE_COMPENSATION})
            m_menuMain.EnableMenuItem(id, MF_BYCOMMAND | MF_DISABLED | MF_GRAYED);
    }
    AdaptSettingsMenu();
    m_menuAnalysisMarks.LoadMenu(IDR_ANALYSIS_MARKS_MENU);
    m_menuMarkEdit.LoadMenu(IDR_MARK_EDIT_MENU);

    // The work area excludes the taskbar. Its right and bottom edges become the screen size from
    // which the layout scales its distances, written as fractions of 1024 by 768: at a width of
    // 1280, 100/1024 gives 125 pixels.
    CRect workArea;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &workArea, 0);
    m_screenWidth = workArea.right;
    m_screenHeight = workArea.bottom;
    CRect window;
    GetWindowRect(&window);
    MoveWindow(window.left, window.top, m_screenWidth, m_screenHeight);

    // The tool bar has to come before LayOutControls, because CreateToolBar sets the m_clientRect
    // that the layout divides up.
    if (!CreateToolBar()) {
        std::fputs("未能创建工具栏\n", stderr);
        return -1;
    }
    LayOutControls();
    CreatePensAndRegions();
    SetCaption();
    PrepareAnorectalNorms();
    SetToolBarStates(false);
    // The study as read: closing asks only about what changes from here.
    RememberStudyAsSaved();
    return TRUE;
}

BOOL scloud::CreateToolBar()
{
    CRect client;
    GetClientRect(&client);
    if (!m_toolBar.CreateEx(this, TBSTYLE_FLAT,
                            WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY) ||
        !m_toolBar.LoadToolBar(IDR_SCLOUD_TOOLBAR))
        return FALSE;
    const bool lower = IsLowerType();
    m_toolBar.LoadToolBarImages(35, lower ? IDB_SCLOUD_TOOLBAR_LOWER : IDB_SCLOUD_TOOLBAR,
                                lower ? IDB_SCLOUD_TOOLBAR_LOWER : IDB_SCLOUD_TOOLBAR,
                                lower ? IDB_SCLOUD_TOOLBAR_LOWER_DISABLED : IDB_SCLOUD_TOOLBAR_DISABLED);
    CToolBarCtrl& bar = m_toolBar.GetToolBarCtrl();
    bar.EnableButton(ID_CLOUD_WAVE_Y_ZOOM_IN, FALSE);
    bar.EnableButton(ID_CLOUD_WAVE_Y_ZOOM_OUT, FALSE);
    bar.HideButton(ID_TB_CLOUD, TRUE);
    bar.HideButton(ID_TB_PRINT, TRUE);
    // Buttons without a command stay greyed rather than doing nothing.
    bar.EnableButton(ID_TB_SPARE, FALSE);
    bar.EnableButton(ID_TB_OPEN, FALSE);
    bar.CheckButton(ID_TB_CLOUD, TRUE);
    CRect free;
    // reposQuery only works out the area the bars would leave free and moves nothing; the call at
    // the end of the method does the placing.
    RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0, reposQuery, &free);
    g_cloudToolBarParent = this;
    m_toolPanel.Create(IDD_CLOUD_TOOLBAR, this);
    // The panel takes the row below the tool bar, so both stay whole.
    CRect panel;
    m_toolPanel.GetWindowRect(&panel);
    // The template's height is kept between 1 and 45 pixels. With a 40-pixel tool bar and a
    // 30-pixel panel, m_toolBarHeight becomes 70 and m_clientRect starts 70 pixels down, so the
    // plots begin under both rows.
    const int panelHeight = std::clamp((int)panel.Height(), 1, 45);
    m_toolPanel.MoveWindow(5, free.top, free.Width() - 5, panelHeight);
    m_toolPanel.ShowWindow(SW_SHOW);
    m_toolBarHeight = free.top - client.top + panelHeight;
    m_clientRect = client;
    m_clientRect.left += free.left - client.left;
    m_clientRect.top += m_toolBarHeight;
    RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0);
    return TRUE;
}

// Tool-tip text of a tool-bar button: its string after the first line feed.
BOOL scloud::OnToolTipNotify(UINT, NMHDR* header, LRESULT* result)
{
    auto* request = reinterpret_cast<TOOLTIPTEXT*>(header);
    const UINT id = ToolTipToolId(header);
    if (id == 0)
        return TRUE;
    const CString text = LoadToolTipText(id);
    // strncpy writes no terminator when the text fills the space it is given, so one byte is held
    // back and set to zero afterwards. Longer tips are cut.
    std::strncpy(request->szText, text, sizeof request->szText - 1);
    request->szText[sizeof request->szText - 1] = '\0';
    *result = 0;
    ::SetWindowPos(header->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
    return TRUE;
}

// Makes an off-screen picture for BitBlt. The bitmap is made compatible with the screen DC because
// a fresh memory DC holds a monochrome bitmap and would yield another one. The size is at least 1
// by 1, so a collapsed area still gets a bitmap, and the white fill replaces its undefined first
// content. The bitmap stays selected, so the DC must be deleted before it.
void scloud::MakeMemoryDC(CDC& dc, CBitmap& bitmap, int width, int height)
{
    CClientDC screen(this);
    dc.CreateCompatibleDC(&screen);
    bitmap.CreateCompatibleBitmap(&screen, std::max(width, 1), std::max(height, 1));
    dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, width, height, RGB(255, 255, 255));
}

// Places the controls and derives the geometry in dependency order: plot area, axis height, row
// tables, margins, legend, scroll bars and panels, then the colour bar and buffers. Later steps
// read fields set by earlier ones, so moving a step up can make it use stale values. Scaled
// lengths multiply before they divide, since integer division first would lose the fraction.
void scloud::LayOutControls()
{
    const int sw = m_screenWidth, sh = m_screenHeight;
    // Waveform page and band.
    // The waveform page leaves a row below it for the scroll bar.
    m_wavePageRect = m_clientRect;
    m_wavePageRect.bottom -= kWaveScrollHeight;
    Control(IDC_WAVE_PAGE)->MoveWindow(&m_wavePageRect);
    Control(IDC_WAVE_PAGE)->GetClientRect(&m_waveClientRect);
    Control(IDC_WAVE_PAGE)->ShowWindow(SW_HIDE);
    // The full topography control gets the area before the band is cut off, just as the waveform
    // page did above. Only from the next line on does m_clientRect mean the area above the band.
    Control(IDC_CLOUD_FULL)->MoveWindow(&m_clientRect);
    m_clientRect.bottom -= m_bandHeight;
    const CRect band(m_clientRect.left, m_clientRect.bottom, m_clientRect.right, m_clientRect.bottom + m_bandHeight);
    Control(IDC_BAND)->MoveWindow(&band);
    MakeMemoryDC(m_dcBand, m_bmpBand, band.Width() - 100, 100);

    // Study source and axis geometry.
    m_channelCount = g_recordedChannelCount;
    // With a screen height of 768 and a plot area from 70 to 600, the axis height is 600 - 35 - 70
    // = 495 and the plot top 10 + 5 = 15, which leaves 480 pixels for the span of the sensors in
    // ComputeRowTables.
    m_axisHeight = m_clientRect.bottom - sh * 35 / 768 - m_clientRect.top;
    m_plotTop = m_plotTop2 = sh * 10 / 768 + 5;
    if (g_studyLoaded)
        ComputeSensorPositions(0);
    g_firstWideSpacingSensor = FindFirstWideSpacing();
    ComputeDepthScale();
    ComputeRowTables();

    // The recorded samples stay as read: the analysis and the views read the conditioned copy,
    // and a save writes what was recorded.
    m_sampleCount = g_sampleCount;
    // The added 1 counts both end rows: rows 160 to 640 make 481 image rows.
    m_imageRows = m_channelCount > 0
                      ? (int)(g_cloudSensorRows[m_channelCount - 1] - g_cloudSensorRows[0] + 1.0f)
                      : 0;

    m_localPlayX = 10000;
    g_playbackRunning = false;
    g_gastricReference = 0;
    g_playbackSpeed = 2;
    g_playbackPosition = 0;
    m_leftMargin = sw * 100 / 1024;
    m_plotWidth = m_clientRect.right - m_leftMargin;
    m_diagramShown = false;
    m_windowLength = m_sampleCount;
    m_scrollPos = 0;

    // The legend's length comes from the sensor rows, so the row tables have to be ready;
    // CreateArrays later sizes its row buffer from that length.
    BuildLegendGeometry();
    m_blackBrush.CreateSolidBrush(RGB(0, 0, 0));

    Control(IDC_LEGEND)->MoveWindow(m_clientRect.left, m_clientRect.top, m_leftMargin, m_clientRect.bottom - m_clientRect.top);
    Control(IDC_LEGEND)->GetClientRect(&m_legendClientRect);

    // Two scroll bars share one place: this one runs to the right edge, the other stops after
    // 700/1024 of the screen width. The first is shown and the second hidden at the start.
    m_scrollFull.Create(WS_CHILD | SBS_HORZ, CRect(m_leftMargin, band.top, band.right, band.top + 20), this,
                        IDC_SCROLL_FULL);
    m_scrollFull.ShowWindow(SW_SHOW);
    m_scrollRect = CRect(m_leftMargin, band.top, band.right, band.top + 20);
    m_scrollDiagram.Create(WS_CHILD | SBS_HORZ,
                           CRect(m_leftMargin, band.top, m_leftMargin + sw * 700 / 1024, band.top + 20), this,
                           IDC_SCROLL_DIAGRAM);
    m_scrollDiagram.ShowWindow(SW_HIDE);

    m_playPanel.Create(IDD_CLOUD_CHILD, this);
    const int panelX = m_leftMargin + sw * 700 / 1024;
    m_playPanel.MoveWindow(panelX, band.top + 20, band.right - panelX + 2, m_bandHeight - 20);
    m_playPanel.ShowWindow(SW_SHOW);
    m_infoPanel.Create(IDD_CLOUD_INFO, this);
    m_infoPanel.MoveWindow(5, band.top, m_leftMargin - 5, m_bandHeight - 3);
    m_infoPanel.ShowWindow(SW_SHOW);
    m_panelRect = CRect(m_leftMargin, band.top + 40, band.right, band.bottom);

    m_pressureMin = -5;
    m_pressureMax = 150;
    if (g_studyLoaded)
        BuildPalette();
    // The block is filled by position, so its order must match the members of colorbarstruct. The
    // pressure range and the palette have to be set first because they go in here; an empty
    // palette is passed as null.
    colorbarstruct block = {m_legendClientRect.left, m_legendClientRect.top, m_legendClientRect.right,
                            m_legendClientRect.bottom, sw, sh, m_arrowBottomDown, m_arrowBottomUp,
                            m_arrowTopDown, m_arrowTopUp, m_impedanceHandle, m_legendX1, m_legendX2,
                            m_legendX3, m_legendX4, 20, 10, m_legendLength, m_legendTop, m_legendBottom,
                            m_pressureMin, m_pressureMax, m_palette.empty() ? nullptr : m_palette.data()};
    m_pColorBar = new CColorBar(&block);
    CreateArrays();
    LoadSettings();

    // A timer added here also has to be stopped in both OnCancel and OnClose, as these two are.
    SetTimer(1, 50);
    SetTimer(2, 50);
    Sleep(10);

    for (size_t i = 0; i < g_marks.size() && i < (size_t)kColonMarkRecordCount; ++i)
        g_markAnalysisActive[i] = false;
    g_analysed = false;
    g_playbackRunning = false;

    if (g_testType == "肛直肠测压")
        ResetMeasurementState();
    g_navLineDragging = false;
    m_navLineX = g_navLineX = 300;
    std::fill(std::begin(m_navValues), std::end(m_navValues), 0.0f);
    m_impedanceMax = 1000;
    m_impedanceMin = 100;
    ResetMarkRecordsAtStart();
    PlaceLandmarkLines();
    m_pictureCount = -1;
    g_3dViewShown = 0;
    SetScrollInfoFor(&m_scrollFull, 0);
}

// Row tables of the display and real depths; the picture spans the sensors from the first to the last.
void scloud::ComputeRowTables()
{
    // Each row is h * depth / span, so the first and last rows lie h apart although the first need
    // not be 0. With h = 480 and depths from 10 to 40, the rows run from 160 to 640 and
    // m_plotBottom becomes m_plotTop + 481. Depths falling from 40 to 10 give a span of -30 and
    // rows from -640 to -160, again rising. A zero span, as with one channel, gives zero rows
    // instead of a division by zero.
    const int n = std::clamp(m_channelCount, 1, (int)kCloudSensorRowCount);
    const float h = (float)(m_axisHeight - m_plotTop);
    const float displaySpan = g_displayDepths2[n - 1] - g_displayDepths2[0];
    const float realSpan = g_sensorDepthRows[n - 1] - g_sensorDepthRows[0];
    for (int i = 0; i < kCloudSensorRowCount; ++i) {
        g_cloudSensorRows[i] = displaySpan != 0 ? h * g_displayDepths2[i] / displaySpan : 0.0f;
        g_sensorRowY2[i] = realSpan != 0 ? h * g_sensorDepthRows[i] / realSpan : 0.0f;
    }
    m_plotBottom = (int)(m_plotTop + g_cloudSensorRows[n - 1] - g_cloudSensorRows[0] + 1.0f);
    m_plotBottom2 = (int)(m_plotTop + g_sensorRowY2[n - 1] - g_sensorRowY2[0] + 1.0f);
    if (g_hasImpedance) {
        g_impedanceDepths[0] = g_catheterDepthSelected;
        float sum = 0;
        // Stopping one below the row count leaves room for entry k + 1. Spacings are taken from
        // the end of the list: with a selected depth of 40 and spacings 1, 2, 3, the depths become
        // 40, 37, 35, 34.
        const int z = std::min(g_impedanceChannelCount, (int)kCloudSensorRowCount - 1);
        for (int k = 0; k < z && k < (int)g_impedanceSensorSpacing.size(); ++k) {
            sum += g_impedanceSensorSpacing[g_impedanceSensorSpacing.size() - 1 - k];
            g_impedanceDepths[k + 1] = g_catheterDepthSelected - sum;
        }
        const float span = g_displayDepths2[0] - g_displayDepths2[n - 1];
        g_cloudRowOffset = span != 0 ? (int)(h * g_impedanceSpacing / span) : 0;
        for (int k = 0; k <= z; ++k)
            g_depthScale[k] = displaySpan != 0 ? h * g_impedanceDepths[k] / displaySpan : 0.0f;
    }
}

// Lays out the legend in the legend control's own coordinates, centred in its height: 700 pixels
// and a length of 600 put the top at 50 and the bottom at 650. The four legend widths scale with
// the screen and are 15, 25, 10 and 10 pixels at 1024.
void scloud::BuildLegendGeometry()
{
    const int sw = m_screenWidth;
    m_legendX1 = sw * 15 / 1024;
    m_legendX2 = sw * 25 / 1024;
    m_legendX3 = sw * 10 / 1024;
    m_legendX4 = sw * 10 / 1024;
    const int span = m_channelCount > 0 ? (int)(g_cloudSensorRows[m_channelCount - 1] - g_cloudSensorRows[0] + 1) : 0;
    // Sensor spans of 600 and more get a legend of 600 pixels, shorter ones lose 20: 500 gives
    // 480. The floor of 8 keeps the length positive for an empty or tiny span, since CreateArrays
    // sizes a buffer with it.
    m_legendLength = span >= 600 ? 600 : span - 20;
    m_legendLength = std::max(m_legendLength, 8);
    m_legendTop = (m_clientRect.bottom - m_legendLength - m_clientRect.top) / 2;
    m_legendBottom = m_legendTop + m_legendLength;

    // S is the left edge of the arrows and X the base of the colour column; at a width of 1024
    // they are 60 and 50. bottomUp and topDown touch the ends of the bar with their tips, while
    // bottomDown and topUp point away from it, 3 pixels clear of the inner pair. The label strip
    // ends at X + 4, one pixel before the colour band.
    const int W = 20, H = 10, S = m_legendX1 + m_legendX2 + m_legendX3 + m_legendX4;
    const int T = m_legendTop, B = m_legendBottom, X = m_legendX1 + m_legendX2 + m_legendX3;
    const POINT bottomDown[3] = {{S, B + H + 3}, {S + W, B + H + 3}, {S + W / 2, B + 2 * H + 3}};
    const POINT bottomUp[3] = {{S, B + H}, {S + W, B + H}, {S + W / 2, B}};
    const POINT topDown[3] = {{S, T - H}, {S + W, T - H}, {S + W / 2, T}};
    const POINT topUp[3] = {{S, T - H - 3}, {S + W, T - H - 3}, {S + W / 2, T - 2 * H - 3}};
    const POINT band[4] = {{X + 5, T + 1}, {X + W + 5, T + 1}, {X + W + 5, B}, {X + 5, B}};
    const POINT strip[4] = {{m_legendX1 + m_legendX2 - 15, T + 1}, {X + 4, T + 1}, {X + 4, B},
                            {m_legendX1 + m_legendX2 - 15, B}};
    const POINT handle[5] = {{S + W, B}, {S + W + 20, B}, {S + W + 20, B + 10}, {S + W, B + 10}, {S + W, B}};
    std::copy(bottomDown, bottomDown + 3, m_arrowBottomDown);
    std::copy(bottomUp, bottomUp + 3, m_arrowBottomUp);
    std::copy(topDown, topDown + 3, m_arrowTopDown);
    std::copy(topUp, topUp + 3, m_arrowTopUp);
    std::copy(band, band + 4, m_colourBand);
    std::copy(strip, strip + 4, m_labelStrip);
    std::copy(handle, handle + 5, m_impedanceHandle);
    const POINT* shapes[6] = {m_arrowBottomDown, m_arrowBottomUp, m_arrowTopDown, m_arrowTopUp, m_colourBand,
                              m_labelStrip};
    const int counts[6] = {3, 3, 3, 3, 4, 4};
    // The old region is deleted before a new one is attached, so the layout can be rebuilt without
    // leaking handles. shapes and counts are read by the same index and must stay parallel.
    for (int k = 0; k < 6; ++k) {
        m_legendRegions[k].DeleteObject();
        m_legendRegions[k].CreatePolygonRgn(shapes[k], counts[k], ALTERNATE);
    }
    m_legendRegions[6].DeleteObject();
    m_legendRegions[6].CreatePolygonRgn(m_impedanceHandle, 5, ALTERNATE);
}

// Sizes the buffers from m_channelCount and m_legendLength, so both must be final. The two wave
// arrays hold a pair for each channel, at 2 * i and 2 * i + 1: channel 2 owns entries 4 and 5, and
// its range starts as 150 and 0.
void scloud::CreateArrays()
{
    const int n = std::max(m_channelCount, 0);
    m_legendRows.assign(m_legendLength, 0);
    m_channelShown.assign(n, 1);
    m_waveRangeFlags.assign(2 * n, 1);
    m_waveRanges.assign(2 * n, 0);
    for (int i = 0; i < n; ++i)
        m_waveRanges[2 * i] = 150;
    m_waveSelChannel = -1;
    m_waveYZoom = 1;
    m_legendMarkerCount = 0;
    g_placeMarkMode = false;
    m_markBarAction = 1000;
    g_legendIsobarDrag = g_isobarMarkerDragging = false;
    for (int i = 0; i < m_legendLength && i < kLegendMarkerSlots; ++i)
        m_markDraw[i].shown = false;
    m_legendMarkerShape[0].x = -1;
    m_pendingMarkValue = false;
}

void scloud::LoadSettings()
{
    LoadDisplaySettings(TRUE);
    // Display files missing at the first start get their defaults stored, so their first-use
    // messages are shown once.
    const bool isobarsMissing = !PathFileExists(g_exeDir + "\\iniPara\\IsoBarRHM0001.0");
    // Both files are looked for before the loads, and the write needs a failed load as well as a
    // missing file. A file that exists but cannot be loaded is therefore not overwritten with
    // defaults here.
    const bool generalMissing = !PathFileExists(g_exeDir + "\\iniPara\\GeneralRHM0001.0");
    if (!m_deal.SerializeIsoBarParams(TRUE) && isobarsMissing)
        m_deal.SerializeIsoBarParams(FALSE);
    if (!m_deal.SerializeGeneralParams(TRUE) && generalMissing)
        m_deal.SerializeGeneralParams(FALSE);
    if (!m_deal.SerializeAnalysisParams(TRUE)) {
        analysissetup& a = g_analysisSetup;
        a.baselineWindow = 10;
        a.maxChannelMethod = 0;
        a.peakStartPercent = 30;
        a.peakEndPercent = 20;
        a.minAmplitude = 20;
        a.waveDuration = 20;
        a.wetSwallow5ml = 1;
        a.wetSwallow15ml = 0;
        a.solidSwallow = 0;
        a.gelSwallow = 30;
    }
    // Coming after the load, this overrides whatever option was stored.
    g_analysisSetup.dciOption = 0;
    m_deal.SerializeDiagnosisParams(TRUE);
    g_diagnosisStandard = g_analysisSetup.diagnosisStandard;
    g_showAnalysisMarks = g_analysisMarksOption;
}

// Clears the review state of the records for a new window. The colon results are walked by their
// own length instead of kMarkRecordCount.
void scloud::ResetMarkRecordsAtStart()
{
    for (int i = 0; i < kMarkRecordCount; ++i) {
        g_esoResults[i].m_uesAnalysed = false;
        g_anoResults[i].m_reviewed = false;
        g_oddiResults[i].m_reviewed = false;
        g_duoResults[i].m_reviewed = false;
        g_markAnalysisActive[i] = false;
        CRegionProperty& region = g_eventRegions[i];
        region.m_placed = region.m_hold = region.m_dragOffset = 0;
    }
    for (CCOLProperty& c : g_colResults)
        c.m_reviewed = false;
}

// Code 3 shows its title with the file's version, or a fixed version text if the file has none,
// and leaves the patient out. Codes 1, 2 and 4 to 6 show title, program version and patient
// details; any other code leaves the caption unchanged.
void scloud::SetCaption()
{
    const CString info = "(" + g_patientId + " " + g_patientName + " " + g_patientGender + " " + g_patientAge + " " +
                         g_patientComplaint + " " + g_perfusionType + g_testType + g_catheterModel + ")";
    if (g_testCode == 3)
        SetWindowText(CString(kCaptionTitles[3]) + (g_fileVersion.IsEmpty() ? CString("Version 1.0.0.0") : g_fileVersion));
    else if (g_testCode >= 1 && g_testCode <= 6)
        SetWindowText(kCaptionTitles[g_testCode] + g_appVersionText + info);
}

// Copies the prepared off-screen pictures into the child controls. The CPaintDC must exist even
// though nothing is drawn through it, because constructing it validates the window; without it
// Windows would keep sending WM_PAINT. DrawMarks follows the copy, which would otherwise cover the
// marks.
void scloud::OnPaint()
{
    CPaintDC paint(this);
    if (m_cloudPage) {
        if (CWnd* legend = Control(IDC_LEGEND)) {
            CDC* dc = legend->GetDC();
            dc->BitBlt(0, 0, m_legendClientRect.Width(), m_legendClientRect.Height(), &m_dcLegend, 0, 0, SRCCOPY);
            legend->ReleaseDC(dc);
        }
        if (m_diagramShown) {
            DrawDiagram();
            CDC* dc = Control(IDC_CLOUD_DIAGRAM)->GetDC();
            dc->BitBlt(0, 0, m_diagCloudWidth, m_diagCloudHeight, &m_dcDiagCloud, 0, 0, SRCCOPY);
            // A repaint keeps the measuring boxes the tools show.
            DrawMeasureOverlays(dc);
            Control(IDC_CLOUD_DIAGRAM)->ReleaseDC(dc);
        } else {
            CDC* dc = Control(IDC_CLOUD_FULL)->GetDC();
            dc->BitBlt(0, 0, m_cloudRect.Width(), m_cloudRect.Height(), &m_dcCloud, 0, 0, SRCCOPY);
            Control(IDC_CLOUD_FULL)->ReleaseDC(dc);
        }
        DrawMarks();
    } else if (m_wavePage) {
        CDC* dc = Control(IDC_WAVE_PAGE)->GetDC();
        dc->BitBlt(0, 0, m_waveClientRect.Width(), m_waveClientRect.Height(), &m_dcWave, 0, 0, SRCCOPY);
        Control(IDC_WAVE_PAGE)->ReleaseDC(dc);
    }
}

// Left empty so that Enter, the dialog's default command, does not close the window.
void scloud::OnOK() {}

// ConfirmClose can refuse, and then the timers and the window stay as they were. The release is
// left to WM_DESTROY and the destructor.
void scloud::OnCancel()
{
    if (!ConfirmClose())
        return;
    KillTimer(1);
    KillTimer(2);
    EndDialog(IDCANCEL);
}

// Takes the same steps as OnCancel but runs the release directly. EndDialog only ends the modal
// loop, so the window and its children still exist here. The teardown runs again on WM_DESTROY and
// from the destructor, so whatever is added to it must be repeatable.
void scloud::OnClose()
{
    if (!ConfirmClose())
        return;
    KillTimer(1);
    KillTimer(2);
    EndDialog(IDCANCEL);
    OnDestroy();
}

// Every release tests and clears what it releases, so a second run releases nothing twice.
void scloud::OnDestroy()
{
    m_channelShown.clear();
    m_waveRangeFlags.clear();
    m_waveRanges.clear();
    g_sensorShown.clear();
    g_legendIsobarDrag = false;
    m_displayReady = false;
    m_menuMain.DestroyMenu();
    m_menuLandmarks.DestroyMenu();
    m_menuMarkEdit.DestroyMenu();
    m_menuAnalysisMarks.DestroyMenu();
    // The DCs go before the bitmaps, since GDI does not delete a bitmap while it is selected into
    // a DC.
    for (CDC* dc : {&m_dcDiagCloud, &m_dcCloud, &m_dcWave, &m_dcBand, &m_dcLegend})
        dc->DeleteDC();
    for (CBitmap* bitmap : {&m_bmpDiagCloud, &m_bmpCloud, &m_bmpWave, &m_bmpBand, &m_bmpLegend})
        bitmap->DeleteObject();
    // A child without a window handle is skipped. This covers a refused study, where none was
    // created, and a repeated run.
    for (CWnd* child : std::initializer_list<CWnd*>{&m_scrollFull, &m_scrollDiagram, &m_toolBar, &m_playPanel, &m_infoPanel})
        if (child->GetSafeHwnd())
            child->DestroyWindow();
    // The colour bar was built with a pointer into m_palette, so it goes before the palette is
    // cleared.
    delete m_pColorBar;
    m_pColorBar = nullptr;
    if (g_studyLoaded) {
        m_palette.clear();
        g_studyLoaded = 0;
    }
    ReleaseStudy();
    delete m_pCloudFull;
    m_pCloudFull = nullptr;
    delete m_pCloudDiag;
    m_pCloudDiag = nullptr;
    m_makeDiagramImage = nullptr;
    DestroyAnatomy();
    m_diagValues.clear();
    for (CRgn& region : m_legendRegions)
        region.DeleteObject();
    m_rgnWaveRuler.DeleteObject();
    m_rgnWaveTop.DeleteObject();
    m_blackBrush.DeleteObject();
    // From here on the globals that outlive the window are reset, so the next study starts without
    // this one's marks, results and zero offsets.
    std::fill(std::begin(g_markAnalysisActive), std::end(g_markAnalysisActive), false);
    g_showAnalysisMarks = 0;
    g_analysed = false;
    g_markCode = 0;
    for (CESOProperty& e : g_esoResults)
        e.m_uesAnalysed = false;
    ResetStudyResults();
    std::fill(std::begin(g_zeroOffsetsFile), std::end(g_zeroOffsetsFile), 0.0f);
    std::fill(std::begin(g_zeroOffsets), std::end(g_zeroOffsets), 0.0f);
    g_catheterModel.Empty();
}

// The study's arrays; the sensor spacings and the channel visibility stay for the next open.
void scloud::ReleaseStudy()
{
    // clear keeps a vector's capacity, and shrink_to_fit asks for that memory back. With
    // g_sampleCount at 0, StudyFitsWindow refuses to open a window until another study has been
    // read.
    g_marks.clear();
    g_marks.shrink_to_fit();
    ReleaseStudyRows();
    g_impedanceSensorSpacing.clear();
    g_phSensorSpacing.clear();
    g_temperatureSensorSpacing.clear();
    g_sampleCount = 0;
    ForgetSavedStudy();
}

// The leading :: calls the global function of the same name; without it the method would call
// itself without end. The lower-gut test reads g_testType, which must still hold the type of the
// study being closed.
void scloud::ResetStudyResults()
{
    ::ResetStudyResults();
    if (IsLowerType())
        ResetMeasurementState();
}

// The request is raised before the redraw, so the flag is already set when the drawing code runs.
void scloud::RedrawColonThumbnail()
{
    g_colonThumbnailRequest = 1;
    RedrawDiagramCloud();
}
