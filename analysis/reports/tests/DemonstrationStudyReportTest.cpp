// The demonstration patient's anorectal and colonic studies, as the generator builds them,
// analysed and handed to the stand-in report library: every report gets its pictures, tables
// and summary from the analysis.
#include <gtest/gtest.h>

#include <algorithm>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/engine/AnoSummary.h"
#include "analysis/engine/AutoAnalysis.h"
#include "analysis/engine/ColonResults.h"
#include "analysis/engine/DiagnosisText.h"
#include "analysis/engine/EsoDiagnosis.h"
#include "analysis/studyfile/DisplayAxis.h"
#include "analysis/reports/AnorectalReport.h"
#include "analysis/reports/ColonReport.h"
#include "analysis/reports/ReportFrame.h"
#include "analysis/reports/ReportGlobals.h"
#include "analysis/reports/tests/ReportFixture.h"
#include "analysis/shell/GlobalObjects.h"
#include "tools/studygen/SyntheticAnorectalStudy.h"
#include "tools/studygen/SyntheticColonStudy.h"

namespace {

class DemonstrationStudyReportTest : public ReportFixture {
protected:
    void TearDown() override
    {
        std::fill(std::begin(g_anoResults), std::end(g_anoResults), CANOProperty());
        std::fill(std::begin(g_colResults), std::end(g_colResults), CCOLProperty());
        g_colHapcs.clear();
        g_colLapcs.clear();
        g_colGastrocolicReflexes.clear();
        ClearAnorectalSummary();
        ReleaseStudyArrays();
        ReportFixture::TearDown();
    }

    void Analyse()
    {
        g_displayDepths[0] = g_catheterDepth;
        g_displayDepths[1] = g_catheterDepth - g_sensorSpacing[0];
        g_analysed = CAutoAnalysis().AutoAnalysis(analysiswindowstate()).analysed;
        ASSERT_TRUE(g_analysed);
    }

    // The value of the table line that the name begins.
    double Value(const char* name) const
    {
        for (const std::string& line : RecordLines())
            if (line.rfind(std::string("  ") + name + "|", 0) == 0)
                return std::atof(line.c_str() + line.find('|') + 1);
        ADD_FAILURE() << "no line " << name;
        return 0;
    }
};

} // namespace

TEST_F(DemonstrationStudyReportTest, AnorectalReportHoldsTheProtocolsEventsAndValues)
{
    CSyntheticAnorectalStudy study;
    study.Build();
    g_analysisSetup.reportMode = 2;
    g_analysisSetup.ageMode = 1;
    g_coughEnabled = true;
    Analyse();
    // The diagnosis as the create-report command leaves it for the builder.
    CString report, conclusion;
    CDiagnosisText::BuildDiagnosisText(true, true, report, conclusion);
    g_diagnosisText = g_diagnosisConclusion;
    InstallProbe("Corbelin.so");
    CAnorectalReport::CreateAnorectalReport(Engine(), &m_dc, g_marks, 150, 0);
    g_diagnosisText.Empty();
    EXPECT_EQ(BoxTexts(), std::vector<CString>{});
    ASSERT_TRUE(Called());
    // A picture of every event but the relaxations and the sensation thresholds.
    EXPECT_EQ(Field("pictures"), "12 12");
    EXPECT_NE(Field("header").find("[1]括约肌静息压力"), std::string::npos);
    EXPECT_EQ(Field("pushes"), "3");
    const std::vector<std::string> lines = RecordLines();
    const auto has = [&](const char* line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    // The four sensation volumes, the squeeze duration, the RAIR events: not felt and without
    // the reflex at 10 ml, felt and with it from 20 ml on.
    for (const char* line : {"  |30|||ml|~", "  |100|||ml|~", "  |160|||ml|~", "  |220|||ml|~", "  |15|||秒|~",
                             "  |20|||ml|~", "  |10|NO|NO||", "  |20|YES|YES||", "  |30|YES|--||"})
        EXPECT_TRUE(has(line)) << line;
    EXPECT_NEAR(Value(""), 7.9, 1.0);  // the rectal rest pressure opens the base table
}

TEST_F(DemonstrationStudyReportTest, ColonicReportListsTheContractionsAndTheMealReflexes)
{
    CSyntheticColonStudy study;
    study.Build();
    Analyse();
    InstallProbe("Sephrane.so");
    CColonReport::CreateColonReport(Engine(), &m_dc, g_marks, 150, 0);
    EXPECT_EQ(BoxTexts(), std::vector<CString>{});
    ASSERT_TRUE(Called());
    EXPECT_EQ(Field("hapcs"), "4");
    EXPECT_EQ(Field("summary").find("经1.0小时全结肠测压，共计记录HAPCs 4次"), 2u) << Field("summary");
    const std::vector<std::string> lines = RecordLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.rfind("LAPCs 4次", 0) == 0 && line.find("有胃结肠反射；无晨起结肠反射。") != std::string::npos;
    }));
    // Rest, the four HAPCs and the four LAPCs pictured, and the empty last entry; the three
    // HAPCs after the meal described as meal reflexes.
    EXPECT_EQ(Field("pictures"), "10");
    const std::string meal = "picture 1 HAPCs" + std::string(CReportFrame::GetMarkDescription("HAPCs", 102));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), meal), 3);
}
