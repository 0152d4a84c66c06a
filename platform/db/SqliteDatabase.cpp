/*
 * Opens a SQLite file for use by several programs at once, runs translated Jet statements on it
 * and turns result codes into _com_error. Run translates the text, then prepares, binds and runs
 * each resulting statement in order. Locks are waited for on two levels: the busy handler sleeps
 * inside one SQLite call, and ExecWhileBusy repeats the whole BEGIN or COMMIT. Statements share
 * ownership of the database, so it has to be held by a shared_ptr.
 */
#include "platform/db/SqliteDatabase.h"

#include <sqlite3.h>
#include <time.h>

#include <chrono>
#include <random>

#include "platform/base/Gbk.h"
#include "platform/base/Path.h"
#include "platform/db/ComError.h"
#include "platform/db/DateText.h"
#include "platform/db/JetSql.h"
#include "platform/db/TableRebuild.h"

namespace {

_bstr_t Gbk(const std::string& utf8)
{
    return _bstr_t(Utf8ToGbk(utf8).c_str());
}

// Jet's Format(value, pattern) for dates; other values come back as their text.
void FormatFunction(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const char* value = (const char*)sqlite3_value_text(argv[0]);
    std::string text = value ? value : "";
    DATE date;
    // Values stored as text are tried as dates; a number comes back as its text even with a
    // pattern. The date is read further down just when parsing succeeded.
    bool isDate = sqlite3_value_type(argv[0]) == SQLITE_TEXT ? dbdate::Parse(text, date) : false;
    if (argc > 1 && isDate) {
        const char* pattern = (const char*)sqlite3_value_text(argv[1]);
        text = dbdate::FormatPattern(date, pattern ? pattern : "");
    }
    sqlite3_result_text(context, text.c_str(), (int)text.size(), SQLITE_TRANSIENT);
}

// The busy handler: waits in steps of 0.5 to 2 ms, so that a waiting program takes the lock
// soon after it is free instead of sleeping through the other programs' commits.
int WaitWhileBusy(void*, int count)
{
    using Clock = std::chrono::steady_clock;
    // SQLite passes count 0 on the first call for a lock, which restarts the clock. Returning 0
    // later ends the wait, and the SQLite call then reports SQLITE_BUSY.
    thread_local Clock::time_point started;
    thread_local std::minstd_rand jitter(std::random_device{}());
    if (count == 0)
        started = Clock::now();
    else if (Clock::now() - started >= std::chrono::milliseconds(SqliteDatabase::kBusyTimeoutMs))
        return 0;
    // The random part, 0 to 1499999 ns on top of 500000, keeps several waiting programs from
    // retrying in step.
    const timespec step{0, (long)(500000 + jitter() % 1500000)};
    nanosleep(&step, nullptr);
    return 1;
}

// Runs a transaction statement, again while the database is busy.
int ExecWhileBusy(sqlite3* db, const char* sql)
{
    int rc = SQLITE_OK;
    // With 12 attempts of about 5 seconds each, the wait can reach about a minute. The mask
    // reduces extended codes to their primary one: SQLITE_BUSY_SNAPSHOT, 517, gives 517 & 0xFF =
    // 5, SQLITE_BUSY.
    for (int attempt = 1; attempt <= SqliteDatabase::kBusyAttempts; ++attempt) {
        rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        if ((rc & 0xFF) != SQLITE_BUSY)
            break;
    }
    return rc;
}

} // namespace

std::shared_ptr<SqliteDatabase> SqliteDatabase::Open(const CString& path)
{
    const std::string native = NativePath(path);
    sqlite3* db = nullptr;
    // Without the CREATE flag a missing file is an error instead of a new empty database. NOMUTEX
    // means that two threads must not use this connection at the same time.
    int rc = sqlite3_open_v2(native.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a handle that has to be closed; closing a null one
        // does nothing.
        sqlite3_close(db);
        CString text;
        text.Format("找不到文件“%s”。", (const char*)path);
        throw _com_error(E_FAIL, text);
    }
    std::shared_ptr<SqliteDatabase> database(new SqliteDatabase(db));
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_handler(db, WaitWhileBusy, nullptr);
    // The header is read here: a file that is not a database fails now, not at the first query.
    database->Exec("PRAGMA journal_mode=WAL");
    // Every commit reaches the disk: a registered study survives a power cut.
    database->Exec("PRAGMA synchronous=FULL");
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(db, "Format", 1, flags, nullptr, FormatFunction, nullptr, nullptr);
    sqlite3_create_function(db, "Format", 2, flags, nullptr, FormatFunction, nullptr, nullptr);
    return database;
}

SqliteDatabase::~SqliteDatabase()
{
    sqlite3_close_v2(m_db);
}

void SqliteDatabase::Fail(int rc) const
{
    // SQLite keeps one message per connection, so it is fetched before another call can replace
    // it. A missing table arrives as plain SQLITE_ERROR and is therefore tested by its text before
    // the general case.
    const int primary = rc & 0xFF;
    const std::string message = sqlite3_errmsg(m_db);
    HRESULT hr = E_FAIL;
    std::string text = message;
    if (primary == SQLITE_CONSTRAINT) {
        hr = DB_E_INTEGRITYVIOLATION;
    } else if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
        text = "数据库正被其他程序使用，请稍后再试。(" + message + ")";
        throw _com_error(E_FAIL, _bstr_t(text.c_str()));
    } else if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) {
        text = "数据库文件已损坏或不是数据库。(" + message + ")";
        throw _com_error(E_FAIL, _bstr_t(text.c_str()));
    } else if (message.rfind("no such table", 0) == 0) {
        hr = DB_E_NOTABLE;
    } else if (primary == SQLITE_ERROR) {
        hr = DB_E_ERRORSINCOMMAND;
    }
    throw _com_error(hr, Gbk(text));
}

std::unique_ptr<SqliteStatement> SqliteDatabase::Prepare(const std::string& sql)
{
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(m_db, sql.c_str(), (int)sql.size(), &statement, &tail);
    if (rc != SQLITE_OK)
        Fail(rc);
    // Text that is empty or just a comment gives no statement and no error, so callers must check
    // for nullptr.
    if (!statement)
        return nullptr;
    auto prepared = std::make_unique<SqliteStatement>(shared_from_this(), statement);
    // One statement per text: a second one would be a pasted command.
    while (tail && *tail && (*tail == ' ' || *tail == ';' || *tail == '\r' || *tail == '\n' || *tail == '\t'))
        ++tail;
    // "SELECT 1; " passes, while "SELECT 1; DELETE FROM t" stops at the D. The statement is
    // already owned by then, so the exception finalizes it.
    if (tail && *tail)
        throw _com_error(DB_E_ERRORSINCOMMAND, "SQL 语句之后有多余字符。");
    return prepared;
}

void SqliteDatabase::Exec(const std::string& sql)
{
    if (auto statement = Prepare(sql))
        statement->RunToEnd();
}

void SqliteDatabase::BeginWrite()
{
    const int rc = ExecWhileBusy(m_db, "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK)
        Fail(rc);
}

void SqliteDatabase::Commit()
{
    // A COMMIT that ends in SQLITE_BUSY leaves the transaction open, which is why it can simply be
    // repeated.
    const int rc = ExecWhileBusy(m_db, "COMMIT");
    if (rc != SQLITE_OK)
        Fail(rc);
}

std::unique_ptr<SqliteStatement> SqliteDatabase::Run(const CString& jet, const std::vector<BoundValue>& parameters,
                                                     long* affected)
{
    const std::vector<JetStatement> statements = JetSql::Translate(GbkToUtf8(jet.str()));
    if (affected)
        *affected = 0;
    for (size_t i = 0; i < statements.size(); ++i) {
        const JetStatement& s = statements[i];
        if (s.kind == JetStatement::AddColumnByRebuild) {
            TableRebuild::AddColumn(*this, s.table, s.column);
            continue;
        }
        std::unique_ptr<SqliteStatement> statement = Prepare(s.sql);
        if (!statement)
            continue;
        const int wanted = statement->ParameterCount();
        // The count must match exactly, so surplus values fail as well. When the translation gives
        // several statements, none of them may contain a parameter.
        if (wanted != (statements.size() == 1 ? (int)parameters.size() : 0))
            throw _com_error(DB_E_PARAMMISSING, "没有为一个或多个必需参数提供值。");
        for (int p = 0; p < wanted; ++p)
            statement->Bind(p + 1, parameters[p]);
        // The returned statement has not been stepped, and affected then holds the sum of the
        // statements before it. Rows of an earlier statement are stepped through and dropped.
        if (statement->ColumnCount() > 0 && i + 1 == statements.size())
            return statement;
        const long changed = statement->RunToEnd();
        if (affected)
            *affected += changed;
    }
    return nullptr;
}
