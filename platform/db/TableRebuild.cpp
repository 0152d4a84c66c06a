/*
 * Gives a table a new shape by reading its stored definition, editing the list of column
 * definitions and copying the rows into a new table that takes the old name. AddColumn and
 * ReorderColumns share that path: ReadShape collects what is needed, Definitions separates columns
 * from constraints, and Rebuild runs the SQL. The shape must be read in full before Rebuild
 * starts, because dropping the old table also removes its indexes and triggers. Names and SQL are
 * held as UTF-8 here and converted to and from GBK where they pass through variants.
 */
#include "platform/db/TableRebuild.h"

#include <strings.h>

#include "platform/base/Gbk.h"
#include "platform/db/ComError.h"
#include "platform/db/JetSql.h"
#include "platform/db/SqliteDatabase.h"

namespace {

// What a rebuild must know of the old table; definitions mixes column definitions and table
// constraints as written, while columns has just the names, in table order.
struct TableShape {
    std::string name;
    std::vector<std::string> definitions;
    std::vector<std::string> columns;
    std::vector<std::string> dependents;
};

bool SameName(const std::string& a, const std::string& b)
{
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

TableShape ReadShape(SqliteDatabase& db, const std::string& table)
{
    TableShape shape;
    std::string create;
    // NOCASE accepts the table name in any ASCII case; shape.name then takes the stored spelling,
    // which the exact comparison with tbl_name below relies on.
    auto master = db.Prepare("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
    master->Bind(1, {_variant_t(Utf8ToGbk(table).c_str()), adVarWChar});
    if (!master->Step())
        throw _com_error(DB_E_NOTABLE, _bstr_t(("找不到表 " + Utf8ToGbk(table)).c_str()));
    shape.name = GbkToUtf8(master->Value(0, adVarWChar).ToText());
    create = GbkToUtf8(master->Value(1, adVarWChar).ToText());
    // The outermost parentheses enclose the definitions, so a type such as VARCHAR(50) inside them
    // does not end the list early.
    const size_t open = create.find('(');
    const size_t close = create.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open)
        throw _com_error(E_FAIL, "无法读取数据表的定义。");
    shape.definitions = JetSql::SplitList(std::string_view(create).substr(open + 1, close - open - 1));

    auto columns = db.Prepare("SELECT name FROM pragma_table_info(?)");
    columns->Bind(1, {_variant_t(Utf8ToGbk(shape.name).c_str()), adVarWChar});
    while (columns->Step())
        shape.columns.push_back(GbkToUtf8(columns->Value(0, adVarWChar).ToText()));

    // Indexes that SQLite makes itself for UNIQUE or PRIMARY KEY have NULL sql; they return with
    // the new CREATE TABLE and must not be replayed.
    auto dependents = db.Prepare(
        "SELECT sql FROM sqlite_master WHERE tbl_name = ? AND type IN ('index', 'trigger') AND sql IS NOT NULL");
    dependents->Bind(1, {_variant_t(Utf8ToGbk(shape.name).c_str()), adVarWChar});
    while (dependents->Step())
        shape.dependents.push_back(GbkToUtf8(dependents->Value(0, adVarWChar).ToText()));
    return shape;
}

std::string ColumnList(const std::vector<std::string>& columns)
{
    std::string list;
    for (const std::string& c : columns)
        list += (list.empty() ? "" : ", ") + JetSql::QuoteName(c);
    return list;
}

void Rebuild(SqliteDatabase& db, const TableShape& shape, const std::vector<std::string>& definitions)
{
    const std::string temporary = JetSql::QuoteName(shape.name + "_rebuild");
    std::string body;
    for (const std::string& d : definitions)
        body += (body.empty() ? "" : ", ") + d;
    // Just the old columns are copied, so a column added by AddColumn is absent from the INSERT
    // and existing rows get its default.
    const std::string columns = ColumnList(shape.columns);
    // Views of the old table are not checked while the new one takes its name.
    db.Exec("PRAGMA legacy_alter_table=ON");
    // Unlike BEGIN, a savepoint also works inside a transaction the caller has already opened.
    db.Exec("SAVEPOINT table_rebuild");
    try {
        db.Exec("CREATE TABLE " + temporary + " (" + body + ")");
        db.Exec("INSERT INTO " + temporary + " (" + columns + ") SELECT " + columns + " FROM " +
                JetSql::QuoteName(shape.name));
        // The old table has to go before the rename, since the new one takes over its name; its
        // indexes and triggers are then created again from the saved SQL.
        db.Exec("DROP TABLE " + JetSql::QuoteName(shape.name));
        db.Exec("ALTER TABLE " + temporary + " RENAME TO " + JetSql::QuoteName(shape.name));
        for (const std::string& sql : shape.dependents)
            db.Exec(sql);
        db.Exec("RELEASE table_rebuild");
    } catch (_com_error&) {
        // ROLLBACK TO undoes the changes but leaves the savepoint on the stack, so RELEASE must
        // follow to end it.
        db.Exec("ROLLBACK TO table_rebuild");
        db.Exec("RELEASE table_rebuild");
        db.Exec("PRAGMA legacy_alter_table=OFF");
        throw;
    }
    db.Exec("PRAGMA legacy_alter_table=OFF");
}

// The column definitions in the table's column order, and the table constraints after them.
std::vector<std::string> Definitions(const TableShape& shape, std::vector<std::string>& constraints)
{
    std::vector<std::string> columns(shape.columns.size());
    for (const std::string& d : shape.definitions) {
        bool column = false;
        for (size_t i = 0; i < shape.columns.size() && !column; ++i) {
            // Each column takes the first definition bearing its name; a later one with the same
            // name finds the slot filled and is kept as a constraint.
            if (columns[i].empty() && SameName(JetSql::DefinitionName(d), shape.columns[i])) {
                columns[i] = d;
                column = true;
            }
        }
        if (!column)
            constraints.push_back(d);
    }
    // A column left without a definition would be lost in the rebuild, so the change is refused
    // before any SQL has altered the table.
    for (const std::string& c : columns)
        if (c.empty())
            throw _com_error(E_FAIL, "无法读取数据表的定义。");
    return columns;
}

} // namespace

void TableRebuild::AddColumn(SqliteDatabase& db, const std::string& table, const std::string& definition)
{
    const TableShape shape = ReadShape(db, table);
    const std::string name = JetSql::DefinitionName(definition);
    for (const std::string& c : shape.columns)
        if (SameName(c, name))
            throw _com_error(DB_E_ERRORSINCOMMAND, _bstr_t(("重复的列名: " + Utf8ToGbk(name)).c_str()));
    std::vector<std::string> constraints;
    std::vector<std::string> definitions = Definitions(shape, constraints);
    definitions.push_back(definition);
    // SQLite's grammar wants table constraints after all column definitions, so the new column
    // goes in before them.
    definitions.insert(definitions.end(), constraints.begin(), constraints.end());
    Rebuild(db, shape, definitions);
}

void TableRebuild::ReorderColumns(SqliteDatabase& db, const std::string& table, const std::vector<std::string>& order)
{
    const TableShape shape = ReadShape(db, table);
    std::vector<std::string> constraints;
    const std::vector<std::string> current = Definitions(shape, constraints);
    std::vector<std::string> definitions;
    // Marks columns already placed, so a name repeated in order adds its column once; names
    // matching no column are ignored. With columns a, b, c and order c, a the result is c, a, b.
    std::vector<bool> taken(current.size(), false);
    for (const std::string& name : order) {
        for (size_t i = 0; i < current.size(); ++i) {
            if (!taken[i] && SameName(shape.columns[i], name)) {
                definitions.push_back(current[i]);
                taken[i] = true;
            }
        }
    }
    for (size_t i = 0; i < current.size(); ++i)
        if (!taken[i])
            definitions.push_back(current[i]);
    // Compared before the constraints are appended, as current has none; an order already in place
    // costs no rebuild.
    if (definitions == current)
        return;
    definitions.insert(definitions.end(), constraints.begin(), constraints.end());
    Rebuild(db, shape, definitions);
}
