/*
 * Creates the settings folder, then stores seven small archives in it through one helper that
 * skips files already present. The results are combined, so a failed file does not keep the later
 * ones from being tried.
 */
#include "tools/demodata/AcquisitionSettings.h"

#include <initializer_list>

#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"
#include "platform/base/FileSystem.h"

namespace {

// A settings file of bare int32 values, as the program's own writers store it.
bool WriteInts(const CString& folder, const char* name, std::initializer_list<int> values)
{
    const CString path = folder + "\\iniPara\\" + name;
    // An existing file counts as success and is never opened, because modeCreate below would empty
    // it.
    if (PathFileExists(path))
        return true;
    try {
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        for (int value : values)
            ar << value;
        ar.Close();
        file.Close();
    } catch (CException&) {
        return false;
    }
    return true;
}

} // namespace

bool WriteAcquisitionSettings(const CString& programFolder)
{
    CreateDirectory(programFolder + "\\iniPara");
    bool ok = WriteInts(programFolder, "SysSetup0001.0", {1002, 2});
    // The call stands before && ok so that it runs even after an earlier failure.
    ok = WriteInts(programFolder, "SetHardwareLinkType.config", {2}) && ok;
    ok = WriteInts(programFolder, "SetCatheterAmpStyle.config", {1}) && ok;
    ok = WriteInts(programFolder, "SetAmpVersion.config", {2}) && ok;
    ok = WriteInts(programFolder, "SetCalChamber.config", {1, 1}) && ok;
    ok = WriteInts(programFolder, "PreSetup0001.0", {80}) && ok;
    ok = WriteInts(programFolder, "DRAWSYSTEMSET0001.0", {1}) && ok;
    return ok;
}
