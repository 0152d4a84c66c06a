// Report commands of the study list: the report of the selected study saved as a copy or
// handed to the hospital-information program.
#include "analysis/engine/AnalysisSetup.h"
#include "analysis/shell/GlobalObjects.h"
#include "analysis/shell/TESTDlg.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Library.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ShellArguments.h"

// Copies the selected study row into the globals the report commands read, then checks that the
// report file is there. With HIS mode off it returns before touching them. After either later
// failure they already hold the new row, so a caller may use them only when this returns true.
bool CTESTDlg::CheckReportCommand()
{
    if (!g_hisSetup.hisMode) {
        AfxMessageBox("该信息不支持该功能或未配置，请联系开发商!");
        return false;
    }
    g_patientId = SelectedRowText(m_studyList, 0);
    g_operationNumber = SelectedRowText(m_studyList, 1);
    g_hisSetup.reportPath = SelectedRowText(m_studyList, 9);
    g_hisSetup.reportNumber = SelectedRowText(m_studyList, 8);
    g_hisSetup.requestNumber = SelectedRowText(m_studyList, 12);
    g_hisSetup.reportDate = SelectedRowText(m_studyList, 10);
    g_hisSetup.reportState = SelectedRowText(m_studyList, 11);
    if (g_hisSetup.reportPath.IsEmpty()) {
        AfxMessageBox("还没有生成数据文件报告，请先创建数据报告!");
        return false;
    }
    // The stored path is relative to the program folder, so every use has to put g_exeDir in front
    // of it.
    if (!PathFileExists(g_exeDir + "\\" + g_hisSetup.reportPath)) {
        AfxMessageBox("数据文件报告不存在，请检查数据文件名是否正确!");
        return false;
    }
    return true;
}

void CTESTDlg::OnUpdateReportSaveAs()
{
    if (!CheckReportCommand())
        return;
    const CString& report = g_hisSetup.reportPath;
    // For "reports\a.doc" the last backslash is at 7, so the name starts at 8 and is "a.doc".
    // Without a backslash ReverseFind gives -1, and Mid(0) keeps the whole text.
    const CString name = report.Mid(report.ReverseFind('\\') + 1);
    CFileDialog dialog(FALSE, "DOC", name, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "doc files(*.doc)|*.doc", this);
    if (dialog.DoModal() != IDOK)
        return;
    // FALSE lets CopyFile replace an existing file; the dialog has already asked about that
    // through OFN_OVERWRITEPROMPT.
    const bool copied = CopyFile(g_exeDir + "\\" + report, dialog.GetPathName(), FALSE);
    ShowMessageBox(this, copied ? "报告另存为成功!" : "报告另存为失败!", "信息提示...", MB_OK);
}

// The report path and the operation number reach the program as two arguments.
void CTESTDlg::OnUpdateHisReport()
{
    if (!CheckReportCommand())
        return;
    const CString program = g_exeDir + "\\QorHIS\\QorHIS.exe";
    // The check uses the name the platform layer gives the program on disk, while the launch below
    // passes the Windows path unchanged.
    if (!PathFileExists(platform::ProgramFileName(program))) {
        AfxMessageBox("未发现QorHIS软件，请联系管理员!");
        return;
    }
    ShellExecuteArguments(program, {g_hisSetup.reportPath, g_operationNumber});
}

void CTESTDlg::OnUpdatePrintReport()
{
    CheckReportCommand();
}

void CTESTDlg::OnUpdateImportReport()
{
    CheckReportCommand();
}
