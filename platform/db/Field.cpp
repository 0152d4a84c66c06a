/*
 * Holds no value of its own: each accessor asks the shared recordset for the stored column, so a
 * field follows the recordset's current row.
 */
#include "platform/db/Field.h"

#include "platform/db/Recordset.h"

namespace ADODB {

const Recordset& Field::Owner() const
{
    if (!m_recordset)
        throw _com_error(E_POINTER, "对象指针为空。");
    return *m_recordset;
}

_bstr_t Field::GetName() const
{
    return _bstr_t(Owner().ColumnName(m_column));
}

DataTypeEnum Field::GetType() const
{
    return Owner().ColumnType(m_column);
}

_variant_t Field::GetValue() const
{
    return Owner().Value(m_column);
}

void Field::PutValue(const _variant_t& value)
{
    // Called for its check alone; it throws before the null pointer would be used on the next
    // line.
    Owner();
    m_recordset->SetValue(m_column, value);
}

long Field::GetActualSize() const
{
    const _variant_t v = GetValue();
    if (v.vt == VT_NULL)
        return -1;
    if (v.vt == (VT_ARRAY | VT_UI1))
        return (long)v.GetBytes().size();
    return (long)v.ToText().size();
}

} // namespace ADODB
