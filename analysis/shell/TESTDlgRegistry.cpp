// The study-file types that the shell opens with this program.
#include <cstring>

#include "analysis/shell/DesktopEntry.h"
#include "analysis/shell/TESTDlg.h"
#include "platform/base/Registry.h"

namespace {

struct FileType {
    const char* extension;
    const char* typeName;
    const char* commandKey;
};

const FileType kFileTypes[] = {
    {".heso", "hesofile", "hesofile\\Shell\\Opend\\Command"},
    {".hano", "hanofile", "hanofile\\Shell\\Opend\\Command"},
    {".3dhano", "3dhanofile", "3dhanofile\\Shell\\Opend\\Command"},
    {".hods", "hodsfile", "hodsfile\\Shell\\Opend\\Command"},
    {".hduo", "hduofile", "hduofile\\Shell\\Opend\\Command"},
    {".hcol", "hcolfile", "hcolfile\\Shell\\Opend\\Command"},
};

} // namespace

// The oesophageal type is the witness: when its command names this program, nothing is written
// to the program's own store. The desktop's entry and MIME types are kept up to date as well.
void CTESTDlg::RegisterFileTypes()
{
    const CString command = m_programPath + " \"%1\"";
    bool registered = false;
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CLASSES_ROOT, kFileTypes[0].commandKey, 0, KEY_READ, &key) == 0) {
        char value[500] = {};
        DWORD type = REG_SZ;
        DWORD size = sizeof value - 1;  // the last byte stays the terminator
        if (RegQueryValueEx(key, "", nullptr, &type, reinterpret_cast<BYTE*>(value), &size) == 0)
            registered = command == value;
        RegCloseKey(key);
    }
    InstallDesktopEntry(m_programPath);
    if (registered)
        return;
    for (const FileType& t : kFileTypes) {
        SetRegistryString(t.extension, "", t.typeName);
        SetRegistryString(t.commandKey, "", command);
    }
}

BOOL CTESTDlg::SetRegistryString(const char* keyPath, const char* valueName, const char* value)
{
    HKEY key = nullptr;
    if (RegCreateKey(HKEY_CLASSES_ROOT, keyPath, &key) != 0)
        return FALSE;
    const LONG result = RegSetValueEx(key, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                                      (DWORD)std::strlen(value) + 1);
    RegCloseKey(key);
    return result == 0;
}
