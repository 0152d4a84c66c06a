/*
 * Checks the rectangles a device context records while it draws: together they must cover every
 * pixel that changed. Each case is a function that draws on a surface of one plain colour; the
 * shared test switches recording on, runs it, switches recording off and then searches the surface
 * for pixels that differ from the ground. Rectangles larger than the drawing are accepted, as long
 * as they are not empty and stay inside the surface.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/gdi/TransparentBlt.h"
#include "platform/gdi/tests/GdiTestSurface.h"

namespace {

// One drawing to check; the name also ends the generated test's name, so it must be unique and
// made of letters and digits.
struct TouchCase {
    const char* name;
    std::function<void(CDC&, CDC&)> draw;  // the context, and a source to blit from
};

class TouchedRects : public testing::TestWithParam<TouchCase> {};

// Every pixel a drawing call changed lies in one of the rectangles it recorded, and the
// rectangles stay inside the surface.
TEST_P(TouchedRects, HoldEveryChangedPixel) {
    const int width = 120, height = 90;
    // A pixel painted in this very colour would count as unchanged, so the cases need to draw in
    // others.
    const COLORREF ground = RGB(10, 20, 30);
    GdiTestSurface surface(width, height, ground);
    GdiTestSurface source(40, 40, RGB(200, 100, 50));
    std::vector<CRect> touched;
    // The context writes into this local vector until it is given a null pointer.
    surface.dc.RecordTouched(&touched);
    GetParam().draw(surface.dc, source.dc);
    surface.dc.RecordTouched(nullptr);
    int changed = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (surface.dc.GetPixel(x, y) == ground)
                continue;
            ++changed;
            bool inside = false;
            // A rectangle holds its left and top edges but not its right and bottom ones. One that
            // holds the pixel is enough.
            for (const CRect& r : touched)
                inside = inside || (x >= r.left && x < r.right && y >= r.top && y < r.bottom);
            EXPECT_TRUE(inside) << x << "," << y;
        }
    // A case that drew nothing would pass the loop above without testing anything.
    EXPECT_GT(changed, 0);
    for (const CRect& r : touched) {
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= width && r.bottom <= height && r.left < r.right &&
                    r.top < r.bottom);
    }
    // Drawing after the record stopped adds nothing.
    const size_t before = touched.size();
    surface.dc.FillSolidRect(0, 0, 5, 5, RGB(1, 1, 1));
    EXPECT_EQ(before, touched.size());
}

// Draws one line of text at the centre of the 120 x 90 surface. The font is local, so the former
// one is selected again before it is destroyed.
void Text(CDC& dc, int escapement, int bkMode, UINT align) {
    CFont font;
    font.CreateFont(-24, 0, escapement, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Times New Roman");
    CFont* old = dc.SelectObject(&font);
    dc.SetBkMode(bkMode);
    dc.SetTextAlign(align);
    dc.SetTextColor(RGB(255, 0, 0));
    dc.TextOut(60, 45, "Wg 压力");
    dc.SelectObject(old);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, TouchedRects,
    testing::Values(
        TouchCase{"ThinLines",
                  [](CDC& dc, CDC&) {
                      CPen dash(PS_DASH, 1, RGB(0, 255, 0));
                      dc.SelectObject(&dash);
                      dc.MoveTo(3, 80);
                      dc.LineTo(110, 4);
                      const POINT p[] = {{5, 5}, {60, 70}, {100, 20}};
                      dc.Polyline(p, 3);
                  }},
        TouchCase{"WideLineOverTheEdge",
                  [](CDC& dc, CDC&) {
                      // The line starts left of the surface, and its 7-pixel pen reaches about 3
                      // rows past the end at y = 88, below the last row, 89. The record must
                      // therefore allow for the pen's width and still be clipped.
                      CPen wide(PS_SOLID, 7, RGB(0, 255, 0));
                      dc.SelectObject(&wide);
                      dc.MoveTo(-10, 40);
                      dc.LineTo(60, 88);
                  }},
        TouchCase{"Shapes",
                  [](CDC& dc, CDC&) {
                      CPen pen(PS_SOLID, 3, RGB(0, 0, 255));
                      CBrush brush;
                      brush.CreateSolidBrush(RGB(0, 255, 255));
                      dc.SelectObject(&pen);
                      dc.SelectObject(&brush);
                      // The corners are given in reverse, yet the recorded rectangle must have
                      // left below right and top below bottom.
                      dc.Rectangle(80, 60, 10, 10);
                      dc.Ellipse(50, 50, 115, 85);
                      dc.RoundRect(2, 60, 40, 88, 10, 10);
                      const POINT p[] = {{90, 5}, {118, 30}, {70, 40}};
                      dc.Polygon(p, 3);
                  }},
        TouchCase{"LongCurveAndClosedOutline",
                  [](CDC& dc, CDC&) {
                      CPen wide(PS_SOLID, 2, RGB(0, 255, 0));
                      dc.SelectObject(&wide);
                      std::vector<POINT> curve;
                      // The x values jump to and fro (5, 42, 79, 16, ...) while y falls steadily
                      // by 2, so the 41 points make a long zigzag that stays within the surface.
                      for (int i = 0; i < 41; ++i)
                          curve.push_back({5 + (i * 37) % 100, 3 + 2 * i});
                      dc.Polyline(curve.data(), (int)curve.size());
                      CPen thin(PS_SOLID, 1, RGB(255, 0, 255));
                      dc.SelectObject(&thin);
                      // With a hollow brush only the outline is painted, including the side that
                      // Polygon adds from the last point back to the first.
                      dc.SelectStockObject(HOLLOW_BRUSH);
                      const POINT outline[] = {{10, 80}, {60, 60}, {70, 70}, {110, 86}, {40, 88}, {112, 5}};
                      dc.Polygon(outline, 6);
                  }},
        TouchCase{"FillsAndPixels",
                  [](CDC& dc, CDC&) {
                      // The fill would reach x = 140 and y = 110, so only its 20 x 20 corner is
                      // visible and may be recorded.
                      dc.FillSolidRect(100, 70, 40, 40, RGB(9, 9, 9));
                      CBrush brush;
                      brush.CreateSolidBrush(RGB(1, 200, 1));
                      const CRect r(5, 5, 30, 20), f(40, 10, 70, 40);
                      dc.FillRect(&r, &brush);
                      dc.FrameRect(&f, &brush);
                      dc.SetPixel(60, 60, RGB(255, 255, 255));
                  }},
        TouchCase{"Blits",
                  [](CDC& dc, CDC& source) {
                      // The block passes the top and right edges and is also larger than the 40 x
                      // 40 source.
                      dc.BitBlt(90, -10, 50, 50, &source, 0, 0, SRCCOPY);
                      // WHITENESS reads no source, so none is given.
                      dc.BitBlt(10, 50, 20, 20, nullptr, 0, 0, WHITENESS);
                  }},
        TouchCase{"KeyedBlitAndDibRowsOverTheEdges",
                  [](CDC& dc, CDC& source) {
                      const COLORREF key = RGB(0, 0, 1);
                      // The source's left 20 columns take the key colour and are skipped when
                      // copying. In the first copy below only target columns 115 to 119 can
                      // change, in the second only 35 to 39.
                      source.FillSolidRect(0, 0, 20, 40, key);
                      TransparentBlt(&dc, 95, 70, 40, 40, &source, 0, 0, 40, 40, key);
                      TransparentBlt(&dc, 30, 30, 10, 10, &source, 15, 5, 10, 10, key);
                      BITMAPINFO info = {};
                      info.bmiHeader.biSize = sizeof info.bmiHeader;
                      info.bmiHeader.biWidth = 8;
                      info.bmiHeader.biHeight = 6;
                      info.bmiHeader.biPlanes = 1;
                      info.bmiHeader.biBitCount = 24;
                      // A row of 8 pixels at 3 bytes takes 24 bytes, already a multiple of 4, so
                      // it needs no padding. All bytes are equal, which makes the order of rows
                      // and channels irrelevant.
                      const std::vector<BYTE> bits(24 * 6, 0xEE);
                      // Only columns 0 to 4 and rows 86 to 89 of this block lie on the surface;
                      // the next call copies a 5 x 4 part from inside the bitmap.
                      SetDIBitsToDevice(dc, -3, 86, 8, 6, 0, 0, 0, 6, bits.data(), &info, DIB_RGB_COLORS);
                      SetDIBitsToDevice(dc, 50, 5, 5, 4, 2, 1, 0, 6, bits.data(), &info, DIB_RGB_COLORS);
                  }},
        TouchCase{"UprightText", [](CDC& dc, CDC&) { Text(dc, 0, TRANSPARENT, TA_CENTER | TA_BASELINE); }},
        TouchCase{"OpaqueTextAtTheRight", [](CDC& dc, CDC&) { Text(dc, 0, OPAQUE, TA_RIGHT | TA_BOTTOM); }},
        TouchCase{"TurnedText", [](CDC& dc, CDC&) { Text(dc, 900, OPAQUE, TA_LEFT | TA_TOP); }},
        TouchCase{"SlantedText", [](CDC& dc, CDC&) { Text(dc, 300, TRANSPARENT, TA_LEFT | TA_TOP); }}),
    [](const testing::TestParamInfo<TouchCase>& info) { return std::string(info.param.name); });

} // namespace
