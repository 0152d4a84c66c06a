/*
 * A plain holder: the setters store what they are given without converting it or comparing it with
 * the other properties, so they can be called in any order.
 */
#pragma once
// One bound value of a command: name, type, direction, size and value.
#include "platform/db/AdoPtrs.h"
#include "platform/db/Variant.h"

namespace ADODB {

class Parameter {
public:
    static constexpr const char* ProgId = "ADODB.Parameter";

    _bstr_t GetName() const { return m_name; }
    void PutName(const _bstr_t& name) { m_name = name; }
    DataTypeEnum GetType() const { return m_type; }
    void PutType(DataTypeEnum type) { m_type = type; }
    ParameterDirectionEnum GetDirection() const { return m_direction; }
    void PutDirection(ParameterDirectionEnum direction) { m_direction = direction; }
    long GetSize() const { return m_size; }
    void PutSize(long size) { m_size = size; }
    _variant_t GetValue() const { return m_value; }
    void PutValue(const _variant_t& value) { m_value = value; }

private:
    _bstr_t m_name;
    DataTypeEnum m_type = adVariant;
    ParameterDirectionEnum m_direction = adParamInput;
    long m_size = 0;
    // Until PutValue is called the value is the missing marker, which differs from a NULL set on
    // purpose.
    _variant_t m_value = vtMissing;
};

} // namespace ADODB
