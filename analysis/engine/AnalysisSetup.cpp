#include "analysis/engine/AnalysisSetup.h"

hissetupstruct g_hisSetup;
catheterscanstruct g_catheterScanSetup;

int g_diagnosisStandard = 0;
// Normal limits of the standards other than 2022 until the diagnosis file is read.
float g_irpUpperLimit = 15.0f;
float g_distalLatencyLimit = 4.5f;

COLORREF g_dciColor = 0;
int g_showIsobar30 = 0;
int g_showIsobar20 = 0;

bool g_analysisMarksOption = false;
bool g_mouseTrackLine = false;
bool g_showTemperatureLine = false;
bool g_showMarkWindow = false;
bool g_drawTemperatureLine = false;
