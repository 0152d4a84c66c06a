#pragma once
// The parameters of a command, bound in order to the statement's '?' marks.
#include <vector>

#include "platform/db/AdoPtrs.h"
#include "platform/db/Variant.h"

namespace ADODB {

class Parameters {
public:
    static constexpr const char* ProgId = "ADODB.Parameters";

    void Append(const _ParameterPtr& parameter);
    long GetCount() const { return (long)m_items.size(); }
    // By ordinal or by name.
    _ParameterPtr GetItem(const _variant_t& index) const;
    void Delete(const _variant_t& index);

private:
    size_t Find(const _variant_t& index) const;

    std::vector<_ParameterPtr> m_items;
};

} // namespace ADODB
