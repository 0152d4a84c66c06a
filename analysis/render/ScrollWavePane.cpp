/*
 * Paints one frame of a growing recording: the newest S samples span the plot, with the latest at
 * its right edge. Draw checks the sizes, then DrawCurves clears the pane and paints bands, labels,
 * polylines and the time axis, and DrawMarks lays the mark texts over them, so that order matters.
 * Channel c counts from the bottom band up, while the shown tables and the position names count
 * from the top. Channel data, pens and the shown table are held by pointer and must outlive the
 * pane.
 */
#include "analysis/render/ScrollWavePane.h"

#include <algorithm>

#include "analysis/render/StudyViewRender.h"
#include "analysis/studyfile/DisplayAxis.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/gdi/CBrush.h"

CScrollWavePane::CScrollWavePane(int left, int top, int right, int bottom,
                                 const std::vector<std::vector<int>>* channels, int screenWidth, int screenHeight,
                                 int channelCount, CPen* pens, const channelcolor* colors, int leadPositionsShown,
                                 const int* channelShown)
    : m_channels(channels), m_screenWidth(screenWidth), m_screenHeight(screenHeight), m_rect(left, top, right, bottom),
      m_channelCount(std::clamp(channelCount, 0, (int)kCloudSensorRowCount - 1)), m_pens(pens), m_colors(colors),
      m_leadPositionsShown(leadPositionsShown), m_channelShown(channelShown) {
    m_labelWidth = screenWidth * 100 / 1024;
    m_plotWidth = right - m_labelWidth;
    m_axisHeight = screenHeight * 40 / 768;
    m_plotRect = CRect(left + m_labelWidth, 0, right, bottom - m_axisHeight);
    m_drawWidth = m_plotWidth;
}

// c must lie in 0 to m_channelCount - 1. With 23 channels, band 0 reads entry 22 of both tables.
// An entry past the end of g_channelVisible counts as visible, and a null m_channelShown hides
// nothing.
bool CScrollWavePane::Drawn(int c) const {
    const int r = m_channelCount - 1 - c;
    const bool visible = r >= (int)g_channelVisible.size() || g_channelVisible[r];
    return visible && (!m_channelShown || m_channelShown[r]);
}

void CScrollWavePane::Draw(CDC* dc, int n, int S, const std::vector<markitem>& marks) {
    // S and the channel count are divisors further down, so a frame without them gets a plain
    // white pane.
    if (n < 1 || S < 1 || m_channelCount < 1 || m_drawWidth < 1) {
        dc->FillSolidRect(&m_rect, RGB(255, 255, 255));
        return;
    }
    DrawCurves(dc, n, S);
    DrawMarks(dc, marks, n, S);
}

void CScrollWavePane::DrawCurves(CDC* dc, int n, int S) {
    dc->FillSolidRect(&m_rect, RGB(255, 255, 255));
    if (g_paneFont)
        dc->SelectObject(g_paneFont);
    const int Lp = m_plotRect.left;
    const int Bp = m_plotRect.bottom;
    const int W = m_drawWidth;
    // The band height is a whole number: 700 pixels over 23 channels give 30, and the 10 left over
    // stay unused at the top.
    const int h = (Bp - m_plotRect.top) / m_channelCount;
    auto y = [&](int c) { return Bp - c * h; };
    auto t = [&](int c) { return y(c) - h / 2 - h / 4; };

    CWavePoints& points = m_wavePoints;
    points.Reset(Bp, W, S, m_channelCount, Lp);
    points.BuildPoints(*m_channels, n);

    CPen frame(PS_SOLID, 1, RGB(0, 0, 168));
    CPen* old = dc->SelectObject(&frame);
    dc->MoveTo(Lp, Bp);
    dc->LineTo(Lp, m_plotRect.top);
    dc->MoveTo(Lp, Bp);
    dc->LineTo(Lp + W, Bp);
    dc->SetBkMode(TRANSPARENT);
    CPen band(PS_DOT, 1, RGB(204, 204, 204));
    dc->SelectObject(&band);
    for (int c = 1; c < m_channelCount; ++c) {
        if (!Drawn(c))
            continue;
        dc->MoveTo(Lp, y(c));
        dc->LineTo(Lp + W, y(c));
    }
    for (int c = 0; c < m_channelCount; ++c) {
        const bool shown = !m_channelShown || m_channelShown[m_channelCount - 1 - c];
        dc->FillSolidRect(Lp - 12, y(c) + 2 - h, 12, 12, shown ? RGB(255, 0, 0) : RGB(204, 204, 204));
    }
    static const COLORREF groups[3] = {RGB(0, 0, 168), RGB(168, 0, 168), RGB(0, 168, 0)};
    for (int g = 0; g < 3; ++g) {
        CPen pen(PS_DOT, 1, groups[g]);
        dc->SelectObject(&pen);
        dc->SetTextColor(groups[g]);
        for (int c = g; c < m_channelCount; c += 3) {
            if (!Drawn(c))
                continue;
            CString text;
            if (m_leadPositionsShown)
                dc->TextOut(Lp + 10, y(c) - h, g_pressureSensorPositions[m_channelCount - 1 - c]);
            // Above 23 channels, the P and depth labels go on every fifth band (P1, P6, P11); the
            // newest value is still written for each drawn one.
            if (m_channelCount <= 23 || c % 5 == 0) {
                dc->MoveTo(Lp, y(c));
                dc->LineTo(Lp + 8, y(c));
                text.Format("P%d", c + 1);
                dc->TextOut(W * 5 / 1024 + m_rect.left, t(c), text);
                text.Format("%d cm", (int)g_displayDepths[c]);
                dc->TextOut(W * 35 / 1024 + m_rect.left, t(c), text);
            }
            text.Format("%d", PaneSample(*m_channels, c, (long long)n - 1));
            dc->TextOut(m_labelWidth - W * 30 / 1024, t(c), text);
        }
        // pen ends with this pass, so another pen is selected before it is destroyed.
        dc->SelectObject(&frame);
    }
    dc->SetTextColor(RGB(0, 0, 0));
    const int count = points.PointCount();
    for (int c = 0; c < m_channelCount; ++c) {
        if (!Drawn(c))
            continue;
        dc->SelectObject(&m_pens[c]);
        dc->Polyline(points.GetPoints()[c].data(), count);
    }
    CPen axis(PS_SOLID, 1, RGB(0, 0, 0));
    dc->SelectObject(&axis);
    const int first = n > S ? n - S : 0;
    const int last = n > S ? n - 1 : n;
    // The first tick is the first multiple of 20 in the window: n = 1005 and S = 600 start at 405,
    // and (405 + 19) / 20 * 20 = 420.
    for (int s = (first + 19) / 20 * 20; s <= last; s += 20) {
        // Until S samples exist, the trace reaches back from the right edge: with W = 900, S = 600
        // and n = 300, sample 0 lies 450 pixels left of it. The product is taken in 64 bits so
        // that it cannot overflow an int.
        const int x = n > S ? (int)((long long)(s - n + S) * W / S) + m_labelWidth
                            : m_labelWidth + W + (int)((long long)(s - n) * W / S);
        // Samples count 20 to the second, so labels come every 5 seconds.
        if (s % 100 == 0) {
            dc->TextOut(x - 30, Bp + 18, FormatTimeLabel(s / 20));
            dc->MoveTo(x, Bp);
            dc->LineTo(x, Bp + 10);
        } else {
            dc->MoveTo(x, Bp);
            dc->LineTo(x, Bp + 7);
        }
    }
    dc->SelectObject(old);
}

void CScrollWavePane::DrawMarks(CDC* dc, const std::vector<markitem>& marks, int n, int S) {
    const int W = m_drawWidth;
    const int first = n > S ? n - S : 0;
    const int last = n > S ? n : S;
    dc->SetBkMode(TRANSPARENT);
    for (const markitem& mark : marks) {
        // The window test uses the mark's own sample, while its entries are placed by theirs.
        if (!mark.m_inUse || mark.m_sample < first || mark.m_sample > last)
            continue;
        for (const markstruct& e : mark.m_annotations) {
            CString text = e.m_kind;
            if (text == "其它")
                text = e.m_kind + "-" + mark.m_text;
            const int x = (int)((double)e.m_sample / S * W + W - (double)n / S * W + m_labelWidth);
            DrawEntryText(dc, x, e, text);
        }
    }
}

CString CScrollWavePane::FormatTimeLabel(int seconds) {
    m_label = FormatPaneTimeLabel(seconds);
    return m_label;
}
