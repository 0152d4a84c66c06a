#pragma once
// The report print settings kept in "iniPara\RptPtset0001.1" under the program folder.
#include "platform/base/CString.h"

struct reportprintsetup {
    int m_values[8] = {};
    int m_extraValue = 0;
    CString m_extraText;
    int m_reportFlag = 0;  // non-zero: the oesophageal report is the UES report
};

extern reportprintsetup g_reportPrintSettings;

// Refreshes g_reportPrintSettings from the file; a missing or unreadable file, or one
// without the flag, leaves the flag 0 (and, unreadable, the other fields as they were).
void LoadReportPrintSettings();
