#pragma once
// The analysis and expert-diagnosis settings record (files AnalysisParaRHM0001.0 and
// Diasetup0001.1). The colonic reader and writer take their baseline and age mode from it.
#include "platform/base/CString.h"

struct analysissetup {
    // Analysis parameters (AnalysisParaRHM0001.0; the file holds maxChannelMethod seventh).
    int baselinePercent = 0;
    int baselineWindow = 0;
    int maxChannelMethod = 0;
    int peakStartPercent = 0;
    int peakEndPercent = 0;
    int minAmplitude = 0;
    int waveDuration = 0;
    int wetSwallow5ml = 0;
    int wetSwallow15ml = 0;
    int solidSwallow = 0;
    int gelSwallow = 0;

    // Expert-diagnosis parameters (Diasetup0001.1; the file holds UES before LES).
    CString lesNormalRange;
    CString uesNormalRange;
    CString lowPressureLimitText;
    CString highPressureLimitText;
    CString contractionPressureText;
    CString maleSphincterRest;
    CString femaleSphincterRest;
    CString rairVolume;
    CString paradoxicalPercent;
    int diagnosisStandard = 0;
    int dciOption = 0;
    int reportMode = 0;
    int ageMode = 0;
    bool showNormSource = false;
    CString hapcChannels;
    CString hapcDistance;
    CString lapcChannels;
    CString lapcSpeed;
    CString colonBaseline;

    // Set by the anorectal analysis: the push and squeeze summaries were computed.
    bool pushResultsValid = false;
    bool squeezeResultsValid = false;
};

extern analysissetup g_analysisSetup;
