#pragma once
// Process-wide values that the shell's dialogs share with the windows that place marks and
// talk to the device.
#include "platform/base/CString.h"

// Defined with the study view: the constant water-tank pressure in kPa (PreSetup0001.0).
extern int g_tankPressure;
extern int g_waterTankPressure;    // kPa, as the device last reported
extern int g_gasTankPressure;      // kPa
extern BYTE g_hardwareTestActive;  // a hardware test is under way
extern int g_hardwareTestStep;     // 10..40 airtightness, 100/101 venting, 0 none

// A tank pressure as the hardware dialogs show it ("%d").
CString PressureText(int kPa);
