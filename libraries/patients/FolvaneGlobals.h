#pragma once
// Module-wide state of the patient management library, set by its export for one call.
#include "platform/db/Ado.h"

// The caller's connection; every statement of the library runs on it.
extern _ConnectionPtr g_pConnection;
// The recordset every query of the dialog reuses.
extern _RecordsetPtr g_pRecordset;
// 1: the hospital information system owns the patient records.
extern BYTE g_hisMode;
