/*
 * Shows the patient table in a list and lets the user search, view, add, change and delete
 * records. Queries fill the list, a clicked row is copied into the members, and UpdateData moves
 * the members to and from the controls. Statements run on the shared connection with typed values
 * passed as parameters, and database errors end in a message box. Which fields and buttons are
 * enabled follows from the modify flag and from the hospital system mode, in which new, modify and
 * delete are switched off.
 */
#include "libraries/patients/PatientManage.h"

#include "common/DatabaseTables.h"
#include "libraries/patients/FolvaneGlobals.h"
#include "libraries/patients/PatientInputFilter.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/MessageBox.h"
#include "resources/Folvane/resource.h"

namespace {

// The list columns: title and width.
const struct {
    const char* title;
    int width;
} kListColumns[] = {
    {"病人编号", 80}, {"病人姓名", 80}, {"性别", 50},     {"年龄", 50},     {"身高", 50},     {"体重", 50},
    {"出生年月", 80}, {"婚否", 50},     {"住址", 80},     {"联系方式", 80}, {"主要症状", 80}, {"住院号", 80},
    {"备注", 50},     {"申请科室", 80}, {"床号", 80},     {"登记日期", 80}, {"门诊号", 80},
};
// Drives the list columns, the copying of query rows and the member table in FillRecordFromRow, so
// a new column has to be added to all of them.
constexpr int kColumnCount = sizeof kListColumns / sizeof kListColumns[0];

// Results are read by position, so the order here must match kListColumns.
const char* const kListSelect =
    "SELECT 病人编号, 病人名称, 性别, 年龄, 身高, 体重, 出生年月, 婚否, 住址, 联系方式, 主要症状, 住院号, 备注, "
    "申请科室, 床号, 登记日期, 就诊卡号 AS 门诊号 FROM Patient";
// The latest registration comes first, which makes it the record shown when the dialog opens.
const char* const kListOrder = " ORDER BY 登记日期 DESC, 病人编号 DESC";

// The search entry that stands for the card number column.
const char* const kOutpatientEntry = "门诊号";
// 门诊号 is only an alias in the select list; a WHERE clause needs the real column name.
const char* const kCardColumn = "就诊卡号";

const UINT kRecordFields[] = {IDC_EDIT_PATIENT_ID,  IDC_EDIT_PATIENT_NAME, IDC_EDIT_AGE,          IDC_EDIT_HEIGHT,
                              IDC_EDIT_CONTACT,     IDC_EDIT_ADDRESS,      IDC_EDIT_REMARK,       IDC_EDIT_INPATIENT_NO,
                              IDC_EDIT_WEIGHT,      IDC_EDIT_BIRTH_DATE,   IDC_EDIT_OUTPATIENT_NO, IDC_EDIT_BED_NO,
                              IDC_EDIT_DEPARTMENT,  IDC_COMBO_SEX,         IDC_COMBO_MARRIED,     IDC_COMBO_COMPLAINT,
                              IDC_CHECK_INFANT};

} // namespace

BEGIN_MESSAGE_MAP(CPatientManage, CDialog)
    ON_BN_CLICKED(IDC_BUTTON_SEARCH, OnSearch)
    ON_NOTIFY(NM_CLICK, IDC_LIST_PATIENT, OnClickPatientList)
    ON_NOTIFY(NM_DBLCLK, IDC_LIST_PATIENT, OnDblclkPatientList)
    ON_BN_CLICKED(IDC_BUTTON_NEW, OnNew)
    ON_BN_CLICKED(IDC_BUTTON_MODIFY, OnModify)
    ON_BN_CLICKED(IDC_BUTTON_SAVE, OnSave)
    ON_BN_CLICKED(IDC_BUTTON_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_BUTTON_CLOSE, OnCloseButton)
    ON_WM_CLOSE()
    ON_EN_KILLFOCUS(IDC_EDIT_BIRTH_DATE, OnKillfocusBirthDate)
    ON_BN_CLICKED(IDC_CHECK_INFANT, OnInfantCheck)
    ON_BN_CLICKED(IDC_BUTTON_STATISTICS, OnStatistics)
END_MESSAGE_MAP()

CPatientManage::CPatientManage(CWnd* parent) : CDialog(IDD_PATIENT_MANAGE, parent) {}

// Runs in both directions: UpdateData(TRUE) reads the controls into the members and
// UpdateData(FALSE) shows the members. The registration date has no control here and lives only in
// its member.
void CPatientManage::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LIST_PATIENT, m_patientList);
    DDX_Control(dx, IDC_COMBO_SEARCH_FIELD, m_searchFieldCombo);
    DDX_Text(dx, IDC_EDIT_PATIENT_ID, m_patientId);
    DDX_Text(dx, IDC_EDIT_PATIENT_NAME, m_patientName);
    DDX_Text(dx, IDC_EDIT_AGE, m_age);
    DDX_Text(dx, IDC_EDIT_HEIGHT, m_height);
    DDX_Text(dx, IDC_EDIT_CONTACT, m_contact);
    DDX_Text(dx, IDC_EDIT_ADDRESS, m_address);
    DDX_Text(dx, IDC_EDIT_REMARK, m_remark);
    DDX_Text(dx, IDC_EDIT_INPATIENT_NO, m_inpatientNo);
    DDX_Text(dx, IDC_EDIT_OUTPATIENT_NO, m_outpatientNo);
    DDX_CBString(dx, IDC_COMBO_SEX, m_sex);
    DDX_Text(dx, IDC_EDIT_WEIGHT, m_weight);
    DDX_CBString(dx, IDC_COMBO_MARRIED, m_married);
    DDX_CBString(dx, IDC_COMBO_COMPLAINT, m_complaint);
    DDX_Text(dx, IDC_EDIT_KEYWORD, m_keyword);
    DDX_CBString(dx, IDC_COMBO_SEARCH_FIELD, m_searchField);
    DDX_Text(dx, IDC_EDIT_BIRTH_DATE, m_birthDate);
    DDX_Text(dx, IDC_EDIT_DEPARTMENT, m_department);
    DDX_Text(dx, IDC_EDIT_BED_NO, m_bedNumber);
}

BOOL CPatientManage::OnInitDialog() {
    // The base call runs the first data exchange, which attaches the list and the search combo;
    // they cannot be used before it.
    CDialog::OnInitDialog();
    m_infantCheck = static_cast<CButton*>(GetDlgItem(IDC_CHECK_INFANT));
    for (const char* sex : {"男", "女"})
        static_cast<CComboBox*>(GetDlgItem(IDC_COMBO_SEX))->AddString(sex);
    for (const char* married : {"已婚", "未婚"})
        static_cast<CComboBox*>(GetDlgItem(IDC_COMBO_MARRIED))->AddString(married);
    m_patientList.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    for (int c = 0; c < kColumnCount; ++c)
        m_patientList.InsertColumn(c, kListColumns[c].title, LVCFMT_LEFT, kListColumns[c].width);
    // The order matters: the columns must exist before rows are loaded, the rows before the first
    // is copied into the members, and the members must be filled before UpdateData shows them.
    LoadPatientList();
    FillRecordFromRow(0);
    FillSearchFieldCombo();
    UpdateData(FALSE);
    m_modifyMode = FALSE;
    if (g_hisMode == 1) {
        EnableButton(IDC_BUTTON_NEW, FALSE);
        EnableButton(IDC_BUTTON_DELETE, FALSE);
    }
    // Subclassing routes the edit's messages through the filter class, and SetProc then installs
    // the rule for the allowed characters.
    m_patientIdEdit.SubclassDlgItem(IDC_EDIT_PATIENT_ID, this);
    m_patientIdEdit.SetProc(PatientNumberEditProc);
    m_patientNameEdit.SubclassDlgItem(IDC_EDIT_PATIENT_NAME, this);
    m_patientNameEdit.SetProc(PatientNameEditProc);
    return TRUE;
}

BOOL CPatientManage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // The list is offered its own notifications first; what it does not claim goes on to the
    // message map, where the click handlers are.
    if (m_patientList.OnChildNotify(WM_NOTIFY, wParam, lParam, result))
        return TRUE;
    return CDialog::OnNotify(wParam, lParam, result);
}

void CPatientManage::Inform(const char* text) { MessageBox(text, "信息提示", MB_OK | MB_ICONINFORMATION); }

// The format must contain exactly one %s, which takes the error description.
void CPatientManage::ShowError(const char* format, const _com_error& e, const char* caption) {
    CString text;
    text.Format(format, (const char*)e.Description());
    MessageBox(text, caption, MB_OK | MB_ICONERROR);
}

// Builds a command whose ? marks are filled by the values in order, so their number and sequence
// must match the statement.
_CommandPtr CPatientManage::Command(const CString& sql, const std::vector<_variant_t>& values) {
    _CommandPtr command;
    command.CreateInstance(ADODB::Command::ProgId);
    command->PutActiveConnection(g_pConnection);
    command->PutCommandText(_bstr_t(sql));
    for (const _variant_t& value : values) {
        // A string becomes a text parameter and anything else is declared as a 4-byte integer, so
        // callers should pass only strings and whole numbers.
        const bool text = value.vt == VT_BSTR;
        // The size is at least 1 because ADO rejects a variable-length parameter of size 0, which
        // an empty string would otherwise give.
        command->GetParameters()->Append(command->CreateParameter(
            "", text ? adVarChar : adInteger, adParamInput, text ? std::max(VariantToText(value).GetLength(), 1) : 4, value));
    }
    return command;
}

// Lets _com_error pass to the caller, which decides how to report it.
void CPatientManage::Execute(const CString& sql, const std::vector<_variant_t>& values) {
    Command(sql, values)->Execute(nullptr, nullptr, adCmdText);
}

BOOL CPatientManage::QueryPatients(const CString& sql, const std::vector<_variant_t>& values) {
    // The list is emptied before the query runs, so after an error it holds no rows, or only those
    // read up to that point.
    m_patientList.DeleteAllItems();
    try {
        g_pRecordset.CreateInstance(ADODB::Recordset::ProgId);
        // The connection argument is left out because the command already carries its own.
        g_pRecordset->Open(Command(sql, values), vtMissing, adOpenStatic, adLockReadOnly, adCmdText);
        for (; g_pRecordset->GetState() == adStateOpen && !g_pRecordset->GetadoEOF(); g_pRecordset->MoveNext()) {
            // Inserting at the current count appends the row and keeps the order of the query.
            const int row = m_patientList.InsertItem(m_patientList.GetItemCount(), "");
            for (int c = 0; c < kColumnCount; ++c)
                m_patientList.SetItemText(row, c, VariantToText(g_pRecordset->GetCollect(_variant_t(c))));
        }
    } catch (_com_error& e) {
        ShowError("错误信息是:%s", e, "出错提示");
        return FALSE;
    }
    return TRUE;
}

void CPatientManage::LoadPatientList() { QueryPatients(CString(kListSelect) + kListOrder, {}); }

// Offers the table's own columns up to and including 登记日期, then the outpatient entry. That entry
// is added even after a database error, so item 0 exists for the selection below.
void CPatientManage::FillSearchFieldCombo() {
    m_searchFieldCombo.ResetContent();
    try {
        g_pRecordset.CreateInstance(ADODB::Recordset::ProgId);
        g_pRecordset->Open(_variant_t("SELECT * FROM Patient"), g_pConnection, adOpenStatic, adLockReadOnly, adCmdText);
        const long count = g_pRecordset->GetFields()->GetCount();
        for (long i = 0; i < count; ++i) {
            const CString name = (const char*)g_pRecordset->GetFields()->GetItem(i)->GetName();
            m_searchFieldCombo.AddString(name);
            if (name == "登记日期")
                break;
        }
    } catch (_com_error& e) {
        ShowError("错误信息是:%s", e, "出错提示");
    }
    m_searchFieldCombo.AddString(kOutpatientEntry);
    m_searchFieldCombo.SetCurSel(0);
    // Copies the selected text into the member, so the UpdateData(FALSE) that follows in
    // OnInitDialog keeps the selection.
    m_searchFieldCombo.GetLBText(0, m_searchField);
}

void CPatientManage::OnSearch() {
    if (!UpdateData(TRUE))
        return;
    if (m_keyword.IsEmpty()) {
        LoadPatientList();
        return;
    }
    // Only a name of the combo that is a column of the table enters the statement.
    CString column = m_searchField;
    if (column == kOutpatientEntry)
        column = kCardColumn;
    // A column name cannot be passed as a parameter, so it is checked twice. For 门诊号 the combo
    // test uses the shown name and the table test uses 就诊卡号.
    if (m_searchFieldCombo.FindStringExact(-1, m_searchField) < 0 || !CDatabaseTables::IsPatientColumn(column))
        return;
    const CString sql = CString(kListSelect) + " WHERE " + column + " = ?" + kListOrder;
    // Age is compared as a number, so the keyword "35" is sent as the integer 35; other columns
    // get the keyword as text.
    if (column == "年龄")
        QueryPatients(sql, {_variant_t(atoi(m_keyword))});
    else
        QueryPatients(sql, {_variant_t(m_keyword)});
}

// Each slot points to the member for the list column of the same index. Age has a null slot
// because its member is a number, converted from column 3 at the end. Only the members change; the
// caller has to call UpdateData(FALSE) to show them.
void CPatientManage::FillRecordFromRow(int row) {
    CString* const texts[kColumnCount] = {&m_patientId, &m_patientName, &m_sex,        nullptr,
                                          &m_height,    &m_weight,      &m_birthDate,  &m_married,
                                          &m_address,   &m_contact,     &m_complaint,  &m_inpatientNo,
                                          &m_remark,    &m_department,  &m_bedNumber,  &m_registerDate,
                                          &m_outpatientNo};
    for (int c = 0; c < kColumnCount; ++c)
        if (texts[c])
            *texts[c] = m_patientList.GetItemText(row, c);
    m_age = atoi(m_patientList.GetItemText(row, 3));
}

void CPatientManage::SetInfantState(bool infant) {
    // Setting the check from code sends no click, so OnInfantCheck does not run from here.
    if (m_infantCheck)
        m_infantCheck->SetCheck(infant ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(IDC_STATIC_AGE, infant ? "月龄*" : "年龄*");
}

void CPatientManage::EnableButton(UINT id, BOOL enable) {
    if (CWnd* button = GetDlgItem((int)id))
        button->EnableWindow(enable);
}

void CPatientManage::EnableInputFields(BOOL enable) {
    for (UINT id : kRecordFields)
        if (CWnd* field = GetDlgItem((int)id))
            field->EnableWindow(enable && !(id == IDC_EDIT_PATIENT_ID && m_modifyMode));
}

// A single click only displays the record: the fields are locked, and Save and Modify are off
// until a double click or New.
void CPatientManage::OnClickPatientList(NMHDR* header, LRESULT* result) {
    FillRecordFromRow(reinterpret_cast<NMITEMACTIVATE*>(header)->iItem);
    SetInfantState(IsInfantRecord());
    UpdateData(FALSE);
    EnableInputFields(FALSE);
    EnableButton(IDC_BUTTON_SAVE, FALSE);
    EnableButton(IDC_BUTTON_MODIFY, FALSE);
    if (g_hisMode == 1) {
        EnableButton(IDC_BUTTON_NEW, FALSE);
        EnableButton(IDC_BUTTON_DELETE, FALSE);
    }
    *result = 0;
}

// Windows sends the single-click notification first, so the record is already in the fields and
// this handler only has to unlock Modify.
void CPatientManage::OnDblclkPatientList(NMHDR*, LRESULT* result) {
    EnableInputFields(FALSE);
    EnableButton(IDC_BUTTON_SAVE, FALSE);
    EnableButton(IDC_BUTTON_MODIFY, g_hisMode != 1);
    *result = 0;
}

void CPatientManage::OnNew() {
    // The Esc key sends this command too; the hospital system's records get no new ones.
    if (g_hisMode == 1)
        return;
    // Cleared before the fields are enabled, otherwise the number edit would stay locked after an
    // earlier modification.
    m_modifyMode = FALSE;
    EnableInputFields(TRUE);
    EnableButton(IDC_BUTTON_SAVE, TRUE);
    for (CString* text : {&m_patientId, &m_patientName, &m_height, &m_contact, &m_address, &m_remark, &m_inpatientNo,
                          &m_outpatientNo, &m_sex, &m_weight, &m_married, &m_complaint, &m_birthDate, &m_department,
                          &m_bedNumber, &m_registerDate})
        text->Empty();
    m_age = 0;
    UpdateData(FALSE);
}

void CPatientManage::OnModify() {
    // Set before the fields are enabled, because EnableInputFields reads it to keep the number
    // locked.
    m_modifyMode = TRUE;
    EnableInputFields(TRUE);
    EnableButton(IDC_BUTTON_SAVE, TRUE);
}

void CPatientManage::OnDelete() {
    // The record to delete is taken from the controls and not from the list selection.
    if (!UpdateData(TRUE))
        return;
    if (m_patientId.IsEmpty() || m_patientName.IsEmpty()) {
        Inform("病人编号和姓名不可为空！");
        return;
    }
    CString question;
    question.Format("确定删除病人“%s %s”的信息吗？", (const char*)m_patientId, (const char*)m_patientName);
    if (MessageBox(question, "信息提示", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    try {
        Execute("DELETE FROM Patient WHERE 病人编号 = ?", {_variant_t(m_patientId)});
    } catch (_com_error& e) {
        ShowError("错误信息是:%s", e, "出错提示");
        return;
    }
    // Reloads before the message, so the list behind the box no longer shows the deleted row.
    LoadPatientList();
    Inform("数据删除成功！");
}

// Returns 1 if the query finds a row, 0 if it finds none, and -1 for an empty query or a database
// error, so a caller must not treat every nonzero result as found. The query needs one ? for the
// patient number.
int CPatientManage::CheckPatientExists(const CString& query, const CString& patientId) {
    if (query.IsEmpty())
        return -1;
    try {
        g_pRecordset.CreateInstance(ADODB::Recordset::ProgId);
        g_pRecordset->Open(Command(query, {_variant_t(patientId)}), vtMissing, adOpenStatic, adLockOptimistic, adCmdText);
        return g_pRecordset->GetState() == adStateOpen && !g_pRecordset->GetadoEOF() ? 1 : 0;
    } catch (_com_error& e) {
        MessageBox((const char*)e.Description());
        return -1;
    }
}

void CPatientManage::OnCloseButton() { EndDialog(IDOK); }

// The window's close box ends the dialog with the same result as the Close button.
void CPatientManage::OnClose() { EndDialog(IDOK); }
