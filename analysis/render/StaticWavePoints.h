#pragma once
// The point lists of one waveform page: one polyline per channel, built for one redraw.
#include <vector>

#include "platform/base/CPoint.h"

class CStaticWavePoints {
public:
    CStaticWavePoints(int bottom, int width, int startColumn, int channelCount, int pageSamples, int totalSamples,
                      int left, int gain);
    // The same page parameters for a new drawing; the point lists keep their storage.
    void Reset(int bottom, int width, int startColumn, int channelCount, int pageSamples, int totalSamples, int left,
               int gain);

    // Copies the first channelCount band heights and zero lines; useBaselines takes each
    // channel's zero line from them instead of equal rows.
    void SetChannelScales(const std::vector<float>& rowGaps, const std::vector<float>& baselines, int useBaselines);
    // The amplitude range table: a maximum and a baseline in mmHg per channel (entries 2i and
    // 2i + 1). A channel's band spans its range; without an entry it spans 0 to 150 mmHg.
    void SetChannelRanges(const std::vector<int>& ranges) { m_ranges = ranges; }
    // One point list per channel. Sample indices outside the recording (or a channel's own
    // samples) are bounded to the samples that exist.
    int BuildPoints(const std::vector<std::vector<int>>& samples, int totalSamples);
    // Two lists per channel: 2i the pressure curve, 2i+1 the channel's block baseline series.
    int BuildPointsChecked(const std::vector<std::vector<int>>& samples, int totalSamples);
    int GetAutoOffset(const std::vector<std::vector<int>>& samples) const;
    const std::vector<std::vector<CPoint>>& GetPoints() const { return m_points; }
    // Points of each curve: the page's samples when they are fewer than the pixels, else the width.
    int PointCount() const;
    // y at which a channel's curve shows a pressure value.
    int ValueY(int channel, int value) const;

private:
    int ZeroLine(int channel, int rowHeight) const;
    // y of a pressure value of a channel (mmHg after gain) on its zero line.
    int CurveY(int channel, int zero, int value, float unitsPerPixel) const;
    // The sample index shown at point k of a list.
    int SampleAt(int k) const;
    static int Bounded(const std::vector<int>& series, int index, int totalSamples);

    int m_bottom;
    int m_width;
    int m_pageSamples;
    int m_channelCount;
    int m_totalSamples;
    int m_startColumn;
    std::vector<std::vector<CPoint>> m_points;
    int m_left;
    int m_gain;
    int m_autoOffset = 0;
    std::vector<float> m_rowGaps;
    std::vector<float> m_baselines;
    int m_useBaselines = 0;
    std::vector<int> m_ranges;
};
