#pragma once
// Reads the sections between CATHETER DEEP and the trailer into the study model; each call
// starts behind the section's tag. Counts that the file cannot hold throw
// CArchiveException::badIndex before anything is allocated.
#include "common/ESOProperty.h"
#include "platform/base/CArchive.h"

class CStudyTypeSectionReader {
public:
    CStudyTypeSectionReader(CArchive& ar, const CString& version);

    // The six landmark depths, and the line fields when withLines is set.
    void ReadLandmarks(bool withLines);
    // Fills the 3-D layout; model receives the catheter model of the section.
    void ReadMatrixCatheter(CString& model);
    void ReadSolidCatheter();
    void ReadEsophagealBlock(CESOProperty& record);
    // The blocks behind the text of an ODDI, duodenal, anorectal or colonic study, for
    // records 0 to count - 1 of the study type's array.
    void ReadFlagBlocks(const CString& testType, int count);

private:
    // Throws badIndex unless count items of itemBytes each can still be read.
    void RequireBytes(long long count, long long itemBytes) const;

    CArchive& m_ar;
    CString m_version;
};
