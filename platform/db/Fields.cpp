/*
 * Counts and finds columns through the shared recordset; each lookup makes a new Field that shares
 * ownership, so the recordset lives as long as the field.
 */
#include "platform/db/Fields.h"

#include "platform/db/Field.h"
#include "platform/db/Recordset.h"

namespace ADODB {

long Fields::GetCount() const
{
    if (!m_recordset)
        throw _com_error(E_POINTER, "对象指针为空。");
    return m_recordset->ColumnCount();
}

FieldPtr Fields::GetItem(const _variant_t& index) const
{
    if (!m_recordset)
        throw _com_error(E_POINTER, "对象指针为空。");
    return FieldPtr(std::make_shared<Field>(m_recordset, m_recordset->ColumnIndex(index)));
}

} // namespace ADODB
