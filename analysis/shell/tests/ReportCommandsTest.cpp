// The report commands of the study list: the hospital-information switch and the checks of
// the selected row's report.
#include <gtest/gtest.h>

#include <filesystem>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/shell/GlobalObjects.h"
#include "analysis/shell/TESTDlg.h"
#include "analysis/shell/tests/ShellProgramTest.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/ui/ShellArguments.h"
#include "resources/Velcora/resource.h"

namespace {

// Sends report commands to a main window object that is not run modally and checks the message
// boxes they raise. SetUp resets g_hisSetup, so a test that needs the hospital mode sets hisMode
// itself. The last test checks how the UI script records program arguments.
class ReportCommandsTest : public shelltest::ShellProgramTest {
protected:
    void SetUp() override
    {
        ShellProgramTest::SetUp();
        g_exeDir = Folder();
        g_hisSetup = hissetupstruct();
    }

    // Returns the texts of the boxes recorded so far, not just those of this command.
    std::vector<CString> Run(UINT id)
    {
        m_dlg.SendMessage(WM_COMMAND, id, 0);
        std::vector<CString> texts;
        for (const ShownMessageBox& box : UiScript::MessageBoxes())
            texts.push_back(box.text);
        return texts;
    }

    CTESTDlg m_dlg;
};

TEST_F(ReportCommandsTest, EveryCommandNeedsTheHospitalInformationMode)
{
    for (UINT id : {ID_STUDY_REPORT_SAVE_AS, ID_STUDY_HIS_REPORT, ID_STUDY_PRINT_REPORT, ID_STUDY_IMPORT_REPORT}) {
        // Restarting the script drops the boxes of the previous command, so Run returns this
        // command's box alone.
        UiScript::End();
        UiScript::Begin();
        g_hisSetup.reportPath = "kept";
        UiScript::AnswerMessageBox(IDOK);
        EXPECT_EQ(Run(id), (std::vector<CString>{"该信息不支持该功能或未配置，请联系开发商!"})) << id;
        EXPECT_EQ(g_hisSetup.reportPath, "kept");  // the row is not read
    }
}

TEST_F(ReportCommandsTest, AStudyWithoutReportIsRefused)
{
    // Gets the command past the mode check, so the missing report is what stops it.
    g_hisSetup.hisMode = 1;
    UiScript::AnswerMessageBox(IDOK);
    EXPECT_EQ(Run(ID_STUDY_HIS_REPORT), (std::vector<CString>{"还没有生成数据文件报告，请先创建数据报告!"}));
    EXPECT_TRUE(UiScript::ShellOpens().empty());
}

class ShellArgumentsTest : public UiTest {};

TEST_F(ShellArgumentsTest, ArgumentsAreRecordedWhole)
{
    // The first argument contains a space and must stay in one piece.
    ShellExecuteArguments("C:\\prog\\QorHIS\\QorHIS.exe", {"Report\\10002 a.doc", "10002"});
    EXPECT_EQ(UiScript::ShellOpens(),
              (std::vector<CString>{"open|C:\\prog\\QorHIS\\QorHIS.exe|Report\\10002 a.doc 10002"}));
}

} // namespace
