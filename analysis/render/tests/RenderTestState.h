#pragma once
// Puts back the process-wide values the renders read as a freshly started program has them,
// so that no test sees what an earlier one left.
#include <algorithm>
#include <iterator>

#include "analysis/render/RenderSettings.h"
#include "analysis/studyfile/DisplayAxis.h"
#include "analysis/studyfile/MatrixLayout.h"
#include "analysis/studyfile/StudyModel.h"

inline void ResetRenderState()
{
    for (CESOProperty& r : g_esoResults)
        r.Reset();
    for (CRegionProperty& region : g_eventRegions)
        region = CRegionProperty();
    std::fill(std::begin(g_markAnalysisActive), std::end(g_markAnalysisActive), false);
    g_showAnalysisMarks = 0;
    g_cfvLine = measureline();
    g_uesBoxes = measureboxpair();
    g_lesBoxes = measureboxpair();
    g_uesResidualLine = residualline();
    g_uesResidualDrag = 0;
    for (auto& row : g_columnSamples)
        std::fill(std::begin(row), std::end(row), 0);
    std::fill(std::begin(g_cloudSensorRows), std::end(g_cloudSensorRows), 0.0f);
    std::fill(std::begin(g_displayDepths), std::end(g_displayDepths), 0.0f);
    ClearLandmarkLines();
    g_channelVisible.clear();
    g_matrixRingTable.clear();
    g_matrixRingFirst = g_matrixRingLast = g_matrixRingCount = 0;
}
