#pragma once
// The colour-scale legend beside the live topography: the palette band, the scale values,
// the four range arrows and, with impedance channels, the impedance marker.
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiTypes.h"

// The legend's layout as the window fills it, in this order.
struct colorbarstruct {
    int left, top, right, bottom;
    int windowWidth, windowHeight;
    POINT* arrows[4];  // below pointing down, below pointing up, above pointing down, above pointing up
    POINT* marker;     // 5 points
    int labelX;
    int bandOffset;
    int bandWidth;
    int arrowGap, handleHeight, handleSpacing;
    int bandHeight;
    int bandTop;
    int bandBottom;
    int rangeMin;
    int rangeMax;
    const COLORREF* palette;
};

class CColorBar {
public:
    static constexpr COLORREF kLabelBackground = RGB(235, 233, 237);

    explicit CColorBar(const colorbarstruct* layout);

    void DrawPressureBand(CDC* dc);
    void DrawPressureLabels(CDC* dc, int maximum, int minimum);
    void DrawBasic(CDC* dc, int maximum, int minimum);
    // The impedance strip below the marker, in the colour ramp.
    void DrawImpedanceBand(CDC* dc, int height);
    // The marker's outline and the impedance maximum its row gives, which it stores in
    // g_impedanceDisplayMax and writes beside the marker.
    void DrawImpedanceLabels(CDC* dc, POINT* marker);
    // The whole legend again for a moved marker.
    void DrawWithImpedanceLabels(CDC* dc, int maximum, int minimum, POINT* marker);

private:
    CRect m_rect;
    colorbarstruct m_layout;
    int m_maximum;
    int m_minimum;
};
