// The landmarks' depths of every view: the same read-outs at both screen sizes, a drag changes
// only what it moves, and shapes stored at one size give their depths at the other.
#include <algorithm>
#include <string>
#include <vector>

#include "analysis/render/AnatomyLink.h"
#include "analysis/render/StudyViewRender.h"
#include "analysis/render/tests/AnatomyFixture.h"
#include "analysis/studyfile/DisplayAxis.h"

namespace {

// The five views and the demonstration study each draws: its channels, its depth axis from the
// bottom row up, its landmarks (0: the study lacks it).
struct DepthsCase {
    const char* name;
    bool studyView;
    const char* testType;
    int channels;
    float bottom, step;
    float uesUpper, uesLower, lesUpper, lesLower, tz, pip;
};
const DepthsCase kCases[] = {
    {"oesophageal", false, "食管测压", 24, 38.0f, 1.0f, 16.5f, 19.5f, 33.5f, 36.5f, 24.0f, 35.0f},
    {"anorectal", false, "肛直肠测压", 8, 8.0f, 1.0f, 0, 0, 3.5f, 6.5f, 0, 0},
    {"colonic", false, "结肠测压", 20, 105.0f, 5.0f, 7.5f, 32.5f, 57.5f, 82.5f, 0, 0},
    {"study view oesophageal", true, "食管测压", 24, 38.0f, 1.0f, 16.5f, 19.5f, 33.5f, 36.5f, 0, 35.0f},
    {"study view anorectal", true, "肛直肠测压", 8, 8.0f, 1.0f, 0, 0, 3.5f, 6.5f, 0, 0},
};

class AnatomyDepthsTest : public AnatomyDiagramTest {
protected:
    void SetUp() override
    {
        AnatomyDiagramTest::SetUp();
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(400, 900, 1, 32, nullptr);
        dc.SelectObject(&bitmap);
        state.channelValues = values;
        state.colorBuffer = colours.data();
        std::fill(std::begin(link.shown), std::end(link.shown), 1);
    }
    void TearDown() override
    {
        ClearLandmarkLines();
        g_channelVisible.clear();
        AnatomyDiagramTest::TearDown();
    }
    // The study's axis and landmarks, and its diagram laid out for the screen as its owner lays
    // it out.
    void Open(const DepthsCase& c, const DiagramScreen& screen)
    {
        g_testType = c.testType;
        const int n = c.channels;
        g_sensorSpacing.assign(n, c.step);
        g_channelVisible.assign(n, 1);
        for (int i = 0; i < n; ++i) {
            g_displayDepths[i] = g_displayDepths2[i] = c.bottom - c.step * (float)i;
            g_cloudSensorRows[i] = g_viewSensorRows[i] = (float)(i * screen.rows / (n - 1));
        }
        g_uesUpperEdge = c.uesUpper, g_uesLowerEdge = c.uesLower, g_lesUpperEdge = c.lesUpper,
        g_lesLowerEdge = c.lesLower, g_tzPosition = c.tz, g_pipPosition = c.pip;
        foodstruct f = Block(screen.width, screen.height, n);
        f.rect = CRect(0, 0, screen.diagramWidth, screen.rows + 80);
        f.pressureBottom = f.impedanceBottom = 20 + screen.rows;
        f.imageHeight = screen.rows;
        diagram = std::make_unique<CAnatomyDiagram>(&f);
        if (g_testType == "食管测压")
            diagram->PlaceAtStudyLandmarks();
        else
            diagram->PlaceAtLowerGutLandmarks();
        study = c.studyView;
    }
    // The texts of one draw, in the order written.
    std::vector<std::string> Draw()
    {
        TextOutLog log;
        dc.SetTextLog(&log);
        if (study && g_testType == "食管测压")
            diagram->DrawEsophagus(&dc, nullptr, &state, flags);
        else if (study)
            diagram->DrawAnorectum(&dc, nullptr, &state);
        else if (g_testType == "食管测压")
            diagram->DrawEsophagusMeasured(&dc, nullptr, &state, 0, 0, 0, 0, flags);
        else if (g_testType == "结肠测压")
            diagram->DrawColonMeasured(&dc, nullptr, &state, 0, 0, 0, 0);
        else
            diagram->DrawAnorectumMeasured(&dc, nullptr, &state, 0, 0, 0, 0);
        dc.SetTextLog(nullptr);
        std::vector<std::string> texts;
        for (const TextOutRecord& r : log)
            texts.push_back((const char*)r.text);
        std::sort(texts.begin(), texts.end());
        return texts;
    }
    // The text written right after the name (a box's value below its name).
    static std::string After(const TextOutLog& log, const char* name)
    {
        for (size_t k = 0; k + 1 < log.size(); ++k)
            if (log[k].text == name)
                return (const char*)log[k + 1].text;
        return "";
    }

    AnatomyLink link;
    diagramstate& state = link.state;
    int flags[36] = {};
    int values[36] = {};
    std::vector<COLORREF> colours = std::vector<COLORREF>(900, RGB(0, 200, 0));
    CDC dc;
    CBitmap bitmap;
    std::unique_ptr<CAnatomyDiagram> diagram;
    bool study = false;
};

// Every text of each view (the landmarks' read-outs, the peak box's distance, the GAS, outside
// and rectum depths, the depth axis and ladder) is the same on both screens, and so are the
// depths the analysis takes from the diagram; the study keeps its own landmark depths.
TEST_F(AnatomyDepthsTest, ReadOutsAreTheSameAtBothScreenSizes)
{
    for (const DepthsCase& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> texts[2];
        float outside[2], edgeToCentre[2];
        for (int s = 0; s < 2; ++s) {
            ClearLandmarkLines();  // each screen opens the study afresh
            g_landmarkLinesValid = false;
            Open(c, kDiagramScreens[s]);
            texts[s] = Draw();
            outside[s] = g_outerLandmarkDepth;
            edgeToCentre[s] = c.studyView ? diagram->m_edgeToCentre : g_sphincterEdgeToCentre;
            EXPECT_EQ(g_lesUpperEdge, c.lesUpper);
            EXPECT_EQ(g_lesLowerEdge, c.lesLower);
            EXPECT_EQ(g_tzPosition, c.tz);
            EXPECT_EQ(g_pipPosition, c.pip);
        }
        EXPECT_EQ(texts[0], texts[1]);
        EXPECT_EQ(outside[0], outside[1]);
        if (g_testType == "肛直肠测压") {
            EXPECT_FLOAT_EQ(edgeToCentre[0], 1.5f);  // the peak box in the sphincter's middle
        }
        EXPECT_EQ(edgeToCentre[0], edgeToCentre[1]);
    }
}

// In the study view's anorectal diagram a drag of the distal edge alone changes its read-out and
// the peak box's distance from it, and no other: the rectum box's length, the proximal edge and
// the outside box read as before, and the study's other edges keep their depths.
TEST_F(AnatomyDepthsTest, StudyViewDistalDragChangesOnlyWhatItMoves)
{
    Open(kCases[4], kDiagramScreens[1]);
    auto readOuts = [&] {
        TextOutLog log;
        dc.SetTextLog(&log);
        diagram->DrawAnorectum(&dc, nullptr, &state);
        dc.SetTextLog(nullptr);
        std::vector<std::string> texts = {After(log, "直肠"), After(log, "体外"), "", ""};
        for (const TextOutRecord& r : log) {
            if (r.text.Find("近端") == 0)
                texts[2] = (const char*)r.text;
            if (r.text.Find("远端") == 0)
                texts[3] = (const char*)r.text;
        }
        return texts;
    };
    const std::vector<std::string> before = readOuts();
    ASSERT_EQ(before.size(), 4u);
    EXPECT_EQ(before[0], "0.0");  // the study has no rectum edges
    const float distance = diagram->m_edgeToCentre;
    link.drags[1] = 1;  // the distal edge, 12 rows down
    link.offsets[7] = 12;
    const std::vector<std::string> after = readOuts();
    link.drags[1] = 0;
    ASSERT_EQ(after.size(), 4u);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], before[1]);
    EXPECT_EQ(after[2], before[2]);  // 近端
    EXPECT_NE(after[3], before[3]);  // 远端
    EXPECT_GT(g_lesLowerEdge, 6.5f);
    EXPECT_FLOAT_EQ(diagram->m_edgeToCentre - distance, g_lesLowerEdge - 6.5f);
    EXPECT_EQ(g_lesUpperEdge, 3.5f);
    EXPECT_EQ(g_uesUpperEdge, 0.0f);
    EXPECT_EQ(g_uesLowerEdge, 0.0f);
}

// The shapes a view stores give their depths to a view of another height: a GAS marker dragged
// on the large screen reads the same depth on the small one; a box left where the diagram put it
// keeps its depth exactly, so that a study saved untouched reads as it was.
TEST_F(AnatomyDepthsTest, StoredShapesGiveTheirDepthsAtTheOtherSize)
{
    const DepthsCase& c = kCases[0];
    Open(c, kDiagramScreens[0]);
    Draw();
    const float lesBox = diagram->m_lesBoxDepth;
    link.offsets[5] = -9;  // the GAS marker 9 rows up
    Draw();
    const float gas = g_outerLandmarkDepth;
    EXPECT_FLOAT_EQ(gas, diagram->Depth(shapes[9][0].y + diagram->m_markerHeight / 2));
    ASSERT_TRUE(g_landmarkLinesValid);
    // A study read again from its file: the stored shapes, no depth of this run.
    g_outerLandmarkDepth = 0;
    Open(c, kDiagramScreens[1]);
    EXPECT_FLOAT_EQ(diagram->m_gasDepth, gas);
    EXPECT_EQ(diagram->m_lesBoxDepth, lesBox);
    Draw();
    EXPECT_FLOAT_EQ(g_outerLandmarkDepth, gas);
    EXPECT_NEAR(diagram->Depth(shapes[9][0].y + diagram->m_markerHeight / 2), gas, 0.06f);
}

}  // namespace
