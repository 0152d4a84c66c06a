/*
 * Binds a file, a storing archive and the section writer together for one study being saved.
 */
#include "analysis/studyfile/StudyFileWriter.h"

#include "analysis/studyfile/StudyModel.h"

CStudyFileWriter::CStudyFileWriter(const CString& path, const CString& version)
    : m_file(path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive),
      m_target(m_file),
      m_ar(&m_file, CArchive::store, 4096),
      m_sections(m_ar, version) {
    g_fileVersion = version;
}

CStudyFileWriter::CStudyFileWriter(CFile& file, const CString& version)
    : m_target(file), m_ar(&file, CArchive::store, 4096), m_sections(m_ar, version) {
    g_fileVersion = version;
}

void CStudyFileWriter::Close() {
    // The archive goes first: its buffered bytes must reach the file before that closes.
    m_ar.Close();
    m_target.Close();
}
