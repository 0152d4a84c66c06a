#pragma once
// One field of a recordset's current row.
#include <memory>

#include "platform/db/AdoPtrs.h"
#include "platform/db/Variant.h"

namespace ADODB {

class Field {
public:
    static constexpr const char* ProgId = "ADODB.Field";

    Field() = default;
    Field(std::shared_ptr<Recordset> recordset, int column) : m_recordset(std::move(recordset)), m_column(column) {}

    _bstr_t GetName() const;
    DataTypeEnum GetType() const;
    _variant_t GetValue() const;
    void PutValue(const _variant_t& value);
    // Bytes of the value: text length or byte count; -1 for NULL.
    long GetActualSize() const;

private:
    const Recordset& Owner() const;

    std::shared_ptr<Recordset> m_recordset;
    int m_column = 0;
};

} // namespace ADODB
