/*
 * Paints the pressures of neighbouring sensors as a colour map over time, with marks and a time
 * axis. Draw runs the whole path: BuildPixels reads the channel buffers, interpolates between
 * sensor rows and fills a 24-bit pixel array, which goes through an off-screen bitmap to the
 * target. The span is counted in samples, the scroll position in pixels. While fewer samples exist
 * than the span holds, the picture grows from the right edge; image, marks and axis each handle
 * that case and must agree on it.
 */
#include "acquisition/display/CloudPane.h"

#include <algorithm>

#include "acquisition/device/RecordingState.h"
#include "acquisition/display/DisplayState.h"
#include "acquisition/display/WavePoints.h"
#include "common/CloudPalette.h"

// The pane keeps the pointers to the buffers and display limits, so their targets must outlive it.
// The channel count is clamped because g_sensorRows is read from index 1, making the channel count
// itself the highest index used.
CCloudPane::CCloudPane(int left, int top, int right, int bottom, int channelCount, int,
                       std::vector<std::vector<int>>* buffers, const int* displayMax, const int* displayMin,
                       int paletteLength, int, int screenHeight)
    : m_channelCount(std::clamp(channelCount, 0, kSensorTableSize - 1)), m_channelBuffers(buffers),
      m_pDisplayMin(displayMin), m_pDisplayMax(displayMax), m_paletteLength(paletteLength),
      m_screenHeight(screenHeight), m_rect(left, top, right, bottom)
{
    m_labelBand = m_screenHeight * 10 / 768 + 5;
    // Both end rows count: sensors from row 10 to row 200 need 191 rows.
    m_rows = std::max(1, (int)(g_sensorRows[std::max(m_channelCount, 1)] - g_sensorRows[1] + 1.0));
    m_width = std::max(1, (int)m_rect.right);
    // DIB rows are padded to a multiple of 4 bytes: 6 pixels take 18 bytes, so the stride is 20.
    m_stride = (m_width * 3 + 3) & ~3;
    m_imageBottom = m_labelBand + m_rows;
    m_values.assign((size_t)m_width * m_rows, 0.0f);
    m_pixels.assign((size_t)m_stride * m_rows, 255);
    m_bmi.bmiHeader = {40, m_width, m_rows, 1, 24, BI_RGB, (DWORD)(m_stride * m_rows), 0, 0, 0, 0};
}

// The limits are read through their pointers at each call, so a changed display range shows at the
// next draw.
COLORREF CCloudPane::GetColor(float value) const
{
    return PaletteColour(value, *m_pDisplayMax, *m_pDisplayMin, m_paletteLength);
}

void CCloudPane::FormatTimeLabel(int seconds)
{
    m_timeLabel = FormatClock(seconds);
}

// A missing buffer or a sample outside it reads as pressure 0, so channels of unequal length can
// be drawn together.
int CCloudPane::Sample(int channel, int s) const
{
    if (!m_channelBuffers || channel >= (int)m_channelBuffers->size())
        return 0;
    const std::vector<int>& buffer = (*m_channelBuffers)[channel];
    return s >= 0 && s < (int)buffer.size() ? buffer[s] : 0;
}

void CCloudPane::BuildPixels(int scrollPos, int span, int count)
{
    const int W = m_width;
    const float S = (float)span;
    const bool partial = count < span;
    // 300 samples of a 1200 span on 800 pixels fill 200 columns. Columns beyond that keep older
    // contents, which Draw does not copy.
    const int columns = partial ? std::min(W, (int)((double)count / span * W)) : W;
    for (int i = 0; i < columns; ++i) {
        int s;
        if (partial)
            s = span >= W ? (int)((double)i / W * span) : std::min((int)((float)i / (float)W * S), count - 1);
        else
            s = span >= W ? (int)((double)(scrollPos + i) / W * span)
                          : (int)((float)scrollPos * (S / (float)W)) + (int)((float)i / (float)W * S);
        for (int j = 0; j + 1 < m_channelCount; ++j) {
            const float p0 = (float)Sample(j, s), p1 = (float)Sample(j + 1, s);
            const float r0 = g_sensorRows[1 + j], r1 = g_sensorRows[2 + j];
            // Two sensors on the same row would divide by zero below.
            if (r1 <= r0)
                continue;
            for (int r = (int)r0; r <= r1; ++r) {
                const float product = (p1 - p0) * ((float)r - r0);
                // Linear between the two sensors: 20 at row 100 and 50 at row 130 give 30 at row
                // 110.
                const float value = p0 + product / (r1 - r0);
                const int y = (int)((float)r - g_sensorRows[1]);
                if (y < 0 || y >= m_rows)
                    continue;
                m_values[(size_t)y * W + i] = value;
                const COLORREF colour = GetColor(value);
                BYTE* p = &m_pixels[(size_t)y * m_stride + (size_t)i * 3];
                // 24-bit DIB pixels are stored blue, green, red.
                p[0] = GetBValue(colour);
                p[1] = GetGValue(colour);
                p[2] = GetRValue(colour);
            }
        }
    }
}

void CCloudPane::Draw(CDC* dc, int count, int scrollPos, int span)
{
    // The span is a divisor in all the steps below.
    span = std::max(span, 1);
    if (!m_created) {
        m_dc.CreateCompatibleDC(dc);
        // Made compatible with the target, since a fresh memory DC would give a monochrome bitmap.
        m_bitmap.CreateCompatibleBitmap(dc, m_width, m_rows);
        m_dc.SelectObject(&m_bitmap);
        m_created = true;
    }
    dc->FillSolidRect(&m_rect, RGB(255, 255, 255));
    BuildPixels(scrollPos, span, count);
    SetDIBits(dc->GetSafeHdc(), (HBITMAP)m_bitmap, 0, m_rows, m_pixels.data(), &m_bmi, DIB_RGB_COLORS);
    if (count < span) {
        // The same width as the columns BuildPixels filled, set against the right edge: 200
        // columns of 800 start at x = 600.
        const int w = (int)((double)count / span * m_width);
        dc->BitBlt(m_width - w, m_labelBand, w, m_rows, &m_dc, 0, 0, SRCCOPY);
    } else {
        dc->BitBlt(0, m_labelBand, m_width, m_rows, &m_dc, 0, 0, SRCCOPY);
    }
    DrawMarks(dc, scrollPos, count, span);
    DrawTimeAxis(dc, scrollPos, span, count);
}

// Gives the mark drawing a sample range and a mapping from sample to x. Scrolled by 400 pixels,
// with a span of 1200 on 800 pixels, the range is 600 to 1800 and sample 900 lands at x = 200.
void CCloudPane::DrawMarks(CDC* dc, int scrollPos, int count, int span)
{
    const int lo = count <= span ? 0 : (int)((double)scrollPos / m_width * span);
    const int hi = count <= span ? span : lo + span;
    DrawMarkLabels(
        dc, lo, hi, RGB(100, 150, 200),
        [&](int sample) {
            return count <= span ? (int)((double)sample / span * m_width + m_width - (double)count / span * m_width)
                                 : (int)((double)sample / span * m_width - scrollPos);
        },
        [](const eventslot& slot) { return slot.name; });
}

// Runs at 20 samples a second: a short tick each second, a long one with its time every 5 seconds,
// so sample 300 is labelled as second 15.
void CCloudPane::DrawTimeAxis(CDC* dc, int scrollPos, int span, int count)
{
    auto tick = [&](int t, int x) {
        if (t % 100 == 0) {
            FormatTimeLabel(t / 20);
            dc->TextOut(x - 30, m_imageBottom + 20, m_timeLabel);
            dc->MoveTo(x, m_imageBottom);
            dc->LineTo(x, m_imageBottom + 10);
        } else if (t % 20 == 0) {
            dc->MoveTo(x, m_imageBottom);
            dc->LineTo(x, m_imageBottom + 5);
        }
    };
    if (count < span) {
        for (int t = 0; t < count; ++t)
            tick(t, (int)(m_width + (double)(t - count) / span * m_width));
    } else {
        // The first visible sample stays fractional, so the ticks follow the scroll position by
        // pixels and not by whole samples.
        const double g = span * ((double)scrollPos / m_width);
        for (int t = (int)g; t < g + span; ++t)
            tick(t, (int)((float)(t - g) / span * m_width));
    }
}
