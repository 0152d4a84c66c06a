#pragma once
// One report library of the program folder, bound for one call: the existence test, the
// load, the look-up of the export and the unload when the object goes.
#include "platform/base/CString.h"
#include "platform/base/Library.h"

class CReportLibrary {
public:
    // fileName as "\Vantrisk.dll", looked for in g_exeDir.
    explicit CReportLibrary(const char* fileName);
    ~CReportLibrary();
    CReportLibrary(const CReportLibrary&) = delete;
    CReportLibrary& operator=(const CReportLibrary&) = delete;

    // The export, or nullptr: a missing file is reported with missingText; a file that does
    // not load, or lacks the export, is skipped without a message.
    template <class Proc>
    Proc Bind(const char* exportName, const char* missingText)
    {
        return reinterpret_cast<Proc>(BindExport(exportName, missingText));
    }

    const CString& Path() const { return m_dllPath; }
    // The file is in the program folder.
    bool Exists() const;

private:
    FARPROC BindExport(const char* exportName, const char* missingText);

    CString m_dllPath;
    HMODULE m_module = nullptr;
};
