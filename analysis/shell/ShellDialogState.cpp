/*
 * Holds the tank pressures and hardware-test state shared between windows, and formats a pressure
 * as text.
 */
#include "analysis/shell/ShellDialogState.h"

int g_waterTankPressure = 0;
int g_gasTankPressure = 0;
BYTE g_hardwareTestActive = 0;
int g_hardwareTestStep = 0;

CString PressureText(int kPa)
{
    CString text;
    text.Format("%d", kPa);
    return text;
}
