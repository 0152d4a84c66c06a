#include "analysis/shell/ShellDialogState.h"

CString g_currentMarkKind;
int g_tankPressure = 80;
int g_waterTankPressure = 0;
int g_gasTankPressure = 0;
BYTE g_hardwareTestActive = 0;
int g_hardwareTestStep = 0;
