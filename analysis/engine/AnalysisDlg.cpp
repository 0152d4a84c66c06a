/*
 * Lets the user edit the analysis parameters held in the global record g_analysisSetup. On
 * opening, the record is loaded from its file and copied to the members, then to the controls; if
 * loading fails, defaults are used. Number texts travel through UpdateData, while radio buttons
 * and check boxes are set by UpdateButtons and read back only on OK. The record changes on OK and
 * stays changed only if the file could be written.
 */
#include "analysis/engine/AnalysisDlg.h"

#include <cstdlib>

#include "analysis/studyfile/AnalysisSetupRecord.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/CButton.h"
#include "resources/Velcora/TopographyPagesIds.h"

BEGIN_MESSAGE_MAP(CAnalysisDlg, CDialog)
    ON_BN_CLICKED(IDC_AP_LOAD_DEFAULTS, OnLoadDefaults)
    ON_BN_CLICKED(IDOK, OnClickedOk)
END_MESSAGE_MAP()

CAnalysisDlg::CAnalysisDlg(CWnd* parent) : CDialog(IDD_ANALYSIS_SETUP, parent) {}

// Runs in both directions: UpdateData(FALSE) fills the edit boxes, UpdateData(TRUE) reads them.
// The members are texts, not numbers, so that OK can tell an empty box from a zero.
void CAnalysisDlg::DoDataExchange(CDataExchange* dx)
{
    DDX_Text(dx, IDC_AP_BASELINE_PERCENT, m_baselinePercent);
    DDX_Text(dx, IDC_AP_BASELINE_WINDOW, m_baselineWindow);
    DDX_Text(dx, IDC_AP_PEAK_START, m_peakStartPercent);
    DDX_Text(dx, IDC_AP_PEAK_END, m_peakEndPercent);
    DDX_Text(dx, IDC_AP_MIN_AMPLITUDE, m_minAmplitude);
    DDX_Text(dx, IDC_AP_WAVE_DURATION, m_waveDuration);
}

// Changes members only; the caller then has to run UpdateButtons and UpdateData(FALSE) to show
// them. The defaults are constants of this method and are not read from the record.
void CAnalysisDlg::TransferParams(BOOL fromRecord)
{
    const analysissetup& s = g_analysisSetup;
    if (!fromRecord) {
        m_baselinePercent = "30";
        m_baselineWindow = "10";
        m_peakStartPercent = "30";
        m_peakEndPercent = "20";
        m_minAmplitude = "20";
        m_waveDuration = "20";
        m_maxChannelMethod = 1;
        m_wetSwallow5ml = 1;
        m_gelSwallow = m_wetSwallow15ml = m_solidSwallow = 0;
        return;
    }
    m_baselinePercent.Format("%d", s.baselinePercent);
    m_baselineWindow.Format("%d", s.baselineWindow);
    m_peakStartPercent.Format("%d", s.peakStartPercent);
    m_peakEndPercent.Format("%d", s.peakEndPercent);
    m_minAmplitude.Format("%d", s.minAmplitude);
    m_waveDuration.Format("%d", s.waveDuration);
    m_maxChannelMethod = s.maxChannelMethod;
    m_wetSwallow5ml = s.wetSwallow5ml;
    m_gelSwallow = s.gelSwallow;
    m_wetSwallow15ml = s.wetSwallow15ml;
    m_solidSwallow = s.solidSwallow;
}

void CAnalysisDlg::UpdateButtons()
{
    // Checking one button clears the others in the range. Any method other than 0 selects the
    // maximum channel.
    CheckRadioButton(IDC_AP_MAX_CHANNEL, IDC_AP_INTEGRAL_MEAN,
                     m_maxChannelMethod ? IDC_AP_MAX_CHANNEL : IDC_AP_INTEGRAL_MEAN);
    CheckDlgButton(IDC_AP_WET_5ML, m_wetSwallow5ml ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_AP_GEL, m_gelSwallow ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_AP_WET_15ML, m_wetSwallow15ml ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_AP_SOLID, m_solidSwallow ? BST_CHECKED : BST_UNCHECKED);
}

BOOL CAnalysisDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_dataDeal.SerializeAnalysisParams(TRUE)) {
        TransferParams(TRUE);
    } else {
        m_dataDeal.SetDefaultAnalysisParams();
        TransferParams(FALSE);
    }
    UpdateButtons();
    UpdateData(FALSE);
    return TRUE;
}

// Record and file stay untouched until OK, so leaving by Cancel still discards the loaded
// defaults.
void CAnalysisDlg::OnLoadDefaults()
{
    if (ShowMessageBox(this, "恢复系统默认值，会改变分析值，确定要更新？", "系统提醒...",
                       MB_YESNO | MB_ICONINFORMATION) != IDYES)
        return;
    TransferParams(FALSE);
    UpdateButtons();
    UpdateData(FALSE);
}

void CAnalysisDlg::OnClickedOk()
{
    UpdateData(TRUE);
    analysissetup& s = g_analysisSetup;
    // Copied before the first change, so that a failed write can undo all of them at once.
    const analysissetup before = s;
    const struct {
        const CString* text;
        int* field;
    } fields[] = {{&m_baselinePercent, &s.baselinePercent}, {&m_baselineWindow, &s.baselineWindow},
                  {&m_peakStartPercent, &s.peakStartPercent}, {&m_peakEndPercent, &s.peakEndPercent},
                  {&m_minAmplitude, &s.minAmplitude},         {&m_waveDuration, &s.waveDuration}};
    // An empty box keeps the number the record already has.
    for (const auto& f : fields)
        if (!f.text->IsEmpty())
            *f.field = std::atoi(f.text->GetString());
    // If neither button is checked, the method stays as it was.
    if (IsDlgButtonChecked(IDC_AP_MAX_CHANNEL))
        s.maxChannelMethod = 1;
    else if (IsDlgButtonChecked(IDC_AP_INTEGRAL_MEAN))
        s.maxChannelMethod = 0;
    s.wetSwallow5ml = IsDlgButtonChecked(IDC_AP_WET_5ML) ? 1 : 0;
    s.gelSwallow = IsDlgButtonChecked(IDC_AP_GEL) ? 1 : 0;
    s.wetSwallow15ml = IsDlgButtonChecked(IDC_AP_WET_15ML) ? 1 : 0;
    s.solidSwallow = IsDlgButtonChecked(IDC_AP_SOLID) ? 1 : 0;
    // A failed write has shown its error; the dialog stays, and the analysis keeps its values.
    if (!m_dataDeal.SerializeAnalysisParams(FALSE)) {
        s = before;
        return;
    }
    AfxMessageBox("参数分析应用设置成功!");
    EndDialog(IDOK);
}
