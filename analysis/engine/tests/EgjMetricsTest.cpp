#include <gtest/gtest.h>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/engine/DataDeal.h"
#include "analysis/engine/tests/SwallowStudy.h"

namespace {

const int kS = 400;

void Relabel(int from, int to, const char* label)
{
    for (int p = from; p <= to; ++p)
        g_eventRegions[0].m_regionLabels[p] = label;
}

struct RestResult {
    float ues = -7, uesMin = -7, les = -7, lesMin = -7;
};

RestResult Rest(int end, int length)
{
    RestResult r;
    CDataDeal().CalcRestPressures(end, length, r.ues, r.uesMin, r.les, r.lesMin, 0);
    return r;
}

}  // namespace

TEST(RestPressures, SphincterLevelsRelativeToTheStomach)
{
    SwallowStudy study;
    RestResult r = Rest(kS, 200);
    EXPECT_FLOAT_EQ(r.ues, 60);
    EXPECT_FLOAT_EQ(r.uesMin, 60);
    EXPECT_FLOAT_EQ(r.les, 20);
    EXPECT_FLOAT_EQ(r.lesMin, 20);

    // A window from the first sample: the offsets without samples sum to 0.
    r = Rest(100, 200);
    EXPECT_FLOAT_EQ(r.ues, 60);
    EXPECT_FLOAT_EQ(r.uesMin, 0);
    EXPECT_FLOAT_EQ(r.lesMin, -5);

    // The stomach above the PIP is left out when the PIP lies at or below the LES.
    SwallowStudy::Fill(SwallowStudy::kFirstStomach, 0, g_sampleCount, 50);
    EXPECT_NE(Rest(kS, 200).les, 20);
    g_pipPosition = 38.5f;
    EXPECT_FLOAT_EQ(Rest(kS, 200).les, 20);
}

TEST(RestPressures, MissingRegions)
{
    SwallowStudy study;
    Relabel(SwallowStudy::kFirstStomach, SwallowStudy::kPositions - 1, "");
    EXPECT_FLOAT_EQ(Rest(kS, 200).les, 25);

    Relabel(SwallowStudy::kFirstLes, SwallowStudy::kLastLes, "食管体部");
    RestResult r = Rest(kS, 200);
    EXPECT_FLOAT_EQ(r.les, -1000);
    EXPECT_FLOAT_EQ(r.lesMin, -7);

    Relabel(SwallowStudy::kFirstUes, SwallowStudy::kLastUes, "食管体部");
    r = Rest(kS, 200);
    EXPECT_FLOAT_EQ(r.ues, 0);
    EXPECT_FLOAT_EQ(r.uesMin, -7);
}

TEST(ResidualPressure, FlatSleeveAboveTheGastricPressure)
{
    SwallowStudy study;
    for (int p = SwallowStudy::kFirstStomach; p < SwallowStudy::kPositions; ++p)
        SwallowStudy::Fill(p, 0, g_sampleCount, 2);
    SwallowStudy::Fill(SwallowStudy::kFirstLes, 0, g_sampleCount, 5);
    SwallowStudy::Fill(SwallowStudy::kLastLes, 0, g_sampleCount, 5);
    CDataDeal deal;
    float lowest = 0;
    EXPECT_FLOAT_EQ(deal.CalcResidualPressure(1000, 1160, lowest, 0, 2014), 3.0f);
    EXPECT_FLOAT_EQ(SwallowStudy::Record().m_gastricPressure, 2.0f);
    EXPECT_EQ(lowest, 0.0f);  // only the 2012 rule writes it
    EXPECT_FLOAT_EQ(deal.CalcResidualPressure(1000, 1160, lowest, 0, 2012), 3.0f);
    EXPECT_FLOAT_EQ(lowest, 5.0f);
    EXPECT_EQ(deal.CalcResidualPressure(1000, 1160, lowest, 0, 2000), 0.0f);
    EXPECT_EQ(SwallowStudy::Record().m_irpSamples[0], 1000);
    EXPECT_EQ(SwallowStudy::Record().m_irpSamples[79], 1079);
}

TEST(ResidualPressure, WindowIsWidenedTo80AndCutTo300Samples)
{
    SwallowStudy study;
    for (int p = SwallowStudy::kFirstStomach; p < SwallowStudy::kPositions; ++p)
        SwallowStudy::Fill(p, 0, g_sampleCount, 0);
    auto sleeve = [](int from, int to, int value) {
        SwallowStudy::Fill(SwallowStudy::kFirstLes, from, to, value);
        SwallowStudy::Fill(SwallowStudy::kLastLes, from, to, value);
    };
    CDataDeal deal;
    float lowest = 0;
    sleeve(1000, 1050, 30);
    sleeve(1050, 1080, 10);
    sleeve(1080, 1500, 50);
    EXPECT_FLOAT_EQ(deal.CalcResidualPressure(1000, 1050, lowest, 0, 2014), 10.0f);

    sleeve(1000, 1300, 30);
    sleeve(1300, 1400, 0);
    EXPECT_FLOAT_EQ(deal.CalcResidualPressure(1000, 1400, lowest, 0, 2014), 30.0f);

    // A window past the last sample takes the last sample.
    EXPECT_NO_FATAL_FAILURE(deal.CalcResidualPressure(g_sampleCount - 10, g_sampleCount + 290, lowest, 0, 2014));
}

TEST(IntrabolusPressure, LowestAndHighestEightyValues)
{
    SwallowStudy study;
    CESOProperty& r = SwallowStudy::Record();
    for (int p = SwallowStudy::kFirstBody; p <= SwallowStudy::kLastBody; ++p)
        r.m_channelRegion[SwallowStudy::Channel(p)] = 102;
    const int a = 1000;
    r.m_contractionStart[SwallowStudy::Channel(13)] = a + 150;
    // 2 cm above the LES upper edge line (35.5 cm): position 12 at 33 cm.
    SwallowStudy::Fill(12, a, a + 100, 10);
    SwallowStudy::Fill(12, a + 100, a + 140, 40);
    float high = 0;
    EXPECT_FLOAT_EQ(CDataDeal().CalcIntrabolusPressure(a, a + 140, high, 0), 10.0f);
    EXPECT_FLOAT_EQ(high, (41 * 10 + 39 * 40) / 80.0f);
    EXPECT_EQ(r.m_ibpLowSamples[0], a);
    EXPECT_EQ(r.m_ibpLowSamples[79], a + 79);
    EXPECT_EQ(r.m_ibpHighSamples[0], a + 138);
    EXPECT_EQ(r.m_ibpHighSamples[79], a + 59);
}

namespace {

// Body positions 5 .. 14 at 'value' for 10 s from sample 600; the integral window runs from
// the nadir (500) for 540 samples.
class Integrals : public ::testing::Test {
protected:
    Integrals()
    {
        SwallowStudy::Record().m_uesNadirSample = 500;
        Block(100);
    }
    static void Block(int value)
    {
        for (int p = SwallowStudy::kFirstBody; p <= SwallowStudy::kLastBody; ++p)
            SwallowStudy::Fill(p, 600, 800, value);
    }
    SwallowStudy study;
    CDataDeal deal;
};

}  // namespace

TEST_F(Integrals, DistalContractileIntegralByRuleAndOption)
{
    // 2012: transition zone t = 7 with half of segment 6, segments 7 .. 13 whole, half of
    // segment 14 (body 100 with LES 25 averages 62).
    const float dci2012 = (7 * 100 * 200 + 0.5f * 100 * 200 + 0.5f * 62 * 200) / 20;
    // LES included: segments to 15, the LES segment 15 at 25 mmHg over the whole window.
    const float dciWithLes = (7 * 100 * 200 + 62 * 200 + 25 * 540 + 0.5f * 100 * 200) / 20;
    struct Case { int year; int option; float dci; };
    const Case cases[] = {
        {2012, 0, dci2012}, {2014, 0, 0}, {2014, 1, dciWithLes}, {2022, 1, dciWithLes},
        {2014, 2, dci2012},  // LES swallow pressure 25 is below 43
        {2014, 3, dci2012},
    };
    for (const Case& c : cases) {
        g_analysisSetup.dciOption = c.option;
        EXPECT_FLOAT_EQ(deal.CalcDci(0, 20, c.year), c.dci) << c.year << " option " << c.option;
    }
    EXPECT_FLOAT_EQ(SwallowStudy::Record().m_lesSwallowPressure, 25.0f);
}

TEST_F(Integrals, SegmentsAtTheIsobarLevelCount)
{
    g_analysisSetup.dciOption = 0;
    Block(20);
    EXPECT_FLOAT_EQ(deal.CalcDci(0, 20, 2012), (7 * 20 * 200 + 0.5f * 20 * 200 + 0.5f * 22 * 200) / 20);
    Block(19);
    EXPECT_FLOAT_EQ(deal.CalcDci(0, 20, 2012), 0.5f * 22 * 200 / 20);
}

TEST_F(Integrals, ProximalIntegralFromTheUesLowerEdgeToTheTransitionZone)
{
    // Segments 5 .. 7 whole, segment 7 again for the 1.5 cm from the line to position 8, half
    // of the UES segment 4 (UES 60 with the body: 80 during the block, 32 outside it).
    const float expected = (3 * 100 * 200 + 1.5f * 100 * 200 + 0.5f * (80 * 200 + 32 * 340)) / 20;
    EXPECT_FLOAT_EQ(deal.CalcProximalIntegral(0, 20), expected);
}

TEST_F(Integrals, LesSwallowPressureFromTheDistalContractionStart)
{
    CESOProperty& r = SwallowStudy::Record();
    SwallowStudy::Fill(SwallowStudy::kFirstLes, 900, 1000, 45);
    SwallowStudy::Fill(SwallowStudy::kLastLes, 900, 1000, 45);
    r.m_contractionStart[SwallowStudy::kFirstLes - 1] = 900;
    int start = -1;
    EXPECT_FLOAT_EQ(deal.CalcLesSwallowPressure(0, start, 1000), 45.0f);
    EXPECT_EQ(start, 900);
    r.m_contractionStart[SwallowStudy::kFirstLes - 1] = 0;
    r.m_uesMarkerSample2 = 950;
    EXPECT_FLOAT_EQ(deal.CalcLesSwallowPressure(0, start, 1000), 45.0f);
    EXPECT_EQ(start, 950);
    EXPECT_EQ(deal.PositionBeforeLabel(0, "LES"), SwallowStudy::kFirstLes - 1);
    EXPECT_EQ(deal.PositionBeforeLabel(0, "none"), 0);
}
