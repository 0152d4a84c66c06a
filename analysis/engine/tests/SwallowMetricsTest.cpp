/*
 * Draws pressure waves into an artificial study and checks what CDataDeal measures in them. Tests
 * that need samples construct a SwallowStudy first, shape single positions with Fill and Wave, and
 * then run the whole swallow analysis or one metric. Inputs and results share the global result
 * records, so a metric tested alone gets the fields it reads filled in by hand. Times are counted
 * at 20 samples per second.
 */
#include <gtest/gtest.h>

#include "analysis/engine/DataDeal.h"
#include "analysis/engine/tests/MessageBoxes.h"
#include "analysis/engine/tests/SwallowStudy.h"

namespace {

const int kS = 400;
const int kBodyProbe = 9;  // a body position in the middle of the body

// One body position carries a wave; the UES relaxes so that the nadir is kS + 24.
class BodyContraction : public ::testing::Test {
protected:
    BodyContraction() : study(2000, kS)
    {
        // The analysis finds the nadir at 424, towards the end of this dip, and the analysis
        // window ends 200 samples after it, at 624.
        for (int p = SwallowStudy::kFirstUes; p <= SwallowStudy::kLastUes; ++p)
            SwallowStudy::Fill(p, kS + 5, kS + 25, 5);
    }
    // Call it after the waves are drawn. The reference is to the shared record, so values set
    // there beforehand are what the analysis starts from.
    const CESOProperty& Analyse()
    {
        deal.AnalyzeEsophagealSwallow(kS, 0, 0, g_sampleCount);
        return SwallowStudy::Record();
    }
    SwallowStudy study;
    CDataDeal deal;
    MessageBoxes boxes;
};

}  // namespace

TEST_F(BodyContraction, ShortContractionIsWidenedByOneSecondEachSide)
{
    // Above 35 mmHg (30 % of the way from 5 to 105) for 2.5 s.
    const int k = kS + 200;
    // The wave falls by 2 per sample to 57 at 24 samples from the peak and then drops to 5, so the
    // 35 mmHg limit is crossed 25 samples out on each side. Widening adds 20 more: the start is
    // 600 - 45 = 555 and the duration 90 / 20 = 4.5 s.
    SwallowStudy::Wave(kBodyProbe, k, 105, 2.0f, 24);
    const CESOProperty& r = Analyse();
    const int c = SwallowStudy::Channel(kBodyProbe);
    EXPECT_EQ(r.m_uesNadirSample, kS + 24);
    EXPECT_EQ(r.m_peakSample[c], k);
    EXPECT_EQ(r.m_contractionStart[c], k - 25 - 20);
    EXPECT_FLOAT_EQ(r.m_contractionDuration[c], 4.5f);
    EXPECT_FLOAT_EQ(r.m_restLevel[c], 5.0f);
    EXPECT_FLOAT_EQ(r.m_peakAmplitude[c], 100.0f);
    EXPECT_TRUE(r.m_contracted[c]);
    EXPECT_EQ(r.m_startPressure[c], 5);
    EXPECT_EQ(r.m_endPressure[c], 5);
    EXPECT_EQ(r.m_channelRegion[c], 102);
}

TEST_F(BodyContraction, LongContractionIsCutToSevenSecondsEachSideOfThePeak)
{
    // Above 65 mmHg for 20 s, with a flank of about 0.7 mmHg per sample.
    const int k = kS + 300;
    // At 200 samples from the peak the wave is still at 205 - 0.697 * 200 = 65.6, just above the
    // limit 5 + 0.3 * 200 = 65. The cut leaves 140 samples on each side, 280 / 20 = 14 s.
    SwallowStudy::Wave(kBodyProbe, k, 205, 0.697f, 200);
    const CESOProperty& r = Analyse();
    const int c = SwallowStudy::Channel(kBodyProbe);
    EXPECT_EQ(r.m_peakSample[c], k);
    EXPECT_EQ(r.m_contractionStart[c], k - 140);
    EXPECT_FLOAT_EQ(r.m_contractionDuration[c], 14.0f);
}

TEST_F(BodyContraction, RegionCodesAndSphincterReferences)
{
    CESOProperty& r = SwallowStudy::Record();
    // Both levels start at -100, so the values checked below must come from this analysis. The LES
    // level is relative to the stomach: 25 - 5 = 20.
    r.m_lesRestPressure = -100;
    r.m_gastricPressure = -100;
    Analyse();
    EXPECT_EQ(r.m_channelRegion[SwallowStudy::Channel(0)], 100);
    EXPECT_EQ(r.m_channelRegion[SwallowStudy::Channel(SwallowStudy::kFirstLes)], 103);
    EXPECT_EQ(r.m_channelRegion[SwallowStudy::Channel(SwallowStudy::kFirstStomach)], 104);
    // LES 25 and stomach 5 in the 5 s before the mark.
    EXPECT_FLOAT_EQ(r.m_gastricPressure, 5.0f);
    EXPECT_FLOAT_EQ(r.m_lesRestPressure, 20.0f);
    EXPECT_EQ(r.m_lesPreWindowStart, kS - 100);
    EXPECT_FLOAT_EQ(r.m_lesPreWindowSeconds, 5.0f);
    // Channels run against positions, so the first LES channel belongs to the last LES position.
    EXPECT_EQ(deal.m_lesFirstChannel, SwallowStudy::Channel(SwallowStudy::kLastLes));
    EXPECT_EQ(deal.m_lesLastChannel, SwallowStudy::Channel(SwallowStudy::kFirstLes));
    EXPECT_EQ(deal.m_uesFirstChannel, SwallowStudy::Channel(SwallowStudy::kLastUes));
    EXPECT_FLOAT_EQ(r.m_analysisWindowEnd, kS + 24 + 200.0f);
}

TEST_F(BodyContraction, MoreThan36ChannelsAreRefused)
{
    g_pressureSensorCount = 37;
    boxes.Begin();
    boxes.Allow(1);
    deal.AnalyzeEsophagealSwallow(kS, 0, 0, g_sampleCount);
    EXPECT_EQ(boxes.Take(), std::vector<CString>{"测压通道超过本设备限制,请联系厂商"});
    boxes.End();
    // The nadir would be 424 had the analysis run; 0 shows that it stopped before storing one.
    EXPECT_EQ(SwallowStudy::Record().m_uesNadirSample, 0);
}

TEST(SwallowMetricsBounds, SwallowAtTheEndOfTheRecordingStaysInside)
{
    // Only 30 samples follow the mark. The first wave would reach sample 469 of 450 and the second
    // would begin at -21, so both ends of the recording are tried.
    SwallowStudy study(450, 420);
    SwallowStudy::Wave(kBodyProbe, 445, 105, 2.0f, 24);
    SwallowStudy::Wave(SwallowStudy::kFirstBody, 3, 105, 2.0f, 24);
    CDataDeal deal;
    deal.AnalyzeEsophagealSwallow(420, 0, 0, g_sampleCount);
    const CESOProperty& r = SwallowStudy::Record();
    for (int c = 0; c < SwallowStudy::kPositions; ++c) {
        EXPECT_LT(r.m_peakSample[c], 450) << c;
        EXPECT_GE(r.m_contractionStart[c], 0) << c;
    }
}

TEST(ContractionCode, FailedRapidBreaksAndIntact)
{
    SwallowStudy study;
    CESOProperty& r = SwallowStudy::Record();
    CDataDeal deal;
    // Body positions 5 .. 14; the transition zone line at 27.5 cm puts t at position 7.
    auto contract = [&](int from, int to) {
        // Every body position is rewritten, amplitude and flag together, so no case inherits the
        // pattern of the one before.
        for (int p = SwallowStudy::kFirstBody; p <= SwallowStudy::kLastBody; ++p) {
            const bool on = p >= from && p <= to;
            r.m_peakAmplitude[SwallowStudy::Channel(p)] = on ? 50.0f : 10.0f;
            r.m_contracted[SwallowStudy::Channel(p)] = on;
        }
    };
    struct Case { int from, to; float velocity, breakLength; int code; };
    const Case cases[] = {
        {5, 6, 9.0f, 0.0f, 104},    // 2 of 10 contracted
        {5, 7, 3.0f, 0.0f, 103},    // 3 of 10: not failed; the last body position is weak
        {5, 14, 9.0f, 1.0f, 101},   // rapid
        {5, 14, 9.0f, 6.0f, 100},   // fast but with the previous large break: not rapid
        {5, 14, 3.0f, 0.0f, 100},   // intact
    };
    for (const Case& c : cases) {
        contract(c.from, c.to);
        r.m_peakVelocity = c.velocity;
        r.m_breakLength = c.breakLength;
        EXPECT_EQ(deal.ClassifyContraction(0), c.code) << c.from << "-" << c.to;
    }
    contract(5, 14);
    r.m_peakVelocity = 3.0f;
    // The amplitude here stays at 50; clearing the flag alone makes the gap that changes the code
    // from 100 to 102.
    r.m_contracted[SwallowStudy::Channel(10)] = false;
    EXPECT_EQ(deal.ClassifyContraction(0), 102);

    // A quarter of the body positions: failed whatever the velocity.
    for (int p = 13; p <= SwallowStudy::kLastBody; ++p)
        g_eventRegions[0].m_regionLabels[p] = "LES";
    // The body now has the 8 positions 5 to 12, and 2 of 8 is 25 %. With the 3 of 10 above, this
    // places the limit for a failed swallow between 25 % and 30 %.
    contract(5, 6);
    r.m_peakVelocity = 9.0f;
    EXPECT_EQ(deal.ClassifyContraction(0), 104);
}

TEST(FrontVelocity, FromPeaksAndStartsBetweenTransitionZoneAndLastBodyPosition)
{
    SwallowStudy study;
    CESOProperty& r = SwallowStudy::Record();
    CDataDeal deal;
    for (int p = SwallowStudy::kFirstBody; p <= SwallowStudy::kLastBody; ++p) {
        r.m_peakAmplitude[SwallowStudy::Channel(p)] = 50;
        r.m_peakSample[SwallowStudy::Channel(p)] = 1000 + 10 * p;
        r.m_contractionStart[SwallowStudy::Channel(p)] = 900 + 20 * p;
    }
    // Both start at -1 so that a value the call did not write would be noticed.
    float onset = -1, zero = -1;
    // From position 7 to 14: 7 cm in 70 samples (3.5 s) and 140 samples (7 s).
    EXPECT_FLOAT_EQ(deal.CalcFrontVelocity(0, onset, zero, 0, 0), 2.0f);
    EXPECT_FLOAT_EQ(onset, 1.0f);
    EXPECT_EQ(zero, 0.0f);

    r.m_peakSample[SwallowStudy::Channel(14)] = 0;  // the last one without a peak moves up
    // The time now ends at position 13: 1130 - 1070 = 60 samples or 3 s, over the same 7 cm.
    EXPECT_FLOAT_EQ(deal.CalcFrontVelocity(0, onset, zero, 0, 0), 7.0f / 3.0f);

    // The last peak now comes before the one of position 7 at 1070, so there is no forward time to
    // divide by; both velocities are then reported as 100.
    r.m_peakSample[SwallowStudy::Channel(13)] = 900;
    EXPECT_FLOAT_EQ(deal.CalcFrontVelocity(0, onset, zero, 0, 0), 100.0f);
    EXPECT_FLOAT_EQ(onset, 100.0f);

    // Peaks of 19 lie just under 20 mmHg. With position 7 and its neighbours this weak, both
    // velocities are 0.
    for (int p = 5; p <= 9; ++p)
        r.m_peakAmplitude[SwallowStudy::Channel(p)] = 19;
    EXPECT_EQ(deal.CalcFrontVelocity(0, onset, zero, 0, 0), 0.0f);
    EXPECT_EQ(onset, 0.0f);
}

TEST(PeristalticBreaks, ProfilePointsBelowTwentyMmHgOnly)
{
    SwallowStudy study;
    CDataDeal deal;
    // Each call sets sample 500 of all body positions again, so the calls do not build on each
    // other.
    auto peaks = [](int p9, int p10) {
        for (int p = SwallowStudy::kFirstBody; p <= SwallowStudy::kLastBody; ++p)
            SwallowStudy::Fill(p, 500, 501, 100);
        SwallowStudy::Fill(9, 500, 501, p9);
        SwallowStudy::Fill(10, 500, 501, p10);
    };
    peaks(20, 23);  // every profile point at or above 20 mmHg
    EXPECT_EQ(deal.CalcPeristalticBreaks(400, 1000, 0), 0.0f);
    // 19 rising to 22: the point of position 9 twice, then 19.1 .. 19.9: 11 points.
    peaks(19, 22);
    // The profile has 30 points per centimetre, so 19 to 22 rises by 0.1 per point; the point at
    // 20.0 no longer counts as weak.
    EXPECT_FLOAT_EQ(deal.CalcPeristalticBreaks(400, 1000, 0), 11 / 30.0f);
    // Two weak positions in a row: 5 mmHg peaks at the rest level break 1 cm and more.
    peaks(5, 5);
    EXPECT_GT(deal.CalcPeristalticBreaks(400, 1000, 0), 1.0f);
    // A range that reaches past both ends of the recording gives the same result as one inside it.
    EXPECT_EQ(deal.CalcPeristalticBreaks(400, 1000, 0), deal.CalcPeristalticBreaks(-50, 100000, 0));
}

TEST(MultiPeak, EarlierPeakAndTroughBeforeTheMainPeak)
{
    SwallowStudy study;
    CESOProperty& r = SwallowStudy::Record();
    CDataDeal deal;
    const int c = SwallowStudy::Channel(kBodyProbe);
    SwallowStudy::Wave(kBodyProbe, 600, 120, 4.0f, 25);  // main peak
    SwallowStudy::Wave(kBodyProbe, 570, 60, 4.0f, 10);   // earlier peak
    // Drawn last because both waves cover this sample and would otherwise leave more than 15 in
    // it.
    SwallowStudy::Fill(kBodyProbe, 578, 579, 15);       // trough between them
    r.m_peakSample[c] = 600;
    EXPECT_TRUE(deal.FindLocalExtremes(0, 0, 0, c));
    // The pressure before the earlier peak is now 30, twice the trough's 15, and the peak is no
    // longer accepted.
    SwallowStudy::Fill(kBodyProbe, 530, 560, 30);       // raised baseline before it
    EXPECT_FALSE(deal.FindLocalExtremes(0, 0, 0, c));
}

TEST(ContinuousSwallows, MeanDciOfTheFirstTwoSelected)
{
    const float dci[] = {100, 300, 900};
    for (int i = 0; i < 4; ++i) {
        g_esoResults[i] = CESOProperty();
        g_esoResults[i].m_markKind = "Continous Swallow";
    }
    // Record 0 is passed over and the third selected one is left out: (100 + 300) / 2 = 200, where
    // all three would give 433. The year selects the field, so 2012 averages 10 and 30.
    g_esoResults[0].m_selected = false;
    for (int i = 1; i < 4; ++i) {
        g_esoResults[i].m_dci = dci[i - 1];
        g_esoResults[i].m_dci2012 = dci[i - 1] / 10;
    }
    CDataDeal deal;
    EXPECT_FLOAT_EQ(deal.MeanContinuousSwallowDci(4, 2014), 200.0f);
    EXPECT_FLOAT_EQ(deal.MeanContinuousSwallowDci(4, 2012), 20.0f);
    EXPECT_EQ(deal.MeanContinuousSwallowDci(0, 2014), -1.0f);
}

TEST(WindowStatistics, RobustLevelLeavesSpikesOut)
{
    SwallowStudy study;
    const int c = SwallowStudy::Channel(kBodyProbe);
    for (int t = 0; t < 100; ++t)
        g_pressureVectors[c][1000 + t] = t % 2 ? 8 : 12;
    for (int t = 100; t < 105; ++t)
        g_pressureVectors[c][1000 + t] = 100;
    CDataDeal deal;
    // The end of the window is passed before its start. The samples alternate between 12 and 8
    // around 10; a plain mean with the five spikes would be 1500 / 105, about 14.3. An empty
    // window gives 0.
    EXPECT_FLOAT_EQ(deal.CalcWindowStatistics(1105, 1000, c), 10.0f);
    EXPECT_FLOAT_EQ(deal.CalcWindowStatistics(1000, 1000, c), 0.0f);
    EXPECT_FLOAT_EQ(deal.CalcWindowStatistics(500, 400, c), 5.0f);
}

TEST_F(BodyContraction, LesNadirAndRelaxationSamples)
{
    // The dip lasts 60 samples, exactly the 3 s of the nadir window, so the lowest window starts
    // where the dip does.
    SwallowStudy::Fill(SwallowStudy::kFirstLes, kS + 100, kS + 160, 5);
    SwallowStudy::Fill(SwallowStudy::kLastLes, kS + 100, kS + 160, 5);
    const int k = kS + 200;
    SwallowStudy::Wave(kBodyProbe, k, 105, 2.0f, 24);
    // Set before Analyse(), because the relaxation sample is searched in the contraction of this
    // channel. That contraction starts at 555 with 5 mmHg and first reaches 20 at 576, where the
    // wave begins.
    deal.m_tzShown = true;
    deal.m_tzChannel = SwallowStudy::Channel(kBodyProbe);
    const CESOProperty& r = Analyse();
    EXPECT_EQ(r.m_lesNadir3sSample, kS + 100);
    // The first sample of the widened contraction at 20 mmHg or more.
    EXPECT_EQ(r.m_lesRelaxSample, k - 24);
    EXPECT_EQ(r.m_lesRiseSample2012, 0);  // the probe is no LES position
}

TEST(DistalPeak, FirstLargestMeanOfTheDistalBody)
{
    SwallowStudy study;
    // Transition zone at position 7, LES from 15: positions 7 .. 13 are averaged.
    for (int p = 7; p <= 13; ++p) {
        SwallowStudy::Fill(p, 1100, 1101, 50);
        SwallowStudy::Fill(p, 1200, 1201, 50);
    }
    CDataDeal deal;
    // The means at 1100 and 1200 are equal and the earlier one wins; starting at 1150 leaves the
    // second. An empty range returns 0, as does a transition zone line that leaves no position to
    // average.
    EXPECT_EQ(deal.FindDistalPeakSample(1000, 1300, 0), 1100);
    EXPECT_EQ(deal.FindDistalPeakSample(1150, 1300, 0), 1200);
    EXPECT_EQ(deal.FindDistalPeakSample(1000, 1000, 0), 0);
    SwallowStudy::SetLine(CRegionProperty::kTransitionZone, 1.0f);  // above every position
    EXPECT_EQ(deal.FindDistalPeakSample(1000, 1300, 0), 0);
}
