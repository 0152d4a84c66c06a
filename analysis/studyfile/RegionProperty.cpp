/*
 * Puts the study's landmark depths, and drawing rows when given, on the lines of one record.
 */
#include "analysis/studyfile/RegionProperty.h"

#include "analysis/studyfile/StudyModel.h"

void CRegionProperty::FollowLandmarks(float gasDepth, const int (*rows)[kLineCount])
{
    if (m_hold)
        return;
    const float depths[kLineCount] = {g_uesLowerEdge, g_uesUpperEdge, RegionTzDepth(),
                                      g_lesUpperEdge, g_lesLowerEdge, gasDepth};
    for (int k = 0; k < kLineCount; ++k) {
        regionline& line = m_regionLines[k];
        // A dragged line keeps its depth and row; the other lines still follow.
        if (line.m_moved)
            continue;
        line.m_depth = depths[k];
        if (rows)
            line.m_viewPosition = (*rows)[k];
    }
    m_placed = 1;
}
