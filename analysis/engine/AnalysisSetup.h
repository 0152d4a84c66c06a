#pragma once
// The analysis and expert-diagnosis settings and the display, hospital-information and
// catheter-scan switches kept in the settings files of the folder "iniPara".
#include "common/catheterscanstruct.h"
#include "common/hissetupstruct.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"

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
extern hissetupstruct g_hisSetup;
extern catheterscanstruct g_catheterScanSetup;

// Diagnosis standard in force (2012, 2014 or 2022 for oesophageal-type studies).
extern int g_diagnosisStandard;
// Normal limits derived from the standard whenever the diagnosis file is read or written.
extern float g_irpUpperLimit;
extern float g_distalLatencyLimit;

// Topography display (IsoBarRHM0001.0).
extern COLORREF g_dciColor;
extern int g_showIsobar30;
extern int g_showIsobar20;

// General display (GeneralRHM0001.0).
extern bool g_analysisMarksOption;
extern bool g_mouseTrackLine;
extern bool g_showTemperatureLine;
extern bool g_showMarkWindow;
// The renderer's copy of the temperature-line flag.
extern bool g_drawTemperatureLine;
