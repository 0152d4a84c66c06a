#pragma once
// Results of the colonic analysis of a study: the report lists and the channel items of the
// automatic detection.
#include <vector>

#include "analysis/engine/COLChannelProperty.h"
#include "common/COLProperty.h"

// Copies of the classified contraction records, rebuilt by CDataDeal::AnalyzeColon.
extern std::vector<CCOLProperty> g_colHapcs;
extern std::vector<CCOLProperty> g_colLapcs;
extern std::vector<CCOLProperty> g_colMorningReflexes;      // HAPCs coded 101
extern std::vector<CCOLProperty> g_colGastrocolicReflexes;  // HAPCs coded 102

// One item list per channel.
extern std::vector<std::vector<CCOLChannelProperty>> g_colHighItems;
extern std::vector<std::vector<CCOLChannelProperty>> g_colLowItems;
