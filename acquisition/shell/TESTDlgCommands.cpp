// Commands of the main window's menu and tool bar: the library launchers, the device tools,
// the examination checks, the help document and the exit question.
#include "acquisition/device/DataDeal.h"
#include "acquisition/device/DeviceState.h"
#include "acquisition/device/StudyState.h"
#include "acquisition/shell/DatabaseObjects.h"
#include "acquisition/shell/HospitalInfo.h"
#include "acquisition/shell/LibraryCall.h"
#include "acquisition/shell/ShellGlobals.h"
#include "acquisition/shell/SystemSetup.h"
#include "acquisition/shell/TESTDlg.h"
#include "common/CatheterConfigure.h"
#include "common/MenuHints.h"
#include "common/PatientManage.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Library.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Shell.h"

namespace {

// The outside doctor-management library: the connection copy, then the HIS byte.
const char kDoctorManageExport[] = "ShowDoctorManageFrom";
// The parameter list must match the library's export argument for argument, because the call made
// through this pointer type has no other description of what the export takes.
typedef void (*ShowDoctorManageFromProc)(_ConnectionPtr connection, BYTE hisMode);

const char kExamCaption[] = "信息提示...";
// These two study names are compared with g_testType as whole texts, so they have to stay
// identical to the study type a chosen catheter carries.
const char kEsophagealStudy[] = "食管测压";
const char kAnorectalStudy[] = "肛直肠测压";

// Each command pairs a library and its export with two texts: one for a missing file, and one for
// a failed call, whose single %s takes the error message.
const LibraryCommand kPatientLibrary = {"\\Folvane.dll", kPatientManageExport, "患者管理文件丢失，请联系管理员！",
                                        "警告:调用患者编辑发生意外出错。错误信息:%s"};
const LibraryCommand kDoctorLibrary = {"\\Maltorex.dll", kDoctorManageExport, "医生管理文件丢失，请联系管理员！",
                                       "警告:调用医生编辑发生意外出错。错误信息:%s"};
const LibraryCommand kCatheterLibrary = {"\\Sondrel.dll", kCatheterConfigureExport,
                                         "导管配置文件丢失，请联系管理员！",
                                         "警告:调用导管配置编辑发生意外出错。错误信息:%s"};

} // namespace

void CTESTDlg::OnPatientManagement()
{
    // The patient list is read again only when the call reports success, since the editor works on
    // the same connection and may have changed the rows on display.
    if (CallLibrary<ShowPatientManageFromProc>(
            kPatientLibrary, [](ShowPatientManageFromProc show) { show(g_connection, g_hisSetup.hisMode); }))
        RefreshPatients();
}

void CTESTDlg::OnDoctorManagement()
{
    // The doctors offered in the new-study panel are reloaded here for the same reason; the
    // patient list is left alone.
    if (CallLibrary<ShowDoctorManageFromProc>(
            kDoctorLibrary, [](ShowDoctorManageFromProc show) { show(g_connection, g_hisSetup.hisMode); }))
        m_newStudyPanel.LoadDoctors();
}

void CTESTDlg::OnCatheterEntry()
{
    // The result is ignored, as this window reloads nothing after catheter editing.
    CallLibrary<ShowNewCatheterFromProc>(kCatheterLibrary, [](ShowNewCatheterFromProc show) { show(g_connection); });
}

void CTESTDlg::OnPatientEntryButton()
{
    if (g_hisSetup.hisMode)
        ShowMessageBox(this, "当前系统已连接医院HIS系统，无法修改本地患者信息!", "提示", MB_OK);
    OnPatientManagement();
}

void CTESTDlg::OnEsophagealExam()
{
    StartExam(kEsophagealStudy, kAnorectalStudy, "肛直肠测压导管不支持食管测压，请重新选择测压导管",
              "请选择食管测压");
}

void CTESTDlg::OnAnorectalExam()
{
    StartExam(kAnorectalStudy, kEsophagealStudy, "食管测压导管不支持肛直肠测压，请重新选择测压导管",
              "请选择肛直肠测压");
}

// With g_testType "肛直肠测压", an esophageal request ends with wrongCatheterText; with an empty type
// it ends with chooseText; with "食管测压" it reaches OnStart.
void CTESTDlg::StartExam(const char* studyType, const char* otherType, const char* wrongCatheterText,
                         const char* chooseText)
{
    // The selection is copied into the panel before the checks, so the panel holds the current
    // patient and doctor even when the examination is refused.
    m_newStudyPanel.m_patientId = g_patientId;
    m_newStudyPanel.m_patientName = g_patientName;
    m_newStudyPanel.m_doctorName = g_examDoctor;
    // The opposite type is tested first to give it its own text; after the second test it would
    // already have been answered with the general one.
    if (g_testType == otherType) {
        ShowMessageBox(this, wrongCatheterText, kExamCaption, MB_OK);
        return;
    }
    if (g_testType != studyType) {
        ShowMessageBox(this, chooseText, kExamCaption, MB_OK);
        return;
    }
    m_newStudyPanel.OnStart();
}

void CTESTDlg::OnViewHardwareInterface()
{
    StartDeviceTool("\\Pashtin.exe");
}

void CTESTDlg::OnSolidChannelMask()
{
    StartDeviceTool("\\VRQ.exe");
}

void CTESTDlg::StartDeviceTool(const char* file)
{
    // The folder is joined without a separator, which is why callers pass names that begin with a
    // backslash.
    const CString path = g_exeDir + file;
    if (!PathFileExists(platform::ProgramFileName(path))) {
        AfxMessageBox("查看硬件接口文件不存在");
        return;
    }
    ShellExecute(nullptr, "open", path, nullptr, nullptr, SW_SHOWNORMAL);
}

void CTESTDlg::OnSettings()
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

void CTESTDlg::OnAbout()
{
    m_about.DoModal();
}

void CTESTDlg::OnHelp()
{
    CDataDeal dataDeal;
    dataDeal.OpenHelpDocument();
}

// The examination menu points to the navigation panel, where an examination starts.
void CTESTDlg::OnExamMenuItem(UINT)
{
    ShowMessageBox(this, kExamMenuHint, kExamCaption, MB_OK);
}

void CTESTDlg::OnExit()
{
    // No is the default button, so pressing Enter keeps the program running. Leaving goes through
    // OnCancel because OnOK is overridden to do nothing.
    if (ShowMessageBox(this, "确定要退出系统吗？", "提示", MB_YESNO | MB_DEFBUTTON2) == IDYES)
        OnCancel();
}
