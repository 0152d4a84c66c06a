/*
 * Keeps parameters in the order they were appended. GetItem and Delete both look up through Find,
 * which throws when nothing matches, so its result is a valid index.
 */
#include "platform/db/Parameters.h"

#include "platform/db/Parameter.h"

namespace ADODB {

void Parameters::Append(const _ParameterPtr& parameter)
{
    if (!parameter)
        throw _com_error(E_INVALIDARG, "参数对象无效。");
    m_items.push_back(parameter);
}

size_t Parameters::Find(const _variant_t& index) const
{
    if (index.vt == VT_BSTR) {
        const CString name(index.ToText());
        // Names are compared without case, and the first of several equal names wins.
        for (size_t i = 0; i < m_items.size(); ++i)
            if (name.CompareNoCase(m_items[i]->GetName()) == 0)
                return i;
    } else {
        const long long i = index.ToInteger();
        if (i >= 0 && i < (long long)m_items.size())
            return (size_t)i;
    }
    throw _com_error(ADO_E_ITEMNOTFOUND, "在对应所需名称或序数的集合中，未找到项目。");
}

_ParameterPtr Parameters::GetItem(const _variant_t& index) const
{
    return m_items[Find(index)];
}

void Parameters::Delete(const _variant_t& index)
{
    // Later parameters move down by one, so their ordinals change.
    m_items.erase(m_items.begin() + (long)Find(index));
}

} // namespace ADODB
