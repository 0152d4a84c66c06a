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

    const std::vector<POINT>& GetPoints() const { return m_points; }
    int GetFillMode() const { return m_fillMode; }

private:
    std::vector<POINT> m_points;
    int m_fillMode = ALTERNATE;
};
