/*
 * Lists patients and lets a double click choose one as the target of a move. Each query goes
 * through CShellStatement, which leaves its rows in the shared g_recordset, and they must be read
 * from there before the next query replaces them. The choice is handed over in the three
 * g_moveTarget globals, which are cleared when the dialog opens and when the confirmation is
 * refused.
 */
#include "analysis/shell/PatientSearch.h"

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/shell/GlobalObjects.h"
#include "analysis/shell/PatientColumns.h"
#include "analysis/shell/ShellStatement.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowFont.h"
#include "resources/Velcora/resource.h"

namespace {

// Appended directly to a statement, so the leading blank is needed. The patient number orders
// patients registered on the same date.
const char kOrder[] = " order by 登记日期 desc,病人编号 desc";

// The headings, the first 50 rows and the search results all take their width from here, so they
// agree on the number of columns.
int ListColumns()
{
    return g_hisSetup.hisMode ? 24 : 17;
}

} // namespace

BEGIN_MESSAGE_MAP(CPatientSearch, CDialog)
    ON_BN_CLICKED(IDOK, OnClickedOk)
    ON_NOTIFY(NM_DBLCLK, IDC_SEARCH_RESULT_LIST, OnDblclkResultList)
END_MESSAGE_MAP()

CPatientSearch::CPatientSearch(CWnd* parent) : CDialog(IDD_PATIENT_SEARCH, parent)
{
}

void CPatientSearch::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_SEARCH_RESULT_LIST, m_list);
    DDX_Control(dx, IDC_SEARCH_FIELD_COMBO, m_fieldCombo);
    DDX_Text(dx, IDC_SEARCH_VALUE_EDIT, m_value);
    DDX_CBString(dx, IDC_SEARCH_FIELD_COMBO, m_field);
}

BOOL CPatientSearch::OnInitDialog()
{
    CDialog::OnInitDialog();
    LoadFieldCombo();
    InitResultList();
    ClearMoveTarget();
    return TRUE;
}

// Only the field names of this query are used, not its rows; OnClickedOk later accepts a search
// field only if it is in this combo box.
void CPatientSearch::LoadFieldCombo()
{
    if (!CShellStatement("SELECT * FROM Patient").Open())
        return;
    try {
        m_fieldCombo.ResetContent();
        FieldsPtr fields = g_recordset->GetFields();
        for (long i = 0; i < fields->GetCount(); ++i)
            m_fieldCombo.AddString((const char*)fields->GetItem(i)->GetName());
        m_fieldCombo.SetCurSel(0);
    } catch (_com_error& e) {
        ReportDatabaseError("查询患者字段", e);
    }
}

void CPatientSearch::InitResultList()
{
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    SetWindowFont(m_list, g_listTextFont);
    for (int i = 0; i < ListColumns(); ++i)
        m_list.InsertColumn(i, kPatientListColumns[i].title, LVCFMT_LEFT, kPatientListColumns[i].width);
    LoadTop50();
}

// Field i of the recordset goes to list column i, so the order of the selected fields must match
// the headings. The smaller of the two counts is used: 30 fields against 17 columns fill 17.
void CPatientSearch::FillRows(int columns)
{
    try {
        m_list.DeleteAllItems();
        const int fields = (int)g_recordset->GetFields()->GetCount();
        const int count = fields < columns ? fields : columns;
        for (; !g_recordset->GetadoEOF(); g_recordset->MoveNext()) {
            // The row is added at the end, which keeps the order of the query.
            const int row = m_list.InsertItem(m_list.GetItemCount(), "");
            for (int i = 0; i < count; ++i)
                m_list.SetItemText(row, i, VariantToText(g_recordset->GetCollect(_variant_t((long)i))));
        }
    } catch (_com_error& e) {
        CString text;
        text.Format("警告:查询患者信息失败。错误信息:%s", (const char*)e.Description());
        AfxMessageBox(text);
    }
}

void CPatientSearch::LoadTop50()
{
    // In hospital-information mode the table's own column order decides what stands under each
    // heading; otherwise the 17 names are listed explicitly.
    const CString columns = g_hisSetup.hisMode ? CString("*") : PatientColumnList(FALSE);
    if (!CShellStatement("SELECT top 50 " + columns + " FROM Patient" + kOrder).Open())
        return;
    FillRows(ListColumns());
}

void CPatientSearch::ClearMoveTarget()
{
    g_moveTargetPatientId.Empty();
    g_moveTargetPatientName.Empty();
    g_moveTargetRequestNo.Empty();
}

// The OK button runs the search and leaves the dialog open with the new results.
void CPatientSearch::OnClickedOk()
{
    UpdateData(TRUE);
    CString statement = "SELECT * FROM Patient";
    std::vector<_variant_t> values;
    // Without a chosen field there is no WHERE clause, and every patient is listed.
    if (!m_field.IsEmpty()) {
        // Only a name of the field list enters the statement.
        if (m_fieldCombo.FindStringExact(-1, m_field) < 0)
            return;
        // Age, height and weight are compared as numbers: "170cm" searches for 170, and text
        // without leading digits searches for 0.
        if (m_field == "年龄" || m_field == "身高" || m_field == "体重") {
            statement += " WHERE " + m_field + " = ?";
            values.push_back(_variant_t((long)LeadingNumber(m_value)));
        } else {
            // Other fields match anywhere in the text: the keyword a_b is bound as %a!_b%, so its
            // underscore is taken literally.
            statement += " WHERE " + m_field + kContainsCondition;
            values.push_back(_variant_t(ContainsPattern(m_value)));
        }
    }
    CShellStatement query(statement + kOrder);
    for (const _variant_t& value : values)
        query << value;
    // A query that fails to open returns before FillRows, so the previous rows stay in the list.
    if (!query.Open())
        return;
    FillRows(ListColumns());
}

void CPatientSearch::OnDblclkResultList(NMHDR*, LRESULT* result)
{
    *result = 0;
    POSITION position = m_list.GetFirstSelectedItemPosition();
    if (!position)
        return;
    const int row = m_list.GetNextSelectedItem(position);
    g_moveTargetPatientId = m_list.GetItemText(row, 0);
    g_moveTargetPatientName = m_list.GetItemText(row, 1);
    // Column 19 is the request number 申请单号, which exists only in the 24-column list; with 17
    // columns the target gets an empty one.
    g_moveTargetRequestNo = m_list.GetColumnCount() > 19 ? m_list.GetItemText(row, 19) : CString();
    const CString question = "当前数据移动到编号:" + g_moveTargetPatientId + ",姓名：" + g_moveTargetPatientName +
                             "数据记录下，请确认？";
    // A confirmed choice also ends the dialog with IDCANCEL, so the filled globals, not the dialog
    // result, tell that a patient was picked.
    if (ShowMessageBox(this, question, "信息提示...", MB_OKCANCEL) == IDOK)
        EndDialog(IDCANCEL);
    else
        ClearMoveTarget();
}
