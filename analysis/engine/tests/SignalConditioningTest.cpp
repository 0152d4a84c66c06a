// The signal-conditioning commands: each changes the samples the views and the analysis
// read and moves the recorded samples by the same step; restore zero undoes exactly what
// the compensations took off.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analysis/engine/DataDeal.h"
#include "analysis/engine/SignalConditioning.h"
#include "analysis/engine/tests/MessageBoxes.h"
#include "analysis/studyfile/StudyModel.h"

namespace {

// Puts the globals the commands read into one known state: 8 channels of 6000 samples at 20, with
// every seventh sample at -3 plus the channel number. So sample 0 of channel 0 is -3 and sample
// 100, no multiple of 7, is 20; several expected values start from these two.
class SignalConditioning : public ::testing::Test {
protected:
    static constexpr int kChannels = 8;
    static constexpr int kSamples = 6000;

    void SetUp() override
    {
        boxes.Begin();
        g_testType = "食管测压";
        g_perfusionType = "液态";
        g_pressureSensorCount = kChannels;
        g_sampleCount = kSamples;
        g_pressureVectors.assign(kChannels, std::vector<int>(kSamples, 20));
        for (int c = 0; c < kChannels; ++c)
            for (int t = 0; t < kSamples; t += 7)
                g_pressureVectors[c][t] = -3 + c;  // a few samples of each sign
        // The recorded copy differs from the conditioned one as a smoothed study does.
        g_pressureData = g_pressureVectors;
        // The copies differ by 1 at sample 1 of each channel, so a command that copied one over
        // the other would change Difference().
        for (samplerow& row : g_pressureData)
            row[1] += 1;
        // Labels run against the channels: label p belongs to channel 7 - p.
        for (int p = 0; p < kChannels; ++p)
            g_pressureSensorPositions[p] = p == 0 ? "UES" : p < kChannels - 2 ? "食管体部" : "胃内";
        g_marks.clear();
        g_compensationTaken.clear();
        // The window state points at the fixture's members, so assigning mouseMode or lineValues
        // later changes what the next command sees.
        window.normalMouseMode = &mouseMode;
        window.lineValues = lineValues;
        window.sampleCount = kSamples;
        window.channelCount = kChannels;
    }
    void TearDown() override
    {
        // Take() also empties the list, so a message that a test caused but did not take fails
        // that test here.
        EXPECT_TRUE(boxes.Take().empty());
        boxes.End();
        g_marks.clear();
        for (CESOProperty& r : g_esoResults)
            r.Reset();
    }
    // Recorded minus conditioned, which conditioning must not change.
    static std::vector<std::vector<int>> Difference()
    {
        std::vector<std::vector<int>> d = g_pressureData;
        for (int c = 0; c < kChannels; ++c)
            for (int t = 0; t < kSamples; ++t)
                d[c][t] -= g_pressureVectors[c][t];
        return d;
    }
    void AddMark(int start, int length, const char* kind)
    {
        // The size before the push is the new mark's index, which keeps g_marks[i] and
        // g_esoResults[i] on the same event.
        const int i = (int)g_marks.size();
        markitem mark;
        mark.m_inUse = 1;
        mark.m_sample = start;
        g_marks.push_back(mark);
        g_esoResults[i].m_windowStart = start;
        g_esoResults[i].m_windowLength = length;
        g_esoResults[i].m_markKind = kind;
    }

    MessageBoxes boxes;
    int mouseMode = 1;
    float lineValues[36] = {2.5f, -3.7f, 0.0f, 10.2f, 1.0f, 0.5f, -0.5f, 7.0f};
    conditioningwindowstate window;
};

}  // namespace

TEST_F(SignalConditioning, CompensationAndRestoreZeroGiveTheSamplesBackExactly)
{
    const std::vector<std::vector<int>> shown = g_pressureVectors, recorded = g_pressureData;
    const std::vector<std::vector<int>> difference = Difference();
    EXPECT_EQ(CSignalConditioning::OverallPressureCompensation(window), kRedrawCloud);
    EXPECT_EQ(mouseMode, 0);
    // The channel's line value is subtracted and the result cut toward zero: 20 - 10.2 gives 9, 20
    // + 3.7 gives 23, -3 - 2.5 gives -5. Adding the line value back could not restore this, as -5
    // + 2.5 is cut to -2 and not -3.
    EXPECT_EQ(g_pressureVectors[3][100], (int)(20 - 10.2f));
    EXPECT_EQ(g_pressureVectors[1][100], (int)(20 + 3.7f));
    EXPECT_EQ(g_pressureVectors[0][0], (int)(-3 - 2.5f));
    EXPECT_EQ(Difference(), difference);
    // A second compensation at another line; the restore takes back both.
    mouseMode = 1;
    // Sample 100 of channel 0 goes from 20 to 17 and now to 18, so the restore has to add 2 there,
    // the sum of both steps.
    lineValues[0] = -1.5f;
    CSignalConditioning::OverallPressureCompensation(window);

    mouseMode = 1;
    lineValues[3] = 99.0f;  // the restore does not depend on the line values of now
    boxes.Allow(1);
    EXPECT_EQ(CSignalConditioning::RestoreZero(window), kRedrawCloud);
    EXPECT_EQ(boxes.Take(), std::vector<CString>{"确定要还原到置零前状态吗？"});
    EXPECT_EQ(g_pressureVectors, shown);
    EXPECT_EQ(g_pressureData, recorded);
    EXPECT_EQ(mouseMode, 0);
}

TEST_F(SignalConditioning, CompensationAndRestoreNeedTheManualLine)
{
    mouseMode = 0;
    const std::vector<std::vector<int>> shown = g_pressureVectors;
    boxes.Allow(2);
    EXPECT_EQ(CSignalConditioning::OverallPressureCompensation(window), kRedrawNone);
    EXPECT_EQ(CSignalConditioning::RestoreZero(window), kRedrawNone);
    EXPECT_EQ(boxes.Take(), (std::vector<CString>{"请开启人工分析线，获取压力补偿位置.", "请开启人工分析线，获取置零前位置."}));
    EXPECT_EQ(g_pressureVectors, shown);
    // Cancel leaves the compensation in place.
    mouseMode = 1;
    CSignalConditioning::OverallPressureCompensation(window);
    const std::vector<std::vector<int>> compensated = g_pressureVectors;
    mouseMode = 1;
    // The answer is set beforehand because the box opens inside RestoreZero; the Take() after it
    // drops the text so that TearDown finds none.
    UiScript::AnswerMessageBox(IDCANCEL);
    EXPECT_EQ(CSignalConditioning::RestoreZero(window), kRedrawNone);
    boxes.Take();
    EXPECT_EQ(g_pressureVectors, compensated);
}

TEST_F(SignalConditioning, SpikesOutsideTheMarksAreSmoothedUpToTheEdges)
{
    AddMark(4000, 600, "Wet Swallow 5ml");
    AddMark(kSamples - 1, 1, "Wet Swallow 5ml");  // the processing reaches the last sample
    for (int c = 0; c < kChannels; ++c)
        for (int t = 0; t < kSamples; ++t)
            g_pressureVectors[c][t] = 20;
    // Copied before the spikes are set, so these exist in the conditioned samples alone: the
    // difference at channel 3, sample 3000 is 20 - 200 = -180. When smoothing takes 180 off, the
    // recorded sample must fall to -160 to keep it.
    g_pressureData = g_pressureVectors;
    const int first = 0, last = 5;  // body channels, channel 0 at the edge of the set
    g_pressureVectors[3][3000] = 200;
    g_pressureVectors[0][3001] = 150;
    // The alignment turns 20 into 10 and 90 into 80, and the expected mean is 190 / 5 = 38: a
    // spike on the last sample is lowered but not removed.
    g_pressureVectors[4][kSamples - 1] = 90;
    g_pressureVectors[2][4300] = 300;  // inside a mark: kept
    const std::vector<std::vector<int>> difference = Difference();
    CSignalConditioning::ProcessBodySignals(last, first, kChannels);
    EXPECT_EQ(g_pressureVectors[3][3000], 20);
    EXPECT_EQ(g_pressureVectors[0][3001], (20 * 4 + 20) / 5);
    // The last segment is aligned down by 10 first; the samples past the end take the last.
    EXPECT_EQ(g_pressureVectors[4][kSamples - 1], (10 + 10 + 10 + 80 + 80) / 5);
    EXPECT_EQ(g_pressureVectors[2][4300], 300 - 10);  // only the segment's alignment
    EXPECT_EQ(g_pressureVectors[6][3000], 20);        // not a body channel
    EXPECT_EQ(Difference(), difference);

    // A single body channel has no neighbour to compare with and stays.
    const std::vector<std::vector<int>> before = g_pressureVectors;
    CSignalConditioning::ProcessBodySignals(3, 3, kChannels);
    EXPECT_EQ(g_pressureVectors[3][3500], before[3][3500]);
}

TEST_F(SignalConditioning, BodyProcessingSkipsLowerGutStudiesAndSolidStudiesWithoutRestMarks)
{
    AddMark(3000, 400, "Wet Swallow 5ml");
    const std::vector<std::vector<int>> before = g_pressureVectors;
    for (const char* type : {"肛直肠测压", "结肠测压"}) {
        g_testType = type;
        CSignalConditioning::BodySignalProcessing(window);
        EXPECT_EQ(g_pressureVectors, before) << type;
    }
    // A solid-state study without "Rest Pressure" marks aligns on a baseline of 0.
    g_testType = "食管测压";
    g_perfusionType = "固态";
    CSignalConditioning::BodySignalProcessing(window);
    EXPECT_EQ(g_pressureVectors[3][3100], 20 - 10);
}

TEST_F(SignalConditioning, GastricPressureCompensationKeepsSamplesWithoutGastricPressure)
{
    // Stomach: labels 6 and 7, channels 1 and 0.
    for (int t = 0; t < kSamples; ++t) {
        // The gastric pressure is the mean of both channels: (10 - 10) / 2 = 0 up to sample 99 and
        // (10 + 4) / 2 = 7 from sample 100 on.
        g_pressureVectors[0][t] = 10;
        g_pressureVectors[1][t] = t < 100 ? -10 : 4;
    }
    const std::vector<std::vector<int>> difference = Difference();
    EXPECT_EQ(CSignalConditioning::GastricPressureCompensation(window), kRedrawCloud);
    EXPECT_EQ(g_pressureVectors[0][50], 10);  // mean 0: kept
    EXPECT_EQ(g_pressureVectors[1][50], -10);
    // Mean 7: 10 - 7 and 4 - 3.5, then each step from the sample before cut to a third.
    EXPECT_EQ(g_pressureVectors[0][100], 10 + (3 - 10) / 3);
    // Whole-number division cuts the steps: -7 / 3 is -2 and 10 / 3 is 3, so sample 100 becomes 8
    // on channel 0 and -7 on channel 1.
    EXPECT_EQ(g_pressureVectors[1][100], -10 + (0 + 10) / 3);
    EXPECT_EQ(Difference(), difference);
}

TEST_F(SignalConditioning, CalibrationDisplayAndTemperatureCompensation)
{
    g_temperatureSensorCount = 2;
    g_impedanceChannelCount = 0;
    for (float& offset : g_zeroOffsets)
        offset = 0;
    boxes.Allow(1);
    EXPECT_EQ(CSignalConditioning::GastricTemperatureCompensation(window), kRedrawNone);
    EXPECT_EQ(boxes.Take(), std::vector<CString>{"该数据不支持胃内温度补偿"});

    g_zeroOffsets[0] = 1.5f;
    g_solidTempCoef[0] = 2.0f;
    g_catheterTemperature.assign(kSamples, 37.0f);
    g_temperatureSeries.assign(kSamples, 36.0f);
    boxes.Allow(1);
    const int before = g_pressureVectors[0][100];
    EXPECT_EQ(CSignalConditioning::GastricTemperatureCompensation(window), kRedrawCloud);
    const std::vector<CString> shown = boxes.Take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Find("压力传感器数:8\n温度传感器数:2\n阻抗传感器数:0\n压力基线:\t1.50\t0.00\t"), 0);
    EXPECT_NE(shown[0].Find("\n调整温度基线值:"), -1);
    // The step of 2 equals the coefficient 2.0 times the difference 37 - 36 between the two
    // temperature series.
    EXPECT_EQ(g_pressureVectors[0][100], before + 2);
    // TearDown does not reset these values, so the test puts them back itself.
    g_zeroOffsets[0] = 0;
    g_solidTempCoef[0] = 0;
    g_temperatureSensorCount = 0;
}

TEST_F(SignalConditioning, FilterMovesBothCopiesAndKeepsTheLastSamples)
{
    CDataDeal deal;
    // Order 4 gives 5 coefficients, the middle one being the band width 0.05 - 0.01. The arguments
    // have to match the design inside ApplyFilter, because h feeds the expected values below.
    const std::vector<double> h = deal.DesignBandFirFilter(4, 0.01, 0.05, 3, 4);
    ASSERT_EQ(h.size(), 5u);
    EXPECT_DOUBLE_EQ(h[2], 0.04);
    EXPECT_NEAR(h[0], h[4], 1e-6);  // the window takes 2 pi as 6.28
    for (int t = 0; t < kSamples; ++t)
        g_pressureVectors[2][t] = t % 50;
    const std::vector<int> x = g_pressureVectors[2];
    const std::vector<std::vector<int>> difference = Difference();
    CSignalConditioning::ApplyFilter(2);
    // Each result is the sample 4 ahead minus the weighted sum of up to five samples ending at t.
    // At t = 0 the sum is x[0] * h[0] = 0, which leaves x[4] = 4. Sample 5995 is the last with a
    // sample 4 ahead of it; the ones after it stay.
    for (int t : {0, 3, 4, 100, kSamples - 5}) {
        double y = 0;
        for (int j = std::max(0, t - 4); j <= t; ++j)
            y += x[j] * h[t - j];
        EXPECT_EQ(g_pressureVectors[2][t], (int)(x[t + 4] - y)) << t;
    }
    EXPECT_EQ(g_pressureVectors[2][kSamples - 1], x[kSamples - 1]);
    EXPECT_EQ(Difference(), difference);
    boxes.Allow(1);
    CSignalConditioning::ApplyFilter(20);
    EXPECT_EQ(boxes.Take(), std::vector<CString>{"数据故障，未找到需要滤波的信号"});
}

TEST(FirDesign, WindowsAndFilters)
{
    CDataDeal deal;
    EXPECT_EQ(deal.FirWindow(3, 1), std::vector<double>(3, 1.0));
    // With length 4 the middle lies at 1.5, so element 1 is 1 - 0.5 / 1.5 = 2 / 3 and the ends are
    // 0.
    const std::vector<double> triangular = deal.FirWindow(4, 2);
    EXPECT_DOUBLE_EQ(triangular[1], 2.0 / 3);
    EXPECT_DOUBLE_EQ(triangular[3], 0.0);
    EXPECT_DOUBLE_EQ(deal.FirWindow(5, 2)[2], 1.0);
    EXPECT_DOUBLE_EQ(deal.FirWindow(5, 4)[0], 0.08);
    EXPECT_NEAR(deal.FirWindow(5, 5)[0], 0.0, 1e-12);
    const std::vector<double> low = deal.DesignFirFilter(4, 0.2, 1, 1);
    ASSERT_EQ(low.size(), 5u);
    EXPECT_DOUBLE_EQ(low[2], 0.2);
    // One step from the middle the value is sin(0.628) / 3.14, about 0.187. Pi counts as 3.14
    // here; a more exact pi would fail the comparison.
    EXPECT_DOUBLE_EQ(low[3], std::sin(0.2 * 3.14) / 3.14);
    const std::vector<double> high = deal.DesignFirFilter(4, 0.2, 2, 1);
    // The high-pass is the complement of the low-pass: 1 - 0.2 in the middle and the negated
    // coefficient beside it.
    EXPECT_DOUBLE_EQ(high[2], 0.8);
    EXPECT_DOUBLE_EQ(high[3], -low[3]);
    EXPECT_DOUBLE_EQ(deal.DesignBandFirFilter(2, 0.1, 0.3, 4, 1)[1], 0.8);

    MessageBoxes boxes;
    boxes.Begin();
    boxes.Allow(1);
    // An even order gives an odd number of coefficients and thus a middle one; an odd order yields
    // an empty vector and the message.
    EXPECT_TRUE(deal.DesignFirFilter(3, 0.2, 1, 1).empty());
    EXPECT_EQ(boxes.Take(), std::vector<CString>{"请输入滤波阶数为偶数"});
    boxes.End();
}

TEST(FirDesign, RangeMedianAndBlockBaselines)
{
    g_pressureSensorCount = 1;
    g_sampleCount = 7300;
    g_pressureVectors.assign(1, std::vector<int>(7300));
    // Blocks of 3600 samples cycle through 0 1 2, then 10 11 12, giving the medians 1 and 11; the
    // last 100 samples fill no block.
    for (int t = 0; t < 7300; ++t)
        g_pressureVectors[0][t] = t / 3600 * 10 + t % 3;
    CDataDeal deal;
    // A reversed range, a negative start and an empty range return -1000. The end is exclusive, so
    // 0 to 4 covers four samples.
    EXPECT_EQ(deal.MedianOfRange(0, 5, 4), -1000);
    EXPECT_EQ(deal.MedianOfRange(0, -1, 4), -1000);
    EXPECT_EQ(deal.MedianOfRange(0, 0, 0), -1000);
    EXPECT_EQ(deal.MedianOfRange(0, 0, 4), 1);  // 0 1 2 0 sorted, element 2
    g_blockBaselines.clear();
    deal.FillBlockBaseline();
    ASSERT_EQ(g_blockBaselines.size(), 1u);
    EXPECT_EQ(g_blockBaselines[0][0], 1);
    EXPECT_EQ(g_blockBaselines[0][3600], 11);
    EXPECT_EQ(g_blockBaselines[0][7200], 0);  // after the last whole block
    g_blockBaselines.clear();
}

TEST_F(SignalConditioning, RestoreAfterAnotherStudyWasOpenedChangesNothing)
{
    CSignalConditioning::OverallPressureCompensation(window);
    // If the amounts taken off outlived the study, the restore would add 20 - 9 = 11 to channel 3
    // of the new one and show 31.
    ReleaseStudyArrays();
    g_pressureVectors.assign(kChannels, std::vector<int>(kSamples, 20));
    g_pressureData = g_pressureVectors;
    mouseMode = 1;
    boxes.Allow(1);
    CSignalConditioning::RestoreZero(window);
    boxes.Take();
    EXPECT_EQ(g_pressureVectors, std::vector<std::vector<int>>(kChannels, std::vector<int>(kSamples, 20)));
}
