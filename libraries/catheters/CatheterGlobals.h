#pragma once
// Library-wide objects of the catheter configuration library. The export sets them on entry.
#include "platform/base/CString.h"
#include "platform/db/Ado.h"

// The caller's connection; every statement of the library runs on it.
extern _ConnectionPtr g_pConnection;
// Re-created before every query and shared by all of them.
extern _RecordsetPtr g_pRecordset;
// The picture file chosen last.
extern CString g_picturePath;
// During an import, the statement being executed.
extern CString g_importPath;
