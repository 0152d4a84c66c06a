// Automatic detection of propagated colonic contractions on synthetic colonic studies.
#include <gtest/gtest.h>

#include <vector>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/engine/ColonDetection.h"
#include "analysis/engine/ColonResults.h"
#include "analysis/studyfile/StudyModel.h"

namespace {

// Detection reads and writes global study data, so each test starts from ten channels held flat at
// kRest and from empty marks. A test shapes waves, builds the per-channel items and then detects;
// the detectors work on those items, so samples changed later need a new build.
class ColonDetection : public ::testing::Test {
protected:
    static constexpr int kChannels = 10;
    static constexpr int kSamples = 4000;
    static constexpr int kRest = 10;

    void SetUp() override
    {
        // The study type decides whether channels are scanned; the last test swaps this value and
        // gets no items.
        g_testType = "结肠测压";
        g_markLimit = 1000;
        g_pressureSensorCount = kChannels;
        g_sampleCount = kSamples;
        g_pressureVectors.assign(kChannels, std::vector<int>(kSamples, kRest));
        g_marks.clear();
        for (int i = 0; i < 10; ++i)
            g_colResults[i] = CCOLProperty();
        // The settings are held as text. Six channels is the shortest chain that counts here, so a
        // wave over five leaves no mark.
        g_analysisSetup.hapcChannels = "6";
        g_analysisSetup.hapcDistance = "30";
        g_analysisSetup.lapcChannels = "6";
        g_analysisSetup.lapcSpeed = "5";
    }
    void TearDown() override
    {
        g_marks.clear();
        // The item lists are global and outlive the fixture. The test on other study types expects
        // an empty list after a build that does nothing, so leftovers would break it.
        g_colHighItems.clear();
        g_colLowItems.clear();
    }
    // A triangular wave on channels [first, last], peaks step samples apart from t0.
    static void Wave(int first, int last, int t0, int step, int rise, int amplitude)
    {
        for (int c = first; c <= last; ++c)
            for (int k = -rise; k <= rise; ++k) {
                // The time is not checked against the samples: t0 - rise must not fall below 0,
                // and the last peak plus rise must stay below kSamples.
                const int t = t0 + (c - first) * step + k;
                // The value replaces the sample instead of adding to it. At k = -30 or 30 it is
                // kRest, at k = 0 it is kRest + amplitude, and integer division gives 10 + 110 * 1
                // / 30 = 13 one sample inside the edge.
                g_pressureVectors[c][t] = kRest + amplitude * (rise - std::abs(k)) / rise;
            }
    }
};

}  // namespace

TEST_F(ColonDetection, PropagatedHighWaveBecomesOneNumberedHapcsMark)
{
    // A mark of the same kind already stands at index 0, so the new one must take ordinal 2 and
    // the result record at index 1.
    markitem earlier;
    earlier.m_inUse = 1;
    earlier.m_sample = 100;
    earlier.m_annotations.push_back(markstruct());
    earlier.m_annotations.back().m_kind = "HAPCs";
    g_marks.push_back(earlier);
    Wave(0, 7, 1000, 40, 30, 110);  // eight channels, 40 samples apart, 21 s in all
    CColonDetection::BuildColonChannelProperties();
    ASSERT_EQ(g_colHighItems.size(), (size_t)kChannels);
    ASSERT_EQ(g_colHighItems[0].size(), 1u);
    EXPECT_EQ(g_colHighItems[0][0].m_onsetSample, 1000 - 30);
    EXPECT_EQ(g_colHighItems[0][0].m_peakSample, 1000);
    EXPECT_EQ(g_colHighItems[0][0].m_durationSamples, 60.0f);
    EXPECT_TRUE(g_colHighItems[8].empty());

    CColonDetection::DetectHapcs();
    ASSERT_EQ(g_marks.size(), 2u);
    const markitem& mark = g_marks[1];
    EXPECT_EQ(mark.m_sample, 970);
    ASSERT_EQ(mark.m_annotations.size(), 1u);
    EXPECT_EQ(mark.m_annotations[0].m_kind, "HAPCs");
    EXPECT_EQ(mark.m_annotations[0].m_ordinal, 2);
    EXPECT_EQ(mark.m_annotations[0].m_labelWidth, 44);
    const CCOLProperty& r = g_colResults[1];
    EXPECT_EQ(r.m_kind, "HAPCs");
    EXPECT_TRUE(r.m_included);
    EXPECT_FALSE(r.m_reviewed);
    EXPECT_EQ(r.m_windowStart, 970);
    // The window runs from the onset on channel 0 to the end of the wave on channel 7: 1310 - 970
    // = 340 samples.
    EXPECT_EQ(r.m_windowLength, 1000 + 7 * 40 + 30 - 970);
    // A second detection finds the record already there.
    CColonDetection::DetectHapcs();
    EXPECT_EQ(g_marks.size(), 2u);
    EXPECT_EQ(CColonDetection::CountMarksOfKind("HAPCs"), 2);
}

TEST_F(ColonDetection, ShortOrBrokenChainsAreNoContraction)
{
    Wave(0, 4, 1000, 40, 30, 110);  // five channels only
    // The two waves cover nine channels together, so a chain that skipped over flat channel 5
    // would pass the limit of six.
    Wave(6, 9, 1200, 40, 30, 110);  // after a channel without a wave
    CColonDetection::BuildColonChannelProperties();
    CColonDetection::DetectHapcs();
    EXPECT_TRUE(g_marks.empty());
    // At the mark limit nothing is added.
    Wave(0, 9, 2500, 40, 30, 110);
    CColonDetection::BuildColonChannelProperties();
    g_markLimit = 0;
    CColonDetection::DetectHapcs();
    EXPECT_TRUE(g_marks.empty());
    // The items are unchanged, so the mark that now appears shows that the limit alone had held it
    // back.
    g_markLimit = 1000;
    CColonDetection::DetectHapcs();
    EXPECT_EQ(g_marks.size(), 1u);
}

TEST_F(ColonDetection, LowWavesNeedTheirSpeedAndAZeroDurationIsNoLapc)
{
    // Low items: 6 channels within one second, whose speed has no duration to divide by.
    Wave(0, 5, 500, 1, 2, 4);
    // With amplitude 30 the peak reaches 40, which makes low items but no high ones.
    Wave(0, 7, 2000, 40, 30, 30);
    CColonDetection::BuildColonChannelProperties();
    EXPECT_EQ(g_colLowItems[0].size(), 2u);
    EXPECT_TRUE(g_colHighItems[0].empty());
    CColonDetection::DetectLapcs();
    ASSERT_EQ(g_marks.size(), 1u);
    EXPECT_EQ(g_marks[0].m_sample, 2000 - 30);
    EXPECT_EQ(g_colResults[0].m_kind, "LAPCs");
    // Too slow for a higher speed setting.
    g_marks.clear();
    // Clearing the marks does not touch the result records, so the one from the first detection is
    // reset separately.
    g_colResults[0] = CCOLProperty();
    g_analysisSetup.lapcSpeed = "40";
    CColonDetection::DetectLapcs();
    EXPECT_TRUE(g_marks.empty());
}

TEST_F(ColonDetection, OnlyColonicStudiesAreScanned)
{
    g_testType = "肛直肠测压";
    Wave(0, 7, 1000, 40, 30, 110);
    CColonDetection::BuildColonChannelProperties();
    EXPECT_TRUE(g_colHighItems.empty());
}
