#pragma once
// The desktop work area and the screen metrics; a test script may fix the work area.
#include "platform/ui/WinDefs.h"

int GetSystemMetrics(int index);
BOOL SystemParametersInfo(UINT action, UINT param, void* value, UINT winIni);
BOOL GetCursorPos(LPPOINT point);
