#pragma once
// One prepared SQLite statement: binding of variants, stepping, and reading of values as
// variants whose kind follows the column's declared type.
#include <memory>
#include <string>

#include "platform/db/Variant.h"

struct sqlite3_stmt;
struct sqlite3_value;
class SqliteDatabase;

struct BoundValue {
    _variant_t value;
    DataTypeEnum type = adVariant;
};

class SqliteStatement {
public:
    SqliteStatement(std::shared_ptr<SqliteDatabase> database, sqlite3_stmt* statement);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    int ParameterCount() const;
    // Index from 1. Raises _com_error when the value has no form of the type.
    void Bind(int index, const BoundValue& value);
    // A stored value exactly as read.
    void BindRaw(int index, const sqlite3_value* value);
    // TRUE for a row, FALSE at the end; an error raises _com_error.
    bool Step();
    // Runs to the end; the number of rows changed.
    long RunToEnd();

    int ColumnCount() const;
    CString ColumnName(int column) const;
    DataTypeEnum ColumnType(int column) const;
    // The table and the column a result column comes from (UTF-8); empty for an expression.
    std::string OriginTable(int column) const;
    std::string OriginColumn(int column) const;
    _variant_t Value(int column, DataTypeEnum type) const;
    // The stored value of the current row; valid until the next step.
    sqlite3_value* RawValue(int column) const;

    const std::shared_ptr<SqliteDatabase>& Database() const { return m_database; }

    // The database type of a declared column type ("VARCHAR(50)" → adVarWChar).
    static DataTypeEnum TypeOfDeclaration(const char* declaration);

private:
    std::shared_ptr<SqliteDatabase> m_database;
    sqlite3_stmt* m_statement;
    bool m_rowsRead = false;
};
