#pragma once
// The rows of a recordset packed into one buffer, so that a query over a large table costs
// little more memory than its values.
#include <string>
#include <vector>

#include "platform/db/Variant.h"

class PackedRows {
public:
    size_t Count() const { return m_starts.size(); }
    void Clear();
    void Append(const std::vector<_variant_t>& row);
    // Replaces a row; its old bytes stay unused in the buffer.
    void Replace(size_t row, const std::vector<_variant_t>& values);
    _variant_t Get(size_t row, size_t column) const;
    std::vector<_variant_t> Row(size_t row) const;

private:
    size_t Skip(size_t at) const;
    _variant_t Read(size_t& at) const;

    std::string m_buffer;
    std::vector<size_t> m_starts;
};
