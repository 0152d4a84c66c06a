#pragma once
// The colonic report: the pictures of the analysed colonic events, their descriptions, the
// summary sentence of the study and the four contraction lists of the analysis.
#include <vector>

#include "analysis/render/CloudImage.h"
#include "common/markitem.h"

class CColonReport {
public:
    static void CreateColonReport(CCloudImage& engine, CDC* dc, const std::vector<markitem>& marks, int max, int min);
    // The summary sentence from the contraction lists and the length of the recording.
    static CString SummaryText();
};
