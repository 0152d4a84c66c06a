#pragma once
// The study types: texts, numbers, exam codes, file extensions and data folders.
#include "platform/base/CString.h"

struct studytype {
    const char* m_testType;       // g_testType, e.g. "食管测压"
    int m_testCode;               // g_testCode, 1 to 6
    int m_fileTestCode;           // exam code in the file, 101 to 601
    const char* m_extension;      // ".heso"
    const char* m_matrixExtension;  // with a 3-D matrix catheter, else the same as m_extension
    const char* m_folder;         // folder under "\Qorfd\", empty when the type has none
};

// The six rows of the table; a lookup that finds nothing returns null.
const studytype* FindStudyTypeByText(const CString& testType);
const studytype* FindStudyTypeByCode(int testCode);
const studytype* FindStudyTypeByFileTestCode(int fileTestCode);
// The extension is compared exactly, without its dot ("heso", "3dhano").
const studytype* FindStudyTypeByExtension(const CString& extension);

// A catheter whose model contains "-3D" after its first character, or is "LQ5107".
BOOL IsMatrixCatheter(const CString& catheterModel);

BOOL IsEsophagealLayout(const CString& testType);  // oesophageal, ODDI, duodenal
BOOL IsLowerGutLayout(const CString& testType);    // anorectal, colonic

// Marks a study file may bring in: 1000 for colonic studies, 100 for the others.
int MarkLimitFor(const CString& testType);
// The notice of a file that holds more marks than the limit.
CString MarkLimitMessage(int limit);
