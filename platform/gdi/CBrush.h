/*
 * Holds a brush as a public style and colour, which start as solid white and are copied by a
 * context that selects the brush.
 */
#pragma once
// A brush: solid colour or hollow.
#include "platform/gdi/CGdiObject.h"

class CBrush : public CGdiObject {
public:
    CBrush() : CGdiObject(kBrush) {}
    explicit CBrush(COLORREF color) : CGdiObject(kBrush) { CreateSolidBrush(color); }
    ~CBrush() = default;

    BOOL CreateSolidBrush(COLORREF color);
    BOOL CreateHollowBrush();
    int GetLogBrush(LOGBRUSH* logBrush) const;
    BOOL DeleteObject();

    int m_style = BS_SOLID;
    COLORREF m_color = RGB(255, 255, 255);
};
