// Start-up, the small window handlers and the teardown of the main window.
#include "acquisition/shell/TESTDlg.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "acquisition/device/DataDeal.h"
#include "acquisition/device/DeviceState.h"
#include "acquisition/device/StudyState.h"
#include "acquisition/display/DrawDlg.h"
#include "acquisition/display/ToolTipText.h"
#include "acquisition/shell/ShellGlobals.h"
#include "common/CompanyText.h"
#include "platform/base/CFileFind.h"
#include "platform/base/FileSystem.h"
#include "platform/base/InterruptedSaves.h"
#include "platform/base/NamedMutex.h"
#include "platform/base/Process.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CPaintDC.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/SystemMetrics.h"
#include "resources/Tarnisquesys/resource.h"

namespace {

// Names the mutex and is also the caption of the message a second instance shows, so a change here
// is visible to the user.
const char kInstanceMutexName[] = "Kestimour";
const int kPatientListHeight = 300;

} // namespace

// Several menu and toolbar ids share one handler. The range entry sends every id from
// ID_EXAM_ESO24 to ID_EXAM_BIOFEEDBACK to OnExamMenuItem, so an id placed between them must belong
// to an examination.
BEGIN_MESSAGE_MAP(CTESTDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
    ON_NOTIFY(NM_CLICK, IDC_PATIENT_LIST, OnPatientListClick)
    ON_NOTIFY(NM_DBLCLK, IDC_STUDY_LIST, OnStudyListDblClk)
    ON_NOTIFY(NM_CUSTOMDRAW, IDC_PATIENT_LIST, OnListCustomDraw)
    ON_NOTIFY(NM_CUSTOMDRAW, IDC_STUDY_LIST, OnListCustomDraw)
    ON_COMMAND(ID_DOCTOR_MANAGEMENT, OnDoctorManagement)
    ON_COMMAND(ID_PATIENT_MANAGEMENT, OnPatientManagement)
    ON_COMMAND(ID_CATHETER_ENTRY, OnCatheterEntry)
    ON_COMMAND(ID_VIEW_HARDWARE_INTERFACE, OnViewHardwareInterface)
    ON_COMMAND(ID_SOLID_CHANNEL_MASK, OnSolidChannelMask)
    ON_COMMAND(ID_SETTINGS, OnSettings)
    ON_COMMAND(ID_CUSTOMER_INFO, OnCustomerInfo)
    ON_COMMAND(ID_HELP_ABOUT, OnAbout)
    ON_COMMAND(ID_HELP_DOCUMENT, OnHelp)
    ON_COMMAND(ID_HELP_EXIT, OnExit)
    ON_COMMAND(ID_FILE_CLOSE, OnExit)
    ON_COMMAND_RANGE(ID_EXAM_ESO24, ID_EXAM_BIOFEEDBACK, OnExamMenuItem)
    ON_COMMAND(ID_BUTTON_PATIENT, OnPatientEntryButton)
    ON_COMMAND(ID_BUTTON_DOCTOR, OnDoctorManagement)
    ON_COMMAND(ID_BUTTON_ESO_EXAM, OnEsophagealExam)
    ON_COMMAND(ID_BUTTON_ANO_EXAM, OnAnorectalExam)
    ON_COMMAND(ID_BUTTON_ABOUT, OnAbout)
    ON_COMMAND(ID_BUTTON_EXIT, OnExit)
END_MESSAGE_MAP()

CTESTDlg::CTESTDlg(CWnd* parent)
    : CDialog(IDD_TESTDLG, parent), m_hIcon(LoadIconResource(IDR_MAINFRAME)), m_newStudyPanel(this), m_searchPanel(this),
      m_patientCountPanel(this), m_studyCountPanel(IDD_DATAPRESS, this)
{
    // The status bar has no window yet; only its address is handed over. OnInitDialog creates the
    // bar before it creates the panel.
    m_newStudyPanel.m_statusBar = &m_statusBar;
    m_searchPanel.m_mainWindow = this;
}

CTESTDlg::~CTESTDlg()
{
    // OnDestroy sets these pointers to null after deleting, so the objects aren't deleted twice;
    // deleting null does nothing.
    delete m_drawDlgObject;
    delete m_newStudyObject;
    delete m_searchObject;
}

void CTESTDlg::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_PATIENT_LIST, m_patientList);
    DDX_Control(dx, IDC_STUDY_LIST, m_studyList);
}

// Runs the start-up in order of dependence: the single-instance check, the paths, the window and
// its bars, the database, the switches, then the panels and lists. A second instance or a failed
// database connection ends the dialog through the base OnCancel.
BOOL CTESTDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The boxes of the engine and of the database members are the program's boxes.
    RouteLowerLayerMessageBoxes();

    // The handle is kept for the whole run; the system frees it with the process.
    HANDLE mutex = CreateMutex(nullptr, TRUE, kInstanceMutexName);
    // CreateMutex returns a handle to a second instance too, so only the error code tells the two
    // apart. It must be read before another system call can overwrite it.
    if (mutex && GetLastError() == ERROR_ALREADY_EXISTS) {
        ShowMessageBox(nullptr, "程序已在运行中!", kInstanceMutexName, MB_OK);
        CDialog::OnCancel();
        return FALSE;
    }

    // Sets g_exeDir, from which the folder and file paths below are built.
    InitPaths();
    g_companyText = kCompanyText;
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    g_listFont.CreateFont(15, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, FF_SWISS, "Arial");

    CRect workArea;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &workArea, 0);
    m_windowWidth = workArea.right;
    m_windowHeight = workArea.bottom;
    CRect window;
    GetWindowRect(&window);
    MoveWindow(window.left, window.top, m_windowWidth, m_windowHeight);

    m_menu.LoadMenu(IDR_MAIN_MENU);
    SetMenu(&m_menu);
    // Taken after SetMenu, because the menu bar reduces the client area. The status bar and
    // toolbar then cut their own strips from this rectangle, and LayOutPanels divides what is
    // left.
    GetClientRect(&m_clientRect);
    if (!CreateStatusBar())
        return FALSE;
    if (!CreateToolBar())
        return -1;

    if (!ConnectDatabase()) {
        AfxMessageBox("系统访问数据失败，强制退出！");
        CDialog::OnCancel();
        return FALSE;
    }
    // The switch files are written on a first start, so their folder must be there.
    CreateFolder(g_exeDir + "\\iniPara");
    // UpdateCaption reads g_hisSetup.hisMode further down, so the switches are loaded before it.
    LoadHisFlag();
    LoadCatheterScanFlag();
    LayOutPanels();

    m_statusBar.SetPaneText(0, "    ");
    m_statusBar.SetPaneText(1, "检查项目:" + g_testType);
    m_statusBar.SetPaneText(2, "测压导管:  未就绪");
    m_statusBar.SetPaneText(3, "    ");
    ModifyStyle(0, WS_THICKFRAME);
    CreateFonts();
    UpgradeSchema();
    UpdateCaption();
    InitPatientList();
    InitStudyList();
    m_searchPanel.FillFieldCombo();

    g_calibrationPressure = 36.77796f;
    // These three are separate from the panel members laid out above; they live on the heap until
    // OnDestroy deletes them.
    m_newStudyObject = new Cchildlg(this);
    m_searchObject = new Cbutton(this);
    m_drawDlgObject = new CDrawDlg(this);
    g_fileVersion = "Version 1.0.0.3";
    LoadRhmSettings(TRUE);
    g_catheterDepth = 60.0f;
    g_enteredCatheterDepth = 60.0f;
    g_impedanceScaleValue = 10.0f;
    g_sampleRateText = "20";
    // When the setup can't be loaded, the link type becomes 1002 and the valve mode 2, whatever
    // the failed load left in the globals.
    if (!LoadSystemSetup(TRUE)) {
        g_hardwareLinkType = 1002;
        g_valveMode = 2;
    }
    // What the start checks of a recording read is known from the start, not only once the
    // settings dialog has been opened.
    CDataDeal().LoadStoredHardwareSettings();
    g_markNameCountEso = 10;
    g_markNameCountAno = 11;
    // A parent folder must come before its subfolders, because CreateDirectory makes only the last
    // level of a path.
    for (const char* folder : {"\\CPFile", "\\ManometryReport", "\\ManometryReport\\ESOReport",
                               "\\ManometryReport\\ANOReport"})
        CreateFolder(g_exeDir + folder);
    // Temporaries of saves that a crash interrupted.
    for (const char* folder : {"\\Data", "\\iniPara", "\\Qorfd", "\\CPFile"})
        RemoveInterruptedSaves(g_exeDir + folder);
    std::fill(g_solidSensitivity, g_solidSensitivity + 36, 1.0f);
    std::fill(g_solidTempCoef, g_solidTempCoef + 36, 0.0f);
    ShowWindow(SW_SHOWMAXIMIZED);
    return TRUE;
}

BOOL CTESTDlg::CreateStatusBar()
{
    static const UINT indicators[] = {ID_INDICATOR_PATIENT, ID_INDICATOR_TANK, ID_INDICATOR_CATHETER,
                                      ID_INDICATOR_HINT};
    if (!m_statusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !m_statusBar.SetIndicators(indicators, 4)) {
        std::fputs("Can't create status bar\n", stderr);
        return FALSE;
    }
    CRect free;
    // reposQuery moves no bar; it only reports the area the bars leave free.
    RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0, reposQuery, &free);
    // Each sum simply takes over the free edge: with a bottom of 1000 and a free bottom of 980,
    // 1000 + (980 - 1000) gives 980.
    m_clientRect.left += free.left - m_clientRect.left;
    m_clientRect.bottom += free.bottom - m_clientRect.bottom;
    // The four panes share the width equally, 480 each for a right edge of 1920.
    for (int i = 0; i < 4; ++i)
        m_statusBar.SetPaneInfo(i, indicators[i], SBPS_NORMAL, m_clientRect.right / 4);
    return TRUE;
}

BOOL CTESTDlg::CreateToolBar()
{
    if (!m_toolBar.CreateEx(this, TBSTYLE_FLAT,
                            WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY |
                                CBRS_SIZE_DYNAMIC,
                            CRect(0, 0, 0, 0)) ||
        !m_toolBar.LoadToolBar(IDR_MAIN_TOOLBAR)) {
        std::fputs("未能创建工具栏\n", stderr);
        return FALSE;
    }
    RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0);
    m_toolBar.LoadImages(38, IDB_TOOLBAR, IDB_TOOLBAR, IDB_TOOLBAR_DISABLED);
    CRect free;
    // Queried after LoadImages, so that the top edge allows for the toolbar with its images in
    // place.
    RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0, reposQuery, &free);
    m_clientRect.left += free.left - m_clientRect.left;
    m_clientRect.top += free.top - m_clientRect.top;
    RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0);
    return TRUE;
}

// The new-study panel at the left; right of it, top to bottom, the search panel, the
// patient count, the patient list, the study count and the study list.
void CTESTDlg::LayOutPanels()
{
    const CRect& c = m_clientRect;
    m_newStudyPanel.Create(IDD_CHILDLG, this);
    // The width is read only after Create, since the panel stores its size while being created;
    // before that the global is still 0. The search and count panels follow the same order.
    const int w = g_childPanelWidth;
    m_newStudyPanel.MoveWindow(c.left, c.top, w, c.Height());
    m_newStudyPanel.ShowWindow(SW_SHOW);
    // Running upper edge of the next strip. With a search panel of 60 and a count panel of 30, the
    // patient list starts 90 below c.top and the study count 390 below it.
    int top = c.top;
    m_searchPanel.Create(IDD_BUTTON, this);
    m_searchPanel.MoveWindow(w, top, c.right - w, g_searchPanelHeight);
    m_searchPanel.ShowWindow(SW_SHOW);
    top += g_searchPanelHeight;
    m_patientCountPanel.Create(IDD_DATA, this);
    m_patientCountPanel.MoveWindow(w, top, c.right - w, g_patientCountPanelHeight);
    m_patientCountPanel.ShowWindow(SW_SHOW);
    top += g_patientCountPanelHeight;
    m_patientList.MoveWindow(w, top, c.right - w, kPatientListHeight);
    top += kPatientListHeight;
    m_studyCountPanel.Create(IDD_DATAPRESS, this);
    CRect panel;
    // Measured before MoveWindow, while the panel still has the height it was created with.
    m_studyCountPanel.GetWindowRect(&panel);
    g_studyCountPanelHeight = panel.Height();
    m_studyCountPanel.MoveWindow(w, top, c.right - w, g_studyCountPanelHeight);
    m_studyCountPanel.ShowWindow(SW_SHOW);
    top += g_studyCountPanelHeight;
    // The study list takes the remaining height; the lower limit of 0 prevents a negative height
    // when the strips above already fill the area.
    m_studyList.MoveWindow(w, top, c.right - w, std::max(0, c.bottom - top));
    m_newStudyPanel.UpdateData(FALSE);
    m_searchPanel.UpdateData(FALSE);
}

void CTESTDlg::InitPaths()
{
    // The buffer is zeroed and one byte larger than the length passed, so the text is terminated
    // even when the path is cut.
    char buffer[256] = {};
    GetModuleFileName(nullptr, buffer, 255);
    m_programPath = buffer;
    // Drops the file name and the backslash before it: "C:\App\run.exe" has its last backslash at
    // 6 and becomes "C:\App". Paths appended to it must therefore begin with a backslash. Without
    // any backslash, -1 is raised to 0 and the path is empty.
    m_programPath = m_programPath.Left(std::max(0, m_programPath.ReverseFind('\\')));
    g_exeDir = m_programPath;
    m_databasePath = g_exeDir + "\\Data\\ZI.did";
}

void CTESTDlg::CreateFonts()
{
    g_tableFont.CreateFont(15, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, FF_SWISS, "宋体");
}

void CTESTDlg::CreateFolder(const CString& path)
{
    // An existing entry is left alone, so this can run at each start.
    CFileFind find;
    if (!find.FindFile(path))
        CreateDirectory(path);
}

CString CTESTDlg::GetFileVersion()
{
    // The version is the string resource with the id VS_VERSION_INFO; the fallback text gets no
    // leading "V".
    CString version;
    if (!AfxLoadString(VS_VERSION_INFO, version))
        return "None VerSion Supprot";
    return "V" + version;
}

void CTESTDlg::UpdateCaption()
{
    const CString hospital = LoadHospitalInfo();
    // Both globals are set before the branch, so they are filled even when no institution is
    // registered and the caption leaves them out.
    g_releaseDateText = "2026.07.27";
    g_appVersionText = GetFileVersion();
    const CString greeting = g_hisSetup.hisMode ? " 欢迎使用ZefraHIS系统!" : "";
    if (hospital.IsEmpty())
        SetWindowText(CString("Dravenscope") + "(未注册客户信息)");
    else
        SetWindowText("Dravenscope(" + hospital + ")" + g_appVersionText + " " + g_releaseDateText + greeting);
}

// Counts from a study file are kept within the store and the shown flags it was read with;
// the mean is summed wide, so that of two extreme samples fits the store.
void CTESTDlg::InterpolateHiddenChannels()
{
    const int c = std::min({g_pressureSensorCount, (int)g_sensorShown.size(), kStoreChannels});
    const int n = std::min(g_sampleCount, kStoreSamples);
    if (c <= 0 || n <= 0 || g_fileVersion.Compare("Version 1.0.0.8") < 0)
        return;
    if (std::all_of(g_sensorShown.begin(), g_sensorShown.begin() + c, [](bool shown) { return shown; }))
        return;
    for (int i = 0; i < c; ++i) {
        if (g_sensorShown[i])
            continue;
        // Channels are filled in place in ascending order. If 3 and 4 are both hidden, 3 is the
        // mean of 2 and the stored 4, and 4 then uses the new 3 together with 5.
        int* channel = g_pressureStore[i];
        // An edge channel has only one neighbour and becomes 0, which also keeps i - 1 and i + 1
        // within the channels below. The mean drops its fraction: 101 and 104 give 102.
        if (i == 0 || i == c - 1)
            std::fill(channel, channel + n, 0);
        else
            for (int j = 0; j < n; ++j)
                channel[j] = (int)(((long long)g_pressureStore[i - 1][j] + g_pressureStore[i + 1][j]) / 2);
    }
}

void CTESTDlg::OnPaint()
{
    // Default hands the message to the standard processing, which validates the window; otherwise
    // WM_PAINT would keep coming.
    if (!PaintIconic(this, m_hIcon))
        Default();
}

void CTESTDlg::OnSize(UINT type, int cx, int cy)
{
    CDialog::OnSize(type, cx, cy);
}

void CTESTDlg::OnTimer(UINT_PTR)
{
}

BOOL CTESTDlg::PreTranslateMessage(MSG* msg)
{
    // Returning TRUE swallows the key. A dialog otherwise turns Enter and Escape into OK and
    // Cancel, which would close the main window.
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_ESCAPE || msg->wParam == VK_RETURN))
        return TRUE;
    return CDialog::PreTranslateMessage(msg);
}

BOOL CTESTDlg::OnToolTipText(UINT id, NMHDR* header, LRESULT* result)
{
    return FillToolTipText(id, header, result);
}

void CTESTDlg::OnClose()
{
    // Runs the teardown directly, without destroying the window first; OnDestroy ends the process.
    OnDestroy();
}

void CTESTDlg::OnDestroy()
{
    CDialog::OnDestroy();
    // The objects are deleted by hand here, because TerminateSelf runs no destructors.
    delete m_drawDlgObject;
    m_drawDlgObject = nullptr;
    delete m_newStudyObject;
    m_newStudyObject = nullptr;
    delete m_searchObject;
    m_searchObject = nullptr;
    TerminateSelf();
}

void CTESTDlg::TerminateSelf()
{
    // Ends the process at once with exit code 0, so on this path DoModal in CTESTApp::InitInstance
    // doesn't return.
    TerminateProcess(GetCurrentProcess(), 0);
}
