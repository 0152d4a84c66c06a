// The overlays over the topography, probed in the pixels and texts they leave: event-mark labels
// (each stops at the next one of its row), the time axis with the window duration on top, the
// pressure/volume read-out above the time labels, the depth ruler, temperature traces, cursor
// curves, the catheter scale mark, the DCI box and the landmark edges of an open frame.
#include <gtest/gtest.h>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/render/RenderSettings.h"
#include "analysis/render/tests/CloudFixture.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/TextOutRecord.h"

namespace {

constexpr int kWidth = 600;
constexpr int kHeight = 400;

class Overlays : public CloudFixture {
protected:
    void SetUp() override {
        CloudFixture::SetUp();
        Study({10, 40, 70}, {0, 50, 100}, 1200, kWidth);
        Draw(0, 1200);
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(&dc, kWidth, kHeight);
        dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, kWidth, kHeight, RGB(20, 20, 20));
        dc.SetTextLog(&log);
    }
    void TearDown() override {
        dc.SetTextLog(nullptr);
        g_marks.clear();
        for (depthentry& e : g_catheterDepthTable)
            e = depthentry();
        g_catheterTemperature.clear();
        g_temperatureSeries.clear();
        g_showTemperatureLine = false;
        g_sampleCount = 0;
        g_classBoxShown = 0;
        g_hrmDisplay = hrmdisplaystruct();
        CloudFixture::TearDown();
    }
    int Count(COLORREF colour, int left, int top, int right, int bottom) {
        int n = 0;
        for (int x = left; x < right; ++x)
            for (int y = top; y < bottom; ++y)
                n += dc.GetPixel(x, y) == colour;
        return n;
    }
    const TextOutRecord* Text(const char* prefix) const {
        for (const TextOutRecord& r : log)
            if (r.text.Find(prefix) == 0)
                return &r;
        return nullptr;
    }
    static markitem Mark(int sample, const char* kind, int row = 0) {
        markitem m;
        m.m_inUse = 1;
        m.m_sample = sample;
        m.m_annotationCount = 1;
        markstruct note;
        note.m_sample = sample;
        note.m_kind = kind;
        note.m_index = row;
        note.m_labelHeight = 16;
        note.m_ordinal = 1;
        m.m_annotations.push_back(note);
        return m;
    }
    int Top() const { return engine->m_imageTop; }
    int Bottom() const { return engine->m_imageBottom; }

    CDC dc;
    CBitmap bitmap;
    TextOutLog log;
};

TEST_F(Overlays, EventMarkLabelsStopAtTheNextLabelOfTheirRow) {
    // The whole study in view: sample s at column s / 2. Two labels 20 columns apart in row 0,
    // one in row 1 between them.
    g_marks = {Mark(200, "Rest Pressure"), Mark(240, "Wet Swallow 5ml"), Mark(220, "Dry Swallow", 1)};
    engine->DrawEventMarks(&dc, 0, 1200, 1200, g_marks);
    const TextOutRecord* rest = Text("Re");
    const TextOutRecord* wet = Text("Wet");
    const TextOutRecord* dry = Text("Dry");
    ASSERT_TRUE(rest && wet && dry);
    EXPECT_EQ(rest->x, 100);
    EXPECT_EQ(wet->x, 120);
    EXPECT_EQ(dry->y, 16);
    EXPECT_LE(dc.GetTextExtent(rest->text).cx, 20);  // cut before the next label of row 0
    EXPECT_EQ(CString("Rest Pressure[1]").Find(rest->text), 0);
    EXPECT_EQ(wet->text, "Wet Swallow 5ml[1]");      // the last of its row stays whole
    EXPECT_EQ(dry->text, "Dry Swallow[1]");          // row 1 is not cut by row 0
    // White label pixels left of the second label only up to its start.
    EXPECT_GT(Count(RGB(255, 255, 255), 100, 0, 120, 16), 5);
}

TEST_F(Overlays, TimeAxisTicksLabelsAndTheDurationOnTop) {
    // 1200 samples over 600 columns: a tick every 20 columns, a label every 100 (10 s).
    engine->DrawTimeAxis(&dc, 0, 1200, 1200);
    EXPECT_EQ(dc.GetPixel(100, Bottom() + 9), RGB(0, 0, 0));   // labelled tick, 10 long
    EXPECT_EQ(dc.GetPixel(40, Bottom() + 6), RGB(0, 0, 0));    // plain tick, 7 long
    EXPECT_NE(dc.GetPixel(40, Bottom() + 8), RGB(0, 0, 0));
    EXPECT_NE(dc.GetPixel(50, Bottom() + 3), RGB(0, 0, 0));    // no tick between
    const TextOutRecord* label = Text("00:00:10");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->x, 70);
    EXPECT_EQ(label->y, Bottom() + 17);
    ASSERT_NE(Text("整屏时间=[00:01:00]"), nullptr);

    // Over a frame's handle the duration is written last, on white.
    log.clear();
    g_marks = {Mark(10, "Rest Pressure", 1)};
    engine->DrawOverlays(&dc, 0, 1200, 1200, g_marks, 80, 0, 0);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().text, "整屏时间=[00:01:00]");
    EXPECT_EQ(log.back().bkMode, OPAQUE);
    EXPECT_EQ(log.back().bkColor, RGB(255, 255, 255));
}

TEST_F(Overlays, PressureVolumeReadOutSitsAboveTheTimeLabels) {
    g_sampleCount = 1200;
    g_fileVersion = "Version 2.0.1.0";
    g_otherSeries.assign(4, std::vector<int>(1200, 3));
    engine->DrawTimeAxis(&dc, 0, 1200, 1200);
    const TextOutRecord* reading = Text("P1=");
    ASSERT_NE(reading, nullptr);
    EXPECT_EQ(reading->y, Bottom() - 20);
    EXPECT_LT(reading->y + 16, Text("00:00:10")->y);
    g_otherSeries.clear();
    g_fileVersion = "";
}

TEST_F(Overlays, DepthRulerLineAndTextAtItsEntryAndTheDepthThatApplies) {
    g_catheterDepthTable[0] = {600, 45.5f};
    g_catheterDepthTable[1] = {100, 40.0f};
    g_catheterDepth = 0;
    engine->DrawDepthRuler(&dc, 0, 1200, 1200, kWidth);  // both in view: the last drawn applies
    EXPECT_GT(Count(RGB(204, 204, 204), 300, Top(), 301, Bottom()), 20);
    const TextOutRecord* text = Text("鼻腔导管刻度=45.5cm");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->x, 300);
    EXPECT_EQ(text->y, Top() + 200);
    EXPECT_EQ(text->escapement, 900);
    EXPECT_FLOAT_EQ(g_catheterDepth, 40.0f);

    // Past both entries: none drawn, the last entry before the view applies.
    log.clear();
    engine->DrawDepthRuler(&dc, 700, 3000, 400, kWidth);
    EXPECT_EQ(Text("鼻腔"), nullptr);
    EXPECT_FLOAT_EQ(g_catheterDepth, 40.0f);
}

TEST_F(Overlays, TemperatureTracesFollowTheirDegrees) {
    g_perfusionType = "固态";
    g_showTemperatureLine = true;
    g_sampleCount = 1200;
    // 35 and 36 degrees in turn: 50 to 60 pixels above the bottom; 39 and 41 (clamped to 40):
    // 90 to 100 pixels, up to the red reference line.
    g_catheterTemperature.resize(1200);
    g_temperatureSeries.resize(1200);
    for (int i = 0; i < 1200; ++i) {
        g_catheterTemperature[i] = i % 2 ? 36.0f : 35.0f;
        g_temperatureSeries[i] = i % 2 ? 41.0f : 39.0f;
    }
    engine->DrawTemperatureTraces(&dc, 0, 1200, 1200);
    EXPECT_GT(Count(RGB(255, 0, 0), 10, Bottom() - 61, 500, Bottom() - 49), 2000);
    EXPECT_EQ(Count(RGB(255, 0, 0), 10, Bottom() - 48, 500, Bottom()), 0);
    EXPECT_GT(Count(RGB(255, 255, 255), 10, Bottom() - 101, 500, Bottom() - 89), 2000);
    EXPECT_GT(Count(RGB(255, 0, 0), 0, Bottom() - 102, kWidth, Bottom() - 98), 0);
    // A water-perfused catheter has none.
    g_perfusionType = "液态";
    dc.FillSolidRect(0, 0, kWidth, kHeight, RGB(20, 20, 20));
    engine->DrawTemperatureTraces(&dc, 0, 1200, 1200);
    EXPECT_EQ(Count(RGB(255, 0, 0), 0, 0, kWidth, kHeight), 0);
}

TEST_F(Overlays, CursorCurvesDrawTheirRowsOnePixelPerMmHg) {
    // Rows 0, 10 and 20 lie in channel 0's band (10 mmHg) and toward channel 1 (40 mmHg).
    row1 = 0;
    row2 = 10;
    row3 = 20;
    engine->DrawCursorCurves(&dc, 1200);
    const int y0 = Top() + 250;
    const float v1 = Value(0, 300);
    EXPECT_EQ(dc.GetPixel(300, (int)(y0 - (v1 + 20.0))), RGB(0, 0, 255));
    EXPECT_GT(Count(RGB(255, 0, 0), 0, Top() + 100, kWidth, Top() + 250), 500);
    // A first row in the upper half of the picture draws only the picture.
    row1 = 80;
    dc.FillSolidRect(0, 0, kWidth, kHeight, RGB(20, 20, 20));
    engine->DrawCursorCurves(&dc, 1200);
    EXPECT_EQ(Count(RGB(0, 0, 255), 0, Top() + 100, kWidth, Top() + 250), 0);
}

TEST_F(Overlays, CatheterScaleMarkShowsTheDepthsAtTheSensorRows) {
    g_sensorSpacing = {1.0f, 1.0f, 1.0f};
    engine->DrawCatheterMark(&dc, "Catheter", 200, 40.0f);
    EXPECT_GT(Count(RGB(255, 153, 0), 200, Top(), 201, Bottom()), 20);
    ASSERT_NE(Text("40.0"), nullptr);
    EXPECT_EQ(Text("40.0")->y, Bottom() - 8);
    ASSERT_NE(Text("39.0"), nullptr);
    EXPECT_EQ(Text("39.0")->y, Bottom() - 50 - 8);
    log.clear();
    engine->DrawCatheterMark(&dc, "Dry Swallow", 260, 40.0f);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Count(RGB(255, 153, 0), 260, Top(), 261, Bottom()), 0);
    g_sensorSpacing.clear();
}

TEST_F(Overlays, DciBoxSpansTheTransitionZoneToTheLesEdge) {
    g_analysed = true;
    g_hrmDisplay.dciShown = true;
    g_dciColor = RGB(255, 255, 255);
    CESOProperty& r = g_esoResults[0];
    r.m_contractionCode = 100;
    r.m_dci2012 = 1234.5f;
    r.m_markKind = "Wet Swallow 5ml";
    regionline* lines = g_eventRegions[0].m_regionLines;
    lines[CRegionProperty::kTransitionZone].m_viewPosition = 30;
    lines[CRegionProperty::kLesUpperEdge].m_viewPosition = 90;
    engine->DrawSwallowMetrics(&dc, 100, 300, 0, 2012, false);
    EXPECT_EQ(dc.GetPixel(95, 60), RGB(255, 255, 255));   // left side at xa - 5
    EXPECT_EQ(dc.GetPixel(307, 60), RGB(255, 255, 255));  // right side at xb + 7
    EXPECT_EQ(dc.GetPixel(200, 30), RGB(255, 255, 255));  // top on the TZ row
    EXPECT_EQ(dc.GetPixel(200, 90), RGB(255, 255, 255));  // bottom on the LES upper edge
    EXPECT_EQ(dc.GetPixel(325, 60), RGB(0, 255, 0));      // the arrow at mid height
    ASSERT_NE(Text("DCI=1234.5"), nullptr);
    EXPECT_EQ(Text("DCI=1234.5")->x, 225);
    // A failed swallow (code 104 and above) gets no 2012 box.
    log.clear();
    r.m_contractionCode = 104;
    engine->DrawSwallowMetrics(&dc, 100, 300, 0, 2012, false);
    EXPECT_TRUE(log.empty());
    g_analysed = false;
}

TEST_F(Overlays, LandmarkEdgesOfAnOpenFrameInRedWithTheirDepths) {
    g_markAnalysisActive[0] = true;
    g_classBoxShown = 1;
    g_esoResults[0].m_markKind = "Wet Swallow 5ml";
    regionline* lines = g_eventRegions[0].m_regionLines;
    // From the top: the UES upper and lower edges, the TZ, the LES upper and lower edges.
    const int order[5] = {CRegionProperty::kUesUpperEdge, CRegionProperty::kUesLowerEdge,
                          CRegionProperty::kTransitionZone, CRegionProperty::kLesUpperEdge,
                          CRegionProperty::kLesLowerEdge};
    const int rows[5] = {20, 35, 50, 70, 85};
    for (int k = 0; k < 5; ++k) {
        lines[order[k]].m_viewPosition = rows[k];
        lines[order[k]].m_depth = 10.0f + k;
    }
    lines[CRegionProperty::kLesLowerEdge].m_moved = 1;  // being moved: a grey line instead
    engine->DrawLandmarkEdges(&dc, 0, 100, 300);
    EXPECT_EQ(dc.GetPixel(200, 20), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(200, 50), RGB(255, 0, 0));
    ASSERT_NE(Text("UES上缘10.0cm"), nullptr);
    EXPECT_EQ(Text("UES上缘10.0cm")->x, 300);
    ASSERT_NE(Text("TZ 12.0cm"), nullptr);
    EXPECT_EQ(Text("LES下缘"), nullptr);
    EXPECT_GT(Count(RGB(204, 204, 204), 0, 85, kWidth, 86), 100);
    // A closed frame shows none.
    log.clear();
    g_markAnalysisActive[0] = false;
    engine->DrawLandmarkEdges(&dc, 0, 100, 300);
    EXPECT_TRUE(log.empty());
}

}  // namespace
