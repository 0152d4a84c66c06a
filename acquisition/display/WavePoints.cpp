/*
 * Holds what the waveform panes share: sample-to-pixel conversion, the pane's geometry, channel
 * labels and mark labels. A pane calls Reset with its current geometry, then BuildPoints, and
 * draws only as many points per channel as that returns, because the arrays are reused and may be
 * longer. Band heights are computed both here and by the caller of DrawChannelLabel, and the two
 * must agree for curves and labels to line up. The mark functions read the global event slots, and
 * the study type decides channel numbering and label wording.
 */
#include "acquisition/display/WavePoints.h"

#include <algorithm>

#include "acquisition/device/DeviceState.h"
#include "acquisition/device/RecordingState.h"
#include "acquisition/device/eventslot.h"
#include "acquisition/display/DisplayState.h"

CWavePoints::CWavePoints(int height, int width, int span, int channelCount, int xOffset)
{
    Reset(height, width, span, channelCount, xOffset);
}

void CWavePoints::Reset(int height, int width, int span, int channelCount, int xOffset)
{
    m_height = height;
    m_width = std::max(width, 1);
    m_span = std::max(span, 1);
    m_channelCount = std::max(channelCount, 0);
    m_xOffset = xOffset;
    // The outer array only grows, so after a drop in channels it holds more entries than
    // m_channelCount.
    if ((int)m_points.size() < m_channelCount)
        m_points.resize(m_channelCount);
    // BuildPoints places at most m_span points per channel, so this size keeps its index in range.
    const size_t needed = (size_t)std::max(m_width, m_span);
    for (auto& points : m_points)
        if (points.size() < needed)
            points.resize(needed);
}

int CWavePoints::BuildPoints(const std::vector<std::vector<int>>& buffers, int count)
{
    if (m_channelCount == 0 || buffers.empty())
        return 0;
    const int rowH = std::max(m_height / m_channelCount, 1);
    // Pressure units per pixel row: a height of 600 with 6 channels gives 100-row bands and a
    // scale of 1.5, so a value of 75 is drawn 50 rows above its band's zero line.
    const double scale = 150.0 / rowH;
    const int length = (int)buffers[0].size();
    const int first = count > m_span ? count - m_span : 0;
    // Count may run past the stored samples: with count 1850, span 1200 and 1000 samples, first is
    // 650 and 350 points are placed.
    const int placed = std::max(0, std::min(count, length) - first);
    for (int i = 0; i < m_channelCount && i < (int)buffers.size(); ++i) {
        const int zero = m_height - i * rowH;
        const std::vector<int>& buffer = buffers[i];
        std::vector<CPoint>& points = m_points[i];
        for (int j = first; j < first + placed && j < (int)buffer.size(); ++j) {
            // A recording shorter than the span is aligned right: with width 600 and span 1200,
            // sample 0 of 600 starts at column 300 of the plot.
            const int x = count <= m_span ? (int)((double)m_width * (j - count) / m_span + m_width + m_xOffset)
                                          : (int)((double)m_width * (j - first) / m_span + m_xOffset);
            points[j - first] = CPoint(x, zero - (int)(buffer[j] / scale));
        }
    }
    return placed;
}

// Margins scale from a 1024 by 768 layout: the left margin is 100 pixels at width 1024 and 156 at
// 1600. Members initialise in declaration order, so m_margin must stay declared before those
// computed from it. m_plotTop is 0, which lets BuildPoints divide the baseline height alone into
// bands.
WavePaneGeometry::WavePaneGeometry(int left, int top, int right, int bottom, int screenWidth, int screenHeight,
                                   int channelCount)
    : m_margin(screenWidth * 100 / 1024), m_plotWidth(right - m_margin), m_plotLeft(left + m_margin), m_plotTop(0),
      m_right(right), m_baseline(bottom - screenHeight * 40 / 768), m_bottomBand(screenHeight * 40 / 768),
      m_screenWidth(screenWidth), m_screenHeight(screenHeight), m_rect(left, top, right, bottom),
      m_channelCount(std::max(channelCount, 0)), m_markAreaWidth(right - m_margin)
{
}

void WavePaneGeometry::DrawAxes(CDC* dc) const
{
    dc->MoveTo(m_plotLeft, m_baseline);
    dc->LineTo(m_plotLeft, m_plotTop);
    dc->MoveTo(m_plotLeft, m_baseline);
    dc->LineTo(m_plotLeft + m_plotWidth, m_baseline);
}

void WavePaneGeometry::DrawChannelLabel(CDC* dc, int m, int rowH, int scaleWidth, int valueX, int value) const
{
    const int n = m_channelCount;
    const bool anorectal = g_testType == "肛直肠测压";
    const int ym = m_baseline - m * rowH;
    // The text's top stands about three quarters of the band above its zero line.
    const int yt = ym - rowH / 2 - rowH / 4;
    dc->MoveTo(m_plotLeft, ym);
    dc->LineTo(m_plotLeft + 8, ym);
    CString text;
    // Anorectal studies number the bands in reverse: of 24 channels, the bottom band is P24 and
    // reads depth entry 23, while other studies show P1 and entry 0 there.
    text.Format("P%d", anorectal ? n - m : m + 1);
    dc->TextOut(scaleWidth * 5 / 1024 + m_rect.left, yt, text);
    text.Format("%d", (int)g_displayDepths[std::clamp(anorectal ? n - 1 - m : m, 0, kSensorTableSize - 1)]);
    dc->TextOut(scaleWidth * 35 / 1024 + m_rect.left, yt, text + " cm");
    if (valueX < 0)
        return;
    text.Format("%d", value);
    dc->TextOut(valueX, yt, text);
}

CString WaveMarkLabel(const eventslot& slot, bool allStudies)
{
    const bool upper = g_testType == "食管测压" ||
                       (allStudies && (g_testType == "ODDIS测压" || g_testType == "十二指肠测压"));
    const bool lower = g_testType == "肛直肠测压" || (allStudies && g_testType == "结肠测压");
    CString ordinal, value, result;
    ordinal.Format("%d", slot.ordinal);
    // A value outside 1 to 500 is left blank, while the unit is still written.
    if (slot.value >= 1 && slot.value <= 500)
        value.Format("%d", slot.value);
    if (slot.resultCode == 1)
        result = "YES";
    else if (slot.resultCode == 2)
        result = "NO";
    CString anorectal;
    // In upper studies the slot's text replaces the number; in lower ones it is kept apart and
    // only "Define Mark" uses it. Other studies ignore it.
    if (!slot.text.IsEmpty()) {
        if (upper)
            value = slot.text;
        else if (lower)
            anorectal = slot.text;
    }
    const CString& name = slot.name;
    if (name == "Sensation1" || name == "Sensation2" || name == "Sensation3" || name == "Sensation4")
        return name + "[" + ordinal + "]-" + value + "ml";
    // Ordinal 2, value 40 and result code 1 give "RAIR[2]-40ml YES".
    if (name == "RAIR")
        return name + "[" + ordinal + "]-" + value + "ml " + result;
    if (name == "Catheter")
        return name + "-" + value + "cm";
    if (name == "Define Mark" && upper)
        return name + "-" + value;
    if (name == "UES Manometry" && upper)
        return name + "[" + ordinal + "]" + "-" + value;
    if (name == "Define Mark" && lower)
        return name + "-" + anorectal;
    // Also reached by "Define Mark" in a study that is neither upper nor lower.
    return name + "[" + ordinal + "]";
}

void DrawMarkLabels(CDC* dc, int lo, int hi, COLORREF colour, const std::function<int(int)>& column,
                    const std::function<CString(const eventslot&)>& text)
{
    const COLORREF old = dc->SetTextColor(colour);
    // This mode stays set on return; only the text colour is put back.
    dc->SetBkMode(TRANSPARENT);
    // The event count is held to the slots that exist, so the loop can't index past them.
    const int used = std::min(g_eventCount, (int)g_eventSlots.size());
    for (int i = 0; i < used; ++i) {
        const eventslot& slot = g_eventSlots[i];
        if (slot.used && slot.sample >= lo && slot.sample <= hi)
            dc->TextOut(column(slot.sample), slot.labelRow * slot.labelHeight, text(slot));
    }
    dc->SetTextColor(old);
}

CString FormatClock(int seconds)
{
    // 3725 seconds split into 1 hour, 2 minutes and 5 seconds, "01:02:05"; from 100 hours on the
    // first field widens.
    const int h = seconds / 3600, m = (seconds - 3600 * h) / 60, s = seconds - 3600 * h - 60 * m;
    CString text;
    text.Format("%02d:%02d:%02d", h, m, s);
    return text;
}
