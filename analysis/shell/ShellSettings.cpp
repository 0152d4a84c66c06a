#include "analysis/shell/ShellSettings.h"

// g_hrmDisplay and g_showClockTime live with the render settings that read them.
sampleparasetstruct g_sampleParaSet;
BYTE g_hospitalVariant = 0;
