#pragma once
// The live waveform view of the acquisition window: one band per channel with its label,
// depth and newest value, the curves, a time axis, the mark labels and the response rates.
#include <vector>

#include "acquisition/display/DisplayState.h"
#include "acquisition/display/WavePoints.h"
#include "platform/base/CString.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"

class CScrollWavePane : public WavePaneGeometry {
public:
    CScrollWavePane(int left, int top, int right, int bottom, std::vector<std::vector<int>>* buffers, int screenWidth,
                    int screenHeight, int channelCount, CPen* channelPens, const channelstyle* channelStyles,
                    int samplesPerSecond, bool absoluteTime);

    void Draw(CDC* dc, int count, int span);
    void SetChannelBuffers(std::vector<std::vector<int>>* buffers) { m_channelBuffers = buffers; }
    void FormatTimeLabel(int seconds);
    const CString& TimeLabel() const { return m_timeLabel; }
    // The rise of each display row within the last second, as the response-rate test shows it.
    float ResponseRise(int row) const { return row >= 0 && row < (int)m_rise.size() ? m_rise[row] : 0.0f; }
    bool ResponseMarked(int row) const { return row >= 0 && row < (int)m_riseMarked.size() && m_riseMarked[row]; }
    // A click on a row's rise label clears its marker, so that the row is measured again;
    // the labels' regions are those of the first drawing of the test. Whether one was hit.
    bool ClearResponseMarkAt(POINT p);

private:
    void DrawCurves(CDC* dc, int count, int span);
    void DrawMarks(CDC* dc, int count, int span);
    void DrawResponseRates(CDC* dc, int span);
    bool Visible(int channel) const;
    uint64_t LayerKey(bool labelled) const;
    void PaintLayer(int rowH, bool labelled);

    CString m_timeLabel;
    std::vector<std::vector<int>>* m_channelBuffers;
    CPen* m_channelPens;
    const channelstyle* m_channelStyles;
    int m_samplesPerSecond;
    bool m_absoluteTime;
    CWavePoints m_points;
    CPen m_axisPen;
    CPen m_gridPen;
    CPen m_groupPens[3];
    std::vector<float> m_rise;
    std::vector<BYTE> m_riseMarked;
    std::vector<CRect> m_responseRegions;
    CBackBuffer m_layer;  // the still part, copied into every frame
    uint64_t m_layerKey = 0;
};
