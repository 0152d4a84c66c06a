// The live topography strip drawn onto a frame while it still fills.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "acquisition/device/StudyState.h"
#include "acquisition/display/DisplayState.h"
#include "acquisition/display/ScrollCloudImage.h"
#include "acquisition/device/DeviceState.h"
#include "acquisition/device/RecordingState.h"
#include "common/CloudPalette.h"
#include "platform/gdi/GuiApplication.h"
#include "platform/ui/CWinApp.h"

namespace {

struct ScrollCloudFrame : testing::Test {
    static constexpr int kChannels = 4, kWidth = 60, kRows = 31;
    std::vector<std::vector<int>> buffers = std::vector<std::vector<int>>(kChannels);
    int maximum = 150, minimum = -5;

    void SetUp() override
    {
        AfxEnsureApplication();
        g_testType = "食管测压";
        for (int i = 0; i <= kChannels; ++i)
            g_sensorRows[i + 1] = (float)i * (kRows - 1) / (kChannels - 1);
        g_sensorShown.assign(kChannels, true);
        g_channelNewest.assign(kChannels, 0);
        g_rowColours.assign(kRows, 0);
        BuildCloudPalette(g_cloudPaletteStore, CloudPaletteLength(kRows));
        g_cloudPalette = g_cloudPaletteStore.data();
        g_lastDrawnSample = 0;
    }
    void TearDown() override { g_strip.Delete(); }
    void Append(int samples, bool varying = false)
    {
        for (int s = 0; s < samples; ++s) {
            const int n = (int)buffers[0].size();
            for (int ch = 0; ch < kChannels; ++ch)
                buffers[ch].push_back(varying ? (int)(60 + 70 * std::sin(0.05 * n + ch)) : 40 + 10 * ch);
        }
    }
    // Every pixel of the picture's rows left of the newest `count` columns has `colour`.
    static bool EmptyPartIs(const CScrollCloudImage& image, CBackBuffer& frame, int count, COLORREF colour)
    {
        for (int y = image.LabelBand(); y < image.LabelBand() + image.Rows(); ++y)
            for (int x = 0; x < image.Width() - count; ++x)
                if (frame.dc.GetPixel(x, y) != colour)
                    return false;
        return true;
    }
};

// The part left of the picture is filled again whenever it may hold something else: after
// other drawing on the frame, on another frame and after the colour range changed.
TEST_F(ScrollCloudFrame, EmptyPartIsRefilledWhenItMayHaveChanged)
{
    CScrollCloudImage image(0, 0, kWidth, kRows + 40, kChannels, 1, &buffers, &maximum, &minimum, g_paletteLength,
                            1024, 768);
    CBackBuffer frame, other;
    frame.Create(nullptr, kWidth, kRows + 40, RGB(255, 255, 255));
    other.Create(nullptr, kWidth, kRows + 40, RGB(255, 255, 255));
    g_strip.Create(nullptr, image.Width(), image.Rows(), -1);
    Append(10);
    image.Draw(&frame.dc, false, 0, 0, nullptr, nullptr, 10);
    const COLORREF zero = image.GetColor(0.0f);
    EXPECT_TRUE(EmptyPartIs(image, frame, 10, zero));
    const COLORREF edge = frame.dc.GetPixel(kWidth - 1, image.LabelBand());
    EXPECT_TRUE(edge == image.GetColor(40.0f) || edge == image.GetColor(70.0f));

    frame.dc.FillSolidRect(3, image.LabelBand(), 20, 5, RGB(255, 0, 0));
    image.ForgetFrame();
    Append(1);
    image.Draw(&frame.dc, false, 0, 0, nullptr, nullptr, 11);
    EXPECT_TRUE(EmptyPartIs(image, frame, 11, zero));

    Append(1);
    image.Draw(&other.dc, false, 0, 0, nullptr, nullptr, 12);
    EXPECT_TRUE(EmptyPartIs(image, other, 12, zero));

    minimum = -50;
    Append(1);
    image.Draw(&other.dc, false, 0, 0, nullptr, nullptr, 13);
    ASSERT_NE(zero, image.GetColor(0.0f));
    EXPECT_TRUE(EmptyPartIs(image, other, 13, image.GetColor(0.0f)));
}

// A frame scrolled tick by tick, one or several new samples at a time, while the strip fills
// and across its wrap, holds the same picture as one drawn whole from the strip.
TEST_F(ScrollCloudFrame, ScrolledFrameEqualsOneDrawnWhole)
{
    CScrollCloudImage image(0, 0, kWidth, kRows + 40, kChannels, 1, &buffers, &maximum, &minimum, g_paletteLength,
                            1024, 768);
    CBackBuffer scrolled, whole;
    scrolled.Create(nullptr, kWidth + 5, kRows + 40, RGB(255, 255, 255));
    whole.Create(nullptr, kWidth + 5, kRows + 40, RGB(255, 255, 255));
    g_strip.Create(nullptr, image.Width(), image.Rows(), -1);
    for (int tick = 0; tick < 3 * kWidth; ++tick) {
        Append(tick % 17 == 0 ? 3 : 1, true);
        const int count = (int)buffers[0].size();
        image.Draw(&scrolled.dc, false, 0, 0, nullptr, nullptr, count);
        if (tick % 25 != 0)
            continue;
        whole.dc.FillSolidRect(0, 0, kWidth + 5, kRows + 40, RGB(255, 255, 255));
        image.Draw(&whole.dc, false, 0, 0, nullptr, nullptr, count);
        int differing = 0;
        for (int y = 0; y < kRows + 40; ++y)
            for (int x = 0; x < kWidth + 5; ++x)
                differing += scrolled.dc.GetPixel(x, y) != whole.dc.GetPixel(x, y);
        EXPECT_EQ(0, differing) << "after " << count << " samples";
        image.Draw(&scrolled.dc, false, 0, 0, nullptr, nullptr, count);
    }
}

} // namespace
