/*
 * Chooses the result array by the study type's name and overwrites the kind and text of record i
 * in it. The name is compared as text, so each literal must equal the stored value exactly; a type
 * matching none of the five leaves the records unchanged.
 */
#include "analysis/render/MarkRecordCopy.h"

#include "analysis/engine/AnalysisSetup.h"

void CopyMarkToRecord(int i, const markitem& mark, const CString& kind)
{
    if (g_testType == "食管测压") {
        g_esoResults[i].m_markKind = kind;
        g_esoResults[i].m_note = mark.m_text;
    } else if (g_testType == "ODDIS测压") {
        g_oddiResults[i].m_kind = kind;
        g_oddiResults[i].m_markText = mark.m_text;
    } else if (g_testType == "十二指肠测压") {
        g_duoResults[i].m_kind = kind;
        g_duoResults[i].m_markText = mark.m_text;
    } else if (g_testType == "结肠测压") {
        g_colResults[i].m_kind = kind;
        g_colResults[i].m_text = mark.m_text;
    } else if (g_testType == "肛直肠测压") {
        CANOProperty& a = g_anoResults[i];
        a.m_kind = kind;
        a.m_sensationAnswer = mark.m_valueKind;
        a.m_volume = mark.m_volume;
        a.m_text = mark.m_text;
    }
}
