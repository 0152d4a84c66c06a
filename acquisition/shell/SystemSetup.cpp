/*
 * Edits hardware settings that live in process-wide globals through radio buttons, combos and
 * check boxes. Opening the dialog loads the settings files into the globals and marks the matching
 * controls. OK stores the link type and valve mode together, while an apply button copies its own
 * controls to the globals and has m_dataDeal write them. The HIS and scan buttons end the program
 * after storing.
 */
#include "acquisition/shell/SystemSetup.h"

#include "acquisition/device/DeviceState.h"
#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Process.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/MessageBox.h"
#include "resources/Tarnisquesys/resource.h"

namespace {

const char kSysSetupFile[] = "SysSetup0001.0";
const char kLeftSide[] = "左侧";
const char kRightSide[] = "右侧";

// Radios and values are paired by index, so the second link radio stands for 1002. CheckedValue
// gets one count for both arrays, which must therefore be equally long.
const UINT kLinkRadios[] = {IDC_LINK_SERIAL, IDC_LINK_USB};
const int kLinkValues[] = {1001, 1002};
const UINT kValveRadios[] = {IDC_VALVE_SINGLE, IDC_VALVE_DOUBLE};
const int kValveValues[] = {1, 2};
const UINT kSolidLinkRadios[] = {IDC_SOLID_WIRELESS, IDC_SOLID_WIRED, IDC_SOLID_WIRELESS_CAL};
const int kSolidLinkValues[] = {1, 2, 3};
const UINT kMakeRadios[] = {IDC_MAKE_QUORVANTIK, IDC_MAKE_UNISENSOR};
const UINT kGenerationRadios[] = {IDC_GENERATION_FIRST, IDC_GENERATION_SECOND};
const int kOneOrTwo[] = {1, 2};

} // namespace

BEGIN_MESSAGE_MAP(CSystemSetup, CDialog)
    ON_BN_CLICKED(IDOK, OnBnClickedOk)
    ON_BN_CLICKED(IDC_APPLY_SOLID_LINK, OnApplySolidLink)
    ON_BN_CLICKED(IDC_APPLY_MAKE, OnApplyCatheterMake)
    ON_BN_CLICKED(IDC_APPLY_GENERATION, OnApplyControllerGeneration)
    ON_CBN_SELCHANGE(IDC_CHAMBER_ESO, OnSelChangeCalChamberEso)
    ON_CBN_SELCHANGE(IDC_CHAMBER_ANO, OnSelChangeCalChamberAno)
    ON_BN_CLICKED(IDC_APPLY_CHAMBER, OnApplyCalChamber)
    ON_BN_CLICKED(IDC_APPLY_HIS, OnApplyHis)
    ON_BN_CLICKED(IDC_APPLY_SCAN, OnApplyCatheterScan)
END_MESSAGE_MAP()

CSystemSetup::CSystemSetup(CWnd* parent) : CDialog(IDD_SYSTEMSETUP, parent)
{
}

BOOL CSystemSetup::SerializeSystemSetup(BOOL load)
{
    const CString path = g_exeDir + "\\iniPara\\" + kSysSetupFile;
    if (load && !PathFileExists(path)) {
        AfxMessageBox("初次未使用设置项进行配置，请设置系统配置！");
        // A missing file still sets the globals, to 1001 and 1, although the call returns FALSE; a
        // damaged file leaves them as they were.
        g_hardwareLinkType = 1001;
        g_valveMode = 1;
        return FALSE;
    }
    try {
        CFile file(path, load ? (UINT)CFile::modeRead : CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
        CArchive ar(&file, load ? CArchive::load : CArchive::store);
        if (load) {
            // Both read before either is taken, so a damaged file changes nothing.
            int linkType = 0, valveMode = 0;
            ar >> linkType >> valveMode;
            g_hardwareLinkType = linkType;
            g_valveMode = valveMode;
        } else {
            // The two numbers are stored without names, so their order must match the load above.
            ar << g_hardwareLinkType << g_valveMode;
        }
        ar.Close();
        file.Close();
    } catch (CException&) {
        if (load)
            AfxMessageBox(CString("配置文件读取失败:") + kSysSetupFile);
        return FALSE;
    }
    return TRUE;
}

void CSystemSetup::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_CHAMBER_ESO, m_comboEso);
    DDX_Control(dx, IDC_CHAMBER_ANO, m_comboAno);
    DDX_CBString(dx, IDC_CHAMBER_ESO, m_chamberSideEso);
    DDX_CBString(dx, IDC_CHAMBER_ANO, m_chamberSideAno);
}

BOOL CSystemSetup::OnInitDialog()
{
    // The base call runs the first data exchange, which attaches the two combo members to their
    // controls; they can't be filled before it.
    CDialog::OnInitDialog();
    SerializeSystemSetup(TRUE);
    // A value outside the known pair checks no radio. CheckedValue then falls back to the global,
    // so OK writes the unknown value back unchanged.
    if (g_hardwareLinkType == 1001 || g_hardwareLinkType == 1002)
        CheckRadioButton(IDC_LINK_SERIAL, IDC_LINK_USB, g_hardwareLinkType == 1001 ? IDC_LINK_SERIAL : IDC_LINK_USB);
    if (g_valveMode == 1 || g_valveMode == 2)
        CheckRadioButton(IDC_VALVE_SINGLE, IDC_VALVE_DOUBLE, g_valveMode == 1 ? IDC_VALVE_SINGLE : IDC_VALVE_DOUBLE);
    // The range test must pass before the value serves as an index: 3 picks kSolidLinkRadios[2],
    // while 0 would reach before the array.
    if (m_dataDeal.SerializeSolidLinkType(TRUE) && g_solidLinkType >= 1 && g_solidLinkType <= 3)
        CheckDlgButton(kSolidLinkRadios[g_solidLinkType - 1], BST_CHECKED);
    if (m_dataDeal.SerializeSolidCatheterMake(TRUE) && (g_solidCatheterMake == 1 || g_solidCatheterMake == 2))
        CheckDlgButton(kMakeRadios[g_solidCatheterMake - 1], BST_CHECKED);
    if (m_dataDeal.SerializeControllerGeneration(TRUE) &&
        (g_controllerGeneration == 1 || g_controllerGeneration == 2))
        CheckDlgButton(kGenerationRadios[g_controllerGeneration - 1], BST_CHECKED);

    // ResetContent drops whatever the combos already hold, so each offers just the two texts that
    // OnApplyCalChamber compares with.
    for (CComboBox* combo : {&m_comboEso, &m_comboAno}) {
        combo->ResetContent();
        combo->AddString(kLeftSide);
        combo->AddString(kRightSide);
    }
    if (m_dataDeal.SerializeCalChamberSides(TRUE)) {
        // Only 2 means the right side; any other stored number is shown as left, and applying it
        // stores 1.
        m_chamberSideEso = g_calChamberSideEso == 2 ? kRightSide : kLeftSide;
        m_chamberSideAno = g_calChamberSideAno == 2 ? kRightSide : kLeftSide;
        // The exchange selects a combo entry by its text, so it has to come after the entries were
        // added.
        UpdateData(FALSE);
    }
    if (m_dataDeal.SerializeHisSettings(TRUE))
        CheckDlgButton(IDC_USE_HIS, g_hisSetup.hisMode ? BST_CHECKED : BST_UNCHECKED);
    if (m_dataDeal.SerializeCatheterScanSettings(TRUE))
        CheckDlgButton(IDC_USE_SCAN, g_catheterScanSetup.scanMode ? BST_CHECKED : BST_UNCHECKED);
    // The two radios are hidden but can still be checked. A stored link type of 1001 therefore
    // stays 1001 on OK until the user picks the other radio.
    GetDlgItem(IDC_LINK_SERIAL)->ShowWindow(SW_HIDE);
    GetDlgItem(IDC_VALVE_SINGLE)->ShowWindow(SW_HIDE);
    return TRUE;
}

int CSystemSetup::CheckedValue(const UINT* ids, const int* values, int count, int value) const
{
    for (int i = 0; i < count; ++i)
        if (IsDlgButtonChecked((int)ids[i]) == BST_CHECKED)
            return values[i];
    return value;
}

void CSystemSetup::OnBnClickedOk()
{
    g_hardwareLinkType = CheckedValue(kLinkRadios, kLinkValues, 2, g_hardwareLinkType);
    g_valveMode = CheckedValue(kValveRadios, kValveValues, 2, g_valveMode);
    SerializeSystemSetup(FALSE);
    EndDialog(IDOK);
}

void CSystemSetup::ReportStore(BOOL stored, const char* failureText)
{
    ShowMessageBox(this, stored ? "应用设置成功!" : failureText, AfxGetAppName(), MB_OK);
}

void CSystemSetup::OnApplySolidLink()
{
    // The global changes before the file is written, so after a failed store the new choice still
    // holds in memory for this run.
    g_solidLinkType = CheckedValue(kSolidLinkRadios, kSolidLinkValues, 3, g_solidLinkType);
    ReportStore(m_dataDeal.SerializeSolidLinkType(FALSE), "硬件连接方式配置失败");
}

void CSystemSetup::OnApplyCatheterMake()
{
    g_solidCatheterMake = CheckedValue(kMakeRadios, kOneOrTwo, 2, g_solidCatheterMake);
    ReportStore(m_dataDeal.SerializeSolidCatheterMake(FALSE), "固态测压导管选择配置失败");
}

void CSystemSetup::OnApplyControllerGeneration()
{
    g_controllerGeneration = CheckedValue(kGenerationRadios, kOneOrTwo, 2, g_controllerGeneration);
    ReportStore(m_dataDeal.SerializeControllerGeneration(FALSE), "恒压控制器配置失败");
}

void CSystemSetup::OnSelChangeCalChamberEso()
{
    // GetCurSel gives -1 without a selection, which is no valid index for GetLBText. The member
    // keeps the chosen text, so the apply button needs no data exchange of its own.
    if (m_comboEso.GetCurSel() >= 0)
        m_comboEso.GetLBText(m_comboEso.GetCurSel(), m_chamberSideEso);
}

void CSystemSetup::OnSelChangeCalChamberAno()
{
    if (m_comboAno.GetCurSel() >= 0)
        m_comboAno.GetLBText(m_comboAno.GetCurSel(), m_chamberSideAno);
}

void CSystemSetup::OnApplyCalChamber()
{
    // An empty text, as when nothing was loaded or chosen, counts as left and is stored as 1.
    g_calChamberSideEso = m_chamberSideEso == kRightSide ? 2 : 1;
    g_calChamberSideAno = m_chamberSideAno == kRightSide ? 2 : 1;
    ReportStore(m_dataDeal.SerializeCalChamberSides(FALSE), "校准腔配置失败");
}

// The main window reads these switches only at start-up, so the program ends here.
void CSystemSetup::Restart(const char* text)
{
    // The box waits for the user before the process ends. TerminateProcess runs no destructors and
    // no window teardown, so whatever must survive has to be on disk before this method is called.
    AfxMessageBox(text);
    TerminateProcess(GetCurrentProcess(), 0);
}

void CSystemSetup::OnApplyHis()
{
    g_hisSetup.hisMode = IsDlgButtonChecked(IDC_USE_HIS) == BST_CHECKED ? 1 : 0;
    // The file is written from g_hisSetup, so the check box goes into the global first, and the
    // write must precede Restart, which ends the process.
    m_dataDeal.SerializeHisSettings(FALSE);
    Restart("使用QorHIS系统设置成功，您需要退出程序，重新启动软件");
}

void CSystemSetup::OnApplyCatheterScan()
{
    g_catheterScanSetup.scanMode = IsDlgButtonChecked(IDC_USE_SCAN) == BST_CHECKED ? 1 : 0;
    m_dataDeal.SerializeCatheterScanSettings(FALSE);
    Restart("使用导管信息扫描录入设置成功,您需要退出程序，重新启动软件!");
}
