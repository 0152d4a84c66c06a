#pragma once
// One statement of the shell on the program's connection, every value a bound parameter.
// A query opens the shared recordset g_recordset; a failure is reported and the connection
// stays open, so one bad statement does not cut the program off its database.
#include <vector>

#include "platform/base/CString.h"
#include "platform/db/Ado.h"

class CShellStatement {
public:
    explicit CShellStatement(const CString& sql) : m_sql(sql) {}

    CShellStatement& operator<<(const _variant_t& value)
    {
        m_values.push_back(value);
        return *this;
    }

    // Opens g_recordset on the query; FALSE (after a message box naming the error) on failure.
    BOOL Open() const;
    // Runs a statement without rows; raises _com_error.
    void Execute() const;

private:
    _CommandPtr Command() const;

    CString m_sql;
    std::vector<_variant_t> m_values;
};

// "警告:<what>发生意外出错。错误信息:<description>" in the application message box.
void ReportDatabaseError(const char* what, const _com_error& e);
