/*
 * Checks the upper-sphincter part of a swallow analysis and the wording of its pressure report.
 * SwallowStudy builds a recording in the global study model, the tests overwrite parts of it, and
 * AnalyzeUesSwallow reads it and leaves its results in record 0, which Record() returns by
 * reference. Because that state is global, each swallow test starts from a newly built study. The
 * report text test builds no study and fills twelve result records itself.
 */
#include <gtest/gtest.h>

#include "analysis/engine/DataDeal.h"
#include "analysis/engine/EsoSummary.h"
#include "analysis/engine/tests/SwallowStudy.h"
#include "analysis/studyfile/ReportPrintSettings.h"

namespace {

const int kS = 400;

// A swallow whose UES relaxes to 2 mmHg at kS + 60; the UES is at rest (60 mmHg) before
// kS + 5 and after kS + 95; the pharynx above it contracts at kS + 40.
class UesSwallow : public ::testing::Test {
protected:
    UesSwallow() : study(2000, kS)
    {
        for (int p = SwallowStudy::kFirstUes; p <= SwallowStudy::kLastUes; ++p) {
            SwallowStudy::Fill(p, kS + 5, kS + 95, 10);
            // Written after the 10 mmHg plateau, which would otherwise cover it. Fill leaves out
            // its end sample, so the dip is one sample long.
            SwallowStudy::Fill(p, kS + 60, kS + 61, 2);
            SwallowStudy::Record().m_restLevel[SwallowStudy::Channel(p)] = 60;
        }
        SwallowStudy::Fill(1, kS + 40, kS + 41, 100);
    }
    SwallowStudy study;
    CDataDeal deal;
};

}  // namespace

TEST_F(UesSwallow, NadirOnsetEndAndWindows)
{
    deal.AnalyzeUesSwallow(kS, kS + 200, 0);
    const CESOProperty& r = SwallowStudy::Record();
    EXPECT_EQ(r.m_uesNadirSample, kS + 60);
    EXPECT_FLOAT_EQ(r.m_uesResidualPressure, 2.0f);
    // The onset lies 56 samples before the nadir and the end 35 after: both cut to 30.
    EXPECT_EQ(r.m_uesRelaxOnset, kS + 30);
    EXPECT_EQ(r.m_uesRelaxEnd, kS + 90);
    // One sample lasts 50 ms: 30 samples on each side of the nadir give 1500 ms, and the 60 from
    // onset to end give 3000 ms.
    EXPECT_EQ(r.m_uesOnsetToNadirMs, 1500);
    EXPECT_EQ(r.m_uesRelaxDurationMs, 3000);
    EXPECT_EQ(r.m_uesNadirToEndMs, 1500);
    for (int p = SwallowStudy::kFirstUes; p <= SwallowStudy::kLastUes; ++p)
        EXPECT_EQ(r.m_channelRegion[SwallowStudy::Channel(p)], 101) << p;
    // No contraction start yet: IRP window 160 samples, intrabolus window 140.
    EXPECT_EQ(r.m_uesMarkerSample, kS + 60);
    EXPECT_EQ(r.m_uesMarkerSample2, kS + 220);
    EXPECT_EQ(r.m_residualLineX1, kS + 60);
    EXPECT_EQ(r.m_residualLineX2, kS + 200);
}

TEST_F(UesSwallow, RestLevelOfTheUesComesFromTheFiveSecondsBeforeTheMark)
{
    CESOProperty& r = SwallowStudy::Record();
    // Wipes the 60 mmHg stored by the fixture, so the level has to come from the pressures. Five
    // seconds are 100 samples, and the UES is at rest until kS + 5.
    for (int c = 0; c < SwallowStudy::kPositions; ++c)
        r.m_restLevel[c] = 0;
    deal.AnalyzeUesSwallow(kS, kS + 200, 0);
    EXPECT_FLOAT_EQ(r.m_restLevel[SwallowStudy::Channel(SwallowStudy::kFirstUes)], 60.0f);
    EXPECT_EQ(r.m_uesRelaxOnset, kS + 30);
    EXPECT_EQ(r.m_uesRelaxDurationMs, 3000);
}

TEST_F(UesSwallow, NadirTiesMoveToTheLaterSample)
{
    for (int p = SwallowStudy::kFirstUes; p <= SwallowStudy::kLastUes; ++p)
        SwallowStudy::Fill(p, kS + 70, kS + 71, 2);
    deal.AnalyzeUesSwallow(kS, kS + 200, 0);
    EXPECT_EQ(SwallowStudy::Record().m_uesNadirSample, kS + 70);
}

TEST_F(UesSwallow, HeldNadirIsTheWindowStartAndKeepsTheWindows)
{
    CESOProperty& r = SwallowStudy::Record();
    // With this flag set, the start of the window passed in is taken as the nadir. 11 and 22 are
    // marker values: a fresh analysis with this nadir would store 460 and 600.
    r.m_uesAnalysed = true;
    r.m_uesMarkerSample = 11;
    r.m_residualLineX2 = 22;
    deal.AnalyzeUesSwallow(kS + 60, kS + 100, 0);
    EXPECT_EQ(r.m_uesNadirSample, kS + 60);
    EXPECT_FLOAT_EQ(r.m_uesResidualPressure, 2.0f);
    EXPECT_EQ(r.m_uesMarkerSample, 11);
    EXPECT_EQ(r.m_residualLineX2, 22);
}

TEST_F(UesSwallow, PharyngealChannelsFollowTheDepthStep)
{
    // The UES channel of position 4 holds the highest pressure; the channels above carry
    // peaks that tell them apart.
    SwallowStudy::Fill(4, kS + 1, kS + 2, 150);
    // Positions 0 to 3 get 104, 103, 102 and 101, so a peak tells which position it was read from.
    for (int p = 0; p < 4; ++p)
        SwallowStudy::Fill(p, kS + 3, kS + 4, 100 + (4 - p));
    struct Case { float spacing; float peak5; float peak8; };
    const Case cases[] = {
        {2.0f, 103, 104},  // 3 channels (6 cm) and 4 channels (8 cm) above
        {3.0f, 102, 103},  // 2 channels (6 cm) and 3 channels (9 cm) above
    };
    for (const Case& c : cases) {
        // Changes the depths only, so the same pressures serve both cases. From position 4, 2 cm
        // steps lead to positions 1 and 0, 3 cm steps to positions 2 and 1.
        SwallowStudy::SetSpacing(c.spacing);
        deal.AnalyzeUesSwallow(kS, kS + 200, 0);
        EXPECT_FLOAT_EQ(SwallowStudy::Record().m_pharynx5Peak, c.peak5) << c.spacing;
        EXPECT_FLOAT_EQ(SwallowStudy::Record().m_pharynx8Peak, c.peak8) << c.spacing;
    }
}

TEST_F(UesSwallow, UesTooCloseToTheProximalEndGivesZerosForThatChannel)
{
    // The UES channel of position 2: three channels above it are beyond the catheter.
    SwallowStudy::Fill(2, kS + 1, kS + 2, 150);
    SwallowStudy::Fill(0, kS + 3, kS + 4, 104);
    SwallowStudy::SetSpacing(3.0f);
    CESOProperty& r = SwallowStudy::Record();
    // Leftover values show that the analysis writes the zeros itself. At 3 cm, two channels above
    // position 2 is position 0 with its 104, but three would be position -1.
    r.m_pharynx8Peak = 9;
    r.m_pharynx8PeakSample = 9;
    deal.AnalyzeUesSwallow(kS, kS + 200, 0);
    EXPECT_EQ(r.m_pharynx8Peak, 0.0f);
    EXPECT_EQ(r.m_pharynx8PeakSample, 0);
    EXPECT_EQ(r.m_pharynx8Baseline, 0.0f);
    EXPECT_FLOAT_EQ(r.m_pharynx5Peak, 104.0f);
}

TEST_F(UesSwallow, UesStudyTakesTheCentreChannelFromTheLastRestMark)
{
    // Position 3 holds the most pressure in the window of the rest mark (record 2), while
    // position 4 has the swallow's highest sample.
    SwallowStudy::Fill(3, 100, 200, 90);
    SwallowStudy::Fill(4, kS + 1, kS + 2, 150);
    g_marks.assign(3, markitem());
    for (int i = 1; i < 3; ++i) {
        g_esoResults[i] = CESOProperty();
        g_esoResults[i].m_markKind = "Rest Pressure";
    }
    // In record 1's window the whole UES is at 60 mmHg; only record 2's, samples 100 to 199, holds
    // the 90 of position 3.
    g_esoResults[1].m_windowStart = 1500;
    g_esoResults[1].m_windowLength = 100;
    g_esoResults[2].m_windowStart = 100;
    g_esoResults[2].m_windowLength = 100;
    g_reportPrintSettings.m_reportFlag = 1;
    deal.AnalyzeUesSwallow(kS, kS + 200, 0);
    // The flag and the marks are global, so both are put back before the checks and the second
    // call.
    g_reportPrintSettings.m_reportFlag = 0;
    g_marks.clear();
    EXPECT_EQ(SwallowStudy::Record().m_uesCentreChannel, SwallowStudy::Channel(3));
    EXPECT_EQ(SwallowStudy::Record().m_uesNadirSample, kS + 60);

    deal.AnalyzeUesSwallow(kS, kS + 200, 0);
    EXPECT_EQ(SwallowStudy::Record().m_uesCentreChannel, SwallowStudy::Channel(3));  // only in UES studies
}

TEST(UesAnalysisBounds, MarksAtTheEdgesOfTheRecordingAndWithoutUesStayInside)
{
    // Only 50 samples exist while the first window asks for 10 to 210, so the search has to stop
    // at the end of the recording.
    SwallowStudy study(50, 10);
    CDataDeal deal;
    deal.AnalyzeUesSwallow(10, 210, 0);
    EXPECT_GE(SwallowStudy::Record().m_uesNadirSample, 10);
    EXPECT_LT(SwallowStudy::Record().m_uesNadirSample, 50);
    deal.AnalyzeUesSwallow(0, 200, 0);

    // With these labels no channel counts as UES. The nadir then falls back to the window start
    // and the residual pressure to -100.
    for (int p = SwallowStudy::kFirstUes; p <= SwallowStudy::kLastUes; ++p)
        g_eventRegions[0].m_regionLabels[p] = "食管体部";
    deal.AnalyzeUesSwallow(30, 230, 0);
    EXPECT_EQ(SwallowStudy::Record().m_uesNadirSample, 30);
    EXPECT_EQ(SwallowStudy::Record().m_uesResidualPressure, -100.0f);
}

TEST(UesPressureText, RestPressureBoundsAndResidualMean)
{
    for (int i = 0; i < 12; ++i) {
        g_esoResults[i] = CESOProperty();
        g_esoResults[i].m_markKind = "Wet Swallow 5ml";
        g_esoResults[i].m_uesResidualPressure = 12;
    }
    g_esoResults[11].m_uesResidualPressure = 100;  // the twelfth is not taken
    CDataDeal deal;
    struct Case { float rest; const char* text; };
    // Both bounds belong to the normal range: 34 and 104 read as normal, 33.9 as low and 104.5 as
    // high.
    const Case cases[] = {
        {34, "上食管括约肌压力正常，伴正常松弛"},
        {104, "上食管括约肌压力正常，伴正常松弛"},
        {104.5f, "上食管括约肌压力偏高，伴正常松弛"},
        {33.9f, "上食管括约肌压力偏低，伴正常松弛"},
    };
    for (const Case& c : cases) {
        g_uesRestPressure = c.rest;
        EXPECT_EQ(deal.BuildUesPressureText(12), c.text) << c.rest;
        EXPECT_FLOAT_EQ(g_uesResidualMean, 12.0f);
    }
    // The mean covers eleven records: (23 + 10 * 12) / 11 = 13. At 12 the relaxation read as
    // normal, at 13 it reads as impaired.
    g_esoResults[0].m_uesResidualPressure = 23;
    g_uesRestPressure = 50;
    EXPECT_EQ(deal.BuildUesPressureText(12), "上食管括约肌压力正常，伴松弛障碍");
    EXPECT_FLOAT_EQ(g_uesResidualMean, 13.0f);
}
