// Commands of the main window's menu, tool bar and study-list context menu: the library
// launchers, the examination checks, the data tools, the help document and exit.
#include "analysis/engine/AnalysisSetup.h"
#include "analysis/shell/GlobalObjects.h"
#include "analysis/shell/ExamProtocol.h"
#include "analysis/shell/HospitalInfo.h"
#include "analysis/shell/MarkSetDlg.h"
#include "analysis/shell/SystemSetup.h"
#include "analysis/shell/TESTDlg.h"
#include "analysis/studyfile/StudyModel.h"
#include "common/CatheterConfigure.h"
#include "common/MenuHints.h"
#include "common/PatientManage.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Library.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Shell.h"
#include "resources/Velcora/resource.h"

namespace {

// The outside doctor-management library: the connection copy, then the HIS byte.
const char kDoctorManageExport[] = "ShowDoctorManageFrom";
typedef void (*ShowDoctorManageFromProc)(_ConnectionPtr connection, BYTE hisMode);

const char kInfoCaption[] = "信息提示...";
const char kEsophagealStudy[] = "食管测压";
const char kAnorectalStudy[] = "肛直肠测压";

struct ManagementLibrary {
    const char* file;
    const char* missingText;
    const char* errorText;
};

const ManagementLibrary kPatientLibrary = {"\\Folvane.dll", "患者管理文件丢失，请联系管理员！",
                                           "警告:调用患者编辑发生意外出错。错误信息:%s"};
const ManagementLibrary kDoctorLibrary = {"\\Maltorex.dll", "医生管理文件丢失，请联系管理员！",
                                          "警告:调用医生编辑发生意外出错。错误信息:%s"};
const ManagementLibrary kCatheterLibrary = {"\\Sondrel.dll", "导管配置文件丢失，请联系管理员！",
                                            "警告:调用导管配置编辑发生意外出错。错误信息:%s"};

void ShowCallError(const ManagementLibrary& library, const _com_error& e)
{
    CString text;
    text.Format(library.errorText, e.ErrorMessage());
    AfxMessageBox(text);
}

// Runs `call` on the loaded library and unloads it. FALSE only when the file is missing;
// a file that does not load is passed over, and a COM error is shown as the library's warning.
template <typename Call>
BOOL WithLibrary(const ManagementLibrary& library, Call call)
{
    const CString path = g_exeDir + library.file;
    if (!PathFileExists(platform::LibraryFileName(path))) {
        AfxMessageBox(library.missingText);
        return FALSE;
    }
    try {
        platform::ScopedLibrary module(path);
        if (module)
            call(module);
    } catch (const _com_error& e) {
        ShowCallError(library, e);
    }
    return TRUE;
}

} // namespace

void CTESTDlg::OnPatientEntry()
{
    const BOOL found = WithLibrary(kPatientLibrary, [](const platform::ScopedLibrary& module) {
        if (auto show = module.Export<ShowPatientManageFromProc>(kPatientManageExport))
            show(g_connection, g_hisSetup.hisMode);
    });
    if (!found)
        return;
    try {
        LoadPatientList();
    } catch (const _com_error& e) {
        ShowCallError(kPatientLibrary, e);
    }
}

void CTESTDlg::OnPatientEntryButton()
{
    OnPatientEntry();
}

void CTESTDlg::OnDoctorEntry()
{
    WithLibrary(kDoctorLibrary, [](const platform::ScopedLibrary& module) {
        if (auto show = module.Export<ShowDoctorManageFromProc>(kDoctorManageExport))
            show(g_connection, g_hisSetup.hisMode);
    });
}

void CTESTDlg::OnCatheterEntry()
{
    WithLibrary(kCatheterLibrary, [](const platform::ScopedLibrary& module) {
        if (auto show = module.Export<ShowNewCatheterFromProc>(kCatheterConfigureExport))
            show(g_connection);
    });
}

void CTESTDlg::OnEsophagealExam()
{
    CheckExamType(kEsophagealStudy, kAnorectalStudy, "肛直肠测压导管不支持食管测压，请重新选择测压导管",
                  "请选择食管测压");
}

void CTESTDlg::OnAnorectalExam()
{
    CheckExamType(kAnorectalStudy, kEsophagealStudy, "食管测压导管不支持肛直肠测压，请重新选择测压导管",
                  "请选择肛直肠测压");
}

// A type that passes the checks starts the examination of the navigation panel.
void CTESTDlg::CheckExamType(const char* studyType, const char* otherType, const char* wrongCatheterText,
                             const char* chooseText)
{
    if (g_testType == otherType) {
        ShowMessageBox(this, wrongCatheterText, kInfoCaption, MB_OK);
        return;
    }
    if (g_testType != studyType) {
        ShowMessageBox(this, chooseText, kInfoCaption, MB_OK);
        return;
    }
    m_navigationPanel.OnStartExam();
}

void CTESTDlg::OnDataMerge()
{
    const CString path = g_exeDir + "\\Tollamy.exe";
    if (!PathFileExists(platform::ProgramFileName(path))) {
        AfxMessageBox("未发现数据合并软件，请联系管理员!");
        return;
    }
    ShellExecute(nullptr, "open", path, nullptr, nullptr, SW_SHOWNORMAL);
}

void CTESTDlg::OnDataBackup()
{
    ShowMessageBox(this, "等待下一版本升级!", kInfoCaption, MB_OK);
}

void CTESTDlg::OnSystemSetup()
{
    CSystemSetup dlg(this);
    dlg.DoModal();
}

// The caption shows the hospital name, also when the dialog was cancelled.
void CTESTDlg::OnCustomerInfo()
{
    CHospitalInfo dlg(this);
    dlg.DoModal();
    UpdateCaption();
}

void CTESTDlg::OnHelpDocument()
{
    const CString path = g_exeDir + "\\Help.pdf";
    if (!PathFileExists(path)) {
        AfxMessageBox("找不到系统帮助文档,请联系管理员!");
        return;
    }
    ShellExecute(nullptr, "open", path, nullptr, nullptr, SW_SHOWNORMAL);
}

void CTESTDlg::OnExit()
{
    if (ShowMessageBox(this, "确定要退出系统吗？", "提示", MB_YESNO | MB_DEFBUTTON2) == IDYES)
        OnCancel();
}

void CTESTDlg::OnContextMenu(CWnd*, CPoint point)
{
    CRect listRect;
    m_studyList.GetWindowRect(&listRect);
    if (!listRect.PtInRect(point))
        return;
    CMenu menu;
    if (!menu.LoadMenu(IDR_STUDY_CONTEXT_MENU))
        return;
    if (CMenu* popup = menu.GetSubMenu(0))
        popup->TrackPopupMenu(TPM_LEFTALIGN, point.x, point.y, this);
    menu.DestroyMenu();
}

void CTESTDlg::OnAbout()
{
    m_about.DoModal();
}

void CTESTDlg::OnMarkSetup()
{
    CMarkSetDlg dlg(this);
    dlg.DoModal();
}

void CTESTDlg::OnExamProtocol()
{
    JIANCHAXIEYI dlg(this);
    dlg.DoModal();
}

// Examinations are recorded by the acquisition program; here the navigation panel leads to
// the examination of the chosen item.
void CTESTDlg::OnExamMenuItem(UINT)
{
    ShowMessageBox(this, kExamMenuHint, kInfoCaption, MB_OK);
}

// The query panel above the patient list does the searching.
void CTESTDlg::OnQueryMenuItem()
{
    ShowMessageBox(this, "请在“检查记录查询”中选择查询字段并输入查询关键词，再点击“查  询”。", kInfoCaption, MB_OK);
    m_queryPanel.m_fieldCombo.SetFocus();
}

void CTESTDlg::RefreshNavigationPanel()
{
    if (m_navigationPanel.GetSafeHwnd())
        m_navigationPanel.UpdateData(FALSE);
}
