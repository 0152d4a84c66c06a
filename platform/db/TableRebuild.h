#pragma once
// Changes SQLite cannot make to a table in place, done by copying it into a new table of the
// wanted shape: the rows, indexes and triggers are kept; all of it is one transaction.
#include <string>
#include <vector>

class SqliteDatabase;

class TableRebuild {
public:
    // Appends a column whose default is an expression; existing rows take the default.
    static void AddColumn(SqliteDatabase& db, const std::string& table, const std::string& definition);
    // Puts the named columns first, in this order; the other columns follow as they were.
    static void ReorderColumns(SqliteDatabase& db, const std::string& table, const std::vector<std::string>& order);
};
