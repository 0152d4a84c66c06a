/*
 * Loads a library on the first BindExport and unloads it in the destructor, so a bound export may
 * be called only while the CReportLibrary object lives.
 */
#include "analysis/reports/ReportLibrary.h"

#include "analysis/studyfile/StudyModel.h"
#include "platform/base/CFileFind.h"
#include "platform/ui/MessageBox.h"

CReportLibrary::CReportLibrary(const char* fileName) : m_dllPath(g_exeDir + fileName) {}

CReportLibrary::~CReportLibrary()
{
    if (m_module)
        FreeLibrary(m_module);
}

bool CReportLibrary::Exists() const
{
    CFileFind finder;
    const bool found = finder.FindFile(platform::LibraryFileName(m_dllPath));
    finder.Close();
    return found;
}

FARPROC CReportLibrary::BindExport(const char* exportName, const char* missingText)
{
    if (!Exists()) {
        AfxMessageBox(missingText);
        return nullptr;
    }
    if (!m_module)
        m_module = LoadLibrary(m_dllPath);
    if (!m_module)
        return nullptr;
    FARPROC proc = GetProcAddress(m_module, exportName);
    if (!proc) {
        // The handle is cleared after the unload so that the destructor does not free it a second
        // time.
        FreeLibrary(m_module);
        m_module = nullptr;
    }
    return proc;
}
