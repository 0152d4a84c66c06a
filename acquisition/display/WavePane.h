#pragma once
// The frozen waveform pane of the acquisition window: a window of the paused recording chosen
// by the scroll position.
#include <vector>

#include "acquisition/display/WavePoints.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"

class CWavePane : public WavePaneGeometry {
public:
    CWavePane(int left, int top, int right, int bottom, std::vector<std::vector<int>>* buffers, int screenWidth,
              int screenHeight, int channelCount, CPen* channelPens, const channelstyle* channelStyles);

    void Draw(CDC* dc, int count, int scrollPos, int span);

private:
    void DrawCurves(CDC* dc, int count, int span, int scrollPos);
    void DrawMarks(CDC* dc, int scrollPos, int count, int span);

    std::vector<std::vector<int>>* m_channelBuffers;
    CPen* m_channelPens;
    const channelstyle* m_channelStyles;
    CWavePoints m_points;
    CPen m_axisPen;
    CPen m_gridPen;
};
