// The study view's panes: samples placed by the window rules, and windows wider than the
// study or reaching past its samples drawn from what exists.
#include <gtest/gtest.h>

#include <vector>

#include "analysis/render/CloudPane.h"
#include "analysis/render/ScrollCloudImage.h"
#include "analysis/render/StudyViewRender.h"
#include "analysis/render/WavePoints.h"
#include "analysis/studyfile/StudyModel.h"
#include "common/CloudPalette.h"
#include "platform/gdi/GuiApplication.h"

namespace {

class StudyViewPanesTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureGuiApplication();
        for (int c = 0; c < 3; ++c)
            g_viewSensorRows[c] = 10.0f * c;  // 21 image rows
        BuildCloudPalette(palette, 100);
        g_cloudPalette = palette.data();
        g_testType = "食管测压";
        g_stripSampleCount = 0;
        g_stripFullRedraw = 0;
    }
    void TearDown() override { g_cloudPalette = nullptr; }

    std::vector<COLORREF> palette;
    int upper = 150, lower = -5;
};

TEST_F(StudyViewPanesTest, ScrollingStripWritesEachSampleIntoItsColumn) {
    std::vector<std::vector<int>> samples = {{0, 10, 20, 30, 40}, {0, 10, 20, 30, 40}, {100, 100, 100, 100, 100}};
    std::vector<int> shown(3, 1);
    CScrollCloudImage strip(0, 0, 4, 100, 3, 1, &samples, &upper, &lower, g_paletteLength, 1024, 768, shown.data());
    ASSERT_EQ(strip.ImageRows(), 21);
    strip.Interpolate(5);  // five samples in four columns: sample 4 wraps to column 0
    EXPECT_FLOAT_EQ(strip.Value(0, 0), 40.0f);
    EXPECT_FLOAT_EQ(strip.Value(0, 3), 30.0f);
    EXPECT_FLOAT_EQ(strip.Value(20, 1), 100.0f);
    EXPECT_FLOAT_EQ(strip.Value(15, 0), 70.0f);  // halfway between 40 and 100
    ASSERT_EQ(g_latestChannelValues.size(), 3u);
    EXPECT_EQ(g_latestChannelValues[2], 100);
    // More new samples than the image holds: only the newest window is written.
    strip.Interpolate(3000);
    EXPECT_EQ(g_stripSampleCount, 3000);
    EXPECT_FLOAT_EQ(strip.Value(0, 0), 40.0f);  // samples past the channels read as their last one
}

TEST_F(StudyViewPanesTest, StaticPaneClampsWindowsPastTheSamples) {
    std::vector<std::vector<int>> samples = {{5, 6}, {5, 6}, {7}};
    CCloudPane pane(0, 0, 8, 60, 3, 1, &samples, &upper, &lower, g_paletteLength, 1024, 768);
    // The span runs far beyond the two samples: the columns that exist are drawn from them.
    pane.BuildPixels(0, 4, 2);
    EXPECT_FLOAT_EQ(pane.Value(0, 0), 5.0f);
    EXPECT_FLOAT_EQ(pane.Value(20, 3), 7.0f);
    pane.BuildPixels(100, 2, 2);  // scrolled past the end
    EXPECT_FLOAT_EQ(pane.Value(0, 7), 6.0f);
    EXPECT_EQ(pane.FormatTimeLabel(3725), CString("01:02:05"));
}

TEST_F(StudyViewPanesTest, WavePointsEndAtTheRightEdgeAndClampToTheSamples) {
    std::vector<std::vector<int>> samples = {{-100, 50}, {0}};
    g_waveScale = 1;
    CWavePoints points(300, 100, 10, 2, 20);  // bands of 150 rows: divisor 1
    points.BuildPoints(samples, 2);
    ASSERT_EQ(points.PointCount(), 2);
    EXPECT_EQ(points.GetPoints()[0][1].x, 110);  // one step of the span left of the right edge
    EXPECT_EQ(points.GetPoints()[0][0].y, 300);        // -100 mmHg on the base line
    EXPECT_EQ(points.GetPoints()[0][1].y, 300 - 150);
    EXPECT_EQ(points.GetPoints()[1][1].y, 150 - 100);  // the second channel's last sample is its only one
    points.BuildPoints(samples, 25);                   // a window past the samples
    EXPECT_EQ(points.PointCount(), 10);
    EXPECT_EQ(points.GetPoints()[0][9].y, 300 - 150);
}

} // namespace
