#pragma once
// The fields of a recordset, in the order of its columns.
#include <memory>

#include "platform/db/AdoPtrs.h"
#include "platform/db/Variant.h"

namespace ADODB {

class Fields {
public:
    static constexpr const char* ProgId = "ADODB.Fields";

    Fields() = default;
    explicit Fields(std::shared_ptr<Recordset> recordset) : m_recordset(std::move(recordset)) {}

    long GetCount() const;
    // By ordinal or by name.
    FieldPtr GetItem(const _variant_t& index) const;

private:
    std::shared_ptr<Recordset> m_recordset;
};

} // namespace ADODB
