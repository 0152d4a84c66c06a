/*
 * Turns samples into pixel polylines: Reset sets the dimensions, then BuildPoints computes the x
 * values once and shares them among the channel bands, stacked upwards from m_height.
 */
#include "analysis/render/WavePoints.h"

#include <algorithm>

#include "analysis/render/StudyViewRender.h"

CWavePoints::CWavePoints(int height, int width, int span, int channelCount, int xOffset) {
    Reset(height, width, span, channelCount, xOffset);
}

void CWavePoints::Reset(int height, int width, int span, int channelCount, int xOffset) {
    m_height = height;
    m_width = width;
    // Keeps the divisions by the span in BuildPoints defined.
    m_span = std::max(span, 1);
    m_channelCount = std::max(channelCount, 0);
    m_xOffset = xOffset;
    m_points.resize(m_channelCount);
}

void CWavePoints::BuildPoints(const std::vector<std::vector<int>>& samples, int n) {
    n = std::max(n, 0);
    const int h = m_channelCount > 0 ? m_height / m_channelCount : 0;
    // Low bands get a larger divisor: h 50 gives 3, while h above 150 gives 0, raised to 1 below.
    int k = h > 0 ? 150 / h : 1;
    if (k < 1)
        k = 1;
    const int first = n > m_span ? n - m_span : 0;
    m_count = n - first;
    m_xs.resize(m_count);
    for (int s = first; s < n; ++s) {
        const int i = s - first;
        // With n 300, span 600 and width 1000, the first point lies 500 pixels in.
        m_xs[i] = n > m_span ? (int)((long long)i * m_width / m_span) + m_xOffset
                             : m_width + m_xOffset + (int)((long long)(s - n) * m_width / m_span);
    }
    for (int c = 0; c < m_channelCount; ++c) {
        std::vector<POINT>& points = m_points[c];
        points.resize(m_count);
        const int base = m_height - c * h;
        const bool whole = c < (int)samples.size() && n <= (int)samples[c].size();
        const int* direct = whole ? samples[c].data() : nullptr;
        for (int i = 0; i < m_count; ++i) {
            const int value = direct ? direct[first + i] : PaneSample(samples, c, first + i);
            // With k 3 and g_waveScale 1, value 50 stands (50 + 100) / 3 = 50 pixels above base.
            points[i] = {m_xs[i], base - (value * g_waveScale + 100) / k};
        }
    }
}
