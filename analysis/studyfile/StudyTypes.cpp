/*
 * Looks up study types in one fixed table by text, number, exam code or extension, and sorts them
 * into the layout groups that decide which sections a study file has. The lookups return pointers
 * into the static table, which stay valid for the whole run, or null when no row matches.
 */
#include "analysis/studyfile/StudyTypes.h"

#include "analysis/studyfile/StudyModel.h"

namespace {

// Texts and codes are unique per row, so the order of the rows does not affect a lookup.
const studytype kStudyTypes[] = {
    {"食管测压", 1, 101, ".heso", ".heso", "esofiles"},
    {"肛直肠测压", 2, 201, ".hano", ".3dhano", "anofiles"},
    {"生物反馈", 3, 301, ".hbio", ".hbio", ""},
    {"ODDIS测压", 4, 401, ".hods", ".hods", "odsfiles"},
    {"十二指肠测压", 5, 501, ".hduo", ".hduo", "duofiles"},
    {"结肠测压", 6, 601, ".hcol", ".hcol", "colfiles"},
};

} // namespace

const studytype* FindStudyTypeByText(const CString& testType) {
    for (const studytype& t : kStudyTypes)
        if (testType == t.m_testType)
            return &t;
    return nullptr;
}

const studytype* FindStudyTypeByCode(int testCode) {
    for (const studytype& t : kStudyTypes)
        if (t.m_testCode == testCode)
            return &t;
    return nullptr;
}

const studytype* FindStudyTypeByFileTestCode(int fileTestCode) {
    for (const studytype& t : kStudyTypes)
        if (t.m_fileTestCode == fileTestCode)
            return &t;
    return nullptr;
}

const studytype* FindStudyTypeByExtension(const CString& extension) {
    // Adding 1 skips the dot, so ".hano" is compared as "hano". Both extensions lead to the same
    // row.
    for (const studytype& t : kStudyTypes)
        if (extension == t.m_extension + 1 || extension == t.m_matrixExtension + 1)
            return &t;
    return nullptr;
}

BOOL IsMatrixCatheter(const CString& catheterModel) {
    // The search starts at index 1 and gives -1 when nothing is found, so a model that begins with
    // "-3D" does not count by that alone.
    return catheterModel.Find("-3D", 1) > 0 || catheterModel == "LQ5107";
}

BOOL IsEsophagealLayout(const CString& testType) {
    return testType == "食管测压" || testType == "ODDIS测压" || testType == "十二指肠测压";
}

BOOL IsLowerGutLayout(const CString& testType) {
    return testType == "肛直肠测压" || testType == "结肠测压";
}

int MarkLimitFor(const CString& testType) {
    return testType == "结肠测压" ? kColonMarkRecordCount : kMarkRecordCount;
}

CString MarkLimitMessage(int limit) {
    CString text;
    text.Format("标记超过规定上限%d，上限部分标记将无法显示", limit);
    return text;
}
