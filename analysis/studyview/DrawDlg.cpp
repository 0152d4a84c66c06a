/*
 * Sets up and tears down the study view window. OnInitDialog sizes it to the work area, loads the
 * menus for the study type, lets CreateBars settle the bars and the plot rectangle, and then
 * prepares channel counts, buffers and result flags before BuildViews. The order matters, since
 * later steps use the rectangle and the counts of earlier ones. The drawing surfaces, palette and
 * arrow regions are globals shared with other code, so one view at a time can own them, and
 * OnDestroy gives them back together with the study data.
 */
#include "analysis/studyview/DrawDlg.h"

#include <algorithm>

#include "analysis/render/StudyViewRender.h"
#include "analysis/shell/GlobalObjects.h"
#include "analysis/studyfile/DisplayAxis.h"
#include "analysis/studyfile/ReportPrintSettings.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/SystemMetrics.h"
#include "resources/Velcora/StudyViewIds.h"
#include "resources/Velcora/TopographyIds.h"
#include "resources/Velcora/resource.h"

viewsurface g_waveSurface, g_legendSurface, g_cloudSurfaceLegend, g_cloudSurfaceFull, g_cloudSurfaceNarrow,
    g_anatomySurface, g_anatomyCloudSurface, g_anatomyLabelSurface, g_scrollCloudSurface;
std::vector<int> g_cloudRowTable;
std::vector<int> g_channelRowTable;
std::vector<COLORREF> g_studyViewPalette;
CRgn g_baseDownArrowRgn, g_baseUpArrowRgn, g_maxDownArrowRgn, g_maxUpArrowRgn;
int g_tankPressure = 80;  // kPa when PreSetup0001.0 sets nothing
bool g_channelSelectionChanged = false;

// The wave and the solid toolbar have their own ids for the same actions, which mostly meet in one
// handler; zooming in is the exception, with a handler for each. The two landmark ranges send
// every id between their ends to OnLandmarkCommand, so an unrelated id must not be placed inside
// them.
BEGIN_MESSAGE_MAP(CDrawDlg, CDialog)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_HSCROLL()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONDOWN()
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
    ON_COMMAND(ID_ZOOM_IN_WAVE, OnZoomInWave)
    ON_COMMAND(ID_ZOOM_IN_SOLID, OnZoomIn)
    ON_COMMAND(ID_ZOOM_OUT_WAVE, OnZoomOutWave)
    ON_COMMAND(ID_ZOOM_OUT_SOLID, OnZoomOutWave)
    ON_COMMAND(ID_ZOOM_100, OnZoom100)
    ON_COMMAND(ID_ZOOM_100_SOLID, OnZoom100)
    ON_COMMAND(ID_OPEN_STUDY_FILE, OnOpenStudyFile)
    ON_COMMAND(ID_OPEN_LEGACY_DATA, OnOpenLegacyData)
    ON_COMMAND(ID_SAVE_STUDY, OnSaveStudy)
    ON_COMMAND(ID_SAVE_STUDY_SOLID, OnSaveStudy)
    ON_COMMAND(ID_FILE_SAVE_STUDY, OnSaveStudy)
    ON_COMMAND(ID_FILE_CLOSE_VIEW, OnFileClose)
    ON_COMMAND(ID_VIEW_OPTIONS, OnOptions)
    ON_COMMAND(ID_ANATOMY_PANE_WAVE, OnToggleAnatomyPane)
    ON_COMMAND(ID_ANATOMY_PANE_SOLID, OnToggleAnatomyPane)
    ON_COMMAND_RANGE(ID_LM_ALL, ID_LM_PIP, OnLandmarkCommand)
    ON_COMMAND_RANGE(ID_ANO_ALL, ID_ANO_OUTSIDE, OnLandmarkCommand)
END_MESSAGE_MAP()

CDrawDlg::CDrawDlg(CWnd* parent)
    : CDialog(IDD_DRAW_DIALOG, parent), m_drawToolBar(this), m_hIcon(LoadIconResource(IDR_MAINFRAME)) {
    g_drawDlgParentPanel = parent;
    g_drawDlgParent = parent;
}

CDrawDlg::~CDrawDlg() = default;

void CDrawDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
}

// Swallows Escape (27) and Enter (13). The dialog base class would otherwise turn them into Cancel
// and OK and close the view.
BOOL CDrawDlg::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && (msg->wParam == 27 || msg->wParam == 13))
        return TRUE;
    return CDialog::PreTranslateMessage(msg);
}

BOOL CDrawDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CRect workArea;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &workArea, 0);
    m_workWidth = workArea.right;
    m_workHeight = workArea.bottom;
    const int W = m_workWidth;
    const int H = m_workHeight;
    g_drawToolBarParent = this;
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    CRect window;
    GetWindowRect(&window);
    MoveWindow(window.left, window.top, W, H);

    m_menu.LoadMenu(IDR_DRAW_MENU);
    SetMenu(&m_menu);
    // Only these two study types load a landmark menu.
    if (g_testType == "食管测压")
        m_landmarkMenu.LoadMenu(IDR_LANDMARK_MENU_ESO);
    else if (g_testType == "肛直肠测压")
        m_landmarkMenu.LoadMenu(IDR_LANDMARK_MENU_ANO);
    m_markMenu.LoadMenu(IDR_MARK_MENU);

    CreateBars();

    // Positions are scaled from a 1024 by 768 layout in whole numbers: a width of 1920 gives 187
    // for the left edge and 1312 for the width of the cloud.
    m_cloudLeft = W * 100 / 1024;
    m_cloudWidth = W * 700 / 1024;
    m_showLegendPane = true;
    m_showAnatomyPane = false;
    m_running = true;
    m_cloudMode = true;
    m_threadsEnabled = false;
    m_playPos = 0;
    m_waveOrigin = 0;
    m_viewKind = 1;
    g_placeMarkMode = false;
    g_channelSelectionChanged = false;
    InitViewState();

    // Keeps the count between 0 and one less than the number of cloud rows. The buffers below are
    // sized by it, so it has to be settled first.
    m_channelCount = std::clamp(g_pressureSensorCount, 0, (int)kCloudSensorRowCount - 1);
    g_recordedChannelCount = m_channelCount;
    // Esophageal and anorectal studies get fixed depths, whatever g_catheterDepth held before.
    // Other types keep a positive value, and 0 or less becomes 60. The result goes back to the
    // global.
    if (g_testType == "食管测压")
        m_catheterDepth = 60.0f;
    else if (g_testType == "肛直肠测压")
        m_catheterDepth = 15.0f;
    else
        m_catheterDepth = g_catheterDepth > 0.0f ? g_catheterDepth : 60.0f;
    g_catheterDepth = m_catheterDepth;
    SetResultFlags();

    UpdateSensorLayout();
    // One buffer per channel. ClearStudyData below empties the buffers but keeps their number, so
    // the order of the two does not lose this sizing.
    m_channelBuffers.assign(m_channelCount, {});
    m_channelBuffers2.assign(m_channelCount, {});
    m_impedanceBuffers.assign(18, {});

    g_sampleCount = 0;
    g_temperatureSampleCount = 0;
    std::fill(g_zeroOffsetsFile, g_zeroOffsetsFile + kMaxAnalysisChannels, 0.0f);
    g_esoAnalysisMode = 1;
    m_lastMarkKind.Empty();
    ClearStudyData();
    LoadPressureSetup();
    g_hasImpedance = g_impedanceChannelCount > 0;
    UpdateCaption("");
    // At least one entry, so the list is not empty when there are no channels.
    m_channelSelected.assign(std::max(m_channelCount, 1), 1);

    const int x = m_plotRect.left + m_waveLeft;
    // A strip 12 pixels wide left of the waves, with a slanted top: at a height of 1080 its left
    // side starts at 56 + 2 = 58 and its right side at 2. It needs m_plotRect and m_waveLeft from
    // CreateBars.
    const POINT label[4] = {{x - 12, H * 40 / 768 + 2}, {x, 2}, {x, m_plotRect.bottom}, {x - 12, m_plotRect.bottom}};
    // The old region is deleted first, because a region object can hold only one handle.
    m_channelLabelRgn.DeleteObject();
    m_channelLabelRgn.CreatePolygonRgn(label, 4, ALTERNATE);

    BuildViews();
    g_waveScale = 1;
    LoadReportPrintSettings();
    CreateProgressBar();
    return TRUE;
}

// Creates status bar, toolbar and drawing panel, and shrinks m_plotRect step by step to what they
// leave free. RepositionBars with reposQuery only measures the free area; the calls without it
// really move the bars.
void CDrawDlg::CreateBars() {
    static const UINT indicators[] = {ID_INDICATOR_PATIENT, ID_INDICATOR_TANK,  ID_INDICATOR_DEVICE,
                                      ID_INDICATOR_HINT,    ID_INDICATOR_TIME, ID_INDICATOR_PROGRESS};
    if (!m_statusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !m_statusBar.SetIndicators(indicators, 6))
        ShowMessageBox(this, "建立状态栏 失败", nullptr, MB_OK);
    GetClientRect(&m_plotRect);
    CRect free;
    RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0, reposQuery, &free);
    m_plotRect = free;
    m_plotRect.bottom -= 20;
    // The six panes share the width evenly, 320 pixels each at a right edge of 1920.
    for (int i = 0; i < 6; ++i)
        m_statusBar.SetPaneInfo(i, indicators[i], 0, m_plotRect.right / 6);
    m_statusBar.SetPaneText(0, "患者信息：" + g_patientId + g_patientName);
    m_statusBar.SetPaneText(4, CTime::GetCurrentTime().Format("%H:%M:%S"));
    RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0);

    const bool solid = g_perfusionType == "固态";
    if (m_toolBar.CreateEx(this, TBSTYLE_FLAT,
                           WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY |
                               CBRS_SIZE_DYNAMIC) &&
        m_toolBar.LoadToolBar(solid ? IDR_DRAW_TOOLBAR_SOLID : IDR_DRAW_TOOLBAR)) {
        const bool anorectal = g_testType == "肛直肠测压";
        const UINT images = solid ? (anorectal ? IDB_DRAW_SOLID_ANO : IDB_DRAW_SOLID)
                                  : (anorectal ? IDB_DRAW_WATER_ANO : IDB_DRAW_WATER);
        const UINT disabledImages = solid ? (anorectal ? IDB_DRAW_SOLID_ANO_DISABLED : IDB_DRAW_SOLID_DISABLED)
                                          : (anorectal ? IDB_DRAW_WATER_ANO_DISABLED : IDB_DRAW_WATER_DISABLED);
        m_toolBar.LoadToolBarImages(35, images, images, disabledImages);
        CToolBarCtrl& bar = m_toolBar.GetToolBarCtrl();
        // These two buttons are disabled for either toolbar; they are also in the kept list below,
        // so they stay visible but grey.
        const UINT disabled[2] = {solid ? ID_SOLID_DISABLED1 : ID_Y_ZOOM_IN, solid ? ID_SOLID_DISABLED2 : ID_Y_ZOOM_OUT};
        for (UINT id : disabled)
            bar.EnableButton(id, FALSE);
        if (solid || g_perfusionType == "液态") {
            // The schematic button stays, so the anatomy pane can be shown.
            const UINT kept[6] = {solid ? ID_ZOOM_IN_SOLID : ID_ZOOM_IN_WAVE, solid ? ID_ZOOM_OUT_SOLID : ID_ZOOM_OUT_WAVE,
                                  solid ? ID_ZOOM_100_SOLID : ID_ZOOM_100, disabled[0], disabled[1],
                                  solid ? ID_ANATOMY_PANE_SOLID : ID_ANATOMY_PANE_WAVE};
            const ToolBarTemplate* buttons = ResourceTable::FindToolBar(solid ? IDR_DRAW_TOOLBAR_SOLID : IDR_DRAW_TOOLBAR);
            // Hides the commands that are not in the kept list. Entries with id 0 are passed over.
            for (UINT id : buttons->commands)
                if (id && std::find(kept, kept + 6, id) == kept + 6)
                    bar.HideButton(id, TRUE);
        }
    }
    RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0, reposQuery, &free);
    // The height the toolbar took since the first measurement. With a plot top of 0 and a free top
    // of 42, the panel is max(42, 45) = 45 high and the plot starts at 42 + 45 = 87.
    const int band = free.top - m_plotRect.top;
    m_drawToolBar.Create(IDD_DRAW_TOOLBAR, this);
    m_drawToolBar.ModifyStyle(WS_POPUP, WS_CHILD);
    m_plotRect.top = free.top;
    const int panelHeight = std::max(band, 45);
    m_drawToolBar.MoveWindow(m_plotRect.left + 5, m_plotRect.top, m_plotRect.Width() - 5, panelHeight);
    m_drawToolBar.ShowWindow(SW_SHOW);
    m_plotRect.top += panelHeight;
    RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0);

    const int W = m_workWidth;
    const int H = m_workHeight;
    if (CWnd* plot = GetDlgItem(IDC_WAVE_PLOT)) {
        plot->MoveWindow(&m_plotRect);
        plot->GetClientRect(&m_waveClientRect);
    }
    m_waveLeft = W * 100 / 1024;
    m_clientRight = m_plotRect.right;
    // At least 1, so a very narrow window does not give a zero or negative width. The window
    // starts with as many samples as the waves are pixels wide.
    m_waveWidth = std::max(m_clientRight - m_waveLeft, 1);
    m_windowSamples = m_waveWidth;
    m_timeAxisHeight = H * 40 / 768;
    // Sized for all cloud rows, because m_channelCount is worked out only after CreateBars. The
    // three colours repeat: channel 4 takes row 4 % 3 = 1.
    m_channelColors.resize(kCloudSensorRowCount);
    static const int colors[3][3] = {{0, 0, 168}, {168, 0, 168}, {0, 168, 0}};
    for (int i = 0; i < (int)kCloudSensorRowCount; ++i)
        m_channelColors[i] = {i, colors[i % 3][0], colors[i % 3][1], colors[i % 3][2], 1};
    // The horizontal edges are those of m_plotRect, but the vertical ones count from the top of
    // the plot: with top 87, bottom 1000 and a time axis of 56, the bottom is 857.
    m_waveRect = CRect(m_plotRect.left + m_waveLeft, 0, m_plotRect.right,
                       m_plotRect.bottom - m_timeAxisHeight - m_plotRect.top);
}

// Puts landmark display and pointer state back to their start: no landmark shown or picked, and no
// drag going on.
void CDrawDlg::InitViewState() {
    m_labelHeight = m_workHeight * 20 / 768;
    std::fill(std::begin(m_anatomyLink.shown), std::end(m_anatomyLink.shown), 0);
    m_anatomyLink.pipPicked = 0;
    std::fill(std::begin(m_anatomyLink.rows), std::end(m_anatomyLink.rows), 0);
    m_allLandmarksShown = false;
    ReleaseLandmark();
    m_pointerDragging = false;
}

// Drops samples and marks but keeps one empty buffer per channel. The impedance buffers and the
// temperature count are not touched; OnInitDialog sets those itself.
void CDrawDlg::ClearStudyData() {
    g_sampleCount = 0;
    m_playPos = 0;
    for (std::vector<int>& v : m_channelBuffers)
        v.clear();
    for (std::vector<int>& v : m_channelBuffers2)
        v.clear();
    g_marks.clear();
    g_currentMarkKind.Empty();
}

// Selects all result records of the current study type in advance, not just those with a mark, so
// a mark added later starts out included. Other study types leave the records as they are.
void CDrawDlg::SetResultFlags() {
    // The clamp keeps the fills below within kMaxAnalysisChannels, and a negative sensor count
    // fills nothing.
    const int channels = std::clamp(g_pressureSensorCount, 0, (int)kMaxAnalysisChannels);
    for (int i = 0; i < kMarkRecordCount; ++i) {
        if (g_testType == "食管测压") {
            g_esoResults[i].m_selected = true;
        } else if (g_testType == "肛直肠测压") {
            g_anoResults[i].m_included = true;
        } else if (g_testType == "ODDIS测压") {
            g_oddiResults[i].m_included = true;
            std::fill(g_oddiResults[i].m_itemSelected, g_oddiResults[i].m_itemSelected + 3, true);
        } else if (g_testType == "十二指肠测压") {
            g_duoResults[i].m_included = true;
            std::fill(g_duoResults[i].m_itemSelected, g_duoResults[i].m_itemSelected + channels, true);
        } else if (g_testType == "结肠测压") {
            g_colResults[i].m_included = true;
            std::fill(g_colResults[i].m_channelSelected, g_colResults[i].m_channelSelected + channels, true);
        }
    }
}

// The window's close button takes the same path as the close command of the menu.
void CDrawDlg::OnClose() {
    OnFileClose();
}

void CDrawDlg::ReleaseViews() {
    m_scrollCloud.reset();
    m_scrollWave.reset();
    m_wavePane.reset();
    m_cloudPaneLegend.reset();
    m_cloudPaneFull.reset();
    m_cloudPaneNarrow.reset();
}

// Releases what the view built, including the globals, so that a later view starts without
// leftovers.
void CDrawDlg::OnDestroy() {
    CDialog::OnDestroy();
    m_threadsEnabled = false;
    m_menu.DestroyMenu();
    m_landmarkMenu.DestroyMenu();
    m_markMenu.DestroyMenu();
    for (viewsurface* s : {&g_waveSurface, &g_legendSurface, &g_cloudSurfaceLegend, &g_cloudSurfaceFull,
                           &g_cloudSurfaceNarrow, &g_anatomySurface, &g_anatomyCloudSurface, &g_anatomyLabelSurface,
                           &g_scrollCloudSurface}) {
        // The DC goes before its bitmap, since a bitmap cannot be deleted while it is selected
        // into a DC. The zero size then matches the empty surface.
        s->dc.DeleteDC();
        s->bitmap.DeleteObject();
        s->width = s->height = 0;
    }
    g_stripMemDC = nullptr;
    g_stripBitmap = nullptr;
    for (CRgn* r : {&g_baseDownArrowRgn, &g_baseUpArrowRgn, &g_maxDownArrowRgn, &g_maxUpArrowRgn, &m_channelLabelRgn})
        r->DeleteObject();
    ReleaseViews();
    m_anatomy.reset();
    m_channelPens.reset();
    // The flag is cleared along with the pens, so it does not claim pens that are gone.
    m_pensBuilt = false;
    m_channelBuffers.clear();
    m_channelBuffers2.clear();
    m_impedanceBuffers.clear();
    m_channelSelected.clear();
    // The study read into the study model goes with the view.
    ReleaseStudyRows();
    g_cloudPalette = nullptr;
    g_studyViewPalette.clear();
    g_paneFont = nullptr;
    m_viewsBuilt = false;
}
