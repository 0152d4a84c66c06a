// The analysis commands of the topography window on a generated study: the metrics come out
// at the generator's values and the conditioning restores the samples exactly.
#include <algorithm>
#include <cmath>
#include <functional>

#include "analysis/studyfile/DisplayAxis.h"
#include "analysis/topography/tests/TopographyFixture.h"

namespace topotest {
namespace {

class Analysis : public TopographyTest {
protected:
    void AnalyseStoredStudy(bool chicago2012, const std::function<void(const CSyntheticStudy&)>& check);
};

TEST_F(Analysis, AutomaticAnalysisGivesTheGeneratedMetrics)
{
    CSyntheticStudy study;
    study.m_channels = 36;
    study.m_swallows = 3;
    study.m_irp = 12.0f;
    study.m_dci = 2000.0f;
    study.Build();
    CSyntheticStudy::Write(m_path, kVersionCurrent, true);
    ASSERT_EQ(m_loader.LoadStudyFile(m_path, "heso", -1), 1);
    // Chicago 2014 with the DCI up to the LES, as the window reads them from the settings.
    g_analysisSetup.diagnosisStandard = 2014;
    g_analysisSetup.dciOption = 3;
    CDataDeal().SerializeDiagnosisParams(FALSE);
    Run([&](scloud& w) {
        w.OnAutoAnalysis();
        EXPECT_TRUE(g_analysed);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(g_esoResults[i].m_irp, 12.0f, 0.5f) << "mark " << i;
            EXPECT_NEAR(g_esoResults[i].m_dci, 2000.0f, 2000.0f * 0.01f) << "mark " << i;
        }
        UiScript::AnswerMessageBox(IDOK);
        w.OnDiagnosisResult();
        ASSERT_FALSE(UiScript::MessageBoxes().empty());
        EXPECT_EQ(UiScript::MessageBoxes().back().caption, CString("2014年芝加哥标准-高分辨率食管动力诊断提示..."));
    });
}

// The demonstration study as the main window opens it: the depth axis from the catheter depth
// the study file carries, a rest-pressure mark before the swallows, the diagnosis settings a
// first start stores (or those with the 2012 standard chosen, which stores no 2014 DCI option),
// analysed; showing the analysis marks afterwards changes none of the results.
void Analysis::AnalyseStoredStudy(bool chicago2012, const std::function<void(const CSyntheticStudy&)>& check)
{
    CSyntheticStudy study;
    study.m_channels = 24;
    study.m_swallows = 10;
    study.m_restMark = true;
    study.Build();
    CSyntheticStudy::Write(m_path, kVersionCurrent, true);
    // The region lines are not stored: a program reading the file starts without them.
    for (CRegionProperty& region : g_eventRegions)
        region = CRegionProperty();
    ASSERT_EQ(m_loader.LoadStudyFile(m_path, "heso", -1), 1);
    CDataDeal deal;
    deal.SetDefaultDiagnosisParams();
    if (chicago2012) {
        g_analysisSetup.diagnosisStandard = 2012;
        g_analysisSetup.dciOption = 0;
    }
    deal.SerializeDiagnosisParams(FALSE);
    Run([&](scloud& w) {
        w.OnAutoAnalysis();
        ASSERT_TRUE(g_analysed);
        check(study);
        float latency[kMarkRecordCount], velocity[kMarkRecordCount];
        for (int i = 0; i < kMarkRecordCount; ++i) {
            latency[i] = g_esoResults[i].m_distalLatency;
            velocity[i] = g_esoResults[i].m_cfvLineVelocity;
        }
        g_showAnalysisMarks = true;
        w.RedrawCloud();
        for (int i = 0; i < kMarkRecordCount; ++i) {
            EXPECT_EQ(g_esoResults[i].m_distalLatency, latency[i]) << "mark " << i;
            EXPECT_EQ(g_esoResults[i].m_cfvLineVelocity, velocity[i]) << "mark " << i;
        }
    });
}

// The window opens with no mark held and places every mark's lines at the landmarks; a study
// saved from the window and read again gives every mark the same lines and regions.
// The window opens with no mark held and places every mark's lines at the landmarks; a study
// saved from the window and read again gives every mark the same lines and regions.
TEST_F(Analysis, RegionsOfAStudySavedAndReadAgainStayTheSame)
{
    LoadStudy(24, 4);
    const size_t marks = g_marks.size();
    ASSERT_GT(marks, 1u);
    CRegionProperty saved[kMarkRecordCount];
    const CString copy = g_exeDir + "\\saved.heso";
    Run([&](scloud& w) {
        w.OnAutoAnalysis();
        for (size_t i = 0; i < marks; ++i) {
            const CRegionProperty& region = g_eventRegions[i];
            EXPECT_EQ(region.m_placed, 1) << i;
            EXPECT_EQ(region.m_hold, 0) << i;
            EXPECT_EQ(region.m_dragOffset, 0) << i;
            EXPECT_FLOAT_EQ(region.m_regionLines[CRegionProperty::kUesLowerEdge].m_depth, g_uesLowerEdge);
            EXPECT_FLOAT_EQ(region.m_regionLines[CRegionProperty::kUesUpperEdge].m_depth, g_uesUpperEdge);
            EXPECT_FLOAT_EQ(region.m_regionLines[CRegionProperty::kLesLowerEdge].m_depth, g_lesLowerEdge);
        }
        std::copy(std::begin(g_eventRegions), std::end(g_eventRegions), saved);
        UiScript::AnswerMessageBox(IDOK);  // 保存数据成功!
        w.StudySaver().WriteStudyFile(copy, 0, g_sampleCount, 0, g_impedanceSampleCount, "保存数据");
    });
    for (CRegionProperty& region : g_eventRegions)
        region = CRegionProperty();
    ASSERT_EQ(m_loader.LoadStudyFile(copy, "heso", -1), 1);
    ASSERT_EQ(g_marks.size(), marks);
    g_eventRegions[0].m_hold = g_eventRegions[0].m_dragOffset = 1;  // left from an earlier window
    Run([&](scloud& w) {
        EXPECT_EQ(g_eventRegions[0].m_hold, 0);
        EXPECT_EQ(g_eventRegions[0].m_dragOffset, 0);
        w.OnAutoAnalysis();
        for (size_t i = 0; i < marks; ++i) {
            const CRegionProperty& region = g_eventRegions[i];
            for (int k = 0; k < CRegionProperty::kLineCount; ++k)
                EXPECT_FLOAT_EQ(region.m_regionLines[k].m_depth, saved[i].m_regionLines[k].m_depth) << i << " " << k;
            for (int p = 0; p < g_pressureSensorCount; ++p)
                EXPECT_EQ(region.m_regionLabels[p], saved[i].m_regionLabels[p]) << i << " " << p;
        }
    });
}

TEST_F(Analysis, AutomaticAnalysisOfTheStudyAsStoredGivesTheGeneratedMetrics)
{
    AnalyseStoredStudy(false, [](const CSyntheticStudy& study) {
        for (int i = 1; i <= 10; ++i) {
            const CESOProperty& r = g_esoResults[i];
            EXPECT_EQ(r.m_contractionCode, 100) << "mark " << i;
            EXPECT_NEAR(r.m_irp, study.m_irp, 0.5f) << "mark " << i;
            // The generated DCI spans the body from the transition zone to the LES upper edge.
            EXPECT_NEAR(r.m_dci2012, study.m_dci, study.m_dci * 0.01f) << "mark " << i;
            EXPECT_NEAR(r.m_distalLatency, study.m_distalLatency, 0.1f) << "mark " << i;
        }
    });
}

// Without a 2014 DCI the swallows are judged by their 2012 DCI, not all taken as failed.
TEST_F(Analysis, UnderThe2012StandardTheSwallowsKeepTheirContractions)
{
    AnalyseStoredStudy(true, [](const CSyntheticStudy& study) {
        for (int i = 1; i <= 10; ++i) {
            EXPECT_EQ(g_esoResults[i].m_contractionCode, 100) << "mark " << i;
            EXPECT_NEAR(g_esoResults[i].m_dci2012, study.m_dci, study.m_dci * 0.01f) << "mark " << i;
        }
    });
}

// A front line set by hand and moved: its distal latency follows the release, and its velocity
// is its height over its time, at the window's pixels per cm, whatever the zoom.
TEST_F(Analysis, AMovedFrontLineIsMeasuredAgainOnItsRelease)
{
    LoadStudy();
    Run([&](scloud& w) {
        w.OnAutoAnalysis();
        CESOProperty& r = g_esoResults[1];
        r.m_uesAnalysed = true;
        r.m_cfvLineY1 = 100;
        r.m_cfvLineY2 = 180;
        const int end = r.m_cfvLineX2;
        g_frameDragMark = 1;
        g_cfvLine.grabbed2 = 1;
        g_cfvDragX2 = 20;
        w.ReleaseFrameDrag();
        EXPECT_EQ(r.m_cfvLineX2, end + 20);
        EXPECT_FLOAT_EQ(r.m_distalLatency, (end + 20 - r.m_uesRelaxOnset) / 20.0f);
        const float cm = 80 / CDataDeal::FrontPixelsPerCm(w.m_plotTop, w.m_plotBottom);
        EXPECT_NEAR(r.m_cfvLineVelocity, cm / ((r.m_cfvLineX2 - r.m_cfvLineX1) / 20.0f), 1e-4f);
        const float velocity = r.m_cfvLineVelocity;
        w.OnZoom100();
        EXPECT_EQ(r.m_cfvLineVelocity, velocity);
    });
}

TEST_F(Analysis, CompensationChangesTheShownSamplesAndRestoreZeroUndoesIt)
{
    LoadStudy();
    Run([&](scloud& w) {
        const auto before = g_pressureVectors;
        std::fill(std::begin(w.m_navValues), std::end(w.m_navValues), 7.0f);
        g_normalMouseMode = 1;
        w.OnOverallPressureCompensation();
        EXPECT_NE(g_pressureVectors, before);
        EXPECT_EQ(g_normalMouseMode, 0);
        UiScript::AnswerMessageBox(IDOK);  // the line is off: restore asks for it first
        w.OnRestoreZero();
        EXPECT_NE(g_pressureVectors, before);
        g_normalMouseMode = 1;
        UiScript::AnswerMessageBox(IDOK);  // "确定要还原到置零前状态吗？"
        w.OnRestoreZero();
        EXPECT_EQ(g_pressureVectors, before);
    });
}

}  // namespace
}  // namespace topotest
