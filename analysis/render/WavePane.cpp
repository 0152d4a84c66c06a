/*
 * Paints a pane from samples, pens and colours it only points to. Draw clears it, DrawCurves lays
 * out the bands and gives CWavePoints the window's end, and DrawMarks places the annotations. N is
 * the sample count, S the samples across the plot and F the scroll offset in pixels. While N is at
 * most S, F has no effect; beyond that F picks the window, and both drawing methods must derive
 * the same one.
 */
#include "analysis/render/WavePane.h"

#include <algorithm>

#include "analysis/render/StudyViewRender.h"
#include "analysis/render/WavePoints.h"
#include "analysis/studyfile/DisplayAxis.h"

// The pointers are kept, so the samples, pens and colours must outlive the pane; pens and colors
// need an entry for each channel left after the clamp.
CWavePane::CWavePane(int left, int top, int right, int bottom, const std::vector<std::vector<int>>* channels,
                     int screenWidth, int screenHeight, int channelCount, CPen* pens, const channelcolor* colors)
    : m_channels(channels), m_screenWidth(screenWidth), m_screenHeight(screenHeight), m_rect(left, top, right, bottom),
      m_channelCount(std::clamp(channelCount, 0, (int)kCloudSensorRowCount - 1)), m_pens(pens), m_colors(colors) {
    m_labelWidth = screenWidth * 100 / 1024;
    m_plotWidth = right - m_labelWidth;
    m_axisHeight = screenHeight * 40 / 768;
    m_plotRect = CRect(left + m_labelWidth, 0, right, bottom - m_axisHeight);
    m_drawWidth = m_plotWidth;
}

void CWavePane::Draw(CDC* dc, int N, int F, int S, const std::vector<markitem>& marks) {
    dc->FillSolidRect(&m_rect, RGB(255, 255, 255));
    // S, the channel count and the width are divisors below; a pane that stops here stays white.
    if (S < 1 || m_channelCount < 1 || m_drawWidth < 1)
        return;
    DrawCurves(dc, N, S, F);
    DrawMarks(dc, F, marks, N, S);
}

void CWavePane::DrawCurves(CDC* dc, int N, int S, int F) {
    const int Lp = m_plotRect.left;
    const int Bp = m_plotRect.bottom;
    const int W = m_drawWidth;
    const int h = (Bp - m_plotRect.top) / m_channelCount;
    // Sample just after the right edge. With W 1000, S 600 and F 500 it is 1.5 * 600 = 900, so the
    // window starts at 300.
    const double end = N > S ? (double)(F + W) / W * S : (double)N;
    CWavePoints points(Bp, W, S, m_channelCount, Lp);
    points.BuildPoints(*m_channels, N > S ? (int)end : N);

    CPen frame(PS_SOLID, 1, RGB(0, 0, 255));
    CPen dotted(PS_DOT, 1, RGB(0, 0, 255));
    CPen* old = dc->SelectObject(&frame);
    dc->MoveTo(Lp, Bp);
    dc->LineTo(Lp, m_plotRect.top);
    dc->MoveTo(Lp, Bp);
    dc->LineTo(Lp + W, Bp);
    dc->SelectObject(&dotted);
    for (int i = 1; i <= m_channelCount; ++i) {
        dc->MoveTo(Lp, Bp - i * h);
        dc->LineTo(Lp + W, Bp - i * h);
    }
    const long long newest = N > S ? (long long)(end - 1) : (long long)N - 1;
    for (int c = 0; c < m_channelCount; ++c) {
        dc->SelectObject(&m_pens[c]);
        dc->SetTextColor(RGB(m_colors[c].red, m_colors[c].green, m_colors[c].blue));
        dc->MoveTo(Lp, Bp - c * h);
        dc->LineTo(Lp + 8, Bp - c * h);
        const int y = Bp - c * h - h / 2 - h / 4;
        CString text;
        text.Format("P%d", c + 1);
        dc->TextOut(m_screenWidth * 5 / 1024 + m_rect.left, y, text);
        text.Format("%d cm", (int)g_displayDepths[c]);
        dc->TextOut(m_screenWidth * 35 / 1024 + m_rect.left, y, text);
        text.Format("%d", PaneSample(*m_channels, c, newest));
        dc->TextOut(m_labelWidth - m_screenWidth * 25 / 1024, y, text);
    }
    const int count = points.PointCount();
    for (int c = 0; c < m_channelCount; ++c) {
        dc->SelectObject(&m_pens[c]);
        dc->Polyline(points.GetPoints()[c].data(), count);
    }
    const double first = N > S ? end - S : 0.0;
    const double last = N > S ? end : (double)N;
    // The first sample is rounded up to a multiple of 100: 250 gives 300, labelled 300 / 20 = 15.
    for (long long s = ((long long)first + 99) / 100 * 100; s < last; s += 100) {
        const int x = N > S ? (int)(m_labelWidth + W + (s - end) / S * W)
                            : (int)(m_labelWidth + W + (double)(s - N) / S * W);
        dc->MoveTo(x, Bp);
        dc->LineTo(x, Bp + 10);
        CString text;
        text.Format("%d", (int)(s / 20));
        dc->TextOut(x, Bp + 18, text);
    }
    // GDI cannot delete a pen that is still selected, and frame and dotted are destroyed on
    // return.
    dc->SelectObject(old);
}

void CWavePane::DrawMarks(CDC* dc, int F, const std::vector<markitem>& marks, int N, int S) {
    const int W = m_drawWidth;
    const int start = N > S ? (int)((float)F / W * S) : 0;
    dc->SetBkMode(TRANSPARENT);
    for (const markitem& mark : marks) {
        if (!mark.m_inUse || mark.m_sample < start || mark.m_sample > start + S)
            continue;
        for (const markstruct& e : mark.m_annotations) {
            // Matches the curves' mapping: with W 1000, S 600 and F 500, sample 600 lands 1000 -
            // 500 = 500 pixels into the plot.
            const int x = N > S ? (int)((double)e.m_sample / S * W - F + m_labelWidth)
                                : (int)((double)e.m_sample / S * W + W - (double)N / S * W + m_labelWidth);
            DrawEntryText(dc, x, e, e.m_kind);
        }
    }
}
