#pragma once
// Process-wide records of the report builders: they live for the whole run and keep what
// the last report wrote.
#include <vector>

#include "common/ReportRecords.h"
#include "platform/base/CString.h"

extern reportsummary g_reportSummary;  // summary of the oesophageal report
extern rairsummary g_rairSummary;      // RAIR summary of the child-mode anorectal report
extern CString g_colonSummaryText;     // summary sentence of the colonic report
extern CString g_colonExtraText;       // emptied before every colonic report
// First sample less 40 of each non-oesophageal feature picture of the topography window.
extern std::vector<int> g_pictureStarts;
