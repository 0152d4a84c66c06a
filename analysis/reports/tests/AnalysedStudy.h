#pragma once
// A generated study whose landmarks are placed as the topography window places them, run
// through the automatic analysis; true when the study is analysed.
#include "analysis/engine/AutoAnalysis.h"
#include "analysis/engine/tests/GeneratedLandmarks.h"
#include "analysis/render/RenderSettings.h"

inline bool AnalyseGeneratedStudy(const CSyntheticStudy& study)
{
    PlaceGeneratedLandmarks();
    analysiswindowstate window;
    window.tzIndex = study.TzPosition();
    CAutoAnalysis analysis;
    g_analysed = analysis.AutoAnalysis(window).analysed;
    return g_analysed;
}
