#pragma once
// The colour legend of the topography window and the study view: the palette as a vertical
// band with pressure labels, the four range arrows, the isobar keys, the pressure markers
// placed beside the band, the pending marker while it is dragged, and the impedance band with
// its handle. A plain painter: it draws into the context it is given.
#include "platform/base/CPoint.h"
#include "platform/base/CRect.h"
#include "platform/base/Types.h"

class CDC;

enum { kLegendMarkerSlots = 600 };

// One pressure marker of the legend: the marker for level v is entry v + 100.
struct markdrawitem {
    bool shown = false;
    int row = 0;    // y on the legend, written by every full drawing
    int level = 0;  // mmHg
};

// The parameter block of the painter, in the order its builders fill it.
struct colorbarstruct {
    int left, top, right, bottom;  // legend client rectangle
    int screenWidth, screenHeight;
    POINT* bottomDown;
    POINT* bottomUp;
    POINT* topDown;
    POINT* topUp;
    POINT* impedanceHandle;  // five points
    int x1, x2, x3, x4;      // label column, spacer, band, marker column
    int arrowWidth, arrowHeight;
    int length;              // legend length, also the palette length
    int legendTop, legendBottom;
    int pressureMin, pressureMax;
    const COLORREF* palette;
};

extern float g_impedanceLevel;  // impedance value the handle points at

class CColorBar {
public:
    explicit CColorBar(const colorbarstruct* block);

    void DrawBasic(CDC* dc, int max, int min);
    void DrawFull(CDC* dc, const int* valueTable, markdrawitem* markers, int max, int min,
                  POINT* handle, POINT* pendingOutline);
    void DrawWithIsobars(CDC* dc, int max, int min, POINT* handle);
    void DrawPressureLabels(CDC* dc, int max, int min);

    void DrawPressureBand(CDC* dc);
    void DrawImpedanceBand(CDC* dc, int split);
    void DrawIsobarKey(CDC* dc, int level);
    void DrawImpedanceLabels(CDC* dc, POINT* handle);
    void DrawMarkIndex(CDC* dc, const int* unused, markdrawitem* markers);

    // The impedance value at row y of the handle.
    float ImpedanceAt(int y) const;
    // The pressure label of step i (1 .. 19) above the minimum.
    int LabelValue(int i) const;

private:
    const COLORREF* Palette() const;

    int m_screenWidth, m_screenHeight;
    int m_max, m_min;
    CRect m_rect;
    int m_x1, m_x2, m_x3, m_length, m_x4, m_arrowWidth, m_arrowHeight, m_top, m_bottom;
    POINT* m_bottomDown;
    POINT* m_bottomUp;
    POINT* m_topDown;
    POINT* m_topUp;
    POINT* m_handle;
    POINT* m_pending = nullptr;
    const COLORREF* m_palette;
};
