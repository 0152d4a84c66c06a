// The create-report command of the topography window reaches the oesophageal report
// builder, which hands the study's pictures to the picture report library.
#include <filesystem>
#include <fstream>
#include <string>

#include "analysis/reports/tests/AnalysedStudy.h"
#include "analysis/studyfile/ReportPrintSettings.h"
#include "analysis/topography/tests/TopographyFixture.h"

namespace topotest {
namespace {

using ReportCommand = TopographyTest;

TEST_F(ReportCommand, CreateReportCallsThePictureReportLibrary)
{
    const std::filesystem::path folder(NativePath(g_exeDir));
    const std::filesystem::path record = folder / "report-call.txt";
    std::filesystem::remove(record);
    std::filesystem::remove(folder / "Imbrelot.so");
    std::filesystem::copy_file(REPORT_LIBRARY_PROBE, folder / "Imbrelot.so");
    setenv("REPORT_PROBE_RECORD", record.c_str(), 1);

    CSyntheticStudy study;
    study.m_restMark = true;
    study.m_swallows = 4;
    study.Build();
    CSyntheticStudy::Write(m_path, kVersionCurrent, false);
    ASSERT_EQ(m_loader.LoadStudyFile(m_path, "heso", -1), 1);
    g_reportPrintSettings.m_reportFlag = 0;
    Run([&](scloud& w) {
        // Before the analysis the command refuses.
        UiScript::AnswerMessageBox(IDOK);
        w.SendMessage(WM_COMMAND, ID_CLOUD_CREATE_REPORT, 0);
        ASSERT_EQ(UiScript::MessageBoxes().size(), 1u);
        EXPECT_EQ(UiScript::MessageBoxes()[0].text, "请分析数据后，再创建报告!");

        ASSERT_TRUE(AnalyseGeneratedStudy(study));
        w.SendMessage(WM_COMMAND, ID_TB_FEATURE_REPORT, 0);
    });
    g_analysed = false;
    EXPECT_EQ(UiScript::MessageBoxes().size(), 1u);
    std::ifstream in(record);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "connection 0");
    std::getline(in, line);
    EXPECT_EQ(line, "pictures 5");
}

} // namespace
} // namespace topotest
