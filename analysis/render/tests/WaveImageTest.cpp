// The waveform page: point lists at the page's scale, bounded sample indices, the two row
// layouts and the page's texts.
#include <gtest/gtest.h>

#include <algorithm>

#include "analysis/render/RenderSettings.h"
#include "analysis/render/StaticWavePoints.h"
#include "analysis/render/WaveImage.h"
#include "analysis/studyfile/DisplayAxis.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/gdi/CBitmap.h"

namespace {

std::vector<std::vector<int>> Ramps(int channels, int samples)
{
    std::vector<std::vector<int>> v(channels, std::vector<int>(samples));
    for (int i = 0; i < channels; ++i)
        for (int s = 0; s < samples; ++s)
            v[i][s] = (s + 10 * i) % 100;
    return v;
}

TEST(StaticWavePoints, EachCurvePassesThroughItsSamplesAtThePageScale)
{
    // Four equal rows of 100 pixels: 100 mmHg at gain 1 rise one row.
    const auto samples = Ramps(4, 3000);
    const struct {
        int pageSamples, startColumn, gain, points;
    } cases[] = {{300, 0, 1, 300}, {300, 40, 2, 300}, {1200, 0, 1, 600}, {1200, 30, 1, 600}};
    for (const auto& c : cases) {
        CStaticWavePoints wave(400, 600, c.startColumn, 4, c.pageSamples, 3000, 50, c.gain);
        ASSERT_EQ(wave.BuildPoints(samples, 3000), 1);
        const auto& points = wave.GetPoints();
        ASSERT_EQ(points.size(), 4u);
        const float spp = c.pageSamples / 600.0f;
        for (int i = 0; i < 4; ++i) {
            ASSERT_EQ(static_cast<int>(points[i].size()), c.points);
            for (int k : {0, 7, c.points - 1}) {
                const int s = c.pageSamples < 600 ? static_cast<int>(c.startColumn * spp) + k
                                                  : static_cast<int>((k + c.startColumn) * spp);
                const int x = c.pageSamples < 600 ? 50 + k * 2 : 50 + k;
                EXPECT_EQ(points[i][k].x, x);
                EXPECT_EQ(points[i][k].y, 400 - i * 100 - samples[i][s] * c.gain) << c.pageSamples << " " << k;
            }
        }
    }
}

TEST(StaticWavePoints, AChannelsAmplitudeRangeSpansItsRow)
{
    // Four rows of 100 pixels; the standard range 0 to 150 mmHg rises 100 mmHg per row.
    const auto samples = Ramps(4, 300);
    const struct {
        int max, baseline;
        float pixelsPerMmHg;
        int low;
    } cases[] = {{150, 0, 1.0f, 0}, {75, 0, 2.0f, 0}, {300, 0, 0.5f, 0}, {100, 50, 3.0f, 50}, {20, 40, 1.0f, 40}};
    for (const auto& c : cases) {
        CStaticWavePoints wave(400, 600, 0, 4, 300, 300, 50, 1);
        wave.SetChannelRanges({150, 0, c.max, c.baseline});  // channel 1 only; 2 and 3 have no entry
        ASSERT_EQ(wave.BuildPoints(samples, 300), 1);
        const auto& points = wave.GetPoints();
        for (int k : {0, 33, 299}) {
            EXPECT_EQ(points[0][k].y, 400 - samples[0][k]);
            EXPECT_EQ(points[1][k].y, static_cast<int>(300 - (samples[1][k] - c.low) * c.pixelsPerMmHg))
                << c.max << " " << c.baseline << " " << k;
            EXPECT_EQ(points[2][k].y, 200 - samples[2][k]);
        }
    }
}

TEST(StaticWavePoints, IndicesOutsideTheRecordingAreBoundedQuietly)
{
    // The page runs past the end of the recording, and one channel is shorter than the rest.
    std::vector<std::vector<int>> samples = {std::vector<int>(100, 30), std::vector<int>(40, 60), {}};
    samples[0].back() = 70;
    samples[1].back() = 80;
    g_blockBaselines = {std::vector<int>(100, 5)};
    CStaticWavePoints wave(300, 200, 150, 3, 400, 100, 0, 1);
    ASSERT_EQ(wave.BuildPointsChecked(samples, 100), 1);
    const auto& points = wave.GetPoints();
    ASSERT_EQ(points.size(), 6u);
    EXPECT_EQ(points[0].back().y, 300 - 70);
    EXPECT_EQ(points[2].back().y, 200 - 80);
    EXPECT_EQ(points[4].back().y, 100);       // no samples: the zero line
    EXPECT_EQ(points[1].back().y, 300 - 5);   // the block baseline series
    EXPECT_EQ(points[3].back().y, 200);       // no baseline series for the channel
    g_blockBaselines.clear();
}

class WaveImagePage : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < kDisplayAxisEntries; ++i)
            g_displayDepths[i] = 200.0f - i;
        g_testType = "食管测压";
        g_showClockTime = 0;
        bitmap.CreateBitmap(800, 600, 1, 32, nullptr);
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(&bitmap);
        dc.SetTextLog(&texts);
    }
    void TearDown() override
    {
        g_pressureSensorCount = 0;
        g_testType = "";
    }

    // Draws n channels of constant 50 mmHg, every curve red.
    void Draw(int n, int pageSamples)
    {
        g_pressureSensorCount = n;
        const std::vector<int> shown(n, 1);
        std::vector<CPen> pens(n);
        for (CPen& pen : pens)
            pen.CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
        const std::vector<COLORREF> labels(n, RGB(0, 0, 255));
        CWaveImage image(0, 0, 800, 600, 1024, 768, shown, 1, 0, shown);
        image.Draw(&dc, std::vector<std::vector<int>>(n, std::vector<int>(pageSamples, 50)), 0, pageSamples,
                   pageSamples, 100, 40, n, pens, {}, labels);
        depthLayout = image.DepthLayout();
        baselines = image.Baselines();
    }
    bool Shown(const char* text) const
    {
        return std::any_of(texts.begin(), texts.end(), [&](const TextOutRecord& t) { return t.text == text; });
    }

    CBitmap bitmap;
    CDC dc;
    TextOutLog texts;
    int depthLayout = -1;
    std::vector<float> baselines;
};

TEST_F(WaveImagePage, TwentyThreeChannelsTakeTheDepthLayoutAndTwentyFourEqualRows)
{
    Draw(23, 1400);
    EXPECT_EQ(depthLayout, 1);
    EXPECT_TRUE(Shown("P2"));
    EXPECT_TRUE(Shown("0"));  // the mmHg scale of a row
    // Channel 0's curve: 50 mmHg above its zero line at the bottom, half a row of 24 pixels.
    const int rowH = 560 / 23;
    EXPECT_EQ(dc.GetPixel(300, static_cast<int>(static_cast<int>(baselines[0]) - 50 / (100.0f / rowH))),
              RGB(255, 0, 0));

    texts.clear();
    Draw(24, 1400);
    EXPECT_EQ(depthLayout, 0);
    EXPECT_TRUE(Shown("P1"));
    EXPECT_TRUE(Shown("P6"));
    EXPECT_FALSE(Shown("P2"));
    EXPECT_EQ(dc.GetPixel(300, static_cast<int>(560 - 50 / (100.0f / (560 / 24)))), RGB(255, 0, 0));
}

TEST_F(WaveImagePage, ThePageShowsItsDurationAndTimeLabels)
{
    Draw(24, 36000);
    EXPECT_TRUE(Shown("整屏时间=[00:30:00]"));
    EXPECT_TRUE(Shown("00:00:00"));
}

}  // namespace
