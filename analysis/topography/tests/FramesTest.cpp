// A mark's analysis frame opens from its label at one sample per pixel, its end edge follows
// a drag, and the release applies the drag and analyses the study again.
#include "analysis/topography/tests/TopographyFixture.h"

namespace topotest {
namespace {

using Frames = TopographyTest;

void Press(scloud& w, UINT message, int x, int y, UINT flags = MK_LBUTTON)
{
    w.SendMessage(message, flags, MAKELPARAM(x, y));
}

TEST_F(Frames, LabelOpensTheFrameAndAnEdgeDragReanalyses)
{
    LoadStudy(24, 3);
    Run([&](scloud& w) {
        w.OnAutoAnalysis();
        ASSERT_TRUE(g_analysed);
        w.OnZoom100();
        ASSERT_TRUE(w.m_diagramShown);
        w.m_scrollPos = 0;
        const int m = g_marks[0].m_sample;
        const int L = w.m_leftMargin, T = w.m_clientRect.top;
        ASSERT_EQ(w.SampleToX(m), L + m);

        // At another zoom the label refuses.
        w.m_windowLength = 2 * w.m_plotWidth;
        UiScript::AnswerMessageBox(IDOK);
        Press(w, WM_LBUTTONDOWN, w.SampleToX(m) + 5, T);
        Press(w, WM_LBUTTONUP, w.SampleToX(m) + 5, T, 0);
        EXPECT_FALSE(g_markAnalysisActive[0]);
        EXPECT_EQ(UiScript::MessageBoxes().back().text, CString("在缩小或放大状态，无法激活标记，请调整正常比例！"));
        w.m_windowLength = w.m_plotWidth;
        w.m_scrollPos = 0;

        Press(w, WM_LBUTTONDOWN, L + m + 5, T);
        Press(w, WM_LBUTTONUP, L + m + 5, T, 0);
        ASSERT_TRUE(g_markAnalysisActive[0]);
        EXPECT_EQ(w.m_activeMark, 0);

        const int length = g_esoResults[0].m_windowLength;
        const int A = w.SampleToX(m + length);
        g_analysed = false;
        const int y = T + w.m_plotTop + 100;
        Press(w, WM_MOUSEMOVE, A, y, 0);  // over the edge: the drag will belong to mark 0
        EXPECT_EQ(g_frameDragMark, 0);
        Press(w, WM_LBUTTONDOWN, A + 2, y);
        Press(w, WM_MOUSEMOVE, A - 30, y);
        EXPECT_EQ(g_frameEndDrag, -30);
        Press(w, WM_LBUTTONUP, A - 30, y, 0);
        EXPECT_EQ(g_esoResults[0].m_windowLength, length - 30);
        EXPECT_EQ(g_marks[0].m_sample, m);
        EXPECT_TRUE(g_analysed);  // the release analysed the study again
        EXPECT_EQ(g_frameDragMark, -1);
    });
}

// A region line of the open frame follows a drag: a press without a move leaves it, the
// release of a drag moves it by the drag, gives the mark's positions their regions from it and
// holds the mark, so that it keeps its lines when the landmarks move and the others follow.
TEST_F(Frames, RegionLineDragMovesAndHoldsTheMarksLines)
{
    LoadStudy(24, 3);
    Run([&](scloud& w) {
        for (const CRegionProperty& region : g_eventRegions)
            EXPECT_EQ(region.m_hold, 0);
        EXPECT_EQ(g_eventRegions[0].m_placed, 1);
        w.OnAutoAnalysis();
        w.OnZoom100();
        ASSERT_TRUE(w.m_diagramShown);
        w.m_scrollPos = 0;
        const int m = g_marks[0].m_sample;
        const int L = w.m_leftMargin, T = w.m_clientRect.top;
        Press(w, WM_LBUTTONDOWN, L + m + 5, T);
        Press(w, WM_LBUTTONUP, L + m + 5, T, 0);
        ASSERT_TRUE(g_markAnalysisActive[0]);
        w.RedrawDiagramCloud();

        CRegionProperty& region = g_eventRegions[0];
        regionline& les = region.m_regionLines[CRegionProperty::kLesUpperEdge];
        const int row = les.m_viewPosition;
        const float depth = les.m_depth;
        ASSERT_FLOAT_EQ(depth, g_lesUpperEdge);
        const int x = w.SampleToX(m + g_esoResults[0].m_windowLength / 2);
        Press(w, WM_LBUTTONDOWN, x, T + row);
        EXPECT_EQ(les.m_moved, 1);
        EXPECT_EQ(region.m_dragOffset, 0);
        Press(w, WM_LBUTTONUP, x, T + row, 0);
        EXPECT_EQ(les.m_moved, 0);
        EXPECT_EQ(les.m_depth, depth);
        EXPECT_EQ(region.m_hold, 0);

        const CString before = region.m_regionLabels[0];
        int lesRows = 0;
        for (const CString& label : region.m_regionLabels)
            lesRows += label == "LES";
        Press(w, WM_LBUTTONDOWN, x, T + row);
        Press(w, WM_MOUSEMOVE, x, T + row - 40);
        EXPECT_EQ(region.m_dragOffset, -40);
        Press(w, WM_LBUTTONUP, x, T + row - 40, 0);
        EXPECT_EQ(region.m_dragOffset, 0);
        EXPECT_EQ(les.m_moved, 0);
        EXPECT_EQ(region.m_hold, 1);
        EXPECT_LT(les.m_depth, depth - 1.0f);  // higher up: less deep
        int lesRowsAfter = 0;
        for (const CString& label : region.m_regionLabels)
            lesRowsAfter += label == "LES";
        EXPECT_GT(lesRowsAfter, lesRows);
        EXPECT_EQ(region.m_regionLabels[0], before);
        EXPECT_TRUE(g_analysed);

        // The landmarks move: the held mark keeps its line, the others follow.
        const float moved = les.m_depth;
        g_lesUpperEdge += 0.5f;
        w.OnAutoAnalysis();
        EXPECT_EQ(les.m_depth, moved);
        EXPECT_EQ(g_eventRegions[1].m_regionLines[CRegionProperty::kLesUpperEdge].m_depth, g_lesUpperEdge);
    });
}

// The IRP end bracket and the front line's distal end of the open frame are grabbed on their
// rows counted from the top of the topography, below the tool bars (the bracket on its band
// moved 7 rows up, the end within 8 rows of the row 2 above it); the press alone names the
// mark, and the release moves the record by the drag.
TEST_F(Frames, BracketAndFrontEndGrabbedAtTheirDrawnRows)
{
    LoadStudy(24, 3);
    Run([&](scloud& w) {
        w.OnAutoAnalysis();
        w.OnZoom100();
        w.m_scrollPos = 0;
        const int m = g_marks[0].m_sample;
        const int L = w.m_leftMargin, T = w.m_clientRect.top;
        ASSERT_GT(T, 42);  // the tool bars lie above the topography
        Press(w, WM_LBUTTONDOWN, L + m + 5, T);
        Press(w, WM_LBUTTONUP, L + m + 5, T, 0);
        ASSERT_TRUE(g_markAnalysisActive[0]);
        w.RedrawDiagramCloud();
        CESOProperty& r = g_esoResults[0];

        const measurebracket end = g_uesBoxes.half[1];
        ASSERT_GT(end.bottom.y - end.top.y, 4);
        struct Case { int row; bool grabbed; };
        for (const Case& c : {Case{end.top.y - 7, false}, Case{end.top.y - 6, true}, Case{end.bottom.y - 8, true},
                              Case{end.bottom.y - 7, false}}) {
            g_frameDragMark = -1;
            Press(w, WM_LBUTTONDOWN, L + end.top.x, T + c.row);
            EXPECT_EQ(g_uesBoxes.half[1].grabbed != 0, c.grabbed) << c.row;
            EXPECT_EQ(g_frameDragMark, c.grabbed ? 0 : -1) << c.row;
            Press(w, WM_LBUTTONUP, L + end.top.x, T + c.row, 0);
        }
        const int irpEnd = r.m_uesMarkerSample2;
        const int row = (end.top.y + end.bottom.y) / 2;
        g_frameDragMark = -1;
        Press(w, WM_LBUTTONDOWN, L + end.top.x, T + row);
        Press(w, WM_MOUSEMOVE, L + end.top.x - 30, T + row);
        Press(w, WM_LBUTTONUP, L + end.top.x - 30, T + row, 0);
        EXPECT_EQ(r.m_uesMarkerSample2, irpEnd - 30);

        // The front line, not yet placed by hand, is drawn at its measured heights.
        ASSERT_EQ(r.m_cfvLineY1, 0);
        const float velocity = r.m_cfvLineVelocity;
        EXPECT_GT(velocity, 0.0f);
        const CPoint p2 = g_cfvLine.p2, p1 = g_cfvLine.p1;
        ASSERT_GT(p2.y, p1.y);
        for (const Case& c : {Case{p2.y - 10, false}, Case{p2.y - 9, true}, Case{p2.y + 5, true}, Case{p2.y + 6, false}}) {
            Press(w, WM_LBUTTONDOWN, L + p2.x, T + c.row);
            EXPECT_EQ(g_cfvLine.grabbed2 != 0, c.grabbed) << c.row;
            Press(w, WM_LBUTTONUP, L + p2.x, T + c.row, 0);
        }
        EXPECT_EQ(r.m_cfvLineY1, 0);  // presses without a move leave it
        EXPECT_EQ(r.m_cfvLineVelocity, velocity);
        const int x2 = r.m_cfvLineX2;
        Press(w, WM_LBUTTONDOWN, L + p2.x, T + p2.y);
        Press(w, WM_MOUSEMOVE, L + p2.x + 20, T + p2.y + 10);
        Press(w, WM_LBUTTONUP, L + p2.x + 20, T + p2.y + 10, 0);
        EXPECT_EQ(r.m_cfvLineX2, x2 + 20);
        EXPECT_EQ(r.m_cfvLineY1, p1.y);
        EXPECT_EQ(r.m_cfvLineY2, p2.y + 10);
        EXPECT_FLOAT_EQ(r.m_distalLatency, (x2 + 20 - r.m_uesRelaxOnset) / 20.0f);
    });
}

}  // namespace
}  // namespace topotest
