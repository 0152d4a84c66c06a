// The database connection and the patient and study lists of the main window.
#include <vector>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/shell/GlobalObjects.h"
#include "analysis/shell/PatientColumns.h"
#include "analysis/shell/TESTDlg.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/base/FileSystem.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowFont.h"
#include "resources/Velcora/resource.h"

namespace {

// Connects to the Jet database and keeps the patient and study lists filled from it. The loaders
// build a statement, and FillList runs it over g_connection and g_recordset and writes the fields
// into the list by position, so these column tables, the SELECT field order and the column numbers
// read by the click handlers have to agree. OpenDatabase must have succeeded and the columns must
// exist before a list is filled. A click copies the selected row into the shared globals that the
// other commands work on, and a patient click also loads that patient's studies.
const ListColumn kStudyColumns[13] = {
    {"患者编号", 120}, {"操作编号", 100}, {"操作类型", 120}, {"数据路径", 400}, {"检查医生", 100},
    {"日期", 100},     {"分析", 80},      {"打印", 80},      {"报告编号", 100}, {"报告路径", 100},
    {"报告日期", 100}, {"报告状态", 100}, {"申请单号", 100}};

// The current patient in patient-list column order.
CString* const kCurrentPatient[24] = {
    &g_patientId,          &g_patientName,       &g_patientGender,     &g_patientAge,
    &g_patientContact,     &g_patientAddress,    &g_patientComplaint,  &g_patientRemark,
    &g_patientInpatientNo, &g_patientOutpatientNo, &g_patientHeight,   &g_patientWeight,
    &g_patientBirthDate,   &g_patientRegisterDate, &g_patientMarried,  &g_patientDepartment,
    &g_patientBedNo,       &g_patientRecordNo,   &g_patientIdCardNo,   &g_patientRequestNo,
    &g_patientQueueNo,     &g_patientExecState,  &g_patientRequestDate, &g_patientVisitCount};

// Eight fields for the first eight study columns. The HIS fields below add five more and start
// with a comma because they are appended directly, which makes the thirteen columns of HIS mode.
const char kStudyFields[] = "SELECT 病人编号,操作编号,操作类型,数据路径,操作者,日期,分析,打印";
const char kStudyHisFields[] = ",报告编号,报告路径,报告日期,报告状态,申请单号";

void SetUpList(CListCtrl& list, const ListColumn* columns, int count)
{
    // The new styles are added to those the list already has, so styles set elsewhere survive.
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    SetWindowFont(list, g_listTextFont);
    for (int i = 0; i < count; ++i)
        list.InsertColumn(i, columns[i].title, LVCFMT_LEFT, columns[i].width);
}

void ShowCount(CDialog& panel, CString& countText, int count)
{
    countText.Format("%d", count);
    // FALSE moves the data from the members to the controls, which makes the new count visible.
    panel.UpdateData(FALSE);
}

} // namespace

BOOL CTESTDlg::OpenDatabase()
{
    try {
        const HRESULT created = g_connection.CreateInstance("ADODB.Connection");
        CString connect;
        // The cast is needed because Format takes variable arguments, and %s expects a plain
        // character pointer.
        connect.Format("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%s", (const char*)m_databasePath);
        // Tested ahead of Open, so a missing database file gets its own message and not the
        // provider's error text.
        if (!PathFileExists(m_databasePath)) {
            AfxMessageBox("数据库文件丢失，请联系管理员！");
            return FALSE;
        }
        if (FAILED(created))
            return FALSE;
        g_connection->Open(_bstr_t(connect), "", "", adConnectUnspecified);
    } catch (_com_error& e) {
        CString text;
        text.Format("警告:打开连接发生异常。错误信息:%s", (const char*)e.Description());
        AfxMessageBox(text);
        return FALSE;
    }
    return TRUE;
}

void CTESTDlg::InitPatientListColumns()
{
    // The count must equal the one in OnClickPatientList, which reads the same columns back. The
    // columns come first because FillList writes no further than the columns present.
    SetUpList(m_patientList, kPatientListColumns, g_hisSetup.hisMode ? 24 : 17);
    LoadPatientList();
}

void CTESTDlg::InitStudyListColumns()
{
    SetUpList(m_studyList, kStudyColumns, g_hisSetup.hisMode ? 13 : 8);
}

// A failed statement leaves the list and the connection as they were, so the program keeps
// working with the database after one bad query.
int CTESTDlg::FillList(CListCtrl& list, const _CommandPtr& command)
{
    int count = 0;
    try {
        // Creating a new recordset releases the one g_recordset held before, so results of an
        // earlier query must not be in use any more.
        if (FAILED(g_recordset.CreateInstance("ADODB.Recordset")))
            return -1;
        if (g_recordset->Open(command, vtMissing, adOpenUnspecified, adLockUnspecified, adCmdUnknown) != S_OK)
            return -1;
        // The old rows are removed only once the query has opened, so a query that fails to open
        // leaves the list as it was.
        list.DeleteAllItems();
        const int columns = list.GetColumnCount();
        for (; !g_recordset->GetadoEOF(); g_recordset->MoveNext()) {
            const int fields = (int)g_recordset->GetFields()->GetCount();
            // The rows are appended at the end to keep the order of the query. InsertItem returns
            // the index the row really got, and the cells are set through it.
            const int row = list.InsertItem(list.GetItemCount(), "");
            // Stops at the shorter of the two counts, so a statement with more fields than the
            // list has columns, or fewer, does no harm.
            for (int i = 0; i < fields && i < columns; ++i)
                list.SetItemText(row, i, VariantToText(g_recordset->GetCollect(_variant_t(i))));
            ++count;
        }
    } catch (_com_error& e) {
        CString text;
        text.Format("警告:查询患者信息失败。错误信息:%s", (const char*)e.Description());
        AfxMessageBox(text);
    }
    return count;
}

int CTESTDlg::FillList(CListCtrl& list, const CString& statement, const std::vector<_variant_t>& parameters)
{
    try {
        _CommandPtr command;
        if (FAILED(command.CreateInstance("ADODB.Command")))
            return -1;
        command->PutActiveConnection(g_connection);
        command->PutCommandText(_bstr_t(statement));
        // The parameters have no names and are matched by position, so the vector must hold one
        // value for each question mark, in the same order.
        for (const _variant_t& value : parameters)
            command->GetParameters()->Append(command->CreateParameter("", adVariant, adParamInput, 0, value));
        return FillList(list, command);
    } catch (_com_error& e) {
        CString text;
        text.Format("警告:查询患者信息失败。错误信息:%s", (const char*)e.Description());
        AfxMessageBox(text);
        return -1;
    }
}

void CTESTDlg::LoadPatientList()
{
    // The newest registrations come first, and the patient number decides the order within one
    // day. Older patients beyond the limit are reached through ShowPatientRecords with a statement
    // of its own.
    const CString statement =
        "SELECT top 50 " + PatientColumnList(g_hisSetup.hisMode) + " FROM Patient order by 登记日期 desc,病人编号 desc";
    const int count = FillList(m_patientList, statement, {});
    // A negative count means the query did not open. The old rows are still shown then, so the old
    // count stays too.
    if (count >= 0)
        ShowCount(m_recordCountPanel, m_recordCountPanel.m_countText, count);
}

void CTESTDlg::LoadStudyList(const CString& patientId)
{
    CString statement = kStudyFields;
    // Has to follow the same switch as InitStudyListColumns, which sets up eight or thirteen
    // columns.
    if (g_hisSetup.hisMode)
        statement += kStudyHisFields;
    statement += " FROM Study WHERE ";
    std::vector<_variant_t> parameters;
    // The value is bound only in the branch whose text has a question mark. An empty number lists
    // the studies of all patients, in no stated order.
    if (!patientId.IsEmpty()) {
        statement += "病人编号 = ? AND 操作类型 IS NOT NULL ORDER BY 操作编号";
        parameters.push_back(_variant_t(patientId));
    } else {
        statement += "操作类型 IS NOT NULL";
    }
    const int count = FillList(m_studyList, statement, parameters);
    if (count >= 0)
        ShowCount(m_studyCountPanel, m_studyCountPanel.m_countText, count);
}

void CTESTDlg::ShowPatientRecords(const CString& statement, const std::vector<_variant_t>& parameters)
{
    if (statement.IsEmpty())
        return;
    const int count = FillList(m_patientList, statement, parameters);
    if (count >= 0)
        ShowCount(m_recordCountPanel, m_recordCountPanel.m_countText, count);
}

CString CTESTDlg::SelectedRowText(CListCtrl& list, int column)
{
    POSITION position = list.GetFirstSelectedItemPosition();
    // No selection and a column the list does not have both give an empty text. Callers rely on
    // this: outside HIS mode the study list has 8 columns, so asking for column 8 is harmless.
    if (!position || column >= list.GetColumnCount())
        return CString();
    return list.GetItemText(list.GetNextSelectedItem(position), column);
}

void CTESTDlg::OnClickPatientList(NMHDR*, LRESULT* result)
{
    *result = 0;
    const int columns = g_hisSetup.hisMode ? 24 : 17;
    // Outside HIS mode 17 columns are read, and the last seven entries of the table keep their
    // values. When no row is selected, the fields read become empty.
    for (int i = 0; i < columns; ++i)
        *kCurrentPatient[i] = SelectedRowText(m_patientList, i);
    m_navigationPanel.m_patientNo = g_patientId;
    m_navigationPanel.m_patientName = g_patientName;
    m_navigationPanel.m_patientGender = g_patientGender;
    // The members are set in any case, but UpdateData needs an existing window.
    if (m_navigationPanel.GetSafeHwnd())
        m_navigationPanel.UpdateData(FALSE);
    // Without this return, an empty number would make LoadStudyList show the studies of every
    // patient.
    if (g_patientId.IsEmpty())
        return;
    LoadStudyList(g_patientId);
    m_statusBar.SetPaneText(0, "编号:" + g_patientId + "  姓名:" + g_patientName + "  性别:" + g_patientGender);
}

void CTESTDlg::OnClickStudyList(NMHDR*, LRESULT* result)
{
    *result = 0;
    g_patientId = SelectedRowText(m_studyList, 0);
    g_operationNumber = SelectedRowText(m_studyList, 1);
    // Columns 8 to 12 exist in HIS mode only. In the other mode these reads give empty texts and
    // so clear the report fields.
    g_hisSetup.reportNumber = SelectedRowText(m_studyList, 8);
    g_hisSetup.reportPath = SelectedRowText(m_studyList, 9);
    g_hisSetup.reportDate = SelectedRowText(m_studyList, 10);
    g_hisSetup.reportState = SelectedRowText(m_studyList, 11);
    g_hisSetup.requestNumber = SelectedRowText(m_studyList, 12);
}

void CTESTDlg::OnCustomDrawList(NMHDR* header, LRESULT* result)
{
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
    *result = CDRF_DODEFAULT;
    // The control reports the next finer stage only when the current one asks for it, so both
    // earlier cases must return their notify flag for the cell stage to arrive.
    switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        *result = CDRF_NOTIFYITEMDRAW;
        break;
    case CDDS_ITEMPREPAINT:
        *result = CDRF_NOTIFYSUBITEMDRAW;
        break;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
        // For a list the item value is the row index: row 0 is grey, row 1 white, row 2 grey
        // again. The control then draws the cell itself with this colour.
        draw->clrTextBk = draw->nmcd.dwItemSpec % 2 ? RGB(255, 255, 255) : RGB(240, 240, 240);
        break;
    default:
        break;
    }
}
