#pragma once
// The scrolling topography of the study view: one column per sample in a circular image
// whose newest column is drawn at the right edge; it publishes the newest channel values,
// the colours of the newest column and, for anorectal studies, the pressure profile along
// the catheter.
#include <vector>

#include "platform/base/CRect.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"

class CDC;
struct markstruct;

class CScrollCloudImage {
public:
    CScrollCloudImage(int left, int top, int right, int bottom, int channelCount, int viewKind,
                      const std::vector<std::vector<int>>* channels, int* upper, int* lower, int paletteLength,
                      int screenWidth, int screenHeight, const int* channelShown);

    // Brings the image up to n samples (the visible window again when g_stripFullRedraw is set).
    void Interpolate(int n);
    // Recomputes the whole visible window ending at sample n.
    void InterpolateRange(int n);
    void Draw(CDC* dc, BOOL showProfiles, int rowA, int rowB, int n);
    // Re-colours the stored values after the colour range changed.
    void FillPixels(int n);
    void DrawSensorProfiles(CDC* dc, int n, int rowA, int rowB);
    void DrawTimeTicks(CDC* dc, int n);
    void DrawMarks(CDC* dc, const std::vector<markstruct>& entries, const std::vector<int>& shown, int n);
    COLORREF GetColor(float value) const;

    int Width() const { return m_width; }
    int ImageRows() const { return m_imageRows; }
    const std::vector<unsigned char>& Pixels() const { return m_pixels; }
    float Value(int row, int column) const { return m_values[(size_t)row * m_width + column]; }

private:
    void PublishNewest(int n);
    // Interpolates samples [first, end) of the shown channels into their columns.
    void InterpolateSamples(int first, int end, int newest);
    bool ChannelUsed(int c) const { return !m_channelShown || m_channelShown[m_channelCount - 1 - c]; }
    void BlitColumns(CDC* dc, int n, int sourceY, int destY, int height);
    // Brings the strip's surface up to the pixels: the columns of the samples interpolated
    // since the last draw, or all of them.
    void UploadPixels();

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
    CRect m_axisRect;
    std::vector<POINT> m_pointsA;
    std::vector<POINT> m_pointsB;
    int m_profileBand = 300;
    int m_profileScale = 1;
    CRect m_lowerBand;
    CRect m_upperBand;
    CPen m_redPen;
    CPen m_bluePen;
    BITMAPINFO m_bmi;
    const int* m_channelShown;
    std::vector<int> m_shownRows;  // scratch: picture row of each shown channel
    std::vector<int> m_shownChannels;
    bool m_uploadAll = true;
    int m_dirtyFirst = 0;  // samples [first, end) whose columns the surface lacks
    int m_dirtyEnd = 0;
};
