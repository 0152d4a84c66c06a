/*
 * Fills the global report print settings from a binary archive file.
 */
#include "analysis/studyfile/ReportPrintSettings.h"

#include "platform/base/CArchive.h"
#include "platform/base/Path.h"

reportprintsetup g_reportPrintSettings;

void LoadReportPrintSettings() {
    g_reportPrintSettings.m_reportFlag = 0;
    CFile file;
    if (!file.Open(GetProgramFolder() + "\\iniPara\\RptPtset0001.1", CFile::modeRead))
        return;
    // Read into a copy, so a failure part-way leaves the global unchanged but for the cleared
    // flag.
    reportprintsetup read = g_reportPrintSettings;
    try {
        CArchive ar(&file, CArchive::load);
        CString header;
        ar >> header >> header;
        for (int& value : read.m_values)
            ar >> value;
        // Later fields are optional: a file ending here keeps their copied values.
        if (ar.BytesLeft() > 0)
            ar >> read.m_extraValue >> read.m_extraText;
        if (ar.BytesLeft() > 0)
            ar >> read.m_reportFlag;
    } catch (CException&) {
        return;
    }
    g_reportPrintSettings = read;
}
