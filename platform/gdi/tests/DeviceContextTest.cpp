/*
 * Checks the device context by drawing on small memory surfaces and reading the pixels back. The
 * tests build their own surfaces, pens and brushes and compare single pixels, rows written as '#'
 * and '.', or the box around one colour. They cover selected state, lines, dashes, wide pens,
 * filled shapes, regions, 24-bit pictures and block copies. Wide pens are compared with a picture
 * QPainter draws; the other tests state their expected pixels directly.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <vector>

#include "platform/gdi/Raster.h"
#include "platform/gdi/tests/GdiTestSurface.h"

namespace {

const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);

// A surface with a red one-pixel pen and a blue brush selected.
struct RedOnBlue : GdiTestSurface {
    // Members of the derived struct are destroyed before the base, so the pen and brush go while
    // the context still has them selected.
    CPen red{PS_SOLID, 1, kRed};
    CBrush blue{kBlue};
    RedOnBlue(int width, int height) : GdiTestSurface(width, height) {
        dc.SelectObject(&red);
        dc.SelectObject(&blue);
    }
};

TEST(DeviceContext, NewContextHasClassLibraryDefaults) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    EXPECT_EQ(dc.GetTextColor(), kBlack);
    EXPECT_EQ(dc.GetBkColor(), kWhite);
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    EXPECT_EQ(dc.GetTextAlign(), (UINT)(TA_LEFT | TA_TOP));
    EXPECT_EQ(dc.GetPolyFillMode(), ALTERNATE);
    EXPECT_EQ(dc.GetCurrentPen(), (CPen*)GetStockObject(BLACK_PEN));
    EXPECT_EQ(dc.GetCurrentBrush(), (CBrush*)GetStockObject(WHITE_BRUSH));
    // No bitmap was selected here, so a fresh memory context must already hold one of a single
    // pixel.
    EXPECT_EQ(dc.GetCurrentBitmap()->GetSize(), CSize(1, 1));
}

// Each selection hands back the object chosen just before it: the stock pen, then red, then blue.
// The setters likewise return the old value, and the getters then show the new one.
TEST(DeviceContext, SelectionReturnsPreviousAndStateLasts) {
    GdiTestSurface s(20, 10);
    CPen red(PS_SOLID, 1, kRed), blue(PS_SOLID, 1, kBlue);
    CPen* stock = s.dc.SelectObject(&red);
    EXPECT_EQ(stock, (CPen*)GetStockObject(BLACK_PEN));
    EXPECT_EQ(s.dc.SelectObject(&blue), &red);
    // Puts the stock pen back, the usual way to release one's own pen from a context.
    EXPECT_EQ(s.dc.SelectObject(stock), &blue);
    EXPECT_EQ(s.dc.SetTextColor(kRed), kBlack);
    EXPECT_EQ(s.dc.SetBkMode(TRANSPARENT), OPAQUE);
    EXPECT_EQ(s.dc.GetTextColor(), kRed);
    EXPECT_EQ(s.dc.GetBkMode(), TRANSPARENT);
    EXPECT_NE(s.dc.SelectStockObject(HOLLOW_BRUSH), nullptr);
    EXPECT_EQ(s.dc.GetCurrentBrush()->m_style, BS_NULL);
}

TEST(DeviceContext, DeletedSelectedPenKeepsDrawing) {
    GdiTestSurface s(10, 3);
    {
        CPen red(PS_SOLID, 1, kRed);
        s.dc.SelectObject(&red);
    }
    // The pen's scope has ended, yet the context must still draw in red, so it can't depend on the
    // CPen object staying alive.
    s.dc.MoveTo(0, 1);
    s.dc.LineTo(5, 1);
    EXPECT_EQ(s.Row(1, 0, 6, kRed), "#####.");
}

TEST(DeviceContext, OnePixelLinesLeaveOutTheLastPixel) {
    GdiTestSurface s(12, 12);
    CPen red(PS_SOLID, 1, kRed);
    s.dc.SelectObject(&red);
    s.dc.MoveTo(1, 1);
    s.dc.LineTo(6, 1);
    EXPECT_EQ(s.Row(1, 0, 8, kRed), ".#####..");
    EXPECT_EQ(s.dc.GetCurrentPosition(), CPoint(6, 1));
    // The diagonal covers (0,3), (1,4), (2,5) and (3,6); its end point (4,7) is left out just as
    // on a level line.
    s.dc.MoveTo(0, 3);
    s.dc.LineTo(4, 7);
    EXPECT_EQ(s.dc.GetPixel(3, 6), kRed);
    EXPECT_NE(s.dc.GetPixel(4, 7), kRed);
    // The corner (8,6) ends the first segment but starts the second, so it is drawn. Only the end
    // of the whole polyline, (11,6), stays free.
    const POINT corner[3] = {{8, 2}, {8, 6}, {11, 6}};
    s.dc.Polyline(corner, 3);
    EXPECT_EQ(s.dc.GetPixel(8, 6), kRed);
    EXPECT_EQ(s.dc.GetPixel(10, 6), kRed);
    EXPECT_NE(s.dc.GetPixel(11, 6), kRed);
}

TEST(DeviceContext, RectangleKeepsRightAndBottomEdgesExclusive) {
    RedOnBlue s(12, 10);
    // Covers columns 2 to 7 and rows 2 to 5. The one-pixel outline takes the outer ring, which
    // leaves columns 3 to 6 of rows 3 and 4 to the brush.
    s.dc.Rectangle(2, 2, 8, 6);
    EXPECT_EQ(s.InkBox(kRed), CRect(2, 2, 8, 6));
    EXPECT_EQ(s.Row(2, 0, 10, kRed), "..######..");
    EXPECT_EQ(s.Row(3, 0, 10, kBlue), "...####...");
    EXPECT_EQ(s.Row(5, 0, 10, kRed), "..######..");

    // Without a pen the fill stops one pixel short on the right and at the bottom.
    GdiTestSurface n(12, 10);
    n.dc.SelectStockObject(NULL_PEN);
    n.dc.SelectObject(&s.blue);
    n.dc.Rectangle(2, 2, 8, 6);
    EXPECT_EQ(n.InkBox(kBlue), CRect(2, 2, 7, 5));

    // FillRect and FillSolidRect fill the whole half-open box, without the pixel that Rectangle
    // gives up when it has no pen.
    GdiTestSurface f(12, 10);
    const CRect r(1, 1, 4, 3);
    f.dc.FillRect(&r, &s.blue);
    EXPECT_EQ(f.InkBox(kBlue), r);
    f.dc.FillSolidRect(5, 5, 2, 2, kRed);
    EXPECT_EQ(f.InkBox(kRed), CRect(5, 5, 7, 7));
    EXPECT_EQ(f.dc.GetBkColor(), kRed);  // the class library leaves it set
}

struct DashCase {
    // The PS_ value handed to the pen.
    int style;
    const char* runs;  // 24 pixels of one period
};

class DashRuns : public ::testing::TestWithParam<DashCase> {};

// The line covers 49 pixels, 0 to 48, enough for two whole periods of 24. Comparing both shows
// that the pattern starts with the line and repeats without drift. The black surface tells an
// untouched gap from one painted in the blue background colour.
TEST_P(DashRuns, CosmeticRunLengths) {
    GdiTestSurface s(60, 3, kBlack);
    CPen pen(GetParam().style, 1, kRed);
    s.dc.SelectObject(&pen);
    s.dc.SetBkColor(kBlue);
    s.dc.MoveTo(0, 1);
    s.dc.LineTo(49, 1);
    const std::string period = GetParam().runs;
    EXPECT_EQ(s.Row(1, 0, 24, kRed), period);
    EXPECT_EQ(s.Row(1, 24, 48, kRed), period);
    // Opaque mode: the gaps take the background colour.
    for (int x = 0; x < 48; ++x)
        EXPECT_EQ(s.dc.GetPixel(x, 1), period[x % 24] == '#' ? kRed : kBlue) << x;

    // In transparent mode the gaps must keep the black the surface was filled with.
    GdiTestSurface t(60, 3, kBlack);
    t.dc.SelectObject(&pen);
    t.dc.SetBkMode(TRANSPARENT);
    t.dc.MoveTo(0, 1);
    t.dc.LineTo(49, 1);
    for (int x = 0; x < 48; ++x)
        EXPECT_EQ(t.dc.GetPixel(x, 1), period[x % 24] == '#' ? kRed : kBlack) << x;
}

// Each string adds up to 24 pixels: 18 + 6 for the dash, four times 3 + 3 for the dots, 9 + 6 + 3
// + 6 for dash-dot and 9 + 3 + 3 + 3 + 3 + 3 for dash-dot-dot.
INSTANTIATE_TEST_SUITE_P(Styles, DashRuns,
                         ::testing::Values(DashCase{PS_DASH, "##################......"},
                                           DashCase{PS_DOT, "###...###...###...###..."},
                                           DashCase{PS_DASHDOT, "#########......###......"},
                                           DashCase{PS_DASHDOTDOT, "#########...###...###..."}));

// Columns 5 to 29 are 25 pixels in a row, longer than the 18-pixel dash of a one-pixel pen, so a
// dashed line would show a gap. The pixels above and below the middle row confirm the width of
// three.
TEST(DeviceContext, WideStyledPenIsSolid) {
    GdiTestSurface s(40, 10);
    CPen pen(PS_DASH, 3, kRed);
    s.dc.SelectObject(&pen);
    s.dc.MoveTo(2, 5);
    s.dc.LineTo(35, 5);
    EXPECT_EQ(s.Row(5, 5, 30, kRed), std::string(25, '#'));
    EXPECT_EQ(s.dc.GetPixel(20, 4), kRed);
    EXPECT_EQ(s.dc.GetPixel(20, 6), kRed);
}

// Wide pens cover what QPainter's aliased stroke with round caps and joins covers, also when
// the same shape is drawn again (from the kept spans) in another colour, and at the edges.
TEST(DeviceContext, WidePenCoversThePainterStroke) {
    struct Shape {
        std::vector<POINT> points;
        int width;
        bool closed;
    };
    // A closed box, a diagonal between opposite corners of the surface, a path that leaves it on
    // both sides, and a single upright segment with an odd width.
    const Shape shapes[] = {
        {{{3, 4}, {50, 4}, {50, 20}, {3, 20}}, 2, true},
        {{{0, 0}, {59, 29}}, 3, false},
        {{{-5, 10}, {20, 2}, {40, 27}, {70, 12}}, 4, false},
        {{{10, 25}, {10, 5}}, 5, false},
    };
    // The first round meets a shape fresh and the later ones meet it again. Going from red to blue
    // and back shows that no colour is kept along with the shape.
    for (const Shape& shape : shapes)
        for (COLORREF color : {kRed, kBlue, kRed}) {
            GdiTestSurface s(60, 30);
            CPen pen(PS_SOLID, shape.width, color);
            s.dc.SelectObject(&pen);
            if (shape.closed) {
                // The expected picture has an outline only, so the context's default white brush
                // must not fill the polygon.
                s.dc.SelectStockObject(HOLLOW_BRUSH);
                s.dc.Polygon(shape.points.data(), (int)shape.points.size());
            } else {
                s.dc.Polyline(shape.points.data(), (int)shape.points.size());
            }
            QImage expected(60, 30, QImage::Format_RGB32);
            expected.fill(Qt::black);
            {
                QPainter painter(&expected);
                painter.setRenderHint(QPainter::Antialiasing, false);
                painter.setPen(QPen(QColor(GetRValue(color), GetGValue(color), GetBValue(color)), shape.width,
                                    Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                QPolygonF polygon;
                for (const POINT& p : shape.points) polygon << QPointF(p.x, p.y);
                if (shape.closed) painter.drawPolygon(polygon);
                else painter.drawPolyline(polygon);
            }
            // Counts the differing pixels over the whole surface, so a mismatch gives one figure
            // per shape and colour instead of a failure for each pixel.
            int differing = 0;
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 60; ++x)
                    differing += s.dc.GetPixel(x, y) != gdi::FromQRgb(expected.pixel(x, y));
            EXPECT_EQ(differing, 0) << "width " << shape.width;
        }
}

TEST(DeviceContext, EllipseOfRadiusFourFillsItsBoxExclusively) {
    RedOnBlue s(30, 30);
    const int x = 15, y = 12;
    // The box runs from column 11 to 18 and row 8 to 15, eight pixels each way, so its centre lies
    // between pixels. That is why the mirror of offset dx is x + 3 - dx.
    s.dc.Ellipse(x - 4, y - 4, x + 4, y + 4);
    EXPECT_EQ(s.InkBox(kRed), CRect(x - 4, y - 4, x + 4, y + 4));
    EXPECT_EQ(s.dc.GetPixel(x, y), kBlue);
    EXPECT_EQ(s.dc.GetPixel(x - 4, y - 4), kBlack);  // corners stay outside
    // Symmetric about the box centre, and the outline is closed.
    for (int dy = 0; dy < 8; ++dy)
        for (int dx = 0; dx < 8; ++dx)
            EXPECT_EQ(s.dc.GetPixel(x - 4 + dx, y - 4 + dy), s.dc.GetPixel(x + 3 - dx, y + 3 - dy));
    // Here '#' marks black, the untouched surface. A row of only '#' would mean the ellipse misses
    // that row of its box.
    for (int row = y - 4; row < y + 4; ++row) {
        const std::string line = s.Row(row, x - 4, x + 4, kBlack);
        EXPECT_EQ(line.find_first_not_of('#') == std::string::npos, false) << row;
    }
    // A hollow brush leaves the inside as it was.
    GdiTestSurface h(30, 30);
    h.dc.SelectObject(&s.red);
    h.dc.SelectStockObject(HOLLOW_BRUSH);
    h.dc.Ellipse(x - 8, y - 8, x + 8, y + 8);
    EXPECT_EQ(h.InkBox(kRed), CRect(x - 8, y - 8, x + 8, y + 8));
    EXPECT_EQ(h.dc.GetPixel(x, y), kBlack);
}

TEST(DeviceContext, RoundRectStaysInsideItsBox) {
    GdiTestSurface s(40, 30);
    CPen red(PS_SOLID, 1, kRed);
    s.dc.SelectObject(&red);
    // The rounding cuts off the corner pixel (5,5), while the middle of the top edge still lies on
    // the box's border.
    s.dc.RoundRect(5, 5, 35, 25, 10, 10);
    EXPECT_EQ(s.InkBox(kRed), CRect(5, 5, 35, 25));
    EXPECT_EQ(s.dc.GetPixel(5, 5), kBlack);
    EXPECT_EQ(s.dc.GetPixel(20, 5), kRed);
    EXPECT_EQ(s.dc.GetPixel(20, 15), kWhite);  // default white brush
}

TEST(DeviceContext, PolygonRegionsUseCentresAndAlternateFill) {
    const POINT square[4] = {{2, 2}, {10, 2}, {10, 10}, {2, 10}};
    CRgn rgn;
    // A pixel belongs to the region when its centre does: (9,9) has its centre at 9.5 and is
    // inside, (10,5) has it at 10.5 and is outside. The square so covers 2 to 9 both ways.
    ASSERT_TRUE(rgn.CreatePolygonRgn(square, 4, ALTERNATE));
    EXPECT_TRUE(rgn.PtInRegion(2, 2));
    EXPECT_TRUE(rgn.PtInRegion(9, 9));
    EXPECT_FALSE(rgn.PtInRegion(10, 5));
    EXPECT_FALSE(rgn.PtInRegion(5, 10));
    EXPECT_FALSE(rgn.PtInRegion(1, 5));

    // A five-pointed star: its centre is outside under alternate filling, inside under winding.
    const POINT star[5] = {{20, 2}, {27, 24}, {8, 10}, {32, 10}, {13, 24}};
    CRgn alternate, winding;
    alternate.CreatePolygonRgn(star, 5, ALTERNATE);
    winding.CreatePolygonRgn(star, 5, WINDING);
    EXPECT_FALSE(alternate.PtInRegion(20, 14));
    EXPECT_TRUE(winding.PtInRegion(20, 14));

    // Painting the region must colour exactly the pixels PtInRegion accepts, including the hole in
    // the middle.
    GdiTestSurface s(40, 30);
    CBrush blue(kBlue);
    s.dc.FillRgn(&alternate, &blue);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) EXPECT_EQ(s.dc.GetPixel(x, y) == kBlue, (bool)alternate.PtInRegion(x, y));
}

TEST(DeviceContext, DibRowsAreBottomUpBgrWithPaddedStride) {
    // 3 x 2 pixels, 24 bits: rows of 9 bytes padded to 12; the first stored row is the bottom.
    BYTE bits[24] = {};
    const BYTE bottom[9] = {255, 0, 0, 0, 255, 0, 0, 0, 255};  // blue, green, red
    const BYTE top[9] = {10, 20, 30, 40, 50, 60, 70, 80, 90};
    std::copy(bottom, bottom + 9, bits);
    std::copy(top, top + 9, bits + 12);
    BITMAPINFO info = {};
    // The positive height of 2 marks the rows as stored bottom-up.
    info.bmiHeader = {40, 3, 2, 1, 24, BI_RGB, 24, 0, 0, 0, 0};

    GdiTestSurface s(3, 2);
    ASSERT_EQ(SetDIBits(s.dc.GetSafeHdc(), s.bitmap, 0, 2, bits, &info, DIB_RGB_COLORS), 2);
    EXPECT_EQ(s.dc.GetPixel(0, 1), kBlue);
    EXPECT_EQ(s.dc.GetPixel(1, 1), RGB(0, 255, 0));
    EXPECT_EQ(s.dc.GetPixel(2, 1), kRed);
    // The stored bytes 10, 20, 30 are blue, green and red, so they read back as RGB(30, 20, 10).
    EXPECT_EQ(s.dc.GetPixel(0, 0), RGB(30, 20, 10));
    EXPECT_EQ(s.dc.GetPixel(2, 0), RGB(90, 80, 70));

    GdiTestSurface d(6, 5);
    // Puts the picture at (2,1), so its bottom row lands on row 2 and its top row on row 1.
    EXPECT_EQ(SetDIBitsToDevice(d.dc.GetSafeHdc(), 2, 1, 3, 2, 0, 0, 0, 2, bits, &info, DIB_RGB_COLORS), 2);
    EXPECT_EQ(d.dc.GetPixel(2, 2), kBlue);
    EXPECT_EQ(d.dc.GetPixel(4, 1), RGB(90, 80, 70));
    // Black still reaches all four edges of the surface.
    EXPECT_EQ(d.InkBox(kBlack), CRect(0, 0, 6, 5));

    info.bmiHeader.biBitCount = 8;  // not a supported depth
    EXPECT_EQ(SetDIBits(s.dc.GetSafeHdc(), s.bitmap, 0, 2, bits, &info, DIB_RGB_COLORS), 0);
}

// Rows of every width up to a few dozen pixels, so the copy by four-pixel blocks and its tail
// both meet rows that end on the last byte.
TEST(DeviceContext, WideDibRowsKeepEveryPixel) {
    for (int width = 1; width <= 40; ++width) {
        // Rounds the row up to a multiple of four bytes: width 5 needs 15 and gets 16. Width 4
        // needs 12 and gets 12, so its last pixel ends on the buffer's last byte.
        std::vector<BYTE> row((size_t)(3 * width + 3) / 4 * 4);
        // Neighbouring bytes differ by 7, so a pixel read from a shifted place or with its colours
        // swapped shows up.
        for (size_t k = 0; k < row.size(); ++k) row[k] = (BYTE)(7 * k + width);
        BITMAPINFO info = {};
        info.bmiHeader = {40, width, 1, 1, 24, BI_RGB, (DWORD)row.size(), 0, 0, 0, 0};
        // One spare column on each side; the right one must stay black, which shows that the copy
        // doesn't write past its width.
        GdiTestSurface s(width + 2, 1);
        ASSERT_EQ(SetDIBitsToDevice(s.dc.GetSafeHdc(), 1, 0, width, 1, 0, 0, 0, 1, row.data(), &info, DIB_RGB_COLORS), 1);
        for (int x = 0; x < width; ++x)
            ASSERT_EQ(s.dc.GetPixel(x + 1, 0), RGB(row[3 * x + 2], row[3 * x + 1], row[3 * x])) << width << " " << x;
        EXPECT_EQ(s.dc.GetPixel(width + 1, 0), kBlack);
    }
}

TEST(DeviceContext, BitBltCopiesAndClips) {
    GdiTestSurface src(4, 4, kRed);
    src.dc.SetPixel(3, 3, kBlue);
    GdiTestSurface dst(6, 6);
    // Only the first 2 x 2 pixels of the source fit on the target; the blue one at (3,3) would
    // land on (7,7).
    EXPECT_TRUE(dst.dc.BitBlt(4, 4, 4, 4, &src.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(dst.InkBox(kRed), CRect(4, 4, 6, 6));
    // Clipping at the left and top must move the source start along: target (0,0) takes source
    // (3,3), the blue pixel. The copy ends there, so (1,1) stays black.
    EXPECT_TRUE(dst.dc.BitBlt(-3, -3, 4, 4, &src.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(dst.dc.GetPixel(0, 0), kBlue);
    EXPECT_EQ(dst.dc.GetPixel(1, 1), kBlack);
}

}  // namespace
