#pragma once
// The database objects at once: connection, recordset, command, parameters, fields, variants.
// They stand over SQLite and take the system's Jet SQL (see JetSql.h); text is GBK here and
// UTF-8 in the file. Every failure raises _com_error, whose Description() is the GBK text.
//
//   _ConnectionPtr c;  c.CreateInstance("ADODB.Connection");
//   c->Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path, "", "", adModeUnknown);
//
//   _CommandPtr cmd;  cmd.CreateInstance("ADODB.Command");
//   cmd->PutActiveConnection(c);
//   cmd->PutCommandText("SELECT * FROM Patient WHERE 病人编号 = ?");
//   cmd->GetParameters()->Append(cmd->CreateParameter("id", adVarChar, adParamInput, 50, _variant_t(id)));
//   _RecordsetPtr r;  r.CreateInstance("ADODB.Recordset");
//   r->Open(cmd, vtMissing, adOpenStatic, adLockOptimistic, adCmdUnspecified);
//   for (; !r->GetadoEOF(); r->MoveNext())
//       CString name = VariantToText(r->GetCollect("病人名称"));
//
// Values: NULL stays VT_NULL (converting it raises _com_error); dates are VT_DATE and read as
// "yyyy-mm-dd[ hh:mm:ss]"; Yes/No columns are VT_BOOL, -1 and 0. A database of the system
// keeps text without regard to case, so '=' and ORDER BY on text ignore case.
// Statement failures leave the connection open. A unique index refused by an insert raises
// DB_E_INTEGRITYVIOLATION, so the caller can take the next number and insert again.
#include "platform/db/AdoPtrs.h"
#include "platform/db/AdoTypes.h"
#include "platform/db/Bstr.h"
#include "platform/db/Catalog.h"
#include "platform/db/ComError.h"
#include "platform/db/Command.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Fields.h"
#include "platform/db/Parameter.h"
#include "platform/db/Parameters.h"
#include "platform/db/Recordset.h"
#include "platform/db/Variant.h"
