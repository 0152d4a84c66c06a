// Beside the diagram the class box, the crosshair and the dashed boxes of the measuring tools
// and of the local playback answer the pointer on the rows of the topography under it: the
// topography starts below the tool bars, at the top of the client area, and its picture
// m_plotTop rows lower.
#include <vector>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/studyfile/DisplayAxis.h"
#include "analysis/topography/tests/TopographyFixture.h"

namespace topotest {
namespace {

using OverlayRows = TopographyTest;

void Send(scloud& w, UINT message, int x, int y, UINT flags = MK_LBUTTON)
{
    w.SendMessage(message, flags, MAKELPARAM(x, y));
}

// The row of the topography beside the diagram with the most pixels of the colour.
int RowWithMost(scloud& w, COLORREF colour)
{
    CWnd* control = w.GetDlgItem(IDC_CLOUD_DIAGRAM);
    CDC* dc = control->GetDC();
    int best = -1, most = 0;
    for (int y = 0; y < w.m_diagCloudHeight; ++y) {
        int count = 0;
        for (int x = 0; x < w.m_plotWidth; ++x)
            count += dc->GetPixel(x, y) == colour;
        if (count > most) {
            most = count;
            best = y;
        }
    }
    control->ReleaseDC(dc);
    return best;
}

CString TextAt(const TextOutLog& log, int x, int y)
{
    for (const TextOutRecord& r : log)
        if (r.x == x && r.y == y)
            return r.text;
    return CString();
}

// The swallow's class steps on with a click on the class box at the frame's top right corner;
// a click below it leaves the class.
TEST_F(OverlayRows, ClassBoxClickStepsTheSwallowsClass)
{
    LoadStudy(24, 3);
    g_showMarkWindow = true;  // the frames shown, as the main window's settings have it
    CDataDeal().SerializeGeneralParams(FALSE);
    Run([&](scloud& w) {
        w.OnAutoAnalysis();
        w.OnZoom100();
        w.ScrollToMark(1, 0);  // the whole frame in view
        const int X = w.SampleToX(g_marks[0].m_sample);
        const int L = w.m_leftMargin, T = w.m_clientRect.top;
        ASSERT_GT(T, 43);  // the tool bars lie above the topography
        Send(w, WM_LBUTTONDOWN, X + 5, T);
        Send(w, WM_LBUTTONUP, X + 5, T, 0);
        ASSERT_TRUE(g_markAnalysisActive[0]);
        w.RedrawDiagramCloud();
        ASSERT_TRUE(g_classBoxShown);
        CRect box;
        g_classBoxRgn.GetRgnBox(&box);
        ASSERT_EQ(box.top, w.m_plotTop);
        ASSERT_LT(box.right, w.m_plotWidth);

        const int code = g_esoResults[0].m_contractionCode;
        const int x = L + box.CenterPoint().x;
        Send(w, WM_LBUTTONDOWN, x, T + box.bottom + 10);
        Send(w, WM_LBUTTONUP, x, T + box.bottom + 10, 0);
        EXPECT_EQ(g_esoResults[0].m_contractionCode, code);
        // The box is tried 2 rows above the pointer.
        Send(w, WM_LBUTTONDOWN, x, T + box.top + 2);
        Send(w, WM_LBUTTONUP, x, T + box.top + 2, 0);
        EXPECT_EQ(g_esoResults[0].m_contractionCode, code >= 100 && code < 104 ? code + 1 : 100);
        EXPECT_TRUE(g_markAnalysisActive[0]);
    });
    g_showMarkWindow = false;
}

TEST_F(OverlayRows, CrosshairReadsTheRowUnderThePointer)
{
    LoadStudy(24, 3);
    Run([&](scloud& w) {
        w.OnZoom100();
        w.OnCrosshairCursor();
        const int L = w.m_leftMargin, T = w.m_clientRect.top, r = 100;
        const int row = w.m_plotTop + r;
        TextOutLog log;
        CDC::SetDefaultTextLog(&log);
        w.ClearOverlays();  // the control's next context is made while the log is set
        Send(w, WM_MOUSEMOVE, L + 300, T + row, 0);
        CDC::SetDefaultTextLog(nullptr);
        EXPECT_EQ(RowWithMost(w, RGB(200, 200, 200)), row);
        const int n = w.m_channelCount;
        const float d0 = g_displayDepths[0], dn = g_displayDepths[n - 1];
        CString depth;
        depth.Format("%.1f cm", dn + r * (d0 - dn) / w.m_imageRows);
        const CString text = TextAt(log, 300, row - 15);
        EXPECT_EQ(text.Right(depth.GetLength()), depth) << text;
    });
}

// The smart mouse, the waterfall and the local-playback range, each dragged from row 50 to row
// 150 of the picture: the box's top row is the press's, and the readouts are of its rows.
TEST_F(OverlayRows, MeasuringBoxesLieOnThePressedRows)
{
    LoadStudy(24, 3);
    Run([&](scloud& w) {
        w.OnZoom100();
        const int L = w.m_leftMargin, T = w.m_clientRect.top, top = w.m_plotTop + 50;
        const COLORREF magenta = RGB(255, 0, 255);
        auto drag = [&](bool release) {
            Send(w, WM_LBUTTONDOWN, L + 200, T + top);
            Send(w, WM_MOUSEMOVE, L + 400, T + top + 100);
            if (release)
                Send(w, WM_LBUTTONUP, L + 400, T + top + 100, 0);
        };

        w.OnSmartMouse();
        TextOutLog log;
        CDC::SetDefaultTextLog(&log);
        drag(true);
        CDC::SetDefaultTextLog(nullptr);
        EXPECT_EQ(RowWithMost(w, magenta), top);
        CString depth;
        depth.Format("%.1f cm", w.DepthAtRow(50));
        EXPECT_EQ(TextAt(log, 200 - 75, top + 15), depth);
        depth.Format("%.1f cm", w.DepthAtRow(150));
        EXPECT_EQ(TextAt(log, 200 - 75, top + 75), depth);
        w.OnSmartMouse();

        w.OnWaterfallAnalysis();
        log.clear();
        CDC::SetDefaultTextLog(&log);
        drag(true);
        CDC::SetDefaultTextLog(nullptr);
        EXPECT_EQ(RowWithMost(w, magenta), top);
        EXPECT_EQ(TextAt(log, 500, top + 100 + 5), "Time");
        w.OnWaterfallAnalysis();

        w.OnLocalPlayback();
        drag(false);
        EXPECT_EQ(RowWithMost(w, magenta), top);
        Send(w, WM_LBUTTONUP, L + 400, T + top + 100, 0);
    });
}

}  // namespace
}  // namespace topotest
