/*
 * Builds an ADO command from a statement and its bound values, then either opens it into the
 * shared g_recordset or just executes it.
 */
#include "analysis/shell/ShellStatement.h"

#include "analysis/shell/GlobalObjects.h"
#include "platform/ui/MessageBox.h"

_CommandPtr CShellStatement::Command() const
{
    _CommandPtr command;
    command.CreateInstance("ADODB.Command");
    command->PutActiveConnection(g_connection);
    command->PutCommandText(_bstr_t(m_sql));
    // Parameters are matched to the question marks by position, so values must be added in the
    // order of the statement.
    for (const _variant_t& value : m_values)
        command->GetParameters()->Append(command->CreateParameter("", adVariant, adParamInput, 0, value));
    return command;
}

BOOL CShellStatement::Open() const
{
    try {
        if (!g_connection || FAILED(g_recordset.CreateInstance("ADODB.Recordset"))) {
            AfxMessageBox("警告:数据库连接不可用。");
            return FALSE;
        }
        // The connection argument is left out because the command already carries its active
        // connection.
        return g_recordset->Open(Command(), vtMissing, adOpenUnspecified, adLockUnspecified, adCmdUnknown) == S_OK;
    } catch (_com_error& e) {
        ReportDatabaseError("查询数据库", e);
        return FALSE;
    }
}

// Unlike Open, this reports nothing: a _com_error passes on to the caller.
void CShellStatement::Execute() const
{
    Command()->Execute();
}

void ReportDatabaseError(const char* what, const _com_error& e)
{
    CString text;
    text.Format("警告:%s发生意外出错。错误信息:%s", what, (const char*)e.Description());
    AfxMessageBox(text);
}
