// The waveform page: point lists at the page's scale, bounded sample indices, the two row
// layouts, the page's texts and its label column.
#include <gtest/gtest.h>

#include <algorithm>

#include "analysis/render/RenderSettings.h"
#include "analysis/render/StaticWavePoints.h"
#include "analysis/render/WaveImage.h"
#include "analysis/studyfile/DisplayAxis.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CFont.h"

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

// The pixels a text's glyphs cover (fully) and touch, written alone at the origin in its font.
struct Glyphs {
    std::vector<CPoint> covered, touched;
    CRect box;  // what they touch
};

Glyphs GlyphsOf(const TextOutRecord& t)
{
    CBitmap bitmap;
    bitmap.CreateBitmap(160, 40, 1, 32, nullptr);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 160, 40, RGB(255, 255, 255));
    CFont font;
    font.CreateFont(t.height, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0x20, t.faceName);
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.TextOut(0, 0, t.text);
    Glyphs g;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 160; ++x) {
            const COLORREF c = dc.GetPixel(x, y);
            if (c == RGB(0, 0, 0))
                g.covered.emplace_back(t.x + x, t.y + y);
            if (c != RGB(255, 255, 255)) {
                g.touched.emplace_back(t.x + x, t.y + y);
                g.box.UnionRect(&g.box, CRect(t.x + x, t.y + y, t.x + x + 1, t.y + y + 1));
            }
        }
    return g;
}

// The waveform page as the topography window gives it on a screen: its control's client size,
// the plot's left edge and the time axis's height.
struct WaveScreen {
    int width, height, pageWidth, pageHeight;
    int Left() const { return width * 100 / 1024; }
    int Axis() const { return height * 45 / 768; }
};
const WaveScreen kWaveScreens[] = {{1600, 1000, 1600, 865}, {1024, 768, 1024, 633}};
const CString kPositionNames[] = {"咽部", "UES", "食管体部", "LES", "胃内"};

class WaveColumn : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_testType = "食管测压";
        g_showClockTime = 0;
        g_listFont.CreateFont(15, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0x20, "Arial");
    }
    void TearDown() override
    {
        g_listFont.DeleteObject();
        g_pressureSensorCount = 0;
        g_testType = "";
        for (CString& position : g_pressureSensorPositions)
            position.Empty();
    }

    // n channels 1 cm apart, the deepest at the bottom, named as a catheter through the
    // oesophagus (pharynx, UES, body, LES, stomach from the top), every position shown.
    void Draw(const WaveScreen& screen, int n)
    {
        g_pressureSensorCount = n;
        for (int i = 0; i < kDisplayAxisEntries; ++i)
            g_displayDepths[i] = 14.0f + n - i;
        for (int p = 0; p < n; ++p)
            g_pressureSensorPositions[p] = kPositionNames[p < 2 ? 0 : p < 5 ? 1 : p < n - 5 ? 2 : p < n - 2 ? 3 : 4];
        const COLORREF palette[3] = {RGB(0, 0, 168), RGB(168, 0, 168), RGB(0, 168, 0)};
        std::vector<CPen> pens(n);
        colours.assign(n, 0);
        std::vector<positioncolor> positions(n);
        for (int i = 0; i < n; ++i) {
            colours[i] = palette[i % 3];
            pens[i].CreatePen(PS_SOLID, 1, colours[i]);
            positions[i] = {i, GetRValue(colours[i]), GetGValue(colours[i]), GetBValue(colours[i])};
        }
        bitmap.DeleteObject();
        bitmap.CreateBitmap(screen.pageWidth, screen.pageHeight, 1, 32, nullptr);
        dc.DeleteDC();
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(&bitmap);
        texts.clear();
        dc.SetTextLog(&texts);
        const std::vector<int> shown(n, 1);
        image.Configure(0, 0, screen.pageWidth, screen.pageHeight, screen.width, screen.height, shown, 1, 1, shown);
        image.Draw(&dc, std::vector<std::vector<int>>(n, std::vector<int>(1200, 20)), 0, 1200, 1200, screen.Left(),
                   screen.Axis(), n, pens, positions, colours);
        dc.SetTextLog(nullptr);
    }

    CBitmap bitmap;
    CDC dc;
    TextOutLog texts;
    CWaveImage image;
    std::vector<COLORREF> colours;
};

// For 8 and 20 channels (rows weighted by depth) and 24 and 36 (equal rows) on both screens:
// every text of the label column stands whole on the page, in a colour that differs from what
// lies under it, with at least a clear pixel between it and any other; each channel's label
// carries its depth beside it and its position text stands in its row; each channel's mark (the
// colour band along the top of a weighted row, the square at the amplitude scale of an equal
// one) stands in the channel's drawn row.
TEST_F(WaveColumn, EveryTextStandsWholeReadableAndApartAndEachMarkInItsRow)
{
    for (const WaveScreen& screen : kWaveScreens)
        for (int n : {8, 20, 24, 36}) {
            SCOPED_TRACE(testing::Message() << screen.width << " x " << screen.height << ", " << n << " channels");
            Draw(screen, n);
            const int L = screen.Left(), B = screen.pageHeight - screen.Axis();
            std::vector<std::pair<const TextOutRecord*, Glyphs>> column;
            for (const TextOutRecord& t : texts) {
                Glyphs g = GlyphsOf(t);
                if (!g.box.IsRectEmpty() && g.box.right <= L)
                    column.emplace_back(&t, std::move(g));
            }
            for (const auto& [t, g] : column) {
                int whole = 0, under = 0;
                for (const CPoint& p : g.covered)
                    whole += dc.GetPixel(p.x, p.y) == t->textColor;
                for (int y = g.box.top; y < g.box.bottom; ++y)
                    for (int x = g.box.left; x < g.box.right; ++x)
                        under += std::find(g.touched.begin(), g.touched.end(), CPoint(x, y)) == g.touched.end() &&
                                 dc.GetPixel(x, y) == t->textColor;
                EXPECT_EQ(whole, (int)g.covered.size()) << (const char*)t->text << " at " << t->x << "," << t->y;
                EXPECT_EQ(under, 0) << (const char*)t->text << " on its own colour";
            }
            for (size_t a = 0; a < column.size(); ++a)
                for (size_t b = a + 1; b < column.size(); ++b) {
                    CRect near = column[a].second.box, common;
                    near.InflateRect(1, 1);
                    EXPECT_FALSE(common.IntersectRect(&near, &column[b].second.box))
                        << (const char*)column[a].first->text << " at " << column[a].first->x << ","
                        << column[a].first->y << " meets " << (const char*)column[b].first->text << " at "
                        << column[b].first->x << "," << column[b].first->y;
                }
            // Where each channel's texts and mark stand, against its drawn row. The page writes
            // the position texts channel by channel from the bottom.
            auto find = [&](const CString& text) {
                for (const auto& [t, g] : column)
                    if (t->text == text)
                        return g.box;
                return CRect();
            };
            std::vector<CRect> positions;
            for (const auto& [t, g] : column)
                if (std::find(std::begin(kPositionNames), std::end(kPositionNames), t->text) != std::end(kPositionNames))
                    positions.push_back(g.box);
            ASSERT_EQ((int)positions.size(), n);
            const int rowH = B / n;
            for (int c = 0; c < n; ++c) {
                const int top = n < 24 ? (c + 1 < n ? (int)image.Baselines()[c + 1] : 0) : B - (c + 1) * rowH;
                const int bottom = n < 24 ? (int)image.Baselines()[c] : B - c * rowH;
                EXPECT_TRUE(positions[c].top >= top && positions[c].bottom <= bottom) << "position of channel " << c;
                if (n < 24) {
                    // (The dotted zero line of the row above runs along the band's first row.)
                    for (int y = top + 1; y < top + 12; ++y)
                        EXPECT_EQ(dc.GetPixel(2, y), colours[c]) << "band of channel " << c << " at " << y;
                } else {
                    for (int y = top + 2; y < top + 14; ++y)
                        EXPECT_EQ(dc.GetPixel(L - 6, y), RGB(255, 0, 0)) << "square of channel " << c << " at " << y;
                    EXPECT_NE(dc.GetPixel(L - 6, top + 1), RGB(255, 0, 0)) << "square of channel " << c;
                }
                if (n >= 24 && c % 5)
                    continue;
                CString label, depth;
                label.Format("P%d", c + 1);
                depth.Format("%d cm", (int)g_displayDepths[c]);
                const CRect l = find(label), d = find(depth);
                ASSERT_FALSE(l.IsRectEmpty()) << (const char*)label;
                ASSERT_FALSE(d.IsRectEmpty()) << (const char*)depth;
                EXPECT_TRUE(d.bottom >= l.top - 16 && d.top <= l.bottom + 16) << (const char*)depth << " by its label";
            }
        }
}

}  // namespace
