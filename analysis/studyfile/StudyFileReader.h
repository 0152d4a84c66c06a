#pragma once
// The common reading procedure of study files: header, patient, file data, catheter,
// pressure, impedance, the optional temperature, other-data and operation-time sections,
// the marks and the catheter depth, into the study model. A loader reads the study-type
// sections that follow from the same archive, starting with the text in m_tag.
#include <vector>

#include "platform/base/CArchive.h"

class samplestream;

class CStudyFileReader {
public:
    // Opens path and reads its common sections; 1 read, 0 failed. Failures and notices
    // leave their text in m_message. The end of the file once the pressure samples are in
    // counts as a successful read of what was there; an end before them is a format error.
    int Read(const CString& path);

    // The same on an open archive; archive exceptions pass to the caller.
    int ReadCommonSections(CArchive& ar, BOOL moved);

    // Answers "continue?" when the file's pressure sensor count is not above 0;
    // without an answer the read stops.
    BOOL (*m_confirmBadSensorCount)(const char* text) = nullptr;
    // Takes the pressure samples as they are read, when set.
    samplestream* m_sampleStream = nullptr;

    CString m_message;           // the last text shown, empty when none
    CString m_perfusionText;     // perfusion text of CATHETER INFORMATION as stored
    CString m_tag;               // text in hand after the common sections
    BOOL m_pressureReached = FALSE;
    BOOL m_stoppedAtMarkLimit = FALSE;  // the marks reached g_markLimit
    int m_droppedMarks = 0;
    int m_skippedMarks = 0;             // records read beyond the limit and not kept
    // Per kept mark, in the order of g_marks: the flags stored behind its record.
    std::vector<bool> m_markAnalysed;
    std::vector<int> m_markExcluded;

private:
    BOOL ExpectTag(const CString& tag, const char* expected);
};
