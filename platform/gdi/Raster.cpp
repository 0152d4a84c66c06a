/*
 * Writes spans, boxes and one-pixel lines straight into 32-bit image rows, and works out which
 * pixels of a row a polygon or rounded box covers. The writers clip to the image; the shape
 * functions only return spans, which can reach outside it. Coverage is decided at pixel centres,
 * so row y is tested at y + 0.5. Lines share a phase passed by reference: the lines of one path
 * must be drawn in order for the dashes to run on across the joints.
 */
#include "platform/gdi/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace gdi {

void FillSpan(QImage& image, int y, int x0, int x1, COLORREF color) {
    if (y < 0 || y >= image.height()) return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, image.width());
    if (x0 >= x1) return;
    QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    std::fill(row + x0, row + x1, ToQRgb(color));
}

// The first row is filled, the others are copies of it: a block copy is far quicker than
// a word-by-word fill of a wide picture.
void FillBox(QImage& image, int left, int top, int right, int bottom, COLORREF color) {
    top = std::max(top, 0);
    bottom = std::min(bottom, image.height());
    left = std::max(left, 0);
    right = std::min(right, image.width());
    if (top >= bottom || left >= right) return;
    FillSpan(image, top, left, right, color);
    // Taken after FillSpan has written the first row, which is the source of the copies; a pixel
    // is four bytes, hence left * 4.
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const uchar* first = bits + top * stride + left * 4;
    for (int y = top + 1; y < bottom; ++y)
        std::memcpy(bits + y * stride + left * 4, first, (size_t)(right - left) * 4);
}

void PutPixel(QImage& image, int x, int y, COLORREF color) {
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return;
    reinterpret_cast<QRgb*>(image.scanLine(y))[x] = ToQRgb(color);
}

// Each total must equal the sum of its runs (9 + 6 + 3 + 6 = 24), because ThinLine reduces the
// phase by it. The arrays are static since the pattern keeps only a pointer to them.
PenPattern CosmeticPattern(int style) {
    static const int dash[] = {18, 6};
    static const int dot[] = {3, 3};
    static const int dashDot[] = {9, 6, 3, 6};
    static const int dashDotDot[] = {9, 3, 3, 3, 3, 3};
    switch (style & PS_STYLE_MASK) {
    case PS_DASH: return {dash, 2, 24};
    case PS_DOT: return {dot, 2, 6};
    case PS_DASHDOT: return {dashDot, 4, 24};
    case PS_DASHDOTDOT: return {dashDotDot, 6, 24};
    default: return {};
    }
}

PixelView ViewOf(QImage& image) {
    PixelView view;
    view.width = image.width();
    view.height = image.height();
    view.stride = image.bytesPerLine();
    // A raw pointer into the image: the view is valid only while the image keeps this buffer.
    // ThinLine takes null as nothing to draw on.
    view.bits = view.width > 0 && view.height > 0 ? image.bits() : nullptr;
    return view;
}

void ThinLine(QImage& image, int x0, int y0, int x1, int y1, const ThinPen& pen, int& phase, bool withEnd) {
    ThinLine(ViewOf(image), x0, y0, x1, y1, pen, phase, withEnd);
}

// Integer error stepping: one pixel per step on the longer axis, and a step on the shorter one
// whenever err is above zero. From (0, 0) to (5, 2) err starts at -1 and the pixels are (0, 0),
// (1, 0), (2, 1), (3, 1), (4, 2); (5, 2) needs withEnd.
void ThinLine(const PixelView& view, int x0, int y0, int x1, int y1, const ThinPen& pen, int& phase, bool withEnd) {
    const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    const int sx = x1 >= x0 ? 1 : -1, sy = y1 >= y0 ? 1 : -1;
    const bool xMajor = dx >= dy;
    const int steps = xMajor ? dx : dy;
    const int major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
    int err = 2 * minor - major;
    int x = x0, y = y0;
    const int count = withEnd ? steps + 1 : steps;
    const int width = view.width, height = view.height;
    uchar* const bits = view.bits;
    const qsizetype stride = view.stride;
    // The phase moves on even with no pixels to write, as it would for a line wholly outside the
    // image.
    if (!bits) {
        phase += count;
        return;
    }
    const QRgb color = ToQRgb(pen.color), background = ToQRgb(pen.background);
    // The dash runs are followed along the line instead of being looked up at each pixel.
    const PenPattern& pattern = pen.pattern;
    int run = 0, left = 0;
    // Finds the run the phase falls in and what is left of it. For PS_DASHDOT, phase 20 passes
    // runs 9, 6 and 3, leaving position 2 in the last gap of 6, so 4 gap pixels remain.
    if (pattern.count > 0) {
        int pos = phase % pattern.total;
        while (run < pattern.count - 1 && pos >= pattern.runs[run]) pos -= pattern.runs[run++];
        left = pattern.runs[run] - pos;
    }
    // With both ends inside, every pixel is.
    const bool inside = x0 >= 0 && y0 >= 0 && x0 < width && y0 < height && x1 >= 0 && y1 >= 0 && x1 < width &&
                        y1 < height;
    for (int i = 0; i < count; ++i) {
        const bool on = pattern.count == 0 || run % 2 == 0;
        if (inside || (x >= 0 && y >= 0 && x < width && y < height)) {
            QRgb* pixel = reinterpret_cast<QRgb*>(bits + y * stride) + x;
            if (on) *pixel = color;
            else if (pen.opaque) *pixel = background;
        }
        // Clipped pixels count too, so the dashes do not shift where a line enters the image.
        ++phase;
        if (pattern.count > 0 && --left <= 0) {
            run = (run + 1) % pattern.count;
            left = pattern.runs[run];
        }
        if (err > 0) {
            if (xMajor) y += sy; else x += sx;
            err -= 2 * major;
        }
        err += 2 * minor;
        if (xMajor) x += sx; else y += sy;
    }
}

// The pattern is ignored. Each line leaves out its end pixel, which the next line starts with, so
// joints are written once and an open path's last point is not drawn.
void ThinSolidPath(const PixelView& view, const POINT* points, int count, bool closed, const ThinPen& pen,
                   int& phase) {
    const int segments = closed ? count : count - 1;
    const QRgb color = ToQRgb(pen.color);
    // The stride in pixels rather than bytes, so that one pointer can step along either axis.
    const qsizetype rowStep = view.stride / (qsizetype)sizeof(QRgb);
    auto inside = [&](const POINT& p) { return p.x >= 0 && p.y >= 0 && p.x < view.width && p.y < view.height; };
    for (int i = 0; i < segments; ++i) {
        const POINT& a = points[i];
        const POINT& b = points[(i + 1) % count];
        // A line's pixels lie within the box of its ends: with both ends inside, no pixel needs a test.
        if (!view.bits || !inside(a) || !inside(b)) {
            // Tests each pixel, or merely advances the phase when there are no bits.
            ThinLine(view, a.x, a.y, b.x, b.y, pen, phase);
            continue;
        }
        const int dx = std::abs(b.x - a.x), dy = std::abs(b.y - a.y);
        const qsizetype sx = b.x >= a.x ? 1 : -1, sy = b.y >= a.y ? rowStep : -rowStep;
        const bool xMajor = dx >= dy;
        const int major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
        const qsizetype majorStep = xMajor ? sx : sy, minorStep = xMajor ? sy : sx;
        QRgb* pixel = reinterpret_cast<QRgb*>(view.bits + a.y * view.stride) + a.x;
        int err = 2 * minor - major;
        for (int k = 0; k < major; ++k) {
            *pixel = color;
            if (err > 0) {
                pixel += minorStep;
                err -= 2 * major;
            }
            err += 2 * minor;
            pixel += majorStep;
        }
        // The same count ThinLine would add, so both branches leave an equal phase.
        phase += major;
    }
}

// The points are not copied: the caller's array must outlive the scanner.
PolygonScanner::PolygonScanner(const POINT* points, int count, int fillMode)
    : m_points(points), m_count(count), m_fillMode(fillMode) {
    if (count <= 0) return;
    int l = points[0].x, t = points[0].y, r = l, b = t;
    for (int i = 1; i < count; ++i) {
        l = std::min<int>(l, points[i].x);
        r = std::max<int>(r, points[i].x);
        t = std::min<int>(t, points[i].y);
        b = std::max<int>(b, points[i].y);
    }
    m_bounds = CRect(l, t, r, b);
}

// Intersects every edge with the row's centre line, sorts the crossings and pairs them into spans.
// An edge from (0, 0) to (4, 8) meets row 2 at x = 1.25, and the span starts at pixel 1, whose
// centre 1.5 is the first not left of it.
bool PolygonScanner::Row(int y, std::vector<int>& spans) const {
    spans.clear();
    if (m_count < 3 || y < m_bounds.top || y >= m_bounds.bottom) return false;
    const double yc = y + 0.5;
    // Kept between rows and polygons, so filling allocates nothing once it has grown.
    thread_local std::vector<std::pair<double, int>> crossings;
    crossings.clear();
    for (int i = 0; i < m_count; ++i) {
        const POINT& a = m_points[i];
        const POINT& b = m_points[(i + 1) % m_count];
        if (a.y == b.y) continue;
        const double lo = std::min(a.y, b.y), hi = std::max(a.y, b.y);
        // Vertices have whole coordinates and yc ends in .5, so a crossing never hits a vertex and
        // none is counted twice.
        if (yc < lo || yc >= hi) continue;
        const double x = a.x + (yc - a.y) * (double)(b.x - a.x) / (double)(b.y - a.y);
        crossings.emplace_back(x, b.y > a.y ? 1 : -1);
    }
    std::sort(crossings.begin(), crossings.end());
    auto pixelOf = [](double edge) { return (int)std::ceil(edge - 0.5); };
    // Crossings at 2, 5, 8 and 11 with directions +1, +1, -1, -1 give the touching pieces 2-5, 5-8
    // and 8-11 here, but only 2-5 and 8-11 in the alternate branch.
    if (m_fillMode == WINDING) {
        int winding = 0;
        for (size_t i = 0; i + 1 < crossings.size(); ++i) {
            winding += crossings[i].second;
            if (winding == 0) continue;
            const int x0 = pixelOf(crossings[i].first), x1 = pixelOf(crossings[i + 1].first);
            if (x0 < x1) { spans.push_back(x0); spans.push_back(x1); }
        }
    } else {
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            const int x0 = pixelOf(crossings[i].first), x1 = pixelOf(crossings[i + 1].first);
            if (x0 < x1) { spans.push_back(x0); spans.push_back(x1); }
        }
    }
    return !spans.empty();
}

// Agrees with filling, since it asks Row for the same spans. Each call scans all edges, so use Row
// directly for many pixels of one row.
bool PolygonScanner::Contains(int x, int y) const {
    std::vector<int> spans;
    if (!Row(y, spans)) return false;
    for (size_t i = 0; i + 1 < spans.size(); i += 2)
        if (x >= spans[i] && x < spans[i + 1]) return true;
    return false;
}

bool RoundBoxSpan(const RECT& box, double rx, double ry, double inset, int y, int& x0, int& x1) {
    const double left = box.left + inset, right = box.right - inset;
    const double top = box.top + inset, bottom = box.bottom - inset;
    const double yc = y + 0.5;
    if (yc < top || yc > bottom || left >= right) return false;
    double xl = left, xr = right;
    const double a = rx - inset, b = ry - inset;
    // The inset shortens the radii but leaves the corner centres in place; once it reaches a
    // radius, the corners are square.
    if (a > 0 && b > 0) {
        const double upper = box.top + ry, lower = box.bottom - ry;
        double d = 0;
        if (yc < upper) d = upper - yc;
        else if (yc > lower) d = yc - lower;
        // For a 10 by 10 box at the origin with radii 5, row 0 has d = 4.5 and half about 2.18, so
        // the edges are 2.82 and 7.18 and the pixels 3 to 6.
        if (d > 0) {
            if (d > b) return false;
            const double half = a * std::sqrt(std::max(0.0, 1.0 - (d / b) * (d / b)));
            xl = box.left + rx - half;
            xr = box.right - rx + half;
        }
    }
    x0 = (int)std::ceil(xl - 0.5);
    x1 = (int)std::floor(xr - 0.5) + 1;
    return x0 < x1;
}

}  // namespace gdi
