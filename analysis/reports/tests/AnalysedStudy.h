#pragma once
// Generated studies for the reports: landmarks placed as the topography window places them,
// then the automatic analysis.
#include "analysis/engine/AnalysisSetup.h"
#include "analysis/engine/AutoAnalysis.h"
#include "analysis/engine/tests/GeneratedLandmarks.h"
#include "analysis/render/RenderSettings.h"
#include "analysis/studyfile/ReportPrintSettings.h"
#include "analysis/studyfile/StudyFileLoader.h"
#include "analysis/studyfile/StudyVersion.h"

// True when the study is analysed.

inline bool AnalyseGeneratedStudy(const CSyntheticStudy& study)
{
    PlaceGeneratedLandmarks();
    analysiswindowstate window;
    window.tzIndex = study.TzPosition();
    CAutoAnalysis analysis;
    g_analysed = analysis.AutoAnalysis(window).analysed;
    return g_analysed;
}

// An oesophageal study of `swallows` wet swallows behind a rest-pressure mark under the 2014
// standard, written to path (unless empty) and read back through loader, then analysed.
inline bool AnalysedReportStudy(int swallows, CStudyFileLoader* loader = nullptr, const CString& path = CString())
{
    g_analysisSetup.dciOption = 3;
    g_diagnosisStandard = 2014;
    g_irpUpperLimit = 15.0f;
    g_distalLatencyLimit = 4.5f;
    g_reportPrintSettings.m_reportFlag = 0;
    CSyntheticStudy study;
    study.m_restMark = true;
    study.m_swallows = swallows;
    study.Build();
    if (loader) {
        CSyntheticStudy::Write(path, kVersionCurrent, false);
        if (loader->LoadStudyFile(path, "heso", 0) != 1)
            return false;
    }
    return AnalyseGeneratedStudy(study);
}
