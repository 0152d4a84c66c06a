#pragma once
// Process-wide objects of the acquisition program that its shell constructs and sets; the
// study, device and recording values the engine keeps stand in acquisition/device.
#include "acquisition/shell/hrmdisplaystruct.h"
#include "platform/base/CString.h"
#include "platform/gdi/CFont.h"

extern CString g_examDoctor;
extern CString g_appVersionText;
extern CString g_releaseDateText;

// Event names of the mark dialog, in this order.
extern CString g_markNamesEso[10];
extern CString g_markNamesAno[11];
extern int g_markNameCountEso;
extern int g_markNameCountAno;

extern hrmdisplaystruct g_hrmDisplay;

extern CFont g_tableFont;   // "宋体", height 15: the lists
extern CFont g_listFont;    // "Arial", height 15: the display's renderers

extern float g_calibrationPressure;   // mmHg
extern float g_enteredCatheterDepth;  // cm
extern float g_impedanceScaleValue;

// Sizes the panels of the main window store when they are created.
extern int g_childPanelWidth;
extern int g_searchPanelHeight;
extern int g_patientCountPanelHeight;
extern int g_patientCountPanelWidth;
extern int g_studyCountPanelHeight;
