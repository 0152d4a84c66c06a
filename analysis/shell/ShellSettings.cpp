#include "analysis/shell/ShellSettings.h"

hrmdisplaystruct g_hrmDisplay;
sampleparasetstruct g_sampleParaSet;
BYTE g_showClockTime = 0;
BYTE g_hospitalVariant = 0;
