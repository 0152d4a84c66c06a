#include "analysis/render/tests/CloudFixture.h"

#include <cstring>

#include "analysis/render/CloudRowWorkers.h"
#include "platform/base/MessageHook.h"

namespace {

class CloudImage : public CloudFixture {};

// Two columns of three channels on rows 0, 2 and 4 (5 rows, stride 8); the middle one hidden.
TEST_F(CloudImage, HiddenMiddleChannelIsInterpolatedAcross) {
    Study({0, 999, 40}, {0, 2, 4}, 10, 2);
    Shown(1) = 0;
    Draw();
    const BYTE W = 255;  // untouched row padding
    const std::vector<BYTE> golden = {
        190, 0, 0,    190, 0, 0,    W, W,   // row 0: 0 mmHg
        219, 205, 55, 219, 205, 55, W, W,   // row 1: 10 mmHg
        30, 231, 63,  30, 231, 63,  W, W,   // row 2: 20 mmHg (the hidden sensor's row)
        17, 250, 198, 17, 250, 198, W, W,   // row 3: 30 mmHg
        18, 184, 251, 18, 184, 251, W, W,   // row 4: 40 mmHg
    };
    EXPECT_EQ(std::vector<BYTE>(engine->m_pixels, engine->m_pixels + golden.size()), golden);
    EXPECT_FLOAT_EQ(Value(2, 1), 20.0f);
    EXPECT_EQ(g_columnSamples[1][0], 999);  // every channel's sample is kept, shown or not
    EXPECT_EQ(g_interpolatedCloud, engine->m_values);
}

TEST_F(CloudImage, OneShownChannelOnlyFillsTheColumnSamples) {
    Study({10, 20, 30}, {0, 2, 4}, 10, 3);
    Shown(0) = Shown(2) = 0;
    g_columnSamples[2][2] = -1;
    Draw();
    EXPECT_EQ(g_columnSamples[2][2], 30);
    for (int i = 0; i < engine->m_stride * engine->m_rows; ++i) ASSERT_EQ(engine->m_pixels[i], 255) << i;
}

TEST_F(CloudImage, GastricReferenceMakesTheFirstShownRowZero) {
    Study({30, 50, 70}, {0, 2, 4}, 10, 3);
    g_gastricReference = 1;
    engine->DrawCloud(0, 10, 3, 0, 40, -40, palette.data());
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(Value(0, c), 0.0f);
        EXPECT_EQ(Pixel(0, c), kEntry[4]);  // 0 mmHg in -40 .. 40
        EXPECT_EQ(Value(4, c), 40.0f);
    }
    g_testType = "肛直肠测压";  // not a gastric study type: raw pressures
    engine->DrawCloud(0, 10, 3, 0, 40, -40, palette.data());
    EXPECT_EQ(Value(0, 0), 30.0f);
}

TEST_F(CloudImage, WideSpacingOfLiquidAnorectalStudyIsMinusFifty) {
    std::vector<int> values(24), rows(24);
    for (int ch = 0; ch < 24; ++ch) {
        values[ch] = 10 * ch;
        rows[ch] = 2 * ch;
    }
    Study(values, rows, 10, 2);
    g_testType = "肛直肠测压";
    g_perfusionType = "液态";
    g_firstWideSpacingSensor = 3;
    g_hrmDisplay.anoContinuous = false;
    Draw();
    // Pair 20 spans rows 40 .. 42; row 42 is the first row of pair 21, drawn after it.
    EXPECT_EQ(Value(40, 0), -50.0f);
    EXPECT_EQ(Value(41, 0), -50.0f);
    EXPECT_FLOAT_EQ(Value(42, 0), 210.0f);
    EXPECT_EQ(Pixel(41, 1), kEntry[0]);
    EXPECT_FLOAT_EQ(Value(39, 0), 195.0f);
    EXPECT_FLOAT_EQ(Value(43, 0), 215.0f);

    g_hrmDisplay.anoContinuous = true;
    Draw();
    EXPECT_FLOAT_EQ(Value(41, 0), 205.0f);
}

TEST_F(CloudImage, ImpedanceTintsTowardMagenta) {
    Study({20, 20}, {0, 2}, 10, 3);
    g_hasImpedance = true;
    engine->m_impedanceValues[1 * 3 + 0] = 10.0f;   // at the threshold: full magenta
    engine->m_impedanceValues[1 * 3 + 1] = 5.0f;    // half way: a = 0.125
    engine->m_impedanceValues[1 * 3 + 2] = 25.5f;   // above the limit: untinted
    Draw();
    EXPECT_EQ(Pixel(1, 0), (Bgr{255, 0, 255}));
    const Bgr base = kEntry[2];
    const float a = 0.125f;
    EXPECT_EQ(Pixel(1, 1), (Bgr{(BYTE)(a * 255 + (1 - a) * base.b), (BYTE)((1 - a) * base.g),
                                (BYTE)(a * 255 + (1 - a) * base.r)}));
    EXPECT_EQ(Pixel(1, 2), base);
    EXPECT_EQ(Pixel(0, 0), base);  // 50011.0: no impedance data

    engine->DrawImpedanceCloud(0, 3);  // no impedance samples: the fill of 50011.0 stays
    EXPECT_EQ(engine->m_impedanceValues[0], 50011.0f);
}

TEST_F(CloudImage, ImpedanceOverlayIsThresholdMinusImpedance) {
    Study({20, 20}, {0, 4}, 10, 2);
    g_impedanceChannelCount = 2;
    g_impedanceSampleCount = 10;
    g_impedanceSeries = {std::vector<float>(10, 2000.0f), std::vector<float>(10, 10000.0f)};  // 1.0 and 5.0
    g_depthScale[0] = 0.0f;
    g_depthScale[1] = 4.0f;
    g_cloudRowOffset = 0;
    engine->DrawImpedanceCloud(0, 2);
    EXPECT_FLOAT_EQ(engine->m_impedanceValues[0], 9.0f);
    EXPECT_FLOAT_EQ(engine->m_impedanceValues[2 * 2], 7.0f);
    EXPECT_FLOAT_EQ(engine->m_impedanceValues[4 * 2 + 1], 5.0f);
    engine->DrawImpedanceCloud(9, 2);  // past the impedance samples
    EXPECT_EQ(engine->m_impedanceValues[0], 50011.0f);
    g_impedanceSeries.clear();
    g_impedanceChannelCount = g_impedanceSampleCount = 0;
}

TEST_F(CloudImage, WindowPastTheDataDrawsNothing) {
    Study({10, 20}, {0, 2}, 10, 4);
    // Zoomed in: two samples over four columns, starting at column 18 (sample 9).
    engine->DrawCloud(18, 10, 2, 0, 80, 0, palette.data());
    for (int i = 0; i < engine->m_stride * engine->m_rows; ++i) ASSERT_EQ(engine->m_pixels[i], 255) << i;
    engine->DrawCloud(0, 10, 40, 0, 80, 0, palette.data());  // last sample 40 is beyond 10
    EXPECT_EQ(engine->m_pixels[0], 255);
    engine->DrawCloud(0, 10, 8, 0, 80, 0, palette.data());
    EXPECT_EQ(Pixel(0, 3), kEntry[1]);
}

// Larger views than the fixed tables: the engine's buffers follow the data and the
// process-wide column table keeps its first 36 channels and 2000 columns.
TEST_F(CloudImage, ViewsBeyondTheFixedTablesAreDrawnWhole) {
    std::vector<int> values(40), rows(40);
    for (int ch = 0; ch < 40; ++ch) {
        values[ch] = 2 * ch;
        rows[ch] = ch;
    }
    Study(values, rows, 3000, 2100);
    Draw();
    EXPECT_FLOAT_EQ(Value(39, 2099), 78.0f);
    EXPECT_EQ(Pixel(39, 2099), kEntry[7]);
    EXPECT_EQ(g_columnSamples[35][1999], 70);
}

// The render's own palette lookup gives GetColor's entry for every pressure and range.
TEST_F(CloudImage, PixelsTakeGetColorsEntry) {
    const int width = 300;
    Study({0, 0}, {0, 599}, width, width);
    for (int s = 0; s < width; ++s) {
        channels[0][s] = -150 + s;
        channels[1][s] = 600 - 3 * s;
    }
    std::vector<COLORREF> wide;
    BuildCloudPalette(wide, 600);
    CCloudImage big(CRect(0, 0, width, 600), channels.data(), width, 600, 2, 600, 1024, 0, &refs, 0, shown.data());
    const int ranges[][2] = {{180, -10}, {150, 0}, {1, 0}, {500, -100}, {37, -3}, {10, 10}, {0, 20}, {180, -10}};
    for (const auto& range : ranges) {
        big.DrawCloud(0, width, width, 0, range[0], range[1], wide.data());
        for (int i = 0; i < width * 600; i += 7) {
            const COLORREF expected = big.GetColor(big.m_values[i], range[0], range[1], wide.data());
            const BYTE* p = big.m_pixels + (i / width) * big.m_stride + 3 * (i % width);
            ASSERT_EQ(RGB(p[2], p[1], p[0]), expected) << range[0] << " " << range[1] << " " << big.m_values[i];
        }
    }
}

TEST_F(CloudImage, FailedPixelsAreReportedOncePerStudy) {
    Study({10, 20, 30}, {0, 2, 4}, 10, 6);
    channels[2].resize(3);  // a channel shorter than the others
    int boxes = 0;
    auto previous = platform::SetMessageBoxHook([&](const CString&, const CString&, UINT) { return ++boxes, 1; });
    g_incompleteCloudReported = false;
    Draw(0, 6);
    Draw(0, 6);  // the window's timer renders again
    EXPECT_EQ(boxes, 1);
    g_incompleteCloudReported = false;  // the next study
    Draw(0, 6);
    platform::SetMessageBoxHook(previous);
    EXPECT_EQ(boxes, 2);
    EXPECT_EQ(engine->m_failedPixels, 3 * 3);  // columns 3 .. 5 of the pair on rows 2 .. 4
    EXPECT_EQ(Pixel(4, 2), kEntry[3]);          // the other columns are drawn
    EXPECT_EQ(Pixel(1, 5), kEntry[1]);          // and so is the other pair
}

// The plain form of a render: every sensor pair's rows in turn, every pixel by itself from
// GetColor's palette entry, columns without both samples left as they were.
struct PlainCloud {
    PlainCloud(int width, int height) : W(width), values((size_t)width * height, 0.0f),
        pixels((size_t)((3 * width + 3) / 4 * 4) * height, 255), diagram((size_t)width * height, 0) {}
    void Draw(const std::vector<std::vector<int>>& data, const std::vector<int>& shown, int first, int window,
              bool toDiagram, int max, int min, const std::vector<COLORREF>& palette, const float* impedance) {
        const int n = (int)data.size(), height = (int)values.size() / W, stride = (3 * W + 3) / 4 * 4;
        const int length = (int)palette.size();
        const double ratio = (double)window / W;
        std::vector<int> rows, kept;
        for (int ch = 0; ch < n; ++ch)
            if (shown[n - 1 - ch]) rows.push_back((int)g_cloudSensorRows[ch]), kept.push_back(ch);
        const bool gastric = g_gastricReference && g_testType == "食管测压";
        const int widePair = CCloudImage::WideSpacingPair();
        auto sample = [&](int ch, int c, bool& valid) {
            const unsigned s = (unsigned)(int)((c + first) * ratio);
            valid = valid && s < data[ch].size();
            return s < data[ch].size() ? data[ch][s] : 0;
        };
        for (size_t pair = 0; pair + 1 < rows.size(); ++pair) {
            const int r0 = rows[pair], r1 = rows[pair + 1];
            if (r1 <= r0) continue;
            for (int r = r0; r <= r1; ++r) {
                const int y = r - rows[0];
                if (y < 0 || y >= height) continue;
                for (int c = 0; c < W; ++c) {
                    bool valid = true, ignored = true;
                    const int base = gastric ? sample(kept[0], c, ignored) : 0;
                    const int lower = sample(kept[pair], c, valid) - base, upper = sample(kept[pair + 1], c, valid) - base;
                    if (!valid) {
                        ++failed;
                        continue;
                    }
                    float& v = values[(size_t)y * W + c];
                    v = (int)pair == widePair ? -50.0f : (float)((r - r0) * (upper - lower)) / (float)(r1 - r0) + lower;
                    const COLORREF color = palette[std::min(ExactPaletteIndex(v, max, min, length), length - 1)];
                    if (toDiagram) diagram[(size_t)y * W + c] = color;
                    BYTE* p = &pixels[(size_t)y * stride + 3 * c];
                    const BYTE b = GetBValue(color), g = GetGValue(color), rd = GetRValue(color);
                    if (!g_hasImpedance) {
                        p[0] = b, p[1] = g, p[2] = rd;
                        continue;
                    }
                    const float z = impedance[(size_t)y * W + c];
                    float a = z > 25.0f ? 0.0f : (z > g_impedanceThreshold ? 1.0f : z / g_impedanceThreshold);
                    a = a * a * a;
                    p[0] = (BYTE)(a * 255 + (1 - a) * b);
                    p[1] = (BYTE)((1 - a) * g);
                    p[2] = (BYTE)(a * 255 + (1 - a) * rd);
                }
            }
        }
    }
    int W;
    std::vector<float> values;
    std::vector<BYTE> pixels;
    std::vector<COLORREF> diagram;
    int failed = 0;
};

// The render, on its caller alone and shared out over the row workers, gives the plain form's
// pressures, pixels, diagram colours and failed pixels: rows rising unevenly and once falling,
// a hidden channel, a short one, the diagram's colours, a flat range, impedance, the gastric
// reference and the wide spacing.
TEST_F(CloudImage, RenderGivesThePlainFormsPicture) {
    const int n = 36, width = 700, length = 1200;
    struct Case {
        const char* name;
        BYTE diagram;
        int max, min;
        bool impedance, gastric, wide;
    };
    const Case cases[] = {{"palette", 0, 150, -10, false, false, false}, {"diagram", 1, 150, -10, false, false, false},
                          {"flat range", 0, 10, 10, false, false, false}, {"impedance", 1, 80, 0, true, false, false},
                          {"gastric", 0, 60, -20, false, true, false},    {"wide spacing", 0, 150, -10, false, false, true}};
    std::vector<int> rows(n);
    for (int ch = 0; ch < n; ++ch) rows[ch] = 10 * ch + ch % 3;
    rows[20] = rows[19] - 4;  // a pair whose rows fall is left out
    const int height = rows.back() - rows.front() + 1;
    std::vector<COLORREF> wide;
    BuildCloudPalette(wide, 600);
    std::vector<float> impedance((size_t)width * height);
    for (size_t i = 0; i < impedance.size(); ++i) impedance[i] = (float)(i % 29);
    g_incompleteCloudReported = true;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        g_hasImpedance = k.impedance;
        g_gastricReference = k.gastric;
        g_testType = k.wide ? "肛直肠测压" : "食管测压";
        g_perfusionType = k.wide ? "液态" : "固态";
        g_hrmDisplay.anoContinuous = !k.wide;
        g_pressureSensorCount = k.wide ? 24 : n;
        g_firstWideSpacingSensor = 3;
        channels.assign(n, std::vector<int>(length));
        for (int ch = 0; ch < n; ++ch) {
            g_cloudSensorRows[ch] = (float)rows[ch];
            for (int s = 0; s < length; ++s) channels[ch][s] = (ch * 37 + s * 13) % 211 - 30;
        }
        channels[7].resize(500);  // columns past its end are left as they were
        shown.assign(n, 1);
        Shown(12) = 0;
        const int firsts[] = {0, 60, 200};
        PlainCloud plain(width, height);
        for (int first : firsts)
            plain.Draw(channels, shown, first, 900, k.diagram, k.max, k.min, wide, impedance.data());
        EXPECT_GT(plain.failed, 0);
        for (bool alone : {true, false}) {
            SCOPED_TRACE(alone ? "alone" : "shared");
            std::vector<COLORREF> colours((size_t)width * height, 0);
            refs.diagramColors = colours.data();
            CCloudImage engine(CRect(0, 0, width, height + 5), channels.data(), width, height, n, 600, 1024, 0, &refs,
                               0, shown.data());
            std::copy(impedance.begin(), impedance.end(), engine.m_impedanceValues);
            CCloudRowWorkers::KeepToCaller(alone);
            int failed = 0;
            for (int first : firsts) {
                engine.DrawCloud(first, length, 900, k.diagram, k.max, k.min, wide.data());
                failed += engine.m_failedPixels;
            }
            CCloudRowWorkers::KeepToCaller(false);
            EXPECT_EQ(failed, plain.failed);
            EXPECT_EQ(std::memcmp(engine.m_values, plain.values.data(), sizeof(float) * width * height), 0);
            EXPECT_EQ(std::memcmp(engine.m_pixels, plain.pixels.data(), plain.pixels.size()), 0);
            EXPECT_EQ(colours, plain.diagram);
        }
    }
    refs.diagramColors = nullptr;
}

}  // namespace
