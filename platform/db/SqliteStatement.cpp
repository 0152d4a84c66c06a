/*
 * Carries values between variants and a prepared SQLite statement, and runs that statement. The
 * ADO type, usually derived from the column's declaration, steers the conversion in both
 * directions: text changes between GBK and UTF-8, dates are written as text and booleans as -1 or
 * 0. Parameters are bound first, then Step moves to a row, and the column readers work on that
 * current row. RunToEnd does the stepping itself and puts a write into its own transaction when
 * none is open.
 */
#include "platform/db/SqliteStatement.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>

#include "platform/base/Gbk.h"
#include "platform/db/ComError.h"
#include "platform/db/DateText.h"
#include "platform/db/SqliteDatabase.h"

namespace {

bool IsText(DataTypeEnum t)
{
    return t == adBSTR || t == adChar || t == adWChar || t == adVarChar || t == adVarWChar ||
           t == adLongVarChar || t == adLongVarWChar;
}

bool IsDate(DataTypeEnum t)
{
    return t == adDate || t == adDBDate || t == adDBTimeStamp || t == adDBTime;
}

bool IsBinary(DataTypeEnum t)
{
    return t == adBinary || t == adVarBinary || t == adLongVarBinary;
}

bool IsReal(DataTypeEnum t)
{
    return t == adSingle || t == adDouble || t == adCurrency || t == adDecimal || t == adNumeric;
}

std::string TextOf(sqlite3_stmt* s, int column)
{
    // The text is requested before its length, because the conversion to UTF-8 can change the byte
    // count. NULL becomes an empty string.
    const char* p = (const char*)sqlite3_column_text(s, column);
    return p ? Utf8ToGbk(std::string_view(p, sqlite3_column_bytes(s, column))) : std::string();
}

_variant_t IntegerVariant(sqlite3_int64 v, DataTypeEnum type)
{
    if (type == adSmallInt)
        return _variant_t((short)v);
    if (type == adUnsignedTinyInt)
        return _variant_t((BYTE)v);
    // A value beyond 32 bits keeps its full width even in an adInteger column: 3000000000 exceeds
    // INT_MAX, 2147483647, and comes back as long long.
    if (type == adBigInt || v < INT_MIN || v > INT_MAX)
        return _variant_t((long long)v);
    return _variant_t((int)v);
}

} // namespace

SqliteStatement::SqliteStatement(std::shared_ptr<SqliteDatabase> database, sqlite3_stmt* statement)
    : m_database(std::move(database)), m_statement(statement)
{
}

SqliteStatement::~SqliteStatement()
{
    // Runs before the members are destroyed, so m_database still keeps the connection open while
    // the statement is finalized.
    sqlite3_finalize(m_statement);
}

int SqliteStatement::ParameterCount() const
{
    return sqlite3_bind_parameter_count(m_statement);
}

void SqliteStatement::Bind(int index, const BoundValue& bound)
{
    const _variant_t& v = bound.value;
    DataTypeEnum type = bound.type;
    // VT_ERROR marks an omitted argument, which is an error here, unlike an empty or null value,
    // which is bound as NULL.
    if (v.vt == VT_ERROR)
        throw _com_error(DB_E_PARAMMISSING, "没有为一个或多个必需参数提供值。");
    int rc;
    if (v.vt == VT_EMPTY || v.vt == VT_NULL) {
        rc = sqlite3_bind_null(m_statement, index);
    } else {
        // Without a declared type the variant's own type decides; what the cases do not list, such
        // as the integer kinds, is bound as a 64-bit integer.
        if (type == adVariant || type == adEmpty) {
            switch (v.vt) {
            case VT_BSTR: type = adVarWChar; break;
            case VT_DATE: type = adDate; break;
            case VT_BOOL: type = adBoolean; break;
            case VT_R4: case VT_R8: type = adDouble; break;
            case VT_ARRAY | VT_UI1: type = adLongVarBinary; break;
            default: type = adBigInt; break;
            }
        }
        if (IsText(type)) {
            const std::string utf8 = GbkToUtf8(v.ToText());
            // SQLITE_TRANSIENT makes SQLite copy the bytes, since the local buffer is gone before
            // the statement is stepped. The date and binary branches need it for the same reason.
            rc = sqlite3_bind_text(m_statement, index, utf8.data(), (int)utf8.size(), SQLITE_TRANSIENT);
        } else if (IsDate(type)) {
            const std::string text = dbdate::ToText(v.ToDate());
            rc = sqlite3_bind_text(m_statement, index, text.data(), (int)text.size(), SQLITE_TRANSIENT);
        } else if (IsBinary(type)) {
            const std::vector<BYTE> bytes = v.GetBytes();
            rc = sqlite3_bind_blob(m_statement, index, bytes.data(), (int)bytes.size(), SQLITE_TRANSIENT);
        } else if (type == adBoolean) {
            // True is -1, as in VARIANT_TRUE, so that a bound True equals a stored -1 in a
            // comparison.
            rc = sqlite3_bind_int(m_statement, index, v.ToBool() ? -1 : 0);
        } else if (IsReal(type)) {
            rc = sqlite3_bind_double(m_statement, index, v.ToDouble());
        } else {
            rc = sqlite3_bind_int64(m_statement, index, v.ToInteger());
        }
    }
    if (rc != SQLITE_OK)
        m_database->Fail(rc);
}

void SqliteStatement::BindRaw(int index, const sqlite3_value* value)
{
    // Passes the value with its storage class and bytes unchanged. RowEditor depends on this to
    // find a row by exactly what was read.
    const int rc = sqlite3_bind_value(m_statement, index, value);
    if (rc != SQLITE_OK)
        m_database->Fail(rc);
}

sqlite3_value* SqliteStatement::RawValue(int column) const
{
    return sqlite3_column_value(m_statement, column);
}

bool SqliteStatement::Step()
{
    int rc = sqlite3_step(m_statement);
    // A read that found the database busy before its first row starts again.
    for (int attempt = 1; (rc & 0xFF) == SQLITE_BUSY && !m_rowsRead && attempt < SqliteDatabase::kBusyAttempts &&
                          sqlite3_stmt_readonly(m_statement);
         ++attempt) {
        sqlite3_reset(m_statement);
        rc = sqlite3_step(m_statement);
    }
    if (rc == SQLITE_ROW) {
        m_rowsRead = true;
        return true;
    }
    if (rc == SQLITE_DONE)
        return false;
    m_database->Fail(rc);
}

namespace {

// Transaction control, and statements SQLite refuses inside a transaction.
bool RunsOutsideTransactions(const char* sql)
{
    static const char* const verbs[] = {"BEGIN", "COMMIT", "END",    "ROLLBACK", "SAVEPOINT",
                                        "RELEASE", "PRAGMA", "VACUUM", "ATTACH",   "DETACH"};
    while (sql && (*sql == ' ' || *sql == '\t' || *sql == '\r' || *sql == '\n'))
        ++sql;
    for (const char* verb : verbs)
        if (sql && sqlite3_strnicmp(sql, verb, (int)std::strlen(verb)) == 0)
            return true;
    return false;
}

} // namespace

long SqliteStatement::RunToEnd()
{
    sqlite3* db = sqlite3_db_handle(m_statement);
    // A write outside a transaction takes the write lock before it reads, so the busy timeout
    // covers it: a read lock upgraded later fails at once when another program wrote meanwhile.
    const bool own = !sqlite3_stmt_readonly(m_statement) && sqlite3_get_autocommit(db) &&
                     !RunsOutsideTransactions(sqlite3_sql(m_statement));
    if (own)
        m_database->BeginWrite();
    long changed = 0;
    try {
        while (Step()) {
        }
        changed = (long)sqlite3_changes(db);
        if (own)
            m_database->Commit();
    } catch (...) {
        // Some errors make SQLite roll back by itself, and a second ROLLBACK would fail, so
        // autocommit is checked first. The result of the ROLLBACK is ignored so that the first
        // exception reaches the caller.
        if (own && !sqlite3_get_autocommit(db))
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    return changed;
}

int SqliteStatement::ColumnCount() const
{
    return sqlite3_column_count(m_statement);
}

CString SqliteStatement::ColumnName(int column) const
{
    const char* name = sqlite3_column_name(m_statement, column);
    return CString(Utf8ToGbk(name ? name : ""));
}

DataTypeEnum SqliteStatement::ColumnType(int column) const
{
    // An expression has no declaration and so becomes adVariant.
    return TypeOfDeclaration(sqlite3_column_decltype(m_statement, column));
}

std::string SqliteStatement::OriginTable(int column) const
{
    // Gives the real table name even when the query uses an alias, and an empty string for an
    // expression. RowEditor::For compares these names.
    const char* t = sqlite3_column_table_name(m_statement, column);
    return t ? t : "";
}

std::string SqliteStatement::OriginColumn(int column) const
{
    const char* c = sqlite3_column_origin_name(m_statement, column);
    return c ? c : "";
}

_variant_t SqliteStatement::Value(int column, DataTypeEnum type) const
{
    sqlite3_stmt* s = m_statement;
    // SQLite stores a type per value, not per column, so both the storage class and the declared
    // type count. The class is read before any conversion, after which SQLite no longer defines
    // it.
    const int storage = sqlite3_column_type(s, column);
    if (storage == SQLITE_NULL)
        return _variant_t::Null();
    if (storage == SQLITE_BLOB || IsBinary(type)) {
        const BYTE* p = (const BYTE*)sqlite3_column_blob(s, column);
        const int n = sqlite3_column_bytes(s, column);
        // A blob in a text column falls through and is read as text; a binary column gives bytes
        // whatever was stored.
        if (!IsText(type))
            return _variant_t(std::vector<BYTE>(p, p + n));
    }
    if (IsText(type))
        return _variant_t(TextOf(s, column).c_str());
    if (storage == SQLITE_TEXT) {
        const std::string text = TextOf(s, column);
        DATE date;
        // Text in a date column that does not parse as a date is returned as it stands instead of
        // failing.
        if (IsDate(type) && dbdate::Parse(text, date))
            return _variant_t(date, VT_DATE);
        return _variant_t(text.c_str());
    }
    // Any nonzero number is true, so both -1 and 1 are accepted.
    if (type == adBoolean)
        return _variant_t(sqlite3_column_double(s, column) != 0);
    if (IsDate(type))
        return _variant_t(sqlite3_column_double(s, column), VT_DATE);
    // Has to precede the IsReal test, which includes adSingle and would return a double.
    if (type == adSingle)
        return _variant_t((float)sqlite3_column_double(s, column));
    // A fraction stored in an integer column is kept: 2.5 under adInteger comes back as the double
    // 2.5.
    if (storage == SQLITE_FLOAT || IsReal(type))
        return _variant_t(sqlite3_column_double(s, column));
    return IntegerVariant(sqlite3_column_int64(s, column), type);
}

DataTypeEnum SqliteStatement::TypeOfDeclaration(const char* declaration)
{
    if (!declaration || !*declaration)
        return adVariant;
    std::string d(declaration);
    std::transform(d.begin(), d.end(), d.begin(), [](unsigned char c) { return (char)std::toupper(c); });
    // Words are searched anywhere in the declaration and the first hit wins, so order matters.
    // BIGINT, SMALLINT and TINYINT contain INT and must come before it; LONGTEXT and LONGBINARY
    // must be caught before LONG, and FLOAT4 before FLOAT. For example, varchar(50) matches CHAR
    // and gives adVarWChar.
    auto has = [&d](const char* word) { return d.find(word) != std::string::npos; };
    if (has("BIT") || has("YESNO") || has("LOGICAL") || has("BOOL"))
        return adBoolean;
    if (has("BLOB") || has("BINARY") || has("OLE") || has("IMAGE") || has("GENERAL"))
        return adLongVarBinary;
    if (has("CHAR") || has("TEXT") || has("CLOB") || has("MEMO") || has("STRING") || has("NOTE"))
        return adVarWChar;
    if (has("DATE") || has("TIME"))
        return adDate;
    if (has("BIGINT"))
        return adBigInt;
    if (has("SMALLINT") || has("SHORT"))
        return adSmallInt;
    if (has("TINYINT") || has("BYTE"))
        return adUnsignedTinyInt;
    if (has("INT") || has("LONG") || has("COUNTER") || has("AUTOINCREMENT"))
        return adInteger;
    if (has("SINGLE") || has("REAL4") || has("FLOAT4"))
        return adSingle;
    if (has("CURRENCY") || has("MONEY"))
        return adCurrency;
    if (has("DOUBLE") || has("FLOAT") || has("REAL") || has("NUMERIC") || has("DECIMAL") || has("NUMBER"))
        return adDouble;
    return adVariant;
}
