/*
 * Turns the buttons of the tool panel into calls on the topography window held in
 * g_cloudToolBarParent, and lays the buttons out to fit the panel. Study length and study type
 * decide which buttons are visible, and each change of visibility lays the row out again. The
 * panel also owns the switching between normal mouse mode and the two zoom tools, kept in shared
 * flags. Saving a copy of the study is prepared here as well: the panel builds the path and hands
 * it to the study saver.
 */
#include "analysis/topography/ScloudToolBar.h"

#include "analysis/render/RenderSettings.h"
#include "analysis/shell/SystemSet.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/topography/CloudWindowState.h"
#include "analysis/topography/scloud.h"
#include "platform/base/Exceptions.h"
#include "platform/base/FileSystem.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/MessageBox.h"
#include "resources/Velcora/TopographyIds.h"

// Has to point to the open window before a button is used, since the handlers call through it
// directly.
scloud* g_cloudToolBarParent = nullptr;

namespace {

constexpr int kLongStudySamples = 144001;  // more than two hours at 20 samples per second

// Judges by study type alone; the length of the recording is tested separately in OnInitDialog.
bool IsLongStudyType(const CString& type)
{
    return type == "结肠测压" || type == "ODDIS测压" || type == "十二指肠测压";
}

// Resets the three flags together, since g_normalMouseMode has to be 1 exactly when neither tool
// is on. The zoom and time window buttons call it first, so a mouse tool does not stay active
// after the view is changed another way.
void ToolsOff()
{
    g_zoomInTool = false;
    g_zoomOutTool = false;
    g_normalMouseMode = 1;
}

// The file name of a study path with the separator before it; empty for a path without one.
CString NameWithSeparator(const CString& path)
{
    const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    return slash < 0 ? CString() : path.Mid(slash);
}

}  // namespace

BEGIN_MESSAGE_MAP(CScloudToolBar, CDialog)
    ON_BN_CLICKED(IDC_PANEL_SAVE_DATA, OnSaveData)
    ON_BN_CLICKED(IDC_PANEL_WIDEN, OnWiden)
    ON_BN_CLICKED(IDC_PANEL_NARROW, OnNarrow)
    ON_BN_CLICKED(IDC_PANEL_FULL_SCALE, OnFullScale)
    ON_BN_CLICKED(IDC_PANEL_Y_ZOOM_IN, OnYZoomIn)
    ON_BN_CLICKED(IDC_PANEL_Y_ZOOM_OUT, OnYZoomOut)
    ON_BN_CLICKED(IDC_PANEL_1_MIN, On1Min)
    ON_BN_CLICKED(IDC_PANEL_5_MIN, On5Min)
    ON_BN_CLICKED(IDC_PANEL_10_MIN, On10Min)
    ON_CBN_SELCHANGE(IDC_PANEL_TIME_COMBO, OnTimeComboChange)
    ON_BN_CLICKED(IDC_PANEL_APPLY_TIME, OnApplyComboTime)
    ON_BN_CLICKED(IDC_PANEL_PREVIOUS_PAGE, OnPreviousPage)
    ON_BN_CLICKED(IDC_PANEL_NEXT_PAGE, OnNextPage)
    ON_BN_CLICKED(IDC_PANEL_ZOOM_IN_TOOL, OnZoomInTool)
    ON_BN_CLICKED(IDC_PANEL_ZOOM_OUT_TOOL, OnZoomOutTool)
    ON_BN_CLICKED(IDC_PANEL_ADD_MARK, OnAddMark)
    ON_BN_CLICKED(IDC_PANEL_DIAGNOSIS, OnDiagnosis)
    ON_BN_CLICKED(IDC_PANEL_REPORT, OnCreateReport)
    ON_BN_CLICKED(IDC_PANEL_WAVE_CLOUD, OnToggleWaveCloud)
    ON_BN_CLICKED(IDC_PANEL_SCREENSHOT, OnScreenshot)
    ON_BN_CLICKED(IDC_PANEL_ANATOMY, OnAnatomy)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CScloudToolBar::CScloudToolBar(CWnd* parent) : CDialog(IDD_CLOUD_TOOLBAR, parent) {}

void CScloudToolBar::DoDataExchange(CDataExchange* dx)
{
    DDX_CBString(dx, IDC_PANEL_TIME_COMBO, m_comboText);
    DDX_Text(dx, IDC_PANEL_APPLY_TIME, m_applyText);
}

BOOL CScloudToolBar::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The order of this list is the order in which FitButtons packs the buttons from left to
    // right. The places must be recorded before the first ShowControl, which may already move
    // controls.
    for (UINT id : {IDC_PANEL_SAVE_DATA, IDC_PANEL_WIDEN, IDC_PANEL_NARROW, IDC_PANEL_FULL_SCALE, IDC_PANEL_Y_ZOOM_IN,
                    IDC_PANEL_Y_ZOOM_OUT, IDC_PANEL_1_MIN, IDC_PANEL_5_MIN, IDC_PANEL_10_MIN, IDC_PANEL_TIME_LABEL,
                    IDC_PANEL_TIME_COMBO, IDC_PANEL_APPLY_TIME, IDC_PANEL_PREVIOUS_PAGE, IDC_PANEL_NEXT_PAGE,
                    IDC_PANEL_ZOOM_IN_TOOL, IDC_PANEL_ZOOM_OUT_TOOL, IDC_PANEL_ADD_MARK, IDC_PANEL_DIAGNOSIS,
                    IDC_PANEL_REPORT, IDC_PANEL_WAVE_CLOUD, IDC_PANEL_SCREENSHOT, IDC_PANEL_ANATOMY})
        if (CWnd* control = GetDlgItem(id)) {
            CRect place;
            control->GetWindowRect(&place);
            // GetWindowRect gives screen coordinates, while MoveWindow on a child expects those of
            // the panel.
            ScreenToClient(&place);
            m_templatePlaces.emplace_back(id, place);
        }
    // Scaling in Y belongs to the waveform view, so both buttons stay hidden until
    // OnToggleWaveCloud switches to it.
    ShowControl(IDC_PANEL_Y_ZOOM_OUT, false);
    ShowControl(IDC_PANEL_Y_ZOOM_IN, false);
    auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_PANEL_TIME_COMBO));
    combo->ResetContent();
    for (const char* minutes : {"15", "20", "25", "30", "60", "120"})
        combo->AddString(minutes);
    g_zoomInTool = false;
    g_zoomOutTool = false;
    // A study of exactly two hours has 144000 samples and passes 0; one more sample passes 1.
    AdaptButtonsToStudy(g_sampleCount >= kLongStudySamples ? 1 : 0);
    UpdateData(FALSE);
    return TRUE;
}

void CScloudToolBar::ShowControl(UINT id, bool show)
{
    if (CWnd* control = GetDlgItem(id))
        control->ShowWindow(show ? SW_SHOW : SW_HIDE);
    // A button shown or hidden changes the width needed, so the row is fitted every time.
    FitButtons();
}

void CScloudToolBar::OnSize(UINT, int, int) { FitButtons(); }

// Restores the recorded places while the visible buttons fit the panel, and otherwise closes the
// gaps by packing them in one row. With no places recorded yet, it moves nothing.
void CScloudToolBar::FitButtons()
{
    CRect client;
    GetClientRect(&client);
    int right = 0;
    // Tests the control's own style bit, which is set even while the panel itself is still hidden;
    // IsWindowVisible would say no then.
    for (const auto& [id, place] : m_templatePlaces)
        if (GetDlgItem(id)->GetStyle() & WS_VISIBLE)
            right = std::max(right, (int)place.right);
    const bool packed = right > client.right;
    int x = m_templatePlaces.empty() ? 0 : m_templatePlaces.front().second.left;
    for (const auto& [id, place] : m_templatePlaces) {
        CWnd* control = GetDlgItem(id);
        if (!packed) {
            // Hidden controls are put back too, so they stand in the right place when shown again.
            control->MoveWindow(&place);
        } else if (control->GetStyle() & WS_VISIBLE) {
            // Height and top stay as recorded, with 3 pixels between buttons. Buttons recorded at
            // 10 to 60 and 200 to 250 in a panel 200 wide move to 10 and 63.
            control->MoveWindow(x, place.top, place.Width(), place.Height());
            x += place.Width() + 3;
        }
    }
}

// A nonzero show stands for a recording of more than two hours and brings up the time window
// buttons and the mouse zoom tools.
void CScloudToolBar::AdaptButtonsToStudy(int show)
{
    for (UINT id : {IDC_PANEL_1_MIN, IDC_PANEL_5_MIN, IDC_PANEL_10_MIN, IDC_PANEL_TIME_LABEL, IDC_PANEL_TIME_COMBO,
                    IDC_PANEL_APPLY_TIME, IDC_PANEL_ZOOM_IN_TOOL, IDC_PANEL_ZOOM_OUT_TOOL})
        ShowControl(id, show != 0);
    const bool longType = IsLongStudyType(g_testType);
    // The page buttons are hidden for a short recording and shown for a long one of a long study
    // type. For a long recording of another type they are left as they are.
    if (!show || longType) {
        ShowControl(IDC_PANEL_PREVIOUS_PAGE, show != 0);
        ShowControl(IDC_PANEL_NEXT_PAGE, show != 0);
    }
    ShowControl(IDC_PANEL_SCREENSHOT, longType);
}

void CScloudToolBar::SetTimeWindow(int minutes)
{
    ToolsOff();
    g_cloudToolBarParent->SetTimeWindow(minutes);
}

// Builds the target below the configured save folder, in a subfolder named after the study file's
// extension: base "E:\out" and study "D:\in\a.abc" give the folder "E:\out\abc". Missing folders
// are created even if the result is empty, which happens when the study path has no separator.
CString CScloudToolBar::SaveDataPath()
{
    const CString base = CSystemSet().SerializeSavePath(FALSE);
    const CString name = NameWithSeparator(g_studyFilePath);
    const int dot = g_studyFilePath.ReverseFind('.');
    const CString folder = base + "\\" + (dot < 0 ? CString() : g_studyFilePath.Mid(dot + 1));
    // The main folder comes first because the other two are created inside it.
    for (const CString& f : {folder, folder + "\\儿童", folder + "\\3D"})
        if (!PathFileExists(f))
            CreateDirectory(f);
    return name.IsEmpty() ? CString() : folder + "\\" + name;
}

void CScloudToolBar::OnSaveData() { SaveData(g_cloudToolBarParent->StudySaver()); }

// Writes the whole recording, pressure and impedance samples from 0 to their counts. An empty path
// returns false without a message, while a failed write shows the error text and then returns
// false.
bool CScloudToolBar::SaveData(CStudyFileSaver saver)
{
    const CString path = SaveDataPath();
    if (path.IsEmpty())
        return false;
    try {
        saver.WriteStudyFile(path, 0, g_sampleCount, 0, g_impedanceSampleCount, "保存数据");
    } catch (CException& e) {
        AfxMessageBox(e.GetErrorMessage(), MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

void CScloudToolBar::OnWiden()
{
    ToolsOff();
    g_cloudToolBarParent->OnZoomIn();
}

void CScloudToolBar::OnNarrow()
{
    ToolsOff();
    g_cloudToolBarParent->OnZoomOut();
}

void CScloudToolBar::OnFullScale()
{
    ToolsOff();
    g_cloudToolBarParent->OnZoom100();
}

void CScloudToolBar::OnYZoomIn() { g_cloudToolBarParent->OnWaveYZoomIn(); }
void CScloudToolBar::OnYZoomOut() { g_cloudToolBarParent->OnWaveYZoomOut(); }
void CScloudToolBar::On1Min() { SetTimeWindow(1); }
void CScloudToolBar::On5Min() { SetTimeWindow(5); }
void CScloudToolBar::On10Min() { SetTimeWindow(10); }

// Only remembers the minutes and renames the apply button, so "30" makes it read "30min". The view
// changes when that button is pressed.
void CScloudToolBar::OnTimeComboChange()
{
    auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_PANEL_TIME_COMBO));
    const int item = combo->GetCurSel();
    if (item < 0)
        return;
    combo->GetLBText(item, m_comboText);
    m_applyText = m_comboText + "min";
    SetDlgItemText(IDC_PANEL_APPLY_TIME, m_applyText);
}

void CScloudToolBar::OnApplyComboTime()
{
    ToolsOff();
    // Empty as long as no time has been chosen; the view then keeps its time window.
    if (!m_comboText.IsEmpty())
        g_cloudToolBarParent->SetTimeWindow(std::atoi(m_comboText));
}

void CScloudToolBar::OnPreviousPage() { g_cloudToolBarParent->OnPreviousPage(); }
void CScloudToolBar::OnNextPage() { g_cloudToolBarParent->OnNextPage(); }

// A second press turns the tool off again. Turning it on drops the other tool, so at most one is
// active.
void CScloudToolBar::OnZoomInTool()
{
    g_zoomInTool = !g_zoomInTool;
    g_normalMouseMode = g_zoomInTool ? 0 : 1;
    g_zoomOutTool = false;
}

void CScloudToolBar::OnZoomOutTool()
{
    g_zoomOutTool = !g_zoomOutTool;
    g_normalMouseMode = g_zoomOutTool ? 0 : 1;
    g_zoomInTool = false;
}

void CScloudToolBar::OnAddMark() { g_cloudToolBarParent->OnInsertMark(); }
void CScloudToolBar::OnDiagnosis() { g_cloudToolBarParent->OnDiagnosisResult(); }
void CScloudToolBar::OnCreateReport() { g_cloudToolBarParent->OnCreateReport(); }

void CScloudToolBar::OnToggleWaveCloud()
{
    CString caption;
    GetDlgItemText(IDC_PANEL_WAVE_CLOUD, caption);
    // The caption names the view the button leads to, so "波形图" means the cloud picture is showing
    // now. The texts serve as the state: the comparison and both captions set below have to change
    // together.
    const bool toWaveform = caption == "波形图";
    // Playback blocks only the way to the waveform. Returning before the caption is changed keeps
    // it in step with the view.
    if (toWaveform && g_playbackRunning) {
        AfxMessageBox("正在进行放映预览，无法切换波形图查看!");
        return;
    }
    SetDlgItemText(IDC_PANEL_WAVE_CLOUD, toWaveform ? "云图" : "波形图");
    if (toWaveform)
        g_cloudToolBarParent->OnWaveform();
    else
        g_cloudToolBarParent->OnCloud();
    // The anatomy button is usable only with the cloud picture, and the Y scaling buttons appear
    // only with the waveform.
    GetDlgItem(IDC_PANEL_ANATOMY)->EnableWindow(!toWaveform);
    ShowControl(IDC_PANEL_Y_ZOOM_OUT, toWaveform);
    ShowControl(IDC_PANEL_Y_ZOOM_IN, toWaveform);
}

void CScloudToolBar::OnScreenshot()
{
    if (AfxMessageBox("确定要截取当前全结肠缩略图并保存吗？", MB_YESNO) != IDNO)
        g_cloudToolBarParent->RedrawColonThumbnail();
}

void CScloudToolBar::OnAnatomy()
{
    // The diagram is not switched during playback; the user gets a message and the window is left
    // alone.
    if (g_playbackRunning) {
        AfxMessageBox("正在进行放映预览，无法切换解剖图!");
        return;
    }
    g_cloudToolBarParent->OnShowHideDiagram();
}
