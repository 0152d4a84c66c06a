/*
 * Adds construction, moving, arithmetic and comparison to a plain pair of coordinates. CPoint
 * holds no fields of its own, so it converts to POINT without loss, and the operators take a POINT
 * to accept either type.
 */
#pragma once
// A point in device or logical units, as the class library keeps it.
#include "platform/base/Types.h"

struct POINT {
    LONG x;
    LONG y;
};

class CPoint : public POINT {
public:
    CPoint() : POINT{0, 0} {}
    CPoint(int x0, int y0) : POINT{x0, y0} {}
    CPoint(const POINT& p) : POINT(p) {}

    void Offset(int dx, int dy) { x += dx; y += dy; }
    void SetPoint(int x0, int y0) { x = x0; y = y0; }
    CPoint operator+(const POINT& p) const { return CPoint(x + p.x, y + p.y); }
    CPoint operator-(const POINT& p) const { return CPoint(x - p.x, y - p.y); }
    CPoint& operator+=(const POINT& p) { x += p.x; y += p.y; return *this; }
    CPoint& operator-=(const POINT& p) { x -= p.x; y -= p.y; return *this; }
    bool operator==(const POINT& p) const { return x == p.x && y == p.y; }
    bool operator!=(const POINT& p) const { return !(*this == p); }
};
