#include "analysis/render/tests/CloudFixture.h"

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

}  // namespace
