#pragma once
// A polygon region. A pixel belongs to it when its centre lies inside the polygon by the
// region's fill rule, so right and bottom edges are exclusive.
#include <vector>

#include "platform/gdi/CGdiObject.h"

class CRgn : public CGdiObject {
public:
    CRgn() : CGdiObject(kRegion) {}
    ~CRgn() = default;

    BOOL CreatePolygonRgn(const POINT* points, int count, int fillMode);
    BOOL CreateRectRgn(int left, int top, int right, int bottom);
    BOOL CreateRectRgnIndirect(LPCRECT rect) { return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom); }
    BOOL PtInRegion(int x, int y) const;
    BOOL PtInRegion(POINT p) const { return PtInRegion(p.x, p.y); }
    int GetRgnBox(LPRECT rect) const;
    BOOL DeleteObject();
    operator HRGN() const { return (HRGN)GetSafeHandle(); }

    const POINT* GetPoints() const { return m_count <= kInlinePoints ? m_inline : m_more.data(); }
    int GetPointCount() const { return m_count; }
    int GetFillMode() const { return m_fillMode; }

private:
    // Small polygons (arrows, boxes) are held inline, so making a region allocates nothing.
    static const int kInlinePoints = 8;
    POINT m_inline[kInlinePoints] = {};
    std::vector<POINT> m_more;
    int m_count = 0;
    int m_fillMode = ALTERNATE;
};
