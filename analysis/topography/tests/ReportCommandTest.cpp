// The create-report command of the topography window reaches the oesophageal report
// builder, which hands the study's pictures to the picture report library, and leaves the
// window's view as it was.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "analysis/reports/tests/AnalysedStudy.h"
#include "analysis/shell/GlobalObjects.h"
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
        // The report leaves the window's time window and scroll position as the user left them.
        w.OnZoomOut();
        const int length = w.m_windowLength, scroll = w.m_scrollPos;
        const bool diagram = w.m_diagramShown;
        ASSERT_NE(length, w.m_plotWidth);
        w.SendMessage(WM_COMMAND, ID_TB_FEATURE_REPORT, 0);
        EXPECT_EQ(w.m_windowLength, length);
        EXPECT_EQ(w.m_scrollPos, scroll);
        EXPECT_EQ(w.m_diagramShown, diagram);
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

// The command reaches the builder of every other study type and, through it, that type's
// report library; the duodenal builder ends with its message; the anorectal ones take the
// diagnosis that the command built, without a warning. The anorectal ranges are the built-in ones (report mode 2), since this
// fixture has no database.
TEST_F(ReportCommand, EveryStudyTypeReachesItsBuilder)
{
    const std::filesystem::path folder(NativePath(g_exeDir));
    const std::filesystem::path record = folder / "report-call.txt";
    setenv("REPORT_PROBE_RECORD", record.c_str(), 1);
    const struct {
        const char* type;
        const char* extension;
        int ageMode;
        const char* library;  // nullptr: none is called
        const char* field;    // a line the library writes
        const char* box;      // the builder's message, nullptr for none
    } cases[] = {
        {"ODDIS测压", "hods", 1, "Vantrisk.so", "pictures 1 1", nullptr},
        {"十二指肠测压", "hduo", 1, nullptr, nullptr, "创建报告还在开发中....!"},
        {"结肠测压", "hcol", 1, "Sephrane.so", "pictures 3", nullptr},
        {"肛直肠测压", "hano", 1, "Corbelin.so", "pictures 2 2", nullptr},
        {"肛直肠测压", "hano", 3, "Corbelin.so", "rairs 1 rests 1 waveforms 1", nullptr},
    };
    const analysissetup settings = g_analysisSetup;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.ageMode));
        for (const char* name : {"Vantrisk.so", "Sephrane.so", "Corbelin.so"})
            std::filesystem::remove(folder / name);
        if (c.library)
            std::filesystem::copy_file(REPORT_LIBRARY_PROBE, folder / c.library);
        std::filesystem::remove(record);
        const size_t boxes = UiScript::MessageBoxes().size();
        g_analysisSetup.reportMode = 2;
        g_analysisSetup.ageMode = c.ageMode;
        CDataDeal().SerializeDiagnosisParams(FALSE);

        CSyntheticStudy study;
        study.m_testType = c.type;
        study.m_channels = 12;
        study.m_swallows = 2;
        study.m_restMark = true;
        study.Build();
        const CString path = g_exeDir + "\\study." + c.extension;
        CSyntheticStudy::Write(path, kVersionCurrent, false);
        ASSERT_EQ(m_loader.LoadStudyFile(path, c.extension, -1), 1);
        if (c.box)
            UiScript::AnswerMessageBox(IDOK);
        Run([&](scloud& w) {
            // The rest window and the first swallow, as the analysis would leave them.
            g_analysed = true;
            g_oddiResults[0].m_included = g_duoResults[0].m_included = true;
            g_oddiResults[0].m_kind = "分析标注";
            g_duoResults[0].m_kind = "Eat";
            for (int i = 0; i < 2; ++i) {
                g_colResults[i].m_included = g_anoResults[i].m_included = true;
                g_anoResults[i].m_windowStart = g_marks[i].m_sample;
                g_anoResults[i].m_windowLength = 200;
            }
            g_colResults[0].m_kind = "Rest Pressure";
            g_colResults[1].m_kind = "HAPCs";
            g_anoResults[0].m_kind = "Rest Pressure";
            g_anoResults[1].m_kind = "RAIR";
            g_anoResults[1].m_volume = 40;
            for (int p = 2; p <= 4; ++p)
                g_pressureSensorPositions[p] = "括约肌";
            w.SendMessage(WM_COMMAND, ID_CLOUD_CREATE_REPORT, 0);
        });
        g_analysed = false;
        for (int i = 0; i < 2; ++i) {
            g_oddiResults[i] = CODDIProperty();
            g_duoResults[i] = CDUOProperty();
            g_colResults[i] = CCOLProperty();
            g_anoResults[i] = CANOProperty();
        }
        for (int p = 2; p <= 4; ++p)
            g_pressureSensorPositions[p].Empty();
        ASSERT_EQ(UiScript::MessageBoxes().size(), boxes + (c.box ? 1 : 0));
        if (c.box) {
            EXPECT_EQ(UiScript::MessageBoxes().back().text, c.box);
        }
        std::ifstream in(record);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        if (c.library) {
            EXPECT_NE(std::find(lines.begin(), lines.end(), c.field), lines.end());
        } else {
            EXPECT_TRUE(lines.empty());
        }
        if (std::string(c.extension) == "hano") {
            const bool diagnosed = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
                return line.rfind("header ", 0) == 0 && line.find("[1]括约肌静息压力") != std::string::npos;
            });
            EXPECT_TRUE(diagnosed);
        }
        g_diagnosisText.Empty();
    }
    g_analysisSetup = settings;
}

} // namespace
} // namespace topotest
