#pragma once
// The depth axis of the topography window: entry 0 is the start depth of the study type,
// entry 1 + i the depth in cm of pressure channel i; entries decrease along the channels.
#include "analysis/studyfile/StudyModel.h"  // g_outerLandmarkDepth

enum { kDisplayAxisEntries = 160 };

extern float g_displayDepths[kDisplayAxisEntries];
extern float g_displayDepths2[kDisplayAxisEntries];
