/*
 * Builds the database from the base tables and then upgrades its schema over a connection of its
 * own, after clearing whatever an earlier run left.
 */
#include "bench/db/BenchDatabase.h"

#include "common/DatabaseTables.h"
#include "acquisition/shell/TESTDlgDatabase.h"
#include "platform/base/Path.h"

CString CreateBenchDatabase(const std::filesystem::path& folder)
{
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const CString path = SystemPath((folder / "ZI.did").string());
    CDatabaseTables::CreateBaseDatabase(path);
    CTESTDlgDatabase db;
    db.m_databasePath = path;
    db.ConnectDatabase();
    db.UpgradeSchema();
    // The callers fork after this, and a connection left open here would be shared by their
    // children.
    g_connection = nullptr;
    return path;
}
