/*
 * Defines the shared anorectal reference rows and cough flag, initially default and off.
 */
#include "analysis/engine/anoparaitem.h"

anoparaitem g_anoReferenceRanges[kAnoReferenceRows];
bool g_coughEnabled = false;
