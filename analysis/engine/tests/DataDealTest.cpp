/*
 * Checks how CDataDeal turns depths into positions, labels positions by region, searches sample
 * ranges, converts samples to seconds and corrects the baseline of the body channels. The inputs
 * are globals: a test writes depths, landmarks, labels or samples and then calls the routine,
 * which answers by return value or by changing those globals. Positions count from the shallowest
 * down, while samples and display depths are stored in reverse, so position p belongs to index
 * N-1-p. Landmark depths are not restored between tests, so each test sets the ones it needs.
 */
#include <gtest/gtest.h>

#include "analysis/engine/DataDeal.h"
#include "analysis/studyfile/DisplayAxis.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/ui/UiScript.h"
#include "platform/ui/WinDefs.h"

namespace {

// Five positions at depths 10, 11, 12, 13, 14 cm: D(p) = g_displayDepths[N-1-p].
class RegionLocation : public ::testing::Test {
protected:
    void SetUp() override {
        g_pressureSensorCount = 5;
        // Index 4 gets 10 cm and index 0 gets 14 cm, so the array runs from deep to shallow.
        for (int p = 0; p < 5; ++p)
            g_displayDepths[4 - p] = 10.0f + p;
    }
    CDataDeal deal;
};

} // namespace

TEST_F(RegionLocation, DepthLookupByMode) {
    // At 12.5 cm, between positions 2 and 3, mode 1 gives 3 and mode 0 gives 2. An exact hit on
    // position 2 returns a neighbour, not 2 itself. Mode 0 can return -1, so a caller must check
    // the result before using it as an index.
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

TEST_F(RegionLocation, RegionLineAndPipUseTheirDepths) {
    // The depth lies exactly on position 1, so mode 1 steps on to 2. The last argument of the
    // lookup picks region record 7.
    g_eventRegions[7].m_regionLines[CRegionProperty::kTransitionZone].m_depth = 11.0f;
    EXPECT_EQ(deal.ChannelAtRegionLine(0, 1, 7), 2);
    g_pipPosition = 13.5f;
    EXPECT_EQ(deal.ChannelAtPip(1), 4);
}

TEST_F(RegionLocation, AnorectalLabels) {
    g_lesUpperEdge = 10.5f;
    g_lesLowerEdge = 12.0f;
    EXPECT_EQ(deal.LabelAnorectalChannels(), 1);
    // Position 3 at 13 cm still belongs to the sphincter although the lower edge is 12 cm, in line
    // with the mode 1 lookup, which gives 3 for an exact hit at 12.
    const char* expected[] = {"直肠", "括约肌", "括约肌", "括约肌", "体外"};
    for (int p = 0; p < 5; ++p)
        EXPECT_EQ(g_pressureSensorPositions[p], expected[p]) << p;

    // Both edges shallower than every position.
    g_lesUpperEdge = 1.0f;
    // Mode 1 gives position 0 for depths above the whole array, so the sphincter shrinks to that
    // position and no rectum remains.
    g_lesLowerEdge = 2.0f;
    deal.LabelAnorectalChannels();
    EXPECT_EQ(g_pressureSensorPositions[0], "括约肌");
    for (int p = 1; p < 5; ++p)
        EXPECT_EQ(g_pressureSensorPositions[p], "体外") << p;
}

TEST_F(RegionLocation, ColonLabelsKeepPositionsBeyondTheLastLine) {
    // A marker value shows that the position at 14 cm, past the last line, keeps its old label.
    g_pressureSensorPositions[4] = "x";
    g_uesLowerEdge = 10.5f;     // a = 0
    g_lesUpperEdge = 11.5f;     // b = 1
    g_lesLowerEdge = 12.5f;     // c = 2
    g_outerLandmarkDepth = 13.5f;  // d = 3
    EXPECT_EQ(deal.LabelColonChannels(), 1);
    const char* expected[] = {"升结肠", "横结肠", "降结肠", "乙状结肠", "x"};
    for (int p = 0; p < 5; ++p)
        EXPECT_EQ(g_pressureSensorPositions[p], expected[p]) << p;
}

TEST(DataDealSearch, MaximumAndMinimumTakeTheFirstOccurrence) {
    // The channels differ in length, 4 and 5 samples, so a search has to respect the length of the
    // channel it reads.
    g_pressureVectors = {{5, 5, 5, 5}, {3, 9, 1, 9, 1}};
    CDataDeal deal;
    int index = -7;
    EXPECT_FLOAT_EQ(deal.FindMaxInRange(1, 4, 0, index), 5.0f);
    EXPECT_EQ(index, 1);
    EXPECT_FLOAT_EQ(deal.FindMaxInRange(0, 5, 1, index), 9.0f);
    EXPECT_EQ(index, 1);
    EXPECT_FLOAT_EQ(deal.FindMinInRange(0, 5, 1, index), 1.0f);
    EXPECT_EQ(index, 2);

    // An empty or reversed range returns a start value outside the data, -10000 or 20000, and
    // leaves the index as it was; a caller must not use the index then.
    index = -7;
    EXPECT_FLOAT_EQ(deal.FindMaxInRange(3, 3, 1, index), -10000.0f);
    EXPECT_FLOAT_EQ(deal.FindMinInRange(3, 2, 1, index), 20000.0f);
    EXPECT_EQ(index, -7);
    // Ranges past the samples or channels beyond the study stay inside the data.
    EXPECT_FLOAT_EQ(deal.FindMaxInRange(-5, 50, 1, index), 9.0f);
    EXPECT_FLOAT_EQ(deal.FindMaxInRange(0, 5, 9, index), -10000.0f);
}

TEST(DataDealSearch, SamplesToSeconds) {
    CDataDeal deal;
    // 50 samples make 2.5 s, which is 20 samples per second. A span without length gives -1
    // instead of 0.
    EXPECT_FLOAT_EQ(deal.SamplesToSeconds(0, 100, 150), 2.5f);
    EXPECT_FLOAT_EQ(deal.SamplesToSeconds(0, 150, 150), -1.0f);
}

namespace {

// Positions UES, body, body, LES, stomach; the body positions are channels 3 and 2.
class BodyBaseline : public ::testing::Test {
protected:
    void SetUp() override {
        UiScript::Begin();
        g_pressureSensorCount = 5;
        const char* labels[] = {"UES", "食管体部", "食管体部", "LES", "胃内"};
        for (int p = 0; p < 5; ++p)
            g_pressureSensorPositions[p] = labels[p];
        g_sampleCount = 1000;
        g_pressureVectors.assign(5, std::vector<int>(1000, 30));
        g_pressureVectors[3].assign(1000, 9);
        g_pressureVectors[2].assign(1000, 8);
        g_pressureData = g_pressureVectors;
        // The recorded copy differs from the view copy so that the test can tell a shared step
        // from a separate correction: the step 9 found in the view must turn 12 into 3.
        g_pressureData[3].assign(1000, 12);  // as recorded, before the views' conditioning
        // Marks at 300 and 500 with a margin of 200 on both sides give the corrected span 100 to
        // 700.
        g_esoResults[0].m_markSample = 300;
        g_esoResults[1].m_markSample = 500;
    }
    void TearDown() override {
        EXPECT_TRUE(UiScript::Failures().empty());
        UiScript::End();
        g_pressureVectors.clear();
        g_pressureData.clear();
    }
    CDataDeal deal;
};

} // namespace

TEST_F(BodyBaseline, MedianAboveEightIsTakenOffTheMarkSpan) {
    EXPECT_TRUE(deal.CorrectBodyBaseline(2));
    const std::vector<int>& corrected = g_pressureVectors[3];
    EXPECT_EQ(corrected[99], 9);
    EXPECT_EQ(corrected[100], 0);   // first mark - 200
    EXPECT_EQ(corrected[699], 0);
    EXPECT_EQ(corrected[700], 9);   // last mark + 200, end excluded
    // The recorded samples move by the same step.
    EXPECT_EQ(g_pressureData[3][100], 3);
    EXPECT_EQ(g_pressureData[3][700], 12);
    EXPECT_EQ(g_pressureVectors[2], std::vector<int>(1000, 8));  // median of exactly 8 stays
    EXPECT_EQ(g_pressureVectors[1], std::vector<int>(1000, 30));  // LES channel untouched
    EXPECT_TRUE(UiScript::MessageBoxes().empty());
}

TEST_F(BodyBaseline, RefusesWithoutLabelsOrMarks) {
    g_pressureSensorPositions[3] = "胃内";
    // The answer has to be queued before the call, because the message box opens inside it.
    UiScript::AnswerMessageBox(IDOK);
    EXPECT_FALSE(deal.CorrectBodyBaseline(2));
    ASSERT_EQ(UiScript::MessageBoxes().size(), 1u);
    EXPECT_EQ(UiScript::MessageBoxes()[0].text, "请调整UES、食管体部、LES位置后再分析");
    EXPECT_EQ(g_pressureVectors[3], std::vector<int>(1000, 9));

    // With the labels complete again, the mark count of 0 is the one remaining reason to refuse.
    g_pressureSensorPositions[3] = "LES";
    EXPECT_FALSE(deal.CorrectBodyBaseline(0));  // no record -1 is read
    EXPECT_EQ(g_pressureVectors[3], std::vector<int>(1000, 9));
}
