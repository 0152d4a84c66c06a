// Oesophageal view: sensor labels with the chosen channels' values, and the pressure profile
// of one column with its optional 3-D contraction picture.
#include <algorithm>

#include "analysis/render/CAnatomyDiagram.h"
#include "analysis/render/RenderSettings.h"
#include "analysis/render/diagramstate.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/gdi/CBrush.h"

// Writes the sensor names and pressures beside the oesophageal diagram and strokes the pressure
// curve of one image column. Both drawing methods turn the column into a sample index with
// ProfileColumn and read the table through ColumnSample, which gives 0 for an unknown channel and
// holds the index inside the table. They share m_profileValues: DrawSensorLabels fills it with
// pressures to print, DrawEsophagusProfile overwrites its front entries with pixel offsets for
// BuildProfileCurve, so its content depends on which ran last. StrokeProfileCurve then draws the
// built points, as a single curve or as two mirrored walls.
int CAnatomyDiagram::ColumnSample(int i, int s)
{
    if (i < 0 || i >= kColumnSampleChannels)
        return 0;
    return g_columnSamples[i][std::clamp(s, 0, kColumnSampleColumns - 1)];
}

int CAnatomyDiagram::ProfileColumn(int column) const
{
    return column > 0 && column < m_imageWidth ? column : 0;
}

void CAnatomyDiagram::DrawSensorLabels(CDC* dc, int column)
{
    const int n = std::min(m_channelCount, kCloudSensorRowCount);
    if (g_hrmDisplay.pressureCurve) {
        const int s = ProfileColumn(column);
        // Stored in reverse: with n = 36, channel 0 goes to entry 35. The labels read entry n - 1
        // - r, so row r gets channel r back.
        for (int i = 0; i < n && i < (int)m_profileValues.size(); ++i)
            m_profileValues[n - 1 - i] = ColumnSample(i, s);
    }
    if (g_channelVisible.empty())
        return;
    const COLORREF colours[3] = {RGB(0, 0, 168), RGB(168, 0, 168), RGB(0, 168, 0)};
    // Where the label boxes reach into the value column (a narrow diagram), the values and the
    // channel names move right of the boxes.
    const int boxesRight = RightWallX() + m_handleSpacing + 5 + 2 * m_handleHalf + 50;
    const int valueX = std::max(m_rect.right - U(45) - 30, boxesRight + 2);
    // The names stay 28 pixels right of the values until "P36" would cross the right edge. That
    // limit wins, so xText can end up left of valueX, and m_valueColumnX takes the smaller of the
    // two.
    const int xText = std::min(std::max(m_rect.right - U(45), valueX + 28),
                               (int)m_rect.right - dc->GetTextExtent("P36").cx);
    const int xLine = RightWallX() + m_handleSpacing + m_handleHalf;
    m_valueColumnX = std::min(valueX, xText);
    CString text;
    // Each pass takes every third row, so neighbouring sensors differ in colour and one pen serves
    // a whole pass.
    for (int pass = 0; pass < 3; ++pass) {
        CPen pen(PS_DOT, 1, colours[pass]);
        CPen* oldPen = dc->SelectObject(&pen);
        dc->SetTextColor(colours[pass]);
        for (int r = pass; r < n; r += 3) {
            if (n - 1 - r >= (int)g_channelVisible.size() || !g_channelVisible[n - 1 - r])
                continue;
            const float y = (float)m_pressureBottom - (g_cloudSensorRows[r] - g_cloudSensorRows[0]);
            // Only every fifth row is named: r = 0 gives P1, r = 5 gives P6.
            if (r % 5 == 0) {
                text.Format("P%d", r + 1);
                AddLabel(dc, xText, (int)(y - 10), text, 1);
                dc->MoveTo(xLine, (int)y);
                dc->LineTo(m_originX + 20, (int)y);
            }
            if (m_pValueFlags && m_pValueFlags[n - 1 - r]) {
                text.Format("%d", m_profileValues[n - 1 - r]);
                AddLabel(dc, valueX, (int)(y - 8), text, 1);
                m_labels.back().floor = valueX - 2;
            }
        }
        dc->SelectObject(oldPen);
    }
}

void CAnatomyDiagram::DrawEsophagusProfile(CDC* dc, const diagramstate* st, int column, int colourColumn,
                                           int midX)
{
    if (!g_hrmDisplay.pressureCurve || !m_pValueFlags)
        return;
    const int n = std::min(m_channelCount, (int)m_profileValues.size());
    const int T = m_pressureTop, B = m_pressureBottom, xL = LeftWallX();
    const int xA = xL + m_stripOffset, xB = xL + m_stripOffset + 2 * m_stripWidth + m_lumenWidth;
    // Pixels per unit of pressure, chosen so that 100 ends one pixel short of the mid line. With
    // midX - xA = 41, q is 0.4: a sample of 50 gives 20 pixels, and 100 or more stays at 40.
    const double q = (midX - xA - 1) / 100.0;
    const int s = ProfileColumn(column);
    // One offset per flagged channel, as many as there are channels.
    std::vector<int> offsets;
    for (int i = 0; i < n; ++i) {
        if (!m_pValueFlags[n - 1 - i])
            continue;
        const int p = ColumnSample(i, s);
        offsets.push_back(p >= 100 ? (int)(100 * q) : p < -10 ? -10 : (int)(p * q));
    }
    const int k = (int)offsets.size();
    // Packs the flagged channels into the first k entries, again in reverse. k never exceeds the
    // vector's size, because n is limited by it.
    for (int j = 0; j < k; ++j)
        m_profileValues[k - 1 - j] = offsets[j];
    BuildProfileCurve(m_profileValues.data(), m_imageHeight, k, false);
    if (m_curvePointCount < 3)
        return;
    const CPoint* c = m_curvePoints.data();
    if (g_hrmDisplay.view3D) {
        CPen wall(PS_SOLID, 2, RGB(168, 0, 168));
        CPen* oldPen = dc->SelectObject(&wall);
        std::vector<CPoint> discs;  // one point per row the curve covers
        StrokeProfileCurve(dc, xA, 1, T, T - T / 2, B - T / 2);
        StrokeProfileCurve(dc, xB, -1, T, T - T / 2, B - T / 2);
        for (int j = 1; j <= m_curvePointCount - 3; ++j) {
            const CPoint pj = c[j], pi = c[j - 1];
            if (pj.y >= T / 2 && pj.y <= B - T / 2) {
                const int m = std::abs(pj.y - pi.y), dx = pj.x - pi.x;
                // Interpolates x over the rows between two points: from (10, 60) to (14, 64) it
                // adds x = 10, 11, 12, 13, and the next segment adds the end point. Points on the
                // same row give m = 0, so the division is never reached.
                for (int t = 0; t < m; ++t)
                    discs.emplace_back(pi.x + t * dx / m, pi.y + t);
            }
        }
        dc->SelectObject(oldPen);
        const COLORREF* colors = st ? st->colorBuffer : nullptr;
        const int cx = std::clamp(colourColumn, 0, std::max(m_imageWidth - 1, 0));
        for (int m = 0; colors && m < (int)discs.size(); ++m) {
            // The index in discs sets the row, counted down from the tube's top; the y stored with
            // the point is not used.
            const int y = TubeTop() + m;
            if (y >= B || B - 1 - y < 0)
                break;
            const COLORREF colour = colors[(size_t)ColorRowAt(y) * m_imageWidth + cx];
            CPen pen(PS_SOLID, 1, colour);
            CBrush brush(colour);
            CPen* previousPen = dc->SelectObject(&pen);
            CBrush* previousBrush = dc->SelectObject(&brush);
            // Each ellipse is 25 rows high and covers most of the one before, leaving a thin band
            // of each row's colour. Its sides move inwards by the offset, so a higher pressure
            // narrows the tube.
            dc->Ellipse(xA + discs[m].x, y - 10, xB - discs[m].x, y + 15);
            dc->SelectObject(previousPen);
            dc->SelectObject(previousBrush);
        }
    }
    CPen line(PS_SOLID, 2, RGB(168, 0, 168));
    CPen* oldPen = dc->SelectObject(&line);
    StrokeProfileCurve(dc, midX, 1, T, T / 2, B - T / 2);
    dc->SelectObject(oldPen);
}

void CAnatomyDiagram::StrokeProfileCurve(CDC* dc, int x0, int xSign, int y0, int low, int high) const
{
    const CPoint* c = m_curvePoints.data();
    std::vector<POINT> run;
    auto flush = [&] {
        if (run.size() >= 2)
            dc->Polyline(run.data(), (int)run.size());
        run.clear();
    };
    for (int j = 1; j <= m_curvePointCount - 3; ++j) {
        if (c[j].y < low || c[j].y > high) {
            flush();
            continue;
        }
        // A run starts from the point before the first one inside the limits, even if that point
        // lies outside them, so the curve enters the band without a gap.
        if (run.empty())
            run.push_back({x0 + xSign * c[j - 1].x, y0 + c[j - 1].y});
        run.push_back({x0 + xSign * c[j].x, y0 + c[j].y});
    }
    flush();
}
