#pragma once
// The export's arguments, kept for the report form while the call lasts.
#include "common/ResultReport.h"

extern int g_resultListCount;
extern resultlist* g_resultLists;
extern int g_averageTableCount;
extern resulttable* g_averageTables;
extern int g_swallowTableCount;
extern resulttable* g_swallowTables;
