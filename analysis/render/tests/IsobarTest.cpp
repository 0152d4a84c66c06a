#include "analysis/render/tests/CloudFixture.h"
#include "platform/gdi/tests/GdiTestSurface.h"

namespace {

class Isobar : public CloudFixture {
protected:
    // An engine of w x h pixels whose pressures are set by hand.
    void Field(int width, int height, float value) {
        Study({0, 0}, {0, height - 1}, 10, width);
        std::fill(engine->m_values, engine->m_values + width * height, value);
    }
    void Set(int row, int column, float value) { engine->m_values[row * engine->m_width + column] = value; }
    bool Black(int row, int column) const { return Pixel(row, column) == Bgr{0, 0, 0}; }
    // Window y of picture row `row` (the picture is stored bottom-up below the label band).
    int WindowY(int row) const { return engine->m_rows - row + engine->m_imageTop; }
};

TEST_F(Isobar, BandTableFromTheLevelList) {
    Field(4, 4, 0);
    levels[0] = 30;
    engine->BuildBandTable(1);
    EXPECT_EQ(bands[29 + 100], 0);
    EXPECT_EQ(bands[30 + 100], 1);
    EXPECT_EQ(bands[599], 1);

    levels[1] = 100;
    engine->BuildBandTable(2);
    EXPECT_EQ(bands[0], 0);
    EXPECT_EQ(bands[129], 0);
    EXPECT_EQ(bands[130], 1);
    EXPECT_EQ(bands[199], 1);
    EXPECT_EQ(bands[200], 2);

    // Levels outside -100 .. 499 mmHg stay inside the table.
    levels[0] = -150;
    levels[1] = 650;
    engine->BuildBandTable(2);
    EXPECT_EQ(bands[0], 1);
    EXPECT_EQ(bands[599], 1);
}

TEST_F(Isobar, LevelContoursLieOnTheHigherSide) {
    // Left columns 0 .. 4 at 10 mmHg, then 50 mmHg, then 120 mmHg from column 9.
    Field(14, 6, 10.0f);
    for (int r = 0; r < 6; ++r)
        for (int c = 5; c < 14; ++c) Set(r, c, c < 9 ? 50.0f : 120.0f);
    levels[0] = 30;
    levels[1] = 100;
    engine->DrawIsobar30(2, 1, 0, 0);
    EXPECT_FALSE(Black(3, 4));   // band 0 side
    EXPECT_TRUE(Black(3, 5));    // band 1 next to band 0 (mean at column 5 is 42)
    EXPECT_FALSE(Black(3, 6));
    EXPECT_TRUE(Black(3, 8) || Black(3, 9));  // band 2 next to band 1
    EXPECT_FALSE(Black(3, 11));
    // Rows 1 and the last labelled row: neighbours outside the labelled area count as band 0.
    EXPECT_TRUE(Black(1, 7));
    EXPECT_TRUE(Black(4, 11));
    EXPECT_FALSE(Black(0, 7));   // row 0 is not labelled
}

TEST_F(Isobar, BandTwoNextToBandZeroIsBlack) {
    Field(12, 5, 0.0f);
    for (int r = 0; r < 5; ++r)
        for (int c = 6; c < 12; ++c) Set(r, c, 200.0f);
    // Column 5 smooths to 40 mmHg, column 4 to 0: band 2 directly next to band 0.
    levels[0] = 30;
    levels[1] = 39;
    engine->DrawIsobar30(2, 1, 0, 0);
    EXPECT_TRUE(Black(2, 5));
    EXPECT_FALSE(Black(2, 4));
    EXPECT_FALSE(Black(2, 8));
}

TEST_F(Isobar, ThirtyIsInsideAndTwentyNineNineOutside) {
    Field(6, 6, 30.0f);
    engine->DrawIsobar(nullptr, 30);
    EXPECT_EQ(Pixel(1, 2), (Bgr{83, 7, 158}));  // the 30 mmHg outline colour
    EXPECT_NE(Pixel(2, 2), (Bgr{83, 7, 158}));  // whole neighbourhood inside

    Field(6, 6, 29.9f);
    engine->DrawIsobar(nullptr, 30);
    for (int i = 0; i < engine->m_stride * engine->m_rows; ++i) ASSERT_EQ(engine->m_pixels[i], 255) << i;

    Field(6, 6, 25.0f);
    engine->DrawIsobar(nullptr, 20);
    EXPECT_TRUE(Black(1, 1));
}

TEST_F(Isobar, SingleLevelIsobarIsCopiedBelowTheLabelBand) {
    Field(6, 6, 40.0f);
    GdiTestSurface target(6, engine->m_imageBottom + 2);
    engine->DrawIsobar(&target.dc, 30);
    // Stored row 1 is the second line from the bottom of the picture.
    EXPECT_EQ(target.dc.GetPixel(2, engine->m_imageTop + engine->m_rows - 2), RGB(158, 7, 83));
    EXPECT_EQ(target.dc.GetPixel(2, engine->m_imageTop - 1), RGB(0, 0, 0));
}

TEST_F(Isobar, CrossingsOfTheThirtyOutlineWithTwoRows) {
    Field(12, 8, 0.0f);
    for (int r = 0; r < 8; ++r)
        for (int c = 4; c < 8; ++c) Set(r, c, 80.0f);
    engine->m_crossingsA[0] = 77;
    engine->DrawIsobar30(0, 1, WindowY(3), WindowY(5));
    EXPECT_EQ(engine->m_crossingsA[0], 77);  // not analysed: the lists keep their content

    g_analysed = true;
    engine->DrawIsobar30(0, 1, WindowY(3), WindowY(5));
    ASSERT_EQ(engine->m_crossingCountA, 2);
    EXPECT_EQ(engine->m_crossingsA[0], 4);
    EXPECT_EQ(engine->m_crossingsA[1], 7);
    EXPECT_EQ(engine->m_crossingsA[2], 0);
    EXPECT_EQ(engine->m_crossingCountB, 2);

    g_analysed = false;
    engine->FindIsobarCrossings(90, WindowY(3), WindowY(5));
    EXPECT_EQ(engine->m_crossingCountA, 0);
    EXPECT_EQ(engine->m_crossingsA[0], 0);
    engine->FindIsobarCrossings(50, WindowY(3), WindowY(3));
    EXPECT_EQ(engine->m_crossingCountB, 2);
}

TEST_F(Isobar, PressuresBeyondTheBandTableAreBanded) {
    Field(6, 6, 800.0f);
    Set(2, 2, -4000.0f);  // it and its four neighbours smooth to -160 mmHg
    levels[0] = 30;
    engine->DrawIsobar30(1, 1, 0, 0);
    EXPECT_TRUE(Black(1, 1));
    EXPECT_TRUE(Black(2, 4));
    EXPECT_FALSE(Black(2, 2));
}

}  // namespace
