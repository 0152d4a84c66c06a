/*
 * Turns the search controls into a parameterised patient query and hands it to the main window.
 * FillFieldCombo offers the query's column names, and the chosen name comes back through
 * UpdateData as m_fieldName, from which BuildSearchQuery picks the condition. OnSearch passes a
 * finished query on; the refresh and HIS buttons only forward to the main window. Handlers do
 * nothing there while m_mainWindow is null.
 */
#include "acquisition/shell/Cbutton.h"

#include "acquisition/device/DeviceState.h"
#include "acquisition/shell/DatabaseObjects.h"
#include "acquisition/shell/ShellGlobals.h"
#include "acquisition/shell/TESTDlg.h"
#include "common/DatabaseTables.h"
#include "platform/db/DateText.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CDateTimeCtrl.h"
#include "platform/ui/MessageBox.h"
#include "resources/Tarnisquesys/resource.h"

namespace {

// The picker's day as a date parameter.
_variant_t PickedDay(CWnd* picker)
{
    // Going through year-month-day text drops the time of day the picker may carry.
    CTime time;
    static_cast<CDateTimeCtrl*>(picker)->GetTime(time);
    DATE date = 0;
    dbdate::Parse((const char*)time.Format("%Y-%m-%d"), date);
    return _variant_t(date, VT_DATE);
}

// An empty text also gives TRUE, so the caller tests for emptiness first; "-5" and "3.5" give
// FALSE.
BOOL OnlyDigits(const CString& text)
{
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return FALSE;
    return TRUE;
}

} // namespace

BEGIN_MESSAGE_MAP(Cbutton, CDialog)
    ON_BN_CLICKED(IDC_SEARCH, OnSearch)
    ON_CBN_SELCHANGE(IDC_SEARCH_FIELD, OnFieldSelChange)
    ON_BN_CLICKED(IDC_REFRESH, OnRefresh)
    ON_BN_CLICKED(IDC_HIS_INTERFACE, OnHisInterface)
END_MESSAGE_MAP()

Cbutton::Cbutton(CWnd* parent) : CDialog(IDD_BUTTON, parent)
{
}

BOOL Cbutton::OnInitDialog()
{
    CDialog::OnInitDialog();
    CRect window;
    GetWindowRect(&window);
    g_searchPanelHeight = window.Height();
    // Both buttons serve the HIS mode only and stay hidden without it.
    const int show = g_hisSetup.hisMode ? SW_SHOW : SW_HIDE;
    GetDlgItem(IDC_REFRESH)->ShowWindow(show);
    GetDlgItem(IDC_HIS_INTERFACE)->ShowWindow(show);
    return TRUE;
}

void Cbutton::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_SEARCH_FIELD, m_fieldCombo);
    DDX_CBString(dx, IDC_SEARCH_FIELD, m_fieldName);
    DDX_Text(dx, IDC_SEARCH_VALUE, m_searchValue);
}

void Cbutton::FillFieldCombo()
{
    try {
        if (!CPatientQuery::Newest(g_hisSetup.hisMode, 0).Open())
            return;
        // Only the column names are used here; no row is read.
        FieldsPtr fields = g_recordset->GetFields();
        const long count = fields->GetCount();
        if (count > 0) {
            // The old entries go only once the columns are known, so a failed query leaves the
            // chooser as it was.
            m_fieldCombo.ResetContent();
            m_fieldCombo.AddString("检查医生");
            for (long i = 0; i < count; ++i)
                m_fieldCombo.AddString((const char*)fields->GetItem(i)->GetName());
        }
        g_recordset->Close();
    } catch (_com_error& e) {
        CString text;
        text.Format("警告:查询患者信息失败。错误信息:%s", (const char*)e.Description());
        AfxMessageBox(text);
    }
}

void Cbutton::OnFieldSelChange()
{
    UpdateData(TRUE);
}

void Cbutton::OnSearch()
{
    CPatientQuery query;
    // The query is built first, so refusal messages appear even while no main window is set.
    if (BuildSearchQuery(query) && m_mainWindow)
        m_mainWindow->QueryPatients(query);
}

// Every value is a bound parameter; a text value is found anywhere in the column as it
// stands, so quotes, percent signs and underscores are plain characters.
BOOL Cbutton::BuildSearchQuery(CPatientQuery& query)
{
    UpdateData(TRUE);
    if (m_fieldName.IsEmpty()) {
        ShowMessageBox(this, "查询关键词不能为空", "信息提示...", MB_OK);
        return FALSE;
    }
    const CString select = "SELECT " + CPatientQuery::Columns(g_hisSetup.hisMode) + " FROM Patient WHERE ";
    // Drops any statement and values the caller's object still holds, since the values below are
    // appended.
    query = CPatientQuery();
    // The doctor is stored with the studies, not the patient, so this choice goes through a
    // subquery on Study.
    if (m_fieldName == "检查医生") {
        query.m_statement = select + "病人编号 IN (SELECT 病人编号 FROM Study WHERE InStr(操作者, ?) > 0)";
        query.m_values.push_back(_variant_t(m_searchValue));
    } else if (m_fieldName == "年龄") {
        if (m_searchValue.IsEmpty()) {
            ShowMessageBox(this, "年龄输入不能为空，请重新输入！", "信息提示...", MB_OK);
            return FALSE;
        }
        // More than nine digits is no age either.
        if (!OnlyDigits(m_searchValue) || m_searchValue.GetLength() > 9) {
            ShowMessageBox(this, "年龄输入格式错误，请输入数字", "错误提示...", MB_OK);
            return FALSE;
        }
        query.m_statement = select + "年龄 = ?";
        // Nine digits at most, 999999999, fit a 32-bit long.
        query.m_values.push_back(_variant_t((long)atoi(m_searchValue)));
    } else {
        // Only a column of the table may enter the statement.
        if (!CDatabaseTables::IsPatientColumn(m_fieldName))
            return FALSE;
        // A column name cannot be a bound parameter, so it is joined into the text, which is why
        // the check above must come first.
        query.m_statement = select + "InStr(" + m_fieldName + ", ?) > 0";
        query.m_values.push_back(_variant_t(m_searchValue));
    }
    if (IsDlgButtonChecked(IDC_REGISTER_DATE) == BST_CHECKED) {
        query.m_statement += " AND Format(登记日期, 'yyyy-MM-dd') BETWEEN ? AND ?";
        // Values are matched to the question marks by position: the search value first, then the
        // from date, then the to date.
        query.m_values.push_back(PickedDay(GetDlgItem(IDC_DATE_FROM)));
        query.m_values.push_back(PickedDay(GetDlgItem(IDC_DATE_TO)));
    }
    // The order text comes last so that it follows the optional date condition.
    query.m_statement += kPatientOrder;
    return TRUE;
}

void Cbutton::OnRefresh()
{
    if (m_mainWindow)
        m_mainWindow->RefreshPatients();
}

void Cbutton::OnHisInterface()
{
    if (m_mainWindow)
        m_mainWindow->StartHisClient();
}
