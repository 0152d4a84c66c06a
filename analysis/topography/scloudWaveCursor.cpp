// The measuring cursor of the waveform page: the pointer line with its time, the ruler with
// the time between the two lines (free or locked to the pointer), and each channel's pressure
// at the pointer.
#include <algorithm>
#include <cmath>

#include "analysis/render/RenderSettings.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/topography/CloudWindowState.h"
#include "analysis/topography/scloud.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CPen.h"
#include "platform/ui/Cursor.h"

namespace {

// A text centred on x.
void CentredText(CDC* dc, int x, int y, const CString& text)
{
    dc->TextOut(x - dc->GetTextExtent(text).cx / 2, y, text);
}

}  // namespace

// Pointer positions are kept in the page's own coordinates.
void scloud::MoveOnWavePage(CPoint point)
{
    const int x = point.x - m_wavePageRect.left, y = point.y - m_wavePageRect.top;
    // The label column, the time axis below m_waveBottom and anything off the page count as
    // outside the plot.
    if (x > m_waveLeft && x < m_wavePageRect.Width() && y >= 0 && y <= m_waveBottom) {
        m_wavePointer = CPoint(x, y);
        m_wavePointerInPlot = true;
        UpdateZoomCursor();
        const bool zoomTool = g_zoomInTool || g_zoomOutTool;
        // With a zoom tool on, the cursor stays as UpdateZoomCursor leaves it. The sizing cursor
        // shows on the ruler's exact pixel, the same one on which PressWaveRuler starts a drag.
        if (!zoomTool)
            SetCursor(LoadCursor(nullptr, g_normalMouseMode && x == m_waveRulerX ? IDC_SIZEWE : IDC_ARROW));
        if (m_waveRulerDrag) {
            m_waveRulerX = x;
            m_waveRulerY = y;
        }
        if (zoomTool) {
            g_zoomDragEnd = CPoint(x, m_waveBottom);
            g_zoomEndSample = SampleAtZoomX(g_zoomDragEnd);
        }
        DrawWaveform();
    } else if (m_wavePointerInPlot) {
        // Cleared before the redraw, because DrawWaveform draws the pointer lines only while the
        // flag is set. Further moves outside the plot then cause no drawing.
        m_wavePointerInPlot = false;
        DrawWaveform();
    }
}

// Channel d's pressure at the fractional sample f, interpolated while samples are fewer than
// pixels; indexes outside the channel's samples take the nearest one.
int scloud::WaveValueAt(int channel, double f) const
{
    if (channel < 0 || channel >= (int)g_pressureVectors.size() || g_pressureVectors[channel].empty())
        return 0;
    const std::vector<int>& v = g_pressureVectors[channel];
    const int last = std::min(m_sampleCount, (int)v.size()) - 1;
    if (last < 0)
        return 0;
    const double s = m_wavePlotWidth > 0 ? (double)m_waveWindowLength / m_wavePlotWidth : 1.0;
    if (s >= 1)
        return v[std::clamp((int)f, 0, last)];
    // Keeps v[i + 1] below in range: past this test f is less than last, so i is at most last - 1.
    if (f >= last)
        return v[last];
    const int i = std::max((int)f, 0);
    // Halfway between 10 and 13 gives 11.5, returned as 11, since the cast drops the fraction.
    return (int)(v[i] + (v[i + 1] - v[i]) * (f - i));
}

// DrawWaveform calls this after it has set m_waveDurationRect, which the texts here step around.
// It is more than drawing: the ruler's position and its offsets from the pointer are updated on
// the way.
void scloud::DrawWaveMarks(CDC* dc, const std::vector<float>& rowTable)
{
    const int n = m_channelCount;
    m_wavePlotLeft = m_waveClientRect.left + m_waveLeft;
    m_wavePlotTop = m_waveClientRect.top;
    m_wavePlotBottom = m_waveClientRect.bottom - m_waveAxisHeight;
    if (n <= 0 || m_wavePlotWidth <= 0)
        return;
    const int rowH = (m_wavePlotBottom - m_wavePlotTop) / n;
    const double s = (double)m_waveWindowLength / m_wavePlotWidth;
    const int x = m_wavePointer.x;
    if (x < m_wavePlotLeft || x >= m_wavePlotLeft + m_wavePlotWidth)
        return;

    CPen pointerPen(PS_SOLID, 2, RGB(240, 60, 30));
    CPen* oldPen = dc->SelectObject(&pointerPen);
    dc->MoveTo(x, m_wavePlotBottom);
    dc->LineTo(x, m_wavePlotTop);
    // The scroll position is in pixels, so it is added before scaling to samples. At 2 samples per
    // pixel, a pointer 50 pixels into the plot with scroll 100 is on sample 300, and 300 / 20
    // gives 15 seconds. The integer division shows whole seconds only.
    const int sP = (int)((x - m_wavePlotLeft + m_waveScrollPos) * s);
    const COLORREF oldColour = dc->SetTextColor(RGB(255, 0, 0));
    const int oldMode = dc->SetBkMode(OPAQUE);
    const COLORREF oldBack = dc->SetBkColor(RGB(255, 255, 0));
    // The times at the top of the plot go below the page duration where they would cover it.
    int timesBottom = 0;
    auto timeAt = [&](int left, const CString& text) {
        const CSize size = dc->GetTextExtent(text);
        const bool covers = left < m_waveDurationRect.right && left + size.cx > m_waveDurationRect.left;
        const int top = covers ? m_waveDurationRect.bottom : 0;
        dc->TextOut(left, top, text);
        timesBottom = std::max(timesBottom, top + size.cy);
    };
    timeAt(x + 4, FormatTimeText(sP / 20));

    if (g_normalMouseMode) {
        CPen rulerPen(PS_SOLID, 2, RGB(255, 0, 0));
        CPen connectorPen(PS_DASHDOTDOT, 1, RGB(0, 255, 204));
        const int connectorY = m_wavePlotTop + 30;
        int xr;
        double difference;
        if (!m_rulerLocked) {
            if (m_waveRulerDrag)
                m_waveRulerX = x;
            m_waveRulerX = std::max(m_waveRulerX, m_wavePlotLeft);
            xr = m_waveRulerX;
            const int sR = (int)((xr - m_wavePlotLeft + m_waveScrollPos) * s);
            timeAt(xr, FormatTimeText(sR / 20));
            difference = std::abs(sR - sP) / 20.0;
            // Each drawing with a free ruler stores its distance from the pointer, negative when
            // the ruler is on the left, so locking keeps the gap last seen. The difference is
            // divided by 20.0 to keep fractions: 47 samples are 2.35 seconds.
            m_rulerOffsetSamples = sR - sP;
            m_rulerOffsetPixels = xr - x;
        } else {
            // A locked ruler follows the pointer at the stored pixel distance. Stopping at the
            // plot's left edge moves only the line; the time difference still comes from the
            // stored samples.
            xr = std::max(x + m_rulerOffsetPixels, m_wavePlotLeft);
            timeAt(xr, FormatTimeText((sP + m_rulerOffsetSamples) / 20));
            difference = std::abs(m_rulerOffsetSamples) / 20.0;
        }
        dc->SelectObject(&rulerPen);
        dc->MoveTo(xr, m_wavePlotBottom);
        dc->LineTo(xr, m_wavePlotTop);
        dc->SelectObject(&connectorPen);
        dc->MoveTo(xr, connectorY);
        dc->LineTo(x, connectorY);
        // Centred midway between the two lines, and pushed down when the times above reach lower
        // than the connector's usual text height.
        CentredText(dc, std::min(xr, x) + std::abs(xr - x) / 2, std::max(connectorY - 5, timesBottom),
                    FormatTimeText(difference));
        const bool covers = x - 12 < m_waveDurationRect.right && x + 12 > m_waveDurationRect.left;
        DrawMarkerBitmap(dc, m_rulerLocked ? 1 : 0, x - 12, covers ? m_waveDurationRect.bottom : 0);
    }
    m_wavePointerDrawn = m_wavePointer;

    // The same position as sP but with its fraction kept, which WaveValueAt needs to interpolate.
    const double f = (x - m_wavePlotLeft + m_waveScrollPos) * s;
    dc->SetTextColor(RGB(0, 0, 255));
    const int valueX = m_wavePlotLeft - m_screenWidth * 30 / 1024;
    const bool equalRows = n >= 24 || !m_waveWeightedRows;
    for (int d = 0; d < n; ++d) {
        // Rows count from the bottom and the shown flags from the top: with 8 channels, row 0 has
        // flag 7.
        const int entry = n - 1 - d;
        if (entry >= (int)m_channelShown.size() || !m_channelShown[entry])
            continue;
        // Both cases match the label heights used by WaveColumn::LabelY, so a value stands level
        // with its channel's label. With equal rows of 20 pixels and the plot's bottom at 600, row
        // 2 is written at 600 - 40 - 10 - 5 = 545.
        const int y = equalRows || d >= (int)rowTable.size() ? m_wavePlotBottom - d * rowH - rowH / 2 - rowH / 4
                                                              : (int)rowTable[d] - 15;
        CString value;
        value.Format("%d", WaveValueAt(d, f));
        dc->TextOut(valueX, y, value);
    }
    const int shown = (int)((m_waveScrollPos + m_wavePointerDrawn.x - m_wavePlotLeft) * s);
    dc->TextOut(m_wavePlotLeft - m_screenWidth * 50 / 1024, m_wavePlotBottom, "[" + FormatTimeText(shown / 20) + "]");

    // The memory DC lives on between drawings, so the opaque yellow background and the text colour
    // must not stay behind in it.
    dc->SetBkColor(oldBack);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColour);
    dc->SelectObject(oldPen);
}

// The ruler's lock marker, 17 by 17 pixels: a padlock, open (kind 0) or closed.
void scloud::DrawMarkerBitmap(CDC* dc, int kind, int x, int y)
{
    constexpr int kSize = 17;
    CDC memory;
    memory.CreateCompatibleDC(dc);
    CBitmap bitmap;
    // Made compatible with dc, not with the new memory DC, whose initial bitmap is monochrome and
    // would cost the marker its colours.
    bitmap.CreateCompatibleBitmap(dc, kSize, kSize);
    CBitmap* oldBitmap = memory.SelectObject(&bitmap);
    memory.FillSolidRect(0, 0, kSize, kSize, RGB(255, 255, 255));
    CPen shackle(PS_SOLID, 2, RGB(0, 0, 0));
    CPen* oldPen = memory.SelectObject(&shackle);
    // The open shackle's right leg stands at 14, beside the body, and ends above it; the closed
    // one stands at 11 and reaches the body's top at 8.
    const int right = kind == 0 ? 15 : 12;
    memory.MoveTo(4, 8);
    memory.LineTo(4, 3);
    memory.LineTo(right - 1, 3);
    memory.LineTo(right - 1, kind == 0 ? 5 : 8);
    memory.SelectObject(oldPen);
    memory.FillSolidRect(2, 8, 12, 8, kind == 0 ? RGB(0, 160, 0) : RGB(200, 0, 0));
    dc->BitBlt(x, y, kSize, kSize, &memory, 0, 0, SRCCOPY);
    // The bitmap is destroyed before the memory DC and cannot be deleted while selected into it.
    memory.SelectObject(oldBitmap);
}
