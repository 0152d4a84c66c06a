/*
 * Defines both pointers as null; CPatientQuery::Open puts a fresh recordset into the second.
 */
#include "acquisition/shell/DatabaseObjects.h"

_ConnectionPtr g_connection;
_RecordsetPtr g_recordset;
