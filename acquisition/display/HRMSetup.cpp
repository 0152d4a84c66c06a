/*
 * Edits the display settings in g_hrmDisplay and keeps them in a small binary file under iniPara.
 * On opening, OnInitDialog loads the file, or takes defaults if it is missing or unreadable, and
 * fills the controls from the structure. Moving a trackbar changes the colour range of the
 * acquisition window at once, while the check boxes and the stored values change on OK, which also
 * writes the file. The window is held by reference and must outlive the dialog.
 */
#include "acquisition/display/HRMSetup.h"

#include <utility>

#include "acquisition/display/ColorBar.h"
#include "acquisition/display/DisplayState.h"
#include "acquisition/display/DrawDlg.h"
#include "acquisition/display/ScrollCloudImage.h"
#include "acquisition/shell/ShellGlobals.h"
#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Path.h"
#include "platform/ui/CButton.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/CDataExchange.h"
#include "resources/Tarnisquesys/DisplaySettingsIds.h"

namespace {

// The version text written when the file is made here; its reader then expects the tail too.
const char kNewFileVersion[] = "2019.04.01";

CString RhmPath()
{
    return g_exeDir + "\\iniPara\\RHM0001.0";
}

// The file carries no field names, so both branches must list the same fields in the same order; a
// change to one needs the same change in the other.
void SerializeHead(CArchive& ar, hrmdisplaystruct& h)
{
    if (ar.IsStoring()) {
        ar << h.maximumPressure << h.baseline << h.timeLines << h.pressureSchematic << h.pressureCurves
           << h.pressureColourBand << h.catheterShown << h.catheterLiveValues << h.isobarColour << h.dciShown
           << h.ciShown << h.evenSpacing << h.markTimeWindow << h.esophagealView3D;
    } else {
        ar >> h.maximumPressure >> h.baseline >> h.timeLines >> h.pressureSchematic >> h.pressureCurves >>
            h.pressureColourBand >> h.catheterShown >> h.catheterLiveValues >> h.isobarColour >> h.dciShown >>
            h.ciShown >> h.evenSpacing >> h.markTimeWindow >> h.esophagealView3D;
    }
}

void SetDefaults(hrmdisplaystruct& h)
{
    // These values lie within the trackbar ranges set in OnInitDialog, 50 to 500 and -100 to 20.
    h.maximumPressure = 150;
    h.baseline = 0;
    h.timeLines = 0;
    h.pressureSchematic = h.pressureCurves = h.pressureColourBand = 1;
    h.catheterShown = h.catheterLiveValues = 1;
    h.isobarColour = 0xFFFFFF;
    h.dciShown = h.ciShown = h.evenSpacing = h.markTimeWindow = h.esophagealView3D = 0;
}

// The version text at the head of the file; empty when there is none to read.
CString ReadVersion(const CString& path)
{
    // A file that cannot be opened or read ends as an empty text, which SerializeRhmSettings
    // treats as a new file.
    CString version;
    try {
        CFile file(path, CFile::modeRead | CFile::shareDenyWrite);
        CArchive ar(&file, CArchive::load);
        ar >> version;
    } catch (...) {
        version.Empty();
    }
    return version;
}

} // namespace

BEGIN_MESSAGE_MAP(CHRMSetup, CDialog)
    ON_WM_HSCROLL()
    ON_BN_CLICKED(IDC_HRM_SCHEMATIC, OnSchematic)
END_MESSAGE_MAP()

CHRMSetup::CHRMSetup(CDrawDlg& window) : CDialog(IDD_ACQ_HRM_SETUP, &window), m_window(window)
{
}

// Nonzero load reads the file into g_hrmDisplay, 0 writes it. Any exception becomes false. A read
// that breaks off may have replaced some fields already, so the caller has to set defaults after a
// failure, as OnInitDialog does.
bool CHRMSetup::SerializeRhmSettings(int load)
{
    const CString path = RhmPath();
    hrmdisplaystruct& h = g_hrmDisplay;
    try {
        if (load) {
            CFile file(path, CFile::modeRead | CFile::shareDenyWrite);
            CArchive ar(&file, CArchive::load);
            CString version;
            ar >> version;
            // Reading stops after the head; the further values in the structure are left
            // untouched.
            SerializeHead(ar, h);
            return true;
        }
        // The same version text keeps the head's length, so the no-truncate write leaves the
        // rest of an existing file where its reader looks for it.
        CString version = PathFileExists(path) ? ReadVersion(path) : CString();
        const bool newFile = version.IsEmpty();
        if (newFile)
            version = kNewFileVersion;
        CFile file(path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        ar << version;
        SerializeHead(ar, h);
        // The tail is written just for a new file. In an existing one these bytes are already
        // there and stay as they are.
        if (newFile)
            ar << h.furtherValue1 << h.furtherValue2 << h.furtherFlag;
        // Closed inside the try, the archive before its file, so that an error while the buffered
        // data is written out still returns false.
        ar.Close();
        file.Close();
        return true;
    } catch (...) {
        return false;
    }
}

void CHRMSetup::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_HRM_MAX_PRESSURE, m_maxPressureSlider);
    DDX_Control(dx, IDC_HRM_BASELINE, m_baselineSlider);
}

BOOL CHRMSetup::OnInitDialog()
{
    // The base call runs DoDataExchange, which binds the sliders; they cannot be used before it.
    CDialog::OnInitDialog();
    m_maxPressureSlider.SetRange(50, 500);
    m_maxPressureSlider.SetPos(180);
    m_maxPressureSlider.SetPageSize(10);
    m_baselineSlider.SetRange(-100, 20);
    m_baselineSlider.SetPos(-10);
    m_baselineSlider.SetPageSize(2);
    hrmdisplaystruct& h = g_hrmDisplay;
    // A missing file and an unreadable one get different messages but the same defaults. Nothing
    // is written until OK.
    if (!PathFileExists(RhmPath())) {
        AfxMessageBox("初次未使用RHM设置，请设置RHM！");
        SetDefaults(h);
    } else if (!SerializeRhmSettings(1)) {
        AfxMessageBox("读取RHM设置文件出错");
        SetDefaults(h);
    }
    const std::pair<UINT, BYTE> checks[] = {
        {IDC_HRM_TIME_LINES, h.timeLines},     {IDC_HRM_SCHEMATIC, h.pressureSchematic},
        {IDC_HRM_CURVE, h.pressureCurves},     {IDC_HRM_COLOUR_BAND, h.pressureColourBand},
        {IDC_HRM_CATHETER, h.catheterShown},   {IDC_HRM_CATHETER_LIVE, h.catheterLiveValues},
        {IDC_HRM_DCI, h.dciShown},             {IDC_HRM_CI, h.ciShown},
        {IDC_HRM_MARK_WINDOW, h.markTimeWindow}, {IDC_HRM_VIEW_3D, h.esophagealView3D}};
    for (const auto& [id, on] : checks)
        CheckDlgButton(id, on ? BST_CHECKED : BST_UNCHECKED);
    CheckRadioButton(IDC_HRM_EVEN_SPACING, IDC_HRM_ACTUAL_SPACING,
                     h.evenSpacing ? IDC_HRM_EVEN_SPACING : IDC_HRM_ACTUAL_SPACING);
    // Called once the check boxes are set, so that the colour band and curve boxes start enabled
    // or disabled to match the schematic box.
    OnSchematic();
    // A trackbar holds a value outside its range at the nearest limit: a stored maximum of 600
    // shows as 500, and OK then saves 500.
    m_maxPressureSlider.SetPos(h.maximumPressure);
    m_baselineSlider.SetPos(h.baseline);
    ShowPositions();
    return TRUE;
}

void CHRMSetup::ShowPositions()
{
    m_maxPressureText.Format("%d", m_maxPressureSlider.GetPos());
    m_baselineText.Format("%d", m_baselineSlider.GetPos());
    SetDlgItemText(IDC_HRM_MAX_TEXT, m_maxPressureText);
    SetDlgItemText(IDC_HRM_BASELINE_TEXT, m_baselineText);
}

void CHRMSetup::OnSchematic()
{
    // Just the enabling changes. The two boxes keep their ticks while disabled, and OnOK stores
    // those ticks all the same.
    const BOOL on = IsDlgButtonChecked(IDC_HRM_SCHEMATIC) == BST_CHECKED;
    for (UINT id : {IDC_HRM_COLOUR_BAND, IDC_HRM_CURVE})
        if (CWnd* item = GetDlgItem(id))
            item->EnableWindow(on);
}

// The live view follows the trackbars at once; Cancel keeps what they set.
void CHRMSetup::OnHScroll(UINT, UINT, CScrollBar*)
{
    // Both trackbars are read whichever one moved, so the message arguments are not needed.
    ShowPositions();
    // Held to the end of the method, so that code drawing under the same lock does not see one
    // limit changed without the other, or a half-drawn legend.
    std::lock_guard<std::recursive_mutex> lock(m_window.DisplayLock());
    m_window.m_colorRangeMax = m_maxPressureSlider.GetPos();
    m_window.m_colorRangeMin = m_baselineSlider.GetPos();
    // The labels go into the legend's back buffer, which exists only once it has been created; the
    // flag set below marks the legend as changed.
    if (m_window.m_pColorBar && g_legend.IsCreated())
        m_window.m_pColorBar->DrawPressureLabels(&g_legend.dc, m_window.m_colorRangeMax, m_window.m_colorRangeMin);
    m_window.m_legendChanged = 1;
    if (m_window.m_pScrollCloud)
        m_window.m_pScrollCloud->FillPixels(m_window.m_readPos);
}

// Copies the controls into g_hrmDisplay. The colour range of the window is not touched here,
// because OnHScroll has already followed the trackbars.
void CHRMSetup::OnOK()
{
    hrmdisplaystruct& h = g_hrmDisplay;
    h.maximumPressure = m_maxPressureSlider.GetPos();
    h.baseline = m_baselineSlider.GetPos();
    auto checked = [this](UINT id) { return (BYTE)(IsDlgButtonChecked(id) == BST_CHECKED); };
    h.timeLines = checked(IDC_HRM_TIME_LINES);
    h.pressureSchematic = checked(IDC_HRM_SCHEMATIC);
    h.pressureCurves = checked(IDC_HRM_CURVE);
    h.pressureColourBand = checked(IDC_HRM_COLOUR_BAND);
    h.catheterShown = checked(IDC_HRM_CATHETER);
    h.catheterLiveValues = checked(IDC_HRM_CATHETER_LIVE);
    h.dciShown = checked(IDC_HRM_DCI);
    h.ciShown = checked(IDC_HRM_CI);
    h.markTimeWindow = checked(IDC_HRM_MARK_WINDOW);
    h.esophagealView3D = checked(IDC_HRM_VIEW_3D);
    h.evenSpacing = checked(IDC_HRM_EVEN_SPACING);
    // No control offers this colour, so it is set to white on each OK, whatever the file held.
    h.isobarColour = 0xFFFFFF;
    // A failed write does not keep the dialog open: the new settings remain in g_hrmDisplay for
    // the running program.
    if (!SerializeRhmSettings(0))
        AfxMessageBox("RHM设置保存失败");
    CDialog::OnOK();
}
