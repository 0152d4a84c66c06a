// The oesophageal view: landmark drags, their limits, the depths and the published lines.
#include "analysis/render/AnatomyLink.h"
#include "analysis/render/tests/AnatomyFixture.h"
#include "analysis/studyfile/DisplayAxis.h"
#include <map>
#include <string>

#include "platform/gdi/CBitmap.h"

namespace {

class AnatomyEsophagusTest : public AnatomyDiagramTest {
protected:
    void SetUp() override {
        AnatomyDiagramTest::SetUp();
        for (int r = 0; r < 36; ++r) {
            g_cloudSensorRows[r] = (float)(r * 500 / 35);
            g_displayDepths[r] = 40.0f - r;  // depth decreases upwards
        }
        std::fill(std::begin(link.shown), std::end(link.shown), 1);
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(200, 600, 1, 32, nullptr);
        dc.SelectObject(&bitmap);
        block = Block(1024, 768);
        diagram = std::make_unique<CAnatomyDiagram>(&block);
    }
    void TearDown() override {
        ClearLandmarkLines();
        AnatomyDiagramTest::TearDown();
    }
    void Draw() { diagram->DrawEsophagusMeasured(&dc, nullptr, &state, 0, 0, 0, 0, flags); }

    AnatomyLink link;
    diagramstate& state = link.state;
    BYTE* drags = link.drags;
    int* offs = link.offsets;
    int flags[36] = {};
    CDC dc;
    CBitmap bitmap;
    foodstruct block;
    std::unique_ptr<CAnatomyDiagram> diagram;
};

TEST_F(AnatomyEsophagusTest, DepthRunsFromTheLowestSensorAtTheBottom) {
    EXPECT_FLOAT_EQ(diagram->Depth(520), 40.0f);
    EXPECT_FLOAT_EQ(diagram->Depth(20), 5.0f);
    g_uesUpperEdge = 0;
    Draw();
    EXPECT_FLOAT_EQ(g_uesUpperEdge, 0.0f);  // the loaded depths stand until a drag
    offs[4] = 1;  // a TZ drag reads the TZ only
    Draw();
    EXPECT_FLOAT_EQ(g_tzPosition, diagram->Depth(shapes[10][0].y + diagram->m_markerHeight / 2));
    EXPECT_FLOAT_EQ(g_uesUpperEdge, 0.0f);
    drags[0] = 1;
    offs[8] = 1;
    Draw();
    EXPECT_FLOAT_EQ(g_uesUpperEdge, diagram->Depth(41));
}

// A drag of one landmark leaves every other at its loaded depth, exactly: the others are not
// read back from their rows.
TEST_F(AnatomyEsophagusTest, LesDragLeavesTheOtherLandmarksExactlyAsLoaded) {
    const int grips[][2] = {{2, 2}, {4, 0}, {1, 7}};  // whole LES, its upper edge, its lower edge
    for (const auto& [drag, offset] : grips) {
        SCOPED_TRACE(drag);
        g_uesUpperEdge = 17.13f, g_uesLowerEdge = 19.87f, g_lesUpperEdge = 31.37f, g_lesLowerEdge = 34.61f;
        g_tzPosition = 26.29f, g_pipPosition = 33.03f;
        diagram = std::make_unique<CAnatomyDiagram>(&block);
        diagram->PlaceAtStudyLandmarks();
        Draw();
        diagram->m_lesActive = drag == 2;
        std::fill(drags, drags + 6, 0);
        drags[drag] = 1;
        for (int step : {3, 2, -1, 4}) {
            offs[offset] = step;
            Draw();
        }
        EXPECT_TRUE(g_lesLowerEdge != 34.61f || g_lesUpperEdge != 31.37f);
        EXPECT_EQ(g_uesUpperEdge, 17.13f);
        EXPECT_EQ(g_uesLowerEdge, 19.87f);
        EXPECT_EQ(g_tzPosition, 26.29f);
        EXPECT_EQ(g_pipPosition, 33.03f);
    }
}

TEST_F(AnatomyEsophagusTest, EvenSpacingReadsRealDepthsAndBoundsTheTable) {
    g_hrmDisplay.evenSpacing = true;
    for (int i = 0; i < 36; ++i)
        diagram->m_sensorDepths.push_back(50.0f - 0.5f * i);
    Draw();
    ASSERT_FALSE(diagram->m_rowDepths.empty());
    EXPECT_FLOAT_EQ(diagram->Depth(20), diagram->m_rowDepths.back());  // the top reads the last entry
    EXPECT_FLOAT_EQ(diagram->Depth(-5000), diagram->m_rowDepths.back());
    EXPECT_FLOAT_EQ(diagram->Depth(5000), 50.0f);  // below the table: its first entry
    g_hrmDisplay.evenSpacing = false;
    Draw();
    EXPECT_TRUE(diagram->m_rowDepths.empty());
    EXPECT_FLOAT_EQ(diagram->Depth(520), 40.0f);
}

TEST_F(AnatomyEsophagusTest, DraggedUesUpperEdgeStopsOnTheTop) {
    drags[0] = 1;
    offs[8] = -100;  // UES upper edge 100 px up
    Draw();
    EXPECT_EQ(shapes[5][1].y, 20);
    EXPECT_EQ(shapes[5][0].y, 0);
    EXPECT_EQ(shapes[4][1].y, 20);
    // The handle moves by the corrected offset and stays level with the edge.
    EXPECT_EQ(shapes[2][0].y, 20 - 8);
    EXPECT_FLOAT_EQ(g_uesUpperEdge, 5.0f);
    EXPECT_EQ(offs[8], 0);  // consumed
}

TEST_F(AnatomyEsophagusTest, DraggedLesStopsOnTheBottomAndBelowTheUes) {
    drags[2] = 1;
    offs[2] = 300;
    Draw();
    EXPECT_EQ(shapes[7][1].y, 520);
    EXPECT_FLOAT_EQ(g_lesLowerEdge, 40.0f);
    drags[2] = 0;
    drags[4] = 1;  // LES upper edge up into the UES
    offs[0] = -1000;
    Draw();
    EXPECT_EQ(shapes[7][2].y, shapes[5][2].y + 16);
}

// Every record the user does not hold follows the landmarks, rows and depths, on every draw;
// a held record keeps its lines through a landmark drag.
TEST_F(AnatomyEsophagusTest, RegionRecordsNotHeldFollowTheLandmarks) {
    g_eventRegions[3].m_hold = 1;
    g_eventRegions[3].m_regionLines[CRegionProperty::kLesUpperEdge] = {77, 0, 28.5f};
    Draw();
    const int yT = shapes[10][0].y + 20;
    EXPECT_EQ(g_eventRegions[99].m_regionLines[CRegionProperty::kTransitionZone].m_viewPosition, yT);
    EXPECT_EQ(g_eventRegions[99].m_placed, 1);
    EXPECT_EQ(g_eventRegions[3].m_placed, 0);
    diagram->m_lesUpperActive = 1;
    drags[4] = 1;
    offs[0] = -12;
    Draw();
    const struct {
        int line;
        int y;
        float depth;
    } expected[] = {{CRegionProperty::kUesLowerEdge, shapes[5][2].y, g_uesLowerEdge},
                    {CRegionProperty::kUesUpperEdge, shapes[5][1].y, g_uesUpperEdge},
                    {CRegionProperty::kTransitionZone, yT, g_tzPosition},
                    {CRegionProperty::kLesUpperEdge, shapes[7][2].y, g_lesUpperEdge},
                    {CRegionProperty::kLesLowerEdge, shapes[7][1].y, g_lesLowerEdge},
                    {CRegionProperty::kGasLine, shapes[9][0].y + 20, g_outerLandmarkDepth}};
    for (int i : {0, 57, 99})
        for (const auto& e : expected) {
            const regionline& line = g_eventRegions[i].m_regionLines[e.line];
            EXPECT_EQ(line.m_viewPosition, e.y) << i << " " << e.line;
            EXPECT_FLOAT_EQ(line.m_depth, e.depth) << i << " " << e.line;
        }
    const regionline& held = g_eventRegions[3].m_regionLines[CRegionProperty::kLesUpperEdge];
    EXPECT_EQ(held.m_viewPosition, 77);
    EXPECT_FLOAT_EQ(held.m_depth, 28.5f);
    for (CRegionProperty& record : g_eventRegions)
        record = CRegionProperty();
}

// What the study lacks takes a depth of its own, on whose row its shape is placed: the GAS
// marker halfway from the LES lower edge to the axis's end, the TZ between the sphincters, the
// PIP in the LES's middle. They keep those depths (a TZ and PIP shown only after another landmark was
// dragged too, and unset in the study) until they are moved; a dragged PIP takes its row's.
TEST_F(AnatomyEsophagusTest, WhatTheStudyLacksKeepsTheDepthTheDiagramGaveIt) {
    g_uesUpperEdge = 9.0f, g_uesLowerEdge = 12.0f, g_lesUpperEdge = 33.0f, g_lesLowerEdge = 36.0f;
    g_outerLandmarkDepth = 0;
    g_pipPosition = 0;  // not in the study
    g_tzPosition = 0;
    diagram = std::make_unique<CAnatomyDiagram>(&block);
    diagram->PlaceAtStudyLandmarks();
    link.shown[6] = link.shown[8] = 0;
    Draw();
    const int hm = diagram->m_markerHeight / 2;
    const struct {
        int shape;
        float depth;
        const char* text;
    } expected[3] = {{9, 38.0f, "38.0"}, {10, 22.5f, "22.5"}, {8, 34.5f, "34.5"}};
    EXPECT_FLOAT_EQ(g_outerLandmarkDepth, 38.0f);
    for (const auto& e : expected)
        EXPECT_NEAR(diagram->Depth(shapes[e.shape][0].y + hm), e.depth, 0.05f) << e.shape;
    drags[0] = 1;  // the UES upper edge dragged
    offs[8] = 5;
    Draw();
    drags[0] = 0;
    link.shown[6] = link.shown[8] = 1;
    TextOutLog log;
    dc.SetTextLog(&log);
    Draw();
    dc.SetTextLog(nullptr);
    for (const auto& e : expected)
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const TextOutRecord& r) { return r.text == e.text; }))
            << e.text;
    EXPECT_FLOAT_EQ(g_tzPosition, 0.0f);
    EXPECT_FLOAT_EQ(g_pipPosition, 0.0f);
    EXPECT_FLOAT_EQ(g_outerLandmarkDepth, 38.0f);
    offs[6] = 30;  // the PIP dragged: now it takes the depth of its row
    Draw();
    EXPECT_FLOAT_EQ(g_pipPosition, diagram->Depth(shapes[8][0].y + hm));
    EXPECT_FLOAT_EQ(g_outerLandmarkDepth, 38.0f);
    g_pipPosition = g_outerLandmarkDepth = 0;
    for (CRegionProperty& record : g_eventRegions)
        record = CRegionProperty();
}

TEST_F(AnatomyEsophagusTest, MarkersKeepTheirOrder) {
    offs[4] = -1000;  // TZ far up
    Draw();
    EXPECT_EQ(shapes[10][0].y, shapes[0][3].y);
    offs[6] = -1000;  // PIP above the TZ
    Draw();
    EXPECT_GE(shapes[8][0].y, shapes[10][2].y);
    offs[5] = -1000;  // GAS above the LES box
    Draw();
    EXPECT_GE(shapes[9][0].y, shapes[12][0].y);
}

TEST_F(AnatomyEsophagusTest, DrawPublishesTheShapes) {
    Draw();
    EXPECT_TRUE(g_landmarkLinesValid);
    EXPECT_EQ(g_landmarkViewTop, 20);
    EXPECT_EQ(g_landmarkViewBottom, 520);
    // Copies in the study model, not pointers into the owner's storage.
    for (int k = 0; k < kAnatomyShapeCount; ++k) {
        EXPECT_NE(g_landmarkLines[k], (POINT*)shapes[k]);
        EXPECT_EQ(CPoint(g_landmarkLines[k][3]), shapes[k][3]);
    }
    // The tissue colour inside the tube, white outside it (between the axis dots), the bulges blue.
    EXPECT_EQ(dc.GetPixel(diagram->LeftWallX() + 20, 300), RGB(252, 200, 200));
    int white = 0;
    for (int y = 140; y < 160; ++y)
        white += dc.GetPixel(diagram->m_rect.left + 2, y) == RGB(255, 255, 255);
    EXPECT_GT(white, 5);
    EXPECT_EQ(dc.GetPixel(shapes[4][1].x - 2, shapes[4][1].y + 10), RGB(45, 97, 174));
}

TEST_F(AnatomyEsophagusTest, EveryFifthVisibleRowIsLabelledInItsRowColour) {
    g_channelVisible.assign(36, 1);
    g_channelVisible[36 - 1 - 10] = 0;  // row 10 hidden
    TextOutLog log;
    dc.SetTextLog(&log);
    Draw();
    std::map<std::string, COLORREF> labels;
    for (const TextOutRecord& r : log)
        if (r.text.GetLength() > 1 && r.text[0] == 'P' && r.text != "PIP")
            labels[(const char*)r.text] = r.textColor;
    const COLORREF blue = RGB(0, 0, 168), purple = RGB(168, 0, 168), green = RGB(0, 168, 0);
    const std::map<std::string, COLORREF> expected = {{"P1", blue},   {"P6", green},  {"P16", blue}, {"P21", green},
                                                      {"P26", purple}, {"P31", blue}, {"P36", green}};
    EXPECT_EQ(labels, expected);
    g_channelVisible.clear();
}

TEST_F(AnatomyEsophagusTest, FlaggedChannelsGiveBoundedProfileOffsets) {
    const int column = 7;
    g_columnSamples[0][column] = 150;
    g_columnSamples[1][column] = 0;
    g_columnSamples[2][column] = -20;
    g_columnSamples[3][column] = 50;
    flags[35] = flags[34] = flags[33] = flags[32] = 1;  // channels 0 .. 3
    diagram->DrawEsophagusMeasured(&dc, nullptr, &state, 0, column, 0, 0, flags);
    const int xL = diagram->LeftWallX();
    const int xM = (int)(30 + 10 + 8 + 20 * 0.5 + 5.0), xA = xL + 10;
    const double q = (xM - xA - 1) / 100.0;
    // Stored from the last flagged channel: entry 3 is channel 0.
    EXPECT_EQ(diagram->m_profileValues[3], (int)(100 * q));
    EXPECT_EQ(diagram->m_profileValues[2], 0);
    EXPECT_EQ(diagram->m_profileValues[1], -10);
    EXPECT_EQ(diagram->m_profileValues[0], (int)(50 * q));
    EXPECT_EQ(diagram->m_curvePointCount, 33);
    // Two flagged channels: no curve.
    flags[33] = flags[32] = 0;
    diagram->DrawEsophagusMeasured(&dc, nullptr, &state, 0, column, 0, 0, flags);
    EXPECT_EQ(diagram->m_curvePointCount, 0);
    for (int i = 0; i < 4; ++i)
        g_columnSamples[i][column] = 0;
}

TEST_F(AnatomyEsophagusTest, DepthAxisShowsDepthsDistancesOrChannelNumbers) {
    struct Case {
        int mode;
        int row;
        const char* text;  // "" for none
    } cases[] = {{1, 0, "40.00"}, {1, 35, "5.00"}, {3, 4, "5"}, {3, 5, ""}, {3, 34, "35"}};
    for (const Case& c : cases) {
        diagram->m_axisMode = c.mode;
        TextOutLog log;
        dc.SetTextLog(&log);
        Draw();
        dc.SetTextLog(nullptr);
        // On its row, in front of the wall (smaller where the diagram is narrow).
        const int y = (int)(520 - g_cloudSensorRows[c.row] - 7);
        CString found;
        for (const TextOutRecord& r : log)
            if (r.x + ExtentOf(dc, r).cx <= diagram->LeftWallX() - 2 && (r.y == y || r.y == y + 1))
                found = r.text;
        EXPECT_EQ(found, c.text) << c.mode << " row " << c.row;
    }
    // Distances from the LES centre: positive above it, negative below, as depths grow downwards.
    diagram->m_axisMode = 2;
    TextOutLog log;
    dc.SetTextLog(&log);
    Draw();
    dc.SetTextLog(nullptr);
    const float centre = diagram->Depth(shapes[12][0].y - 40 / 2);
    CString top, bottom;
    top.Format("%.2f", centre - 5.0f);
    bottom.Format("%.2f", centre - 40.0f);
    int matched = 0;
    for (const TextOutRecord& r : log)
        if (r.x < diagram->LeftWallX())
            matched += (r.text == top && r.y >= 20 - 7 && r.y <= 20 - 6) + (r.text == bottom && r.y >= 520 - 7 && r.y <= 520 - 6);
    EXPECT_EQ(matched, 2);
    EXPECT_LT(centre - 40.0f, 0.0f);
}

TEST_F(AnatomyEsophagusTest, PipMarkerDrawsTheDiaphragmOnBothSides) {
    Draw();
    const int yPip = shapes[8][0].y + 20;
    const COLORREF pink = RGB(255, 204, 204);
    // Pink pixels beside the tube on the left (from the left edge plus 20) and on the right
    // (from the marker towards the tube).
    auto pinkIn = [&](int x0, int x1) {
        int count = 0;
        for (int x = x0; x < x1; ++x)
            for (int y = yPip - 2; y <= yPip + 6; ++y)
                count += dc.GetPixel(x, y) == pink;
        return count;
    };
    const int left = diagram->m_rect.left + 20, right = shapes[8][0].x + 20;
    EXPECT_GT(pinkIn(left, left + 21), 20);
    EXPECT_GT(pinkIn(right - 30, right), 30);
    EXPECT_EQ(pinkIn(diagram->LeftWallX() + 20, diagram->RightWallX() - 20), 0);  // not across the lumen
    link.shown[6] = 0;  // PIP hidden: no diaphragm
    Draw();
    EXPECT_EQ(pinkIn(left, left + 21), 0);
}

}  // namespace

// Every text of the view whole inside the diagram and clear of every other, at both screen
// sizes, with the landmarks as the demonstration study has them (24 channels, the PIP inside the
// LES, the GAS marker below it) and crowded (36 channels, the GAS marker pulled up against the
// LES box), every channel's value shown. The depths stand on white; "Diaphragm" stands off the
// tube and by its line, beside the rows of the PIP marker's box.
TEST_F(AnatomyEsophagusTest, TextsStayWholeAndApartAtBothScreenSizes) {
    CFont font;
    SelectListFont(dc, font);
    CBitmap large;  // the larger screen's diagram whole
    large.CreateBitmap(400, 900, 1, 32, nullptr);
    dc.SelectObject(&large);
    std::fill(std::begin(flags), std::end(flags), 1);
    const struct {
        int channels;
        float deepest;
        int gasOffset;
    } scenes[] = {{24, 38.0f, 0}, {36, 50.0f, -1000}};
    for (const auto& scene : scenes)
        for (const DiagramScreen& screen : kDiagramScreens) {
            SCOPED_TRACE(testing::Message() << screen.width << ", " << scene.channels << " channels");
            const int n = scene.channels;
            g_channelVisible.assign(n, 1);
            for (int r = 0; r < n; ++r) {
                g_displayDepths[r] = scene.deepest - r;
                g_cloudSensorRows[r] = (float)(r * screen.rows / (n - 1));
            }
            g_uesUpperEdge = 16.5f, g_uesLowerEdge = 19.5f, g_lesUpperEdge = 33.5f, g_lesLowerEdge = 36.5f;
            g_tzPosition = 24.0f, g_pipPosition = 35.0f;
            diagram = OnScreen(screen, n);
            offs[5] = scene.gasOffset;
            TextOutLog log;
            dc.SetTextLog(&log);
            Draw();
            dc.SetTextLog(nullptr);
            const std::vector<std::pair<CRect, CString>> texts = TextRects(dc, log);
            for (const CString name : {"Diaphragm", "PIP", "GAS", " TZ", "35.00", "LES:3.0"})
                EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const auto& t) { return t.second == name; }))
                    << (const char*)name;
            // The depths end in front of the left wall; the channel values keep off the UES, LES
            // and GAS boxes, and the edge depths stay left of the values.
            const int wall = diagram->LeftWallX() - 2;
            auto box = [&](int k, int half) {
                const int y = (shapes[k][0].y + shapes[k][2].y) / 2;
                return CRect(shapes[k][3].x, y - half, shapes[k][3].x + 50, y + half);
            };
            const CRect boxes[3] = {box(11, 10), box(12, 10), box(9, 17)};
            int valuesLeft = screen.diagramWidth;
            for (const auto& [r, text] : texts)
                if (text.SpanIncluding("0123456789") == text)
                    valuesLeft = std::min(valuesLeft, (int)r.left);
            const int yPip = shapes[8][0].y + diagram->m_markerHeight / 2;
            for (const auto& [r, text] : texts) {
                if (r.left < wall && text.SpanIncluding("0123456789.-") == text) {
                    EXPECT_LE(r.right, wall) << (const char*)text;
                }
                if (text.SpanIncluding("0123456789") == text) {
                    for (const CRect& b : boxes)
                        EXPECT_FALSE(r.left < b.right && b.left < r.right && r.top < b.bottom && b.top < r.bottom)
                            << "value " << (const char*)text << " on a box";
                }
                for (const char* edge : {"16.50", "19.50", "33.50", "36.50"})
                    if (text == edge) {
                        EXPECT_LE(r.right, valuesLeft) << edge;
                    }
                // The diaphragm's name keeps off the tube and stands by its line, within the rows of
                // the PIP marker's box (17 pixels either side of the line).
                if (text == "Diaphragm") {
                    EXPECT_TRUE(r.right <= diagram->LeftWallX() - 3 || r.left >= diagram->RightWallX() + 3)
                        << r.left << ".." << r.right;
                    EXPECT_TRUE(r.bottom >= yPip - 17 && r.top <= yPip + 17)
                        << r.top << ".." << r.bottom << " by " << yPip;
                }
                // A depth stands on white, whole over the stomach's outline and the ladder lines.
                if (r.left < wall && text.SpanIncluding("0123456789.-") == text) {
                    for (int y = r.top; y < r.bottom; ++y)
                        for (int x = r.left; x < r.right; ++x) {
                            const COLORREF c = dc.GetPixel(x, y);
                            ASSERT_TRUE(c == RGB(255, 255, 255) || c == RGB(0, 0, 0))
                                << (const char*)text << " " << x << "," << y;
                        }
                }
            }
            ExpectWholeAndApart(texts, screen.diagramWidth);
        }
    dc.SelectObject(&bitmap);
    g_channelVisible.clear();
}

// Where the stomach's outline runs through the GAS marker (a narrow diagram, the marker at its
// place above the stomach), the box lies over the outline and holds its texts: neither the name
// nor the depth has a pixel of the outline.
TEST_F(AnatomyEsophagusTest, GasTextsStandWholeOnTheirBoxOverTheStomachsOutline) {
    CFont font;
    SelectListFont(dc, font);
    const DiagramScreen& screen = kDiagramScreens[1];
    for (int r = 0; r < 36; ++r) {
        g_displayDepths[r] = 50.0f - r;
        g_cloudSensorRows[r] = (float)(r * screen.rows / 35);
    }
    g_uesUpperEdge = 16.5f, g_uesLowerEdge = 19.5f, g_lesUpperEdge = 44.5f, g_lesLowerEdge = 47.5f;
    diagram = OnScreen(screen);
    TextOutLog log;
    dc.SetTextLog(&log);
    Draw();
    dc.SetTextLog(nullptr);
    const COLORREF outline = RGB(45, 97, 174);
    const CPoint* gas = shapes[9];
    int crossed = 0, texts = 0;
    for (const auto& [r, text] : TextRects(dc, log))
        if (r.top >= gas[0].y - 2 && r.bottom <= gas[2].y + 12 && r.left >= gas[0].x - 8) {
            ++texts;
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x)
                    crossed += dc.GetPixel(x, y) == outline;
        }
    EXPECT_EQ(texts, 2);
    EXPECT_EQ(crossed, 0);
}

// The view writes its texts in the list font, whatever font its context held.
TEST_F(AnatomyEsophagusTest, TextsAreInTheListFont) {
    g_listFont.CreateFont(15, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0x20, "Arial");
    TextOutLog log;
    dc.SetTextLog(&log);
    Draw();
    dc.SetTextLog(nullptr);
    g_listFont.DeleteObject();
    int listed = 0;
    for (const TextOutRecord& t : log)
        listed += t.faceName == "Arial" && (t.height == 15 || t.height == 12);
    EXPECT_GT(log.size(), 10u);
    EXPECT_EQ(listed, (int)log.size());
}
