#pragma once
// The static waveform pane of the study view: one band per channel with its label, depth
// and newest value, the time ticks and the texts of the marks of the window shown.
#include <vector>

#include "common/markitem.h"
#include "platform/base/CRect.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"

// One channel's colour and shown flag in the study view's channel table.
struct channelcolor {
    int index;
    int red;
    int green;
    int blue;
    int shown;
};

class CWavePane {
public:
    CWavePane(int left, int top, int right, int bottom, const std::vector<std::vector<int>>* channels,
              int screenWidth, int screenHeight, int channelCount, CPen* pens, const channelcolor* colors);

    void Draw(CDC* dc, int N, int F, int S, const std::vector<markitem>& marks);
    void DrawCurves(CDC* dc, int N, int S, int F);
    void DrawMarks(CDC* dc, int F, const std::vector<markitem>& marks, int N, int S);

private:
    int m_labelWidth;
    int m_plotWidth;
    CRect m_plotRect;
    int m_axisHeight;
    const std::vector<std::vector<int>>* m_channels;
    int m_screenWidth;
    int m_screenHeight;
    CRect m_rect;
    int m_channelCount;
    CPen* m_pens;
    const channelcolor* m_colors;
    int m_drawWidth;
};
