// The patient and study lists of the main window.
#include <algorithm>
#include <vector>

#include "acquisition/device/DeviceState.h"
#include "acquisition/device/StudyState.h"
#include "acquisition/shell/DatabaseObjects.h"
#include "acquisition/shell/ShellGlobals.h"
#include "acquisition/shell/TESTDlg.h"
#include "platform/base/FileSystem.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowFont.h"
#include "platform/ui/Shell.h"
#include "resources/Tarnisquesys/resource.h"

namespace {

// A column's position in these tables is the index used everywhere else: FillList writes recordset
// field i into column i, and OnPatientListClick reads cells by fixed number.
struct ListColumn {
    const char* heading;
    int width;
};

// The first 17 columns are shown in both modes, the last seven only in HIS mode. Moving an entry
// means moving the matching field in the patient query and the cell numbers in OnPatientListClick,
// for example 6 for 主要症状 or 14 for 婚否.
const ListColumn kPatientColumns[24] = {
    {"患者编号", 120}, {"患者姓名", 100}, {"性别", 50},     {"年龄", 50},       {"联系方式", 120},
    {"住址", 250},     {"主要症状", 100}, {"备注", 180},     {"住院号", 100},    {"门诊号", 100},
    {"身高", 50},      {"体重", 50},      {"出生日期", 100}, {"登记日期", 100},  {"婚否", 50},
    {"申请科室", 50},  {"床号", 50},      {"病历号", 100},   {"身份证号", 100},  {"申请单号", 100},
    {"排队号", 100},   {"执行状态", 100}, {"申请日期", 100}, {"就诊次数", 100}};

// The first eight headings pair with the eight fields QueryStudies selects in both modes, the last
// five with those it appends in HIS mode, in the same order.
const ListColumn kStudyColumns[13] = {
    {"患者编号", 120}, {"操作编号", 100}, {"操作类型", 120}, {"数据路径", 400}, {"检查医生", 100},
    {"日期", 100},     {"分析", 80},      {"打印", 80},      {"报告编号", 100}, {"报告路径", 100},
    {"报告日期", 100}, {"报告状态", 100}, {"申请单号", 100}};

// Adds columns without removing existing ones, so it is meant to run once per list, before any
// rows are filled in.
void SetUpList(CListCtrl& list, const ListColumn* columns, int count)
{
    for (int i = 0; i < count; ++i)
        list.InsertColumn(i, columns[i].heading, LVCFMT_LEFT, columns[i].width);
    // The new style bits are OR-ed onto the present ones so that styles set elsewhere survive.
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    SetWindowFont(list, g_tableFont);
}

void ShowQueryError(const _com_error& e)
{
    CString text;
    text.Format("警告:查询患者信息失败。错误信息:%s", (const char*)e.Description());
    AfxMessageBox(text);
}

// A program the system names "X.exe" is the file "X" here.
BOOL ProgramFileExists(const CString& path)
{
    // Cutting four characters turns "QorHIS.exe" into "QorHIS", so the path passed in must end in
    // a three-letter extension with its dot.
    return PathFileExists(path) || PathFileExists(path.Left(path.GetLength() - 4));
}

} // namespace

// Needs g_hisSetup.hisMode to be loaded already, since the number of columns is fixed here and the
// later fills do not add any.
void CTESTDlg::InitPatientList()
{
    SetUpList(m_patientList, kPatientColumns, g_hisSetup.hisMode ? 24 : 17);
    RefreshPatients();
}

void CTESTDlg::InitStudyList()
{
    SetUpList(m_studyList, kStudyColumns, g_hisSetup.hisMode ? 13 : 8);
    if (g_hisSetup.hisMode)
        StartHisClient();
}

// A query that fails is reported and leaves the connection open for the next one.
int CTESTDlg::FillList(CListCtrl& list, const CPatientQuery& query, int columns)
{
    // Rows read by FillList arrive through the shared g_recordset, so a later query replaces them.
    // A result of -1 means the query did not open; the list then keeps its old rows and the
    // callers leave their counters alone.
    int count = 0;
    try {
        if (!query.Open())
            return -1;
        list.DeleteAllItems();
        const int fields = (int)g_recordset->GetFields()->GetCount();
        // A negative limit takes every field of the result. Otherwise the smaller number wins: a
        // limit of 24 on a result with 17 fields reads 17, so GetCollect is not asked for a field
        // that is absent.
        const int n = columns < 0 ? fields : std::min(columns, fields);
        std::vector<CString> values(n);
        for (; !g_recordset->GetadoEOF(); g_recordset->MoveNext()) {
            // The whole record is converted before a row is inserted, so a field that throws does
            // not leave a half-filled row behind.
            for (int i = 0; i < n; ++i)
                values[i] = VariantToText(g_recordset->GetCollect(_variant_t((long)i)));
            // Inserting at the end keeps the order of the query; the returned index is the row
            // whose cells are then set.
            const int row = list.InsertItem(list.GetItemCount(), "");
            for (int i = 0; i < n; ++i)
                list.SetItemText(row, i, values[i]);
            ++count;
        }
    } catch (_com_error& e) {
        ShowQueryError(e);
    }
    return count;
}

void CTESTDlg::ShowPatientCount(int count)
{
    if (count < 0)
        return;
    m_patientCountPanel.m_countText.Format("%d", count);
    m_patientCountPanel.UpdateData(FALSE);
}

void CTESTDlg::RefreshPatients()
{
    ShowPatientCount(FillList(m_patientList, CPatientQuery::Newest(g_hisSetup.hisMode, 50), -1));
}

void CTESTDlg::QueryPatients(const CPatientQuery& query)
{
    // An empty statement means there is nothing to search for, and the list and its count stay as
    // they are.
    if (query.m_statement.IsEmpty())
        return;
    ShowPatientCount(FillList(m_patientList, query, g_hisSetup.patientColumns));
}

// An empty id lists the studies of all patients, without a set order; a given id restricts and
// sorts them.
void CTESTDlg::QueryStudies(const CString& patientId)
{
    CPatientQuery query;
    query.m_statement = "SELECT 病人编号,操作编号,操作类型,数据路径,操作者,日期,分析,打印";
    if (g_hisSetup.hisMode)
        query.m_statement += ",报告编号,报告路径,报告日期,报告状态,申请单号";
    // The WHERE clause is present in both cases, which lets the patient condition be appended with
    // a plain AND.
    query.m_statement += " FROM Study WHERE 操作类型 IS NOT NULL";
    if (!patientId.IsEmpty()) {
        // The id travels as a parameter value, so a quote character in it cannot break the
        // statement. The number of question marks must match the number of values pushed.
        query.m_statement += " AND 病人编号=? ORDER BY 操作编号";
        query.m_values.push_back(_variant_t(patientId));
    }
    const int count = FillList(m_studyList, query, -1);
    if (count >= 0) {
        CString text;
        text.Format("%d", count);
        m_studyCountPanel.SetDlgItemText(IDC_STUDY_COUNT, text);
    }
}

void CTESTDlg::StartHisClient()
{
    const CString path = g_exeDir + "\\QorHIS\\QorHIS.exe";
    if (!ProgramFileExists(path)) {
        ShowMessageBox(this, "未发现QorHIS软件，请联系管理员!", AfxGetAppName(), MB_OK);
        return;
    }
    // The ".exe" name is passed on even when only the file without it was found.
    ShellExecute(nullptr, "open", path, nullptr, nullptr, SW_SHOW);
}

void CTESTDlg::OnPatientListClick(NMHDR*, LRESULT* result)
{
    const int row = m_patientList.GetNextItem(-1, LVNI_SELECTED);
    // With no row selected each cell reads as empty, so a click on blank space clears the chosen
    // patient in the globals and in the new-study panel.
    auto cell = [&](int column) { return row < 0 ? CString() : m_patientList.GetItemText(row, column); };
    g_patientId = cell(0);
    g_patientName = cell(1);
    g_patientGender = cell(2);
    g_patientAge = cell(3);
    g_patientComplaint = cell(6);
    m_newStudyPanel.m_patientId = g_patientId;
    m_newStudyPanel.m_patientName = g_patientName;
    m_newStudyPanel.m_patientGender = g_patientGender;
    m_newStudyPanel.UpdateData(FALSE);
    // Columns 17 to 19 exist only in HIS mode, which is why these fields are taken over only then.
    if (g_hisSetup.hisMode) {
        g_hisSetup.maritalStatus = cell(14);
        g_hisSetup.cardNumber = cell(9);
        g_hisSetup.department = cell(15);
        g_hisSetup.bedNumber = cell(16);
        g_hisSetup.caseNumber = cell(17);
        g_hisSetup.idCardNumber = cell(18);
        g_hisSetup.requestNumber = cell(19);
    }
    // Without this exit QueryStudies would get an empty id and list every patient's studies.
    if (g_patientId.IsEmpty())
        return;
    QueryStudies(g_patientId);
    m_statusBar.SetPaneText(0, "编号:" + g_patientId + "  姓名:" + g_patientName + "  性别:" + g_patientGender);
    *result = 0;
}

void CTESTDlg::OnStudyListDblClk(NMHDR*, LRESULT*)
{
    ShowMessageBox(this, "当前是消化道动力采样记录Tarnisquesys应用程序，分析数据，请使用Velcorasys应用程序",
                   "信息提示...", MB_OK);
}

// Even rows light grey, odd rows white; the text colour stays.
void CTESTDlg::OnListCustomDraw(NMHDR* header, LRESULT* result)
{
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
    *result = CDRF_DODEFAULT;
    switch (draw->nmcd.dwDrawStage) {
    // The control sends the later drawing stages only when asked: this reply requests one
    // notification per row, and the next case one per cell.
    case CDDS_PREPAINT:
        *result = CDRF_NOTIFYITEMDRAW;
        break;
    case CDDS_ITEMPREPAINT:
        *result = CDRF_NOTIFYSUBITEMDRAW;
        break;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
        // dwItemSpec is the row index, so row 0 gets the grey 240 and row 1 white.
        draw->clrTextBk = draw->nmcd.dwItemSpec % 2 == 0 ? RGB(240, 240, 240) : RGB(255, 255, 255);
        break;
    default:
        break;
    }
}
