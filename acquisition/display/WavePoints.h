#pragma once
// The polylines of the waveform panes: one point array per channel, the newest sample at the
// right edge, 150 mmHg across one channel band.
#include <functional>
#include <vector>

#include "platform/base/CString.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiTypes.h"

// Style of one display channel: its number from 1, its colour and whether it is shown.
struct channelstyle {
    int number = 0;
    int red = 0;
    int green = 0;
    int blue = 0;
    int shown = 1;
};

class CWavePoints {
public:
    CWavePoints(int height, int width, int span, int channelCount, int xOffset);
    // Takes new geometry; the point arrays grow when needed and are kept between calls.
    void Reset(int height, int width, int span, int channelCount, int xOffset);
    // Points for the samples ending at count (exclusive); returns the points placed per channel.
    int BuildPoints(const std::vector<std::vector<int>>& buffers, int count);
    const std::vector<std::vector<CPoint>>& GetPoints() const { return m_points; }

private:
    int m_height;
    int m_width;
    int m_span;
    int m_channelCount;
    int m_xOffset;
    std::vector<std::vector<CPoint>> m_points;
};

// The geometry both waveform panes compute from their rectangle and the screen.
struct WavePaneGeometry {
    WavePaneGeometry(int left, int top, int right, int bottom, int screenWidth, int screenHeight, int channelCount);
    int m_margin;
    int m_plotWidth;
    int m_plotLeft;
    int m_plotTop;
    int m_right;
    int m_baseline;
    int m_bottomBand;
    int m_screenWidth;
    int m_screenHeight;
    CRect m_rect;
    int m_channelCount;
    int m_markAreaWidth;

    // The vertical axis and the time axis, with the selected pen.
    void DrawAxes(CDC* dc) const;
    // The tick, "P" number, depth and value of channel m's band; the label columns are
    // fractions of scaleWidth, the value stands at valueX (none when it is negative).
    void DrawChannelLabel(CDC* dc, int m, int rowH, int scaleWidth, int valueX, int value) const;
};

// Label of an event slot: in the waveform panes (allStudies false) the text of a mark counts
// in oesophageal and anorectal studies, on the topography (true) in every study type.
struct eventslot;
CString WaveMarkLabel(const eventslot& slot, bool allStudies = false);
// Writes the label text of every used event slot whose sample lies in lo .. hi at the column
// column(sample), on a transparent background in colour; the text colour is restored.
void DrawMarkLabels(CDC* dc, int lo, int hi, COLORREF colour, const std::function<int(int)>& column,
                    const std::function<CString(const eventslot&)>& text);

// "hh:mm:ss" of a count of seconds.
CString FormatClock(int seconds);
