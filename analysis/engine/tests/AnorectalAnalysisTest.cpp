// The anorectal analysis on small studies built in the study model with known rest,
// push, squeeze, RAIR, sensation and cough answers.
#include <gtest/gtest.h>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/engine/AnoSummary.h"
#include "analysis/engine/DataDeal.h"
#include "analysis/engine/anoparaitem.h"
#include "analysis/engine/tests/MessageBoxes.h"
#include "analysis/studyfile/StudyModel.h"

namespace {

// Eight channels; label index j is data channel 7 - j. Rectum 0-1, sphincter 2-5, outside
// 6-7, sensors 1 cm apart from 10 cm. Every label at its rest level throughout.
class AnorectalStudy : public ::testing::Test {
protected:
    static constexpr int kChannels = 8;
    static constexpr int kSamples = 4000;
    // Label 4 has the highest sphincter rest pressure (80) and label 0 the highest rectal one
    // (10), so the tests expect these two labels to be chosen unless they change the samples.
    static constexpr int kRest[kChannels] = {10, 8, 50, 70, 80, 40, 0, 0};

    void SetUp() override
    {
        MakeStudy();
        boxes.Begin();
    }
    void TearDown() override
    {
        boxes.End();
        g_marks.clear();
    }

    // Rebuilds the whole global study: samples, labels, result records, marks, summaries and
    // setup. Tests that loop over cases call it again, so that no case sees the marks or pressures
    // of the one before.
    static void MakeStudy()
    {
        g_pressureSensorCount = kChannels;
        g_sampleCount = kSamples;
        g_perfusionType = "固态";
        g_pressureVectors.assign(kChannels, std::vector<int>(kSamples, 0));
        g_sensorSpacing.assign(kChannels, 1.0f);
        g_catheterDepth = 10.0f;
        g_lesUpperEdge = 2.5f;
        g_lesLowerEdge = 5.5f;
        for (int j = 0; j < kChannels; ++j) {
            g_pressureSensorPositions[j] = j < 2 ? "直肠" : j < 6 ? "括约肌" : "体外";
            Fill(j, 0, kSamples, kRest[j]);
        }
        for (CANOProperty& r : g_anoResults)
            r = CANOProperty();
        g_marks.clear();
        ClearAnorectalSummary();
        g_analysisSetup = analysissetup();
        // Mode 2 lets the analysis go on when push or squeeze marks are missing; mode 1 would
        // refuse most of the small studies below.
        g_analysisSetup.ageMode = 2;
        g_coughEnabled = false;
    }

    static void Fill(int j, int from, int to, int value)
    {
        // The label order is the reverse of the data order: label 4 is written to vector 3. The
        // index holds for eight channels only, so a test with another count has to address the
        // vectors itself.
        std::vector<int>& row = g_pressureVectors[kChannels - 1 - j];
        for (int t = from; t < to; ++t)
            row[t] = value;
    }
    // Sphincter labels 2-5 at their rest level plus delta over [from, to).
    static void ShiftSphincter(int from, int to, int delta)
    {
        // The level is computed from kRest and not from the current samples, so a second call over
        // the same range replaces the first shift instead of adding to it.
        for (int j = 2; j < 6; ++j)
            Fill(j, from, to, kRest[j] + delta);
    }

    // Appends an included mark; pushes and squeezes get their window at the mark.
    CANOProperty& AddMark(const char* kind, int sample, int windowLength, int volume = 0)
    {
        // The result record of a mark has the mark's own position in g_marks, so the index must be
        // taken before the mark is appended.
        const int i = (int)g_marks.size();
        markitem mark;
        mark.m_inUse = 1;
        mark.m_sample = sample;
        g_marks.push_back(mark);
        CANOProperty& r = g_anoResults[i];
        r.m_kind = kind;
        r.m_included = true;
        r.m_markSample = sample;
        r.m_windowStart = sample;
        r.m_windowLength = windowLength;
        r.m_volume = volume;
        // The reference points into the global result array, not into g_marks, so it stays usable
        // while further marks are appended and shows the results after Analyze.
        return r;
    }
    // Only the current marks are counted: after g_marks.clear() the analysis runs with a count of
    // 0, although old result records may still be filled.
    bool Analyze() { return deal.AnalyzeAnorectalMarks((int)g_marks.size()); }

    CDataDeal deal;
    MessageBoxes boxes;
};

}  // namespace

TEST_F(AnorectalStudy, RestPressuresFromRestMark)
{
    AddMark("Rest Pressure", 200, 400);
    // One raised sample separates the mean from the maximum: over the 400 samples the mean becomes
    // (399 * 80 + 120) / 400 = 80.1, while the maximum is 120.
    Fill(4, 300, 301, 120);
    Fill(0, 310, 311, 25);
    ASSERT_TRUE(Analyze());

    // The global channel is a data channel: label 4 gives 7 - 4 = 3, and rectal label 0 gives 7.
    EXPECT_EQ(g_sphincterChannel, 3);
    EXPECT_NEAR(g_sphincterRestPressure, (399 * 80 + 120) / 400.0f, 1e-4);
    EXPECT_EQ(g_sphincterMaxPressure, 120);
    EXPECT_EQ(g_rectalChannel, 7);
    EXPECT_NEAR(g_rectalRestPressure, (399 * 10 + 25) / 400.0f, 1e-4);
    EXPECT_EQ(g_rectalMaxPressure, 25);
    EXPECT_NEAR(g_sphincterRestPressureRel, g_sphincterRestPressure - g_rectalRestPressure, 1e-5);
    // The relative maximum is the difference of the two separate maxima, 120 - 25, although they
    // lie at different samples (300 and 310).
    EXPECT_EQ(g_sphincterMaxPressureRel, 95);
    // Equals the distance between the sphincter edges 2.5 and 5.5 set in MakeStudy.
    EXPECT_EQ(g_sphincterLength, 3.0f);
}

TEST_F(AnorectalStudy, RectalRestChannelAmongFirstFourOfMoreThanEight)
{
    // Ten channels, all rectal but label 9; label 4 has the highest mean.
    g_pressureSensorCount = 10;
    g_pressureVectors.assign(10, std::vector<int>(kSamples, 10));
    for (int j = 0; j < 9; ++j)
        g_pressureSensorPositions[j] = "直肠";
    g_pressureSensorPositions[9] = "括约肌";
    // Label 4 has the higher mean (30) but lies outside the first four labels, so label 2 with 20
    // must win. Its data channel is 10 - 1 - 2 = 7.
    g_pressureVectors[10 - 1 - 4].assign(kSamples, 30);
    g_pressureVectors[10 - 1 - 2].assign(kSamples, 20);
    deal.LocateSphincter(200, 600, true);
    EXPECT_EQ(g_rectalChannel, 10 - 1 - 2);
    EXPECT_EQ(g_rectalRestPressure, 20);
}

TEST_F(AnorectalStudy, RestWindowBeforeFirstPushWithoutRestMark)
{
    // Only label 4 stands out: 50 mmHg up to sample 150, 110 up to 200.
    for (int j = 2; j < 6; ++j)
        Fill(j, 0, kSamples, 30);
    Fill(4, 0, 150, 50);
    Fill(4, 150, 200, 110);
    struct Case { int push; float rest; };
    // The expected means fix the rest window. For the push at 250 no sample from 150 on may count,
    // which leaves 50. For the push at 80 the samples 0 to 199 count, (7500 + 5500) / 200 = 65,
    // even though they reach past the mark.
    for (const Case c : {Case{250, 50.0f}, Case{80, (150 * 50 + 50 * 110) / 200.0f}}) {
        g_marks.clear();
        AddMark("Defecation", c.push, 100);
        Analyze();
        EXPECT_EQ(g_sphincterChannel, 3) << c.push;
        EXPECT_NEAR(g_sphincterRestPressure, c.rest, 1e-4) << c.push;
    }
}

TEST_F(AnorectalStudy, RestMarkAtSampleZeroKeepsRestSummaries)
{
    // Values the study itself cannot produce: if they survive, a rest mark at sample 0 has caused
    // no new rest measurement, neither from its own window nor from the time before the squeeze.
    g_sphincterRestPressure = 123.0f;
    g_rectalChannel = 5;
    AddMark("Rest Pressure", 0, 400).m_windowStart = 0;
    AddMark("Contraction", 1000, 100);
    Analyze();
    EXPECT_EQ(g_sphincterRestPressure, 123.0f);
    EXPECT_EQ(g_rectalChannel, 5);
}

TEST_F(AnorectalStudy, EffectiveSphincterLength)
{
    const int level[kChannels] = {10, 12, 30, 60, 60, 30, 0, 0};
    for (int j = 0; j < kChannels; ++j)
        Fill(j, 0, 400, level[j]);
    // Threshold 22: sensors 2 to 5 (3 cm), plus 0.45 cm toward sensor 1 and 0.27 cm
    // toward sensor 6 where the interpolated pressure still reaches it.
    EXPECT_NEAR(deal.CalcSphincterLength(0, 400, 12.0f), 3.72f, 1e-4);
    // The threshold lies 10 mmHg above the pressure passed in. Here it is 110, which no sensor
    // reaches, so the length is 0 without a message.
    EXPECT_EQ(deal.CalcSphincterLength(0, 400, 100.0f), 0.0f);

    boxes.Allow(1);
    // An empty window has no mean to work with: it is reported by a message box and also gives 0.
    EXPECT_EQ(deal.CalcSphincterLength(400, 400, 12.0f), 0.0f);
    EXPECT_EQ(boxes.Take(), std::vector<CString>{"计算括约肌有效长度出错!"});

    for (int j = 0; j < kChannels; ++j)
        g_pressureSensorPositions[j] = "直肠";
    // The threshold of 10 is well below the levels of labels 2 to 5, so the 0 comes from the
    // missing sphincter labels alone.
    EXPECT_EQ(deal.CalcSphincterLength(0, 400, 0.0f), 0.0f);
}

TEST_F(AnorectalStudy, PushesClassifiedAndSummarised)
{
    // Paradoxical (+8 mmHg), relaxed (-20) and unchanged (+5) sphincter; the rectum rises
    // by 30, 10 and 5 mmHg.
    const CANOProperty& first = AddMark("Defecation", 1000, 200);
    // The Relax mark takes a result record of its own, so the second and third push are records 2
    // and 3. It must not count as a push in the percentages.
    const CANOProperty& relax = AddMark("Relax", 1200, 0);
    AddMark("Defecation", 1600, 200);
    AddMark("Defecation", 2200, 200);
    ShiftSphincter(1000, 1200, 8);
    Fill(0, 1000, 1200, 40);
    ShiftSphincter(1600, 1800, -20);
    Fill(0, 1600, 1800, 20);
    ShiftSphincter(2200, 2400, 5);
    Fill(0, 2200, 2400, 15);
    ASSERT_TRUE(Analyze());

    EXPECT_EQ(first.m_restPressure[4], 80);
    EXPECT_EQ(first.m_baseline[4], 80);
    EXPECT_EQ(first.m_meanPressure[4], 88);
    EXPECT_EQ(first.m_maxPressure[4], 88);
    EXPECT_EQ(first.m_pressureIncrease[4], 8);
    EXPECT_EQ(first.m_eventStart[4], 1000);
    // The window of 200 samples lasts 10 s, as the study has 20 samples per second.
    EXPECT_EQ(first.m_duration[4], 10);
    // The channels in a mark's record are label indices: 4 here is the same sensor that
    // g_sphincterChannel reports as data channel 3.
    EXPECT_EQ(first.m_sphincterChannel, 4);
    EXPECT_EQ(first.m_rectalChannel, 0);
    EXPECT_EQ(first.m_sphincterEventPressure, 88);
    EXPECT_EQ(first.m_rectalReference, 10);
    EXPECT_EQ(first.m_rectalIncrease, 30);
    // The sphincter rose, so the relaxation is held at 0 and does not go negative.
    EXPECT_EQ(first.m_relaxationPercent, 0);
    // Rectal minus sphincter pressure during the push: 40 - 88. The defecation index below is the
    // quotient of the same two values.
    EXPECT_EQ(first.m_rectoanalGradient, -48);
    EXPECT_NEAR(first.m_defecationIndex, 40.0f / 88, 1e-6);
    EXPECT_EQ(relax.m_closedEventEnd, 1200);

    EXPECT_TRUE(g_analysisSetup.pushResultsValid);
    EXPECT_NEAR(g_pushParadoxPercent, 100.0f / 3, 1e-4);
    EXPECT_NEAR(g_pushDecreasePercent, 100.0f / 3, 1e-4);
    EXPECT_NEAR(g_pushUnchangedPercent, 100.0f / 3, 1e-4);
    // The mean keeps the signs of the changes: (8 - 20 + 5) / 3.
    EXPECT_NEAR(g_pushSphincterIncrease, -7.0f / 3, 1e-4);
    EXPECT_EQ(g_pushSphincterIncreaseMax, 8);
    EXPECT_EQ(g_pushSphincterIncreaseMin, -20);
    EXPECT_EQ(g_pushRectalIncrease, 15);
    EXPECT_EQ(g_pushRectalIncreaseMax, 30);
    EXPECT_EQ(g_pushRectalIncreaseMin, 5);
    EXPECT_NEAR(g_pushSphincterPressure, (88 + 60 + 85) / 3.0f, 1e-4);
    // Only the second push relaxes, by 20 of 80 mmHg or 25 %; the other two enter the mean as 0.
    EXPECT_NEAR(g_pushRelaxationPercent, 25.0f / 3, 1e-4);
    EXPECT_NEAR(g_pushRectoanalGradient, (-48 - 40 - 70) / 3.0f, 1e-4);
    EXPECT_FALSE(g_analysisSetup.squeezeResultsValid);
}

TEST_F(AnorectalStudy, PushClassBoundaries)
{
    struct Case { int delta; int extra; float paradox, decrease, unchanged; };
    // A change of exactly 5 mmHg in either direction still counts as unchanged; only a mean beyond
    // it changes the class. With a single push each percentage is either 0 or 100.
    const Case cases[] = {
        {5, 0, 0, 0, 100},    // +5.0 mmHg
        {-5, 0, 0, 0, 100},   // -5.0 mmHg
        {5, 1, 100, 0, 0},    // +5.01 mmHg: one sample of the 100 one higher
        {-6, 0, 0, 100, 0},
    };
    for (const Case& c : cases) {
        // Needed in each pass, since the shifts and marks of the previous case would otherwise
        // remain in the study.
        MakeStudy();
        AddMark("Defecation", 1000, 100);
        ShiftSphincter(1000, 1100, c.delta);
        // Raises one sample by extra: 1 mmHg in one of 100 samples moves the mean by 0.01. With
        // extra 0 the line writes the level already there.
        Fill(4, 1050, 1051, kRest[4] + c.delta + c.extra);
        Analyze();
        EXPECT_EQ(g_pushParadoxPercent, c.paradox) << c.delta << "+" << c.extra;
        EXPECT_EQ(g_pushDecreasePercent, c.decrease) << c.delta << "+" << c.extra;
        EXPECT_EQ(g_pushUnchangedPercent, c.unchanged) << c.delta << "+" << c.extra;
    }
}

TEST_F(AnorectalStudy, PushTooEarlyKeepsItsArraysButIsSummarised)
{
    CANOProperty& push = AddMark("Defecation", 60, 100);
    // Sample 60 is 3 s into the study, too early to be measured. The values set here stand for
    // results already in the record, and the summary has to work from them: 60 - 80 = -20.
    push.m_restPressure[4] = 80;
    push.m_meanPressure[4] = 60;
    // The samples would show a rise of 40 and thus the paradoxical class, so the expected decrease
    // proves that they were not used.
    ShiftSphincter(60, 160, 40);
    Analyze();
    EXPECT_EQ(push.m_meanPressure[4], 60);  // not measured before 4 s
    EXPECT_EQ(push.m_sphincterChange, -20);
    EXPECT_EQ(g_pushDecreasePercent, 100);
}

TEST_F(AnorectalStudy, SqueezesMeasuredAndSummarised)
{
    // First squeeze: labels 3 and 4 tie at 150 mmHg; the rest pressures differ (70, 80).
    const CANOProperty& first = AddMark("Contraction", 1000, 200);
    const CANOProperty& second = AddMark("Contraction", 2000, 100);
    const int firstLevel[] = {100, 150, 150, 90};
    const int secondLevel[] = {60, 100, 120, 50};
    for (int k = 0; k < 4; ++k) {
        Fill(2 + k, 1000, 1200, firstLevel[k]);
        Fill(2 + k, 2000, 2100, secondLevel[k]);
    }
    // Label 1 rises above label 0 during the first squeeze and so becomes its rectal channel.
    Fill(1, 1000, 1200, 25);
    ASSERT_TRUE(Analyze());

    EXPECT_EQ(first.m_rectalChannel, 1);
    // The pressure during the squeeze, not at rest: label 1 rests at 8. For pushes the same field
    // holds the rest pressure.
    EXPECT_EQ(first.m_rectalReference, 25);
    EXPECT_EQ(first.m_sphincterReference, 150);  // channel of the highest rest pressure
    // Measured at label 4, the channel of the highest rest pressure: 150 - 80. The increase
    // further down belongs to label 3 and is 80.
    EXPECT_EQ(first.m_sphincterChange, 70);
    EXPECT_EQ(first.m_squeezeMaxPressure, 150);
    EXPECT_EQ(first.m_sphincterChannel, 4);  // the later of the tie
    EXPECT_EQ(first.m_squeezeIncrease, 80);  // the first of the tie: 150 - 70
    EXPECT_EQ(first.m_squeezeDuration, 10);
    EXPECT_EQ(second.m_squeezeMaxPressure, 120);
    EXPECT_EQ(second.m_squeezeDuration, 5);

    EXPECT_TRUE(g_analysisSetup.squeezeResultsValid);
    EXPECT_EQ(g_squeezeMaxPressure, 135);
    EXPECT_EQ(g_squeezeMaxPressureMax, 150);
    EXPECT_EQ(g_squeezeMaxPressureMin, 120);
    // The mean is formed from the increases 80 and 40. The maximum and minimum below follow the
    // changes at the channel of the highest rest pressure, 70 and 40, so the mean is not the
    // middle of these two.
    EXPECT_EQ(g_squeezeSphincterIncrease, 60);
    EXPECT_EQ(g_squeezeIncreaseMax, 70);
    EXPECT_EQ(g_squeezeIncreaseMin, 40);
    EXPECT_EQ(g_squeezeDuration, 7.5f);
    EXPECT_EQ(g_squeezeDurationMax, 10);
    EXPECT_EQ(g_squeezeDurationMin, 5);
    EXPECT_FALSE(g_analysisSetup.pushResultsValid);
}

TEST_F(AnorectalStudy, SensationVolumesAndCompliance)
{
    AddMark("Sensation1", 500, 0, 30);
    AddMark("Sensation1", 600, 0, 50);
    // The only urge mark is not included, so its volume must stay at -1, the value for a sensation
    // that was not found.
    AddMark("Sensation2", 700, 0, 100).m_included = false;
    AddMark("Sensation3", 800, 0, 150);
    CANOProperty& maximum = AddMark("Sensation4", 2500, 400, 200);
    // The peak lies in the middle of the mark's window. The mean around it is (199 * 10 + 40) /
    // 200 = 10.15, which gives a compliance of about 19.7.
    Fill(0, 2700, 2701, 40);
    Analyze();
    EXPECT_EQ(g_firstSensationVolume, 50);
    EXPECT_EQ(g_urgeVolume, -1);
    EXPECT_EQ(g_urgencyVolume, 150);
    EXPECT_EQ(g_maxToleratedVolume, 200);
    // 200 ml over the mean of the 10 s around the rectal peak.
    EXPECT_NEAR(g_rectalCompliance, 200 / ((199 * 10 + 40) / 200.0f), 1e-4);

    maximum.m_included = false;
    Analyze();
    EXPECT_EQ(g_maxToleratedVolume, -1);
    // Compliance is a quotient of the maximum tolerated volume, so without that volume it is -1 as
    // well.
    EXPECT_EQ(g_rectalCompliance, -1);
}

TEST_F(AnorectalStudy, RairReflexAndRapidDistension)
{
    // Falls of label 4 (80 mmHg) after each distension.
    struct Distension { int sample, volume, low, answer; bool excluded; };
    // The reflex is present when label 4 falls to 75 % of its rest pressure or lower, that is to
    // 60 of 80 mmHg. The rows at 10 and 5 ml have the smallest volumes, so a missed exclusion
    // would show in the minimum.
    const Distension distensions[] = {
        {600, 30, 60, 2, false},    // exactly 75 %: present
        {1200, 20, 61, 1, false},   // not present, answered yes
        {150, 10, 20, 0, false},    // within the first 10 s: never
        {1800, 5, 20, 1, true},     // excluded
        {2400, 40, 20, 1, false},
    };
    for (const Distension& d : distensions) {
        CANOProperty& r = AddMark("RAIR", d.sample, 400, d.volume);
        r.m_sensationAnswer = d.answer;
        r.m_excluded = d.excluded;
        Fill(4, d.sample, d.sample + 100, d.low);
    }
    Analyze();
    EXPECT_TRUE(g_rairMarkFound);
    EXPECT_TRUE(g_rairPresent);
    // Of the distensions with a reflex, 30 and 40 ml, the smaller volume counts.
    EXPECT_EQ(g_rairMinVolume, 30);
    // The smallest volume with answer 1 that is not excluded. It needs no reflex: at 20 ml there
    // was none.
    EXPECT_EQ(g_rapidDistensionVolume, 20);
    EXPECT_FALSE(deal.AnalyzeSphincterWindow(1200, 20, "RAIR"));

    g_marks.clear();
    Analyze();
    EXPECT_FALSE(g_rairMarkFound);
    EXPECT_FALSE(g_rairPresent);
    // Unlike the sensation volumes, both RAIR volumes go back to 0 and not to -1 when there is no
    // mark.
    EXPECT_EQ(g_rairMinVolume, 0);
    EXPECT_EQ(g_rapidDistensionVolume, 0);
}

TEST_F(AnorectalStudy, AdultModeNeedsPushAndSqueeze)
{
    struct Case { bool push, squeeze; const char* message; };
    const Case cases[] = {
        {false, false, "未发现排便和提肛收缩标记"},
        {false, true, "未发现排便标记"},
        {true, false, "未发现提肛收缩标记"},
    };
    for (const Case& c : cases) {
        MakeStudy();
        // Has to follow MakeStudy, which sets mode 2.
        g_analysisSetup.ageMode = 1;
        g_coughEnabled = true;
        // The 7 must survive although the cough test is enabled: a refused analysis ends before it
        // reaches the cough step.
        g_coughPressure = 7;
        if (c.push)
            AddMark("Defecation", 1000, 100);
        if (c.squeeze)
            AddMark("Contraction", 2000, 100);
        boxes.Allow(1);
        EXPECT_FALSE(Analyze()) << c.message;
        EXPECT_EQ(boxes.Take(), std::vector<CString>{c.message});
        EXPECT_EQ(g_coughPressure, 7);
    }
}

TEST_F(AnorectalStudy, OtherModesGoOnWithoutPushOrSqueeze)
{
    // Without marks the old summary values stay as they are; only the two validity flags are
    // cleared. Whoever reads the summaries in these modes must therefore check the flags first.
    g_pushParadoxPercent = 42;
    g_squeezeMaxPressure = 99;
    g_analysisSetup.pushResultsValid = g_analysisSetup.squeezeResultsValid = true;
    for (int mode : {2, 3}) {
        g_analysisSetup.ageMode = mode;
        EXPECT_TRUE(Analyze());
        EXPECT_EQ(g_pushParadoxPercent, 42);
        EXPECT_EQ(g_squeezeMaxPressure, 99);
        EXPECT_FALSE(g_analysisSetup.pushResultsValid);
        EXPECT_FALSE(g_analysisSetup.squeezeResultsValid);
    }
}

TEST_F(AnorectalStudy, CoughPressure)
{
    g_coughEnabled = true;
    // Three outcomes are kept apart: 0 for a study without marks, -255 for marks without a usable
    // cough, and otherwise the mean of the peaks.
    EXPECT_EQ(deal.AnalyzeCough(), 0);  // no marks at all

    AddMark("Rest Pressure", 200, 400);
    Analyze();
    EXPECT_EQ(g_coughPressure, -255);

    AddMark("Cough(咳嗽)", 3000, 60);
    // A cough mark counts even when it is not included: the expected 140 is the mean of 150 and
    // 130.
    AddMark("Cough(咳嗽)", 3200, 60).m_included = false;
    Fill(4, 3010, 3011, 150);
    Fill(4, 3210, 3211, 130);
    Analyze();
    EXPECT_EQ(g_coughPressure, 140);

    g_coughEnabled = false;
    // With the cough test off the analysis must leave the earlier value alone, not reset it.
    g_coughPressure = 1;
    Analyze();
    EXPECT_EQ(g_coughPressure, 1);

    // Without a sphincter label there is no cough peak.
    for (int j = 2; j < 6; ++j)
        g_pressureSensorPositions[j] = "体外";
    EXPECT_EQ(deal.AnalyzeCough(), -255);
}

TEST_F(AnorectalStudy, DriverWritesRegionValuesAtLabelIndex)
{
    CANOProperty& push = AddMark("Defecation", 1000, 200);
    // Raises the rectum only in the 100 samples before the mark, so the rest pressure of 20 shows
    // that the rest window lies directly before the event.
    Fill(0, 900, 1000, 20);
    Fill(4, 1000, 1210, 100);
    Fill(4, 1100, 1101, 130);
    // The last argument is the index of the mark whose record is filled; the window is passed in
    // and ends 10 samples after the mark's own.
    deal.AnalyzeAnorectalDriver(1000, 1210, 0);

    // 201 marks rectal labels, 202 sphincter labels and 0 those outside, which get no pressures
    // either.
    const int codes[kChannels] = {201, 201, 202, 202, 202, 202, 0, 0};
    for (int j = 0; j < kChannels; ++j)
        EXPECT_EQ(push.m_regionCode[j], codes[j]) << j;
    EXPECT_EQ(push.m_restPressure[0], 20);
    EXPECT_EQ(push.m_duration[0], 10.5f);  // rectum: fraction of a second
    EXPECT_EQ(push.m_duration[4], 10);     // sphincter: whole seconds
    EXPECT_EQ(push.m_maxPressure[4], 130);
    EXPECT_NEAR(push.m_meanPressure[4], (209 * 100 + 130) / 210.0f, 1e-4);
    EXPECT_EQ(push.m_eventStart[4], 1000);
    EXPECT_EQ(push.m_restPressure[6], 0);

    // A mark 2.5 s into the study: the rest window starts at the first sample.
    CANOProperty& early = AddMark("Contraction", 50, 100);
    Fill(4, 0, 50, 60);
    deal.AnalyzeAnorectalDriver(50, 150, 1);
    EXPECT_EQ(early.m_restPressure[4], 60);

    // RAIR marks get the region codes alone; other perfusion texts nothing.
    CANOProperty& rair = AddMark("RAIR", 100, 400, 30);
    deal.AnalyzeAnorectalDriver(100, 400, 2);
    EXPECT_EQ(rair.m_regionCode[4], 202);
    EXPECT_EQ(rair.m_meanPressure[4], 0);
    g_perfusionType = "-";
    CANOProperty& other = AddMark("Contraction", 2000, 100);
    deal.AnalyzeAnorectalDriver(2000, 2100, 3);
    EXPECT_EQ(other.m_regionCode[4], 0);
}

TEST_F(AnorectalStudy, MoreThan36ChannelsRefused)
{
    AddMark("Defecation", 1000, 200);
    // Only the count changes, the vectors still hold eight channels. Both calls must refuse before
    // they touch a channel, or they would read past the arrays.
    g_pressureSensorCount = 37;
    boxes.Allow(2);
    EXPECT_FALSE(Analyze());
    deal.AnalyzeAnorectalDriver(1000, 1200, 0);
    EXPECT_EQ(boxes.Take(), (std::vector<CString>{"测压通道超过本设备限制,请联系厂商", "测压通道超过本设备限制,请联系厂商"}));
    // A refused study leaves its records as they were, without pressures or region codes.
    EXPECT_EQ(g_anoResults[0].m_meanPressure[4], 0);
    EXPECT_EQ(g_anoResults[0].m_regionCode[4], 0);
}
