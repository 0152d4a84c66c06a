/*
 * Draws lines, shapes, fills, blits, icons and text in software on a QImage held in m_surface.
 * Selecting a pen, brush or font copies its values into the context, and drawing reads the copies;
 * the object pointers serve to return the previous selection. The public drawing calls check for a
 * surface first, and helpers such as StrokeThin and FillPolygon rely on that check. Changed areas
 * are reported through Touch when m_touched is set. Dash patterns depend on m_stylePhase, which
 * MoveTo and the path calls reset but LineTo does not.
 */
#include "platform/gdi/CDC.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/gdi/FontEngine.h"
#include "platform/gdi/IconImage.h"
#include "platform/gdi/Raster.h"
#include "platform/gdi/RoundBoxFill.h"
#include "platform/gdi/TextMask.h"
#include "platform/gdi/WideStroke.h"

namespace {

// Copied into each context by its constructor, so a change reaches only contexts made afterwards.
TextOutLog* g_defaultTextLog = nullptr;
// Coverage from which a pixel of a glyph is drawn; below half, so thin stems do not break.
const int kInkThreshold = 100;
// Guards the append to a text log, since contexts on different threads may share the default one.
std::mutex g_textLogLock;

// The one-pixel bitmap a memory context holds before one is selected.
CBitmap* StockBitmap() {
    // Made once and never deleted, so the pointer stays valid for each context that holds it or
    // hands it back.
    static CBitmap* stock = [] {
        CBitmap* b = new CBitmap;
        b->CreateBitmap(1, 1, 1, 32, nullptr);
        return b;
    }();
    return stock;
}

// What a memory context draws on before a bitmap is selected: one black pixel, shared by the
// thread's contexts, so making a context or putting its bitmap back allocates nothing.
std::shared_ptr<QImage> OnePixelSurface() {
    thread_local const std::shared_ptr<QImage> image = [] {
        auto one = std::make_shared<QImage>(1, 1, QImage::Format_RGB32);
        one->fill(Qt::black);
        return one;
    }();
    return image;
}


// Copies the values, so later changes to the selected object do not reach the context until it is
// selected again.
void CopyPen(CPen& to, const CPen& from) { to.CreatePen(from.m_style, from.m_width, from.m_color); }

void CopyBrush(CBrush& to, const CBrush& from) {
    // A hollow brush needs its own call, because creating from the colour alone would turn it
    // solid.
    if (from.m_style == BS_NULL) to.CreateHollowBrush();
    else to.CreateSolidBrush(from.m_color);
}

}  // namespace

// A new context has its drawing state but no surface; CreateCompatibleDC or AttachSurface supplies
// one.
CDC::CDC() {
    ResetState();
    m_textLog = g_defaultTextLog;
}

CDC::~CDC() = default;

void CDC::SetDefaultTextLog(TextOutLog* log) { g_defaultTextLog = log; }

void CDC::ResetState() {
    // The stock objects count as selected from the start, so the first SelectObject has a previous
    // object to return, which the caller can put back later.
    m_penObject = static_cast<CPen*>(GetStockObject(BLACK_PEN));
    m_brushObject = static_cast<CBrush*>(GetStockObject(WHITE_BRUSH));
    m_fontObject = static_cast<CFont*>(GetStockObject(SYSTEM_FONT));
    CopyPen(m_pen, *m_penObject);
    CopyBrush(m_brush, *m_brushObject);
    m_font.CreateFontIndirect(&m_fontObject->m_logFont);
    m_textColor = RGB(0, 0, 0);
    m_bkColor = RGB(255, 255, 255);
    m_bkMode = OPAQUE;
    m_textAlign = TA_LEFT | TA_TOP;
    m_fillMode = ALTERNATE;
    m_position = CPoint(0, 0);
    m_stylePhase = 0;
}

// The context passed in is not used, because the surfaces made here have one fixed format.
BOOL CDC::CreateCompatibleDC(CDC*) {
    ResetState();
    m_surface = OnePixelSurface();
    // A non-null m_bitmapObject is what marks a memory context; SelectObject refuses bitmaps
    // without it.
    m_bitmapObject = StockBitmap();
    return TRUE;
}

BOOL CDC::DeleteDC() {
    // A second call finds no surface and returns FALSE.
    if (!m_surface) return FALSE;
    m_surface.reset();
    m_bitmapObject = nullptr;
    return TRUE;
}

// Qt's key for the image contents, or 0 without a surface.
unsigned long long CDC::SurfaceKey() const { return m_surface ? (unsigned long long)m_surface->cacheKey() : 0; }

void CDC::AttachSurface(std::shared_ptr<QImage> surface) {
    m_surface = std::move(surface);
    // An attached surface is not a memory context, so clearing this makes bitmap selection fail
    // from here on.
    m_bitmapObject = nullptr;
}

CPen* CDC::SelectObject(CPen* pen) {
    // A null pen or one without a handle leaves the current selection as it was.
    if (!pen || !pen->GetSafeHandle()) return nullptr;
    CPen* previous = m_penObject;
    CopyPen(m_pen, *pen);
    m_penObject = pen;
    return previous;
}

CBrush* CDC::SelectObject(CBrush* brush) {
    if (!brush || !brush->GetSafeHandle()) return nullptr;
    CBrush* previous = m_brushObject;
    CopyBrush(m_brush, *brush);
    m_brushObject = brush;
    return previous;
}

CFont* CDC::SelectObject(CFont* font) {
    if (!font || !font->GetSafeHandle()) return nullptr;
    CFont* previous = m_fontObject;
    m_font.CreateFontIndirect(&font->m_logFont);
    m_fontObject = font;
    return previous;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    // Only a memory context holds a bitmap.
    if (!m_bitmapObject || !bitmap || !bitmap->GetImage()) return nullptr;
    CBitmap* previous = m_bitmapObject;
    // Putting the stock bitmap back selects the thread's own pixel and not the stock bitmap's
    // image, so threads do not draw on one shared pixel. Any other bitmap shares its image with
    // the context, so drawing changes the bitmap itself.
    m_surface = bitmap == StockBitmap() ? OnePixelSurface() : bitmap->GetImage();
    m_bitmapObject = bitmap;
    return previous;
}

CGdiObject* CDC::SelectObject(CGdiObject* object) {
    if (!object) return nullptr;
    // The kind must match the real class, since the casts are not checked. An object of another
    // kind, or one the typed overload refuses, gives nullptr.
    switch (object->GetKind()) {
    case CGdiObject::kPen: return SelectObject(static_cast<CPen*>(object));
    case CGdiObject::kBrush: return SelectObject(static_cast<CBrush*>(object));
    case CGdiObject::kFont: return SelectObject(static_cast<CFont*>(object));
    case CGdiObject::kBitmap: return SelectObject(static_cast<CBitmap*>(object));
    default: return nullptr;
    }
}

CGdiObject* CDC::SelectStockObject(int index) { return SelectObject(GetStockObject(index)); }

// After the swap the parameter holds the former colour, which is returned. The other setters use
// the same trick.
COLORREF CDC::SetTextColor(COLORREF color) { std::swap(m_textColor, color); return color; }
COLORREF CDC::SetBkColor(COLORREF color) { std::swap(m_bkColor, color); return color; }

int CDC::SetBkMode(int mode) {
    // An unknown mode returns 0 and changes nothing.
    if (mode != OPAQUE && mode != TRANSPARENT) return 0;
    std::swap(m_bkMode, mode);
    return mode;
}

UINT CDC::SetTextAlign(UINT align) { std::swap(m_textAlign, align); return align; }

int CDC::SetPolyFillMode(int mode) {
    if (mode != ALTERNATE && mode != WINDING) return 0;
    std::swap(m_fillMode, mode);
    return mode;
}

int CDC::GetDeviceCaps(int index) const {
    switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case HORZRES: return m_surface ? m_surface->width() : 0;
    case VERTRES: return m_surface ? m_surface->height() : 0;
    case BITSPIXEL: return 32;
    default: return 0;
    }
}

void CDC::Touch(int left, int top, int right, int bottom) {
    // Without a list to fill there is nothing to record, which keeps drawing cheap.
    if (!m_touched || !m_surface) return;
    // Takes the corners in either order and clips to the surface. Right and bottom are exclusive.
    CRect r(std::max(std::min(left, right), 0), std::max(std::min(top, bottom), 0),
            std::min(std::max(left, right), m_surface->width()), std::min(std::max(top, bottom), m_surface->height()));
    if (r.left >= r.right || r.top >= r.bottom) return;
    // A box on the rows of the one before that meets it (the glyphs of a text) widens it.
    if (!m_touched->empty()) {
        CRect& last = m_touched->back();
        // With a last box of 10 to 18 and a new one of 18 to 26 on the same rows, 18 <= 18 and 26
        // >= 10 hold, so the last box becomes 10 to 26.
        if (last.top == r.top && last.bottom == r.bottom && r.left <= last.right && r.right >= last.left) {
            last.left = std::min(last.left, r.left);
            last.right = std::max(last.right, r.right);
            return;
        }
    }
    m_touched->push_back(r);
}

// A path a few segments at a time, so that the boxes of a long curve follow it; a closed path's
// last segment back to its first point as well.
void CDC::TouchPoints(const POINT* points, int count, bool closed, int margin) {
    if (!m_touched || count <= 0) return;
    constexpr int kSegments = 4;
    auto box = [&](const POINT* p, int n) {
        LONG left = p[0].x, top = p[0].y, right = left, bottom = top;
        for (int i = 1; i < n; ++i) {
            left = std::min(left, p[i].x);
            right = std::max(right, p[i].x);
            top = std::min(top, p[i].y);
            bottom = std::max(bottom, p[i].y);
        }
        // The points are pixels that get drawn, while Touch takes exclusive edges, hence the 1
        // added to the right and bottom.
        Touch(left - margin, top - margin, right + 1 + margin, bottom + 1 + margin);
    };
    // Neighbouring groups share a point, so no segment falls between two boxes. Ten points give
    // the groups 0 to 4, 4 to 8 and 8 to 9.
    for (int first = 0;; first += kSegments) {
        const int last = std::min(first + kSegments, count - 1);
        box(points + first, last - first + 1);
        if (last == count - 1) break;
    }
    // With two points the way back covers the segment already boxed.
    if (closed && count > 2) {
        const POINT ends[2] = {points[count - 1], points[0]};
        box(ends, 2);
    }
}

// ---- Lines and shapes ----

void CDC::StrokeThin(const POINT* points, int count, bool closed) {
    // The caller has checked that m_surface is set. The line is one pixel wide, so the boxes need
    // no margin.
    TouchPoints(points, count, closed, 0);
    gdi::ThinPen pen;
    pen.color = m_pen.m_color;
    pen.pattern = gdi::CosmeticPattern(m_pen.m_style);
    // In opaque mode the pen also carries the background colour, for the gaps of a dashed line.
    pen.opaque = m_bkMode == OPAQUE;
    pen.background = m_bkColor;
    // A closed path has one segment more, from the last point to the first; the modulo below wraps
    // the index for it.
    const int segments = closed ? count : count - 1;
    const gdi::PixelView view = gdi::ViewOf(*m_surface);
    // An empty pattern means a solid line, which is drawn as a whole path. A dashed one goes
    // segment by segment, and m_stylePhase is not reset between them.
    if (pen.pattern.count == 0) {
        gdi::ThinSolidPath(view, points, count, closed, pen, m_stylePhase);
        return;
    }
    for (int i = 0; i < segments; ++i) {
        const POINT& a = points[i];
        const POINT& b = points[(i + 1) % count];
        gdi::ThinLine(view, a.x, a.y, b.x, b.y, pen, m_stylePhase);
    }
}

// Pens wider than one pixel are drawn solid, with round ends and joins, centred on the path.
void CDC::StrokeWide(const POINT* points, int count, bool closed) {
    if (count <= 0) return;
    // The stroke reaches half its width to each side, plus one pixel for rounding: a width of 5
    // gives a margin of 3.
    TouchPoints(points, count, closed, m_pen.m_width / 2 + 1);
    for (const gdi::StrokeSpan& span : gdi::WideStrokeSpans(m_surface->size(), points, count, closed, m_pen.m_width))
        gdi::FillSpan(*m_surface, span.y, span.x0, span.x1, m_pen.m_color);
}

CPoint CDC::MoveTo(int x, int y) {
    const CPoint previous = m_position;
    m_position = CPoint(x, y);
    // A new start point begins the dash pattern afresh. LineTo leaves the phase alone, so a chain
    // of LineTo calls counts as one line.
    m_stylePhase = 0;
    return previous;
}

BOOL CDC::LineTo(int x, int y) {
    if (!m_surface) return FALSE;
    const POINT line[2] = {m_position, {x, y}};
    if (HasPen()) {
        if (ThinPen()) StrokeThin(line, 2, false);
        else StrokeWide(line, 2, false);
    }
    // The position moves even when there is no pen to draw with.
    m_position = CPoint(x, y);
    return TRUE;
}

BOOL CDC::Polyline(const POINT* points, int count) {
    if (!m_surface || !points || count < 2) return FALSE;
    if (!HasPen()) return TRUE;
    // Starts its own pattern and neither reads nor moves the current position.
    m_stylePhase = 0;
    if (ThinPen()) StrokeThin(points, count, false);
    else StrokeWide(points, count, false);
    return TRUE;
}

void CDC::FillPolygon(const POINT* points, int count, int fillMode, COLORREF color) {
    // The scanner applies the fill rule, and the loop below paints what it finds on each row.
    gdi::PolygonScanner scanner(points, count, fillMode);
    // Kept between calls so that the rows do not allocate a new buffer each time.
    thread_local std::vector<int> spans;
    const CRect bounds = scanner.Bounds();
    Touch(bounds.left - 1, bounds.top - 1, bounds.right + 1, bounds.bottom + 1);
    // Only rows on the surface are scanned, so a polygon far larger than the surface costs no
    // extra rows.
    const int bottom = std::min<int>(bounds.bottom, m_surface->height());
    for (int y = std::max<int>(bounds.top, 0); y < bottom; ++y) {
        if (!scanner.Row(y, spans)) continue;
        // The entries are pairs of start and end: four values paint two separate runs, with the
        // gap between them left alone.
        for (size_t i = 0; i + 1 < spans.size(); i += 2) gdi::FillSpan(*m_surface, y, spans[i], spans[i + 1], color);
    }
}

BOOL CDC::Polygon(const POINT* points, int count) {
    if (!m_surface || !points || count < 2) return FALSE;
    // Filled first, so that the outline lies on top of the fill.
    if (HasBrush()) FillPolygon(points, count, m_fillMode, m_brush.m_color);
    if (HasPen()) {
        m_stylePhase = 0;
        if (ThinPen()) StrokeThin(points, count, true);
        else StrokeWide(points, count, true);
    }
    return TRUE;
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom) {
    if (!m_surface) return FALSE;
    CRect box(left, top, right, bottom);
    // The corners may come in any order.
    box.NormalizeRect();
    Touch(box.left, box.top, box.right, box.bottom);
    if (!HasPen()) {
        // Without a pen the class library fills one pixel less to the right and bottom.
        if (HasBrush()) gdi::FillBox(*m_surface, box.left, box.top, box.right - 1, box.bottom - 1, m_brush.m_color);
        return TRUE;
    }
    // Right and bottom are exclusive, so the frame runs through the last pixels inside: a box from
    // 0 to 10 has its frame at 0 and 9.
    const POINT frame[4] = {{box.left, box.top}, {box.right - 1, box.top}, {box.right - 1, box.bottom - 1},
                            {box.left, box.bottom - 1}};
    m_stylePhase = 0;
    if (ThinPen()) {
        // The fill stays inside the frame, from 1 to 9 for a box from 0 to 10, so the brush does
        // not show in the gaps of a dashed pen.
        if (HasBrush())
            gdi::FillBox(*m_surface, box.left + 1, box.top + 1, box.right - 1, box.bottom - 1, m_brush.m_color);
        StrokeThin(frame, 4, true);
    } else {
        // A wide pen is solid and drawn afterwards, so the fill may take the whole box and the
        // stroke covers its edge.
        if (HasBrush()) gdi::FillBox(*m_surface, box.left, box.top, box.right, box.bottom, m_brush.m_color);
        StrokeWide(frame, 4, true);
    }
    return TRUE;
}

void CDC::DrawRoundBox(RECT box, double rx, double ry) {
    // Shared by Ellipse and RoundRect, which check the surface beforehand. Fill and outline are
    // handed over together in one description.
    gdi::RoundBoxPaint paint;
    paint.hasPen = HasPen();
    paint.penWidth = m_pen.m_width;
    paint.pen = m_pen.m_color;
    paint.hasBrush = HasBrush();
    paint.brush = m_brush.m_color;
    const int margin = m_pen.m_width / 2 + 1;
    Touch(std::min(box.left, box.right) - margin, std::min(box.top, box.bottom) - margin,
          std::max(box.left, box.right) + margin, std::max(box.top, box.bottom) + margin);
    gdi::DrawRoundBox(gdi::ViewOf(*m_surface), box, rx, ry, paint);
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom) {
    if (!m_surface) return FALSE;
    // The radii are half the box, so no straight side remains: a box of 10 by 6 gives 5 and 3.
    DrawRoundBox(RECT{left, top, right, bottom}, std::abs(right - left) / 2.0, std::abs(bottom - top) / 2.0);
    return TRUE;
}

BOOL CDC::RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight) {
    if (!m_surface) return FALSE;
    // The caller gives the full width and height of the corner ellipse, while DrawRoundBox takes
    // radii.
    DrawRoundBox(RECT{left, top, right, bottom}, ellipseWidth / 2.0, ellipseHeight / 2.0);
    return TRUE;
}

// ---- Fills and pixels ----

void CDC::FillRect(LPCRECT rect, CBrush* brush) {
    // Uses the brush passed in and not the selected one; a hollow brush paints nothing.
    if (!m_surface || !rect || !brush || brush->m_style == BS_NULL) return;
    Touch(rect->left, rect->top, rect->right, rect->bottom);
    gdi::FillBox(*m_surface, rect->left, rect->top, rect->right, rect->bottom, brush->m_color);
}

// Leaves the background colour set to `color`, as the class library does.
void CDC::FillSolidRect(LPCRECT rect, COLORREF color) {
    // Set before the checks, so the colour changes even when nothing can be painted.
    m_bkColor = color;
    if (!m_surface || !rect) return;
    Touch(rect->left, rect->top, rect->right, rect->bottom);
    gdi::FillBox(*m_surface, rect->left, rect->top, rect->right, rect->bottom, color);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
    const CRect rect(x, y, x + cx, y + cy);
    FillSolidRect(&rect, color);
}

void CDC::FrameRect(LPCRECT rect, CBrush* brush) {
    if (!m_surface || !rect || !brush || brush->m_style == BS_NULL) return;
    const CRect r(*rect);
    if (r.IsRectEmpty()) return;
    Touch(r.left, r.top, r.right, r.bottom);
    // Four strips, each one pixel thick and lying inside the rectangle. The brush gives the colour
    // and the pen plays no part.
    gdi::FillBox(*m_surface, r.left, r.top, r.right, r.top + 1, brush->m_color);
    gdi::FillBox(*m_surface, r.left, r.bottom - 1, r.right, r.bottom, brush->m_color);
    gdi::FillBox(*m_surface, r.left, r.top, r.left + 1, r.bottom, brush->m_color);
    gdi::FillBox(*m_surface, r.right - 1, r.top, r.right, r.bottom, brush->m_color);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF color) {
    if (!m_surface || x < 0 || y < 0 || x >= m_surface->width() || y >= m_surface->height()) return CLR_INVALID;
    Touch(x, y, x + 1, y + 1);
    gdi::PutPixel(*m_surface, x, y, color);
    // The result has the top byte cleared, so it can differ from the value passed in.
    return color & 0xFFFFFF;
}

COLORREF CDC::GetPixel(int x, int y) const {
    if (!m_surface || x < 0 || y < 0 || x >= m_surface->width() || y >= m_surface->height()) return CLR_INVALID;
    // constScanLine reads the row without making QImage detach its data.
    return gdi::FromQRgb(reinterpret_cast<const QRgb*>(m_surface->constScanLine(y))[x]);
}

BOOL CDC::FillRgn(CRgn* region, CBrush* brush) {
    if (!m_surface || !region || !region->GetSafeHandle()) return FALSE;
    // A null brush means the one selected in the context.
    const CBrush& use = brush ? *brush : m_brush;
    if (use.m_style == BS_NULL) return TRUE;
    // The region brings its own fill mode; the context's m_fillMode does not apply.
    FillPolygon(region->GetPoints(), region->GetPointCount(), region->GetFillMode(), use.m_color);
    return TRUE;
}

// ---- Blits ----

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, DWORD rop) {
    if (!m_surface || width <= 0 || height <= 0) return FALSE;
    Touch(x, y, x + width, y + height);
    // These two need no source, so they are handled before the source is checked.
    if (rop == BLACKNESS || rop == WHITENESS) {
        gdi::FillBox(*m_surface, x, y, x + width, y + height, rop == BLACKNESS ? RGB(0, 0, 0) : RGB(255, 255, 255));
        return TRUE;
    }
    // A plain copy is the only operation that reads a source; any other code fails.
    if (rop != SRCCOPY || !source || !source->m_surface) return FALSE;
    // Clip against both surfaces.
    int dx = x, dy = y, sx = xSource, sy = ySource, w = width, h = height;
    // Cutting one side moves the other by the same amount, so pixels keep their partners. With
    // xSource -5, x 10 and width 20, the copy starts at source 0 and target 15 and is 15 wide. The
    // target steps below can only raise sx and sy, so these stay at zero or above.
    if (sx < 0) { dx -= sx; w += sx; sx = 0; }
    if (sy < 0) { dy -= sy; h += sy; sy = 0; }
    if (dx < 0) { sx -= dx; w += dx; dx = 0; }
    if (dy < 0) { sy -= dy; h += dy; dy = 0; }
    const QImage& src = *source->m_surface;
    w = std::min({w, src.width() - sx, m_surface->width() - dx});
    h = std::min({h, src.height() - sy, m_surface->height() - dy});
    // A copy that lies wholly outside counts as done and not as a failure.
    if (w <= 0 || h <= 0) return TRUE;
    // Source and target may overlap here, and memcpy does not allow that, so the part is copied
    // out first. Two contexts with the same bitmap selected also come this way.
    if (source->m_surface == m_surface) {
        const QImage copy = src.copy(sx, sy, w, h);
        for (int row = 0; row < h; ++row)
            std::memcpy(m_surface->scanLine(dy + row) + dx * 4, copy.constScanLine(row), (size_t)w * 4);
    } else {
        for (int row = 0; row < h; ++row)
            std::memcpy(m_surface->scanLine(dy + row) + dx * 4, src.constScanLine(sy + row) + sx * 4, (size_t)w * 4);
    }
    return TRUE;
}

BOOL CDC::DrawIcon(int x, int y, const void* icon) {
    if (!m_surface || !icon)
        return FALSE;
    // The pointer must be to an IconImage, since the cast from void is not checked.
    const QImage& picture = static_cast<const IconImage*>(icon)->Picture(32);
    if (picture.isNull())
        return FALSE;
    Touch(x, y, x + 32, y + 32);
    QPainter painter(m_surface.get());
    // The icon covers 32 by 32 pixels; a picture of another width is scaled to that.
    painter.drawImage(x, y, picture.width() == 32 ? picture : picture.scaled(32, 32));
    return TRUE;
}

// ---- Text ----

BOOL CDC::TextOut(int x, int y, LPCTSTR text, int length) {
    if (!text || length < 0) return FALSE;
    const LOGFONT& lf = m_font.m_logFont;
    // Logged before the surface is checked, so a context without one still records its text,
    // although the call returns FALSE.
    if (m_textLog) {
        TextOutRecord record;
        // The text need not end in a null, so the length is passed along.
        record.text = CString(text, length);
        record.x = x;
        record.y = y;
        record.textColor = m_textColor;
        record.bkColor = m_bkColor;
        record.bkMode = m_bkMode;
        record.align = m_textAlign;
        record.faceName = lf.lfFaceName;
        record.height = lf.lfHeight;
        record.escapement = lf.lfEscapement;
        std::lock_guard<std::mutex> guard(g_textLogLock);
        m_textLog->push_back(record);
    }
    if (!m_surface) return FALSE;
    const FontEngine::Font& font = FontEngine::Resolve(lf);
    const TextMask mask = TextMask::Of(font, text, length);
    const int width = mask.width;
    const int height = font.metrics.tmHeight;
    int ox = 0, oy = 0;
    // TA_CENTER contains the bit of TA_RIGHT, so the full mask has to be compared first; otherwise
    // centred text would be taken for right-aligned.
    if ((m_textAlign & TA_CENTER) == TA_CENTER) ox = -width / 2;
    else if (m_textAlign & TA_RIGHT) ox = -width;
    // TA_BASELINE contains the bit of TA_BOTTOM in the same way.
    if ((m_textAlign & TA_BASELINE) == TA_BASELINE) oy = -font.metrics.tmAscent;
    else if (m_textAlign & TA_BOTTOM) oy = -height;

    const int pad = TextMask::kPad;
    QTransform place;
    // Qt applies the last step first: a point is shifted for the alignment, turned about the
    // reference point and then moved to x, y.
    place.translate(x, y);
    // The escapement is in tenths of a degree anticlockwise, while Qt turns clockwise on a surface
    // whose y runs down: 900 becomes a turn of -90.
    if (lf.lfEscapement != 0) place.rotate(-lf.lfEscapement / 10.0);
    place.translate(ox, oy);
    QImage& surface = *m_surface;
    const bool upright = lf.lfEscapement == 0;
    if (m_touched) {
        // The cell with its padding, turned with the text.
        const QRect cell(-pad, -pad, std::max(width + 2 * pad, mask.maskWidth), std::max(height + 2 * pad, mask.maskHeight));
        const QRect box = upright ? cell.translated(x + ox, y + oy) : place.mapRect(QRectF(cell)).toAlignedRect();
        // right() and bottom() of a QRect name the last pixel inside, so adding 2 gives the
        // exclusive edge plus one pixel of margin, matching the 1 taken off at the left and top.
        Touch(box.left() - 1, box.top() - 1, box.right() + 2, box.bottom() + 2);
    }
    // Upright text reaches the surface's pixels directly.
    const gdi::PixelView view = gdi::ViewOf(surface);
    // Takes u and v relative to the text cell, before alignment and rotation.
    auto plot = [&](int u, int v, COLORREF color) {
        if (upright) {
            const int px = x + ox + u, py = y + oy + v;
            // This path writes to memory itself, so the bounds must be tested here for each pixel.
            if (px >= 0 && py >= 0 && px < view.width && py < view.height)
                reinterpret_cast<QRgb*>(view.bits + py * view.stride)[px] = gdi::ToQRgb(color);
            return;
        }
        // Maps the centre of the pixel, and floor then picks the surface pixel it falls in, also
        // for negative coordinates.
        const QPointF p = place.map(QPointF(u + 0.5, v + 0.5));
        gdi::PutPixel(surface, (int)std::floor(p.x()), (int)std::floor(p.y()), color);
    };
    // The background goes down before the glyphs, which it would otherwise cover. It spans the
    // text width and font height without the padding. Turned text is no upright box, so it is
    // plotted pixel by pixel.
    if (m_bkMode == OPAQUE && upright && width > 0)
        gdi::FillBox(surface, x + ox, y + oy, x + ox + width, y + oy + height, m_bkColor);
    else if (m_bkMode == OPAQUE)
        for (int v = 0; v < height; ++v)
            for (int u = 0; u < width; ++u) plot(u, v, m_bkColor);
    // The mask has kPad extra pixels at the left and top, so mask column kPad is cell column 0.
    // Parts of a glyph that reach beyond the cell are drawn too.
    for (int v = 0; v < mask.maskHeight; ++v) {
        const uint8_t* row = mask.bits + (size_t)v * mask.maskWidth;
        for (int u = 0; u < mask.maskWidth; ++u)
            if (row[u] >= kInkThreshold) plot(u - pad, v - pad, m_textColor);
    }
    return TRUE;
}

CSize CDC::GetTextExtent(LPCTSTR text, int length) const {
    // Empty text has no width but still the height of a line.
    if (!text || length <= 0) return CSize(0, FontEngine::Resolve(m_font.m_logFont).metrics.tmHeight);
    const FontEngine::Font& font = FontEngine::Resolve(m_font.m_logFont);
    // Uses the same font lookup and height as TextOut, so layouts measured here match what is
    // drawn.
    return CSize(TextMask::Width(font, text, length), font.metrics.tmHeight);
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* metrics) const {
    if (!metrics) return FALSE;
    *metrics = FontEngine::Resolve(m_font.m_logFont).metrics;
    return TRUE;
}
