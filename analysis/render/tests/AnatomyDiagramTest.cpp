// Layout of the anatomy schematic and its profile curve.
#include "analysis/render/tests/AnatomyFixture.h"
#include "platform/gdi/CBitmap.h"

namespace {

// Widths follow the ratio 1024 to 1920 and heights 768 to 1080: 8 * 1920 / 1024 = 15, and 40 *
// 1080 / 768 = 56.25, held as 56.
TEST_F(AnatomyDiagramTest, UnitsScaleFromTheReferenceScreen) {
    foodstruct small = Block(1024, 768), large = Block(1920, 1080);
    CAnatomyDiagram a(&small), b(&large);
    EXPECT_EQ(a.m_stripWidth, 8);
    EXPECT_EQ(a.m_boxHeight, 40);
    EXPECT_EQ(b.m_stripWidth, 15);
    EXPECT_EQ(b.m_boxHeight, 56);
    // A strip row takes three bytes a pixel, padded to a multiple of four: 8 * 3 = 24 needs no
    // padding, 15 * 3 = 45 becomes 48. The buffer size below is this stride times the 500 rows.
    EXPECT_EQ(a.m_rowStride, 24);
    EXPECT_EQ(b.m_rowStride, 48);
    EXPECT_EQ(a.m_pixels.size(), 24u * 500);
    EXPECT_EQ(g_sensorShown.size(), 36u);
}

TEST_F(AnatomyDiagramTest, DefaultLayoutPlacesBulgesHandlesAndBoxes) {
    foodstruct f = Block(1024, 768);
    CAnatomyDiagram d(&f);
    // The left wall comes to x = 35 and the right wall to 35 + 56 = 91; the expectations below are
    // offsets from these two.
    const int xL = 5 + 30, xR = xL + 10 + 16 + 20 + 10;
    EXPECT_EQ(d.RightWallX(), xR);
    // Upper-left bulge from the tube's top, 8 px deep.
    EXPECT_EQ(shapes[4][0], CPoint(xL, 20));
    EXPECT_EQ(shapes[4][1], CPoint(xL + 8, 40));
    EXPECT_EQ(shapes[4][3], CPoint(xL, 110));
    // Lower-right bulge upwards from the foot (520 - 60).
    EXPECT_EQ(shapes[7][0], CPoint(xR, 460));
    EXPECT_EQ(shapes[7][1], CPoint(xR - 8, 440));
    // UES lower handle centred on the upper-right bulge's P2.
    EXPECT_EQ(shapes[0][0], CPoint(xR + 5, 90 - 8));
    EXPECT_EQ(shapes[0][2], CPoint(xR + 5 + 16, 90 + 8));
    // LES box from the lower-right bulge's middle, bottom edge first.
    const int lesY = (440 + 390) / 2;
    EXPECT_EQ(shapes[12][0], CPoint(xR + 5 + 5 + 16, lesY + 20));
    // PIP marker 20 px right of the LES box, in the middle of the rows.
    EXPECT_EQ(shapes[8][0].x, shapes[12][0].x + 20);
    // The marker's centre is at y = 250, half of the 500 rows counted from zero; the 20 px above
    // the tube are not added.
    EXPECT_EQ(shapes[8][0].y, 250 - 20);
    EXPECT_EQ(d.m_rightOutlet[6].x, 200);
    EXPECT_EQ(d.m_leftOutlet[3], CPoint(-1, 460 + 30));
}

TEST_F(AnatomyDiagramTest, StoredLinesOfTheSameHeightKeepTheirRows) {
    POINT stored[kAnatomyShapeCount][4];
    for (int k = 0; k < kAnatomyShapeCount; ++k)
        for (int p = 0; p < 4; ++p)
            stored[k][p] = CPoint(1000 + p, 100 + 10 * k + p);
    StoreLandmarkLines(stored);
    g_landmarkLinesValid = true;
    // The stored view spans 0 to 500 and the diagram 20 to 520. Equal heights are enough for the
    // rows to be taken over, and they are not shifted by 20.
    g_landmarkViewTop = 0;
    g_landmarkViewBottom = 500;
    foodstruct f = Block(1024, 768);
    {
        // The scope ends this diagram before the stored height changes, so the next one is laid
        // out from the new value alone.
        CAnatomyDiagram d(&f);
        EXPECT_EQ(shapes[12][2].y, 100 + 120 + 2);
        EXPECT_EQ(shapes[4][1], CPoint(35 + 8, 100 + 40 + 1));  // x laid out anew
    }
    g_landmarkViewBottom = 400;  // another height: default layout
    CAnatomyDiagram d(&f);
    EXPECT_EQ(shapes[4][1], CPoint(35 + 8, 40));
    // The stored lines are global and would otherwise reach the next test's layout.
    ClearLandmarkLines();
}

TEST_F(AnatomyDiagramTest, OtherStudyTypesLeaveTheLowerRightBulge) {
    g_testType = "生物反馈";
    // The constructor does not fill this bulge for such a study, so its points are set beforehand.
    // With all four on row 300, the handle centred on the bulge starts at 300 - 8 = 292.
    for (CPoint& p : shapes[7])
        p = CPoint(77, 300);
    foodstruct f = Block(1024, 768);
    CAnatomyDiagram d(&f);
    EXPECT_EQ(shapes[7][0], CPoint(77, 300));
    EXPECT_EQ(shapes[3][0].y, 300 - 8);
}

TEST_F(AnatomyDiagramTest, SectorPressuresOnlyForThreeDimensionalAnorectalCatheters) {
    // Both the study type and the model decide: the bare suffix "-3D" gives no sectors, nor does a
    // model that has four in an anorectal study when the study is oesophageal.
    struct Case {
        const char* type;
        const char* model;
        size_t sectors;
    } cases[] = {{"肛直肠测压", "KT7702-02-3D", 4}, {"肛直肠测压", "LQ5107", 4}, {"肛直肠测压", "-3D", 0},
                 {"肛直肠测压", "K24", 0},           {"食管测压", "LQ5107", 0}};
    for (const Case& c : cases) {
        g_testType = c.type;
        g_catheterModel = c.model;
        foodstruct f = Block(1024, 768);
        {
            CAnatomyDiagram d(&f);
            EXPECT_EQ(g_sectorPressures.size(), c.sectors) << c.type << " " << c.model;
        }
        // The sector table is global; the diagram's destructor empties it, so no sectors carry
        // over to the next case.
        EXPECT_TRUE(g_sectorPressures.empty());
    }
}

TEST_F(AnatomyDiagramTest, ExistingSensorFlagsAreKept) {
    // The list already has one flag per channel, so the constructor must not refill it, or a
    // sensor the user had hidden would reappear.
    g_sensorShown.assign(36, true);
    g_sensorShown[3] = false;
    foodstruct f = Block(1024, 768);
    CAnatomyDiagram d(&f);
    EXPECT_FALSE(g_sensorShown[3]);
}

TEST_F(AnatomyDiagramTest, SecondConstructorGivesEveryShapeStorage) {
    foodstructshort s;
    s.rect = CRect(0, 0, 200, 600);
    s.pressureBottom = 500;
    s.channelCount = 4;
    s.imageHeight = 480;
    // Shape 0 alone gets the caller's array. The diagram must use that very array and supply
    // storage for the shapes left without one.
    CPoint given[4];
    s.shapes[0] = given;
    CAnatomyDiagram d(&s);
    EXPECT_EQ(d.m_pUpperLeftBulge, given);
    for (CPoint* p : {d.m_pUpperRightBulge, d.m_pLowerLeftBulge, d.m_pLowerRightBulge, d.m_pUesBox, d.m_pLesBox}) {
        ASSERT_NE(p, nullptr);
        p[3] = CPoint(1, 2);  // writable storage of the diagram's own
    }
    EXPECT_EQ(d.m_altSlots[0], 235);
    EXPECT_EQ(d.m_altSlots[17], 40);
}

TEST_F(AnatomyDiagramTest, ProfileCurveHasElevenPointsPerSegment) {
    // n values make n - 1 segments of 11 points: 3 give 2 * 11 = 22, and 36 give 35 * 11 = 385.
    // Fewer than three values give no curve.
    for (auto [n, points] : {std::pair{3, 22}, {36, 385}, {2, 0}, {1, 0}, {0, 0}}) {
        // The diagram and the array get at least one channel even when n is 0; the curve builder
        // still receives the real n.
        foodstruct f = Block(1024, 768, std::max(n, 1));
        CAnatomyDiagram d(&f);
        std::vector<int> x(std::max(n, 1), 50);
        d.BuildProfileCurve(x.data(), 500, n, false);
        EXPECT_EQ(d.m_curvePointCount, points) << n;
        if (n >= 3) {
            EXPECT_EQ(d.m_curvePoints.front(), CPoint(50, 20));           // first control point on the top
            EXPECT_EQ(d.m_curvePoints.back(), CPoint(50, 500));           // last at the span
            EXPECT_EQ(d.m_curvePoints[10], d.m_curvePoints[11]);          // shared joint
        }
    }
}

TEST_F(AnatomyDiagramTest, SensorScaleMarksMaskedSensors) {
    foodstruct f = Block(1024, 768, 3);
    // Rows count upwards from the foot at 520, so the three sensors stand at y = 520, 420 and 320.
    for (int i = 0; i < 3; ++i)
        g_cloudSensorRows[i] = (float)(100 * i);
    g_sensorShown.assign(3, true);
    g_sensorShown[1] = false;
    CAnatomyDiagram d(&f);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(200, 600, 1, 32, nullptr);
    dc.SelectObject(&bitmap);
    // The unmarked pixels are compared with white, so the bitmap needs a known background.
    dc.FillSolidRect(0, 0, 200, 600, RGB(255, 255, 255));
    const int x0 = 35 + 10 + 8 + 10;
    // With the catheter hidden the first draw must leave the masked sensor's place white, which
    // shows that the bar found later comes from the second draw.
    g_hrmDisplay.catheterShown = false;
    d.DrawSensorScale(&dc);
    EXPECT_EQ(dc.GetPixel(x0 + 1, 420), RGB(255, 255, 255));
    g_hrmDisplay.catheterShown = true;
    d.DrawSensorScale(&dc);
    EXPECT_EQ(dc.GetPixel(x0 + 1, 420), RGB(80, 80, 80));  // bar of the masked sensor at 520 - 100
    // Sensor 0, at the foot, is not masked and so gets no bar.
    EXPECT_EQ(dc.GetPixel(x0 + 1, 520), RGB(255, 255, 255));
    EXPECT_EQ(d.m_sensorScaleDrawn, 1);
}

}  // namespace
