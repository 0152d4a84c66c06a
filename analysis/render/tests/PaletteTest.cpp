/*
 * Checks how the topography's colours are built and looked up. The palette is sized from the
 * picture height, then filled in eight segments between anchor colours, and the lookups scale a
 * pressure to an index and clamp it. The lookup tests share process-wide state: building any
 * palette also resets the global length, so the last one built sets the bound for the study view.
 */
#include <gtest/gtest.h>

#include "analysis/render/CloudImage.h"
#include "analysis/render/RenderSettings.h"
#include "analysis/studyfile/StudyModel.h"
#include "common/CloudPalette.h"

namespace {

TEST(Palette, LengthFollowsThePictureHeight) {
    // The results fit the height less 20, except that 600 to 620 all give 600 and very small
    // heights give 8.
    const int cases[][2] = {{599, 579}, {600, 600}, {615, 600}, {620, 600}, {300, 280},
                            // Pictures under 28 rows keep a minimum palette of one entry a segment.
                            {27, 8}, {20, 8}, {0, 8}};
    for (const auto& c : cases) EXPECT_EQ(CloudPaletteLength(c[0]), c[1]) << c[0];
}

TEST(Palette, SegmentsBetweenTheAnchorColours) {
    std::vector<COLORREF> p;
    BuildCloudPalette(p, 600);
    ASSERT_EQ(p.size(), 600u);
    EXPECT_EQ(g_paletteLength, 600);
    EXPECT_EQ(p[0], RGB(0, 0, 190));
    // 600 entries make eight segments of 75, so entry 75 is exactly the second anchor and 74 the
    // last step before it.
    EXPECT_EQ(p[74], RGB(54, 202, 218));
    EXPECT_EQ(p[75], RGB(55, 205, 219));
    EXPECT_EQ(p[300], RGB(251, 184, 18));
    EXPECT_EQ(p[375], RGB(247, 76, 10));
    EXPECT_EQ(p[525], RGB(154, 5, 105));
    EXPECT_EQ(p[599], RGB(80, 22, 67));

    // The remainder continues the last segment's slope past the last anchor.
    BuildCloudPalette(p, CloudPaletteLength(599));
    ASSERT_EQ(p.size(), 579u);
    // 579 / 8 is 72 whole entries a segment, and 8 * 72 = 576 is the global length; the vector
    // still holds the three extra entries.
    EXPECT_EQ(g_paletteLength, 576);
    EXPECT_EQ(p[7 * 72], RGB(154, 5, 105));
    EXPECT_EQ(p[578], RGB(76, 23, 65));

    BuildCloudPalette(p, 8);
    EXPECT_EQ(p[0], RGB(0, 0, 190));
    EXPECT_EQ(p[4], RGB(251, 184, 18));
    EXPECT_EQ(p[7], RGB(154, 5, 105));
}

class ColorLookup : public ::testing::Test {
protected:
    void SetUp() override {
        BuildCloudPalette(palette, 600);
        g_studyLoaded = 1;
    }
    void TearDown() override {
        g_studyLoaded = 0;
        // Runs after the ramp test has freed the ramp itself, and after tests that never built
        // one, so freeing must tolerate an absent ramp.
        g_cloudPalette = nullptr;
        FreeColorRamp();
    }
    std::vector<COLORREF> palette;
    CCloudImage engine{CRect(0, 0, 4, 4), nullptr, 4, 4, 0, 600, 1024, 768, nullptr, 0, nullptr};
};

TEST_F(ColorLookup, MapsTheRangeOntoThePalette) {
    const struct {
        float value;
        int entry;
    } cases[] = {{85.0f, 300}, {180.0f, 599}, {250.0f, 599}, {-10.0f, 0}, {-40.0f, 0},
                 {-9.0f, 3},   // one unit above min: trunc(P / (max - min))
                 {179.99f, 599}};
    // For 85 in -10 to 180 the index is 95 * 600 / 190 = 300.
    for (const auto& c : cases) EXPECT_EQ(engine.GetColor(c.value, 180, -10, palette.data()), palette[c.entry]) << c.value;
    // Equal limits leave no range to divide by and give the first entry.
    EXPECT_EQ(engine.GetColor(5.0f, 10, 10, palette.data()), palette[0]);
}

TEST_F(ColorLookup, StudyNotFromAFileUsesTheStudyViewPalette) {
    g_studyLoaded = 0;
    std::vector<COLORREF> view;
    BuildCloudPalette(view, 300);  // a shorter palette than the engine's 600
    g_cloudPalette = view.data();
    EXPECT_EQ(engine.GetColor(-10.0f, 180, -10, palette.data()), view[0]);
    // The index is scaled by the engine's 600, 10 * 600 / 190 = 31, and not by the shorter view's
    // length.
    EXPECT_EQ(engine.GetColor(0.0f, 180, -10, palette.data()), view[31]);
    // Indexes stay inside the study view's palette.
    EXPECT_EQ(engine.GetColor(200.0f, 180, -10, palette.data()), view[g_paletteLength - 1]);
    g_cloudPalette = nullptr;
    EXPECT_EQ(engine.GetColor(85.0f, 180, -10, palette.data()), RGB(0, 0, 0));
}

TEST_F(ColorLookup, RampClampsToItsBounds) {
    EXPECT_EQ(engine.GetRampColor(5.0f, 10.0f, 0.0f), RGB(0, 0, 0));  // not built yet
    BuildColorRamp();
    ASSERT_NE(g_colorRamp, nullptr);
    EXPECT_EQ(g_colorRamp[17], RGB(255, 17, 255));
    // The value is held to the limits first, then each unit counts 25 entries: 12 becomes 10,
    // entry 250.
    EXPECT_EQ(engine.GetRampColor(12.0f, 10.0f, 0.0f), RGB(255, 250, 255));
    EXPECT_EQ(engine.GetRampColor(-3.0f, 10.0f, 0.0f), RGB(255, 0, 255));
    EXPECT_EQ(engine.GetRampColor(2.0f, 10.0f, 0.0f), RGB(255, 50, 255));
    EXPECT_EQ(engine.GetRampColor(20.0f, 20.0f, 0.0f), RGB(255, 255, 255));  // past the end: the last entry
    FreeColorRamp();
    EXPECT_EQ(g_colorRamp, nullptr);
}

}  // namespace
