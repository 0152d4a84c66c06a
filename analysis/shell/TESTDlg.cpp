// Start-up, the small window handlers and shutdown of the main window.
#include "analysis/shell/TESTDlg.h"

#include <cstring>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/shell/GlobalObjects.h"
#include "analysis/shell/HospitalInfo.h"
#include "analysis/studyfile/StudyModel.h"
#include "common/CloudPalette.h"
#include "common/CompanyText.h"
#include "platform/base/CTime.h"
#include "platform/base/FileSystem.h"
#include "platform/base/InterruptedSaves.h"
#include "platform/base/NamedMutex.h"
#include "platform/base/Process.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CPaintDC.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/SystemMetrics.h"
#include "resources/Velcora/resource.h"

namespace {

// Relies on g_exeDir, which InitPaths sets, so start-up calls InitPaths before the first settings
// file is looked up.
CString SettingsFile(const char* name)
{
    return g_exeDir + "\\iniPara\\" + name;
}

// Serves as the name of the mutex and as the caption of the message that a second instance shows.
const char kInstanceMutexName[] = "Kestivane";
const int kPatientListHeight = 300;

} // namespace

// Ids that mean the same share a handler; three of them lead to OnExit. The examination items are
// one id range, so an id added between its two ends also lands in OnExamMenuItem.
BEGIN_MESSAGE_MAP(CTESTDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
    ON_NOTIFY(NM_CLICK, IDC_PATIENT_LIST, OnClickPatientList)
    ON_NOTIFY(NM_CLICK, IDC_STUDY_LIST, OnClickStudyList)
    ON_NOTIFY(NM_DBLCLK, IDC_STUDY_LIST, OnDblclkStudyList)
    ON_NOTIFY(NM_CUSTOMDRAW, IDC_PATIENT_LIST, OnCustomDrawList)
    ON_NOTIFY(NM_CUSTOMDRAW, IDC_STUDY_LIST, OnCustomDrawList)
    ON_WM_CONTEXTMENU()
    ON_COMMAND(ID_FILE_DOCTOR_ENTRY, OnDoctorEntry)
    ON_COMMAND(ID_FILE_PATIENT_ENTRY, OnPatientEntry)
    ON_COMMAND(ID_FILE_CATHETER_ENTRY, OnCatheterEntry)
    ON_COMMAND(ID_FILE_CLOSE, OnExit)
    ON_COMMAND(ID_TOOLS_DATA_MERGE, OnDataMerge)
    ON_COMMAND(ID_TOOLS_DATA_BACKUP, OnDataBackup)
    ON_COMMAND(ID_SYSTEM_SETUP, OnSystemSetup)
    ON_COMMAND(ID_SYSTEM_CUSTOMER_INFO, OnCustomerInfo)
    ON_COMMAND(ID_HELP_DOCUMENT, OnHelpDocument)
    ON_COMMAND(ID_BUTTON_PATIENT, OnPatientEntryButton)
    ON_COMMAND(ID_BUTTON_DOCTOR, OnDoctorEntry)
    ON_COMMAND(ID_BUTTON_ESO_EXAM, OnEsophagealExam)
    ON_COMMAND(ID_BUTTON_ANO_EXAM, OnAnorectalExam)
    ON_COMMAND(ID_BUTTON_EXIT, OnExit)
    ON_COMMAND(ID_STUDY_ANALYZE, OnUpdateAnalyzeData)
    ON_COMMAND(ID_FILE_OPEN_DATA, OnOpenData)
    ON_COMMAND(ID_HELP_ABOUT, OnAbout)
    ON_COMMAND(ID_BUTTON_ABOUT, OnAbout)
    ON_COMMAND(ID_HELP_CLOSE, OnExit)
    ON_COMMAND(ID_MARK_SETUP, OnMarkSetup)
    ON_COMMAND(ID_EXAM_PROTOCOL, OnExamProtocol)
    ON_COMMAND_RANGE(ID_EXAM_ESO24, ID_EXAM_BIOFEEDBACK, OnExamMenuItem)
    ON_COMMAND(ID_TOOLS_QUERY, OnQueryMenuItem)
    ON_COMMAND(ID_TOOLS_DATA_RESTORE, OnDataRestore)
    ON_COMMAND(ID_STUDY_EXPORT, OnUpdateExportData)
    ON_COMMAND(ID_STUDY_MOVE, OnUpdateMoveData)
    ON_COMMAND(ID_STUDY_REPORT_SAVE_AS, OnUpdateReportSaveAs)
    ON_COMMAND(ID_STUDY_HIS_REPORT, OnUpdateHisReport)
    ON_COMMAND(ID_STUDY_PRINT_REPORT, OnUpdatePrintReport)
    ON_COMMAND(ID_STUDY_IMPORT_REPORT, OnUpdateImportReport)
END_MESSAGE_MAP()

CTESTDlg::CTESTDlg(CWnd* parent) : CDialog(IDD_TEST_DIALOG, parent), m_hIcon(LoadIconResource(IDR_MAINFRAME))
{
}

// Reached only when the modal run returned normally: a second instance, or a test.
CTESTDlg::~CTESTDlg()
{
    // Null in a second instance, which closed its own handle during start-up.
    if (m_instanceMutex)
        CloseHandle(m_instanceMutex);
}

void CTESTDlg::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_PATIENT_LIST, m_patientList);
    DDX_Control(dx, IDC_STUDY_LIST, m_studyList);
}

BOOL CTESTDlg::OnInitDialog()
{
    // Has to come first: it runs DoDataExchange, which binds the two list members to their
    // controls.
    CDialog::OnInitDialog();

    // CreateMutex returns a valid handle even when the name exists, so only GetLastError tells a
    // second instance from the first. It must be read before another call can change it.
    HANDLE mutex = CreateMutex(nullptr, TRUE, kInstanceMutexName);
    if (mutex && GetLastError() == ERROR_ALREADY_EXISTS) {
        // OnDestroy reads this flag, so it is set before EndDialog. It keeps the second instance
        // from releasing resources it never created and from terminating the process.
        g_secondInstance = 1;
        CloseHandle(mutex);
        EndDialog(IDCANCEL);
        ShowMessageBox(nullptr, "程序已在运行中！", kInstanceMutexName, MB_OK);
        return FALSE;
    }
    m_instanceMutex = mutex;

    CreateFonts();
    InitPaths();
    g_companyText = kCompanyText;
    LoadHisSettings();
    const CTime today = CTime::GetCurrentTime();
    // Month and day are not padded: March gives 3, not 03.
    g_studyDate.Format("%d-%d-%d", today.GetYear(), today.GetMonth(), today.GetDay());
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    g_listFont.CreateFont(15, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0x20, "Arial");

    CRect workArea;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &workArea, 0);
    m_workAreaWidth = workArea.right;
    m_workAreaHeight = workArea.bottom;
    CRect window;
    GetWindowRect(&window);
    MoveWindow(window.left, window.top, m_workAreaWidth, m_workAreaHeight);

    m_mainMenu.LoadMenu(IDR_MAIN_MENU);
    SetMenu(&m_mainMenu);
    m_contextMenu.LoadMenu(IDR_STUDY_CONTEXT_MENU);
    if (!CreateBars())
        return 0;
    // CreateBars has computed m_layoutRect by now, and both panels must exist before LayOutPanels
    // moves them.
    m_navigationPanel.Create(IDD_NAVIGATION, this);
    m_queryPanel.Create(IDD_QUERY_PANEL, this);
    LayOutPanels();

    m_statusBar.SetPaneText(0, "    ");
    m_statusBar.SetPaneText(1, "检查项目:" + g_testType);
    m_statusBar.SetPaneText(2, "测压导管:  未就绪");
    m_statusBar.SetPaneText(3, "    ");
    ModifyStyle(0, WS_THICKFRAME);
    CreateDataFolders();
    UpdateCaption();

    // Presence is noted before loading, because a failed load alone does not tell a missing file
    // from a damaged one.
    m_analysisParamsMissing = !PathFileExists(SettingsFile("AnalysisParaRHM0001.0"));
    m_diagnosisParamsMissing = !PathFileExists(SettingsFile("Diasetup0001.1"));
    if (!m_dataDeal.SerializeAnalysisParams(TRUE))
        m_dataDeal.SetDefaultAnalysisParams();
    // Copied only now, when the analysis parameters have either been loaded or set to their
    // defaults.
    g_restPressureWindow = g_analysisSetup.waveDuration;
    m_dataDeal.SerializeDiagnosisParams(TRUE);
    StoreFirstUseSettings();
    // The navigation panel's catheter use-count check reads the scan mode that the acquisition
    // program configures; without its file the mode stays off.
    if (PathFileExists(SettingsFile("QorCatheterScanSetup.0")))
        m_dataDeal.SerializeCatheterScanSettings(TRUE);

    // Without a connection start-up stops here, before the list columns and query fields are set
    // up.
    if (!OpenDatabase()) {
        AfxMessageBox("系统访问数据库失败，强制退出！");
        EndDialog(IDCANCEL);
        return FALSE;
    }
    InitPatientListColumns();
    InitStudyListColumns();
    m_queryPanel.LoadQueryFields();

    g_calibrationDivisor = 36.8f;
    // All four globals point at this one window and are set before a command-line study is opened
    // below.
    g_mainDialog = this;
    g_queryPanelOwner = this;
    g_drawDlgParentPanel = this;
    g_drawDlgParent = this;
    g_fileVersion = "Version 1.0.0.3";
    // A missing file gets the defaults stored; a damaged one is kept for the user to see.
    const BOOL rhmMissing = !PathFileExists(SettingsFile("RHM0001.0"));
    if (!SerializeRhmSettings(TRUE)) {
        SetDefaultDisplaySettings();
        if (rhmMissing)
            SerializeRhmSettings(FALSE);
    }
    g_catheterDepth = 60.0f;
    g_impedanceMax = 10.0f;
    g_sampleRateText = "20";
    // The same fallback as in the setup dialog; it sets the values in memory and stores nothing
    // here.
    if (!SerializeSysSetup(TRUE)) {
        g_linkType = 1001;
        g_valveMode = 1;
    }
    g_markKindCount = 14;
    ShowWindow(SW_SHOWMAXIMIZED);
    m_recordCountPanel.m_countText.Empty();
    SerializeSampleParaSet(TRUE, "");
    // Opened near the end, when the database, the lists and the display settings are ready. The
    // two strings only satisfy the signature; their contents are not used afterwards.
    if (!g_commandLineFile.IsEmpty()) {
        CString extension, fileName;
        OpenStudy(1, extension, fileName);
    }
    RegisterFileTypes();
    return TRUE;
}

// Creates both bars and shrinks m_layoutRect to the area they leave free. RepositionBars with
// reposQuery only measures that area, while the call without it moves the bars, so each bar is
// measured first and placed afterwards. LayOutPanels then works from the resulting rectangle.
BOOL CTESTDlg::CreateBars()
{
    m_layoutRect = CRect();
    GetClientRect(&m_layoutRect);
    static const UINT indicators[] = {ID_INDICATOR_PATIENT, ID_INDICATOR_TANK, ID_INDICATOR_DEVICE,
                                      ID_INDICATOR_HINT};
    if (!m_statusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !m_statusBar.SetIndicators(indicators, 4)) {
        std::fputs("Can't create status bar\n", stderr);
        return FALSE;
    }
    CRect free;
    RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0, reposQuery, &free);
    // Adding the difference amounts to an assignment: a left of 0 with a free left of 4 gives 0 +
    // 4 - 0 = 4.
    m_layoutRect.left += free.left - m_layoutRect.left;
    m_layoutRect.bottom += free.bottom - m_layoutRect.bottom;
    // Each pane gets a quarter of the width, rounded down: 1283 pixels give 320 each and leave 3
    // over.
    for (int i = 0; i < 4; ++i)
        m_statusBar.SetPaneInfo(i, indicators[i], 0, m_layoutRect.Width() / 4);
    RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0);

    if (!m_toolBar.CreateEx(this, TBSTYLE_FLAT,
                            WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY |
                                CBRS_SIZE_DYNAMIC) ||
        !m_toolBar.LoadToolBar(IDR_MAIN_TOOLBAR)) {
        std::fputs("未能创建工具栏\n", stderr);
        return FALSE;
    }
    m_toolBar.LoadToolBarImages(38, IDB_MAIN_TOOLBAR, IDB_MAIN_TOOLBAR, IDB_MAIN_TOOLBAR_DISABLED);
    // Measured again because the tool bar now takes space too. Only left and top are updated; the
    // bottom keeps the value found with the status bar.
    RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0, reposQuery, &free);
    m_layoutRect.left = free.left;
    m_layoutRect.top = free.top;
    RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0);
    return TRUE;
}

// The navigation panel at the left; right of it the query panel, the count panels and the
// two lists, top to bottom.
void CTESTDlg::LayOutPanels()
{
    m_navigationPanel.MoveWindow(m_layoutRect.left, m_layoutRect.top, g_navigationPanelWidth,
                                 m_layoutRect.Height());
    m_navigationPanel.ShowWindow(SW_SHOW);
    // Everything except the navigation panel starts at this edge and runs to the right end of the
    // layout area.
    const int left = m_layoutRect.left + g_navigationPanelWidth;
    m_queryPanel.MoveWindow(left, m_layoutRect.top, m_layoutRect.right - left, g_queryPanelHeight);
    m_queryPanel.ShowWindow(SW_SHOW);
    // From here top moves down the window: a block is placed at top, then its height is added to
    // give the start of the next.
    int top = m_layoutRect.top + g_queryPanelHeight;
    // The count panels are created here as well as placed, so this method is for a single call at
    // start-up.
    m_recordCountPanel.Create(IDD_DATA, this);
    m_recordCountPanel.MoveWindow(left, top, m_layoutRect.right - left, g_recordCountPanelHeight);
    m_recordCountPanel.ShowWindow(SW_SHOW);
    top += g_recordCountPanelHeight;
    m_patientList.MoveWindow(left, top, m_layoutRect.right - left, kPatientListHeight);
    top += kPatientListHeight;
    m_studyCountPanel.Create(IDD_DATAPRESS, this);
    m_studyCountPanel.MoveWindow(left, top, m_layoutRect.right - left, g_studyCountPanelHeight);
    m_studyCountPanel.ShowWindow(SW_SHOW);
    top += g_studyCountPanelHeight;
    // The study list takes the remaining height: a bottom of 1000 and a top of 700 leave 300.
    m_studyList.MoveWindow(left, top, m_layoutRect.right - left, m_layoutRect.bottom - top);
}

void CTESTDlg::CreateFonts()
{
    g_listTextFont.CreateFont(15, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0x20, "宋体");
}

// Derives the folders from the executable's own path, so they do not depend on the current
// directory.
void CTESTDlg::InitPaths()
{
    char buffer[255];
    GetModuleFileName(nullptr, buffer, sizeof buffer);
    m_programPath = buffer;
    // C:\App\Prog.exe gives C:\App, without a trailing backslash; paths appended to it therefore
    // begin with one.
    g_exeDir = m_programPath.Left(m_programPath.ReverseFind('\\'));
    m_databasePath = g_exeDir + "\\Data\\ZI.did";
}

void CTESTDlg::LoadHisSettings()
{
    m_hisSettingsMissing = !PathFileExists(SettingsFile("QorHISSetup.0"));
    if (!m_dataDeal.SerializeHisSettings(TRUE))
        g_hisSetup.hisMode = 0;
    // The counts follow from the mode, so they are set once the load has settled it. A failed load
    // means mode 0 and therefore 17 patient and 9 study columns.
    g_hisSetup.patientColumns = g_hisSetup.hisMode ? 24 : 17;
    g_hisSetup.studyColumns = g_hisSetup.hisMode ? 14 : 9;
    g_hisSetup.programDir = g_exeDir;
}

// Must run after the loads and their defaults, and relies on flags that were taken before them.
void CTESTDlg::StoreFirstUseSettings()
{
    if (m_hisSettingsMissing)
        m_dataDeal.SerializeHisSettings(FALSE);
    if (m_analysisParamsMissing)
        m_dataDeal.SerializeAnalysisParams(FALSE);
    if (m_diagnosisParamsMissing)
        m_dataDeal.SerializeDiagnosisParams(FALSE);
    if (m_hospitalInfoMissing)
        CHospitalInfo().SerializeHospitalInfo(FALSE);
}

void CTESTDlg::CreateDataFolders()
{
    // The cleanup runs for folders that already existed and new ones alike, before
    // StoreFirstUseSettings writes anything.
    for (const char* name : g_dataFolderNames) {
        const CString path = g_exeDir + "\\" + name;
        if (!PathFileExists(path))
            CreateDirectory(path);
        // Temporaries of saves that a crash interrupted.
        RemoveInterruptedSaves(path);
    }
}

void CTESTDlg::OnPaint()
{
    // When PaintIconic has not dealt with the message, default processing must: a window that is
    // never validated keeps receiving WM_PAINT.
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

// The base class would end the dialog here. OnExit closes the window through OnCancel instead,
// after a confirmation.
void CTESTDlg::OnOK()
{
}

BOOL CTESTDlg::PreTranslateMessage(MSG* msg)
{
    // This also catches keys meant for a child control, since messages pass through here before
    // they are dispatched.
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_ESCAPE || msg->wParam == VK_RETURN))
        return TRUE;
    return CDialog::PreTranslateMessage(msg);
}

BOOL CTESTDlg::OnToolTipText(UINT id, NMHDR* header, LRESULT* result)
{
    *result = 0;
    auto* request = reinterpret_cast<TOOLTIPTEXT*>(header);
    UINT command = id;
    // With this flag idFrom holds a window handle, not a command id, so the id is asked from that
    // window.
    if (request->uFlags & TTF_IDISHWND) {
        CWnd* tool = CWnd::FromHandle(reinterpret_cast<HWND>(header->idFrom));
        command = tool ? (UINT)tool->GetDlgCtrlID() : 0;
    }
    // Id 0 means there is no command to look up, and the text stays as it was.
    if (command == 0)
        return TRUE;
    // strncpy adds no terminator when the text fills the count, so the last byte is reserved and
    // set to zero; a longer text is cut.
    std::strncpy(request->szText, LoadToolTipText(command), sizeof request->szText - 1);
    request->szText[sizeof request->szText - 1] = '\0';
    ::SetWindowPos(header->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
    return TRUE;
}

void CTESTDlg::OnDestroy()
{
    CDialog::OnDestroy();
    // A second instance leaves here, so its modal run returns normally and the destructor is
    // reached.
    if (g_secondInstance)
        return;
    // Releases what start-up built, all of it before TerminateSelf, because nothing after that
    // call runs.
    ReleaseStudyArrays();
    FreeColorRamp();
    g_listTextFont.DeleteObject();
    g_listFont.DeleteObject();
    m_mainMenu.DestroyMenu();
    m_contextMenu.DestroyMenu();
    TerminateSelf();
}

void CTESTDlg::TerminateSelf()
{
    // Ends the process at once with exit code 0. No destructors or exit handlers run and buffered
    // output is not flushed, so anything to be kept must be written before this.
    TerminateProcess(GetCurrentProcess(), 0);
}
