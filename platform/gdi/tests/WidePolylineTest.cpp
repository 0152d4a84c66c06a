// A wide pen's polyline sets exactly the pixels of its lines drawn one by one (round ends and
// joins cover the same), so a curve may be drawn either way.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/gdi/tests/GdiTestSurface.h"

TEST(WidePolyline, SetsThePixelsOfItsLinesDrawnOneByOne) {
    const COLORREF ink = RGB(168, 0, 168);
    std::mt19937 random(11);
    for (int width : {2, 3, 5})
        for (int trial = 0; trial < 12; ++trial) {
            // Profile-like walks down the image, some steep, with repeated points and turns back;
            // the last ones run across the edges.
            const bool steep = trial % 3 == 0, outside = trial >= 9;
            std::uniform_int_distribution<int> dx(-6, 6), dy(steep ? -2 : 0, steep ? 25 : 4);
            std::vector<POINT> points;
            int x = outside ? -3 : 60, y = outside ? -4 : 5;
            while (y < 250 && points.size() < 400) {
                points.push_back({x, y});
                x = std::clamp(x + dx(random), outside ? -10 : 0, outside ? 130 : 119);
                y += dy(random);
            }
            GdiTestSurface path(120, 240), lines(120, 240);
            CPen pen(PS_SOLID, width, ink);
            path.dc.SelectObject(&pen);
            lines.dc.SelectObject(&pen);
            path.dc.Polyline(points.data(), (int)points.size());
            for (size_t i = 1; i < points.size(); ++i) {
                lines.dc.MoveTo(points[i - 1].x, points[i - 1].y);
                lines.dc.LineTo(points[i].x, points[i].y);
            }
            for (int row = 0; row < 240; ++row)
                ASSERT_EQ(path.Row(row, 0, 120, ink), lines.Row(row, 0, 120, ink))
                    << "width " << width << " trial " << trial << " row " << row;
        }
}
