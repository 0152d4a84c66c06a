/*
 * Gives the records shared by the report builders their storage.
 */
#include "analysis/reports/ReportGlobals.h"

reportsummary g_reportSummary;
rairsummary g_rairSummary;
CString g_colonSummaryText;
CString g_colonExtraText;
std::vector<int> g_pictureStarts;
