// The colour legend and the anatomy diagram of the acquisition window, and dragging a
// landmark line of the diagram.
#include "acquisition/display/AnatomyDiagram.h"
#include "acquisition/display/ColorBar.h"
#include "acquisition/display/ScrollCloudImage.h"
#include "acquisition/display/tests/DrawDlgTestSupport.h"
#include "common/CloudPalette.h"
#include "platform/gdi/TextOutRecord.h"

#include <cmath>

using namespace drawtest;

namespace {

// Samples every second pixel in both directions, so the result is about a quarter of the coloured
// area: a 20 by 20 block counts 100. The thresholds of the callers are such sample counts, and a
// one-pixel line on an odd row or column counts nothing.
int CountColour(CBackBuffer& buffer, COLORREF colour)
{
    int n = 0;
    for (int y = 0; y < buffer.height; y += 2)
        for (int x = 0; x < buffer.width; x += 2)
            n += buffer.dc.GetPixel(x, y) == colour;
    return n;
}

} // namespace

TEST_F(DrawDlgTest, LegendShowsThePaletteAndTheRangeArrows)
{
    Prepare(kWaterEsophageal);
    RunWindow([&](CDrawDlg& w) {
        // A failed ASSERT leaves only this lambda; RunWindow still closes the dialog afterwards,
        // so the modal loop ends.
        ASSERT_TRUE(g_legend.IsCreated());
        ASSERT_GT(g_paletteLength, 8);
        const int x = w.m_legendWidths[0] + w.m_legendWidths[1];
        // One palette entry takes one row, with entry 0 on m_legendBottom and higher entries above
        // it. For a length of 100 the rows checked lie 0, 50 and 99 above the bottom.
        for (int i : {0, g_paletteLength / 2, g_paletteLength - 1})
            EXPECT_EQ(g_cloudPalette[i], g_legend.dc.GetPixel(x + 1, w.m_legendBottom - i)) << i;
        const POINT* below = w.m_rangeArrows[0];
        EXPECT_EQ(RGB(0, 0, 0), g_legend.dc.GetPixel(below[2].x, below[2].y + 5));
        EXPECT_EQ(CColorBar::kLabelBackground, g_legend.dc.GetPixel(1, w.m_legendTop + 3));
    });
}

TEST_F(DrawDlgTest, DiagramOfTheStudyTypeWithItsSensorLadder)
{
    for (const Study* study : {&kWaterEsophageal, &kWaterAnorectal}) {
        SCOPED_TRACE(study->testType);
        Prepare(*study);
        RunWindow([&](CDrawDlg& w) {
            ASSERT_TRUE(w.m_pAnatomyDiagram);
            EXPECT_TRUE(w.m_diagramShown);
            const bool esophageal = study->testCode == 1;
            const CAnatomyDiagram& d = *w.m_pAnatomyDiagram;
            const CAnatomyDiagram::Measures& m = d.Layout();
            EXPECT_GT(CountColour(g_diagram, CAnatomyDiagram::kWallColour), 50);
            EXPECT_GT(CountColour(g_diagram, CAnatomyDiagram::kDiagramBackground), 1000);
            // The left LES wall is drawn where its outline lies (the labels cross it here and there).
            const CPoint* wall = w.m_landmarkHandles[CAnatomyDiagram::kLesLeftWall];
            // The rectangle leaves out the outline's left column. Counting its pixels separately
            // tells an empty outline from one that was not painted. The two-thirds limit leaves
            // room for the labels: of 100 pixels at least 67 must have the wall colour.
            int inside = 0, blue = 0;
            for (int y = wall[2].y; y < wall[1].y; ++y)
                for (int x = wall[0].x + 1; x < wall[1].x; ++x, ++inside)
                    blue += g_diagram.dc.GetPixel(x, y) == CAnatomyDiagram::kWallColour;
            EXPECT_GT(inside, 0);
            EXPECT_GT(blue, inside * 2 / 3);
            // The ladder: a marker per sensor on its row, sensor 0 on the span bottom.
            EXPECT_EQ(w.m_spanBottom, d.SensorRow(0));
            // The marker column depends on the study type, as the two diagrams are laid out around
            // different columns.
            const int markerX = esophageal ? m.xc : m.xa;
            EXPECT_EQ(RGB(80, 80, 80), g_diagram.dc.GetPixel(markerX - 4, d.SensorRow(study->sensors / 2)));
            // The span bottom lies at the insertion depth.
            EXPECT_FLOAT_EQ(g_catheterDepth, d.RowToDepth(w.m_spanBottom));
        });
        // Unplugs this round's device before Prepare plugs the next one; TearDown clears the bus
        // only once, after both rounds.
        SimulatedBus::Clear();
    }
}

TEST_F(DrawDlgTest, DraggingALandmarkLineMovesItAndItsDepthFollows)
{
    Prepare(kWaterEsophageal);
    RunWindow([&](CDrawDlg& w) {
        CAnatomyDiagram& d = *w.m_pAnatomyDiagram;
        // The centre of the edge handle where the diagram draws it.
        const int handleX = w.m_landmarkHandles[CAnatomyDiagram::kLesUpperHandle][0].x + d.Layout().F;
        const int row = d.LesUpperRow();
        const float depth = g_lesUpperEdge;
        // Mouse messages carry window client coordinates, while handleX and row are pixels of
        // g_diagram. These offsets convert between them, and the pixel check further down uses
        // handleX without them.
        const int left = w.m_paneLeft + w.m_paneRects[5].right, top = w.m_viewRect.top;
        // Hidden lines take no drag; the landmark menu shows them.
        w.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(left + handleX, top + row));
        w.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(left + handleX, top + row - 30));
        w.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(left + handleX, top + row - 30));
        // The same three messages run twice, so the shown flag set next is the only difference
        // between the drag that is ignored and the one that works.
        EXPECT_EQ(row, d.LesUpperRow());
        w.m_landmarkLineShown[CAnatomyDiagram::kLineLesUpper] = 1;
        w.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(left + handleX, top + row));
        w.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(left + handleX, top + row - 30));
        w.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(left + handleX, top + row - 30));
        EXPECT_EQ(row - 30, d.LesUpperRow());
        EXPECT_EQ(row - 30 - d.Layout().F, d.BoxTop(CAnatomyDiagram::kLesUpperHandle)) << "the handle follows";
        EXPECT_FLOAT_EQ(d.RowToDepth(row - 30), g_lesUpperEdge);
        EXPECT_LT(g_lesUpperEdge, depth) << "higher up is shallower";
        // The edge marker is redrawn at its new row.
        EXPECT_EQ(RGB(255, 0, 0), g_diagram.dc.GetPixel(handleX, row - 30));
        // A move after the release drags nothing.
        w.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(left + handleX, top + row));
        EXPECT_EQ(row - 30, d.LesUpperRow());
    });
}

TEST_F(DrawDlgTest, DiagramBandShowsTheNewestPressuresInThePaletteColours)
{
    Prepare(kWaterEsophageal);
    RunWindow([&](CDrawDlg& w) {
        g_hrmDisplay.pressureColourBand = 1;
        w.OnStartMenu();
        RecordFor(w, 3000);
        // Redraws from the values now in g_channelNewest. No recording step runs between this and
        // the loop, so the band and the expected colours come from the same samples.
        w.DrawDiagram();
        const CAnatomyDiagram& d = *w.m_pAnatomyDiagram;
        const CAnatomyDiagram::Measures& m = d.Layout();
        int differing = 0;
        // Band row r (the topography's row of a sensor, from the bottom) lies on diagram row
        // span bottom - 1 - r.
        for (int i = 0; i < kWaterEsophageal.sensors; ++i) {
            const COLORREF expected = w.m_pScrollCloud->GetColor((float)g_channelNewest[i]);
            // g_sensorRows holds sensor i at index i + 1. Each row is truncated before
            // subtracting: rows 40.2 and 0.9 give 40 - 0 = 40, whereas truncating their difference
            // would give 39. Sensor 0 lands on span bottom - 1.
            const int y = w.m_spanBottom - 1 - ((int)g_sensorRows[i + 1] - (int)g_sensorRows[1]);
            // The first strip lies under the depth labels of every fifth sensor on a narrow screen.
            EXPECT_EQ(expected, g_diagram.dc.GetPixel(m.X0 + m.A + m.Bi + m.G + m.S + 1, y)) << i;
            differing += expected != w.m_pScrollCloud->GetColor((float)g_channelNewest[0]);
        }
        // Without this a band of one uniform colour could pass the loop above.
        EXPECT_GT(differing, 0) << "the simulated pressures differ along the catheter";
        w.OnStop();
    });
}

// Degenerate spans, where a scale divided by the catheter's length could become infinite or NaN.
// The window must still lay out, record and draw.
TEST_F(DrawDlgTest, CathetersOfOneSensorOrATinySpanAreLaidOutAndDrawn)
{
    const struct {
        int sensors;
        float spacing;
    } cases[] = {{1, 1.0f}, {2, 0.0f}, {4, 0.1f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sensors);
        Prepare(kWaterEsophageal);
        // Overrides the 24 sensors set by Prepare, so it must come after that call and before the
        // window opens. The plugged device stays the 24-channel model.
        g_pressureSensorCount = g_recordedChannelCount = c.sensors;
        g_sensorSpacing.assign(c.sensors, c.spacing);
        RunWindow([&](CDrawDlg& w) {
            // Runs one past the last sensor, so with one sensor entries 1 and 2 are checked.
            for (int i = 0; i <= c.sensors; ++i)
                EXPECT_TRUE(std::isfinite(g_sensorRows[i + 1])) << i;
            EXPECT_GE(w.m_imageRows, 1);
            w.OnStartMenu();
            RecordFor(w, 5000);
            // The read position shows that five virtual seconds of recording really advanced and
            // did not stall on the small layout.
            EXPECT_GT(w.m_readPos, 90);
            EXPECT_TRUE(std::isfinite(w.m_pAnatomyDiagram->RowToDepth(w.m_spanTop)));
            w.OnStop();
        });
        SimulatedBus::Clear();
    }
}

// Runs without the window fixture, hence the explicit application setup. The text log captures
// each label drawn, so the wording is checked rather than pixels.
TEST(ColorBarTest, BandsLowerThanTwentyRowsPutEveryLabelAtTheMinimum)
{
    AfxEnsureApplication();
    CBackBuffer legend;
    ASSERT_TRUE(legend.Create(nullptr, 80, 60, 0xFFFFFF));
    TextOutLog log;
    legend.dc.SetTextLog(&log);
    const COLORREF palette[8] = {};
    for (int height : {0, 10}) {
        // Keeps each round's count at 21 instead of adding up to 42.
        log.clear();
        // The band height enters twice, as itself and in the end row 10 + height, and both must
        // agree: height 0 ends at row 10, height 10 at row 20.
        const colorbarstruct layout{0, 0, 80, 60, 1024, 768, {nullptr, nullptr, nullptr, nullptr}, nullptr, 15, 25, 10,
                                    10, 20, 10, height, 10, 10 + height, -5, 150, palette};
        CColorBar bar(&layout);
        bar.DrawBasic(&legend.dc, 150, -5);
        // Must be an ASSERT, since log.back() below needs a non-empty log. The maximum is the last
        // label written; the 20 before it all show the minimum.
        ASSERT_EQ(21u, log.size());
        for (size_t i = 0; i + 1 < log.size(); ++i)
            EXPECT_EQ(CString("-5"), log[i].text) << height;
        EXPECT_EQ(CString("150"), log.back().text);
    }
}

TEST_F(DrawDlgTest, ThreeDViewWithoutALayoutSaysSo)
{
    Prepare(kWaterAnorectal);
    RunWindow([&](CDrawDlg& w) {
        // The answer is queued first because the message box opens inside Open3DView. The text is
        // then read from the last box, as the window may have shown others while starting.
        UiScript::AnswerMessageBox(IDOK);
        EXPECT_FALSE(w.Open3DView());
        EXPECT_EQ("该3D导管配置参数错误,矩阵列数为0或矩阵位置为空。请选择其他导管配置！",
                  UiScript::MessageBoxes().back().text);
    });
}
