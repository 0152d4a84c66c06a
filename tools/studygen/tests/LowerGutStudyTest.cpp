// The anorectal and colonic studies of the generator written, read back through the study
// files and analysed by the automatic analysis: the results lie where the generator put them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/engine/AnoSummary.h"
#include "analysis/engine/AutoAnalysis.h"
#include "analysis/engine/ColonResults.h"
#include "analysis/engine/DataDeal.h"
#include "analysis/engine/anoparaitem.h"
#include "analysis/studyfile/DisplayAxis.h"
#include "analysis/studyfile/StudyFileLoader.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyfile/StudyVersion.h"
#include "platform/base/Path.h"
#include "platform/ui/UiScript.h"
#include "tools/studygen/SyntheticAnorectalStudy.h"
#include "tools/studygen/SyntheticColonStudy.h"
#include "tools/studygen/SyntheticStudy.h"

namespace {

class LowerGutStudyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UiScript::Begin();
        UiScript::SetFailureHandler([](const CString& what) { ADD_FAILURE() << what.GetString(); });
        CDataDeal deal;
        deal.SetDefaultAnalysisParams();
        deal.SetDefaultDiagnosisParams();
        g_coughEnabled = true;
    }
    void TearDown() override
    {
        Forget();
        EXPECT_TRUE(UiScript::MessageBoxes().empty());
        UiScript::End();
    }

    static void Forget()
    {
        ReleaseStudyArrays();
        std::fill(std::begin(g_anoResults), std::end(g_anoResults), CANOProperty());
        std::fill(std::begin(g_colResults), std::end(g_colResults), CCOLProperty());
    }

    // Writes the built study and reads it back; returns the samples as built.
    std::vector<std::vector<int>> WriteAndLoad(const char* name, const char* extension, int colonBaseline)
    {
        const std::vector<std::vector<int>> built = g_pressureData;
        const char* work = std::getenv("MANOMETRY_TEST_WORK");
        const CString path = SystemPath(work ? work : ".") + "\\" + name;
        CSyntheticStudy::Write(path, kVersionCurrent, true, colonBaseline);
        Forget();
        EXPECT_EQ(m_loader.LoadStudyFile(path, extension, 0), 1);
        return built;
    }

    // The depth axis as the topography window lays it out from the catheter depth.
    static void LayOutDepthAxis()
    {
        g_displayDepths[0] = g_catheterDepth;
        float sum = 0;
        for (int k = 0; k < g_pressureSensorCount; ++k) {
            sum += g_sensorSpacing[g_pressureSensorCount - 1 - k];
            g_displayDepths[k + 1] = g_catheterDepth - sum;
        }
    }

    CStudyFileLoader m_loader;
};

} // namespace

TEST_F(LowerGutStudyTest, AnorectalStudyAnalysesToTheProtocolsValues)
{
    CSyntheticAnorectalStudy study;
    study.Build();
    const std::vector<std::vector<int>> built = WriteAndLoad("lowergut.hano", "hano", 0);
    ASSERT_EQ(g_testType, "肛直肠测压");
    EXPECT_EQ(g_pressureData, built);
    EXPECT_EQ(g_marks.size(), study.Events().size());
    EXPECT_EQ(g_pressureSensorPositions[0], "直肠");
    EXPECT_EQ(g_pressureSensorPositions[study.SphincterFirst()], "括约肌");
    EXPECT_EQ(g_pressureSensorPositions[study.Outside()], "体外");
    // Labelling the channels by the stored sphincter edges gives the stored labels.
    LayOutDepthAxis();
    CString stored[8];
    for (int p = 0; p < 8; ++p)
        stored[p] = g_pressureSensorPositions[p];
    CDataDeal().LabelAnorectalChannels();
    for (int p = 0; p < 8; ++p)
        EXPECT_EQ(g_pressureSensorPositions[p], stored[p]) << p;

    // The first run after opening the study already measures the events at their marks, and a
    // second run gives the same.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        EXPECT_TRUE(CAutoAnalysis().AutoAnalysis(analysiswindowstate()).analysed);
        EXPECT_NEAR(g_sphincterRestPressure, 65, 3);
        EXPECT_NEAR(g_rectalRestPressure, 8, 1);
        EXPECT_FLOAT_EQ(g_sphincterLength, 3.0f);
        EXPECT_GT(g_sphincterEffectiveLength, 3.0f);
        EXPECT_LT(g_sphincterEffectiveLength, 5.0f);
        EXPECT_GT(g_squeezeMaxPressure, 130);
        EXPECT_LT(g_squeezeMaxPressure, 170);
        EXPECT_NEAR(g_squeezeSphincterIncrease, 80, 12);
        EXPECT_FLOAT_EQ(g_squeezeDuration, 15.0f);
        EXPECT_FLOAT_EQ(g_pushParadoxPercent, 0.0f);
        EXPECT_FLOAT_EQ(g_pushDecreasePercent, 100.0f);
        EXPECT_NEAR(g_pushRectalIncrease, 50, 6);
        EXPECT_NEAR(g_pushRelaxationPercent, 45, 8);
        EXPECT_TRUE(g_rairMarkFound);
        EXPECT_TRUE(g_rairPresent);
        EXPECT_EQ(g_rairMinVolume, 20);
        EXPECT_EQ(g_rapidDistensionVolume, 20);
        EXPECT_EQ(g_firstSensationVolume, 30);
        EXPECT_EQ(g_urgeVolume, 100);
        EXPECT_EQ(g_urgencyVolume, 160);
        EXPECT_EQ(g_maxToleratedVolume, 220);
        EXPECT_GT(g_rectalCompliance, 3.0f);
        EXPECT_LT(g_rectalCompliance, 6.0f);
        EXPECT_GT(g_coughPressure, 150);
        EXPECT_LT(g_coughPressure, 220);
    }
    // The RAIR volume limit of a configured reference table.
    g_anoReferenceRanges[20].m_upperBound = "40";
    const CString diagnosis = CDataDeal().BuildAnorectalDiagnosis();
    g_anoReferenceRanges[20] = anoparaitem();
    for (const char* finding : {"括约肌静息压力：正常", "收缩反应正常", "肛门括约肌松弛正常", "腹压正常",
                                "(RAIR)：正常", "感觉测试正常"})
        EXPECT_NE(diagnosis.Find(finding), -1) << finding << " in " << diagnosis.GetString();
}

TEST_F(LowerGutStudyTest, ColonicStudyFindsItsPropagatedContractionsAndMealReflexes)
{
    CSyntheticColonStudy study;
    study.Build();
    const std::vector<std::vector<int>> built = WriteAndLoad("lowergut.hcol", "hcol", 10);
    ASSERT_EQ(g_testType, "结肠测压");
    EXPECT_EQ(g_perfusionType, "固态");
    EXPECT_EQ(g_sampleCount, 72000);
    // Stored minus the colonic baseline, read back with it.
    EXPECT_EQ(g_pressureData, built);
    LayOutDepthAxis();
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        CAutoAnalysis().AutoAnalysis(analysiswindowstate());
        EXPECT_EQ(g_colHapcs.size(), 4u);
        EXPECT_EQ(g_colLapcs.size(), 4u);
        EXPECT_EQ(g_colGastrocolicReflexes.size(), 3u);
        EXPECT_EQ(g_colMorningReflexes.size(), 0u);
        for (const CCOLProperty& r : g_colHapcs) {
            EXPECT_GT(r.m_meanPeak, 110);
            EXPECT_LT(r.m_meanPeak, 150);
            EXPECT_FLOAT_EQ(r.m_propagationLength, 600.0f);  // twelve positions 5 cm apart
            EXPECT_GT(r.m_velocity, 5.0f);                    // mm/s
            EXPECT_LT(r.m_velocity, 12.0f);
            EXPECT_GT(r.m_durationSeconds, 60);
        }
        for (const CCOLProperty& r : g_colLapcs) {
            EXPECT_GT(r.m_meanPeak, 30);
            EXPECT_LT(r.m_meanPeak, 45);
            EXPECT_FLOAT_EQ(r.m_propagationLength, 400.0f);
        }
    }
    // No mark was switched to the other kind (that would have shown a message box).
}
