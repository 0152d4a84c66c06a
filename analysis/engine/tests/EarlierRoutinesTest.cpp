// The earlier swallow-classification routines of the analysis class.
#include <gtest/gtest.h>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/engine/DataDeal.h"
#include "analysis/engine/EsoDiagnosis.h"
#include "analysis/engine/EsoSummary.h"
#include "analysis/engine/tests/MessageBoxes.h"
#include "analysis/engine/tests/SwallowStudy.h"

namespace {

// Ten wet swallows on the layout of SwallowStudy, every one with the region lines of mark 0
// and body channels marked with region code 102 (transition zone at position 7).
class EarlierRoutines : public ::testing::Test {
protected:
    static constexpr int kSwallows = 10;

    void SetUp() override
    {
        boxes.Begin();
        g_irpUpperLimit = 15.0f;
        g_distalLatencyLimit = 4.5f;
        g_diagnosisStandard = 2014;
        for (int i = 0; i < kSwallows; ++i) {
            // The SwallowStudy member is constructed before SetUp runs, so region record 0 is
            // already filled and can be copied to the others.
            g_eventRegions[i] = g_eventRegions[0];
            CESOProperty& r = g_esoResults[i];
            r = CESOProperty();
            r.m_markKind = "Wet Swallow 5ml";
            // Code 104 is the starting state for the ten swallows; tests overwrite it on the first
            // few, and the rest keep it.
            r.m_contractionCode = 104;
            for (int p = SwallowStudy::kFirstBody; p <= SwallowStudy::kLastBody; ++p)
                r.m_channelRegion[SwallowStudy::Channel(p)] = 102;
        }
    }
    void TearDown() override
    {
        // A box left untaken fails the test, so a test that expects one has to take it itself.
        EXPECT_TRUE(boxes.Take().empty());
        boxes.End();
        // The records are global and would carry their values into tests of other fixtures.
        for (CESOProperty& r : g_esoResults)
            r.Reset();
    }
    // Changes the first count records and leaves the others as they are, so the effects of
    // successive calls add up within a test. The setter is a plain function pointer, so the
    // lambdas passed in cannot capture anything.
    static void Each(int count, void (*set)(CESOProperty&))
    {
        for (int i = 0; i < count; ++i)
            set(g_esoResults[i]);
    }
    static void SetDistalAmplitude(CESOProperty& r, float amplitude)
    {
        for (int p = 7; p <= SwallowStudy::kLastBody; ++p)
            r.m_peakAmplitude[SwallowStudy::Channel(p)] = amplitude;
    }

    // Constructed before and destroyed after the other members, so the study stays in place while
    // SetUp and TearDown run.
    SwallowStudy study;
    MessageBoxes boxes;
    CDataDeal deal;
    CString text;
};

}  // namespace

TEST_F(EarlierRoutines, SentencesOnRestPressureOutflowAndContractions)
{
    deal.BuildLesRestText(0, text);
    EXPECT_EQ(text, "未发现有吞咽检查标记");
    // 13.0 still counts as normal, while 43.1 below does not.
    g_lesRestPressure = 13.0f;
    deal.BuildLesRestText(kSwallows, text);
    EXPECT_EQ(text, "下食管括约肌静息压力正常");
    g_lesRestPressure = 43.1f;
    deal.BuildLesRestText(kSwallows, text);
    EXPECT_EQ(text, "下食管括约肌静息压力不正常");

    // An IRP equal to the limit of 15 is enough for this rule.
    Each(kSwallows, [](CESOProperty& r) { r.m_irp2012 = 15.0f; });
    Each(3, [](CESOProperty& r) { r.m_contractionCode = 100; });
    EXPECT_FALSE(deal.TestEgjOutflow(kSwallows, text));
    // Three of ten swallows with code 100 are too few and four are enough; the other six keep code
    // 104.
    Each(4, [](CESOProperty& r) { r.m_contractionCode = 100; });
    EXPECT_TRUE(deal.TestEgjOutflow(kSwallows, text));
    EXPECT_EQ(text, "EGJ出口梗阻");

    Each(kSwallows, [](CESOProperty& r) { r.m_dci2012 = 5001.0f; });
    deal.BuildHypercontractileText(text, kSwallows);
    EXPECT_EQ(text, "胡桃夹食管");
    // One swallow at exactly 8000 changes the name, although the mean is only about 5301.
    g_esoResults[9].m_dci2012 = 8000.0f;
    deal.BuildHypercontractileText(text, kSwallows);
    EXPECT_EQ(text, "Jackhammer食管");

    // Record 3 still has code 100 from the outflow step, so three of ten carry code 101.
    Each(3, [](CESOProperty& r) { r.m_contractionCode = 101; });
    g_esoResults[3].m_selected = false;  // counted whether selected or not
    deal.BuildDiffuseSpasmText(text, kSwallows);
    // The text still held the previous sentence, so an empty result shows that the routine clears
    // it.
    EXPECT_EQ(text, "");
    g_esoResults[3].m_contractionCode = 101;
    deal.BuildDiffuseSpasmText(text, kSwallows);
    EXPECT_EQ(text, "弥漫性食管痉挛");
}

TEST_F(EarlierRoutines, EgjRelaxationByIntrabolusPressure)
{
    Each(kSwallows, [](CESOProperty& r) { r.m_eSleeveNadir = 13.0f; });
    // Four of ten swallows at 15 give the mild grade, and the same four at 30 the severe one; the
    // other six stay at their reset value.
    Each(4, [](CESOProperty& r) { r.m_ibp = 15.0f; });
    deal.BuildEgjRelaxationText(text, kSwallows);
    EXPECT_EQ(text, "EGJ轻度松弛不良");
    Each(4, [](CESOProperty& r) { r.m_ibp = 30.0f; });
    deal.BuildEgjRelaxationText(text, kSwallows);
    EXPECT_EQ(text, "EGJ重度松弛不良");
    // The high intrabolus pressures remain, but a nadir of 12.9 instead of 13 already suppresses
    // the sentence.
    Each(kSwallows, [](CESOProperty& r) { r.m_eSleeveNadir = 12.9f; });
    deal.BuildEgjRelaxationText(text, kSwallows);
    EXPECT_EQ(text, "");
}

TEST_F(EarlierRoutines, AchalasiaClassesAndText)
{
    g_lesRestPressure = 40.0f;
    // Code 104 from SetUp and no body amplitudes stand for a silent body, which together with the
    // high IRP gives type I.
    Each(kSwallows, [](CESOProperty& r) { r.m_irp2012 = 30.0f; });
    deal.BuildAchalasiaText(kSwallows, text);
    EXPECT_EQ(text, "贲门失迟缓症Ⅰ型");

    // Simultaneous swallows with a pressurised body: classes 3 and 2.
    Each(kSwallows, [](CESOProperty& r) {
        r.m_contractionCode = 101;
        SetDistalAmplitude(r, 60.0f);
    });
    int swallowClass = 0;
    deal.ClassifyAchalasiaSwallow(0, swallowClass);
    EXPECT_EQ(swallowClass, 2);
    // Only swallow 0 moves to class 3. The other nine stay in class 2, so the text below still
    // names type II, and both classes count as pressurised in the share of 1.0.
    SetDistalAmplitude(g_esoResults[0], 180.0f);
    deal.ClassifyAchalasiaSwallow(0, swallowClass);
    EXPECT_EQ(swallowClass, 3);
    deal.BuildAchalasiaText(kSwallows, text);
    EXPECT_EQ(text, "贲门失迟缓症Ⅱ型");
    EXPECT_FLOAT_EQ(deal.CalcPressurizedShare(kSwallows), 1.0f);

    // A peristaltic swallow among them rules achalasia out.
    g_esoResults[5].m_contractionCode = 100;
    deal.BuildAchalasiaText(kSwallows, text);
    EXPECT_EQ(text, "");

    // Without body channels the body counts as failed, with a message.
    for (int& code : g_esoResults[1].m_channelRegion)
        code = 0;
    // The box must be allowed before the call that opens it; taking it afterwards leaves nothing
    // for the check in TearDown.
    boxes.Allow(1);
    EXPECT_TRUE(deal.IsBodyFailed(1, SwallowStudy::kPositions));
    EXPECT_EQ(boxes.Take(), std::vector<CString>{"请调整解剖图UES,LES定位"});
}

TEST_F(EarlierRoutines, WellRelaxedSwallowsGiveANormalRelaxation)
{
    g_lesRestPressure = 40.0f;
    Each(kSwallows, [](CESOProperty& r) { r.m_irp2012 = 5.0f; });
    deal.BuildAchalasiaText(kSwallows, text);
    EXPECT_EQ(text, "湿咽时,下食管括约肌松弛正常");
    // Four of ten at 10 turn the sentence, so good relaxation is judged by a lower bound than the
    // IRP limit of 15.
    Each(4, [](CESOProperty& r) { r.m_irp2012 = 10.0f; });  // below the limit, not relaxed well
    deal.BuildAchalasiaText(kSwallows, text);
    EXPECT_EQ(text, "湿咽时,下食管括约肌松弛不正常");
}

TEST_F(EarlierRoutines, DistalSpasmFromTheRatesOfTheTwoBodyHalves)
{
    // Transition zone at position 7, LES from 15: halves 7-11 and 12-14.
    Each(4, [](CESOProperty& r) {
        for (int p = 7; p <= 14; ++p) {
            r.m_peakAmplitude[SwallowStudy::Channel(p)] = 20.0f + 10.0f * p;
            // Peaks follow one sample apart from position to position, so the contraction arrives
            // almost at once along the body. Amplitudes rise from 90 at position 7 to 160 at
            // position 14.
            r.m_peakSample[SwallowStudy::Channel(p)] = 400 + p;
        }
    });
    deal.BuildDistalSpasmText(text, kSwallows);
    EXPECT_EQ(text, "远端食管弥漫性痉挛");
    // This call is made for its side effect: the routine also sets the global diagnosis limit from
    // the standard in force.
    g_diagnosisStandard = 2022;
    deal.BuildDistalSpasmText(text, kSwallows);
    EXPECT_FLOAT_EQ(g_irpDiagnosisLimit, 13.0f);
}

TEST_F(EarlierRoutines, DoublePeaksThresholdCrossingsAndChannelVelocity)
{
    const int c = SwallowStudy::Channel(8);
    SwallowStudy::Wave(8, 500, 100, 2.0f, 40);
    EXPECT_EQ(deal.IsDoublePeak(400, 700, c), 0);
    // The second peak lies in the same search window 400 to 700, and that alone changes the answer
    // from 0 to 1.
    SwallowStudy::Wave(8, 600, 90, 2.0f, 40);
    EXPECT_EQ(deal.IsDoublePeak(400, 700, c), 1);

    CESOProperty& r = g_esoResults[0];
    const int other = SwallowStudy::Channel(9);
    r.m_contractionStart[c] = 460;
    r.m_contractionStart[other] = 640;
    deal.FindThresholdCrossings(0, c, other, 60);
    EXPECT_EQ(r.m_lesRelaxSample, 480);   // channel c reaches 60 at 500 - 20
    EXPECT_EQ(r.m_lesRiseSample2012, 0);  // channel 9 stays at rest
    // The starts 460 and 640 are 180 samples apart, which is the divisor here.
    EXPECT_FLOAT_EQ(deal.CalcChannelVelocity(0, c, other), 1.0f / 180);
    // Equal starts would make the divisor 0; the routine returns 0 instead.
    r.m_contractionStart[other] = 460;
    EXPECT_EQ(deal.CalcChannelVelocity(0, c, other), 0.0f);
}

TEST_F(EarlierRoutines, MarkIndicesOutsideTheRecordsReadNothing)
{
    for (int i : {-1, kMarkRecordCount, kColonMarkRecordCount - 1}) {
        // The outputs start with values no routine should produce here, so the checks can tell an
        // output that is reset, such as onset and peak, from one left alone, such as swallowClass.
        float unused = 0, onset = 5;
        int peak = 7, swallowClass = 9;
        EXPECT_EQ(deal.CalcResidualPressure(0, 100, unused, i, 2014), 0.0f);
        EXPECT_EQ(deal.CalcIntrabolusPressure(0, 100, unused, i), 0.0f);
        EXPECT_EQ(deal.CalcDci(i, 20, 2014), 0.0f);
        EXPECT_EQ(deal.CalcProximalIntegral(i, 20), 0.0f);
        EXPECT_EQ(deal.ClassifyContraction(i), 0);
        EXPECT_EQ(deal.CalcFrontVelocity(i, onset, unused, 0, 0), 0.0f);
        EXPECT_EQ(onset, 0.0f);
        EXPECT_EQ(deal.CalcPeristalticBreaks(0, 100, i), 0.0f);
        EXPECT_EQ(deal.FindDistalPeakSample(0, 100, i), 0);
        EXPECT_FALSE(deal.FindUesPeakIndex(0, 100, i, peak));
        EXPECT_EQ(peak, 0);
        // This routine returns nothing, so the test shows just that the call comes back.
        deal.AnalyzeUesSwallow(0, 100, i);
        deal.ClassifyAchalasiaSwallow(i, swallowClass);
        EXPECT_EQ(swallowClass, 9);
        EXPECT_EQ(deal.CalcChannelVelocity(i, 1, 2), 0.0f);
    }
}
