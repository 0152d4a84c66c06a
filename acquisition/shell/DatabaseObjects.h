#pragma once
// The acquisition program's connection to ZI.did and the recordset its main-window queries share.
#include "platform/db/Ado.h"

extern _ConnectionPtr g_connection;
extern _RecordsetPtr g_recordset;
