// Solid one-pixel paths set exactly the pixels of their lines drawn one by one, inside the
// image and across its edges.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/gdi/Raster.h"
#include "platform/gdi/tests/GdiTestSurface.h"

TEST(SolidPath, SetsThePixelsOfItsLinesDrawnOneByOne) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(-30, 150);
    for (bool closed : {false, true}) {
        std::vector<POINT> points(200);
        for (POINT& p : points)
            p = {coordinate(random), coordinate(random)};
        points[3] = points[4];  // a line of no length
        GdiTestSurface path(120, 120), lines(120, 120);
        CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
        path.dc.SelectObject(&pen);
        if (closed)
            path.dc.Polygon(points.data(), (int)points.size());
        else
            path.dc.Polyline(points.data(), (int)points.size());
        gdi::ThinPen thin;
        thin.color = RGB(255, 0, 0);
        int phase = 0;
        const gdi::PixelView view = gdi::ViewOf(*lines.dc.GetSurface());
        const int segments = closed ? (int)points.size() : (int)points.size() - 1;
        for (int i = 0; i < segments; ++i) {
            const POINT& a = points[i];
            const POINT& b = points[(i + 1) % points.size()];
            gdi::ThinLine(view, a.x, a.y, b.x, b.y, thin, phase);
        }
        for (int y = 0; y < 120; ++y)
            ASSERT_EQ(path.Row(y, 0, 120, RGB(255, 0, 0)), lines.Row(y, 0, 120, RGB(255, 0, 0))) << y << closed;
    }
    // The pattern phase runs on over the solid lines, so a dotted line after them starts alike.
    int phase = 0;
    const POINT inside[3] = {{1, 1}, {9, 4}, {2, 8}};
    GdiTestSurface s(20, 20);
    gdi::ThinPen solid;
    gdi::ThinSolidPath(gdi::ViewOf(*s.dc.GetSurface()), inside, 3, false, solid, phase);
    EXPECT_EQ(phase, 8 + 7);
}
