/*
 * Creates a new database file at the path that Connection::DataSource finds in the connection
 * string, and raises _com_error if there is no path, the file exists or SQLite fails.
 */
#include "platform/db/Catalog.h"

#include <sqlite3.h>

#include "platform/base/FileSystem.h"
#include "platform/base/Path.h"
#include "platform/db/Connection.h"

namespace ADOX {

HRESULT Catalog::Create(const _bstr_t& connectionString)
{
    const CString path = ADODB::Connection::DataSource(CString((const char*)connectionString));
    if (path.IsEmpty())
        throw _com_error(E_FAIL, "连接字符串中没有数据源。");
    // SQLITE_OPEN_CREATE opens an existing file without complaint, so this check has to come
    // first.
    if (PathFileExists(path))
        throw _com_error(E_FAIL, "数据库已存在。");
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(NativePath(path).c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The file is written now, in WAL mode like every database of the system.
    const bool ok = rc == SQLITE_OK && sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) == SQLITE_OK;
    // A failed open can still leave a handle to release; closing a null one does nothing.
    sqlite3_close(db);
    if (!ok) {
        CString text;
        text.Format("无法创建数据库“%s”。", (const char*)path);
        throw _com_error(E_FAIL, text);
    }
    return S_OK;
}

} // namespace ADOX
