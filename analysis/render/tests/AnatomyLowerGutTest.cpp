// The anorectal and colonic views: the picture laid out from the landmarks, edge and box drags
// with their limits and depths, the sensor ladder with its ring labels, and the profile.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "analysis/render/AnatomyLink.h"
#include "analysis/render/StudyViewRender.h"
#include "analysis/render/tests/AnatomyFixture.h"
#include "analysis/studyfile/DisplayAxis.h"
#include "analysis/studyfile/MatrixLayout.h"
#include "platform/gdi/CBitmap.h"

namespace {

// Entries of the link's flag and offset tables.
enum { kLes = 0, kUes = 1, kLesUpper = 3, kLesLower = 5, kGas = 7 };
enum { kDragLesLower = 1, kDragLes = 2, kDragUes = 3, kDragLesUpper = 4 };
enum { kOffLesUpper = 0, kOffLes = 2, kOffUes = 3, kOffGas = 5, kOffLesLower = 7 };

class AnatomyLowerGutTest : public AnatomyDiagramTest {
protected:
    void SetUp() override
    {
        AnatomyDiagramTest::SetUp();
        g_testType = "肛直肠测压";
        g_hrmDisplay = hrmdisplaystruct();
        g_catheterDepth = 20.0f;
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(200, 600, 1, 32, nullptr);
        dc.SelectObject(&bitmap);
        cloud.CreateCompatibleDC(nullptr);
        cloudBitmap.CreateBitmap(300, 600, 1, 32, nullptr);
        cloud.SelectObject(&cloudBitmap);
        Make(20);
    }
    void TearDown() override
    {
        ClearLandmarkLines();
        g_channelVisible.clear();
        g_matrixRingTable.clear();
        g_matrixRingFirst = g_matrixRingLast = g_matrixRingCount = 0;
        for (auto& row : g_columnSamples)
            std::fill(std::begin(row), std::end(row), 0);
        AnatomyDiagramTest::TearDown();
    }
    // n channels evenly over the 500 rows, 1 cm apart, the deepest (20 cm) at the bottom.
    void Make(int n)
    {
        g_sensorSpacing.assign(n, 1.0f);
        g_sensorShown.clear();
        for (int r = 0; r < n; ++r) {
            g_cloudSensorRows[r] = (float)(r * 500 / (n - 1));
            g_displayDepths[r] = 20.0f - (float)r;
        }
        block = Block(1024, 768, n);
        diagram = std::make_unique<CAnatomyDiagram>(&block);
    }
    void Draw(int column = 0)
    {
        cloud.FillSolidRect(0, 0, 300, 600, RGB(255, 255, 255));
        if (g_testType == "结肠测压")
            diagram->DrawColonMeasured(&dc, &cloud, &state, 0, column, 0, 0);
        else
            diagram->DrawAnorectumMeasured(&dc, &cloud, &state, 0, column, 0, 0);
    }
    // Texts written by a draw, with their colours.
    std::map<std::string, COLORREF> Texts(int column = 0)
    {
        TextOutLog log;
        dc.SetTextLog(&log);
        Draw(column);
        dc.SetTextLog(nullptr);
        std::map<std::string, COLORREF> texts;
        for (const TextOutRecord& r : log)
            texts[(const char*)r.text] = r.textColor;
        return texts;
    }
    void ShowAll()
    {
        for (int k : {kLes, kUes, kLesUpper, kLesLower, kGas})
            link.shown[k] = 1;
    }
    const CPoint* LR() const { return shapes[7]; }
    // Row of a depth on the 20-channel layout.
    static int Row(float depth) { return 520 - (int)((depth - 20.0f) * 500 / -19.0f); }
    // A row halfway between two ladder lines near y.
    static int Between(int y) { return 520 - ((520 - y) / 26) * 500 / 19 - 13; }

    AnatomyLink link;
    diagramstate& state = link.state;
    CDC dc, cloud;
    CBitmap bitmap, cloudBitmap;
    foodstruct block;
    std::unique_ptr<CAnatomyDiagram> diagram;
};

const COLORREF kSphincter = RGB(45, 97, 174), kTissue = RGB(252, 200, 200), kWhite = RGB(255, 255, 255);

TEST_F(AnatomyLowerGutTest, TheAnorectumIsLaidOutFromTheStudysLandmarks)
{
    g_lesUpperEdge = 14.0f;  // proximal
    g_lesLowerEdge = 18.0f;  // distal
    g_outerLandmarkDepth = 19.0f;
    diagram->PlaceAtLowerGutLandmarks();
    ShowAll();
    const std::map<std::string, COLORREF> texts = Texts();
    // The loaded depths stand: the edges sit on their rows and read back the same depths.
    const int proximal = Row(14.0f), distal = Row(18.0f);
    EXPECT_EQ(LR()[2].y, proximal);
    EXPECT_EQ(LR()[1].y, distal);
    EXPECT_FLOAT_EQ(g_lesUpperEdge, 14.0f);
    EXPECT_EQ(texts.count("远端:18.00"), 1u);
    EXPECT_EQ(texts.count("近端:14.00"), 1u);
    EXPECT_EQ(texts.count("峰值"), 1u);
    EXPECT_EQ(texts.count("直肠"), 1u);
    EXPECT_EQ(texts.at("体外"), RGB(0, 0, 255));  // after the blue blocks
    // The outside box sits on the row of the depth handed in and keeps that depth.
    EXPECT_EQ(shapes[9][0].y + 20, Row(19.0f));
    EXPECT_FLOAT_EQ(g_outerLandmarkDepth, 19.0f);
    EXPECT_EQ(texts.count("19.00"), 1u);
    EXPECT_EQ(texts.count("4.00"), 1u);           // sphincter length
    EXPECT_EQ(texts.count("mmHg"), 1u);
    // Blue sphincter on the wall, tissue inside the tube, white outside the body below the verge.
    const int mid = Between((proximal + distal) / 2);
    EXPECT_EQ(dc.GetPixel(diagram->LeftWallX() + 3, mid), kSphincter);
    EXPECT_EQ(dc.GetPixel(diagram->RightWallX() - 3, mid), kSphincter);
    EXPECT_EQ(dc.GetPixel(diagram->LeftWallX() + 15, Between(300)), kTissue);
    EXPECT_EQ(dc.GetPixel(150, 595), kWhite);
    EXPECT_EQ(dc.GetPixel(2, 50), kWhite);  // beside the rectum
    // Edge lines across the topography beside the diagram.
    EXPECT_NE(cloud.GetPixel(150, proximal), kWhite);
    EXPECT_NE(cloud.GetPixel(150, distal), kWhite);
    // The peak box in the sphincter's middle, 2 cm from the distal edge.
    EXPECT_FLOAT_EQ(g_sphincterEdgeToCentre, 2.0f);
    EXPECT_EQ(texts.count("2.00"), 1u);
}

TEST_F(AnatomyLowerGutTest, NoFlagShowsNoMarkerTextOrLine)
{
    const std::map<std::string, COLORREF> texts = Texts();
    for (const char* text : {"峰值", "直肠", "体外"})
        EXPECT_EQ(texts.count(text), 0u) << text;
    for (const auto& [text, colour] : texts)
        EXPECT_EQ(text.find("端:"), std::string::npos) << text;
    for (int y = 0; y < 600; y += 3)
        ASSERT_EQ(cloud.GetPixel(150, y), kWhite) << y;
    EXPECT_EQ(dc.GetPixel(diagram->LeftWallX() + 3, Between((LR()[1].y + LR()[2].y) / 2)), kSphincter);
}

TEST_F(AnatomyLowerGutTest, OutsideTextIsRedAloneAndBlueBesideTheBlueBlocks)
{
    link.shown[kGas] = 1;
    EXPECT_EQ(Texts().at("体外"), RGB(255, 0, 0));
    link.shown[kUes] = 1;
    EXPECT_EQ(Texts().at("体外"), RGB(0, 0, 255));
}

TEST_F(AnatomyLowerGutTest, EdgeDragsStopAtTheBottomAndApart)
{
    ShowAll();
    link.drags[kDragLesLower] = 1;
    link.offsets[kOffLesLower] = 400;  // distal edge far below the topography
    Draw();
    EXPECT_EQ(LR()[1].y, 520);
    EXPECT_EQ(shapes[6][1].y, 520);
    EXPECT_EQ(shapes[3][0].y, 520 - 8);  // its handle stops with it
    EXPECT_FLOAT_EQ(g_lesLowerEdge, 20.0f);
    EXPECT_EQ(link.offsets[kOffLesLower], 0);  // consumed
    const std::map<std::string, COLORREF> texts = Texts();
    EXPECT_EQ(texts.count("远端:20.00"), 1u);
    link.drags[kDragLesLower] = 0;
    link.drags[kDragLesUpper] = 1;
    link.offsets[kOffLesUpper] = 1000;  // proximal edge down onto the distal one
    Draw();
    EXPECT_EQ(LR()[2].y, 520 - 16);
    EXPECT_FLOAT_EQ(g_lesUpperEdge, diagram->Depth(520 - 16));
    // The rectum box cannot be pushed through the sphincter.
    link.drags[kDragLesUpper] = 0;
    link.drags[kDragUes] = 1;
    link.offsets[kOffUes] = 1000;
    Draw();
    EXPECT_LE(shapes[5][2].y, LR()[2].y - 16);
}

TEST_F(AnatomyLowerGutTest, PeakBoxMovesAloneAndStaysOnTheTopography)
{
    ShowAll();
    Draw();
    const int proximal = LR()[2].y, distal = LR()[1].y, box = shapes[12][0].y;
    const float proximalDepth = g_lesUpperEdge;
    link.drags[kDragLes] = 1;
    link.offsets[kOffLes] = 10;
    Draw();
    EXPECT_EQ(shapes[12][0].y, box + 10);
    EXPECT_EQ(LR()[2].y, proximal);
    EXPECT_EQ(LR()[1].y, distal);
    EXPECT_EQ(g_lesUpperEdge, proximalDepth);  // the edges did not move: their depths stand
    link.offsets[kOffLes] = -5000;
    Draw();
    EXPECT_EQ(shapes[12][0].y - 20, 20);  // centre on the top row
}

TEST_F(AnatomyLowerGutTest, BandBoxKeepsOneCentimetreFromTheEnds)
{
    link.offsets[6] = -5000;  // PIP band box far up
    Draw();
    const double k = 500.0 / 19;
    EXPECT_EQ(shapes[8][0].y, (int)(20 - (20 - k)));
    const int c = shapes[8][0].y + 20;
    EXPECT_EQ(link.rows[0], (int)(520 - (c - k)));
    EXPECT_EQ(link.rows[1], (int)(link.rows[0] - 2 * k));
}

TEST_F(AnatomyLowerGutTest, LadderLabelsEveryRowBelow24ChannelsAndEveryFifthFrom24)
{
    for (int n : {20, 36}) {
        Make(n);
        g_channelVisible.assign(n, 1);
        g_channelVisible[n - 1 - 3] = 0;  // row 3 hidden
        int labelled = 0;
        for (const auto& [text, colour] : Texts())
            if (text.find(" P") != std::string::npos) {
                ++labelled;
                const int row = n - std::stoi(text.substr(text.find(" P") + 2));
                EXPECT_TRUE(n < 24 || row % 5 == 0) << text;
                EXPECT_NE(row, 3);
                const COLORREF colours[3] = {RGB(0, 0, 168), RGB(168, 0, 168), RGB(0, 168, 0)};
                EXPECT_EQ(colour, colours[row % 3]) << text;
            }
        EXPECT_EQ(labelled, n < 24 ? n - 1 : 8) << n;
    }
}

// Each sensor is labelled with the depth the landmark read-outs give on its row, so a read-out
// stands at its depth on the ladder; the pressures start clear of the ladder lines' last dots.
TEST_F(AnatomyLowerGutTest, LadderDepthsAreTheReadOutsDepthsAndThePressuresStandClear)
{
    g_channelVisible.assign(20, 1);
    for (int j = 0; j < 20; ++j)
        g_columnSamples[j][0] = 62;
    g_lesUpperEdge = 14.0f;  // on the row of the sensor 14 cm deep
    g_lesLowerEdge = 18.5f;  // halfway between two sensors
    diagram->PlaceAtLowerGutLandmarks();
    link.shown[kLesUpper] = link.shown[kLesLower] = 1;
    TextOutLog log;
    dc.SetTextLog(&log);
    Draw();
    dc.SetTextLog(nullptr);
    std::map<std::string, TextOutRecord> texts;
    for (const TextOutRecord& r : log)
        texts[(const char*)r.text] = r;
    ASSERT_EQ(texts.count("1.0 P1"), 1u);  // the top row, the axis's last depth
    ASSERT_EQ(texts.count("20.0 P20"), 1u);
    ASSERT_EQ(texts.count("14.0 P14"), 1u);
    ASSERT_EQ(texts.count("近端:14.00"), 1u);
    EXPECT_NEAR(texts["近端:14.00"].y, texts["14.0 P14"].y, 1);
    const int y18 = texts["18.0 P18"].y, y19 = texts["19.0 P19"].y;
    EXPECT_NEAR(texts["远端:18.50"].y, (y18 + y19) / 2, 1);
    // The red dots leave the edges' texts whole.
    const int dotRight = LR()[0].x + diagram->m_handleSpacing + 4 * diagram->m_handleHalf;
    EXPECT_GT(texts["近端:14.00"].x, dotRight);
    // Between a ladder line's end and its pressure no pixel of the line's colour.
    const int lineEnd = shapes[5][0].x + diagram->m_handleSpacing + diagram->m_handleHalf;
    const int row = (int)(520 - g_cloudSensorRows[10]);
    const TextOutRecord* value = nullptr;
    for (const TextOutRecord& r : log)
        if (r.text == "62" && std::abs(r.y - (row - 8)) <= 1)
            value = &r;
    ASSERT_NE(value, nullptr);
    EXPECT_GE(value->x, lineEnd + 4);
    for (int x = lineEnd + 1; x < value->x; ++x)
        EXPECT_NE(dc.GetPixel(x, row), value->textColor) << x;
    // With evenly drawn sensors the labels give the sensors' real depths.
    g_hrmDisplay.evenSpacing = true;
    for (int i = 0; i < 20; ++i)
        diagram->m_sensorDepths.push_back(30.0f - 1.5f * (float)i);
    EXPECT_EQ(Texts().count("1.5 P1"), 1u);
}

// The ladder's texts stand whole over the outline, the walls and the catheter drawn after them,
// and the landmarks' texts over the pressure profile; the peak box's line, on a sensor's row,
// breaks around that sensor's pressure.
TEST_F(AnatomyLowerGutTest, LadderTextsStandWholeAndBoxLinesBreakAroundThePressures)
{
    Make(8);
    CFont font;
    SelectListFont(dc, font);
    g_channelVisible.assign(8, 1);
    for (int j = 0; j < 8; ++j)
        g_columnSamples[j][0] = 30 + j;
    g_lesUpperEdge = 15.5f;  // the peak box's centre on the row of the sensor at 17 cm
    g_lesLowerEdge = 18.5f;
    diagram->PlaceAtLowerGutLandmarks();
    ShowAll();
    TextOutLog log;
    dc.SetTextLog(&log);
    Draw();
    dc.SetTextLog(nullptr);
    const COLORREF ladder[3] = {RGB(0, 0, 168), RGB(168, 0, 168), RGB(0, 168, 0)};
    int texts = 0;
    for (const TextOutRecord& t : log)
        if (std::find(std::begin(ladder), std::end(ladder), t.textColor) != std::end(ladder) && t.text != "mmHg") {
            ++texts;
            EXPECT_TRUE(StandsWhole(dc, t)) << (const char*)t.text;
        }
    EXPECT_EQ(texts, 16);
    int landmarks = 0;
    for (const TextOutRecord& t : log)
        if (t.textColor == RGB(0, 0, 255) || t.textColor == RGB(255, 0, 0)) {
            ++landmarks;
            EXPECT_TRUE(StandsWhole(dc, t)) << (const char*)t.text;
        }
    EXPECT_EQ(landmarks, 10);  // two edges, three boxes' names, the peak box's three values and two depths
    const int row = (int)(520 - g_cloudSensorRows[3]);
    ASSERT_EQ(shapes[12][0].y - 20, row);
    for (const TextOutRecord& t : log)
        if (t.text == "33") {
            for (int x = t.x - 3; x < t.x; ++x)
                EXPECT_NE(dc.GetPixel(x, row), RGB(0, 0, 168)) << x;
            EXPECT_NE(dc.GetPixel(t.x + ExtentOf(dc, t).cx + 6, row), RGB(255, 255, 255));  // the line goes on
        }
}

TEST_F(AnatomyLowerGutTest, RingRowsOfA3DCatheterListTheirRingPressures)
{
    struct Case {
        const char* model;
        int row;
        const char* expected;
    } cases[] = {
        {"KT7702-3D", 3, "23 (20,25,22,27)-N14"},
        {"KT7702-02-3D", 0, "11 (30,33)-N36"},
        {"KT7702-02-3D", 1, "12 (42,45)-N34"},
        {"KT7702-03-3D", 1, "12 (41,43,45)-N35"},
        {"K8", 3, "23"},
    };
    Make(8);
    g_matrixRingFirst = 2;
    g_matrixRingLast = 6;
    g_matrixRingCount = 4;
    g_matrixRingTable.assign(8, std::vector<int>(6, 0));
    g_matrixRingTable[0] = {30, 31, 32, 33, 34, 35};
    g_matrixRingTable[1] = {40, 41, 42, 43, 44, 45};
    g_matrixRingTable[3] = {20, 25, 22, 27};
    g_columnSamples[0][0] = 11;
    g_columnSamples[1][0] = 12;
    g_columnSamples[3][0] = 23;
    for (const Case& c : cases) {
        g_catheterModel = c.model;
        EXPECT_EQ(Texts().count(c.expected), 1u) << c.model << " row " << c.row;
    }
}

TEST_F(AnatomyLowerGutTest, ProfileHasTwoRecordsPerPairAndThePeakReadsItsRow)
{
    // Eight channels one row apart at the bottom of the topography.
    Make(8);
    for (int r = 0; r < 8; ++r)
        g_cloudSensorRows[r] = (float)r;
    for (int j = 0; j < 8; ++j)
        g_columnSamples[j][5] = 10 * j;
    link.shown[kLes] = 1;
    Draw(5);
    EXPECT_EQ(g_anorectalProfileLast, 13);
    EXPECT_FLOAT_EQ(g_anorectalProfile[0][0], 0.0f);
    EXPECT_FLOAT_EQ(g_anorectalProfile[13][0], 70.0f);
    EXPECT_EQ(diagram->m_profileValues[7], 0);  // channel 0 is the last entry
    // A column outside the image reads column 0.
    Draw(-3);
    EXPECT_EQ(diagram->m_profileValues[0], 0);
    Draw(1000);
    EXPECT_EQ(diagram->m_profileValues[0], 0);
    // The peak value: the record of the row nearest to the box centre.
    Make(20);
    for (int j = 0; j < 20; ++j)
        g_columnSamples[j][0] = 5 * j;
    link.drags[kDragLes] = 1;
    link.offsets[kOffLes] = 0;
    const int yc = shapes[12][0].y - 20;
    const double expected = 5.0 * (520 - yc) * 19 / 500;
    int near = 0;
    for (const auto& [text, colour] : Texts())
        if (text.size() > 3 && text[text.size() - 3] == '.' && std::abs(std::stod(text) - expected) < 0.3)
            ++near;
    EXPECT_EQ(near, 1) << expected;
    // With the curve setting off the ladder keeps the values of the last draw.
    g_hrmDisplay.pressureCurve = false;
    g_columnSamples[19][0] = 1;
    EXPECT_EQ(Texts().count("95"), 1u);
}

// A colour buffer a row shorter than the tube: the strips' top line takes the buffer's top
// row, and nothing past the buffer is read.
TEST_F(AnatomyLowerGutTest, ColourStripsStayInsideTheOwnersColourBuffer)
{
    const int rows = 499, width = 300;
    // The rows lent, and behind them a row that is none of the picture's.
    std::vector<COLORREF> colours((size_t)(rows + 1) * width, RGB(0, 128, 0));
    std::fill(colours.begin() + (size_t)(rows - 1) * width, colours.begin() + (size_t)rows * width, RGB(200, 100, 0));
    std::fill(colours.begin() + (size_t)rows * width, colours.end(), RGB(255, 0, 255));
    state.colorBuffer = colours.data();
    diagram->m_colorRows = rows;
    Draw();
    const int x = diagram->m_originX + diagram->m_marginLeft + diagram->m_stripOffset + 1;
    EXPECT_EQ(dc.GetPixel(x, 520 - 500), RGB(200, 100, 0));  // the tube's top line
    EXPECT_EQ(dc.GetPixel(x, 520 - 499), RGB(200, 100, 0));
    EXPECT_EQ(dc.GetPixel(x, 300), RGB(0, 128, 0));
    state.colorBuffer = nullptr;
}

TEST_F(AnatomyLowerGutTest, TheColonHasItsSegmentsAndNoSphincter)
{
    g_testType = "结肠测压";
    Make(20);
    ShowAll();
    g_lesLowerEdge = 3.456f;  // shown with two decimals
    const std::map<std::string, COLORREF> texts = Texts();
    for (const char* text : {"升结肠", "乙状结肠"})
        EXPECT_EQ(texts.at(text), RGB(0, 0, 255)) << text;
    int edges = 0;
    for (const auto& [text, colour] : texts)
        if (text.rfind(" 降结肠:", 0) == 0 || text.rfind(" 横结肠:", 0) == 0)
            ++edges;
    EXPECT_EQ(edges, 2);
    EXPECT_EQ(texts.count(" 降结肠:3.46"), 1u);
    EXPECT_EQ(texts.count("峰值"), 0u);
    // Tissue on the walls where the anorectum has its sphincter; white beside the tube.
    EXPECT_EQ(dc.GetPixel(diagram->LeftWallX() + 3, Between((LR()[1].y + LR()[2].y) / 2)), kTissue);
    EXPECT_EQ(dc.GetPixel(2, 590), kWhite);
    // The sigmoid box's depth follows a drag.
    link.offsets[kOffGas] = -100;
    Draw();
    EXPECT_FLOAT_EQ(g_outerLandmarkDepth, diagram->Depth(shapes[9][0].y + 20));
    EXPECT_LT(g_outerLandmarkDepth, 19.0f);
}

}  // namespace
