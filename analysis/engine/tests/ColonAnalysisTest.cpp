#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "analysis/engine/ColonResults.h"
#include "analysis/engine/DataDeal.h"
#include "analysis/engine/tests/MessageBoxes.h"
#include "analysis/studyfile/DisplayAxis.h"
#include "analysis/studyfile/StudyModel.h"

namespace {

const int kChannels = 10;
const int kRest = 10;
const float kSpacing = 2.0f;  // cm

// A colonic study built in the model: ten channels at rest, contraction marks placed with
// their windows, waves drawn as triangles on the rest level.
class ColonStudy : public ::testing::Test {
protected:
    void SetUp() override
    {
        Build(6000);
        boxes.Begin();
    }
    void TearDown() override
    {
        boxes.End();
        g_marks.clear();
        for (CCOLProperty& r : g_colResults)
            r = CCOLProperty();
    }

    static void Build(int samples)
    {
        g_pressureSensorCount = kChannels;
        g_sampleCount = samples;
        g_pressureVectors.assign(kChannels, std::vector<int>(samples, kRest));
        for (int e = 0; e <= kChannels; ++e)
            g_displayDepths[e] = 30.0f - kSpacing * e;
        g_marks.clear();
        for (CCOLProperty& r : g_colResults)
            r = CCOLProperty();
    }

    // A mark of the kind with its window; returns its index.
    static int AddMark(const char* kind, int start, int length = 600, int ordinal = 1)
    {
        markitem mark;
        mark.m_inUse = 1;
        mark.m_sample = start;
        markstruct entry;
        entry.m_kind = kind;
        entry.m_sample = start;
        entry.m_ordinal = ordinal;
        mark.m_annotations.push_back(entry);
        mark.m_annotationCount = 1;
        g_marks.push_back(mark);
        const int i = (int)g_marks.size() - 1;
        CCOLProperty& r = g_colResults[i];
        r.m_kind = kind;
        r.m_included = true;
        r.m_windowStart = start;
        r.m_windowLength = length;
        return i;
    }

    // A triangle of the given peak at peakSample, halfWidth samples each side.
    static void Wave(int c, int peakSample, int peak, int halfWidth)
    {
        std::vector<int>& row = g_pressureVectors[c];
        for (int d = -halfWidth + 1; d < halfWidth; ++d) {
            const int t = peakSample + d;
            if (t >= 0 && t < (int)row.size())
                row[t] = kRest + (peak - kRest) * (halfWidth - std::abs(d)) / halfWidth;
        }
    }

    // A contraction travelling from the last channel down, one channel every 'step' samples:
    // channel c peaks at first + (kChannels - 1 - c) * step with the peak peaks[k] of the
    // k-th channel from the last one.
    static void Propagate(int first, int step, const std::vector<int>& peaks, int halfWidth = 40)
    {
        for (int k = 0; k < (int)peaks.size() && k < kChannels; ++k)
            Wave(kChannels - 1 - k, first + k * step, peaks[k], halfWidth);
    }

    static std::vector<int> Peaks(int count, int peak) { return std::vector<int>(count, peak); }

    MessageBoxes boxes;
    CDataDeal deal;
};

}  // namespace

TEST_F(ColonStudy, HighAmplitudeContractionOverAllChannels)
{
    const int i = AddMark("HAPCs", 1000);
    Propagate(1100, 10, Peaks(kChannels, 100));

    EXPECT_EQ(deal.AnalyzeColonMark(i), "HAPCs");
    const CCOLProperty& r = g_colResults[i];
    EXPECT_EQ(r.m_resultCode, 100);
    EXPECT_FLOAT_EQ(r.m_maxPeak, 100);
    EXPECT_FLOAT_EQ(r.m_minPeak, 100);
    EXPECT_FLOAT_EQ(r.m_meanPeak, 100);
    // Each channel rises from its rest 40 samples before its peak and is back 40 after it.
    EXPECT_EQ(r.m_contractionStart, 1060);
    EXPECT_EQ(r.m_contractionEnd, 1230);
    EXPECT_EQ(r.m_durationSeconds, 8);
    EXPECT_FLOAT_EQ(r.m_meanArea, 100 * 80 / 20.0f);
    EXPECT_FLOAT_EQ(r.m_propagationLength, kChannels * kSpacing * 10);
    EXPECT_FLOAT_EQ(r.m_velocity, kChannels * kSpacing * 10 / 8);
    EXPECT_EQ(r.m_firstChannel, kChannels - 1);
    EXPECT_EQ(r.m_lastChannel, 0);
    EXPECT_TRUE(boxes.Take().empty());
}

TEST_F(ColonStudy, LowAmplitudeContractionCountsPeaksFromFiveMmHg)
{
    const int i = AddMark("LAPCs", 1000);
    Propagate(1100, 10, {40, 40, 40, 40, 40, 40, 40, 20});

    EXPECT_EQ(deal.AnalyzeColonMark(i), "LAPCs");
    const CCOLProperty& r = g_colResults[i];
    EXPECT_EQ(r.m_resultCode, 100);
    EXPECT_FLOAT_EQ(r.m_meanPeak, (7 * 40 + 20) / 8.0f);
    EXPECT_FLOAT_EQ(r.m_minPeak, 20);
    EXPECT_FLOAT_EQ(r.m_propagationLength, 8 * kSpacing * 10);
    EXPECT_EQ(r.m_firstChannel, 9);
    EXPECT_EQ(r.m_lastChannel, 2);
}

// Channels are listed from the last one down; the flag says whether the mark propagates
// as a HAPC, and the expected code for a "HAPCs" mark.
TEST_F(ColonStudy, ChannelRunsDecidePropagation)
{
    struct Case {
        const char* name;
        std::vector<int> peaks;  // 0: the channel stays at rest
        const char* result;
        int code;
    };
    const Case cases[] = {
        {"six high channels", {100, 100, 100, 100, 100, 100}, "HAPCs", 100},
        {"five high, one at 74, four high", {100, 100, 100, 100, 100, 74, 100, 100, 100, 100}, "LAPCs", 100},
        {"six high, one at 74", {100, 100, 100, 100, 100, 100, 74}, "HAPCs", 100},
        {"five low channels", {40, 40, 40, 40, 40}, "HAPCs", 103},
        {"two, a quiet channel, five", {40, 40, 0, 40, 40, 40, 40, 40}, "HAPCs", 103},
    };
    for (const Case& c : cases) {
        Build(6000);
        const int i = AddMark("HAPCs", 1000);
        for (int k = 0; k < (int)c.peaks.size(); ++k)
            if (c.peaks[k] > 0)
                Wave(kChannels - 1 - k, 1100 + 10 * k, c.peaks[k], 40);
        const bool switched = CString(c.result) == "LAPCs";
        if (switched)
            boxes.Allow(1);
        EXPECT_EQ(deal.AnalyzeColonMark(i), c.result) << c.name;
        EXPECT_EQ(g_colResults[i].m_resultCode, c.code) << c.name;
        EXPECT_EQ(g_colResults[i].m_kind, c.result) << c.name;
        const std::vector<CString> shown = boxes.Take();
        if (switched)
            EXPECT_EQ(shown, std::vector<CString>{"该标记经过分析为非高幅蠕动，将自动切换成LAPCs"}) << c.name;
        else
            EXPECT_TRUE(shown.empty()) << c.name;
    }
}

TEST_F(ColonStudy, QuietChannelClearsTheListBeforeSixAndEndsTheScanAfter)
{
    // Two channels, a quiet one, then seven: the contraction starts after the quiet channel.
    int i = AddMark("LAPCs", 1000);
    Propagate(1100, 10, {40, 40, 0, 40, 40, 40, 40, 40, 40, 40});
    g_pressureVectors[7].assign(g_sampleCount, kRest);
    EXPECT_EQ(deal.AnalyzeColonMark(i), "LAPCs");
    EXPECT_EQ(g_colResults[i].m_firstChannel, 6);
    EXPECT_EQ(g_colResults[i].m_lastChannel, 0);
    EXPECT_FLOAT_EQ(g_colResults[i].m_propagationLength, 7 * kSpacing * 10);

    // Six channels, a quiet one, three more: the scan ends at the quiet channel.
    Build(6000);
    i = AddMark("LAPCs", 1000);
    Propagate(1100, 10, {40, 40, 40, 40, 40, 40, 0, 40, 40, 40});
    g_pressureVectors[3].assign(g_sampleCount, kRest);
    EXPECT_EQ(deal.AnalyzeColonMark(i), "LAPCs");
    EXPECT_EQ(g_colResults[i].m_lastChannel, 4);
    EXPECT_EQ(g_colResults[i].m_contractionEnd, 1100 + 50 + 39);  // a 40 mmHg wave is at rest 39 samples on
}

TEST_F(ColonStudy, NeighboursWithOneOnsetGiveOneItem)
{
    // Seven channels of which the first two start together: six items, a LAPC.
    int i = AddMark("LAPCs", 1000);
    Propagate(1100, 10, Peaks(7, 40));
    g_pressureVectors[8] = g_pressureVectors[9];
    EXPECT_EQ(deal.AnalyzeColonMark(i), "LAPCs");
    EXPECT_EQ(g_colResults[i].m_resultCode, 100);

    // Six channels of which two start together: five items, not propagated.
    Build(6000);
    i = AddMark("LAPCs", 1000);
    Propagate(1100, 10, Peaks(6, 40));
    g_pressureVectors[8] = g_pressureVectors[9];
    EXPECT_EQ(deal.AnalyzeColonMark(i), "LAPCs");
    EXPECT_EQ(g_colResults[i].m_resultCode, 103);
}

TEST_F(ColonStudy, OtherKindsAndExcludedMarksAreLeftAlone)
{
    Propagate(1100, 10, Peaks(kChannels, 100));
    for (const char* kind : {"Rest Pressure", "Get up", "Eat"}) {
        const int i = AddMark(kind, 1000);
        EXPECT_EQ(deal.AnalyzeColonMark(i), "") << kind;
        EXPECT_EQ(g_colResults[i].m_resultCode, 0) << kind;
        EXPECT_FLOAT_EQ(g_colResults[i].m_maxPeak, 0) << kind;
    }
    const int i = AddMark("HAPCs", 1000);
    g_colResults[i].m_included = false;
    EXPECT_EQ(deal.AnalyzeColonMark(i), "");
    EXPECT_EQ(g_colResults[i].m_resultCode, 0);
    EXPECT_EQ(deal.AnalyzeColonMark(-1), "");
    EXPECT_EQ(deal.AnalyzeColonMark(kColonMarkRecordCount), "");
}

TEST_F(ColonStudy, ReflexCodesByTheTimeFromGetUpOrEat)
{
    // The contraction starts at sample 150000 - 2000 + 100 - 40.
    struct Case {
        const char* kind;
        int seconds;
        int code;
    };
    const Case cases[] = {
        {"Get up", 7199, 101},
        {"Get up", 7200, 100},
        {"Eat", 5999, 102},
        {"Eat", 6000, 100},
    };
    for (const Case& c : cases) {
        Build(150000);
        const int s = 148000;
        const int start = s + 100 - 40;
        AddMark(c.kind, start - c.seconds * 20);
        const int i = AddMark("HAPCs", s);
        Propagate(s + 100, 10, Peaks(kChannels, 100));
        EXPECT_EQ(deal.AnalyzeColonMark(i), "HAPCs");
        ASSERT_EQ(g_colResults[i].m_contractionStart, start);
        EXPECT_EQ(g_colResults[i].m_resultCode, c.code) << c.kind << " " << c.seconds;
    }
}

TEST_F(ColonStudy, CodeChosenOnTheMarkSurvivesUnlessAReflexIsFound)
{
    const int i = AddMark("HAPCs", 1000);
    Propagate(1100, 10, Peaks(kChannels, 100));
    g_colResults[i].m_resultCode = 102;
    deal.AnalyzeColonMark(i);
    EXPECT_EQ(g_colResults[i].m_resultCode, 102);

    // The first record with a reflex decides.
    AddMark("Get up", 500);
    AddMark("Eat", 600);
    deal.AnalyzeColonMark(i);
    EXPECT_EQ(g_colResults[i].m_resultCode, 101);
}

TEST_F(ColonStudy, MarkFoundOfTheOtherKindIsSwitchedAndNumbered)
{
    AddMark("HAPCs", 100, 600, 1);
    AddMark("HAPCs", 200, 600, 2);
    const int lapc = AddMark("LAPCs", 1000, 600, 1);
    // A second entry placed at the same mark; its last entry names it.
    markstruct eat;
    eat.m_kind = "Eat";
    g_marks[lapc].m_annotations.insert(g_marks[lapc].m_annotations.begin(), eat);
    Propagate(1100, 10, Peaks(kChannels, 100));

    boxes.Allow(1);
    EXPECT_EQ(deal.AnalyzeColonMark(lapc), "HAPCs");
    EXPECT_EQ(boxes.Take(), std::vector<CString>{"该标记经分析为非低幅蠕动，将自动切换成HAPCs"});
    EXPECT_EQ(g_colResults[lapc].m_kind, "HAPCs");
    EXPECT_EQ(g_marks[lapc].m_annotations.back().m_kind, "HAPCs");
    EXPECT_EQ(g_marks[lapc].m_annotations.back().m_ordinal, 3);
    EXPECT_EQ(g_marks[lapc].m_annotations.front().m_kind, "Eat");
    EXPECT_EQ(g_colResults[lapc].m_resultCode, 100);
}

TEST_F(ColonStudy, ShortContractionHasNoDurationAndNoVelocity)
{
    const int i = AddMark("HAPCs", 1000);
    Propagate(1100, 1, Peaks(kChannels, 100), 5);
    EXPECT_EQ(deal.AnalyzeColonMark(i), "HAPCs");
    EXPECT_EQ(g_colResults[i].m_contractionEnd - g_colResults[i].m_contractionStart, 19);
    EXPECT_EQ(g_colResults[i].m_durationSeconds, 0);
    EXPECT_FLOAT_EQ(g_colResults[i].m_velocity, 0);
}

TEST_F(ColonStudy, NotPropagatedWithoutChannelsHasZeroMeans)
{
    const int i = AddMark("LAPCs", 1000);
    EXPECT_EQ(deal.AnalyzeColonMark(i), "LAPCs");
    const CCOLProperty& r = g_colResults[i];
    EXPECT_EQ(r.m_resultCode, 103);
    EXPECT_FLOAT_EQ(r.m_meanPeak, 0);
    EXPECT_FLOAT_EQ(r.m_meanArea, 0);
    EXPECT_FLOAT_EQ(r.m_propagationLength, 0);
    EXPECT_FLOAT_EQ(r.m_velocity, 0);
    EXPECT_FLOAT_EQ(r.m_minPeak, 1000);
}

TEST_F(ColonStudy, WindowsAtTheEdgesOfTheRecording)
{
    // A mark at sample 0 whose window runs past the last sample.
    Build(400);
    const int i = AddMark("HAPCs", 0, 1000);
    Propagate(100, 10, Peaks(kChannels, 100));
    EXPECT_EQ(deal.AnalyzeColonMark(i), "HAPCs");
    EXPECT_EQ(g_colResults[i].m_resultCode, 100);
    EXPECT_FLOAT_EQ(g_colResults[i].m_maxPeak, 100);

    // A window wholly beyond the recording finds nothing.
    const int late = AddMark("HAPCs", 5000, 600);
    EXPECT_EQ(deal.AnalyzeColonMark(late), "HAPCs");
    EXPECT_EQ(g_colResults[late].m_resultCode, 103);
}

TEST_F(ColonStudy, AnalysedMarksAreCollectedIntoTheReportLists)
{
    // Records are searched in index order: the "Eat" record comes first but lies after the
    // first contraction.
    Build(20000);
    AddMark("Eat", 3000);
    AddMark("Get up", 200);
    const int morning = AddMark("HAPCs", 1000);
    Propagate(1100, 10, Peaks(kChannels, 100));
    const int meal = AddMark("HAPCs", 4000);
    Propagate(4100, 10, Peaks(kChannels, 100));
    const int lapc = AddMark("LAPCs", 7000);
    Propagate(7100, 10, Peaks(kChannels, 40));
    const int quiet = AddMark("HAPCs", 10000);
    const int excluded = AddMark("LAPCs", 13000);
    Propagate(13100, 10, Peaks(kChannels, 40));
    g_colResults[excluded].m_included = false;
    const int unanalysed = AddMark("LAPCs", 16000);

    for (int i : {morning, meal, lapc, quiet, excluded})
        deal.AnalyzeColonMark(i);
    EXPECT_EQ(g_colResults[morning].m_resultCode, 101);
    EXPECT_EQ(g_colResults[meal].m_resultCode, 102);
    EXPECT_EQ(g_colResults[quiet].m_resultCode, 103);
    EXPECT_EQ(g_colResults[unanalysed].m_resultCode, 0);

    g_colLapcs.resize(5);
    ASSERT_TRUE(deal.AnalyzeColon((int)g_marks.size()));
    ASSERT_EQ(g_colHapcs.size(), 2u);
    EXPECT_EQ(g_colHapcs[0].m_windowStart, 1000);
    EXPECT_EQ(g_colHapcs[1].m_windowStart, 4000);
    ASSERT_EQ(g_colMorningReflexes.size(), 1u);
    EXPECT_EQ(g_colMorningReflexes[0].m_windowStart, 1000);
    ASSERT_EQ(g_colGastrocolicReflexes.size(), 1u);
    EXPECT_EQ(g_colGastrocolicReflexes[0].m_windowStart, 4000);
    ASSERT_EQ(g_colLapcs.size(), 1u);
    EXPECT_EQ(g_colLapcs[0].m_windowStart, 7000);
    EXPECT_FLOAT_EQ(g_colLapcs[0].m_meanPeak, 40);

    EXPECT_FALSE(deal.AnalyzeColon(0));
    EXPECT_EQ(g_colHapcs.size(), 2u);
}

TEST_F(ColonStudy, AnnotationChecksNeedOneRecord)
{
    EXPECT_FALSE(deal.CheckOddiAnnotationMarks(0));
    EXPECT_TRUE(deal.CheckOddiAnnotationMarks(3));
    EXPECT_FALSE(deal.CheckDuodenalAnnotationMarks(-1));
    EXPECT_TRUE(deal.CheckDuodenalAnnotationMarks(1));
}
