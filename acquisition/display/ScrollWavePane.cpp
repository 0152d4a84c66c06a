#include "acquisition/display/ScrollWavePane.h"

#include <algorithm>

#include "acquisition/device/DeviceState.h"
#include "acquisition/device/RecordingState.h"
#include "acquisition/device/StudyState.h"
#include "acquisition/device/WaterSystem.h"
#include "acquisition/display/DisplayState.h"
#include "acquisition/shell/ShellGlobals.h"

namespace {

const COLORREF kGroupColours[3] = {RGB(0, 0, 168), RGB(168, 0, 168), RGB(0, 168, 0)};
const COLORREF kMarkColour = RGB(100, 150, 200);

} // namespace

CScrollWavePane::CScrollWavePane(int left, int top, int right, int bottom, std::vector<std::vector<int>>* buffers,
                                 int screenWidth, int screenHeight, int channelCount, CPen* channelPens,
                                 const channelstyle* channelStyles, int samplesPerSecond, bool absoluteTime)
    : WavePaneGeometry(left, top, right, bottom, screenWidth, screenHeight, channelCount), m_channelBuffers(buffers),
      m_channelPens(channelPens), m_channelStyles(channelStyles), m_samplesPerSecond(std::max(samplesPerSecond, 1)),
      m_absoluteTime(absoluteTime), m_points(0, 1, 1, 0, 0), m_rise(m_channelCount, 0.0f),
      m_riseMarked(m_channelCount, 0)
{
    m_axisPen.CreatePen(PS_SOLID, 1, RGB(0, 0, 168));
    m_gridPen.CreatePen(PS_DOT, 1, RGB(204, 204, 204));
    for (int g = 0; g < 3; ++g)
        m_groupPens[g].CreatePen(PS_DOT, 1, kGroupColours[g]);
}

bool CScrollWavePane::Visible(int channel) const
{
    const int flag = m_channelCount - 1 - channel;
    return flag >= 0 && flag < (int)g_channelShownFlags.size() ? g_channelShownFlags[flag] != 0 : true;
}

void CScrollWavePane::Draw(CDC* dc, int count, int span)
{
    if (!m_channelBuffers || span <= 0)
        return;
    DrawCurves(dc, count, span);
    DrawMarks(dc, count, span);
    DrawResponseRates(dc, span);
}

void CScrollWavePane::FormatTimeLabel(int seconds)
{
    if (m_absoluteTime) {
        seconds += g_operationTime.GetHour() * 3600 + g_operationTime.GetMinute() * 60 + g_operationTime.GetSecond();
        if (seconds > 86400)
            seconds -= 86400;
    }
    m_timeLabel = FormatClock(seconds);
}

void CScrollWavePane::DrawCurves(CDC* dc, int count, int span)
{
    const int n = m_channelCount;
    dc->FillSolidRect(&m_rect, RGB(255, 255, 255));
    if (n == 0)
        return;
    CFont* oldFont = dc->SelectObject(&g_listFont);
    const int rowH = (m_baseline - m_plotTop) / n;
    m_points.Reset(m_baseline, m_plotWidth, span, n, m_plotLeft);
    const int placed = m_points.BuildPoints(*m_channelBuffers, count);
    const int length = (int)(*m_channelBuffers)[0].size();

    CPen* oldPen = dc->SelectObject(&m_axisPen);
    DrawAxes(dc);
    dc->SelectObject(&m_gridPen);
    for (int h = 1; h < n; ++h)
        if (Visible(h)) {
            dc->MoveTo(m_plotLeft, m_baseline - h * rowH);
            dc->LineTo(m_plotLeft + m_plotWidth, m_baseline - h * rowH);
        }

    dc->SetBkMode(TRANSPARENT);
    for (int group = 0; group < 3; ++group) {
        dc->SetTextColor(kGroupColours[group]);
        dc->SelectObject(&m_groupPens[group]);
        for (int m = group; m < n; m += 3) {
            if (count < 1 || count - 1 >= length || !Visible(m))
                continue;
            if (n - m >= 0 && n - m < kSensorLabels)
                dc->TextOut(m_plotLeft + 10, m_baseline - m * rowH, g_pressureSensorPositions[n - m]);
            const int value = m < (int)m_channelBuffers->size() && count - 1 < (int)(*m_channelBuffers)[m].size()
                                  ? (*m_channelBuffers)[m][count - 1]
                                  : 0;
            DrawChannelLabel(dc, m, rowH, m_plotWidth, m_margin - m_plotWidth * 30 / 1024, value);
        }
    }
    dc->SelectObject(oldPen);
    dc->SetTextColor(RGB(0, 0, 0));

    const auto& points = m_points.GetPoints();
    for (int m = 0; m < n && m < (int)points.size(); ++m)
        if (Visible(m) && placed > 0) {
            dc->SelectObject(&m_channelPens[m]);
            dc->Polyline(points[m].data(), placed);
        }
    dc->SelectObject(&m_axisPen);

    // One tick per second, a label every five.
    const int perSecond = m_samplesPerSecond, perLabel = 5 * m_samplesPerSecond;
    auto tick = [&](int t, int x) {
        const bool labelled = t % perLabel == 0;
        dc->MoveTo(x, m_baseline);
        dc->LineTo(x, m_baseline + (labelled ? 10 : 7));
        if (labelled) {
            FormatTimeLabel(t / perSecond);
            dc->TextOut(x - 30, m_baseline + 18, m_timeLabel);
        }
    };
    if (count <= span) {
        for (int t = 0; t <= count; t += perSecond)
            tick(t, (int)(m_margin + m_plotWidth + (double)(t - count) / span * m_plotWidth));
    } else {
        const int first = count - span;
        for (int t = (first + perSecond - 1) / perSecond * perSecond; t < count; t += perSecond)
            tick(t, (int)((double)(t - first) / span * m_plotWidth + m_margin));
    }
    dc->SelectObject(oldPen);
    dc->SelectObject(oldFont);
}

void CScrollWavePane::DrawMarks(CDC* dc, int count, int span)
{
    const int lo = count > span ? count - span : 0;
    const int hi = count > span ? count : span;
    const double k = (double)m_markAreaWidth / span;
    DrawMarkLabels(
        dc, lo, hi, kMarkColour, [&](int sample) { return (int)(sample * k + m_markAreaWidth - count * k + m_margin); },
        [](const eventslot& slot) { return WaveMarkLabel(slot); });
}

void CScrollWavePane::DrawResponseRates(CDC* dc, int span)
{
    const int n = m_channelCount;
    if (!g_responseRateTest || n == 0)
        return;
    const int length = (int)(*m_channelBuffers)[0].size();
    if (length < 20)
        return;
    for (int c = 0; c < n; ++c) {
        if (m_riseMarked[c])
            continue;
        const std::vector<int>& buffer = (*m_channelBuffers)[n - 1 - c];
        if ((int)buffer.size() < length)
            continue;
        int first = buffer[length - 20], highest = first;
        for (int s = length - 19; s < length; ++s)
            highest = std::max(highest, buffer[s]);
        m_rise[c] = (float)(highest - first);
        m_riseMarked[c] = m_rise[c] >= 300.0f;
    }
    const int x = (int)(m_plotWidth + m_plotLeft - 20.0 / span * m_plotWidth);
    dc->MoveTo(x, 10);
    dc->LineTo(x, m_baseline + 10);
    const int rowH = (m_baseline - m_plotTop) / n;
    for (int c = 0; c < n; ++c) {
        CString text;
        text.Format("#%d  %.1f", n - c, m_rise[c]);
        const int y = (c + 1) * rowH;
        if (!g_responseMarksShown) {
            m_responseRegions.resize(n);
            m_responseRegions[c] = CRect(x - 50, y, x, y + 15);
        }
        if (m_riseMarked[c]) {
            const COLORREF old = dc->SetTextColor(RGB(255, 0, 0));
            dc->TextOut(x - 50, y, text);
            dc->SetTextColor(old);
        } else {
            dc->TextOut(x - 50, y, text);
        }
    }
    g_responseMarksShown = 1;
}

bool CScrollWavePane::ClearResponseMarkAt(POINT p)
{
    for (size_t c = 0; c < m_responseRegions.size() && c < m_riseMarked.size(); ++c)
        if (m_responseRegions[c].PtInRect(p)) {
            m_riseMarked[c] = 0;
            return true;
        }
    return false;
}
