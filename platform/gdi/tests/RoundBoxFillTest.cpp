// Ellipses and rounded boxes set exactly the pixels of the row-by-row rule: every row's span
// from RoundBoxSpan, the outline where a neighbour row or the pen's inset leaves the shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/gdi/Raster.h"
#include "platform/gdi/tests/GdiTestSurface.h"

namespace {

// Three different colours, so a mismatch shows whether pen, brush or neither painted the pixel.
const COLORREF kPen = RGB(255, 0, 0), kBrush = RGB(0, 0, 255), kGround = RGB(0, 0, 0);

// The rule as first written: three span look-ups a row and one fill a piece.
void ReferenceRoundBox(QImage& image, RECT box, double rx, double ry, int penWidth, bool hasPen, bool hasBrush,
                       COLORREF pen, COLORREF brush) {
    // Boxes may come reversed: {20, 30, 10, 5} becomes 10, 5, 20, 30.
    CRect b(box);
    b.NormalizeRect();
    // A radius is at most half the box, so the rounded ends can meet but not cross: radius 100 in
    // a box 8 wide becomes 4.
    rx = std::min(rx, b.Width() / 2.0);
    ry = std::min(ry, b.Height() / 2.0);
    if (!hasPen) {
        if (!hasBrush) return;
        // Without a pen the shape is one pixel smaller at the right and bottom. The radii keep the
        // values taken from the full box.
        b.right -= 1;
        b.bottom -= 1;
        int x0, x1;
        // Only rows are limited to the image here; the span's columns are passed to FillSpan as
        // they are, even past the edges.
        for (int y = std::max<int>(b.top, 0); y < std::min<int>(b.bottom, image.height()); ++y)
            if (gdi::RoundBoxSpan(b, rx, ry, 0, y, x0, x1)) gdi::FillSpan(image, y, x0, x1, brush);
        return;
    }
    for (int y = std::max<int>(b.top, 0); y < std::min<int>(b.bottom, image.height()); ++y) {
        int x0, x1;
        if (!gdi::RoundBoxSpan(b, rx, ry, 0, y, x0, x1)) continue;
        int a = 0, e = 0;
        bool inner;
        if (penWidth <= 1) {
            int u0, u1, d0, d1;
            // Neighbour rows are computed from the box, not read from the image, so a shape cut
            // off by the image's edge gets no outline along the cut. The shape's first and last
            // rows lack a neighbour and are all pen.
            inner = gdi::RoundBoxSpan(b, rx, ry, 0, y - 1, u0, u1) && gdi::RoundBoxSpan(b, rx, ry, 0, y + 1, d0, d1);
            if (inner) {
                // Spans run from the first column up to, not including, the last. With this row 10
                // to 18, the row above 12 to 16 and the row below 9 to 19, a = max(11, 12, 9) = 12
                // and e = min(17, 16, 19) = 16: the pen gets 10, 11, 16 and 17, the brush 12 to
                // 15.
                a = std::max({x0 + 1, u0, d0});
                e = std::min({x1 - 1, u1, d1});
                inner = a < e;
            }
        } else {
            // A wider pen lies inside the box, so the inner part is the span of the shape inset by
            // the pen's width.
            inner = gdi::RoundBoxSpan(b, rx, ry, penWidth, y, a, e) && a < e;
        }
        // Nothing is left between the two sides of the outline, so the pen takes the whole row.
        if (!inner) {
            gdi::FillSpan(image, y, x0, x1, pen);
            continue;
        }
        gdi::FillSpan(image, y, x0, a, pen);
        gdi::FillSpan(image, y, e, x1, pen);
        if (hasBrush) gdi::FillSpan(image, y, a, e, brush);
    }
}

struct Box {
    int left, top, right, bottom;
};

// Small and large, thin and flat, reversed, and across every edge of a 60 x 50 image.
const Box kBoxes[] = {
    {10, 10, 10, 10}, {10, 10, 11, 11}, {10, 10, 12, 12}, {10, 10, 13, 11}, {5, 5, 6, 30},   {5, 5, 40, 6},
    {10, 10, 18, 18}, {10, 10, 19, 17}, {3, 4, 50, 45},   {20, 30, 10, 5},  {-10, 5, 20, 25}, {40, 10, 75, 30},
    {10, -12, 30, 8}, {15, 35, 45, 70}, {-20, -20, 80, 70}, {-30, 5, -2, 20}, {62, 5, 80, 20}, {5, 52, 20, 60},
    {0, 0, 60, 50},   {1, 1, 4, 40},    {7, 9, 33, 34},   {-5, 20, 65, 45},
};

}  // namespace

TEST(RoundBoxFill, EllipsesAndRoundRectsMatchTheRowRule) {
    struct Paint {
        int style, width;
        bool brush;
        COLORREF brushColour;
    };
    // The last one paints pen and brush alike, as the 3-D tube's discs do.
    const Paint paints[] = {{PS_SOLID, 1, true, kBrush}, {PS_SOLID, 1, false, kBrush}, {PS_NULL, 1, true, kBrush},
                            {PS_SOLID, 2, true, kBrush}, {PS_SOLID, 3, false, kBrush}, {PS_SOLID, 5, true, kBrush},
                            {PS_DOT, 1, true, kBrush},   {PS_SOLID, 1, true, kPen},    {PS_NULL, 1, false, kBrush}};
    const int corners[][2] = {{-1, -1}, {0, 0}, {6, 4}, {10, 10}, {3, 20}, {200, 200}};  // -1: an ellipse
    for (const Box& box : kBoxes)
        for (const Paint& paint : paints)
            for (const auto& corner : corners) {
                // Both surfaces are new for each combination, so pixels of an earlier shape cannot
                // hide a difference.
                GdiTestSurface drawn(60, 50, kGround), expected(60, 50, kGround);
                CPen pen(paint.style, paint.width, kPen);
                CBrush brush(paint.brushColour);
                drawn.dc.SelectObject(&pen);
                if (paint.brush) drawn.dc.SelectObject(&brush);
                else drawn.dc.SelectStockObject(HOLLOW_BRUSH);
                const RECT r{box.left, box.top, box.right, box.bottom};
                double rx, ry;
                // RoundRect takes the full width and height of the corner ellipse, while the rule
                // takes radii: {6, 4} becomes 3 and 2. For an ellipse they are half the box, made
                // positive because boxes may be reversed.
                if (corner[0] < 0) {
                    drawn.dc.Ellipse(&r);
                    rx = std::abs(box.right - box.left) / 2.0;
                    ry = std::abs(box.bottom - box.top) / 2.0;
                } else {
                    drawn.dc.RoundRect(&r, CPoint(corner[0], corner[1]));
                    rx = corner[0] / 2.0;
                    ry = corner[1] / 2.0;
                }
                // Any style but PS_NULL counts as a solid pen here, so the dotted pen's outline is
                // expected without gaps.
                ReferenceRoundBox(*expected.dc.GetSurface(), r, rx, ry, paint.width, paint.style != PS_NULL,
                                  paint.brush, kPen, paint.brushColour);
                for (int y = 0; y < 50; ++y)
                    for (int x = 0; x < 60; ++x)
                        ASSERT_EQ(drawn.dc.GetPixel(x, y), expected.dc.GetPixel(x, y))
                            << "box " << box.left << ',' << box.top << ',' << box.right << ',' << box.bottom
                            << " pen " << paint.style << '/' << paint.width << " brush " << paint.brush
                            << " corner " << corner[0] << " at " << x << ',' << y;
            }
}
