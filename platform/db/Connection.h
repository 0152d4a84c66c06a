#pragma once
// The database connection. The connection string's "Data Source" names the database file;
// the provider and the other parts are accepted and not used.
#include <memory>
#include <vector>

#include "platform/db/AdoPtrs.h"
#include "platform/db/Variant.h"

class SqliteDatabase;

namespace ADODB {

class Connection {
public:
    static constexpr const char* ProgId = "ADODB.Connection";

    HRESULT Open(const _bstr_t& connectionString, const _bstr_t& user = _bstr_t(),
                 const _bstr_t& password = _bstr_t(), long options = adConnectUnspecified);
    HRESULT Close();
    // A statement of the system; a query comes back as a forward-only recordset, anything
    // else as a closed one. The statement holds no parameters: values go through a command.
    _RecordsetPtr Execute(const _bstr_t& commandText, _variant_t* recordsAffected = nullptr,
                          long options = adCmdUnspecified);
    // One transaction at a time (ConnectionTransactions.cpp): the write lock is taken at its
    // start; a rollback undoes every statement since then.
    long BeginTrans();
    HRESULT CommitTrans();
    HRESULT RollbackTrans();
    long GetState() const { return m_database ? adStateOpen : adStateClosed; }
    _bstr_t GetConnectionString() const { return m_connectionString; }

    // Not of the automation interface: puts the named columns of a table first, in this
    // order, keeping its rows (SQLite can only append columns).
    void ReorderColumns(const _bstr_t& table, const std::vector<CString>& order);

    // The open database; raises _com_error when the connection is closed.
    const std::shared_ptr<SqliteDatabase>& Database() const;

    // The file named by "Data Source=…" in a connection string, empty when there is none.
    static CString DataSource(const CString& connectionString);

private:
    std::shared_ptr<SqliteDatabase> m_database;
    _bstr_t m_connectionString;
};

} // namespace ADODB
