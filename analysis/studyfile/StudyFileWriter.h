#pragma once
// A study file open for writing. The file is written whole to a temporary file beside the
// target and renamed over it at Close, so a failure or a crash mid-write leaves the former
// file as it was, and a shorter study never keeps the tail of a longer former file.
#include "analysis/studyfile/StudySectionWriter.h"
#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"

class CStudyFileWriter {
public:
    // Throws CFileException when the file cannot be created; g_fileVersion takes version.
    CStudyFileWriter(const CString& path, const CString& version);
    // The same into a file already open for writing, which Close closes.
    CStudyFileWriter(CFile& file, const CString& version);
    CStudyFileWriter(const CStudyFileWriter&) = delete;
    CStudyFileWriter& operator=(const CStudyFileWriter&) = delete;

    CStudySectionWriter& Sections() { return m_sections; }
    CArchive& Archive() { return m_ar; }
    // Flushes and commits the file; throws CFileException when that fails.
    void Close();

private:
    CFile m_file;
    CFile& m_target;
    CArchive m_ar;
    CStudySectionWriter m_sections;
};
