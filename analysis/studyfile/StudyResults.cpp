/*
 * Resets the shared result tables in place; g_testType, read once at the start, decides how much
 * of the oesophageal records goes.
 */
#include "analysis/studyfile/StudyResults.h"

#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyfile/StudyTypes.h"

void ResetStudyResults() {
    const bool esophageal = IsEsophagealLayout(g_testType);
    for (CESOProperty& r : g_esoResults) {
        r.m_uesAnalysed = false;
        if (esophageal)
            r.Reset();
    }
    for (CANOProperty& r : g_anoResults)
        r.ClearResults();
}
