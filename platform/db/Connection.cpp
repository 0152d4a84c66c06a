/*
 * Opens a SQLite database from an ADO connection string and runs statements on it. Open sets
 * m_database, and the other operations reach it through Database(), which raises _com_error while
 * the connection is closed. Names and paths arrive as GBK text.
 */
#include "platform/db/Connection.h"

#include <strings.h>

#include "platform/base/Gbk.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqliteDatabase.h"
#include "platform/db/TableRebuild.h"

namespace ADODB {

// Splits at ';' and takes the first part whose key is "Data Source", ignoring case and outer
// spaces. "Provider=P; data source='C:\a.mdb'" gives C:\a.mdb. An empty result means no such part,
// or one without a value.
CString Connection::DataSource(const CString& connectionString)
{
    int start = 0;
    while (start <= connectionString.GetLength()) {
        int end = connectionString.Find(';', start);
        if (end < 0)
            end = connectionString.GetLength();
        CString part = connectionString.Mid(start, end - start);
        const int equals = part.Find('=');
        // Skips parts with no '=' and parts with nothing before it.
        if (equals > 0) {
            CString key = part.Left(equals);
            key.Trim();
            if (key.CompareNoCase("Data Source") == 0) {
                CString value = part.Mid(equals + 1);
                value.Trim();
                // Needs two characters, so that a lone quote is not taken as both the opening and
                // the closing one.
                if (value.GetLength() >= 2 && (value[0] == '"' || value[0] == '\'') &&
                    value[value.GetLength() - 1] == value[0])
                    value = value.Mid(1, value.GetLength() - 2);
                return value;
            }
        }
        start = end + 1;
    }
    return CString();
}

HRESULT Connection::Open(const _bstr_t& connectionString, const _bstr_t&, const _bstr_t&, long)
{
    if (m_database)
        throw _com_error(ADO_E_OBJECTOPEN, "对象打开时，不允许操作。");
    const CString path = DataSource(CString((const char*)connectionString));
    if (path.IsEmpty())
        throw _com_error(E_FAIL, "连接字符串中没有数据源。");
    m_database = SqliteDatabase::Open(path);
    // Stored only after the database has opened; a failed Open leaves the connection closed with
    // its former string.
    m_connectionString = connectionString;
    return S_OK;
}

HRESULT Connection::Close()
{
    if (!m_database)
        throw _com_error(ADO_E_OBJECTCLOSED, "对象关闭时，不允许操作。");
    // Gives up this connection's share only; the database object lives on while another owner
    // holds it.
    m_database.reset();
    return S_OK;
}

const std::shared_ptr<SqliteDatabase>& Connection::Database() const
{
    if (!m_database)
        throw _com_error(ADO_E_OBJECTCLOSED, "对象关闭时，不允许操作。");
    return m_database;
}

_RecordsetPtr Connection::Execute(const _bstr_t& commandText, _variant_t* recordsAffected, long options)
{
    _RecordsetPtr recordset;
    recordset.CreateInstance(Recordset::ProgId);
    long affected = 0;
    recordset->OpenStatement(Database(), CString((const char*)commandText), {}, adOpenForwardOnly, adLockReadOnly,
                             options, &affected);
    if (recordsAffected)
        *recordsAffected = _variant_t((int)affected);
    return recordset;
}

void Connection::ReorderColumns(const _bstr_t& table, const std::vector<CString>& order)
{
    std::vector<std::string> names;
    for (const CString& name : order)
        names.push_back(GbkToUtf8(name.str()));
    TableRebuild::ReorderColumns(*Database(), GbkToUtf8(table.str()), names);
}

} // namespace ADODB
