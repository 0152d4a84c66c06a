/*
 * Draws the channels as curves in stacked lanes, newest sample at the right, with a time axis,
 * event marks and an optional response-rate readout. The background, grid and channel labels are
 * kept in an off-screen layer that is repainted only when its key or size changes. Draw copies
 * that layer over the pane first, which erases the previous curves, so marks and rates have to
 * follow. Lanes count upwards from the baseline, while the visibility flags and position words run
 * in the opposite direction.
 */
#include "acquisition/display/ScrollWavePane.h"

#include <algorithm>
#include <cstdio>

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

// The pens, styles and buffers are borrowed and must outlive the pane; channelPens needs one pen
// per channel. The sample rate is raised to at least 1 because it is the step of the tick loops
// and a divisor.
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

// The flags are in reverse order: with 22 channels, lane 0 reads flag 21. A lane without a flag is
// shown.
bool CScrollWavePane::Visible(int channel) const
{
    const int flag = m_channelCount - 1 - channel;
    return flag >= 0 && flag < (int)g_channelShownFlags.size() ? g_channelShownFlags[flag] != 0 : true;
}

void CScrollWavePane::Draw(CDC* dc, int count, int span)
{
    // All three steps divide by span, so zero must not get past here.
    if (!m_channelBuffers || span <= 0)
        return;
    DrawCurves(dc, count, span);
    DrawMarks(dc, count, span);
    DrawResponseRates(dc, span);
}

void CScrollWavePane::FormatTimeLabel(int seconds)
{
    if (m_absoluteTime) {
        // Turns elapsed time into time of day. A start at 23:59:50 plus 20 seconds gives 86410,
        // which wraps to 10 seconds past midnight.
        seconds += g_operationTime.GetHour() * 3600 + g_operationTime.GetMinute() * 60 + g_operationTime.GetSecond();
        if (seconds > 86400)
            seconds -= 86400;
    }
    m_timeLabel = FormatClock(seconds);
}

// A key of what the still part shows: the channels' visibility, position words and depths.
uint64_t CScrollWavePane::LayerKey(bool labelled) const
{
    // Each word is xored in and then multiplied, so the order of the words counts as well. Any
    // further input PaintLayer draws from must be mixed in too, or a change to it would leave the
    // old layer on screen.
    uint64_t key = 1469598103934665603ull;
    auto mix = [&key](uint64_t v) { key = (key ^ v) * 1099511628211ull; };
    mix((uint64_t)m_channelCount);
    mix(labelled);
    mix(g_testType == "肛直肠测压");
    for (int m = 0; m < m_channelCount; ++m) {
        mix(Visible(m));
        mix((uint64_t)(int64_t)g_displayDepths[std::clamp(m, 0, kSensorTableSize - 1)]);
        if (m + 1 < kSensorLabels)
            for (const char* c = g_pressureSensorPositions[m + 1]; *c; ++c)
                mix((unsigned char)*c);
    }
    // The set low bit keeps the key from being 0, the value DrawCurves uses for a layer not yet
    // painted.
    return key | 1;
}

// The still part: background, axes, grid, and each channel's tick, position word, number and
// depth; painted again only when one of them changed.
void CScrollWavePane::PaintLayer(int rowH, bool labelled)
{
    const int n = m_channelCount;
    CDC& layer = m_layer.dc;
    layer.FillSolidRect(&m_rect, RGB(255, 255, 255));
    CFont* oldFont = layer.SelectObject(&g_listFont);
    CPen* oldPen = layer.SelectObject(&m_axisPen);
    DrawAxes(&layer);
    layer.SelectObject(&m_gridPen);
    for (int h = 1; h < n; ++h)
        if (Visible(h)) {
            layer.MoveTo(m_plotLeft, m_baseline - h * rowH);
            layer.LineTo(m_plotLeft + m_plotWidth, m_baseline - h * rowH);
        }
    layer.SetBkMode(TRANSPARENT);
    // Colours repeat every three lanes, so each is selected once and its lanes are painted
    // together: group 0 takes lanes 0, 3, 6 and so on.
    for (int group = 0; group < 3 && labelled; ++group) {
        layer.SetTextColor(kGroupColours[group]);
        layer.SelectObject(&m_groupPens[group]);
        for (int m = group; m < n; m += 3) {
            if (!Visible(m))
                continue;
            // Position words are numbered from 1 in the opposite direction: of 22 channels, lane 0
            // shows word 22 and lane 21 shows word 1.
            if (n - m >= 0 && n - m < kSensorLabels)
                layer.TextOut(m_plotLeft + 10, m_baseline - m * rowH, g_pressureSensorPositions[n - m]);
            DrawChannelLabel(&layer, m, rowH, m_plotWidth, -1, 0);
        }
    }
    layer.SelectObject(oldPen);
    layer.SelectObject(oldFont);
}

void CScrollWavePane::DrawCurves(CDC* dc, int count, int span)
{
    const int n = m_channelCount;
    // Without channels there is no lane height to divide by and no first buffer to read.
    if (n == 0) {
        dc->FillSolidRect(&m_rect, RGB(255, 255, 255));
        return;
    }
    const int rowH = (m_baseline - m_plotTop) / n;
    m_points.Reset(m_baseline, m_plotWidth, span, n, m_plotLeft);
    const int placed = m_points.BuildPoints(*m_channelBuffers, count);
    const int length = (int)(*m_channelBuffers)[0].size();
    // Labels and values appear only once the newest sample is really in the first buffer.
    const bool labelled = count >= 1 && count - 1 < length;

    // The layer uses the frame's own coordinates, so it is sized by the right and bottom edges
    // rather than by the pane's width and height.
    const int width = std::max((int)m_rect.right, 1), height = std::max((int)m_rect.bottom, 1);
    if (!m_layer.IsCreated() || m_layer.width != width || m_layer.height != height) {
        m_layer.Create(dc, width, height, -1);
        m_layerKey = 0;
    }
    const uint64_t key = LayerKey(labelled);
    if (key != m_layerKey) {
        PaintLayer(rowH, labelled);
        m_layerKey = key;
    }
    dc->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), &m_layer.dc, m_rect.left, m_rect.top,
               SRCCOPY);

    // The newest value of each channel beside its number.
    CFont* oldFont = dc->SelectObject(&g_listFont);
    CPen* oldPen = dc->SelectObject(&m_axisPen);
    dc->SetBkMode(TRANSPARENT);
    const int valueX = m_margin - m_plotWidth * 30 / 1024;
    for (int group = 0; group < 3 && labelled; ++group) {
        dc->SetTextColor(kGroupColours[group]);
        for (int m = group; m < n; m += 3) {
            if (!Visible(m))
                continue;
            // A channel whose buffer is missing or shorter than the count shows 0.
            const int value = m < (int)m_channelBuffers->size() && count - 1 < (int)(*m_channelBuffers)[m].size()
                                  ? (*m_channelBuffers)[m][count - 1]
                                  : 0;
            char text[16];
            std::snprintf(text, sizeof text, "%d", value);
            dc->TextOut(valueX, m_baseline - m * rowH - rowH / 2 - rowH / 4, text);
        }
    }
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
        // t counts samples: at 10 per second there is a tick every 10 and a label every 50.
        const bool withLabel = t % perLabel == 0;
        dc->MoveTo(x, m_baseline);
        dc->LineTo(x, m_baseline + (withLabel ? 10 : 7));
        if (withLabel) {
            FormatTimeLabel(t / perSecond);
            dc->TextOut(x - 30, m_baseline + 18, m_timeLabel);
        }
    };
    if (count <= span) {
        for (int t = 0; t <= count; t += perSecond)
            tick(t, (int)(m_margin + m_plotWidth + (double)(t - count) / span * m_plotWidth));
    } else {
        const int first = count - span;
        // Rounds up to a whole second, so ticks travel with the curve: at 10 samples per second, a
        // first sample of 123 starts at 130.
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
    // Places a mark by its distance from the newest sample at the right edge: with an area 1000
    // wide and a span of 500, a sample 100 back lies 200 pixels left of it.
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
        // A marked channel keeps its measured rise until ClearResponseMarkAt releases it.
        if (m_riseMarked[c])
            continue;
        const std::vector<int>& buffer = (*m_channelBuffers)[n - 1 - c];
        if ((int)buffer.size() < length)
            continue;
        // The rise runs from the oldest of the last 20 samples to the highest among them, so a
        // falling pressure gives 0. A start of 40 and a peak of 350 give 310, which reaches the
        // 300 needed for a mark.
        int first = buffer[length - 20], highest = first;
        for (int s = length - 19; s < length; ++s)
            highest = std::max(highest, buffer[s]);
        m_rise[c] = (float)(highest - first);
        m_riseMarked[c] = m_rise[c] >= 300.0f;
    }
    // The line stands where the 20-sample window begins: 100 pixels from the right edge for a plot
    // 1000 wide and a span of 200.
    const int x = (int)(m_plotWidth + m_plotLeft - 20.0 / span * m_plotWidth);
    dc->MoveTo(x, 10);
    dc->LineTo(x, m_baseline + 10);
    const int rowH = (m_baseline - m_plotTop) / n;
    for (int c = 0; c < n; ++c) {
        CString text;
        text.Format("#%d  %.1f", n - c, m_rise[c]);
        const int y = (c + 1) * rowH;
        // The clickable areas are stored only while the flag is 0; it is set after the loop, so
        // later draws reuse them until it is cleared.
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

// Clearing a mark lets the next draw measure that channel again, and it is marked anew at once if
// its last 20 samples still rise by 300. Returns whether a region was hit, even if that channel
// was not marked.
bool CScrollWavePane::ClearResponseMarkAt(POINT p)
{
    for (size_t c = 0; c < m_responseRegions.size() && c < m_riseMarked.size(); ++c)
        if (m_responseRegions[c].PtInRect(p)) {
            m_riseMarked[c] = 0;
            return true;
        }
    return false;
}
