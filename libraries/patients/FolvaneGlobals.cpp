/*
 * Defines the state the library's dialog code shares: database pointers that start empty and a
 * mode that starts at 0.
 */
#include "libraries/patients/FolvaneGlobals.h"

_ConnectionPtr g_pConnection;
_RecordsetPtr g_pRecordset;
BYTE g_hisMode = 0;
