/*
 * Runs the dialog in which the diagnosis settings are read, edited and stored, with
 * g_analysisSetup as the shared record. Opening it reads the stored parameters, and the texts then
 * go from record to members to controls; OK takes the same path back. The text fields are driven
 * by one table, while the radios and the check box are read straight from the buttons. Members
 * match what the user typed only after UpdateData(TRUE), which therefore comes before the copy
 * into the record.
 */
#include "analysis/engine/DiagnoseSetup.h"

#include <iterator>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/studyfile/AnalysisSetupRecord.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Library.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Shell.h"
#include "platform/ui/CButton.h"
#include "resources/Velcora/TopographyPagesIds.h"

BEGIN_MESSAGE_MAP(CDiagnoseSetup, CDialog)
    ON_BN_CLICKED(IDOK, OnClickedOk)
    ON_BN_CLICKED(IDC_DS_LOAD_DEFAULTS, OnLoadDefaults)
    ON_BN_CLICKED(IDC_DS_SAVE_DEFAULTS, OnSaveDefaults)
    ON_BN_CLICKED(IDC_DS_CHICAGO_2012, OnChicago2012)
    ON_BN_CLICKED(IDC_DS_CHICAGO_2014, OnChicago2014)
    ON_BN_CLICKED(IDC_DS_MAKER_NORMS, OnMakerNorms)
    ON_BN_CLICKED(IDC_DS_REPORT_MODE_ONE, OnReportModeOne)
    ON_BN_CLICKED(IDC_DS_REPORT_MODE_TWO, OnReportModeTwo)
    ON_BN_CLICKED(IDC_DS_REPORT_PARAMETERS, OnReportParameters)
END_MESSAGE_MAP()

namespace {

// A row ties one edit control to its dialog member and its record field, so the exchange with the
// controls and the copies from and to the record loop over the same table.
struct TextField {
    UINT control;
    CString CDiagnoseSetup::*member;
    CString analysissetup::*field;
};

const TextField kTexts[] = {
    {IDC_DS_LES_RANGE, &CDiagnoseSetup::m_lesNormalRange, &analysissetup::lesNormalRange},
    {IDC_DS_UES_RANGE, &CDiagnoseSetup::m_uesNormalRange, &analysissetup::uesNormalRange},
    {IDC_DS_LOW_LIMIT, &CDiagnoseSetup::m_lowPressureLimit, &analysissetup::lowPressureLimitText},
    {IDC_DS_HIGH_LIMIT, &CDiagnoseSetup::m_highPressureLimit, &analysissetup::highPressureLimitText},
    {IDC_DS_CONTRACTION, &CDiagnoseSetup::m_contractionPressure, &analysissetup::contractionPressureText},
    {IDC_DS_MALE_REST, &CDiagnoseSetup::m_maleSphincterRest, &analysissetup::maleSphincterRest},
    {IDC_DS_FEMALE_REST, &CDiagnoseSetup::m_femaleSphincterRest, &analysissetup::femaleSphincterRest},
    {IDC_DS_RAIR_VOLUME, &CDiagnoseSetup::m_rairVolume, &analysissetup::rairVolume},
    {IDC_DS_PARADOXICAL, &CDiagnoseSetup::m_paradoxicalPercent, &analysissetup::paradoxicalPercent},
    {IDC_DS_HAPC_CHANNELS, &CDiagnoseSetup::m_hapcChannels, &analysissetup::hapcChannels},
    {IDC_DS_HAPC_DISTANCE, &CDiagnoseSetup::m_hapcDistance, &analysissetup::hapcDistance},
    {IDC_DS_LAPC_CHANNELS, &CDiagnoseSetup::m_lapcChannels, &analysissetup::lapcChannels},
    {IDC_DS_LAPC_SPEED, &CDiagnoseSetup::m_lapcSpeed, &analysissetup::lapcSpeed},
    {IDC_DS_COLON_BASELINE, &CDiagnoseSetup::m_colonBaseline, &analysissetup::colonBaseline},
};

// The radio groups' IDs interleave, so each group is checked by its own list.
const UINT kStandards[] = {IDC_DS_CHICAGO_2012, IDC_DS_CHICAGO_2014, IDC_DS_MAKER_NORMS};
// The order is the stored value: option 2 is kDciOptions[1], and GetDciOption must return the same
// numbers.
const UINT kDciOptions[] = {IDC_DS_DCI_LES_20, IDC_DS_DCI_LES_REST_UPPER, IDC_DS_DCI_NO_LES};
const UINT kReportModes[] = {IDC_DS_REPORT_MODE_ONE, IDC_DS_REPORT_MODE_TWO};
const UINT kAgeModes[] = {IDC_DS_ADULT, IDC_DS_ADULT_CUSTOM, IDC_DS_CHILD};

// Sets all buttons of the group, so the old choice is cleared; passing 0 leaves none checked.
template <size_t N>
void CheckInGroup(CWnd* dialog, const UINT (&group)[N], UINT checked)
{
    for (UINT id : group)
        dialog->CheckDlgButton(id, id == checked ? BST_CHECKED : BST_UNCHECKED);
}

// SetDefaultTexts reads this with the index of kTexts and runs to the size of that table, so a new
// row there needs its text at the same place here. The second text, 46-81, goes to
// m_uesNormalRange.
const char* const kDefaultTexts[] = {"15-45", "46-81", "180", "30", "20", "50", "45",
                                     "40",    "20",    "6",   "30", "6",  "5",  "10"};

}  // namespace

CDiagnoseSetup::CDiagnoseSetup(CWnd* parent) : CDialog(IDD_DIAGNOSE_SETUP, parent) {}

void CDiagnoseSetup::DoDataExchange(CDataExchange* dx)
{
    for (const TextField& t : kTexts)
        DDX_Text(dx, t.control, this->*t.member);
}

void CDiagnoseSetup::TextsFromRecord()
{
    for (const TextField& t : kTexts)
        this->*t.member = g_analysisSetup.*t.field;
}

void CDiagnoseSetup::TextsToRecord() const
{
    for (const TextField& t : kTexts)
        g_analysisSetup.*t.field = this->*t.member;
}

void CDiagnoseSetup::SetDefaultTexts()
{
    for (size_t i = 0; i < std::size(kTexts); ++i)
        this->*kTexts[i].member = kDefaultTexts[i];
}

// Greys the options out but leaves their check marks, which is why OnClickedOk does not read them
// for 2012.
void CDiagnoseSetup::EnableDciOptions(BOOL enable)
{
    for (UINT id : kDciOptions)
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(enable);
}

// Returns 0 when no option is checked, which OnClickedOk refuses for 2014 and 2022.
int CDiagnoseSetup::GetDciOption() const
{
    if (IsDlgButtonChecked(IDC_DS_DCI_NO_LES))
        return 3;
    if (IsDlgButtonChecked(IDC_DS_DCI_LES_REST_UPPER))
        return 2;
    return IsDlgButtonChecked(IDC_DS_DCI_LES_20) ? 1 : 0;
}

int CDiagnoseSetup::ChosenStandard() const
{
    if (IsDlgButtonChecked(IDC_DS_CHICAGO_2012))
        return 2012;
    if (IsDlgButtonChecked(IDC_DS_CHICAGO_2014))
        return 2014;
    return IsDlgButtonChecked(IDC_DS_MAKER_NORMS) ? 2022 : 0;
}

int CDiagnoseSetup::ChosenReportMode() const
{
    return IsDlgButtonChecked(IDC_DS_REPORT_MODE_TWO) ? 2 : 1;
}

// Returns the value passed in when no radio is checked. OnInitDialog checks none after a failed
// read, and OK then keeps the mode in the record.
int CDiagnoseSetup::ChosenAgeMode(int unchanged) const
{
    if (IsDlgButtonChecked(IDC_DS_ADULT))
        return 1;
    if (IsDlgButtonChecked(IDC_DS_ADULT_CUSTOM))
        return 2;
    return IsDlgButtonChecked(IDC_DS_CHILD) ? 3 : unchanged;
}

// Both loops walk a range of resource IDs, so a control given an ID inside either range is shown
// and hidden with the colonic fields. IDs without a control are skipped.
void CDiagnoseSetup::ShowColonicFields(BOOL show)
{
    for (UINT id = IDC_DS_HAPC_CHANNELS; id <= IDC_DS_COLON_BASELINE; ++id)
        if (CWnd* w = GetDlgItem(id))
            w->ShowWindow(show ? SW_SHOW : SW_HIDE);
    for (UINT id = IDC_DS_COLON_LABEL_FIRST; id <= IDC_DS_COLON_LABEL_LAST; ++id)
        if (CWnd* w = GetDlgItem(id))
            w->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

BOOL CDiagnoseSetup::OnInitDialog()
{
    CDialog::OnInitDialog();
    const analysissetup& s = g_analysisSetup;
    // s refers to the global record, so this read has to stay ahead of the lines that take values
    // from it.
    const BOOL read = m_dataDeal.SerializeDiagnosisParams(TRUE);
    const int standard = s.diagnosisStandard;
    CheckInGroup(this, kStandards, standard == 2012   ? IDC_DS_CHICAGO_2012
                                   : standard == 2014 ? IDC_DS_CHICAGO_2014
                                   : standard == 2022 ? IDC_DS_MAKER_NORMS
                                                      : 0);
    EnableDciOptions(standard != 2012);
    // The range check protects the index: a stored 0 would ask for kDciOptions[-1].
    if (standard != 2012 && s.dciOption >= 1 && s.dciOption <= 3)
        CheckInGroup(this, kDciOptions, kDciOptions[s.dciOption - 1]);
    if (read) {
        TextsFromRecord();
        if (s.reportMode == 2)
            OnReportModeTwo();
        else
            OnReportModeOne();
        const UINT age = s.ageMode == 3 ? IDC_DS_CHILD : s.ageMode == 2 ? IDC_DS_ADULT_CUSTOM : IDC_DS_ADULT;
        CheckInGroup(this, kAgeModes, age);
        CheckDlgButton(IDC_DS_SHOW_NORM_SOURCE, s.showNormSource ? BST_CHECKED : BST_UNCHECKED);
    } else {
        SetDefaultTexts();
        OnReportModeOne();
    }
    // Brings the members to the controls, so it must follow the branch that fills them.
    UpdateData(FALSE);
    ShowColonicFields(g_testType == "结肠测压");
    return TRUE;
}

void CDiagnoseSetup::OnChicago2012()
{
    EnableDciOptions(FALSE);
}

void CDiagnoseSetup::OnChicago2014()
{
    EnableDciOptions(TRUE);
}

void CDiagnoseSetup::OnMakerNorms()
{
    EnableDciOptions(TRUE);
}

// Sets the radios itself because OnInitDialog and OnLoadDefaults call it without a click. The
// parameters button is enabled in this mode and disabled by OnReportModeTwo.
void CDiagnoseSetup::OnReportModeOne()
{
    CheckInGroup(this, kReportModes, IDC_DS_REPORT_MODE_ONE);
    if (CWnd* w = GetDlgItem(IDC_DS_REPORT_PARAMETERS))
        w->EnableWindow(TRUE);
}

void CDiagnoseSetup::OnReportModeTwo()
{
    CheckInGroup(this, kReportModes, IDC_DS_REPORT_MODE_TWO);
    if (CWnd* w = GetDlgItem(IDC_DS_REPORT_PARAMETERS))
        w->EnableWindow(FALSE);
}

void CDiagnoseSetup::OnClickedOk()
{
    m_standard = ChosenStandard();
    // The 2012 standard stores option 0. The check below comes before the first write to the
    // record, so a refusal leaves the dialog open and the record unchanged. With no standard
    // chosen a missing option is accepted.
    const int dciOption = m_standard == 2012 ? 0 : GetDciOption();
    if ((m_standard == 2014 || m_standard == 2022) && dciOption == 0) {
        ShowMessageBox(this, "您还未选择DCI计算选项，请选择...", AfxGetAppName(), MB_OK);
        return;
    }
    UpdateData(TRUE);
    analysissetup& s = g_analysisSetup;
    s.reportMode = ChosenReportMode();
    s.ageMode = ChosenAgeMode(s.ageMode);
    s.showNormSource = IsDlgButtonChecked(IDC_DS_SHOW_NORM_SOURCE) != 0;
    TextsToRecord();
    s.diagnosisStandard = m_standard;
    s.dciOption = dciOption;
    m_dataDeal.SerializeDiagnosisParams(FALSE);
    EndDialog(IDOK);
}

// The defaults go into the controls only; OK or "存储为默认值" stores them with the standard
// the dialog shows.
void CDiagnoseSetup::OnLoadDefaults()
{
    m_standard = ChosenStandard();
    SetDefaultTexts();
    UpdateData(FALSE);
    // The standard radios stay as the user set them; the DCI choice is reset unless 2012 is
    // chosen.
    if (m_standard != 2012)
        CheckInGroup(this, kDciOptions, IDC_DS_DCI_LES_20);
    OnReportModeOne();
    CheckInGroup(this, kAgeModes, IDC_DS_ADULT);
    CheckDlgButton(IDC_DS_SHOW_NORM_SOURCE, BST_CHECKED);
}

void CDiagnoseSetup::OnSaveDefaults()
{
    m_standard = ChosenStandard();
    UpdateData(TRUE);
    analysissetup& s = g_analysisSetup;
    // The save call is given no values, so the record must be filled before it. This copy puts the
    // old values back when the save fails.
    const analysissetup before = s;
    TextsToRecord();
    s.diagnosisStandard = m_standard;
    s.reportMode = 1;
    s.ageMode = 1;
    if (m_dataDeal.SerializeDiagnosisParams(FALSE)) {
        EndDialog(IDOK);
        return;
    }
    s = before;
    ShowMessageBox(this, "参数设置失败，请重新尝试...", AfxGetAppName(), MB_OK);
}

void CDiagnoseSetup::OnReportParameters()
{
    const CString path = g_exeDir + "\\Brennick.exe";
    // Tells the user about a missing program, since the result of ShellExecute is not examined.
    if (!PathFileExists(platform::ProgramFileName(path))) {
        AfxMessageBox("肛直肠动力参数设置文件不存在");
        return;
    }
    ShellExecute(nullptr, "open", path, nullptr, nullptr, SW_SHOWNORMAL);
}
