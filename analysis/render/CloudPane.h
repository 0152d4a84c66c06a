#pragma once
// A static topography pane of the study view: the window of the study that the zoom and
// scroll position choose, recomputed whole at every draw, with its time axis and the texts
// of the marks in it.
#include <memory>
#include <vector>

#include "common/markitem.h"
#include "platform/base/CRect.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"

class CCloudPane {
public:
    CCloudPane(int left, int top, int right, int bottom, int channelCount, int viewKind,
               const std::vector<std::vector<int>>* channels, int* upper, int* lower, int paletteLength,
               int screenWidth, int screenHeight);

    // N samples in the study, F the scroll position in pane columns, S the samples the pane spans.
    void Draw(CDC* dc, const std::vector<markitem>& marks, int N, int F, int S);
    void BuildPixels(int F, int S, int N);
    void DrawPixels(CDC* dc, int N, int S);
    void DrawMarks(CDC* dc, const std::vector<markitem>& marks, int F, int N, int S);
    void DrawTimeAxis(CDC* dc, int F, int S, int N);
    CString FormatTimeLabel(int seconds);
    COLORREF GetColor(float value) const;

    int Width() const { return m_width; }
    int ImageRows() const { return m_imageRows; }
    float Value(int row, int column) const { return m_values[(size_t)row * m_width + column]; }

private:
    void InterpolateColumn(int x, long long sample);
    void ColourColumns(int columns);

    CString m_label;
    int m_labelBand;
    int m_totalHeight;
    int m_stride;
    int m_imageRows;
    int m_width;
    int m_channelCount;
    int m_viewKind;
    const std::vector<std::vector<int>>* m_channels;
    std::vector<float> m_values;
    std::vector<unsigned char> m_pixels;
    int* m_lower;
    int* m_upper;
    int m_paletteLength;
    int m_screenWidth;
    int m_screenHeight;
    CRect m_rect;
    bool m_dcMade = false;
    CDC m_memDC;
    CBitmap m_bitmap;
    BITMAPINFO m_bmi;
};
