/*
 * Declares a pane that turns recorded channel samples into a bitmap and copies it out with labels.
 * Draw takes the scroll position, the span and the sample count, and the private builders for
 * pixels, marks and time axis take the same three values, so one call describes one picture.
 * Samples and display limits are reached through pointers, so what they point to has to stay alive
 * for as long as the pane draws.
 */
#pragma once
// A frozen topography pane of the acquisition window: the paused recording as a static colour
// picture of one span, scrolled in pane columns, with its mark names and time axis.
#include <vector>

#include "platform/base/CString.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiTypes.h"

class CCloudPane {
public:
    CCloudPane(int left, int top, int right, int bottom, int channelCount, int readStep,
               std::vector<std::vector<int>>* buffers, const int* displayMax, const int* displayMin, int paletteLength,
               int screenWidth, int screenHeight);
    // Copying is off because the pane holds a device context and a bitmap, which two objects must
    // not both release.
    CCloudPane(const CCloudPane&) = delete;
    CCloudPane& operator=(const CCloudPane&) = delete;

    void Draw(CDC* dc, int count, int scrollPos, int span);
    COLORREF GetColor(float value) const;
    void FormatTimeLabel(int seconds);
    int LabelBand() const { return m_labelBand; }
    int Rows() const { return m_rows; }
    int Width() const { return m_width; }

private:
    void BuildPixels(int scrollPos, int span, int count);
    void DrawMarks(CDC* dc, int scrollPos, int count, int span);
    void DrawTimeAxis(CDC* dc, int scrollPos, int span, int count);
    int Sample(int channel, int s) const;

    CString m_timeLabel;
    int m_labelBand = 0;
    int m_imageBottom = 0;
    int m_stride = 0;
    int m_rows = 0;
    int m_width = 0;
    int m_channelCount = 0;
    std::vector<std::vector<int>>* m_channelBuffers = nullptr;
    std::vector<float> m_values;
    std::vector<BYTE> m_pixels;
    const int* m_pDisplayMin = nullptr;
    const int* m_pDisplayMax = nullptr;
    int m_paletteLength = 0;
    int m_screenHeight = 0;
    CRect m_rect;
    bool m_created = false;
    CDC m_dc;
    CBitmap m_bitmap;
    BITMAPINFO m_bmi{};
};
