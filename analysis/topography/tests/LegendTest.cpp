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

}  // namespace
}  // namespace topotest
