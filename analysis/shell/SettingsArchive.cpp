/*
 * Opens a settings file with an archive on it and lets the caller's function read or write the
 * fields, so each caller defines its own file layout.
 */
#include "analysis/shell/SettingsArchive.h"

#include "analysis/studyfile/StudyModel.h"
#include "platform/base/CFile.h"

CString ShellSettingsPath(const char* name)
{
    return g_exeDir + "\\iniPara\\" + name;
}

void SerializeSettingsFile(const CString& path, BOOL load, const std::function<void(CArchive&)>& work)
{
    CFile file(path, load ? CFile::modeRead | CFile::typeBinary
                          : CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite | CFile::typeBinary);
    CArchive ar(&file, load ? CArchive::load : CArchive::store);
    work(ar);
    // The archive is closed first because closing it flushes buffered data into the file, which
    // must still be open.
    ar.Close();
    file.Close();
}
