#pragma once
// Small lookups shared by the oesophageal metrics: positions, depths, labels and samples
// (the conditioned samples g_pressureVectors, as the views show them).
// Position p lies at D(p) = g_displayDepths[N-1-p]; its samples are channel N-1-p.
#include <algorithm>

#include "analysis/studyfile/DisplayAxis.h"
#include "analysis/studyfile/StudyModel.h"

namespace swallow {

// Positions taking part in the analysis (the records hold 36 channels).
inline int Positions()
{
    return std::clamp(g_pressureSensorCount, 0, (int)kMaxAnalysisChannels);
}

// Depth of display-axis entry c, the depth of channel c.
inline float AxisDepth(int c)
{
    return c >= 0 && c < kDisplayAxisEntries ? g_displayDepths[c] : 0.0f;
}

inline float Depth(int p)
{
    return AxisDepth(Positions() - 1 - p);
}

// Marks that have a record of the oesophageal-type arrays.
inline bool IsRecord(int mark)
{
    return mark >= 0 && mark < kMarkRecordCount;
}

inline bool IsLabel(int mark, int p, const char* label)
{
    return IsRecord(mark) && p >= 0 && p < kMaxAnalysisChannels && g_eventRegions[mark].m_regionLabels[p] == label;
}

inline int FirstWithLabel(int mark, const char* label, int notFound)
{
    for (int p = 0; p < Positions(); ++p)
        if (IsLabel(mark, p, label))
            return p;
    return notFound;
}

inline int LastWithLabel(int mark, const char* label, int notFound)
{
    for (int p = Positions() - 1; p >= 0; --p)
        if (IsLabel(mark, p, label))
            return p;
    return notFound;
}

inline float RegionLine(int mark, int line)
{
    return IsRecord(mark) ? g_eventRegions[mark].m_regionLines[line].m_depth : 0.0f;
}

// Sample count of a channel row (0 for a missing row).
inline int RowLength(int c)
{
    return c >= 0 && c < (int)g_pressureVectors.size() ? std::min((int)g_pressureVectors[c].size(), g_sampleCount) : 0;
}

// Sample t of channel c; times before the first or after the last sample take that sample.
inline int Sample(int c, int t)
{
    const int n = RowLength(c);
    if (n <= 0)
        return 0;
    return g_pressureVectors[c][std::clamp(t, 0, n - 1)];
}

// A window [start, end) cut to the samples of channel c.
inline void ClampWindow(int c, int& start, int& end)
{
    start = std::max(start, 0);
    end = std::min(end, RowLength(c));
}

// Mean of the samples [start, end) of channel c, cut to its samples (0 when empty).
inline float MeanOfWindow(int c, int start, int end)
{
    ClampWindow(c, start, end);
    if (end <= start)
        return 0;
    long long sum = 0;
    for (int t = start; t < end; ++t)
        sum += g_pressureVectors[c][t];
    return (float)sum / (end - start);
}

inline bool KindIs(const CString& kind, const char* prefix)
{
    const CString k(prefix);
    return kind.Left(k.GetLength()) == k;
}

}  // namespace swallow
