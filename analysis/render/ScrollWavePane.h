#pragma once
// The scrolling waveform pane of the study view: the newest window of the samples played,
// one band per drawn channel with its shown square, labels in three colour groups, the lead
// positions when asked, an hh:mm:ss time axis and the mark texts.
#include <vector>

#include "analysis/render/WavePane.h"
#include "analysis/render/WavePoints.h"
#include "common/markitem.h"
#include "platform/base/CRect.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"

class CScrollWavePane {
public:
    CScrollWavePane(int left, int top, int right, int bottom, const std::vector<std::vector<int>>* channels,
                    int screenWidth, int screenHeight, int channelCount, CPen* pens, const channelcolor* colors,
                    int leadPositionsShown, const int* channelShown);

    // n samples played so far, S samples across the plot.
    void Draw(CDC* dc, int n, int S, const std::vector<markitem>& marks);
    void DrawCurves(CDC* dc, int n, int S);
    void DrawMarks(CDC* dc, const std::vector<markitem>& marks, int n, int S);
    CString FormatTimeLabel(int seconds);

private:
    bool Drawn(int c) const;

    CString m_label;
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
    int m_leadPositionsShown;
    const int* m_channelShown;
    CWavePoints m_wavePoints{0, 0, 1, 0, 0};  // kept from tick to tick
};
