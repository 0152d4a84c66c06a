#pragma once
// One call of a library's export: the file under the program folder, loaded for the call and
// unloaded after it.
#include "acquisition/device/DeviceState.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Library.h"
#include "platform/db/Ado.h"
#include "platform/ui/MessageBox.h"

struct LibraryCommand {
    const char* file;
    const char* exportName;
    const char* missingText;
    const char* errorText;
};

// Runs call(export). FALSE when the file is missing (reported) or the call raised (reported);
// a file that does not load or lacks the export is passed over and counts as done.
template <typename Proc, typename Call>
BOOL CallLibrary(const LibraryCommand& command, Call call)
{
    const CString path = g_exeDir + command.file;
    if (!PathFileExists(platform::LibraryFileName(path))) {
        AfxMessageBox(command.missingText);
        return FALSE;
    }
    platform::ScopedLibrary module(path);
    if (!module)
        return TRUE;
    try {
        if (auto show = module.Export<Proc>(command.exportName))
            call(show);
    } catch (const _com_error& e) {
        CString text;
        text.Format(command.errorText, (const char*)e.Description());
        AfxMessageBox(text);
        return FALSE;
    }
    return TRUE;
}
