// The colour legend's clicks: the range arrows with their bounds, a marker committed at a
// legend row, and rows whose level has no marker entry.
#include "analysis/topography/tests/TopographyFixture.h"

namespace topotest {
namespace {

using Legend = TopographyTest;

CPoint ClientPoint(scloud& w, const POINT& p) { return CPoint(p.x, p.y + w.m_clientRect.top); }

// The centre of a legend triangle, in client coordinates.
CPoint Inside(scloud& w, const POINT* t)
{
    return ClientPoint(w, POINT{(t[0].x + t[1].x + t[2].x) / 3, (t[0].y + t[1].y + t[2].y) / 3});
}

TEST_F(Legend, RangeArrowsKeepTheirBounds)
{
    LoadStudy();
    Run([&](scloud& w) {
        const CPoint lower = Inside(w, w.m_arrowBottomDown), raise = Inside(w, w.m_arrowTopUp);
        w.m_pressureMin = -95;
        w.PressLegend(lower);
        EXPECT_EQ(w.m_pressureMin, -100);
        w.PressLegend(lower);
        EXPECT_EQ(w.m_pressureMin, -100);
        w.m_pressureMax = 495;
        w.PressLegend(raise);
        EXPECT_EQ(w.m_pressureMax, 500);
    });
}

TEST_F(Legend, CommittedMarkerTakesTheEntryOfItsLevel)
{
    LoadStudy();
    Run([&](scloud& w) {
        const int x = w.m_legendX1 + w.m_legendX2 - 5;  // inside the label strip
        const int row = w.m_legendBottom - w.m_legendLength / 2;
        w.CommitLegendMarker(CPoint(x, row));
        const int v = (w.m_legendBottom - row) * (w.m_pressureMax - w.m_pressureMin) / w.m_legendLength + w.m_pressureMin;
        EXPECT_TRUE(w.m_markDraw[v + 100].shown);
        EXPECT_EQ(w.m_markDraw[v + 100].level, v);
        EXPECT_EQ(w.m_legendMarkerCount, 1);
        EXPECT_TRUE(w.RemoveLegendMarkerAt(x, row));
        EXPECT_EQ(w.m_legendMarkerCount, 0);

        // A range beyond the marker table: the top row's level 600 gets no marker.
        w.m_pressureMax = 600;
        w.CommitLegendMarker(CPoint(x, w.m_legendTop));
        EXPECT_EQ(w.m_legendMarkerCount, 0);
    });
}

// Black pixels of a memory context's picture.
int BlackPixels(CDC& dc, const CRect& r)
{
    int count = 0;
    for (int y = 0; y < r.Height(); ++y)
        for (int x = 0; x < r.Width(); ++x)
            count += dc.GetPixel(x, y) == RGB(0, 0, 0);
    return count;
}

// A level picked on the legend's label strip draws its contour into the full-width topography
// and, in the diagram layout, into the one beside the diagram; the contour goes with the marker.
TEST_F(Legend, APickedLevelDrawsItsContourInBothLayouts)
{
    LoadStudy();
    Run([&](scloud& w) {
        const int x = w.m_legendX1 + w.m_legendX2 - 5;
        const int row = w.m_legendBottom - (41 - w.m_pressureMin) * w.m_legendLength / (w.m_pressureMax - w.m_pressureMin);
        const int plain = BlackPixels(w.m_dcCloud, w.m_cloudRect);
        w.PressLegend(ClientPoint(w, POINT{x, row}));
        ASSERT_EQ(w.m_legendMarkerCount, 1);
        const int contoured = BlackPixels(w.m_dcCloud, w.m_cloudRect);
        EXPECT_GT(contoured, plain + 200);

        w.OnShowHideDiagram();
        const int beside = BlackPixels(w.m_dcDiagCloud, w.m_diagCloudRect);
        w.PressLegend(ClientPoint(w, POINT{x, row}));  // the marker taken off again
        ASSERT_EQ(w.m_legendMarkerCount, 0);
        EXPECT_GT(beside, BlackPixels(w.m_dcDiagCloud, w.m_diagCloudRect) + 100);
    });
}

}  // namespace
}  // namespace topotest
