/*
 * Tests whether a report can be made, hands it to the builder for the study type, and opens the
 * print-settings program and the PDF documents. CreateReport does not itself repeat the tests of
 * CheckReportReady, so a caller has to run that first. The help and assistant commands all end in
 * OpenDocument and differ only in the path and the message for an absent file.
 */
#include "analysis/reports/ReportCommands.h"

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/render/RenderSettings.h"
#include "analysis/reports/AnorectalReport.h"
#include "analysis/reports/ColonReport.h"
#include "analysis/reports/EsoReport.h"
#include "analysis/reports/OddiReport.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Library.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Shell.h"

namespace {

const char* const kMissingDocument = "找不到系统帮助文档,请联系管理员!";

} // namespace

bool CReportCommands::CheckReportReady(CWnd* window)
{
    if (!g_analysed) {
        ShowMessageBox(window, "请分析数据后，再创建报告!", "Velcorasys", MB_OK);
        return false;
    }
    // The number of mark flags to scan depends on the study type, as colonic studies have their
    // own record count.
    const int limit = g_testType == "结肠测压" ? kColonMarkRecordCount : kMarkRecordCount;
    for (int i = 0; i < limit; ++i)
        if (g_markAnalysisActive[i]) {
            AfxMessageBox("当前有标记正在分析，请关闭分析标记后，再创建报告！");
            return false;
        }
    return true;
}

bool CReportCommands::CreateReport(CCloudImage& engine, CDC* dc, const std::vector<markitem>& marks, int max, int min,
                                   const CString& report, const CString& conclusion, bool anoNormsReady)
{
    if (g_testType == "肛直肠测压") {
        // Age mode 3 is tested first and wins over anoNormsReady. In the other age modes the
        // legacy report stands in when the reference ranges are not ready.
        if (g_analysisSetup.ageMode == 3)
            CAnorectalReport::CreateAnorectalReport2(engine, dc, marks, max, min);
        else if (anoNormsReady)
            CAnorectalReport::CreateAnorectalReport(engine, dc, marks, max, min);
        else
            CAnorectalReport::CreateLegacyReport(engine, dc, marks, max, min);
    } else if (g_testType == "食管测压") {
        CEsoReport::CreateEsoReport(engine, dc, marks, max, min, report, conclusion);
    } else if (g_testType == "ODDIS测压") {
        COddiReport::CreateOddiReport(engine, dc, marks, max, min);
    } else if (g_testType == "十二指肠测压") {
        COddiReport::CreateDuodenalReport(engine, dc, marks, max, min);
    } else if (g_testType == "结肠测压") {
        CColonReport::CreateColonReport(engine, dc, marks, max, min);
    } else {
        AfxMessageBox("异常出错");
        return false;
    }
    // True says that a builder was called, not that a report was shown, since no result of the
    // builders is read here.
    return true;
}

void CReportCommands::OpenPrintSettings()
{
    const CString path = g_exeDir + "\\Quintabel.exe";
    // The test uses the name made by ProgramFileName, while the launch below passes the plain
    // path.
    if (!PathFileExists(platform::ProgramFileName(path))) {
        AfxMessageBox("打印设置文件不存在");
        return;
    }
    CString mode;
    // The program gets the mode as its only argument, "1" or "0".
    mode.Format("%d", g_hisSetup.hisMode ? 1 : 0);
    ShellExecute(nullptr, "open", path, mode, nullptr, SW_SHOWNORMAL);
}

void CReportCommands::OpenDocument(const char* relativePath, const char* missingText)
{
    // The two parts are joined as they stand, so relativePath has to begin with a backslash.
    const CString path = g_exeDir + relativePath;
    if (!PathFileExists(path)) {
        AfxMessageBox(missingText);
        return;
    }
    ShellExecute(nullptr, "open", path, nullptr, nullptr, SW_SHOWNORMAL);
}

void CReportCommands::OpenHelpDocument() { OpenDocument("\\Help.pdf", kMissingDocument); }
void CReportCommands::OpenAssistantAchalasia() { OpenDocument("\\DiagnosticAssistant\\Achalasia.pdf", kMissingDocument); }
void CReportCommands::OpenAssistantIneffectiveMotility()
{
    OpenDocument("\\DiagnosticAssistant\\MolityInvalid.pdf", kMissingDocument);
}
void CReportCommands::OpenAssistantNutcracker() { OpenDocument("\\DiagnosticAssistant\\Nutcracker.pdf", kMissingDocument); }
void CReportCommands::OpenAssistantSpasm() { OpenDocument("\\DiagnosticAssistant\\Spasm.pdf", kMissingDocument); }
void CReportCommands::OpenAssistantEgjObstruction()
{
    OpenDocument("\\DiagnosticAssistant\\EGJ.pdf", "找不到系统EGJ梗阻诊断文档,请联系管理员!");
}
void CReportCommands::OpenAssistantNormalValues()
{
    OpenDocument("\\DiagnosticAssistant\\QorEso.pdf", "找不到系统Zefra食管动力正常值文档,请联系管理员!");
}
