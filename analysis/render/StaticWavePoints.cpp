/*
 * Turns the samples of one page into pixel coordinates. Reset sets the page and must come first,
 * since SetChannelScales copies no more entries than the channel count it left; scales and ranges
 * survive a later Reset. BuildPoints then picks a sample for each point through SampleAt and
 * Bounded, and turns it into a y through ZeroLine and CurveY. ValueY takes the same last two
 * steps, so a label placed with it meets the curve.
 */
#include "analysis/render/StaticWavePoints.h"

#include <algorithm>

#include "analysis/studyfile/StudyModel.h"

CStaticWavePoints::CStaticWavePoints(int bottom, int width, int startColumn, int channelCount, int pageSamples,
                                     int totalSamples, int left, int gain)
{
    Reset(bottom, width, startColumn, channelCount, pageSamples, totalSamples, left, gain);
}

void CStaticWavePoints::Reset(int bottom, int width, int startColumn, int channelCount, int pageSamples,
                              int totalSamples, int left, int gain)
{
    m_bottom = bottom;
    // Width and page samples are divisors later, so both are kept at 1 or more.
    m_width = std::max(width, 1);
    m_pageSamples = std::max(pageSamples, 1);
    m_channelCount = std::max(channelCount, 0);
    m_totalSamples = totalSamples;
    m_startColumn = std::max(startColumn, 0);
    m_left = left;
    m_gain = gain;
}

void CStaticWavePoints::SetChannelScales(const std::vector<float>& rowGaps, const std::vector<float>& baselines,
                                         int useBaselines)
{
    const auto n = static_cast<size_t>(m_channelCount);
    m_rowGaps.assign(rowGaps.begin(), rowGaps.begin() + std::min(n, rowGaps.size()));
    m_baselines.assign(baselines.begin(), baselines.begin() + std::min(n, baselines.size()));
    m_useBaselines = useBaselines;
}

int CStaticWavePoints::PointCount() const
{
    return m_pageSamples < m_width ? m_pageSamples : m_width;
}

int CStaticWavePoints::ZeroLine(int channel, int rowHeight) const
{
    if (m_useBaselines && channel < static_cast<int>(m_baselines.size()))
        return static_cast<int>(m_baselines[channel]);
    return m_bottom - channel * rowHeight;
}

int CStaticWavePoints::SampleAt(int k) const
{
    // m_startColumn counts pixel columns, not samples. 1800 samples on 900 columns give spp = 2,
    // so start column 100 and k = 5 show sample 210; with 450 samples spp is 0.5 and the list
    // starts at sample 50, one sample per point.
    const float spp = static_cast<float>(m_pageSamples) / m_width;
    if (m_pageSamples < m_width)
        return static_cast<int>(m_startColumn * spp) + k;
    return static_cast<int>((k + m_startColumn) * spp);
}

int CStaticWavePoints::Bounded(const std::vector<int>& series, int index, int totalSamples)
{
    // The recording's length and the channel's own both limit the index; an empty series reads as
    // 0.
    const int last = std::min(totalSamples, static_cast<int>(series.size())) - 1;
    if (last < 0)
        return 0;
    return series[std::clamp(index, 0, last)];
}

int CStaticWavePoints::BuildPoints(const std::vector<std::vector<int>>& samples, int totalSamples)
{
    const int channels = std::min(m_channelCount, static_cast<int>(samples.size()));
    const int rowHeight = m_channelCount > 0 ? m_bottom / m_channelCount : 0;
    // A row stands for 100 units; the fallback avoids a division by zero when rows have no height.
    const float unitsPerPixel = rowHeight > 0 ? 100.0f / rowHeight : 100.0f;
    const double ppx = static_cast<double>(m_width) / m_pageSamples;
    const int count = PointCount();
    m_autoOffset = 0;
    // The lists keep their storage from one page to the next.
    m_points.resize(channels);
    for (std::vector<CPoint>& list : m_points)
        list.resize(count);
    for (int i = 0; i < channels; ++i) {
        const int zero = ZeroLine(i, rowHeight);
        for (int k = 0; k < count; ++k) {
            const int value = Bounded(samples[i], SampleAt(k), totalSamples);
            const int x = m_pageSamples < m_width ? static_cast<int>(m_left + k * ppx) : m_left + k;
            m_points[i][k] = CPoint(x, CurveY(i, zero, value, unitsPerPixel));
        }
    }
    return 1;
}

int CStaticWavePoints::ValueY(int channel, int value) const
{
    const int rowHeight = m_channelCount > 0 ? m_bottom / m_channelCount : 0;
    const float unitsPerPixel = rowHeight > 0 ? 100.0f / rowHeight : 100.0f;
    return CurveY(channel, ZeroLine(channel, rowHeight), value, unitsPerPixel);
}

int CStaticWavePoints::CurveY(int channel, int zero, int value, float unitsPerPixel) const
{
    constexpr int kDefaultSpan = 150;
    int low = 0, span = kDefaultSpan;
    // Both entries of the pair must exist. After gain, the baseline falls on the zero line and the
    // maximum 150 units above it: with a range of 300 and 0, gain 1 and 2 units per pixel, a value
    // of 100 is scaled to 50 and drawn 25 pixels up.
    if (2 * channel + 1 < static_cast<int>(m_ranges.size())) {
        low = m_ranges[2 * channel + 1];
        span = m_ranges[2 * channel] - low;
        if (span <= 0)  // a maximum at or below the baseline keeps the standard span
            span = kDefaultSpan;
    }
    const float scale = static_cast<float>(kDefaultSpan) / span;
    return static_cast<int>(zero - (value * m_gain - m_autoOffset - low) * scale / unitsPerPixel);
}

int CStaticWavePoints::BuildPointsChecked(const std::vector<std::vector<int>>& samples, int totalSamples)
{
    BuildPoints(samples, totalSamples);
    const int channels = static_cast<int>(m_points.size());
    const int rowHeight = m_channelCount > 0 ? m_bottom / m_channelCount : 0;
    const float unitsPerPixel = rowHeight > 0 ? 100.0f / rowHeight : 100.0f;
    std::vector<std::vector<CPoint>> both;
    both.reserve(2 * channels);
    for (int i = 0; i < channels; ++i) {
        both.push_back(m_points[i]);
        // The copy keeps the curve's x values, and y is replaced below. A channel without a
        // baseline series reads 0 throughout and gives a flat line.
        std::vector<CPoint> baseline = m_points[i];
        const std::vector<int> none;
        const std::vector<int>& series = i < static_cast<int>(g_blockBaselines.size()) ? g_blockBaselines[i] : none;
        const int zero = ZeroLine(i, rowHeight);
        for (size_t k = 0; k < baseline.size(); ++k) {
            const int value = Bounded(series, SampleAt(static_cast<int>(k)), totalSamples);
            baseline[k].y = CurveY(i, zero, value, unitsPerPixel);
        }
        both.push_back(std::move(baseline));
    }
    // From here GetPoints holds two lists per channel, so a list index is no longer a channel
    // number.
    m_points = std::move(both);
    return 1;
}

int CStaticWavePoints::GetAutoOffset(const std::vector<std::vector<int>>& samples) const
{
    if (m_channelCount <= 0 || static_cast<int>(samples.size()) < m_channelCount)
        return 0;
    const std::vector<int>& last = samples[m_channelCount - 1];
    const float spp = static_cast<float>(m_pageSamples) / m_width;
    int largest = 0;
    for (int c = 0; c < m_width; ++c)
        largest = std::max(largest, Bounded(last, static_cast<int>((c + m_startColumn) * spp), m_totalSamples));
    // A largest value of 80 at gain 2 gives 160 and so an offset of 60; negative samples count as
    // 0.
    const int product = largest * m_gain;
    return product > 100 ? product - 100 : 0;
}
