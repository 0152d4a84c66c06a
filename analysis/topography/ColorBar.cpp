/*
 * Paints the colour legend from a parameter block, turning pressures into rows by linear scaling
 * between the legend's top and bottom. The three combined drawings, DrawBasic, DrawFull and
 * DrawWithIsobars, call the partial ones in a fixed order, because later parts read the range and
 * the handle that earlier steps store in the members. Painting also has results outside the
 * context: it writes the row of each shown marker and g_impedanceLevel.
 */
#include "analysis/topography/ColorBar.h"

#include <cmath>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/render/RenderSettings.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/topography/CloudWindowState.h"
#include "common/ImpedanceScale.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/CRgn.h"

float g_impedanceLevel = 0.0f;

namespace {

// A null outline draws nothing, so optional arrows can be passed without a test at the call.
void FillPolygon(CDC* dc, const POINT* points, int count, COLORREF color)
{
    if (!points)
        return;
    CRgn region;
    region.CreatePolygonRgn(points, count, ALTERNATE);
    CBrush brush(color);
    dc->FillRgn(&region, &brush);
}

CString Number(const char* format, double value)
{
    CString text;
    text.Format(format, value);
    return text;
}

CString Number(int value)
{
    CString text;
    text.Format("%d", value);
    return text;
}

}  // namespace

// Numbers are copied, but the arrows, the handle and the palette are kept as pointers. Their
// arrays have to outlive the painter; the block itself need not.
CColorBar::CColorBar(const colorbarstruct* b)
    : m_screenWidth(b->screenWidth),
      m_screenHeight(b->screenHeight),
      m_max(b->pressureMax),
      m_min(b->pressureMin),
      m_rect(b->left, b->top, b->right, b->bottom),
      m_x1(b->x1),
      m_x2(b->x2),
      m_x3(b->x3),
      m_length(b->length),
      m_x4(b->x4),
      m_arrowWidth(b->arrowWidth),
      m_arrowHeight(b->arrowHeight),
      m_top(b->legendTop),
      m_bottom(b->legendBottom),
      m_bottomDown(b->bottomDown),
      m_bottomUp(b->bottomUp),
      m_topDown(b->topDown),
      m_topUp(b->topUp),
      m_handle(b->impedanceHandle),
      m_palette(b->palette)
{
}

// The block's palette counts only while a study is loaded; otherwise the shared one is used.
// Either can be null, which DrawPressureBand tests.
const COLORREF* CColorBar::Palette() const { return g_studyLoaded ? m_palette : g_cloudPalette; }

void CColorBar::DrawPressureBand(CDC* dc)
{
    // The font stays selected after this method, so labels drawn later into the same context use
    // it too.
    if (g_listFont.GetSafeHandle())
        dc->SelectObject(&g_listFont);
    const COLORREF* palette = Palette();
    // Rounded down to a multiple of 8: a length of 605 paints 600 rows. Row r takes palette entry
    // r from the bottom up, so the palette needs at least that many entries.
    const int rows = m_length / 8 * 8;
    if (palette)
        for (int r = 0; r < rows; ++r)
            dc->FillSolidRect(m_x1 + m_x2, m_bottom - r, m_x3, 1, palette[r]);
    for (POINT* arrow : {m_bottomDown, m_bottomUp, m_topDown, m_topUp})
        FillPolygon(dc, arrow, 3, RGB(0, 0, 0));
    if (g_hasImpedance && m_handle) {
        FillPolygon(dc, m_handle, 5, RGB(0, 0, 0));
        if (m_bottomDown)
            dc->TextOut(m_bottomDown[1].x + 3, m_top - 13, "0.10");
    }
    if (g_legendIsobarDrag && g_isobarMarkerDragging && m_pending && m_bottom > m_top) {
        FillPolygon(dc, m_pending, 5, RGB(0, 255, 255));
        // The marker's middle row is turned back into a pressure. With a range of 0 to 100 between
        // rows 50 and 450, each pixel is 0.25 mmHg, so row 150 reads 100 - 100 * 0.25 = 75.
        const int y = (m_pending[0].y + m_pending[3].y) / 2;
        CPen black(PS_SOLID, 1, RGB(0, 0, 0));
        CPen* old = dc->SelectObject(&black);
        dc->MoveTo(m_pending[0].x, y);
        dc->LineTo(m_pending[1].x, y);
        dc->SelectObject(old);
        const float s = (float)(m_max - m_min) / (m_bottom - m_top);
        dc->TextOut(m_pending[1].x, y, Number((int)(m_max - (y - m_top) * s)));
    }
}

// Draws a strip 10 pixels wide beside the lower arrow. Rows below split are white, the split row
// is black, and the rows above it run through the colour ramp from its last entry towards its
// first.
void CColorBar::DrawImpedanceBand(CDC* dc, int split)
{
    if (!m_bottomDown || m_length <= 0)
        return;
    const int x0 = m_bottomDown[1].x + 5;
    // Spreads the 256 ramp colours over the rows above the split. Length 600 and split 300 give
    // about 0.853, so row 301 takes entry 255 and row 598 takes entry 1. A split at or beyond the
    // top gives 0, which avoids a division by zero.
    const float f = m_length > split ? 256.0f / (m_length - split) : 0.0f;
    for (int r = 0; r < m_length; ++r) {
        COLORREF inside = RGB(255, 255, 255);
        if (r == split) {
            inside = RGB(0, 0, 0);
        } else if (r > split) {
            const int i = (int)((r - split) * f);
            if (i < 256 && g_colorRamp)
                inside = g_colorRamp[255 - i];
        }
        const bool edge = r == 0 || r == m_length - 1;
        dc->FillSolidRect(x0, m_bottom - r, 10, 1, edge ? RGB(0, 0, 0) : inside);
        // The first and last rows are wholly black already; the others get a black pixel at each
        // side to complete the frame.
        if (!edge) {
            dc->SetPixel(x0, m_bottom - r, RGB(0, 0, 0));
            dc->SetPixel(x0 + 9, m_bottom - r, RGB(0, 0, 0));
        }
    }
}

// Works in integers, then rounds a half upwards. Length 600 and range 150 give a step of 30 rows,
// so label 1 is 7.5 and becomes 8. The result is relative to the minimum, which the caller adds; a
// length of 0 gives 0.
int CColorBar::LabelValue(int i) const
{
    const int step = m_length / 20;
    const int range = m_max - m_min;
    int v = m_length ? i * step * range / m_length : 0;
    if (m_length && (double)i * step * range / m_length - v >= 0.5)
        ++v;
    return v;
}

void CColorBar::DrawPressureLabels(CDC* dc, int max, int min)
{
    // The new range is stored first because LabelValue, the marker rows and the isobar rows are
    // computed from these members.
    m_max = max;
    m_min = min;
    // Clears only the area left of the band, so the old numbers vanish while the band stays.
    dc->FillSolidRect(m_rect.left, m_rect.top, m_x1 + m_x2 - m_rect.left, m_rect.bottom - m_rect.top,
                      RGB(255, 255, 255));
    const int step = m_length / 20;
    dc->TextOut(m_x1 - 6, m_bottom, Number(min));
    for (int i = 1; i <= 19; ++i)
        dc->TextOut(m_x1, m_bottom - i * step - 6, Number(min + LabelValue(i)));
    dc->TextOut(m_x1, m_top - 6, Number(max));
}

void CColorBar::DrawIsobarKey(CDC* dc, int level)
{
    // The display settings can switch off levels 20 and 30 separately; another level would be
    // drawn regardless.
    if ((level == 20 && g_showIsobar20 != 1) || (level == 30 && g_showIsobar30 != 1))
        return;
    int y = 0;
    if (m_top > 0 && m_bottom > m_top) {
        // Here s is mmHg per pixel. With a range of 0 to 100 between rows 50 and 450 it is 0.25,
        // so level 30 falls on row 70 / 0.25 + 50 = 330.
        const float s = (float)(m_max - m_min) / (m_bottom - m_top);
        y = (int)((m_max - level) / s + m_top);
    }
    CPen pen(PS_SOLID, 1, level == 30 ? RGB(255, 0, 0) : RGB(0, 0, 0));
    CPen* old = dc->SelectObject(&pen);
    if (level == 30)
        dc->SetTextColor(RGB(255, 0, 0));
    dc->MoveTo(m_x1 + m_x2, y);
    dc->LineTo(m_x1 + m_x2 + m_x3, y);
    const CString text = Number(level);
    const int h = dc->GetTextExtent(text).cy;
    dc->TextOut(m_x1 + m_x2 + m_x3, y - (int)(0.4 * h), text);
    // Level 30 is written in red, so black is restored for whatever text follows.
    dc->SetTextColor(RGB(0, 0, 0));
    dc->SelectObject(old);
}

float CColorBar::ImpedanceAt(int y) const
{
    return ImpedanceScaleAt(y, m_top, m_bottom);
}

void CColorBar::DrawImpedanceLabels(CDC* dc, POINT* handle)
{
    if (!handle)
        return;
    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* old = dc->SelectObject(&black);
    dc->MoveTo(handle[0]);
    for (int k = 1; k < 5; ++k)
        dc->LineTo(handle[k]);
    dc->LineTo(handle[0]);
    dc->SelectObject(old);
    // Drawing the handle is also what updates the shared impedance level, taken from the row of
    // the handle's first point.
    g_impedanceLevel = ImpedanceAt(handle[0].y);
    dc->SetBkColor(RGB(255, 0, 255));
    dc->TextOut(handle[0].x - 3, handle[0].y, Number("%3.2f", g_impedanceLevel));
    dc->SetBkColor(RGB(255, 255, 255));
}

// Draws each shown marker as a blue tab to the right of the band, with its tip touching the band
// at the marker's pressure.
void CColorBar::DrawMarkIndex(CDC* dc, const int*, markdrawitem* markers)
{
    if (!markers || m_max == m_min)
        return;
    const int x0 = m_x1 + m_x2 + m_x3 + 5;
    const int d = m_screenHeight * 7 / 768;
    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    for (int i = 0; i < m_length && i < kLegendMarkerSlots; ++i) {
        markdrawitem& marker = markers[i];
        if (!marker.shown)
            continue;
        // Multiplies before dividing to keep integer precision. Level 50 in a range of 0 to 100,
        // with length 400 and bottom 450, gives row 450 - 200 = 250.
        const int row = m_bottom - ((marker.level - m_min) * m_length) / (m_max - m_min);
        // Stored before the range test, so a marker outside the legend also gets its current row
        // although it is not painted.
        marker.row = row;
        if (row < m_top || row > m_bottom)
            continue;
        const POINT p[5] = {{x0 + m_screenWidth / 1024, row - d},
                            {x0 + m_arrowWidth, row - d},
                            {x0 + m_arrowWidth, row + d},
                            {x0 + m_screenWidth / 1024, row + d},
                            {m_x1 + m_x2 + m_x3, row}};
        FillPolygon(dc, p, 5, RGB(0, 0, 255));
        CPen* old = dc->SelectObject(&black);
        dc->Polyline(p, 5);
        dc->SelectObject(old);
        dc->TextOut(x0 + m_arrowWidth + m_screenWidth * 5 / 1024, row, Number(marker.level));
    }
}

// Uses a fixed split at row 300 in place of a handle position, and does not clear the background.
void CColorBar::DrawBasic(CDC* dc, int max, int min)
{
    DrawPressureBand(dc);
    if (g_hasImpedance)
        DrawImpedanceBand(dc, 300);
    DrawPressureLabels(dc, max, min);
}

void CColorBar::DrawFull(CDC* dc, const int* valueTable, markdrawitem* markers, int max, int min,
                         POINT* handle, POINT* pendingOutline)
{
    // Both outlines are stored before any painting because DrawPressureBand reads them from the
    // members.
    m_pending = pendingOutline;
    m_handle = handle;
    dc->FillSolidRect(&m_rect, RGB(255, 255, 255));
    DrawPressureBand(dc);
    // The split is the height of the handle above the bottom: bottom 450 and handle row 300 give
    // 150.
    if (g_hasImpedance && handle)
        DrawImpedanceBand(dc, m_bottom - handle[0].y);
    // Has to precede the markers and isobar keys, which are placed by the range it stores.
    DrawPressureLabels(dc, max, min);
    if (g_hasImpedance)
        DrawImpedanceLabels(dc, handle);
    DrawMarkIndex(dc, valueTable, markers);
    DrawIsobarKey(dc, 30);
    DrawIsobarKey(dc, 20);
}

// The same sequence as DrawFull without pressure markers; a pending outline set earlier is left
// unchanged.
void CColorBar::DrawWithIsobars(CDC* dc, int max, int min, POINT* handle)
{
    m_handle = handle;
    dc->FillSolidRect(&m_rect, RGB(255, 255, 255));
    DrawPressureBand(dc);
    if (g_hasImpedance && handle)
        DrawImpedanceBand(dc, m_bottom - handle[0].y);
    DrawPressureLabels(dc, max, min);
    DrawIsobarKey(dc, 30);
    DrawIsobarKey(dc, 20);
    if (g_hasImpedance)
        DrawImpedanceLabels(dc, handle);
}
