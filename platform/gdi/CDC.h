#pragma once
// A device context drawing into an image: selected objects, colours, background mode, text
// alignment and fill mode last between calls; a new context starts with the class
// library's defaults. Right and bottom edges of rectangles and shapes are exclusive and a
// one-pixel line leaves out its last pixel.
#include <memory>
#include <vector>

#include "platform/base/CString.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/CRgn.h"
#include "platform/gdi/TextOutRecord.h"

class QImage;

class CDC {
public:
    CDC();
    ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // A memory context with a one-pixel bitmap until a bitmap is selected.
    BOOL CreateCompatibleDC(CDC* dc);
    BOOL DeleteDC();
    HDC GetSafeHdc() const { return m_surface ? const_cast<CDC*>(this) : nullptr; }
    operator HDC() const { return GetSafeHdc(); }

    // For the window layer: draw into a surface of its own (Format_RGB32).
    void AttachSurface(std::shared_ptr<QImage> surface);
    const std::shared_ptr<QImage>& GetSurface() const { return m_surface; }
    // A number that changes whenever the surface's pixels may have been changed.
    unsigned long long SurfaceKey() const;

    // Selection returns the object selected before.
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);
    CGdiObject* SelectObject(CGdiObject* object);
    CGdiObject* SelectStockObject(int index);
    CPen* GetCurrentPen() const { return m_penObject; }
    CBrush* GetCurrentBrush() const { return m_brushObject; }
    CFont* GetCurrentFont() const { return m_fontObject; }
    CBitmap* GetCurrentBitmap() const { return m_bitmapObject; }

    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return m_textColor; }
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const { return m_bkColor; }
    int SetBkMode(int mode);
    int GetBkMode() const { return m_bkMode; }
    UINT SetTextAlign(UINT align);
    UINT GetTextAlign() const { return m_textAlign; }
    int SetPolyFillMode(int mode);
    int GetPolyFillMode() const { return m_fillMode; }
    int GetDeviceCaps(int index) const;

    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
    CPoint GetCurrentPosition() const { return m_position; }
    BOOL Polyline(const POINT* points, int count);
    BOOL Polygon(const POINT* points, int count);
    BOOL Rectangle(int left, int top, int right, int bottom);
    BOOL Rectangle(LPCRECT rect) { return Rectangle(rect->left, rect->top, rect->right, rect->bottom); }
    BOOL Ellipse(int left, int top, int right, int bottom);
    BOOL Ellipse(LPCRECT rect) { return Ellipse(rect->left, rect->top, rect->right, rect->bottom); }
    BOOL RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
    BOOL RoundRect(LPCRECT rect, POINT ellipse) {
        return RoundRect(rect->left, rect->top, rect->right, rect->bottom, ellipse.x, ellipse.y);
    }

    void FillRect(LPCRECT rect, CBrush* brush);
    void FillSolidRect(LPCRECT rect, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    void FrameRect(LPCRECT rect, CBrush* brush);
    COLORREF SetPixel(int x, int y, COLORREF color);
    COLORREF SetPixel(POINT p, COLORREF color) { return SetPixel(p.x, p.y, color); }
    // CLR_INVALID outside the surface.
    COLORREF GetPixel(int x, int y) const;
    COLORREF GetPixel(POINT p) const { return GetPixel(p.x, p.y); }
    BOOL FillRgn(CRgn* region, CBrush* brush);
    BOOL PaintRgn(CRgn* region) { return FillRgn(region, nullptr); }

    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, DWORD rop);
    // The icon's standard-size (32 x 32) picture with its top left at (x, y), its ground left
    // as it was; `icon` is an icon handle of the layer (an IconImage).
    BOOL DrawIcon(int x, int y, const void* icon);

    BOOL TextOut(int x, int y, const CString& text) { return TextOut(x, y, text, text.GetLength()); }
    BOOL TextOut(int x, int y, LPCTSTR text, int length);
    CSize GetTextExtent(const CString& text) const { return GetTextExtent(text, text.GetLength()); }
    CSize GetTextExtent(LPCTSTR text, int length) const;
    BOOL GetTextMetrics(TEXTMETRIC* metrics) const;

    // Text outputs go to `log` as well (nullptr stops). Contexts created while a default log
    // is set start with it.
    void SetTextLog(TextOutLog* log) { m_textLog = log; }
    TextOutLog* GetTextLog() const { return m_textLog; }
    static void SetDefaultTextLog(TextOutLog* log);

    // While a list is given, every drawing call adds to it a rectangle that holds each pixel
    // the call may have changed, within the surface (nullptr stops), so that only what
    // changed need be shown again.
    void RecordTouched(std::vector<CRect>* touched) { m_touched = touched; }
    // For drawing functions outside the class: records the box while a list is given.
    void Touch(int left, int top, int right, int bottom);

private:
    void TouchPoints(const POINT* points, int count, bool closed, int margin);
    void ResetState();
    bool HasPen() const { return m_pen.m_style != PS_NULL; }
    bool HasBrush() const { return m_brush.m_style != BS_NULL; }
    bool ThinPen() const { return m_pen.m_width <= 1; }
    void StrokeWide(const POINT* points, int count, bool closed);
    void StrokeThin(const POINT* points, int count, bool closed);
    void FillPolygon(const POINT* points, int count, int fillMode, COLORREF color);
    // A box with rounded corners (an ellipse when the radii are half the box).
    void DrawRoundBox(RECT box, double rx, double ry);

    std::shared_ptr<QImage> m_surface;
    CPen m_pen;
    CBrush m_brush;
    CFont m_font;
    CPen* m_penObject = nullptr;
    CBrush* m_brushObject = nullptr;
    CFont* m_fontObject = nullptr;
    CBitmap* m_bitmapObject = nullptr;
    COLORREF m_textColor = RGB(0, 0, 0);
    COLORREF m_bkColor = RGB(255, 255, 255);
    int m_bkMode = OPAQUE;
    UINT m_textAlign = TA_LEFT | TA_TOP;
    int m_fillMode = ALTERNATE;
    CPoint m_position;
    int m_stylePhase = 0;
    TextOutLog* m_textLog = nullptr;
    std::vector<CRect>* m_touched = nullptr;
};

#define CLR_INVALID ((COLORREF)0xFFFFFFFF)

// 24- or 32-bit DIB rows (bottom-up for a positive height) into a bitmap or straight onto a
// context; return the rows set, 0 on failure.
int SetDIBits(HDC dc, HBITMAP bitmap, UINT startScan, UINT scanLines, const void* bits,
              const BITMAPINFO* info, UINT usage);
int SetDIBitsToDevice(HDC dc, int xDest, int yDest, DWORD width, DWORD height, int xSource, int ySource,
                      UINT startScan, UINT scanLines, const void* bits, const BITMAPINFO* info, UINT usage);
