// The transition zone a study holds, and the one the diagrams and the analysis give a study
// without it: halfway between the UES lower and the LES upper edge.
#include <algorithm>

#include "analysis/studyfile/DisplayAxis.h"
#include "analysis/studyfile/StudyModel.h"

namespace {

// Where a study's sphincter edges do not stand in order on the axis, the diagrams put them at
// these fractions of the axis from its deep end.
const float kUesUpperAt = 0.96f, kUesLowerAt = 0.86f, kLesUpperAt = 0.26f, kLesLowerAt = 0.16f;

struct DepthAxis {
    float deep, span;  // entry 0, and the last entry of the channels minus entry 0

    explicit DepthAxis(int channels)
    {
        const int n = std::clamp(channels, 1, (int)kDisplayAxisEntries);
        deep = g_displayDepths[0];
        span = g_displayDepths[n - 1] - deep;
    }
    float At(float fraction) const { return deep + fraction * span; }
    // Share of the axis from its shallow end down to a depth: 0 at the top of the topography.
    float FromTop(float depth) const { return 1.0f - (depth - deep) / span; }
};

}  // namespace

bool StudyHasTz(int channels)
{
    const DepthAxis axis(channels);
    const float a = axis.deep, b = axis.deep + axis.span;
    return g_tzPosition >= std::min(a, b) && g_tzPosition <= std::max(a, b);
}

float LackingTzDepth(int channels)
{
    const DepthAxis axis(channels);
    float u1 = g_uesUpperEdge, u2 = g_uesLowerEdge, l1 = g_lesUpperEdge, l2 = g_lesLowerEdge;
    auto inOrder = [&] {
        if (axis.span == 0)
            return false;
        const float t[4] = {axis.FromTop(u1), axis.FromTop(u2), axis.FromTop(l1), axis.FromTop(l2)};
        return 0 <= t[0] && t[0] < t[1] && t[1] < t[2] && t[2] < t[3] && t[3] <= 1;
    };
    // The lower sphincter's defaults first: the study's upper one may stand in order with them.
    if (!inOrder())
        l1 = axis.At(kLesUpperAt), l2 = axis.At(kLesLowerAt);
    if (!inOrder())
        u1 = axis.At(kUesUpperAt), u2 = axis.At(kUesLowerAt);
    return (u2 + l1) / 2;
}

float StudyTzDepth(int channels) { return StudyHasTz(channels) ? g_tzPosition : LackingTzDepth(channels); }

float DiagramTzDepth(int channels)
{
    g_landmarkViewChannels = channels;
    return LackingTzDepth(channels);
}

float RegionTzDepth()
{
    return StudyTzDepth(g_landmarkViewChannels > 0 ? g_landmarkViewChannels : g_recordedChannelCount);
}
