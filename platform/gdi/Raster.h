#pragma once
// Pixel rules of the drawing layer on a Format_RGB32 image: spans with exclusive ends,
// one-pixel lines with their cosmetic dash runs, polygon and rounded-box coverage by pixel
// centres.
#include <QImage>
#include <vector>

#include "platform/gdi/GdiTypes.h"

namespace gdi {

inline QRgb ToQRgb(COLORREF c) {
    return 0xFF000000u | ((QRgb)GetRValue(c) << 16) | ((QRgb)GetGValue(c) << 8) | GetBValue(c);
}
inline COLORREF FromQRgb(QRgb v) { return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF); }

// Pixels x0 .. x1 - 1 of row y, clipped to the image.
void FillSpan(QImage& image, int y, int x0, int x1, COLORREF color);
void FillBox(QImage& image, int left, int top, int right, int bottom, COLORREF color);
void PutPixel(QImage& image, int x, int y, COLORREF color);

// On and off runs of a cosmetic pen, starting with a run that is drawn; none for solid.
struct PenPattern {
    const int* runs = nullptr;
    int count = 0;
    int total = 0;
};
PenPattern CosmeticPattern(int style);

struct ThinPen {
    COLORREF color = 0;
    PenPattern pattern;
    bool opaque = false;   // the gaps take the background colour
    COLORREF background = 0;
};

// A one-pixel line from (x0, y0) towards (x1, y1). The end pixel is left out unless
// withEnd is set; `phase` counts the pattern pixels and carries on into the next line.
void ThinLine(QImage& image, int x0, int y0, int x1, int y1, const ThinPen& pen, int& phase,
              bool withEnd = false);

// The pixels of a 32-bit image, taken once for the many lines of one path.
struct PixelView {
    uchar* bits = nullptr;
    qsizetype stride = 0;
    int width = 0;
    int height = 0;
};
PixelView ViewOf(QImage& image);
void ThinLine(const PixelView& view, int x0, int y0, int x1, int y1, const ThinPen& pen, int& phase,
              bool withEnd = false);
// The lines of a path with a solid pen, each as ThinLine draws it; closed adds the line back
// to the first point.
void ThinSolidPath(const PixelView& view, const POINT* points, int count, bool closed, const ThinPen& pen,
                   int& phase);

// Calls emit(y, x0, x1) for every row of the polygon's pixels, x1 exclusive.
class PolygonScanner {
public:
    PolygonScanner(const POINT* points, int count, int fillMode);
    CRect Bounds() const { return m_bounds; }
    // The span pieces of row y; false when the row holds none.
    bool Row(int y, std::vector<int>& spans) const;
    bool Contains(int x, int y) const;

private:
    const POINT* m_points;
    int m_count;
    int m_fillMode;
    CRect m_bounds;
};

// The pixels of row y inside a box with corners rounded by ellipses of radii rx, ry,
// shrunk by `inset` on every side (an ellipse when the radii are half the box).
// x1 is exclusive; false when the row holds none.
bool RoundBoxSpan(const RECT& box, double rx, double ry, double inset, int y, int& x0, int& x1);

}  // namespace gdi
