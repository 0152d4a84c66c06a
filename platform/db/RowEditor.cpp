/*
 * Turns the edited cells of one row into a parameterised UPDATE or INSERT, then reads the row back
 * so that the caller holds what the table now stores. For builds an editor from a statement's
 * column origins, and CopyRow keeps the raw values by which Update later finds the rowid. Columns,
 * types, raw values, cell values and changed flags all share one index, so these lists must have
 * the same length and order.
 */
#include "platform/db/RowEditor.h"

#include <sqlite3.h>

#include "platform/db/ComError.h"
#include "platform/db/JetSql.h"
#include "platform/db/SqliteDatabase.h"

RowEditor::RowEditor(std::shared_ptr<SqliteDatabase> database, std::string table, std::vector<std::string> columns,
                     std::vector<DataTypeEnum> types)
    : m_database(std::move(database)), m_table(std::move(table)), m_columns(std::move(columns)),
      m_types(std::move(types))
{
}

std::unique_ptr<RowEditor> RowEditor::For(const SqliteStatement& statement)
{
    const int n = statement.ColumnCount();
    if (n == 0)
        return nullptr;
    const std::string table = statement.OriginTable(0);
    std::vector<std::string> columns;
    std::vector<DataTypeEnum> types;
    // A computed column has an empty origin table, so a single one makes the result not updatable:
    // SELECT a, b + 1 FROM t stops at i = 1.
    for (int i = 0; i < n; ++i) {
        if (table.empty() || statement.OriginTable(i) != table)
            return nullptr;
        columns.push_back(statement.OriginColumn(i));
        types.push_back(statement.ColumnType(i));
    }
    return std::make_unique<RowEditor>(statement.Database(), table, columns, types);
}

RowEditor::RawRow RowEditor::CopyRow(const SqliteStatement& statement)
{
    RawRow row;
    // SQLite's column values are valid just until the statement steps or is finalized. The
    // duplicates live on their own, and the shared_ptr frees each with sqlite3_value_free.
    for (int i = 0; i < statement.ColumnCount(); ++i)
        row.emplace_back(sqlite3_value_dup(statement.RawValue(i)), sqlite3_value_free);
    return row;
}

long long RowEditor::Locate(const RawRow& raw)
{
    std::string where;
    // IS matches NULL with NULL, where = would find no row. The explicit collation overrides one
    // declared on the column, so "abc" does not match "ABC" under NOCASE.
    for (const std::string& c : m_columns)
        where += (where.empty() ? "" : " AND ") + JetSql::QuoteName(c) + " IS ? COLLATE BINARY";
    auto find = m_database->Prepare("SELECT rowid FROM " + JetSql::QuoteName(m_table) + " WHERE " + where + " LIMIT 1");
    for (size_t i = 0; i < raw.size(); ++i)
        find->BindRaw((int)i + 1, raw[i].get());
    if (!find->Step())
        throw _com_error(E_FAIL, "找不到要更新的行，它可能已被其他程序更改。");
    return sqlite3_value_int64(find->RawValue(0));
}

void RowEditor::Reload(long long rowid, RawRow& raw, std::vector<_variant_t>& values)
{
    std::string list;
    for (const std::string& c : m_columns)
        list += (list.empty() ? "" : ", ") + JetSql::QuoteName(c);
    auto read = m_database->Prepare("SELECT " + list + " FROM " + JetSql::QuoteName(m_table) + " WHERE rowid = ?");
    read->Bind(1, {_variant_t(rowid), adBigInt});
    if (!read->Step())
        throw _com_error(E_FAIL, "找不到刚写入的行。");
    raw = CopyRow(*read);
    // Elements are assigned by index, so values must already have one for every column. Rereading
    // picks up defaults and the conversions of column affinity.
    for (size_t i = 0; i < m_columns.size(); ++i)
        values[i] = read->Value((int)i, m_types[i]);
}

void RowEditor::Update(RawRow& raw, std::vector<_variant_t>& values, const std::vector<bool>& changed)
{
    std::string set;
    std::vector<BoundValue> bound;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (!changed[i])
            continue;
        set += (set.empty() ? "" : ", ") + JetSql::QuoteName(m_columns[i]) + " = ?";
        bound.push_back({values[i], m_types[i]});
    }
    // The search needs the old values in raw, so it comes before the UPDATE. With no changed cell
    // the row is still located and reloaded.
    const long long rowid = Locate(raw);
    if (!set.empty()) {
        auto update = m_database->Prepare("UPDATE " + JetSql::QuoteName(m_table) + " SET " + set + " WHERE rowid = ?");
        for (size_t i = 0; i < bound.size(); ++i)
            update->Bind((int)i + 1, bound[i]);
        update->Bind((int)bound.size() + 1, {_variant_t(rowid), adBigInt});
        update->RunToEnd();
    }
    Reload(rowid, raw, values);
}

void RowEditor::Insert(RawRow& raw, std::vector<_variant_t>& values, const std::vector<bool>& changed)
{
    std::string names, marks;
    std::vector<BoundValue> bound;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (!changed[i])
            continue;
        names += (names.empty() ? "" : ", ") + JetSql::QuoteName(m_columns[i]);
        marks += marks.empty() ? "?" : ", ?";
        bound.push_back({values[i], m_types[i]});
    }
    // SQL does not accept an empty column list, so a row without changed cells takes the DEFAULT
    // VALUES form.
    const std::string sql = names.empty() ? "INSERT INTO " + JetSql::QuoteName(m_table) + " DEFAULT VALUES"
                                          : "INSERT INTO " + JetSql::QuoteName(m_table) + " (" + names +
                                                ") VALUES (" + marks + ")";
    auto insert = m_database->Prepare(sql);
    for (size_t i = 0; i < bound.size(); ++i)
        insert->Bind((int)i + 1, bound[i]);
    insert->RunToEnd();
    Reload(sqlite3_last_insert_rowid(m_database->Handle()), raw, values);
}
