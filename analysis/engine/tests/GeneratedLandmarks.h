#pragma once
// The depth axis and the region lines of every mark of a loaded generated study, as the
// topography window sets them.
#include "analysis/studyfile/DisplayAxis.h"
#include "analysis/studyfile/StudyModel.h"
#include "tools/studygen/SyntheticStudy.h"

inline void PlaceGeneratedLandmarks()
{
    const int n = g_pressureSensorCount;
    for (int c = 0; c < n; ++c) {
        g_displayDepths[c] = CSyntheticStudy::DepthOf(n - 1 - c);
        g_displayDepths2[n - 1 - c] = g_displayDepths[c];
    }
    for (int i = 0; i < (int)g_marks.size() && i < kMarkRecordCount; ++i) {
        regionline* lines = g_eventRegions[i].m_regionLines;
        lines[CRegionProperty::kUesUpperEdge].m_depth = g_uesUpperEdge;
        lines[CRegionProperty::kUesLowerEdge].m_depth = g_uesLowerEdge;
        lines[CRegionProperty::kTransitionZone].m_depth = g_tzPosition;
        lines[CRegionProperty::kLesUpperEdge].m_depth = g_lesUpperEdge;
        lines[CRegionProperty::kLesLowerEdge].m_depth = g_lesLowerEdge;
    }
}
