#pragma once
// One statement of the library on its connection, every value bound as a parameter.
#include <vector>

#include "platform/base/CString.h"
#include "platform/db/Ado.h"

class CCatheterStatement {
public:
    explicit CCatheterStatement(const char* sql) : m_sql(sql) {}

    CCatheterStatement& operator<<(const _variant_t& value) {
        m_values.push_back(value);
        return *this;
    }

    // Opens the shared recordset on the query, static with optimistic locking.
    _RecordsetPtr Open() const;
    BOOL HasRows() const;
    void Execute() const;
    const CString& Text() const { return m_sql; }

private:
    _CommandPtr Command() const;

    CString m_sql;
    std::vector<_variant_t> m_values;
};
