#pragma once
// Automatic detection of propagated colonic contractions: contraction items per channel,
// then chains of items along the channels that become "HAPCs" or "LAPCs" marks. No command
// of the topography window runs it.
#include <vector>

#include "analysis/engine/COLChannelProperty.h"
#include "platform/base/CString.h"

class CColonDetection {
public:
    // Fills g_colHighItems and g_colLowItems from the samples (colonic studies only).
    static void BuildColonChannelProperties();
    // Chains of high items as "HAPCs" marks (hapcChannels, hapcDistance, more than 10 s).
    static void DetectHapcs();
    // Chains of low items as "LAPCs" marks (lapcChannels, faster than lapcSpeed mm/s).
    static void DetectLapcs();

    // Number of marks whose text (that of their last annotation entry) equals kind.
    static int CountMarksOfKind(CString kind);

private:
    static void Detect(const std::vector<std::vector<CCOLChannelProperty>>& items, const char* kind, bool high);
    static void AddContractionMark(int start, int end, const char* kind);
};
