#pragma once
// The analysis and expert-diagnosis settings and the display, hospital-information and
// catheter-scan switches kept in the settings files of the folder "iniPara".
#include "analysis/studyfile/AnalysisSetupRecord.h"
#include "common/catheterscanstruct.h"
#include "common/hissetupstruct.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"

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
