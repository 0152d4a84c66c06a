/*
 * Turns the panel's field, keyword and date range into a SELECT on the Patient table with its
 * values kept apart. OnQuery lets BuildQuery read the controls, stores the statement in
 * g_patientQueryText and hands statement and values to the main window, which the constructor
 * remembered in g_queryPanelOwner. The field list is filled by LoadQueryFields from the columns of
 * the same table, and BuildQuery accepts a plain column only if it is in that list.
 * LoadQueryFields therefore has to run before such a query can succeed.
 */
#include "analysis/shell/Cbutton.h"

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/shell/GlobalObjects.h"
#include "analysis/shell/PatientColumns.h"
#include "analysis/shell/ShellStatement.h"
#include "analysis/shell/TESTDlg.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CDateTimeCtrl.h"
#include "platform/ui/MessageBox.h"
#include "resources/Velcora/resource.h"

namespace {

const char kInfoCaption[] = "信息提示...";
const char kDoctorField[] = "检查医生";
// Latest registration first, equal dates by descending patient number. The leading space is needed
// because the text is appended directly to a statement.
const char kOrder[] = " order by 登记日期 desc,病人编号 desc";

// Gives the date in the same yyyy-MM-dd form that the statement's Format call produces. Both sides
// are compared as text, and with fixed widths and leading zeros text order equals date order.
CString PickerDate(CWnd* panel, UINT id)
{
    CTime time;
    if (auto* picker = static_cast<CDateTimeCtrl*>(panel->GetDlgItem(id)))
        picker->GetTime(time);
    return time.Format("%Y-%m-%d");
}

} // namespace

BEGIN_MESSAGE_MAP(Cbutton, CDialog)
    ON_BN_CLICKED(IDC_QUERY_BUTTON, OnQuery)
    ON_CBN_SELCHANGE(IDC_QUERY_FIELD, OnSelchangeField)
END_MESSAGE_MAP()

Cbutton::Cbutton(CWnd* parent) : CDialog(IDD_QUERY_PANEL, parent)
{
    // OnQuery and the code that receives the query find the main window through this global.
    g_queryPanelOwner = parent;
}

BOOL Cbutton::OnInitDialog()
{
    CDialog::OnInitDialog();
    CRect client;
    GetClientRect(&client);
    g_queryPanelHeight = client.Height();
    // Both ends of the date range start on today.
    const CTime today = CTime::GetCurrentTime();
    for (UINT id : {IDC_QUERY_DATE_FIRST, IDC_QUERY_DATE_LAST})
        if (auto* picker = static_cast<CDateTimeCtrl*>(GetDlgItem(id)))
            picker->SetTime(&today);
    return TRUE;
}

void Cbutton::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_QUERY_FIELD, m_fieldCombo);
    DDX_CBString(dx, IDC_QUERY_FIELD, m_field);
    DDX_Text(dx, IDC_QUERY_KEYWORD, m_keyword);
}

// A null recordset has a count of 0, so index 0 already returns FALSE before the pointer is used.
// On FALSE the name is left as it was.
BOOL Cbutton::GetFieldName(const _RecordsetPtr& recordset, int index, CString& name)
{
    if (index >= GetFieldCount(recordset))
        return FALSE;
    name = (const char*)recordset->GetFields()->GetItem((long)index)->GetName();
    return TRUE;
}

// Zero stands for a null pointer; an open recordset without rows still reports its columns.
int Cbutton::GetFieldCount(const _RecordsetPtr& recordset)
{
    return recordset ? (int)recordset->GetFields()->GetCount() : 0;
}

void Cbutton::LoadQueryFields()
{
    // The patient list is queried for its column names only; no row is read.
    if (!CShellStatement("SELECT " + PatientColumnList(FALSE) + " FROM Patient" + kOrder).Open())
        return;
    try {
        const int count = GetFieldCount(g_recordset);
        if (count > 0) {
            m_fieldCombo.ResetContent();
            // This entry comes first and is not taken from the recordset; BuildQuery answers it
            // through the Study table.
            m_fieldCombo.AddString(kDoctorField);
            CString name;
            for (int i = 0; i < count; ++i)
                if (GetFieldName(g_recordset, i, name))
                    m_fieldCombo.AddString(name);
        }
        g_recordset->Close();
    } catch (_com_error& e) {
        ReportDatabaseError("查询患者字段", e);
    }
}

void Cbutton::OnSelchangeField()
{
    UpdateData(TRUE);
}

// Values are appended in the order of the statement's placeholders, so the caller must pass an
// empty vector. Each return of FALSE comes before the first value is added and before the
// statement is set.
BOOL Cbutton::BuildQuery(CString& statement, std::vector<_variant_t>& values)
{
    UpdateData(TRUE);
    if (m_field.IsEmpty()) {
        ShowMessageBox(this, "查询关键词不能为空", kInfoCaption, MB_OK);
        return FALSE;
    }
    CString condition;
    if (m_field == kDoctorField) {
        // The doctor is looked up in the studies, and the patients are those whose number occurs
        // in a matching study.
        condition = CString("病人编号 IN (SELECT 病人编号 FROM Study WHERE 操作者") + kContainsCondition + ")";
        values.push_back(_variant_t(ContainsPattern(m_keyword)));
    } else if (m_field == "年龄") {
        int age = 0;
        if (m_keyword.IsEmpty()) {
            ShowMessageBox(this, "年龄输入不能为空，请重新输入！", kInfoCaption, MB_OK);
            return FALSE;
        }
        if (!ParseWholeNumber(m_keyword, age)) {
            ShowMessageBox(this, "年龄输入格式错误，请输入数字", "错误提示...", MB_OK);
            return FALSE;
        }
        // Age is compared as a number and exactly: the keyword 42 finds age 42, not a text
        // containing it.
        condition = "年龄 = ?";
        values.push_back(_variant_t((long)age));
    } else {
        // Only a name of the field list enters the statement.
        if (m_fieldCombo.FindStringExact(-1, m_field) < 0)
            return FALSE;
        // A column name cannot be passed as a value and has to be part of the text. A name outside
        // the list has already ended the query, without a message.
        condition = m_field + kContainsCondition;
        values.push_back(_variant_t(ContainsPattern(m_keyword)));
    }
    if (IsDlgButtonChecked(IDC_QUERY_DATE_CHECK) == BST_CHECKED) {
        // BETWEEN includes both days. The two dates must follow the condition's value: age 42 with
        // a range gives 42, first day, last day.
        condition += " and Format(登记日期,'yyyy-MM-dd') BETWEEN ? AND ?";
        values.push_back(_variant_t(PickerDate(this, IDC_QUERY_DATE_FIRST)));
        values.push_back(_variant_t(PickerDate(this, IDC_QUERY_DATE_LAST)));
    }
    statement = "SELECT " + PatientColumnList(g_hisSetup.hisMode) + " FROM Patient WHERE " + condition + kOrder;
    return TRUE;
}

void Cbutton::OnQuery()
{
    CString statement;
    std::vector<_variant_t> values;
    if (!BuildQuery(statement, values))
        return;
    // Only the text is kept here; the values that belong to it are not.
    g_patientQueryText = statement;
    // If the owner is not the main window, the cast gives null and no list is shown.
    if (auto* owner = dynamic_cast<CTESTDlg*>(g_queryPanelOwner))
        owner->ShowPatientRecords(statement, values);
}
