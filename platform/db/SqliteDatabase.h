#pragma once
// One open SQLite database file behind a connection: WAL journal, a busy timeout so that
// both programs can work at once, and the running of the system's Jet statements.
#include <memory>
#include <string>
#include <vector>

#include "platform/db/SqliteStatement.h"

struct sqlite3;

class SqliteDatabase : public std::enable_shared_from_this<SqliteDatabase> {
public:
    // How long a statement waits for the other program's write to end.
    static constexpr int kBusyTimeoutMs = 5000;
    // A write that found the database busy that long tries again, up to this many times in all:
    // under many writers one program can be passed over for more than one timeout.
    static constexpr int kBusyAttempts = 12;

    // path: a system path (GBK, backslashes). Raises _com_error when the file is missing or
    // is not a database.
    static std::shared_ptr<SqliteDatabase> Open(const CString& path);
    ~SqliteDatabase();

    // Runs one statement of the system. Every translated statement runs to its end except a
    // last one that yields rows, which comes back prepared with the parameters bound.
    std::unique_ptr<SqliteStatement> Run(const CString& jet, const std::vector<BoundValue>& parameters,
                                         long* affected);

    // SQLite's own text (UTF-8), without translation.
    std::unique_ptr<SqliteStatement> Prepare(const std::string& sql);
    void Exec(const std::string& sql);

    // BEGIN IMMEDIATE and COMMIT, tried again while another program holds the write lock.
    void BeginWrite();
    void Commit();

    // Raises the _com_error of a failed call.
    [[noreturn]] void Fail(int rc) const;

    sqlite3* Handle() const { return m_db; }

private:
    explicit SqliteDatabase(sqlite3* db) : m_db(db) {}

    sqlite3* m_db;
};
