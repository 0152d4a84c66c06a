// The picture store emptied when a window opens, the result reports' libraries, the report
// command's checks and builder choice, and the documents of the help commands.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/engine/EsoSummary.h"
#include "analysis/render/RenderSettings.h"
#include "analysis/reports/FeaturePictures.h"
#include "analysis/reports/ReportCommands.h"
#include "analysis/reports/ResultReports.h"
#include "analysis/reports/tests/AnalysedStudy.h"
#include "analysis/reports/tests/ReportFixture.h"
#include "analysis/shell/GlobalObjects.h"
#include "platform/ui/CDialog.h"
#include "tools/studygen/SyntheticStudy.h"

namespace {

namespace fs = std::filesystem;

// Checks the commands around the reports: emptying the picture store, opening result reports, the
// checks before a report is created, and opening documents. Most tests set the globals a command
// reads, queue one answer for each box they expect, then compare the recorded boxes and shell
// calls. The result table tests go further: they analyse a generated study, let the real result
// library show its form and read the text out of it.
class ReportCommandsTest : public ReportFixture {};

TEST_F(ReportCommandsTest, PictureStoreGoesOnPastAnEntryItCannotDelete)
{
    const fs::path store = m_folder / "PImag";
    // A folder with a file inside cannot be removed like a plain file, so it is the entry that
    // fails. The names around it sort before and after it, and all three files must still go.
    fs::create_directories(store / "kept");
    std::ofstream(store / "kept" / "inside.jpg") << "x";
    for (const char* name : {"a.jpg", "b.bmp", "z.jpg"})
        std::ofstream(store / name) << "x";
    UiScript::AnswerMessageBox(IDOK);
    ClearPictureStore(g_exeDir + "\\PImag");
    EXPECT_EQ(BoxTexts(), std::vector<CString>{"子文件删除失败"});
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(store))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"kept"});

    // An empty or missing folder says nothing.
    ClearPictureStore(g_exeDir + "\\PImag\\kept\\none");
    // The count stays at the one box from the first call.
    EXPECT_EQ(UiScript::MessageBoxes().size(), 1u);
}

TEST_F(ReportCommandsTest, MissingResultLibrariesAreNamed)
{
    // The PIP has to lie above the LES edge in value, or the oesophageal report stops at its
    // position check before it looks for a library.
    g_lesUpperEdge = 30.0f;
    g_pipPosition = 40.0f;
    // The study type decides which library is loaded, and so which one the box names.
    for (const char* type : {"食管测压", "肛直肠测压"}) {
        g_testType = type;
        UiScript::AnswerMessageBox(IDOK);
        CResultReports::ShowResultReport(36, 1);
    }
    EXPECT_EQ(BoxTexts(), (std::vector<CString>{"分析结果报告DLL文件(Ostrelia.dll)丢失，请联系管理员！",
                                                "肛直肠分析结果报告DLL文件(Dunmoral.dll)丢失，请联系管理员！"}));
}

TEST_F(ReportCommandsTest, ResultsNeedThePipBelowTheLes)
{
    g_testType = "食管测压";
    // Equal positions are the boundary case and are already refused. No library is installed here,
    // yet only the position box appears, so this check comes before the loading.
    g_lesUpperEdge = g_pipPosition = 40.0f;
    UiScript::AnswerMessageBox(IDOK);
    CResultReports::ShowResultReport(36, 1);
    EXPECT_EQ(BoxTexts(), std::vector<CString>{"请调整压力反转点PIP位置后，再查看分析结果!"});
}

TEST_F(ReportCommandsTest, ReportChecksAndStudyTypes)
{
    g_analysed = false;
    UiScript::AnswerMessageBox(IDOK);
    EXPECT_FALSE(CReportCommands::CheckReportReady(nullptr));
    g_analysed = true;
    g_testType = "结肠测压";
    // A single active flag far into the array is enough to hold the report back, and clearing it
    // lets the check pass.
    g_markAnalysisActive[500] = true;
    UiScript::AnswerMessageBox(IDOK);
    EXPECT_FALSE(CReportCommands::CheckReportReady(nullptr));
    g_markAnalysisActive[500] = false;
    EXPECT_TRUE(CReportCommands::CheckReportReady(nullptr));

    g_testType = "生物反馈";
    g_pressureSensorCount = 4;
    // The engine is built over g_pressureSensorCount channels, so the vectors must hold four
    // before Engine is called.
    g_pressureVectors.assign(4, std::vector<int>(100, 10));
    UiScript::AnswerMessageBox(IDOK);
    // A study type without a report ends in the general error box and a false result.
    EXPECT_FALSE(CReportCommands::CreateReport(Engine(), &m_dc, g_marks, 80, 0, "", "", false));
    // Stops here if a box is absent, because the texts below are read by index.
    ASSERT_EQ(UiScript::MessageBoxes().size(), 3u);
    EXPECT_EQ(UiScript::MessageBoxes()[0].text, "请分析数据后，再创建报告!");
    EXPECT_EQ(UiScript::MessageBoxes()[0].caption, "Velcorasys");
    EXPECT_EQ(UiScript::MessageBoxes()[1].text, "当前有标记正在分析，请关闭分析标记后，再创建报告！");
    EXPECT_EQ(UiScript::MessageBoxes()[2].text, "异常出错");
}

TEST_F(ReportCommandsTest, DocumentsOpenWhenPresent)
{
    fs::create_directories(m_folder / "DiagnosticAssistant");
    std::ofstream(m_folder / "DiagnosticAssistant" / "Spasm.pdf") << "x";
    // The settings program lies here without an extension, yet the recorded call opens it with
    // .exe.
    std::ofstream(m_folder / "Quintabel") << "x";
    g_hisSetup.hisMode = 1;
    // One answer for each document that is absent, the EGJ one and the help; the other two
    // commands show no box.
    UiScript::AnswerMessageBox(IDOK);
    UiScript::AnswerMessageBox(IDOK);
    CReportCommands::OpenAssistantSpasm();
    CReportCommands::OpenAssistantEgjObstruction();
    CReportCommands::OpenHelpDocument();
    CReportCommands::OpenPrintSettings();
    // The setup is global and would carry over into later tests.
    g_hisSetup.hisMode = 0;
    EXPECT_EQ(BoxTexts(), (std::vector<CString>{"找不到系统EGJ梗阻诊断文档,请联系管理员!", "找不到系统帮助文档,请联系管理员!"}));
    EXPECT_EQ(UiScript::ShellOpens(),
              (std::vector<CString>{"open|" + g_exeDir + "\\DiagnosticAssistant\\Spasm.pdf|",
                                    "open|" + g_exeDir + "\\Quintabel.exe|1"}));
}

} // namespace

namespace {

// Runs the real result library where the environment names a program folder that holds it; Text
// returns false otherwise and the tests skip themselves.
class ResultTables : public ReportCommandsTest {
protected:
    // The result report library's text of a generated, analysed study of the type whose
    // first mark is a rest-pressure mark.
    bool Text(const char* testType, CString& text)
    {
        const char* programDir = std::getenv("MANOMETRY_PROGRAM_DIR");
        if (!programDir || !fs::exists(fs::path(programDir) / "Ostrelia.so"))
            return false;
        // The library is looked for in g_exeDir, which the fixture points at the scratch folder.
        fs::copy_file(fs::path(programDir) / "Ostrelia.so", m_folder / "Ostrelia.so");
        CSyntheticStudy study;
        study.m_testType = testType;
        // The rest mark becomes mark 0, so the three swallows are marks 1 to 3.
        study.m_restMark = true;
        study.m_swallows = 3;
        study.Build();
        EXPECT_TRUE(AnalyseGeneratedStudy(study));
        // Set after the analysis and one above the LES edge, since an equal position would be
        // refused.
        g_pipPosition = g_lesUpperEdge + 1.0f;
        // Registered before the report is shown: the handler copies the form's text into the
        // caller's string and closes the form, so that ShowResultReport can return.
        UiScript::OnDialog(23000, [&](CDialog& form) {
            if (CWnd* edit = form.GetDlgItem(23000))
                edit->GetWindowText(text);
            form.SendMessage(WM_CLOSE);
        });
        CResultReports::ShowResultReport(g_pressureSensorCount, 1);
        EXPECT_TRUE(UiScript::MessageBoxes().empty());
        return true;
    }
};

TEST_F(ResultTables, OddiResultTablesThroughTheResultReportLibrary)
{
    CString text;
    if (!Text("ODDIS测压", text))
        GTEST_SKIP() << "the result report library is built into the program folder";
    EXPECT_GE(text.Find("LES结果"), 0);
    EXPECT_GE(text.Find("平均计算3 吞咽"), 0);
    EXPECT_GE(text.Find("吞咽 3 [Wet Swallow 5ml]"), 0);
}

// Mark 0 is the rest-pressure mark, whose record has no body channels: the columns are the
// first swallow's, with the amplitudes and durations of each swallow and their means.
TEST_F(ResultTables, BodyColumnsOfTheFirstSwallowWhenMarkZeroHasNone)
{
    CString text;
    if (!Text("食管测压", text))
        GTEST_SKIP() << "the result report library is built into the program folder";
    ASSERT_EQ(g_esoResults[0].m_markKind, "Rest Pressure");
    CString heads = "\t\t\t\t\t";
    // Builds the expected headings from the channels of region 102 in the first swallow, numbered
    // from one: channel 5 becomes P6.
    for (int c = 0; c < g_pressureSensorCount; ++c)
        if (g_esoResults[1].m_channelRegion[c] == 102) {
            CString head;
            head.Format("P%d\t", c + 1);
            heads += head;
        }
    CString amplitude;
    // The peak is cut to a whole number, not rounded, to match the text of the table.
    amplitude.Format("\r\n波幅峰值\t\t\t\t%d\t", (int)g_esoResults[1].m_peakAmplitude[5]);
    // Keeps the comparison from passing on an empty amplitude of 0.
    EXPECT_GT(g_esoResults[1].m_peakAmplitude[5], 20.0f);
    EXPECT_GE(text.Find(heads + "\r\n波幅峰值"), 0) << heads;
    // The search starts at the first swallow's section, so an equal row in an earlier section does
    // not count.
    EXPECT_GE(text.Find(amplitude, text.Find("吞咽 1 [")), 0);
    // A unit or a line end straight after the row's title would mean a table without body columns.
    EXPECT_LT(text.Find("波幅峰值\t\t\t\tmmHg"), 0);
    EXPECT_LT(text.Find("收缩持续时间\t\t\t\t\r"), 0);
}

} // namespace
