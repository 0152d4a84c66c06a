#pragma once
// The polylines of a window of samples, one per channel band, made for one curve drawing.
#include <vector>

#include "platform/base/CPoint.h"

class CWavePoints {
public:
    CWavePoints(int height, int width, int span, int channelCount, int xOffset);
    // New dimensions; the point storage is kept for the next build.
    void Reset(int height, int width, int span, int channelCount, int xOffset);

    // The window ending before sample n: its last span samples when n > span, else all n
    // samples ending at the right edge. Samples past a channel's end are clamped to it.
    void BuildPoints(const std::vector<std::vector<int>>& samples, int n);
    const std::vector<std::vector<POINT>>& GetPoints() const { return m_points; }
    int PointCount() const { return m_count; }

private:
    int m_height;
    int m_width;
    int m_span;
    int m_channelCount;
    int m_xOffset;
    int m_count = 0;
    std::vector<std::vector<POINT>> m_points;
    std::vector<int> m_xs;  // x of each point, the same in every band
};
