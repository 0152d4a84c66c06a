#pragma once
// Small helpers of the anatomy views for the owner's state entries and the four-point shapes.
#include "platform/base/CPoint.h"
#include "platform/base/Types.h"

namespace anatomy {

inline int Get(const int* p) { return p ? *p : 0; }
inline bool On(const BYTE* p) { return p && *p; }

inline void Shift(CPoint* s, int from, int to, int dy)
{
    for (int p = from; p <= to; ++p)
        s[p].y += dy;
}

// Sets the x of a quadrilateral: P0 and P3 on x0, P1 and P2 on x1.
inline void SetX(CPoint* s, int x0, int x1)
{
    s[0].x = s[3].x = x0;
    s[1].x = s[2].x = x1;
}

inline void SetY(CPoint* s, int y0, int y1)
{
    s[0].y = s[1].y = y0;
    s[2].y = s[3].y = y1;
}

}  // namespace anatomy
