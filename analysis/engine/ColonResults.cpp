/*
 * Holds the colonic report lists and the per-channel item lists, all empty at program start.
 */
#include "analysis/engine/ColonResults.h"

std::vector<CCOLProperty> g_colHapcs;
std::vector<CCOLProperty> g_colLapcs;
std::vector<CCOLProperty> g_colMorningReflexes;
std::vector<CCOLProperty> g_colGastrocolicReflexes;

std::vector<std::vector<CCOLChannelProperty>> g_colHighItems;
std::vector<std::vector<CCOLChannelProperty>> g_colLowItems;
