// The swallow, UES and colonic mark painters: the front lines, their velocities and the
// distal latency, on generated studies loaded through the study-file code and on small
// studies built in the study model.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/engine/AutoAnalysis.h"
#include "analysis/engine/DataDeal.h"
#include "analysis/engine/tests/MessageBoxes.h"
#include "analysis/engine/tests/RecordDifferences.h"
#include "analysis/render/topography_engine.h"
#include "analysis/studyfile/DisplayAxis.h"
#include "analysis/studyfile/StudyFileLoader.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyfile/StudyVersion.h"
#include "platform/base/Path.h"
#include "tools/studygen/SyntheticStudy.h"

namespace {

const COLORREF kMagenta = RGB(255, 0, 255);
const COLORREF kWhite = RGB(255, 255, 255);

class MarkPainters : public ::testing::Test {
protected:
    void SetUp() override
    {
        boxes.Begin();
        for (bool& active : g_markAnalysisActive)
            active = false;
        g_cfvDragX1 = g_cfvDragY1 = g_cfvDragX2 = g_cfvDragY2 = 0;
        g_cfvLine = measureline();
    }
    void TearDown() override
    {
        EXPECT_TRUE(boxes.Take().empty());
        boxes.End();
        engine.reset();
    }

    // The depth axis of n sensors `spacing` cm apart from `deepest` cm, and an engine whose
    // picture has `rows` rows (rows / ((n - 1) * spacing) pixels per cm) and `width` columns.
    void View(int n, float deepest, float spacing, int rows, int width)
    {
        for (int k = 0; k <= n; ++k)
            g_displayDepths[k] = g_displayDepths2[k] = deepest - k * spacing;
        for (int k = 0; k < n; ++k)
            g_cloudSensorRows[k] = (rows - 1) * g_displayDepths2[k] / (g_displayDepths2[n - 1] - g_displayDepths2[0]);
        shown.assign(n, 1);
        engine = std::make_unique<CCloudImage>(CRect(0, 0, width, rows + 5), nullptr, width, rows, n, 8, 1024, 0,
                                               &refs, 0, shown.data());
        if (!dc.GetSafeHdc()) {
            dc.CreateCompatibleDC(nullptr);
            bitmap.CreateCompatibleBitmap(&dc, width, rows + 20);
            dc.SelectObject(&bitmap);
        }
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(kWhite);
        dc.SetTextLog(&texts);
    }
    // The texts drawn that begin with `prefix`.
    std::vector<TextOutRecord> Texts(const char* prefix) const
    {
        std::vector<TextOutRecord> found;
        for (const TextOutRecord& t : texts)
            if (t.text.Left((int)strlen(prefix)) == prefix)
                found.push_back(t);
        return found;
    }

    MessageBoxes boxes;
    std::vector<int> shown;
    cloudrefs refs{};
    std::unique_ptr<CCloudImage> engine;
    CDC dc;
    CBitmap bitmap;
    TextOutLog texts;
};

// --- Generated studies -------------------------------------------------------------------

// Generated studies of three swallows, written, loaded and analysed as the topography
// window does it; the view shows 60 s on 1200 columns from 5 s before the mark.
class GeneratedSwallows : public MarkPainters {
protected:
    static constexpr int kWindow = 1200;

    void Load(float distalLatency, float dci)
    {
        CSyntheticStudy study;
        study.m_swallows = 3;
        study.m_distalLatency = distalLatency;
        study.m_dci = dci;
        study.Build();
        const char* work = std::getenv("MANOMETRY_TEST_WORK");
        const CString path = SystemPath(work ? work : ".") + "\\painted.heso";
        CSyntheticStudy::Write(path, kVersionCurrent, true);
        ASSERT_EQ(loader.LoadStudyFile(path, "heso", 0), 1);
        ASSERT_EQ(g_marks.size(), 3u);
        const int n = g_pressureSensorCount;
        View(n, CSyntheticStudy::DepthOf(n - 1), 1.0f, 351, kWindow);
        const float pxPerCm = 351.0f / (n - 1);
        for (int i = 0; i < 3; ++i) {
            regionline* lines = g_eventRegions[i].m_regionLines;
            const float edges[] = {g_uesLowerEdge, g_uesUpperEdge, g_tzPosition, g_lesUpperEdge, g_lesLowerEdge};
            for (int k = 0; k < 5; ++k) {
                lines[k].m_depth = edges[k];
                lines[k].m_viewPosition = 5 + (int)((edges[k] - CSyntheticStudy::DepthOf(0)) * pxPerCm);
            }
        }
        analysiswindowstate window;
        window.tzIndex = study.TzPosition();
        window.showDci = true;
        g_analysisSetup.dciOption = 3;
        CAutoAnalysis().AutoAnalysis(window);
    }
    // Column of the first sample on screen for mark i.
    int FirstColumn(int i) const { return g_marks[i].m_sample - 100; }
    void Paint(int i) { engine->DrawSwallowMark(&dc, g_sampleCount, kWindow, i, FirstColumn(i)); }

    CStudyFileLoader loader;  // the landmark lines of the study model point into it
};

// The analysis measures the front; painting it at two zooms shows the values and changes
// none of the results.
TEST_F(GeneratedSwallows, DistalLatencyComesOutAsGeneratedAndPaintingShowsIt)
{
    // DCIs that give body waves of 30 mmHg and more above their rest level.
    struct Case { float dl, dci; };
    const Case cases[] = {{5.0f, 2500.0f}, {6.5f, 4000.0f}, {8.0f, 2000.0f}, {3.5f, 3000.0f}};
    for (const Case& c : cases) {
        const float dl = c.dl;
        Load(dl, c.dci);
        for (int i = 0; i < 3; ++i) {
            const CESOProperty& r = g_esoResults[i];
            ASSERT_LT(r.m_contractionCode, 104) << dl;
            // One sample is 0.05 s.
            EXPECT_NEAR(r.m_distalLatency, dl, 0.051f) << "mark " << i;
            EXPECT_EQ(r.m_distalPeakSample, r.m_cfvLineX2);
            // The generated wave runs the body at one speed: the front's depth over its time.
            const float cm = std::fabs(g_displayDepths2[r.m_cfvEndAxis] - g_displayDepths2[r.m_cfvStartAxis]);
            EXPECT_GT(cm, 0.0f);
            EXPECT_FLOAT_EQ(r.m_cfvLineVelocity, cm / ((r.m_cfvLineX2 - r.m_cfvLineX1) / 20.0f));
            const CESOProperty before = r;
            for (int window : {kWindow, kWindow * 3}) {
                texts.clear();
                engine->DrawSwallowMark(&dc, g_sampleCount, window, i, FirstColumn(i) * kWindow / window);
                EXPECT_EQ(r.m_distalLatency, before.m_distalLatency) << window;
                EXPECT_EQ(r.m_cfvLineVelocity, before.m_cfvLineVelocity) << window;
                EXPECT_EQ(r.m_cfvLineX1, before.m_cfvLineX1) << window;
                EXPECT_EQ(r.m_cfvLineX2, before.m_cfvLineX2) << window;
                EXPECT_EQ(r.m_cfvLineY1, before.m_cfvLineY1) << window;  // heights are placed by hand only
                EXPECT_EQ(r.m_cfvLineY2, before.m_cfvLineY2) << window;
                const std::vector<TextOutRecord> shownDl = Texts("DL=");
                ASSERT_EQ(shownDl.size(), 1u) << dl << " " << window;
                CString expected;
                expected.Format("DL=%.1fs", r.m_distalLatency);
                EXPECT_EQ(shownDl[0].text, expected);
                const std::vector<TextOutRecord> shownCfv = Texts("CFV=");
                ASSERT_EQ(shownCfv.size(), 1u);
                expected.Format("CFV=%2.1fcm/s", r.m_cfvLineVelocity);
                EXPECT_EQ(shownCfv[0].text, expected);
            }
        }
    }
}

TEST_F(GeneratedSwallows, DistalLatencyTextSitsOnAMagentaBox)
{
    Load(6.5f, 2500.0f);
    Paint(0);
    const std::vector<TextOutRecord> cfv = Texts("CFV="), dl = Texts("DL=");
    ASSERT_EQ(cfv.size(), 1u);
    ASSERT_EQ(dl.size(), 1u);
    EXPECT_EQ(cfv[0].bkMode, TRANSPARENT);
    EXPECT_EQ(cfv[0].textColor, kWhite);
    EXPECT_EQ(dl[0].bkMode, OPAQUE);
    EXPECT_EQ(dl[0].bkColor, kMagenta);
    EXPECT_EQ(dl[0].textColor, RGB(0, 0, 0));
    // The next label is white on a transparent background again.
    EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
    EXPECT_EQ(dc.GetTextColor(), kWhite);
}

TEST_F(GeneratedSwallows, MarksThatAreNoSwallowGetNoFrontLine)
{
    struct Case { int code; const char* kind; };
    const Case cases[] = {{104, "Wet Swallow 5ml"}, {105, "Wet Swallow 5ml"}, {100, "Rest Pressure"},
                          {100, "Deep Breathe 1"}, {100, "Define Mark"}, {100, "UES Manometry"}};
    Load(6.5f, 2500.0f);
    for (const Case& c : cases) {
        texts.clear();
        CESOProperty& r = g_esoResults[1];
        r.m_contractionCode = c.code;
        r.m_markKind = c.kind;
        r.m_cfvLineVelocity = r.m_distalLatency = r.m_dci2012 = 7.0f;
        CDataDeal().CalcContractionFront(1, 0.0f);
        Paint(1);
        EXPECT_EQ(r.m_cfvLineVelocity, 0.0f) << c.kind << c.code;
        EXPECT_EQ(r.m_distalLatency, 0.0f) << c.kind << c.code;
        EXPECT_EQ(r.m_dci2012, 0.0f) << c.kind << c.code;
        EXPECT_TRUE(texts.empty()) << c.kind << c.code;
    }
}

TEST_F(GeneratedSwallows, FrontWithoutADistalRiseEndsOneAndAHalfSecondsAfterItsStart)
{
    Load(6.5f, 2500.0f);
    // 30 mmHg passes the rise scan of the start (at least 30) but not that of the end (above 30).
    CESOProperty& r = g_esoResults[0];
    for (float& amplitude : r.m_peakAmplitude)
        amplitude = 30.0f;
    CDataDeal().CalcContractionFront(0, 0.0f);
    EXPECT_GT(r.m_cfvLineX1, 0);
    EXPECT_EQ(r.m_cfvLineX2, r.m_cfvLineX1 + 30);
    EXPECT_FLOAT_EQ(r.m_distalLatency, (r.m_cfvLineX1 + 30 - r.m_uesRelaxOnset) / 20.0f);
}

TEST_F(GeneratedSwallows, ViewPastTheFrontDrawsNothingAndKeepsTheVelocity)
{
    Load(6.5f, 2500.0f);
    CESOProperty& r = g_esoResults[0];
    r.m_cfvLineVelocity = 3.5f;
    // The front's columns lie left of the view.
    engine->DrawSwallowMark(&dc, g_sampleCount, kWindow, 0, g_marks[0].m_sample + 1000);
    EXPECT_EQ(r.m_cfvLineVelocity, 3.5f);
    EXPECT_NEAR(r.m_distalLatency, 6.5f, 0.051f);
    EXPECT_TRUE(texts.empty());
}

// The open frame of a swallow whose UES nadir was moved by hand: drawn at two zooms, its
// residual line shows the record's values and changes no result of any mark.
TEST_F(GeneratedSwallows, HandSetResidualLineIsShownAndNotMeasured)
{
    Load(6.5f, 2500.0f);
    CESOProperty& r = g_esoResults[1];
    r.m_uesAnalysed = true;
    r.m_uesNadirSample += 10;
    g_markAnalysisActive[1] = true;
    const std::vector<CESOProperty> before(g_esoResults, g_esoResults + 3);
    for (int window : {kWindow, kWindow * 3}) {
        texts.clear();
        engine->DrawRestPressureAnalysis(&dc, FirstColumn(1) * kWindow / window, 1, g_sampleCount, window);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(RecordDifferences(before[i], g_esoResults[i]), "") << "mark " << i << " at " << window;
        const std::vector<TextOutRecord> shown = Texts("UES残余压:");
        ASSERT_EQ(shown.size(), 1u) << window;
        CString expected;
        expected.Format("UES残余压:%.1fmmHg", before[1].m_uesResidualPressure);
        EXPECT_EQ(shown[0].text, expected);
    }
    g_markAnalysisActive[1] = false;
}

// --- A line set by hand --------------------------------------------------------------------

// 20 sensors 1 cm apart on 190 rows: 10 pixels per cm; 1 column per sample from firstColumn 0.
// The analysis measures the line's DL and CFV (the heights at 10 pixels per cm); the painter
// places it.
class HandSetLine : public MarkPainters {
protected:
    void SetUp() override
    {
        MarkPainters::SetUp();
        g_pressureSensorCount = 20;
        g_sampleCount = 4000;
        g_pressureVectors.assign(20, std::vector<int>(4000, 0));
        View(20, 40.0f, 1.0f, 190, 1000);
        g_eventRegions[0] = CRegionProperty();
        CESOProperty& r = g_esoResults[0];
        r = CESOProperty();
        r.m_markKind = "Wet Swallow 5ml";
        r.m_windowStart = 50;
        r.m_windowLength = 600;
        r.m_uesAnalysed = true;
        r.m_uesRelaxOnset = 60;
        r.m_cfvLineX1 = 100;
        r.m_cfvLineY1 = 50;
        r.m_cfvLineY2 = 90;  // 4 cm lower
    }
    void Measure() { CDataDeal().CalcContractionFront(0, 10.0f); }
    void Paint() { engine->DrawSwallowMark(&dc, g_sampleCount, 1000, 0, 0); }
};

TEST_F(HandSetLine, VelocityIsHeightOverSecondsAndOutOfRangeBecomesZero)
{
    struct Case { int end; int y2; float cfv; const char* text; };
    const Case cases[] = {
        {300, 90, 0.4f, "CFV=0.4cm/s"},   // 4 cm over 200 samples (10 s)
        {110, 90, 8.0f, "CFV=8.0cm/s"},   // 4 cm over 0.5 s
        {102, 90, 40.0f, "CFV=40.0cm/s"},
        {101, 170, 0.0f, "CFV=0.0cm/s"},  // 12 cm over 0.05 s: above 100 cm/s
        {100, 90, 0.0f, "CFV=0.0cm/s"},   // no column difference: infinite
    };
    for (const Case& c : cases) {
        texts.clear();
        CESOProperty& r = g_esoResults[0];
        r.m_cfvLineX2 = c.end;
        r.m_cfvLineY2 = c.y2;
        r.m_cfvLineVelocity = 5.0f;
        Measure();
        Paint();
        EXPECT_FLOAT_EQ(r.m_cfvLineVelocity, c.cfv) << c.end;
        EXPECT_FLOAT_EQ(r.m_distalLatency, (c.end - 60) / 20.0f) << c.end;
        const std::vector<TextOutRecord> shownCfv = Texts("CFV=");
        ASSERT_EQ(shownCfv.size(), 1u) << c.end;
        EXPECT_EQ(shownCfv[0].text, c.text);
    }
}

TEST_F(HandSetLine, ActiveLineFollowsTheDragAndKeepsItsSamples)
{
    CESOProperty& r = g_esoResults[0];
    r.m_cfvLineX2 = 300;
    r.m_uesRelaxOnset = 0;
    r.m_uesNadirSample = 80;
    g_markAnalysisActive[0] = true;
    g_cfvDragX1 = 3;
    g_cfvDragY1 = -2;
    g_cfvDragX2 = 20;
    g_cfvDragY2 = 5;
    Measure();
    const float cfv = r.m_cfvLineVelocity;
    Paint();
    // The swallow onset is taken from the UES nadir; a drag in progress moves only the line.
    EXPECT_EQ(r.m_uesRelaxOnset, 80);
    EXPECT_FLOAT_EQ(r.m_distalLatency, (300 - 80) / 20.0f);
    EXPECT_EQ(g_cfvLine.p1, CPoint(103, 48));
    EXPECT_EQ(g_cfvLine.p2, CPoint(320, 95));
    EXPECT_EQ(r.m_cfvLineX1, 100);
    EXPECT_EQ(r.m_cfvLineX2, 300);
    EXPECT_EQ(r.m_cfvLineY1, 50);
    // The line runs red from (100, 50) to (300, 90).
    EXPECT_EQ(dc.GetPixel(200, 70), RGB(255, 0, 0));

    // A study shorter than the window: drawn right-aligned, the heights from the region lines,
    // 2 cm above the LES upper edge and half the body (less 2 cm) above that.
    g_cfvDragX1 = g_cfvDragY1 = g_cfvDragX2 = g_cfvDragY2 = 0;
    g_sampleCount = 800;
    regionline* lines = g_eventRegions[0].m_regionLines;
    lines[CRegionProperty::kLesUpperEdge] = {150, 0, 35.0f};
    lines[CRegionProperty::kUesLowerEdge] = {30, 0, 20.0f};
    engine->DrawSwallowMark(&dc, g_sampleCount, 1000, 0, 0);
    EXPECT_EQ(g_cfvLine.p1, CPoint(300, 70));
    EXPECT_EQ(g_cfvLine.p2, CPoint(500, 130));
    EXPECT_FLOAT_EQ(r.m_cfvLineVelocity, cfv);
}

TEST_F(HandSetLine, LineOutsideTheAnalysisWindowIsNotDrawn)
{
    CESOProperty& r = g_esoResults[0];
    r.m_cfvLineX2 = 700;  // past the window's end at 650
    Measure();
    Paint();
    EXPECT_FLOAT_EQ(r.m_cfvLineVelocity, 4.0f / (600 / 20.0f));
    EXPECT_TRUE(texts.empty());
}

// --- Rows the study does not have ------------------------------------------------------------

TEST_F(HandSetLine, RowsAndSamplesOutsideTheStudyAreNotRead)
{
    // The LES on row 1 (les - 2 < 0), the transition zone deeper than every sensor, body
    // peaks far past the samples, and an engine with more channels than the catheter.
    CESOProperty& r = g_esoResults[0];
    r.m_uesAnalysed = false;
    CRegionProperty& region = g_eventRegions[0];
    region = CRegionProperty();
    region.m_regionLines[CRegionProperty::kTransitionZone].m_depth = 90.0f;
    for (int row = 0; row < 20; ++row)
        region.m_regionLabels[row] = row == 1 ? "LES" : "食管体部";
    for (int c = 0; c < 20; ++c) {
        r.m_peakAmplitude[c] = 80.0f;
        r.m_peakSample[c] = 1000000;
        r.m_contractionStart[c] = 5;
    }
    for (std::vector<int>& channel : g_pressureVectors)
        channel.assign(4000, 50);
    shown.assign(36, 1);
    engine = std::make_unique<CCloudImage>(CRect(0, 0, 1000, 195), nullptr, 1000, 190, 36, 8, 1024, 0, &refs, 0,
                                           shown.data());
    Measure();
    Paint();
    // No rise in rows tz .. les: the front starts at the transition zone's onset and ends 1.5 s later.
    EXPECT_EQ(r.m_cfvLineX1, 5);
    EXPECT_EQ(r.m_cfvLineX2, 35);
}

// --- UES ---------------------------------------------------------------------------------------

// 20 channels; a rest-pressure mark 0 whose UES rows 8 .. 10 rest highest on row 9 (k = 10,
// UES channel 10), and a "UES Manometry" mark 1 whose pharyngeal peaks are 1 s apart.
class UesFront : public MarkPainters {
protected:
    void Build(float spacing, int j8, int j5)
    {
        g_pressureSensorCount = 20;
        g_sampleCount = 1000;
        g_pressureVectors.assign(20, std::vector<int>(1000, 10));
        View(20, 60.0f, spacing, 190, 1000);
        g_marks.assign(2, markitem());
        for (int i = 0; i < 2; ++i) {
            g_esoResults[i] = CESOProperty();
            g_eventRegions[i] = CRegionProperty();
            for (int row = 0; row < 20; ++row)
                g_eventRegions[i].m_regionLabels[row] = row < 8 ? "咽部" : row <= 10 ? "UES" : "食管体部";
        }
        CESOProperty& rest = g_esoResults[0];
        rest.m_markKind = "Rest Pressure";
        rest.m_windowStart = 0;
        rest.m_windowLength = 100;
        for (int row = 8; row <= 10; ++row)
            std::fill_n(g_pressureVectors[19 - row].begin(), 100, row == 9 ? 90 : 60);
        CESOProperty& ues = g_esoResults[1];
        ues.m_markKind = "UES Manometry";
        ues.m_windowStart = 200;
        ues.m_uesNadirSample = 260;
        ues.m_uesRelaxEnd = 300;
        g_pressureVectors[10 + j8][210] = 120;
        g_pressureVectors[10 + j5][230] = 120;
    }
    // The analysis measures the front, the painter shows it.
    void Paint()
    {
        CDataDeal().CalcPharyngealFront(1);
        engine->DrawUesMark(&dc, g_sampleCount, 1000, 1, 0);
    }
};

TEST_F(UesFront, PharyngealSensorsNearestFiveAndEightCentimetres)
{
    struct Case { float spacing; int j8, j5; const char* text; };
    const Case cases[] = {
        {1.0f, 8, 5, "FV=3.0cm/s"},  // 8 and 5 cm
        {1.5f, 5, 3, "FV=3.0cm/s"},  // 7.5 and 4.5 cm
        {2.0f, 4, 3, "FV=2.0cm/s"},  // 8 cm, and 6 cm on the tie of 4 and 6 around 5
    };
    for (const Case& c : cases) {
        texts.clear();
        Build(c.spacing, c.j8, c.j5);
        Paint();
        const CESOProperty& r = g_esoResults[1];
        EXPECT_EQ(r.m_uesCentreChannel, 10) << c.spacing;
        EXPECT_FLOAT_EQ(r.m_uesValue7, (c.j8 - c.j5) * c.spacing) << c.spacing;
        const std::vector<TextOutRecord> fv = Texts("FV=");
        ASSERT_EQ(fv.size(), 1u) << c.spacing;
        EXPECT_EQ(fv[0].text, c.text);
        EXPECT_EQ(fv[0].x, 210);
    }
    // 1 cm: 10 pixels per cm; the two heights 1 and 4 cm below the top, the text between them.
    Build(1.0f, 8, 5);
    texts.clear();
    Paint();
    EXPECT_EQ(Texts("FV=")[0].y, (15 + 45) / 2);
}

TEST_F(UesFront, UesRowIsTheGreatestRestSumAboveMinusThousand)
{
    // Rows resting below 0 sum to less than the start value over 100 samples: no UES row.
    Build(1.0f, 8, 5);
    for (int row = 8; row <= 10; ++row)
        std::fill_n(g_pressureVectors[19 - row].begin(), 100, row == 9 ? -11 : -12);
    g_esoResults[1].m_uesCentreChannel = 3;
    Paint();
    EXPECT_TRUE(texts.empty());
    EXPECT_EQ(g_esoResults[1].m_uesCentreChannel, 3);
    // A row summing to more than -1000 is taken.
    std::fill_n(g_pressureVectors[19 - 9].begin(), 100, -9);
    Paint();
    EXPECT_EQ(g_esoResults[1].m_uesCentreChannel, 10);
}

TEST_F(UesFront, NoRestPressureMarkOrPeaksInTheWrongOrderDrawNothing)
{
    Build(1.0f, 8, 5);
    g_esoResults[0].m_markKind = "Wet Swallow 5ml";
    g_esoResults[1].m_uesValue7 = 9.0f;
    Paint();
    EXPECT_TRUE(texts.empty());
    EXPECT_EQ(g_esoResults[1].m_uesValue7, 9.0f);

    Build(1.0f, 8, 5);
    g_pressureVectors[15][230] = 10;
    g_pressureVectors[15][205] = 120;  // the 5 cm peak before the 8 cm one
    g_esoResults[1].m_uesValue7 = 9.0f;
    Paint();
    EXPECT_TRUE(texts.empty());
    EXPECT_EQ(g_esoResults[1].m_uesValue7, 9.0f);
}

// --- Colon -------------------------------------------------------------------------------------

TEST_F(MarkPainters, ColonicFrontStandsAtItsStartBetweenTheChannelHeights)
{
    g_pressureSensorCount = 20;
    g_sampleCount = 4000;
    View(20, 110.0f, 1.0f, 190, 1000);
    struct Case { const char* kind; bool included; int start, end; bool drawn; };
    const Case cases[] = {
        {"HAPCs", true, 100, 300, true},      {"LAPCs", true, 100, 300, true},
        {"胃结肠反射", true, 100, 300, true}, {"晨起反射", true, 100, 300, true},
        {"HAPCs", true, 300, 100, false},     {"HAPCs", true, 300, 300, false},
        {"HAPCs", false, 100, 300, false},    {"Rest Pressure", true, 100, 300, false},
    };
    for (const Case& c : cases) {
        texts.clear();
        CCOLProperty& col = g_colResults[7];
        col = CCOLProperty();
        col.m_kind = c.kind;
        col.m_included = c.included;
        col.m_contractionStart = c.start;
        col.m_contractionEnd = c.end;
        col.m_firstChannel = 18;  // 1 cm below the top: y 15
        col.m_lastChannel = 9;    // 10 cm below the top: y 105
        col.m_velocity = 12.5f;
        engine->DrawColonMark(&dc, g_sampleCount, 1000, 7, 0);
        if (!c.drawn) {
            EXPECT_TRUE(texts.empty()) << c.kind << c.start;
            continue;
        }
        ASSERT_EQ(texts.size(), 1u) << c.kind;
        EXPECT_EQ(texts[0].text, "FV=12.5mm/s");
        EXPECT_EQ(texts[0].x, 100);
        EXPECT_EQ(texts[0].y, (15 + 105) / 2);
    }
    // A channel the catheter does not have.
    g_colResults[7].m_contractionStart = 100;
    g_colResults[7].m_firstChannel = 20;
    texts.clear();
    engine->DrawColonMark(&dc, g_sampleCount, 1000, 7, 0);
    EXPECT_TRUE(texts.empty());
}

}  // namespace
