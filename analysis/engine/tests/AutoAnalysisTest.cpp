// The automatic analysis command on generated studies written and loaded through the study
// files: IRP, DCI and the diagnosis text as generated, the same results on every run.
#include <gtest/gtest.h>

#include <cstdlib>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/engine/AnoSummary.h"
#include "analysis/engine/AutoAnalysis.h"
#include "analysis/engine/ColonResults.h"
#include "analysis/engine/DiagnosisText.h"
#include "analysis/engine/EsoDiagnosis.h"
#include "analysis/engine/EsoSummary.h"
#include "analysis/engine/TimeText.h"
#include "analysis/engine/tests/GeneratedLandmarks.h"
#include "analysis/engine/tests/MessageBoxes.h"
#include "analysis/engine/tests/RecordDifferences.h"
#include "analysis/studyfile/DisplayAxis.h"
#include "analysis/studyfile/ReportPrintSettings.h"
#include "analysis/studyfile/StudyFileLoader.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyfile/StudyVersion.h"
#include "platform/base/Path.h"
#include "tools/studygen/SyntheticAnorectalStudy.h"
#include "tools/studygen/SyntheticColonStudy.h"
#include "tools/studygen/SyntheticStudy.h"

namespace {

class AutoAnalysisTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        boxes.Begin();
        g_analysisSetup.dciOption = 3;
        g_diagnosisStandard = 2014;
        g_irpUpperLimit = 15.0f;
        g_distalLatencyLimit = 4.5f;
        g_reportPrintSettings.m_reportFlag = 0;
    }
    void TearDown() override
    {
        EXPECT_TRUE(boxes.Take().empty());
        boxes.End();
        for (CESOProperty& r : g_esoResults)
            r.Reset();
    }

    // Builds, writes (with the analysis marks or without) and loads a study and places its
    // landmarks; edit may change the model before it is written.
    template <class Edit = void (*)()>
    void Load(CSyntheticStudy& study, Edit edit = [] {}, bool analysisMarks = false)
    {
        study.Build();
        edit();
        const char* work = std::getenv("MANOMETRY_TEST_WORK");
        path = SystemPath(work ? work : ".") + "\\autoanalysis.heso";
        CSyntheticStudy::Write(path, kVersionCurrent, analysisMarks);
        ASSERT_EQ(loader.LoadStudyFile(path, "heso", 0), 1);
        PlaceGeneratedLandmarks();
        window.tzIndex = study.TzPosition();
        window.showDci = true;
    }

    analysiswindowstate window;
    MessageBoxes boxes;
    CStudyFileLoader loader;  // the landmark lines of the study model point into it
    CString path;             // the study file Load wrote
};

}  // namespace

TEST_F(AutoAnalysisTest, MetricsAndDiagnosisAsGenerated)
{
    struct Case { float irp; float dci; const char* conclusion; };
    const Case cases[] = {{8.0f, 1500.0f, "食管动力正常"}, {25.0f, 3000.0f, "EGJ出口梗阻"}};
    for (const Case& c : cases) {
        CSyntheticStudy study;
        study.m_swallows = 10;
        study.m_irp = c.irp;
        study.m_dci = c.dci;
        Load(study);
        CAutoAnalysis analysis;
        const analysisoutcome outcome = analysis.AutoAnalysis(window);
        EXPECT_TRUE(outcome.analysed);
        EXPECT_TRUE(outcome.showLandmarkLines);
        EXPECT_EQ(outcome.redraw, kRedrawCloud);
        EXPECT_TRUE(outcome.createFeaturePictures);
        ASSERT_EQ(g_marks.size(), 10u);
        for (int i = 0; i < 10; ++i) {
            const CESOProperty& r = g_esoResults[i];
            EXPECT_EQ(r.m_markSample, g_marks[i].m_sample);
            EXPECT_NEAR(r.m_irp, c.irp, 0.5f) << "mark " << i;
            EXPECT_NEAR(r.m_irp2012, c.irp, 0.5f) << "mark " << i;
            EXPECT_NEAR(r.m_dci, c.dci, c.dci * 0.01f) << "mark " << i;
            EXPECT_EQ(r.m_contractionCode, 100) << "mark " << i;
        }
        CString report, conclusion;
        const CString text = CDiagnosisText::BuildDiagnosisText(outcome.analysed, false, report, conclusion);
        EXPECT_EQ(conclusion, c.conclusion);
        EXPECT_EQ(g_diagnosisConclusion, c.conclusion);
        EXPECT_EQ(text, " " + conclusion + "\n " + report);
        EXPECT_NE(report.Find("所有吞咽食管体部表现为蠕动正常；"), -1) << report.GetString();
    }
}

TEST_F(AutoAnalysisTest, ReadsTheSamplesAsTheViewsShowThem)
{
    // A dead body sensor the catheter marks as hidden: the views and the analysis see it
    // interpolated from its neighbours, the study keeps what was recorded.
    CSyntheticStudy study;
    study.m_swallows = 3;
    const int hidden = study.m_channels - 1 - (study.TzPosition() + 3);
    study.m_hiddenChannels = {hidden};
    Load(study, [&] { g_pressureData[hidden].assign(g_sampleCount, 0); });
    CAutoAnalysis analysis;
    analysis.AutoAnalysis(window);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(g_esoResults[i].m_contracted[hidden]) << "mark " << i;
        EXPECT_EQ(g_esoResults[i].m_contractionCode, 100) << "mark " << i;
    }
    EXPECT_EQ(g_pressureData[hidden], std::vector<int>(g_sampleCount, 0));
}

TEST_F(AutoAnalysisTest, SecondRunGivesTheSameResults)
{
    CSyntheticStudy study;
    study.m_swallows = 4;
    study.m_breakLength = 3;
    Load(study);
    CAutoAnalysis analysis;
    analysis.AutoAnalysis(window);
    CESOProperty first[4];
    for (int i = 0; i < 4; ++i)
        first[i] = g_esoResults[i];
    const float lesRest = g_lesRestPressure;
    for (int run = 0; run < 2; ++run)
        analysis.AutoAnalysis(window);
    EXPECT_EQ(g_lesRestPressure, lesRest);
    for (int i = 0; i < 4; ++i) {
        const CESOProperty& r = g_esoResults[i];
        EXPECT_EQ(r.m_irp, first[i].m_irp);
        EXPECT_EQ(r.m_irp2012, first[i].m_irp2012);
        EXPECT_EQ(r.m_lesRelaxPercent, first[i].m_lesRelaxPercent);
        EXPECT_EQ(r.m_lesRestPressure, first[i].m_lesRestPressure);
        EXPECT_EQ(r.m_gastricPressure, first[i].m_gastricPressure);
        EXPECT_EQ(r.m_dci, first[i].m_dci);
        EXPECT_EQ(r.m_breakLength, first[i].m_breakLength);
        EXPECT_EQ(r.m_contractionCode, first[i].m_contractionCode);
    }
}

namespace {

// What the analysis leaves of a study: its records, rest summaries and diagnosis text.
struct analysedstudy {
    std::vector<CESOProperty> records;
    std::vector<float> summaries;
    CString diagnosis;
};

analysedstudy Analysed(bool analysed)
{
    analysedstudy result;
    result.records.assign(g_esoResults, g_esoResults + g_marks.size());
    result.summaries = {g_uesRestPressure, g_uesRestPressureMin, g_lesRestPressure, g_lesRestPressureMin};
    CString report, conclusion;
    result.diagnosis = CDiagnosisText::BuildDiagnosisText(analysed, false, report, conclusion);
    return result;
}

// The sample where the contraction of the first channel with one ends.
int FirstContractionEnd(const CESOProperty& r)
{
    for (int c = 0; c < CESOProperty::kChannels; ++c)
        if (r.m_contractionStart[c] > 0)
            return (int)(r.m_contractionStart[c] + r.m_contractionDuration[c] * 20);
    return 0;
}

}  // namespace

// A study opened afresh and analysed once, twice or three times: every field of every record,
// the summaries and the diagnosis come out the same, and the IRP window is the one of this
// run's contractions.
TEST_F(AutoAnalysisTest, EveryRunOfAStudyJustOpenedGivesTheResultsOfTheFirst)
{
    struct Case { const char* name; int channels; bool restMark; int breakLength; float dl; };
    // The demonstration study (24 channels behind a rest mark), a 36-channel study with a
    // break and one whose distal contraction ends early.
    const Case cases[] = {{"demonstration", 24, true, 0, 6.5f}, {"break", 36, false, 4, 6.0f},
                          {"short latency", 36, true, 0, 3.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSyntheticStudy study;
        study.m_channels = c.channels;
        study.m_restMark = c.restMark;
        study.m_breakLength = c.breakLength;
        study.m_distalLatency = c.dl;
        Load(study, [] {}, true);  // as the demonstration study is written
        window.viewTop = 40;
        window.viewBottom = 640;
        std::vector<analysedstudy> runs;
        for (int count = 1; count <= 3; ++count) {
            ASSERT_EQ(loader.LoadStudyFile(path, "heso", 0), 1);
            PlaceGeneratedLandmarks();
            bool analysed = false;
            for (int run = 0; run < count; ++run)
                analysed = CAutoAnalysis().AutoAnalysis(window).analysed;
            runs.push_back(Analysed(analysed));
        }
        const analysedstudy& once = runs[0];
        ASSERT_FALSE(once.records.empty());
        for (size_t k = 1; k < runs.size(); ++k) {
            ASSERT_EQ(runs[k].records.size(), once.records.size());
            for (size_t i = 0; i < once.records.size(); ++i)
                EXPECT_EQ(RecordDifferences(once.records[i], runs[k].records[i]), "")
                    << "mark " << i << " after " << k + 1 << " runs";
            EXPECT_EQ(runs[k].summaries, once.summaries) << k + 1 << " runs";
            EXPECT_EQ(runs[k].diagnosis, once.diagnosis) << k + 1 << " runs";
        }
        // The IRP and intrabolus windows run from the UES nadir to 3 s after and 3 s before the
        // end of this run's distal contraction, or 8 and 7 s when it ends within 7 s of the
        // nadir, or 10 s when it ends later than that.
        int swallows = 0;
        for (const CESOProperty& r : once.records) {
            if (r.m_markKind.Left(13) == "Rest Pressure")
                continue;
            ++swallows;
            const int n = r.m_uesNadirSample, t = FirstContractionEnd(r);
            ASSERT_GT(t, n) << "swallow " << swallows;
            EXPECT_EQ(r.m_uesMarkerSample, n);
            EXPECT_EQ(r.m_residualLineX1, n);
            if (t - n < 140) {
                EXPECT_EQ(r.m_uesMarkerSample2, n + 160);
                EXPECT_EQ(r.m_residualLineX2, n + 140);
            } else if (t > n + 200) {
                EXPECT_EQ(r.m_uesMarkerSample2, n + 200);
                EXPECT_EQ(r.m_residualLineX2, n + 200);
            } else {
                EXPECT_EQ(r.m_uesMarkerSample2, t + 60);
                EXPECT_EQ(r.m_residualLineX2, t - 60);
            }
        }
        EXPECT_GT(swallows, 0);
    }
}

TEST_F(AutoAnalysisTest, MarkWithoutStomachPositionsHasNoGastricPressureToSubtract)
{
    // The stomach positions of mark 0 labelled as LES: its LES channels rest at 30 and 5 mmHg.
    CSyntheticStudy study;
    study.m_swallows = 2;
    Load(study);
    for (int p = 0; p < kMaxAnalysisChannels; ++p)
        if (g_eventRegions[0].m_regionLabels[p] == "胃内")
            g_eventRegions[0].m_regionLabels[p] = "LES";
    CAutoAnalysis analysis;
    for (int run = 0; run < 2; ++run) {
        analysis.AutoAnalysis(window);
        EXPECT_EQ(g_esoResults[0].m_gastricPressure, 0.0f);
        EXPECT_GT(g_esoResults[0].m_lesRestPressure, 5.0f);
        EXPECT_LT(g_esoResults[0].m_lesRestPressure, 30.0f);
    }
}

TEST_F(AutoAnalysisTest, RestMarkModeAndAveragedMode)
{
    CSyntheticStudy study;
    study.m_swallows = 3;
    Load(study);
    CAutoAnalysis analysis;
    // No selected "Rest Pressure" mark: the summaries are 0, the swallows keep their own.
    window.restPressureMode = 1;
    analysis.AutoAnalysis(window);
    EXPECT_FALSE(g_restMarkFound);
    EXPECT_EQ(g_lesRestPressure, 0.0f);
    EXPECT_NEAR(g_esoResults[0].m_uesRestPressure, g_esoResults[1].m_uesRestPressure, 1.0f);
    EXPECT_GT(g_esoResults[0].m_uesRestPressure, 0.0f);
    // Averaged over the swallows.
    window.restPressureMode = 0;
    analysis.AutoAnalysis(window);
    float mean = 0;
    for (int i = 0; i < 3; ++i)
        mean += g_esoResults[i].m_uesRestPressure / 3;
    EXPECT_NEAR(g_uesRestPressure, mean, 1e-3f);
}

TEST_F(AutoAnalysisTest, NoMarksIsRefusedAndTheWaveformPageIsRedrawn)
{
    CSyntheticStudy study;
    study.m_swallows = 2;
    Load(study);
    std::vector<markitem> marks = g_marks;
    g_marks.clear();
    boxes.Allow(2);
    CAutoAnalysis analysis;
    EXPECT_FALSE(analysis.AutoAnalysis(window).analysed);
    int mouseMode = 0;
    analysis.ManualAnalysis(window, mouseMode);
    EXPECT_EQ(mouseMode, 0);
    const std::vector<CString> shown = boxes.Take();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], "未发现事件标记，不能分析!");

    g_marks = marks;
    window.showsTopography = false;
    const analysisoutcome outcome = analysis.AutoAnalysis(window);
    EXPECT_EQ(outcome.redraw, kRedrawWaveform);
    EXPECT_FALSE(outcome.createFeaturePictures);
    analysis.ManualAnalysis(window, mouseMode);
    EXPECT_EQ(mouseMode, 1);
    window.diagramShown = true;
    window.showsTopography = true;
    EXPECT_EQ(analysis.AutoAnalysis(window).redraw, kRedrawDiagramCloud);
}

TEST_F(AutoAnalysisTest, UnselectedSwallowGetsRestPressuresButNoMetrics)
{
    CSyntheticStudy study;
    study.m_swallows = 2;
    Load(study);
    g_marks[1].m_inUse = 0;
    g_esoResults[1].m_irp = -5.0f;
    CAutoAnalysis analysis;
    analysis.AutoAnalysis(window);
    EXPECT_EQ(g_esoResults[1].m_irp, -5.0f);
    EXPECT_GT(g_esoResults[1].m_uesRestPressure, 0.0f);
    EXPECT_GT(g_esoResults[1].m_dci, 0.0f);
    // Without the DCI option the DCI keeps its value.
    g_esoResults[1].m_dci = 7.0f;
    window.showDci = false;
    analysis.AutoAnalysis(window);
    EXPECT_EQ(g_esoResults[1].m_dci, 7.0f);
}

TEST(LesRelaxPercent, Bands)
{
    EXPECT_EQ(LesRelaxPercent(8.0f, 50.0f), 100.0f);
    EXPECT_FLOAT_EQ(LesRelaxPercent(10.0f, 6.5f), 50.0f);
    EXPECT_EQ(LesRelaxPercent(10.0f, 13.0f), 0.0f);
    EXPECT_FLOAT_EQ(LesRelaxPercent(20.0f, 5.0f), 75.0f);
    EXPECT_EQ(LesRelaxPercent(20.0f, 20.0f), 0.0f);
}

TEST(DiagnosisText, UesStudySentences)
{
    uesstudysummary s;
    s.count = 3;
    s.restPressure = 50;
    s.residualPressure = 12;
    s.relaxDurationMs = 600;
    s.pharynx8Peak = 80.25f;
    s.pharynx5Peak = 60;
    s.coordinatedCount = 2;
    EXPECT_EQ(CDiagnosisText::BuildUesStudyText(s),
              "UES静息压正常，松弛残余压增高，松弛持续时间正常；咽腔收缩压力峰值(UES中心以上8cm):80.2mmHg，"
              "咽腔收缩压力峰值(UES中心以上5cm):60.0mmHg；有1次吞咽UES松弛和咽腔收缩协调性较差。\n"
              "UES松弛功能减弱，UES松弛和咽腔收缩协调性欠佳。");
    s.residualPressure = 11.9f;
    s.coordinatedCount = 3;
    s.restPressure = 33.9f;
    s.relaxDurationMs = 1021;
    EXPECT_EQ(CDiagnosisText::BuildUesStudyText(s),
              "UES静息压降低，松弛残余压正常，松弛持续时间增加；咽腔收缩压力峰值(UES中心以上8cm):80.2mmHg，"
              "咽腔收缩压力峰值(UES中心以上5cm):60.0mmHg；UES松弛和咽腔收缩协调性正常。\n"
              "UES松弛功能减弱，UES松弛和咽腔收缩协调性正常。");
}

TEST(DiagnosisText, UesSummaryTakesSelectedMarksWithVelocityAndDuration)
{
    g_marks.assign(3, markitem());
    for (int i = 0; i < 3; ++i) {
        CESOProperty& r = g_esoResults[i];
        r.Reset();
        r.m_markKind = "UES Manometry";
        r.m_uesValue7 = 2.0f;
        r.m_uesRelaxDurationMs = 500 + 100 * i;
        r.m_uesRestPressure = 40.0f + i;
        r.m_uesNadirSample = 100;
        r.m_uesRelaxOnset = 90;
        r.m_uesRelaxEnd = 140;  // band of 10 samples around the nadir
        r.m_pharynx5PeakSample = 110;
    }
    g_esoResults[2].m_pharynx5PeakSample = 111;
    g_esoResults[1].m_uesValue7 = 0;  // no front velocity: left out
    const uesstudysummary s = CDiagnosisText::ComputeUesResults();
    EXPECT_EQ(s.count, 2);
    EXPECT_EQ(s.relaxDurationMs, 600);
    EXPECT_FLOAT_EQ(s.restPressure, 41.0f);
    EXPECT_EQ(s.coordinatedCount, 1);
    g_marks.clear();
    for (CESOProperty& r : g_esoResults)
        r.Reset();
}

TEST(DiagnosisText, NotAnalysedOrWithoutMarks)
{
    MessageBoxes boxes;
    boxes.Begin();
    g_marks.clear();
    CString report = "x", conclusion = "y";
    boxes.Allow(1);
    EXPECT_EQ(CDiagnosisText::BuildDiagnosisText(false, false, report, conclusion), "");
    EXPECT_TRUE(report.IsEmpty() && conclusion.IsEmpty());
    EXPECT_EQ(boxes.Take().size(), 1u);
    EXPECT_EQ(CDiagnosisText::BuildDiagnosisText(true, false, report, conclusion), "");
    // Analysed oesophageal study with an unknown standard stays "还未分析"; other types show
    // their title and the "建设中..." text.
    g_marks.assign(1, markitem());
    g_testType = "食管测压";
    g_diagnosisStandard = 1999;
    EXPECT_EQ(CDiagnosisText::BuildDiagnosisText(true, false, report, conclusion), " 还未分析\n ");
    g_testType = "ODDIS测压";
    boxes.Allow(1);
    CDiagnosisText::DiagnosisResult(true, false);
    const std::vector<ShownMessageBox>& shown = UiScript::MessageBoxes();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().text, "建设中...");
    EXPECT_EQ(shown.back().caption, "Zefra-高分辨率ODDIS动力诊断提示...");
    g_testType = "食管测压";
    g_marks.clear();
    boxes.End();
}

namespace {

// Marks of one kind each at the given samples, with their kinds in their annotations.
void PlaceMarks(const std::vector<std::pair<int, const char*>>& marks)
{
    g_marks.clear();
    for (const auto& [sample, kind] : marks) {
        markitem mark;
        mark.m_inUse = 1;
        mark.m_sample = sample;
        markstruct entry;
        entry.m_kind = kind;
        mark.m_annotations.push_back(entry);
        g_marks.push_back(mark);
    }
}

class AutoAnalysisBranches : public ::testing::Test {
protected:
    void SetUp() override
    {
        boxes.Begin();
        g_pressureSensorCount = 8;
        g_sampleCount = 4000;
        g_pressureVectors.assign(8, std::vector<int>(4000, 20));
        for (int c = 0; c < 8; ++c)
            for (int t = 0; t < 4000; ++t)
                g_pressureVectors[c][t] = c * 10 + t % 7;
        g_analysisSetup.ageMode = 0;
    }
    void TearDown() override
    {
        EXPECT_TRUE(boxes.Take().empty());
        boxes.End();
        g_marks.clear();
        g_testType = "食管测压";
    }
    MessageBoxes boxes;
    analysiswindowstate window;
};

}  // namespace

TEST_F(AutoAnalysisBranches, AnorectalWindowsFollowTheNextMarkAndTheLastOneGetsItsMinimum)
{
    g_testType = "肛直肠测压";
    PlaceMarks({{1000, "Defecation"}, {1150, "Contraction"}, {1700, "Defecation"}, {3000, "Contraction"}});
    g_anoResults[0].m_windowLength = 400;
    g_anoResults[1].m_windowLength = 200;
    g_anoResults[1].m_windowStart = 900;  // a stale start: the mark's own sample counts
    g_anoResults[2].m_windowLength = 123;
    g_anoResults[3].m_windowLength = 25;
    const analysisoutcome outcome = CAutoAnalysis().AutoAnalysis(window);
    EXPECT_TRUE(outcome.analysed);
    EXPECT_EQ(g_anoResults[0].m_windowStart, 1000);
    EXPECT_EQ(g_anoResults[0].m_windowLength, 150);
    EXPECT_EQ(g_anoResults[1].m_windowLength, 400);  // 550 samples to the next: capped
    EXPECT_EQ(g_anoResults[2].m_windowLength, 123);  // a length set by hand stays
    EXPECT_EQ(g_anoResults[3].m_windowLength, 40);
    EXPECT_EQ(g_anoResults[3].m_markSample, 3000);
    EXPECT_EQ(g_anoResults[1].m_kind, "Contraction");
}

// A study just opened has no mark samples and no colonic result codes in its records: the
// first run measures the anorectal events at their marks, and classifies the colonic
// contraction marks that are not classified yet.
TEST_F(AutoAnalysisBranches, FirstRunOnAStudyJustOpenedMeasuresAtTheMarks)
{
    CSyntheticAnorectalStudy anorectal;
    anorectal.Build();
    for (CANOProperty& r : g_anoResults)
        r.m_markSample = 0;
    CAutoAnalysis().AutoAnalysis(window);
    EXPECT_TRUE(g_rairPresent);
    EXPECT_EQ(g_rairMinVolume, 20);
    EXPECT_GT(g_squeezeMaxPressure, 100);
    for (CANOProperty& r : g_anoResults)
        r = CANOProperty();

    CSyntheticColonStudy colon;
    colon.Build();
    g_displayDepths[0] = colon.DepthOf(colon.m_channels - 1);
    g_displayDepths[1] = colon.DepthOf(colon.m_channels - 2);
    // A HAPC the user has set to not propagated keeps that class.
    int firstHapc = 0;
    while (g_colResults[firstHapc].m_kind != "HAPCs")
        ++firstHapc;
    g_colResults[firstHapc].m_resultCode = 103;
    CAutoAnalysis().AutoAnalysis(window);
    EXPECT_EQ(g_colResults[firstHapc].m_resultCode, 103);
    EXPECT_EQ(g_colHapcs.size(), 3u);
    EXPECT_EQ(g_colLapcs.size(), 4u);
    for (CCOLProperty& r : g_colResults)
        r = CCOLProperty();
    ReleaseStudyArrays();
}

TEST_F(AutoAnalysisBranches, AnnotationMarksCaptureTheirChannelsAtTheMark)
{
    g_testType = "ODDIS测压";
    PlaceMarks({{1310, "分析标注"}, {2000, "分析标注"}});
    for (int i = 0; i < 2; ++i) {
        g_oddiResults[i] = CODDIProperty();
        g_oddiResults[i].m_kind = "分析标注";
        g_oddiResults[i].m_itemSelected[2] = true;
    }
    g_oddiResults[0].m_included = true;
    g_marks[0].m_text = "注释";
    CAutoAnalysis().AutoAnalysis(window);
    EXPECT_EQ(g_oddiResults[0].m_sample, 1310);
    EXPECT_EQ(g_oddiResults[0].m_timeText, "00:01:05");
    EXPECT_EQ(g_oddiResults[0].m_markText, "注释");
    EXPECT_EQ(g_oddiResults[0].m_channelValues[2], (float)(20 + 1310 % 7));
    EXPECT_EQ(g_oddiResults[0].m_channelValues[1], 0.0f);
    EXPECT_EQ(g_oddiResults[1].m_sample, 0);  // not included

    // Colonic studies keep up to 1000 records; a mark beyond 100 is captured too.
    g_testType = "结肠测压";
    std::vector<std::pair<int, const char*>> marks(150, {10, "Eat"});
    marks[120] = {3605, "分析标注"};
    PlaceMarks(marks);
    g_colResults[120] = CCOLProperty();
    g_colResults[120].m_included = true;
    g_colResults[120].m_channelSelected[7] = true;
    CAutoAnalysis().AutoAnalysis(window);
    EXPECT_EQ(g_colResults[120].m_annotationSample, 3605);
    EXPECT_EQ(g_colResults[120].m_annotationTime, "00:03:00");
    EXPECT_EQ(g_colResults[120].m_channelValue[7], (float)(70 + 3605 % 7));
}

TEST(TimeText, HoursMinutesSecondsAndMilliseconds)
{
    EXPECT_EQ(FormatTimeText(0.0f), "00:00:00");
    EXPECT_EQ(FormatTimeText(3725.25f), "01:02:05.250");
    EXPECT_EQ(FormatTimeText(36000.0f), "10:00:00");
}
