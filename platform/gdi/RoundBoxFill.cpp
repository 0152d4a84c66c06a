/*
 * Draws a rounded box or ellipse row by row: RoundBoxSpan gives the outer span, an inner span is
 * found from the neighbouring rows or the pen width, and the pen fills what lies between the two.
 * Spans stay unclipped until Fill cuts them to the picture, so a shape partly outside keeps its
 * true outline.
 */
#include "platform/gdi/RoundBoxFill.h"

#include <algorithm>

namespace gdi {

namespace {

// The span of one row; empty (x0 == x1) when the row holds none.
struct Span {
    int x0 = 0;
    int x1 = 0;
    bool Empty() const { return x0 >= x1; }
};

Span RowSpan(const RECT& box, double rx, double ry, double inset, int y) {
    Span s;
    // A failed call may leave crossed ends behind, so they are reset.
    if (!RoundBoxSpan(box, rx, ry, inset, y, s.x0, s.x1)) s = Span();
    return s;
}

void Fill(QRgb* row, int width, int x0, int x1, QRgb color) {
    x0 = std::max(x0, 0);
    x1 = std::min(x1, width);
    if (x0 < x1) std::fill(row + x0, row + x1, color);
}

}  // namespace

void DrawRoundBox(const PixelView& view, RECT box, double rx, double ry, const RoundBoxPaint& paint) {
    CRect b(box);
    b.NormalizeRect();
    // Larger radii would push the corner centres past each other.
    rx = std::min(rx, b.Width() / 2.0);
    ry = std::min(ry, b.Height() / 2.0);
    if (!view.bits || (!paint.hasPen && !paint.hasBrush)) return;
    if (!paint.hasPen) {
        b.right -= 1;
        b.bottom -= 1;
    }
    const int top = std::max<int>(b.top, 0), bottom = std::min<int>(b.bottom, view.height);
    if (top >= bottom || b.right <= 0 || b.left >= view.width) return;
    const QRgb pen = ToQRgb(paint.pen), brush = ToQRgb(paint.brush);
    auto rowAt = [&](int y) { return reinterpret_cast<QRgb*>(view.bits + y * view.stride); };
    if (!paint.hasPen) {
        for (int y = top; y < bottom; ++y) {
            const Span s = RowSpan(b, rx, ry, 0, y);
            Fill(rowAt(y), view.width, s.x0, s.x1, brush);
        }
        return;
    }
    const bool onePixel = paint.penWidth <= 1;
    const bool plain = paint.hasBrush && paint.pen == paint.brush;
    // The rows above and below, carried along for the one-pixel outline.
    Span above = RowSpan(b, rx, ry, 0, top - 1), here = RowSpan(b, rx, ry, 0, top);
    for (int y = top; y < bottom; ++y) {
        const Span below = RowSpan(b, rx, ry, 0, y + 1);
        if (!here.Empty()) {
            QRgb* row = rowAt(y);
            Span inner;
            if (onePixel) {
                // With here 1-9, above 3-7 and below 0-10, inner is 3-7 and the pen takes pixels
                // 1, 2, 7 and 8. A first or last row has an empty neighbour and is all pen.
                if (!above.Empty() && !below.Empty())
                    inner = {std::max({here.x0 + 1, above.x0, below.x0}), std::min({here.x1 - 1, above.x1, below.x1})};
            } else {
                inner = RowSpan(b, rx, ry, paint.penWidth, y);
            }
            if (inner.Empty() || plain) {
                Fill(row, view.width, here.x0, here.x1, pen);
            } else {
                Fill(row, view.width, here.x0, inner.x0, pen);
                Fill(row, view.width, inner.x1, here.x1, pen);
                if (paint.hasBrush) Fill(row, view.width, inner.x0, inner.x1, brush);
            }
        }
        above = here;
        here = below;
    }
}

}  // namespace gdi
