#pragma once
// Lookups shared by the anorectal analysis: label index j of g_pressureSensorPositions
// belongs to data channel N-1-j.
#include <algorithm>

#include "analysis/engine/SwallowGeometry.h"
#include "analysis/studyfile/StudyModel.h"

namespace anorectal {

const char* const kRectum = "直肠";
const char* const kSphincter = "括约肌";
const char* const kExternalSphincter = "外括约肌";

inline int Channels()
{
    return std::clamp(g_pressureSensorCount, 0, (int)kMaxSensorLabels);
}

inline int DataChannel(int j)
{
    return Channels() - 1 - j;
}

inline bool IsLabel(int j, const char* label)
{
    return j >= 0 && j < Channels() && g_pressureSensorPositions[j] == label;
}

// Mean of label j's samples over [start, end), cut to the samples (0 when empty).
inline float LabelMean(int j, int start, int end)
{
    return swallow::MeanOfWindow(DataChannel(j), start, end);
}

// Highest sample of channel c over [start, end), the running maximum starting at 'from'.
inline float WindowMax(int c, int start, int end, float from)
{
    swallow::ClampWindow(c, start, end);
    float best = from;
    for (int t = start; t < end; ++t)
        best = std::max(best, (float)g_pressureVectors[c][t]);
    return best;
}

// The label index among 'label' with the highest mean over [start, end); a later index
// replaces only on a strictly higher mean. 'best' starts the search and is left at its mean.
inline int HighestMeanLabel(const char* label, int start, int end, float& best, int fallback, int count)
{
    int chosen = fallback;
    for (int j = 0; j < count; ++j) {
        if (!IsLabel(j, label))
            continue;
        const float mean = LabelMean(j, start, end);
        if (mean > best) {
            best = mean;
            chosen = j;
        }
    }
    return chosen;
}

}  // namespace anorectal
