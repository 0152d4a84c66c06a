// The study view's schematics: drawn from a study's landmarks, landmark drags within their
// bounds, the depth read-out, and degenerate depth axes.
#include <algorithm>
#include <map>
#include <string>
#include <tuple>

#include "analysis/engine/EsoSummary.h"
#include "analysis/render/AnatomyLink.h"
#include "analysis/render/StudyViewRender.h"
#include "analysis/render/tests/AnatomyFixture.h"
#include "analysis/studyfile/DisplayAxis.h"
#include "platform/gdi/CBitmap.h"

namespace {

// 16 channels over rows 20 .. 520; the depth runs from 60 cm at the bottom row to 30 cm at the top.
class AnatomyStudyViewTest : public AnatomyDiagramTest {
protected:
    void SetUp() override {
        AnatomyDiagramTest::SetUp();
        Axis(16, 2.0f);
        for (int i = 0; i < 16; ++i)
            values[i] = 10 * (i + 1);
        state.channelValues = values;
        state.colorBuffer = colours.data();
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(200, 600, 1, 32, nullptr);
        dc.SelectObject(&bitmap);
        Make(16);
    }
    void TearDown() override {
        g_channelVisible.clear();
        g_hrmDisplay = hrmdisplaystruct();
        AnatomyDiagramTest::TearDown();
    }
    // n channels `step` cm apart, the catheter at 60 cm.
    static void Axis(int n, float step) {
        for (int i = 0; i < 16; ++i) {
            g_viewSensorRows[i] = n > 1 ? (float)(i * 500 / (n - 1)) : 0.0f;
            g_displayDepths[i] = g_displayDepths2[i] = 60.0f - step * (float)i;
        }
        g_channelVisible.assign(n, 1);
    }
    // A new diagram on the study's landmarks.
    void Make(int n) {
        g_uesUpperEdge = 32.0f;
        g_uesLowerEdge = 35.0f;
        g_lesUpperEdge = 52.0f;
        g_lesLowerEdge = 55.0f;
        g_tzPosition = 45.0f;
        g_pipPosition = 54.0f;
        block = Block(1024, 768, n);
        diagram = std::make_unique<CAnatomyDiagram>(&block);
        diagram->PlaceAtStudyLandmarks();
    }
    TextOutLog Draw(bool anorectal = false) {
        TextOutLog log;
        dc.SetTextLog(&log);
        if (anorectal)
            diagram->DrawAnorectum(&dc, nullptr, &state);
        else
            diagram->DrawEsophagus(&dc, nullptr, &state, flags);
        dc.SetTextLog(nullptr);
        return log;
    }
    static bool Has(const TextOutLog& log, const char* text, COLORREF colour) {
        for (const TextOutRecord& r : log)
            if (r.text == text && r.textColor == colour)
                return true;
        return false;
    }
    static std::map<std::string, COLORREF> Labels(const TextOutLog& log) {
        std::map<std::string, COLORREF> labels;
        for (const TextOutRecord& r : log)
            if (r.text.GetLength() > 1 && r.text[0] == 'P' && r.text != "PIP")
                labels[(const char*)r.text] = r.textColor;
        return labels;
    }
    CPoint* UR() { return shapes[5]; }
    CPoint* LR() { return shapes[7]; }

    AnatomyLink link;
    diagramstate& state = link.state;
    BYTE* drags = link.drags;    // UES upper, LES lower, LES, UES, LES upper, UES lower
    int* offsets = link.offsets;  // LES upper, UES lower, LES, UES, TZ, GAS, PIP, LES lower, UES upper
    int flags[16] = {};
    int values[16] = {};
    std::vector<COLORREF> colours = std::vector<COLORREF>(500, RGB(0, 200, 0));
    CDC dc;
    CBitmap bitmap;
    foodstruct block;
    std::unique_ptr<CAnatomyDiagram> diagram;
    const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
};

TEST_F(AnatomyStudyViewTest, OesophagealViewDrawsTheStudyLandmarks) {
    std::fill(std::begin(link.shown), std::end(link.shown), 1);
    flags[15] = 1;  // channel 0, depth-axis entry 0
    const TextOutLog log = Draw();
    const COLORREF ladderBlue = RGB(0, 0, 168), purple = RGB(168, 0, 168), green = RGB(0, 168, 0);
    const std::map<std::string, COLORREF> expected = {
        {"P1", ladderBlue}, {"P6", green}, {"P11", purple}, {"P16", ladderBlue}};
    EXPECT_EQ(Labels(log), expected);
    // The edges at the study's depths, the lengths of both sphincters, the markers.
    for (const char* edge : {"32.0", "35.0", "52.0", "55.0"})
        EXPECT_TRUE(Has(log, edge, red)) << edge;
    EXPECT_TRUE(Has(log, "LES", blue));
    EXPECT_TRUE(Has(log, "3.0", blue));
    EXPECT_TRUE(Has(log, "TZ", blue));
    EXPECT_TRUE(Has(log, "45.0", blue));
    // Only the flagged channel shows its value; the owner's values stay pressures.
    EXPECT_TRUE(Has(log, "10", ladderBlue));
    EXPECT_FALSE(Has(log, "20", purple));
    EXPECT_EQ(values[0], 10);
    EXPECT_EQ(values[15], 160);
    EXPECT_FLOAT_EQ(g_lesUpperEdge, 52.0f);  // merely showing them keeps the study's depths
    EXPECT_EQ(dc.GetPixel(diagram->LeftWallX() + 20, 300), RGB(252, 200, 200));
    EXPECT_EQ(dc.GetPixel(LR()[1].x + 2, LR()[2].y + 3), RGB(45, 97, 174));
    // The colour strips show the newest column inside the tube.
    EXPECT_EQ(dc.GetPixel(diagram->LeftWallX() + diagram->m_stripOffset + 1, 300), RGB(0, 200, 0));
    // The contraction rings fill the tube in the newest column's colours.
    const int xc = (int)(30 + 10 + 8 + 0.5 * 20 + 5.0);
    EXPECT_EQ(dc.GetPixel(xc + 3, 300), RGB(252, 200, 200));
    g_hrmDisplay.view3D = true;
    Draw();
    EXPECT_EQ(dc.GetPixel(xc + 3, 300), RGB(0, 200, 0));
}

TEST_F(AnatomyStudyViewTest, DragMovesTheEdgeAndItsReadOut) {
    link.shown[3] = 1;  // LES upper edge
    const int before = LR()[2].y, handle = shapes[1][0].y;
    drags[4] = 1;
    offsets[0] = 10;
    const TextOutLog log = Draw();
    EXPECT_EQ(LR()[2].y, before + 10);
    EXPECT_EQ(shapes[1][0].y, handle + 10);
    EXPECT_FLOAT_EQ(g_lesUpperEdge, diagram->StudyDepth(before + 10));
    EXPECT_FLOAT_EQ(g_lesUpperEdge, 60.0f - (float)((520 - before - 10) * 30) / 500.0f);
    EXPECT_FLOAT_EQ(g_lesLength, g_lesLowerEdge - g_lesUpperEdge);
    CString text;
    text.Format("%.1f", g_lesUpperEdge);
    EXPECT_TRUE(Has(log, text, red));
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(offsets[k], 0) << k;
}

TEST_F(AnatomyStudyViewTest, DragsStopAtTheirBounds) {
    const int h2 = 2 * diagram->m_handleHalf;
    struct dragcase {
        const char* name;
        int drag, offset, move;
    };
    const dragcase cases[] = {
        {"UES upper edge above the first row", 0, 8, -1000},
        {"LES lower edge below the last row", 1, 7, 1000},
        {"LES upper edge onto the UES", 4, 0, -1000},
        {"whole LES onto the UES", 2, 2, -1000},
        {"UES lower edge onto the LES", 5, 1, 1000},
    };
    for (const dragcase& c : cases) {
        Make(16);
        const int lesHeight = LR()[1].y - LR()[2].y;
        drags[c.drag] = 1;
        offsets[c.offset] = c.move;
        Draw();
        drags[c.drag] = 0;
        switch (c.drag) {
        case 0:
            EXPECT_EQ(UR()[1].y, 20) << c.name;
            EXPECT_EQ(shapes[4][0].y, 20 - diagram->m_bulgeSlope) << c.name;
            EXPECT_EQ(shapes[2][0].y, 20 - diagram->m_handleHalf) << c.name;
            break;
        case 1:
            EXPECT_EQ(LR()[1].y, 520) << c.name;
            break;
        case 4:
            EXPECT_EQ(LR()[2].y, UR()[2].y + h2) << c.name;
            break;
        case 2:
            EXPECT_EQ(LR()[2].y, UR()[2].y + h2) << c.name;
            EXPECT_EQ(LR()[1].y - LR()[2].y, lesHeight) << c.name;
            break;
        case 5:
            EXPECT_EQ(UR()[2].y, LR()[2].y - h2) << c.name;
            break;
        }
    }
    // Without a drag flag the bounds leave the shapes where they are.
    Make(16);
    offsets[8] = -1000;
    const int expected = UR()[1].y - 1000;
    Draw();
    EXPECT_EQ(UR()[1].y, expected);
}

TEST_F(AnatomyStudyViewTest, AnorectalViewLabelsEveryChannelAndBoundsTheProximalEdge) {
    Axis(8, 2.0f);
    Make(8);
    for (int k : {0, 1, 3, 5, 7})  // peak, rectum, proximal, distal, outside
        link.shown[k] = 1;
    const TextOutLog log = Draw(true);
    EXPECT_EQ(Labels(log).size(), 8u);
    EXPECT_TRUE(Has(log, "远端55.0", red));
    EXPECT_TRUE(Has(log, "近端52.0", red));
    EXPECT_TRUE(Has(log, "直肠", blue));
    EXPECT_TRUE(Has(log, "峰值", blue));
    EXPECT_TRUE(Has(log, "体外", blue));
    EXPECT_TRUE(Has(log, "80", RGB(168, 0, 168)));  // every channel's value, flagged or not
    // Below the verge lies the outside of the body.
    EXPECT_EQ(dc.GetPixel(100, 595), RGB(255, 255, 255));
    // The proximal edge stops 2h below the (undrawn) upper sphincter.
    drags[4] = 1;
    offsets[0] = -1000;
    Draw(true);
    EXPECT_EQ(LR()[2].y, UR()[2].y + 2 * diagram->m_handleHalf);
    EXPECT_FLOAT_EQ(g_lesUpperEdge, diagram->StudyDepth(LR()[2].y));
}

TEST_F(AnatomyStudyViewTest, PeakPressureReadsTheProfileRowOfTheBox) {
    link.shown[0] = 1;
    g_anorectalProfileLast = 700;
    const int top = shapes[12][3].y;
    g_anorectalProfile[700 - (top + 20)][0] = 42.0f;
    EXPECT_TRUE(Has(Draw(true), "42.0", blue));
    // A box whose record lies outside the profile reads 0.
    g_anorectalProfileLast = 10;
    EXPECT_TRUE(Has(Draw(true), "0.0", blue));
    g_anorectalProfileLast = 0;
    g_anorectalProfile[700 - (top + 20)][0] = 0.0f;
}

TEST_F(AnatomyStudyViewTest, FlatAxisAndSingleChannelDivideByNothing) {
    for (int n : {16, 1}) {
        Axis(n, 0.0f);
        Make(n);
        std::fill(std::begin(link.shown), std::end(link.shown), 1);
        drags[4] = 1;
        offsets[0] = 5;
        Draw();
        Draw(true);
        EXPECT_FLOAT_EQ(diagram->StudyDepth(100), 60.0f) << n;
        EXPECT_EQ(link.rows[1], link.rows[0]) << n;
        drags[4] = 0;
    }
}

TEST_F(AnatomyStudyViewTest, EvenSpacingReadsTheRealSensorDepths) {
    g_hrmDisplay.evenSpacing = true;
    for (int i = 0; i < 16; ++i) {
        g_viewRealSensorRows[i] = (float)(i * 500 / 15);
        diagram->m_sensorDepths.push_back(60.0f - 3.0f * (float)i);
    }
    drags[4] = 1;
    offsets[0] = 1;
    Draw();
    // The bottom row is the deepest sensor, the top row the shallowest; rows past the table read its ends.
    EXPECT_FLOAT_EQ(diagram->StudyDepth(520), 60.0f);
    EXPECT_NEAR(diagram->StudyDepth(21), 15.0f + 3.0f * 1 / 33, 0.2f);
    EXPECT_FLOAT_EQ(diagram->StudyDepth(-500), diagram->StudyDepth(20));
    EXPECT_FLOAT_EQ(diagram->StudyDepth(2000), 60.0f);
}

// The row-depth table is kept between drags and built again when the real depths, their rows
// or the spacing change: every drag reads the depths of the sensors as they are then.
TEST_F(AnatomyStudyViewTest, DragsReadTheDepthsOfTheRealSensorsAsTheyAreNow) {
    g_hrmDisplay.evenSpacing = true;
    std::vector<float>& depths = diagram->m_sensorDepths;
    for (int i = 0; i < 16; ++i) {
        g_viewRealSensorRows[i] = (float)(i * 500 / 15);
        depths.push_back(60.0f - 3.0f * (float)i);
    }
    // The plain form: the table of rows 520 (the deepest sensor) upwards, built for the read.
    auto plain = [&](int y) {
        if (!g_hrmDisplay.evenSpacing)
            return 60.0f - (float)((520 - y) * 30) / 500.0f;
        std::vector<float> table;
        auto row = [](int i) { return (int)(520 - (g_viewRealSensorRows[i] - g_viewRealSensorRows[0])); };
        for (int i = 0; i + 1 < 16; ++i) {
            const int count = row(i) - row(i + 1);
            for (int k = 0; k < count; ++k)
                table.push_back(depths[i] - (float)k * ((depths[i] - depths[i + 1]) / (float)count));
        }
        const int last = (int)table.size() - 1;
        return table[std::clamp(last - (y - 20), 0, last)];
    };
    drags[4] = 1;
    auto step = [&](const char* what) {
        SCOPED_TRACE(what);
        offsets[0] = 1;
        Draw();
        for (int y : {-10, 20, 21, 200, 333, 519, 520, 900})
            EXPECT_FLOAT_EQ(diagram->StudyDepth(y), plain(y)) << y;
        EXPECT_FLOAT_EQ(g_lesUpperEdge, plain(LR()[2].y));
    };
    step("first drag");
    step("same depths");
    depths[3] = 50.5f;
    step("a sensor's depth");
    g_viewRealSensorRows[7] += 9.0f;
    step("a sensor's row");
    g_hrmDisplay.evenSpacing = false;
    step("spacing off");
    g_hrmDisplay.evenSpacing = true;
    step("spacing on");
}

}  // namespace

namespace {

// The oesophageal view of a 24-channel study with the demonstration study's landmarks (the PIP
// inside the LES, the GAS marker below it, every landmark and every channel's value shown):
// each text whole inside the pane and clear of every other, at both screen sizes; a TZ and a
// PIP that the study lacks read the depths the diagram gave them, the same at both sizes: the
// TZ between the sphincters (26.5), the PIP in the LES's middle (35.0).
TEST_F(AnatomyStudyViewTest, OesophagealTextsStayWholeAndApartAtBothScreenSizes) {
    CFont font;
    SelectListFont(dc, font);
    g_sensorSpacing.assign(24, 1.0f);
    int allShown[24];
    std::fill(std::begin(allShown), std::end(allShown), 1);
    int pressures[24] = {};
    for (int i = 0; i < 24; ++i)
        pressures[i] = i % 3 == 0 ? 150 : 5 * i;
    state.channelValues = pressures;
    std::fill(std::begin(link.shown), std::end(link.shown), 1);
    for (const DiagramScreen& screen : kDiagramScreens) {
        for (float tz : {24.0f, 0.0f}) {
            SCOPED_TRACE(testing::Message() << screen.width << " TZ " << tz);
            g_channelVisible.assign(24, 1);
            for (int i = 0; i < 24; ++i) {
                g_viewSensorRows[i] = (float)(i * screen.rows / 23);
                g_displayDepths[i] = g_displayDepths2[i] = 38.0f - (float)i;
            }
            g_uesUpperEdge = 16.5f, g_uesLowerEdge = 19.5f, g_lesUpperEdge = 33.5f, g_lesLowerEdge = 36.5f;
            g_tzPosition = tz, g_pipPosition = tz == 0 ? 0.0f : 35.0f;
            diagram = OnScreen(screen, 24);
            TextOutLog log;
            dc.SetTextLog(&log);
            diagram->DrawEsophagus(&dc, nullptr, &state, allShown);
            dc.SetTextLog(nullptr);
            const std::vector<std::pair<CRect, CString>> texts = TextRects(dc, log);
            for (const char* name : {"LES", "UES", "PIP", "GAS", "TZ", "150", "P21"})
                EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const auto& t) { return t.second == name; }))
                    << name;
            ExpectWholeAndApart(texts, screen.diagramWidth);
            // The markers of a study without TZ and PIP stand on the rows of their depths, and the
            // study keeps them unset.
            if (tz == 0)
                for (const auto& [k, depth, text] : {std::tuple{8, 35.0f, "35.0"}, std::tuple{10, 26.5f, "26.5"}}) {
                    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const auto& t) { return t.second == text; }))
                        << text;
                    EXPECT_NEAR(diagram->StudyDepth(shapes[k][0].y + diagram->m_markerHeight / 2), depth, 0.1f) << k;
                }
            EXPECT_EQ(g_tzPosition, tz);
        }
    }
    state.channelValues = values;
}

}  // namespace
