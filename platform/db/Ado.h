#pragma once
// The database objects at once: connection, recordset, command, parameters, fields, variants.
#include "platform/db/AdoPtrs.h"
#include "platform/db/AdoTypes.h"
#include "platform/db/Bstr.h"
#include "platform/db/ComError.h"
#include "platform/db/Command.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Fields.h"
#include "platform/db/Parameter.h"
#include "platform/db/Parameters.h"
#include "platform/db/Recordset.h"
#include "platform/db/Variant.h"
