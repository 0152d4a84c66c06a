#include <gtest/gtest.h>

#include "analysis/engine/DataDeal.h"
#include "analysis/engine/DisplayAxis.h"
#include "analysis/studyfile/StudyModel.h"

namespace {

// Five positions at depths 10, 11, 12, 13, 14 cm: D(p) = g_displayDepths[N-1-p].
class RegionLocation : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_pressureSensorCount = 5;
        for (int p = 0; p < 5; ++p)
            g_displayDepths[4 - p] = 10.0f + p;
    }
    CDataDeal deal;
};

}  // namespace

TEST_F(RegionLocation, DepthLookupByMode)
{
    struct Case { float depth; int mode; int expected; };
    const Case cases[] = {
        {12.0f, 1, 3},   // exact depth: next position
        {12.0f, 0, 1},   // exact depth: previous position
        {12.5f, 1, 3},
        {12.5f, 0, 2},
        {5.0f, 1, 0},    // shallower than every position
        {5.0f, 0, -1},
        {20.0f, 1, 0},   // deeper than every position
        {20.0f, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(deal.ChannelAtDepth(c.depth, c.mode), c.expected) << c.depth << " mode " << c.mode;
}

TEST_F(RegionLocation, RegionLineAndPipUseTheirDepths)
{
    g_eventRegions[7].m_regionLines[CRegionProperty::kTransitionZone].m_depth = 11.0f;
    EXPECT_EQ(deal.ChannelAtRegionLine(0, 1, 7), 2);
    g_pipPosition = 13.5f;
    EXPECT_EQ(deal.ChannelAtPip(1), 4);
}

TEST_F(RegionLocation, AnorectalLabels)
{
    g_lesUpperEdge = 10.5f;
    g_lesLowerEdge = 12.0f;
    EXPECT_EQ(deal.LabelAnorectalChannels(), 1);
    const char* expected[] = {"直肠", "括约肌", "括约肌", "括约肌", "体外"};
    for (int p = 0; p < 5; ++p)
        EXPECT_EQ(g_pressureSensorPositions[p], expected[p]) << p;

    // Both edges shallower than every position.
    g_lesUpperEdge = 1.0f;
    g_lesLowerEdge = 2.0f;
    deal.LabelAnorectalChannels();
    EXPECT_EQ(g_pressureSensorPositions[0], "括约肌");
    for (int p = 1; p < 5; ++p)
        EXPECT_EQ(g_pressureSensorPositions[p], "体外") << p;
}

TEST_F(RegionLocation, ColonLabelsKeepPositionsBeyondTheLastLine)
{
    g_pressureSensorPositions[4] = "x";
    g_uesLowerEdge = 10.5f;     // a = 0
    g_lesUpperEdge = 11.5f;     // b = 1
    g_lesLowerEdge = 12.5f;     // c = 2
    g_gasLinePosition = 13.5f;  // d = 3
    EXPECT_EQ(deal.LabelColonChannels(), 1);
    const char* expected[] = {"升结肠", "横结肠", "降结肠", "乙状结肠", "x"};
    for (int p = 0; p < 5; ++p)
        EXPECT_EQ(g_pressureSensorPositions[p], expected[p]) << p;
}

TEST(DataDealSearch, MaximumAndMinimumTakeTheFirstOccurrence)
{
    g_pressureData = {{5, 5, 5, 5}, {3, 9, 1, 9, 1}};
    CDataDeal deal;
    int index = -7;
    EXPECT_FLOAT_EQ(deal.FindMaxInRange(1, 4, 0, index), 5.0f);
    EXPECT_EQ(index, 1);
    EXPECT_FLOAT_EQ(deal.FindMaxInRange(0, 5, 1, index), 9.0f);
    EXPECT_EQ(index, 1);
    EXPECT_FLOAT_EQ(deal.FindMinInRange(0, 5, 1, index), 1.0f);
    EXPECT_EQ(index, 2);

    index = -7;
    EXPECT_FLOAT_EQ(deal.FindMaxInRange(3, 3, 1, index), -10000.0f);
    EXPECT_FLOAT_EQ(deal.FindMinInRange(3, 2, 1, index), 20000.0f);
    EXPECT_EQ(index, -7);
    // Ranges past the samples or channels beyond the study stay inside the data.
    EXPECT_FLOAT_EQ(deal.FindMaxInRange(-5, 50, 1, index), 9.0f);
    EXPECT_FLOAT_EQ(deal.FindMaxInRange(0, 5, 9, index), -10000.0f);
}

TEST(DataDealSearch, SamplesToSeconds)
{
    CDataDeal deal;
    EXPECT_FLOAT_EQ(deal.SamplesToSeconds(0, 100, 150), 2.5f);
    EXPECT_FLOAT_EQ(deal.SamplesToSeconds(0, 150, 150), -1.0f);
}
