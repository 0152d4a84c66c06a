#pragma once
// The one place where the system's Jet SQL becomes SQLite SQL. Texts are UTF-8.
//   SELECT TOP n …              → SELECT … LIMIT n
//   FROM MSysObjects            → the tables of sqlite_master (Name, Type), names without case
//   Date(), Now()               → today and now in local time
//   True, False                 → -1, 0
//   a & b                       → a || b (texts joined)
//   "text"                      → 'text' (a Jet string literal)
//   3D矩阵列数                  → [3D矩阵列数] (a name that starts with a digit)
//   CREATE TABLE / ADD COLUMN   → MEMO as TEXT, text columns COLLATE NOCASE,
//                                 DEFAULT f() as DEFAULT (f())
//   ALTER TABLE t ADD a x, b y  → one ADD COLUMN per column
//   ALTER TABLE t ALTER COLUMN  → nothing (SQLite keeps any value in any column)
// An added column whose default is an expression cannot be added in place by SQLite; such a
// statement comes back as a table rebuild for the caller to carry out.
#include <string>
#include <string_view>
#include <vector>

struct JetStatement {
    enum Kind { Sql, AddColumnByRebuild };
    Kind kind = Sql;
    std::string sql;
    // For AddColumnByRebuild: the table and the translated column definition.
    std::string table;
    std::string column;
};

class JetSql {
public:
    static std::vector<JetStatement> Translate(std::string_view jet);

    // Splits at the commas that stand outside parentheses, brackets and quotes; parts are trimmed.
    static std::vector<std::string> SplitList(std::string_view text);
    // The column name of a column definition, without brackets or quotes.
    static std::string DefinitionName(std::string_view definition);
    // A name quoted for SQLite.
    static std::string QuoteName(std::string_view name);
};
