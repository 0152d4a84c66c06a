/*
 * Draws the colour legend into a device context handed in by the caller. DrawBasic paints band,
 * optional impedance strip and scale numbers; DrawWithImpedanceLabels clears the area first and
 * repeats that for a moved marker, adding the marker's outline and value. The layout is copied at
 * construction, but its arrows, marker and palette remain pointers, so the points and colours
 * behind them must outlive the legend. Selected fonts and pens are put back before each method
 * returns.
 */
#include "acquisition/display/ColorBar.h"

#include "acquisition/device/DeviceState.h"
#include "acquisition/shell/ShellGlobals.h"
#include "acquisition/display/DisplayState.h"
#include "common/CloudPalette.h"
#include "common/ImpedanceScale.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/CRgn.h"

CColorBar::CColorBar(const colorbarstruct* layout)
    : m_rect(layout->left, layout->top, layout->right, layout->bottom), m_layout(*layout),
      m_maximum(layout->rangeMax), m_minimum(layout->rangeMin)
{
}

void CColorBar::DrawPressureBand(CDC* dc)
{
    const colorbarstruct& l = m_layout;
    CBrush black;
    black.CreateSolidBrush(RGB(0, 0, 0));
    CFont* oldFont = dc->SelectObject(&g_listFont);
    // Only whole eighths of the band are painted: a height of 300 gives q = 37 and 296 rows. Row 0
    // lies on bandBottom and takes palette entry 0, so the palette needs at least 8 * q entries.
    const int q = l.bandHeight / 8;
    const int x = l.labelX + l.bandOffset;
    if (l.palette)
        for (int i = 0; i < 8 * q; ++i)
            dc->FillSolidRect(x, l.bandBottom - i, l.bandWidth, 1, l.palette[i]);
    for (POINT* arrow : l.arrows) {
        CRgn region;
        if (arrow && region.CreatePolygonRgn(arrow, 3, ALTERNATE))
            dc->FillRgn(&region, &black);
    }
    if (g_hasImpedance && l.marker) {
        CRgn region;
        if (region.CreatePolygonRgn(l.marker, 5, ALTERNATE))
            dc->FillRgn(&region, &black);
        CPen pen;
        pen.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
        CPen* oldPen = dc->SelectObject(&pen);
        if (l.arrows[0])
            dc->TextOut(l.arrows[0][1].x + 3, l.bandTop - 13, "0.10");
        dc->SelectObject(oldPen);
    }
    dc->SelectObject(oldFont);
}

void CColorBar::DrawPressureLabels(CDC* dc, int maximum, int minimum)
{
    const colorbarstruct& l = m_layout;
    m_maximum = maximum;
    m_minimum = minimum;
    CRect labels = m_rect;
    // The fill stops at the band's left edge, so the numbers can be redrawn alone without wiping
    // the colours.
    labels.right = l.labelX + l.bandOffset;
    dc->FillSolidRect(&labels, kLabelBackground);
    CFont* oldFont = dc->SelectObject(&g_listFont);
    dc->SetBkMode(TRANSPARENT);
    const int step = l.bandHeight / 20;
    const int span = maximum - minimum;
    CString text;
    text.Format("%d", minimum);
    dc->TextOut(l.labelX - 6, l.bandBottom, text);
    for (int i = 1; i <= 19; ++i) {
        // The label is rounded half up in integers. With bandHeight 300 and span 110, step is 15;
        // for i = 1, t is 1650, which gives 5 with remainder 150, and twice 150 reaches 300, so
        // the label is minimum + 6.
        const int t = i * step * span;
        // A band too low for its labels puts them all at the minimum.
        int v = l.bandHeight > 0 ? t / l.bandHeight : 0;
        if (l.bandHeight > 0 && 2 * (t % l.bandHeight) >= l.bandHeight)
            ++v;
        text.Format("%d", minimum + v);
        dc->TextOut(l.labelX, l.bandBottom - i * step - 6, text);
    }
    text.Format("%d", maximum);
    dc->TextOut(l.labelX, l.bandTop - 6, text);
    dc->SelectObject(oldFont);
}

void CColorBar::DrawImpedanceBand(CDC* dc, int height)
{
    const colorbarstruct& l = m_layout;
    if (!g_colorRamp || height <= 0)
        return;
    const int x = l.labelX + l.bandOffset + l.bandWidth + l.arrowGap + 35;
    // The index is scaled to the strip's height, so a short strip still runs through nearly the
    // whole ramp; since i stays below height, the index stays below the last entry.
    for (int i = 0; i < height; ++i)
        dc->FillSolidRect(x, l.bandBottom - i, 20, 1, g_colorRamp[i * (kColorRampSize - 1) / height]);
}

void CColorBar::DrawBasic(CDC* dc, int maximum, int minimum)
{
    DrawPressureBand(dc);
    if (g_hasImpedance)
        DrawImpedanceBand(dc, 300);
    DrawPressureLabels(dc, maximum, minimum);
}

void CColorBar::DrawImpedanceLabels(CDC* dc, POINT* marker)
{
    if (!marker)
        return;
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* oldPen = dc->SelectObject(&pen);
    dc->Polyline(marker, 5);
    dc->SelectObject(oldPen);
    // The marker's first point sets the shared maximum, so drawing here also changes the scale for
    // whoever reads it.
    g_impedanceDisplayMax = ImpedanceScaleAt(marker[0].y, m_layout.bandTop, m_layout.bandBottom);
    CString text;
    text.Format("%3.2f", g_impedanceDisplayMax);
    CFont* oldFont = dc->SelectObject(&g_listFont);
    const COLORREF oldColour = dc->SetTextColor(RGB(255, 0, 255));
    dc->SetBkMode(TRANSPARENT);
    dc->TextOut(marker[0].x - 3, marker[0].y, text);
    dc->SetTextColor(oldColour);
    dc->SelectObject(oldFont);
}

void CColorBar::DrawWithImpedanceLabels(CDC* dc, int maximum, int minimum, POINT* marker)
{
    m_layout.marker = marker;
    // The whole area is cleared first because the old marker and strip may lie right of the band,
    // where DrawPressureLabels does not fill.
    dc->FillSolidRect(&m_rect, kLabelBackground);
    DrawPressureBand(dc);
    // The strip reaches from the bottom of the band up to the marker's second point; a marker at
    // or below the bottom gives a height of 0 or less and no strip.
    if (g_hasImpedance && marker)
        DrawImpedanceBand(dc, m_layout.bandBottom - marker[1].y);
    DrawPressureLabels(dc, maximum, minimum);
    if (g_hasImpedance)
        DrawImpedanceLabels(dc, marker);
}
