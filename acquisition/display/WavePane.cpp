/*
 * Paints one stretch of the recorded samples: the curves with their labels, a time axis and the
 * marks. The scroll position counts pixels at a scale of span samples to one plot width.
 * DrawCurves turns it into an end sample and has the shared point builder place the samples before
 * it. DrawMarks derives the same stretch on its own, so a change to one mapping must be made in
 * the other. When the recording fits into the span, scrolling is ignored and the newest sample
 * stands at the right.
 */
#include "acquisition/display/WavePane.h"

#include <algorithm>

#include "acquisition/device/DeviceState.h"
#include "acquisition/device/RecordingState.h"
#include "acquisition/display/DisplayState.h"
#include "acquisition/shell/ShellGlobals.h"

// The buffers, pens and styles are kept as pointers and must outlive the pane, with a pen and a
// style for every channel. The point builder gets placeholder geometry, which DrawCurves replaces
// before building.
CWavePane::CWavePane(int left, int top, int right, int bottom, std::vector<std::vector<int>>* buffers,
                     int screenWidth, int screenHeight, int channelCount, CPen* channelPens,
                     const channelstyle* channelStyles)
    : WavePaneGeometry(left, top, right, bottom, screenWidth, screenHeight, channelCount), m_channelBuffers(buffers),
      m_channelPens(channelPens), m_channelStyles(channelStyles), m_points(0, 1, 1, 0, 0)
{
    m_axisPen.CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
    m_gridPen.CreatePen(PS_DOT, 1, RGB(0, 0, 255));
}

void CWavePane::Draw(CDC* dc, int count, int scrollPos, int span)
{
    dc->FillSolidRect(&m_rect, RGB(255, 255, 255));
    // DrawCurves divides by the channel count, so zero channels must stop here, after the
    // background has been cleared.
    if (!m_channelBuffers || m_channelBuffers->empty() || span <= 0 || m_channelCount == 0)
        return;
    DrawCurves(dc, count, span, scrollPos);
    DrawMarks(dc, scrollPos, count, span);
}

void CWavePane::DrawCurves(CDC* dc, int count, int span, int scrollPos)
{
    const int n = m_channelCount;
    const int rowH = (m_baseline - m_plotTop) / n;
    // With a span of 1200, a plot width of 600 and scroll position 325, end is 1200 * 925 / 600 =
    // 1850 and samples 650 to 1849 are shown.
    const double end = (double)span * (scrollPos + m_plotWidth) / std::max(m_plotWidth, 1);
    const bool scrolled = span < count;
    m_points.Reset(m_baseline, m_plotWidth, span, n, m_plotLeft);
    const int placed = m_points.BuildPoints(*m_channelBuffers, scrolled ? (int)end : count);
    const int shownSample = scrolled ? (int)(end - 1) : count - 1;

    CFont* oldFont = dc->SelectObject(&g_listFont);
    CPen* oldPen = dc->SelectObject(&m_axisPen);
    DrawAxes(dc);
    dc->SelectObject(&m_gridPen);
    for (int h = 1; h <= n; ++h) {
        dc->MoveTo(m_plotLeft, m_baseline - h * rowH);
        dc->LineTo(m_plotLeft + m_plotWidth, m_baseline - h * rowH);
    }
    dc->SetBkMode(TRANSPARENT);
    const auto& points = m_points.GetPoints();
    for (int l = 0; l < n && l < (int)m_channelBuffers->size(); ++l) {
        dc->SelectObject(&m_channelPens[l]);
        const channelstyle& style = m_channelStyles[l];
        dc->SetTextColor(RGB(style.red, style.green, style.blue));
        const std::vector<int>& buffer = (*m_channelBuffers)[l];
        // The value printed is that of the last sample in view, or 0 where the channel's buffer
        // doesn't reach that far.
        DrawChannelLabel(dc, l, rowH, m_screenWidth, m_margin - m_screenWidth * 25 / 1024,
                         shownSample >= 0 && shownSample < (int)buffer.size() ? buffer[shownSample] : 0);
        if (placed > 0)
            dc->Polyline(points[l].data(), placed);
    }
    dc->SetTextColor(RGB(0, 0, 0));
    dc->SelectObject(&m_axisPen);
    auto label = [&](int t, int x) {
        dc->MoveTo(x, m_baseline);
        dc->LineTo(x, m_baseline + 10);
        CString text;
        // Ticks stand 100 samples apart, so their labels rise by 5.
        text.Format("%d", t / 20);
        dc->TextOut(x, m_baseline + 18, text);
    };
    if (scrolled && end <= span) {
        for (int t = 0; t <= end; t += 100)
            label(t, (int)(m_margin + m_plotWidth + (t - end) / span * m_plotWidth));
    } else if (scrolled) {
        // Rounds the first sample up to a multiple of 100: 650 becomes 700, whose tick lies (1200
        // + 700 - 1850) / 1200 * 600 = 25 pixels right of the margin.
        for (int t = ((int)(end - span) + 99) / 100 * 100; t < count; t += 100)
            label(t, (int)((span + t - end) / span * m_plotWidth + m_margin));
    } else {
        for (int t = 0; t < count; t += 100)
            label(t, (int)(m_margin + m_plotWidth + (double)(t - count) / span * m_plotWidth));
    }
    // The old pen and font go back in so that the context doesn't keep this pane's pens selected.
    dc->SelectObject(oldPen);
    dc->SelectObject(oldFont);
}

void CWavePane::DrawMarks(CDC* dc, int scrollPos, int count, int span)
{
    const int width = std::max(m_markAreaWidth, 1);
    const int lo = count > span ? (int)(span * ((double)scrollPos / width)) : 0;
    const int hi = count > span ? lo + span : span;
    DrawMarkLabels(
        dc, lo, hi, RGB(100, 150, 200),
        [&](int sample) {
            // Sample 700 at scroll position 325 falls at 350 - 325 = 25 pixels past the margin,
            // the same column as its tick.
            return count > span ? (int)((double)sample / span * width - scrollPos + m_margin)
                                : (int)((double)sample / span * width + width - (double)count / span * width + m_margin);
        },
        [](const eventslot& slot) { return slot.name; });
}
