#pragma once
// The reading procedure of anorectal, colonic and 3-D anorectal study files: the sections
// in the anorectal layout, from the header to the trailer, into the study model and the
// records of g_anoResults or g_colResults. Archive exceptions pass to the caller.
#include "platform/base/CArchive.h"

class CStudySectionReader;
struct markitem;

class CLowerGutFileReader {
public:
    enum filekind { kAnorectal, kColon, kMatrix };

    explicit CLowerGutFileReader(filekind kind) : m_kind(kind) {}

    // Header to CATHETER DEEP; 1 read, 0 a tag did not match or the user stopped at a bad
    // sensor count (m_message holds the text). The marks beyond g_markLimit are read and
    // skipped, so the sections behind them still load.
    int ReadCommonSections(CArchive& ar, BOOL moved);
    // The landmarks, the 3-D catheter section, the solid-state calibration and the
    // analysis blocks up to the trailer; 1 read, 0 a tag did not match (m_message).
    int ReadStudyTypeSections(CArchive& ar);

    // Answers "continue?" when the sensor count is not above 0; without one the read stops.
    BOOL (*m_confirmBadSensorCount)(const char* text) = nullptr;
    int m_ageMode = 0;        // 3: child mode, a "RAIR" mark of an older file is excluded
    int m_colonBaseline = 0;  // added to every sample of a colonic file

    // The acquisition program's 3-D files carry the fields of "Version 1.0.0.8" under the
    // version text "Version 1.0.0.0"; such a file is read with g_fileVersion at 1.0.0.8 and
    // m_fileVersion keeps the text of the file.
    CString m_fileVersion;
    CString m_message;
    CString m_tag;  // text in hand after ReadCommonSections
    BOOL m_pressureReached = FALSE;
    BOOL m_stoppedAtMarkLimit = FALSE;
    int m_markRecords = 0;  // mark records read, the skipped ones included

private:
    BOOL ExpectTag(const CString& tag, const char* expected);
    void SetPerfusionType(const CString& stored);
    void ReadPressure(CStudySectionReader& r, int sensors);
    void FillRecord(int i, const markitem& mark, bool analysedRead, bool analysed, bool excludedRead,
                    int excluded);

    filekind m_kind;
};
