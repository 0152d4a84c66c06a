/*
 * Defines the connection, recordset and path strings that the library shares.
 */
#include "libraries/catheters/CatheterGlobals.h"

_ConnectionPtr g_pConnection;
_RecordsetPtr g_pRecordset;
CString g_picturePath;
CString g_importPath;
