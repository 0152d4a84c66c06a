/*
 * Defines the two depth tables, all zero until other code fills them.
 */
#include "analysis/studyfile/DisplayAxis.h"

float g_displayDepths[kDisplayAxisEntries] = {};
float g_displayDepths2[kDisplayAxisEntries] = {};
