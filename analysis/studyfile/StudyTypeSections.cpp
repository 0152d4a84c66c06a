/*
 * Holds the decisions that reader and writer must take alike: the line order, the version gates,
 * the opening texts and where a mark's analysis fields live. AnalysisFlagFields hands out pointers
 * into the global result arrays, so writing through them changes the study model directly.
 */
#include "analysis/studyfile/StudyTypeSections.h"

#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyfile/StudyVersion.h"

// The first line stored is index 2, the last is index 9. Both sides loop over this table, so
// changing it would swap lines in existing files.
const int kLandmarkLineFileOrder[13] = {2, 0, 1, 3, 4, 5, 6, 7, 11, 8, 10, 12, 9};

BOOL HasLandmarkLines(const CString& version) {
    return version == "Version 1.0.0.5" || VersionAtLeast(version, "Version 2.0.0.5");
}

BOOL HasUesAnalysis(const CString& version) { return VersionAtLeast(version, "Version 2.0.0.9"); }

// The prefix is exactly 13 characters long, so any kind with further text behind it matches too.
BOOL HasPharyngealBlock(const CString& markKind) { return markKind.Left(13) == "UES Manometry"; }

const char* AnalysisBlockText(const CString& testType) {
    if (testType == "ODDIS测压")
        return "ODDIS分析参数";
    if (testType == "十二指肠测压")
        return "十二指肠分析参数";
    if (testType == "肛直肠测压")
        return "肛直肠分析参数";
    if (testType == "结肠测压")
        return "结肠分析参数";
    return nullptr;
}

namespace {

template <class Record>
analysisflagfields WindowAndFlags(Record& r) {
    return {&r.m_windowLength, &r.m_windowStart, &r.m_included, &r.m_reviewed};
}

template <class Record>
analysisflagfields FlagsOnly(Record& r) {
    return {nullptr, nullptr, &r.m_included, &r.m_reviewed};
}

} // namespace

analysisflagfields AnalysisFlagFields(const CString& testType, int record) {
    if (record < 0)
        return {};
    // Tested before the common limit because colonic studies have their own, larger one: record
    // 500 exists here but yields null pointers for the other types.
    if (testType == "结肠测压")
        return record < kColonMarkRecordCount ? WindowAndFlags(g_colResults[record]) : analysisflagfields();
    if (record >= kMarkRecordCount)
        return {};
    if (testType == "肛直肠测压")
        return WindowAndFlags(g_anoResults[record]);
    if (testType == "ODDIS测压")
        return FlagsOnly(g_oddiResults[record]);
    if (testType == "十二指肠测压")
        return FlagsOnly(g_duoResults[record]);
    return {};
}
