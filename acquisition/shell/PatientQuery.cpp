/*
 * Builds the SELECT text of the patient list and opens it on the shared connection. The values
 * travel beside the text and Open appends them unnamed, so m_values must follow the order of the
 * statement's placeholders.
 */
#include "acquisition/shell/PatientQuery.h"

#include "acquisition/shell/DatabaseObjects.h"

CString CPatientQuery::Columns(BOOL hisMode)
{
    CString columns = "病人编号,病人名称,性别,年龄,联系方式,住址,主要症状,备注,住院号,就诊卡号,身高,体重,"
                  "出生年月,登记日期,婚否,申请科室,床号";
    if (hisMode)
        columns += ",病历号,身份证号,申请单号,排队号,执行状态,申请日期,就诊次数";
    return columns;
}

CPatientQuery CPatientQuery::Newest(BOOL hisMode, int limit)
{
    CPatientQuery query;
    query.m_statement = "SELECT ";
    // A limit of 50 gives "SELECT TOP 50 "; 0 or less leaves TOP out and selects all rows.
    if (limit > 0)
        query.m_statement.AppendFormat("TOP %d ", limit);
    query.m_statement += Columns(hisMode) + " FROM Patient" + kPatientOrder;
    return query;
}

BOOL CPatientQuery::Open() const
{
    _CommandPtr command;
    // The new instance replaces the recordset of the previous query in g_recordset.
    if (FAILED(command.CreateInstance("ADODB.Command")) ||
        FAILED(g_recordset.CreateInstance("ADODB.Recordset")))
        return FALSE;
    command->PutActiveConnection(g_connection);
    command->PutCommandText(_bstr_t(m_statement));
    for (const _variant_t& value : m_values)
        command->GetParameters()->Append(command->CreateParameter("", adVariant, adParamInput, 0, value));
    return g_recordset->Open(command, vtMissing, adOpenUnspecified, adLockUnspecified, adCmdUnknown) == S_OK;
}
