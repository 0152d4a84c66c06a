/*
 * Turns the SQL text and its bound values into an ADO command, appending parameters in insertion
 * order because each "?" is matched by position.
 */
#include "libraries/catheters/CatheterStatement.h"

#include "libraries/catheters/CatheterGlobals.h"

_CommandPtr CCatheterStatement::Command() const {
    _CommandPtr command;
    command.CreateInstance("ADODB.Command");
    command->PutActiveConnection(g_pConnection);
    command->PutCommandText(_bstr_t(m_sql));
    for (const _variant_t& value : m_values)
        command->GetParameters()->Append(command->CreateParameter("", adVariant, adParamInput, 0, value));
    return command;
}

_RecordsetPtr CCatheterStatement::Open() const {
    g_pRecordset.CreateInstance("ADODB.Recordset");
    // The connection argument is left out because the command already carries one; ADO rejects
    // both together.
    g_pRecordset->Open(Command(), vtMissing, adOpenStatic, adLockOptimistic, adCmdText);
    return g_pRecordset;
}

BOOL CCatheterStatement::HasRows() const { return !Open()->GetadoEOF(); }

void CCatheterStatement::Execute() const { Command()->Execute(nullptr, nullptr, adCmdText); }
