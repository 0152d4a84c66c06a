// The newest pressures along the catheter in the anatomy diagram: the colour band inside the
// tube, the catheter line, the pressure curve and the contraction rings.
#include <algorithm>
#include <cstdlib>

#include "acquisition/display/AnatomyDiagram.h"
#include "acquisition/display/DisplayState.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CPen.h"

// Fills one colour per row into the band's bitmap and shows it twice, left and right of the gap G.
// m_bandBits must hold m_rows rows of m_bandStride bytes.
void CAnatomyDiagram::DrawBand(CDC* dc)
{
    const int S = m_m.S;
    for (int r = 0; r < m_rows; ++r) {
        // A row without a colour yet turns black.
        const COLORREF c = r < (int)g_rowColours.size() ? g_rowColours[r] : 0;
        BYTE* pixel = &m_bandBits[(size_t)r * m_bandStride];
        for (int x = 0; x < S; ++x, pixel += 3) {
            // COLORREF keeps red in its lowest byte while a 24-bit bitmap stores blue first, so
            // the bytes go in reversed.
            pixel[0] = (BYTE)((c >> 16) & 0xFF);
            pixel[1] = (BYTE)((c >> 8) & 0xFF);
            pixel[2] = (BYTE)(c & 0xFF);
        }
    }
    if (m_rows <= 0)
        return;
    const int x = m_m.X0 + m_m.A + m_m.Bi, y = m_layout.spanBottom - m_rows;
    // The strip is used when it is large enough for one half of the band; otherwise the bitmap
    // goes straight to the target twice.
    const bool strip = g_diagramStrip.IsCreated() && g_diagramStrip.width >= S && g_diagramStrip.height >= m_rows;
    for (int k = 0; k < 2; ++k) {
        const int left = k == 0 ? x : x + m_m.G + S;
        // The second half reuses what the first pass put into the strip, so the passes must stay
        // in this order.
        if (strip && k == 1) {
            dc->BitBlt(left, y, S, m_rows, &g_diagramStrip.dc, 0, 0, SRCCOPY);
        } else if (strip) {
            SetDIBitsToDevice(g_diagramStrip.dc, 0, 0, S, m_rows, 0, 0, 0, m_rows, m_bandBits.data(), &m_bandInfo,
                              DIB_RGB_COLORS);
            dc->BitBlt(left, y, S, m_rows, &g_diagramStrip.dc, 0, 0, SRCCOPY);
        } else {
            SetDIBitsToDevice(*dc, left, y, S, m_rows, 0, 0, 0, m_rows, m_bandBits.data(), &m_bandInfo,
                              DIB_RGB_COLORS);
        }
    }
}

void CAnatomyDiagram::DrawCatheterLine(CDC* dc, int x, bool dotted)
{
    const int count = m_layout.channelCount;
    // A dotted pen works only at a width of 1.
    CPen pen(dotted ? PS_DOT : PS_SOLID, 1, RGB(0, 0, 0));
    CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(x, m_layout.spanBottom);
    // g_sensorRows counts sensors from 1, so the line ends at the top sensor. A span bottom of 500
    // with rows 10 and 410 for the first and last sensor ends at row 100.
    dc->LineTo(x, (int)((float)m_layout.spanBottom - (g_sensorRows[count] - g_sensorRows[1])));
    dc->SelectObject(old);
}

void CAnatomyDiagram::BuildPressureCurve(const int* values, int, int count, int)
{
    m_controlPoints.clear();
    m_curvePoints.clear();
    // count itself is used as an index into g_sensorRows, hence one less than the table size.
    count = std::clamp(count, 0, kSensorTableSize - 1);
    for (int i = 0; i < count; ++i) {
        float row = (float)m_layout.spanBottom - (g_sensorRows[i + 1] - g_sensorRows[1]);
        if (i == count - 1)
            row = (float)m_layout.spanBottom - (g_sensorRows[count] - g_sensorRows[1]) - (float)m_layout.spanTop;
        m_controlPoints.push_back(CPoint(values[i], (int)row));
    }
    const int n = count;
    if (n < 2)
        return;
    const std::vector<CPoint>& P = m_controlPoints;
    // Runs from P[b] to P[c], with a and d only bending the curve. The weights add up to 1: at s =
    // 0 only w1 is 1, at s = 0.5 only w2. Halfway, values 10, 20, 30 and 40 give -0.625 + 11.25 +
    // 16.875 - 2.5 = 25.
    auto segment = [&](int a, int b, int c, int d) {
        for (int k = 0; k <= 10; ++k) {
            const float s = (float)k * 0.05f;
            const float w0 = 4 * s * s - s - 4 * s * s * s, w1 = 1 - 10 * s * s + 12 * s * s * s;
            const float w2 = s + 8 * s * s - 12 * s * s * s, w3 = 4 * s * s * s - 2 * s * s;
            m_curvePoints.push_back(CPoint((int)(w0 * P[a].x + w1 * P[b].x + w2 * P[c].x + w3 * P[d].x),
                                           (int)(w0 * P[a].y + w1 * P[b].y + w2 * P[c].y + w3 * P[d].y)));
        }
    };
    // The neighbours past either end wrap round; two sensors make one segment.
    segment(n - 1, 0, 1, 2 % n);
    if (n < 3)
        return;
    for (int j = 0; j + 3 < n; ++j)
        segment(j, j + 1, j + 2, j + 3);
    // With the first call and the loop this makes n - 1 segments, or 11 * (n - 1) points, where
    // the points shared by neighbouring segments occur twice.
    segment(n - 3, n - 2, n - 1, 0);
}

// The curve x0 pixels right, the segments whose end row lies strictly between low and high.
void CAnatomyDiagram::DrawCurve(CDC* dc, int x0, int low, int high)
{
    const int n = (int)m_curvePoints.size();
    CPen pen(PS_SOLID, 2, kCurveColour);
    CPen* old = dc->SelectObject(&pen);
    std::vector<POINT>& run = m_runBuffer;
    run.clear();
    auto flush = [&] {
        // A polyline needs two points, so a shorter run is dropped.
        if (run.size() >= 2)
            dc->Polyline(run.data(), (int)run.size());
        run.clear();
    };
    for (int W = 1; W < n - 2; ++W) {
        const CPoint& p = m_curvePoints[W - 1];
        const CPoint& q = m_curvePoints[W];
        if (!(low < q.y && q.y < high)) {
            flush();
            continue;
        }
        // A new run starts at the point before, even if that one lies outside the limits. With
        // limits 10 and 30, rows 8, 12, 15 and 40 draw one line through 8, 12 and 15.
        if (run.empty())
            run.push_back({x0 + p.x, p.y});
        run.push_back({x0 + q.x, q.y});
    }
    flush();
    dc->SelectObject(old);
}

// Coloured ellipses across the lumen from the last curve, narrow where the pressure is high.
void CAnatomyDiagram::DrawRings(CDC* dc)
{
    const int height = m_layout.spanBottom - m_layout.spanTop;
    m_ringPoints.clear();
    const int n = (int)m_curvePoints.size();
    // Bounds the points, and with them the ellipses drawn per frame, by the height of the diagram.
    const size_t limit = (size_t)std::max(m_rows, 0) + 1;
    for (int W = 1; W < n - 2 && m_ringPoints.size() < limit; ++W) {
        const CPoint& p = m_curvePoints[W - 1];
        const CPoint& q = m_curvePoints[W];
        if (q.y < 0 || q.y > height)
            continue;
        const int D = std::abs(q.y - p.y), dx = q.x - p.x;
        // Spreads the step in x over the rows between two points: from 10 to 16 in 3 rows gives
        // 10, 12 and 14. Two points in the same row add nothing, so D is not 0 when it divides.
        for (int c = 0; c < D && m_ringPoints.size() < limit; ++c)
            m_ringPoints.push_back(CPoint(c * dx / D + p.x, p.y + c));
    }
    const int len = (int)m_ringPoints.size();
    const int x = m_m.X0 + m_m.A + m_m.Bi, width = 2 * m_m.S + m_m.G;
    for (int c2 = 0; c2 < len; ++c2) {
        const int Y = m_layout.spanBottom - m_rows + c2, r = m_layout.spanBottom - Y;
        // The first pass has r = m_rows and is skipped, so the colour index stays between 1 and
        // m_rows - 1.
        if (!(Y < m_layout.spanBottom && r < m_rows) || r >= (int)g_rowColours.size())
            continue;
        CPen pen(PS_SOLID, 1, g_rowColours[r]);
        CBrush brush(g_rowColours[r]);
        CPen* oldPen = dc->SelectObject(&pen);
        CBrush* oldBrush = dc->SelectObject(&brush);
        // The curve starts at the lowest sensor while c2 counts rows from the top, so the points
        // are taken from the end.
        const int m = m_ringPoints[len - 1 - c2].x;
        // The inset applies on both sides: a width of 40 and an inset of 15 leave 10 pixels.
        dc->Ellipse(x + m, Y - 10, x + width - m, Y + 15);
        dc->SelectObject(oldBrush);
        dc->SelectObject(oldPen);
    }
}
