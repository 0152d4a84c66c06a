/*
 * Forward declarations are enough to name these pointers, so headers can pass them without
 * including each other; creating or using an object needs its full class.
 */
#pragma once
// The smart pointers of the database objects.
#include "platform/db/ComPtr.h"

namespace ADODB {
class Connection;
class Recordset;
class Command;
class Field;
class Fields;
class Parameter;
class Parameters;
} // namespace ADODB

typedef ComPtr<ADODB::Connection> _ConnectionPtr;
typedef ComPtr<ADODB::Recordset> _RecordsetPtr;
typedef ComPtr<ADODB::Command> _CommandPtr;
typedef ComPtr<ADODB::Field> FieldPtr;
typedef ComPtr<ADODB::Fields> FieldsPtr;
typedef ComPtr<ADODB::Parameter> _ParameterPtr;
typedef ComPtr<ADODB::Parameters> ParametersPtr;
