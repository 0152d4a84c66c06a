/*
 * Collects a statement's text, connection and parameters, and runs them through a new Recordset.
 * Values never enter the text: BoundValues lists them with their declared types, and OpenStatement
 * receives them beside it.
 */
#include "platform/db/Command.h"

#include "platform/db/Connection.h"
#include "platform/db/Parameter.h"
#include "platform/db/Parameters.h"
#include "platform/db/Recordset.h"

namespace ADODB {

Command::Command() : m_parameters(std::make_shared<Parameters>())
{
}

// The parameter belongs to no command until the caller appends it to GetParameters().
_ParameterPtr Command::CreateParameter(const _bstr_t& name, DataTypeEnum type, ParameterDirectionEnum direction,
                                       long size, const _variant_t& value)
{
    _ParameterPtr parameter(std::make_shared<Parameter>());
    parameter->PutName(name);
    parameter->PutType(type);
    parameter->PutDirection(direction);
    parameter->PutSize(size);
    parameter->PutValue(value);
    return parameter;
}

const std::shared_ptr<SqliteDatabase>& Command::ActiveDatabase() const
{
    if (!m_connection)
        throw _com_error(ADO_E_OBJECTCLOSED, "连接无效或已关闭。");
    return m_connection->Database();
}

// Values come in the order they were appended, which must be the order of the '?' marks; names
// play no part here.
std::vector<BoundValue> Command::BoundValues() const
{
    std::vector<BoundValue> values;
    for (long i = 0; i < m_parameters->GetCount(); ++i) {
        _ParameterPtr p = m_parameters->GetItem(_variant_t((int)i));
        values.push_back({p->GetValue(), p->GetType()});
    }
    return values;
}

_RecordsetPtr Command::Execute(_variant_t* recordsAffected, _variant_t* parameters, long options)
{
    // An omitted argument arrives as VT_ERROR or VT_EMPTY; anything else is refused, not ignored.
    if (parameters && parameters->vt != VT_ERROR && parameters->vt != VT_EMPTY)
        throw _com_error(E_INVALIDARG, "参数须通过参数集合传递。");
    _RecordsetPtr recordset(std::make_shared<Recordset>());
    long affected = 0;
    recordset->OpenStatement(ActiveDatabase(), CString((const char*)m_text), BoundValues(), adOpenForwardOnly,
                             adLockReadOnly, options, &affected);
    // Written only after the statement has run, so an exception leaves the caller's variable
    // untouched.
    if (recordsAffected)
        *recordsAffected = _variant_t((int)affected);
    return recordset;
}

} // namespace ADODB
