#pragma once
// Writes the changes of an updatable recordset's row back to its table. The row is found by
// the values it had when read, compared exactly.
#include <memory>
#include <string>
#include <vector>

#include "platform/db/SqliteStatement.h"

struct sqlite3_value;

class RowEditor {
public:
    using RawValue = std::shared_ptr<sqlite3_value>;
    using RawRow = std::vector<RawValue>;

    // columns: the table column of every result column (UTF-8); types: their database types.
    RowEditor(std::shared_ptr<SqliteDatabase> database, std::string table, std::vector<std::string> columns,
              std::vector<DataTypeEnum> types);

    // The editor of a statement whose result columns all come from one table, else nullptr.
    static std::unique_ptr<RowEditor> For(const SqliteStatement& statement);
    // The stored values of the statement's current row.
    static RawRow CopyRow(const SqliteStatement& statement);

    // Writes the changed values; raw and values then hold the row as stored.
    void Update(RawRow& raw, std::vector<_variant_t>& values, const std::vector<bool>& changed);
    void Insert(RawRow& raw, std::vector<_variant_t>& values, const std::vector<bool>& changed);

private:
    long long Locate(const RawRow& raw);
    void Reload(long long rowid, RawRow& raw, std::vector<_variant_t>& values);

    std::shared_ptr<SqliteDatabase> m_database;
    std::string m_table;
    std::vector<std::string> m_columns;
    std::vector<DataTypeEnum> m_types;
};
