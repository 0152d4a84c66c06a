/*
 * Holds a pen's attributes as public fields.
 */
#pragma once
// A pen: style, width in pixels and colour.
#include "platform/gdi/CGdiObject.h"

class CPen : public CGdiObject {
public:
    CPen() : CGdiObject(kPen) {}
    // Goes through CreatePen, so style and width are normalised and the pen has a handle, unlike a
    // default-constructed one.
    CPen(int style, int width, COLORREF color) : CGdiObject(kPen) { CreatePen(style, width, color); }
    ~CPen() = default;

    BOOL CreatePen(int style, int width, COLORREF color);
    int GetLogPen(LOGPEN* logPen) const;
    BOOL DeleteObject();

    int m_style = PS_SOLID;
    int m_width = 1;
    COLORREF m_color = RGB(0, 0, 0);
};
