/*
 * Runs the catheter dialog around one set of input members, filled from a list row or by OnNew and
 * moved to and from the controls by UpdateData. OnSave reads them back, checks them and either
 * inserts a catheter or, when m_modify is set, updates the use state. List, inputs and buttons are
 * kept in step by hand: a state change or a delete reloads the list, and selecting a row locks the
 * inputs and the save button again. Database errors arrive as _com_error and are shown through
 * ShowDatabaseError.
 */
#include "libraries/catheters/NewCatheter.h"

#include "libraries/catheters/CatheterRows.h"
#include "platform/db/Ado.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/MessageBox.h"
#include "resources/Sondrel/resource.h"

namespace {

// The order is shared with the SELECT in LoadCatheterList and with the fixed cell numbers in
// CopyRowToInputs and ExaminationRow; moving a column means changing all of them.
const char* const kColumns[] = {"导管编号", "导管名称", "导管型号", "压力传感器数", "阻抗传感器数",
                                "pH传感器数", "温度传感器数", "测压方式", "单位", "状态"};
const int kColumnWidths[] = {80, 150, 180, 120, 120, 100, 120, 80, 60, 80};
constexpr int kColumnCount = 10;

const UINT kInputs[] = {IDC_EDIT_CATHETER_NUMBER, IDC_COMBO_CATHETER_NAME, IDC_COMBO_MANOMETRY_MODE,
                        IDC_EDIT_MODEL, IDC_EDIT_RATIO, IDC_COMBO_UNIT, IDC_EDIT_PRESSURE_COUNT,
                        IDC_EDIT_IMPEDANCE_COUNT, IDC_EDIT_PH_COUNT, IDC_EDIT_TEMPERATURE_COUNT,
                        IDC_CHECK_USE_STATE};
const UINT kSolidFields[] = {IDC_LABEL_IMPEDANCE_COUNT, IDC_EDIT_IMPEDANCE_COUNT, IDC_LABEL_PH_COUNT,
                             IDC_EDIT_PH_COUNT, IDC_LABEL_TEMPERATURE_COUNT, IDC_EDIT_TEMPERATURE_COUNT};

void AddItems(CWnd* combo, std::initializer_list<const char*> items) {
    for (const char* item : items)
        static_cast<CComboBox*>(combo)->AddString(item);
}

} // namespace

BEGIN_MESSAGE_MAP(CNewCatheter, CDialog)
    ON_BN_CLICKED(IDC_BUTTON_SAVE, OnSave)
    ON_BN_CLICKED(IDC_BUTTON_NEW, OnNew)
    ON_BN_CLICKED(IDC_BUTTON_MODIFY, OnModify)
    ON_BN_CLICKED(IDC_BUTTON_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_BUTTON_CLOSE, OnCloseButton)
    ON_CBN_SELCHANGE(IDC_COMBO_MANOMETRY_MODE, OnSelchangeManometryMode)
    ON_NOTIFY(NM_CLICK, IDC_LIST_CATHETERS, OnClickCatheterList)
    ON_NOTIFY(LVN_COLUMNCLICK, IDC_LIST_CATHETERS, OnColumnClickCatheterList)
    ON_BN_CLICKED(IDC_BUTTON_IMPORT, OnImportCatheterFile)
    ON_BN_CLICKED(IDC_BUTTON_INSERT_PICTURE, OnInsertPicture)
    ON_BN_CLICKED(IDC_BUTTON_SAVE_PICTURE, OnSavePicture)
    ON_WM_PAINT()
    ON_BN_CLICKED(IDC_BUTTON_CHOOSE, OnChoose)
    ON_NOTIFY(NM_DBLCLK, IDC_LIST_CATHETERS, OnDblclkCatheterList)
END_MESSAGE_MAP()

CNewCatheter::CNewCatheter(CWnd* parent) : CDialog(IDD_NEWCATHETER, parent) {}

// UpdateData(TRUE) copies controls to members through this list and UpdateData(FALSE) the other
// way, so a member set in code shows only after the latter.
void CNewCatheter::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_STATIC_PICTURE, m_picture);
    DDX_Control(dx, IDC_LIST_CATHETERS, m_catheterList);
    DDX_Text(dx, IDC_EDIT_CATHETER_NUMBER, m_catheterNumber);
    DDX_CBString(dx, IDC_COMBO_CATHETER_NAME, m_catheterName);
    DDX_Text(dx, IDC_EDIT_MODEL, m_model);
    DDX_Text(dx, IDC_EDIT_PRESSURE_COUNT, m_pressureCount);
    DDX_Text(dx, IDC_EDIT_IMPEDANCE_COUNT, m_impedanceCount);
    DDX_Text(dx, IDC_EDIT_PH_COUNT, m_phCount);
    DDX_Text(dx, IDC_EDIT_TEMPERATURE_COUNT, m_temperatureCount);
    DDX_Text(dx, IDC_EDIT_RATIO, m_ratio);
    DDX_CBString(dx, IDC_COMBO_UNIT, m_unit);
    DDX_CBString(dx, IDC_COMBO_MANOMETRY_MODE, m_manometryMode);
    DDX_Check(dx, IDC_CHECK_USE_STATE, m_useState);
}

BOOL CNewCatheter::OnInitDialog() {
    // The base call binds m_catheterList to its control, so the list cannot be used before it.
    CDialog::OnInitDialog();
    AddItems(GetDlgItem(IDC_COMBO_CATHETER_NAME),
             {"食管测压", "肛直肠测压", "生物反馈", "十二指肠测压", "ODDIS测压", "结肠测压"});
    AddItems(GetDlgItem(IDC_COMBO_MANOMETRY_MODE), {"固态", "液态"});
    AddItems(GetDlgItem(IDC_COMBO_UNIT), {"mmHg", "cmH2O", "kPa"});
    m_catheterList.SetExtendedStyle(m_catheterList.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    for (int c = 0; c < kColumnCount; ++c)
        m_catheterList.InsertColumn(c, kColumns[c], LVCFMT_LEFT, kColumnWidths[c]);
    LoadCatheterList();
    // The row is copied before UpdateData(FALSE) so that the dialog opens with its values; an
    // empty list leaves the members as they were.
    if (m_catheterList.GetItemCount() > 0)
        CopyRowToInputs(m_choiceMode ? ExaminationRow() : 0);
    UpdateData(FALSE);
    EnableInputs(FALSE);
    m_modify = 0;
    if (m_choiceMode)
        InitChoiceMode();
    return TRUE;
}

void CNewCatheter::LoadCatheterList() {
    m_catheterList.DeleteAllItems();
    try {
        CCatheterStatement query(
            "SELECT 导管编号, 导管名称, 导管型号, Pressure传感器数, Impedance传感器数, pH传感器数, "
            "Temperature传感器数, 测压方式, 单位, 状态 FROM 导管主表");
        // No order is requested, so rows appear as the database delivers them. An error partway
        // leaves the rows read so far.
        _RecordsetPtr r = query.Open();
        for (int row = 0; !r->GetadoEOF(); r->MoveNext(), ++row) {
            m_catheterList.InsertItem(row, VariantToText(r->GetCollect(0L)));
            for (int c = 1; c < kColumnCount; ++c)
                m_catheterList.SetItemText(row, c, VariantToText(r->GetCollect((long)c)));
            m_catheterList.SetItemData(row, (DWORD_PTR)row);
        }
    } catch (_com_error& e) {
        ShowDatabaseError(e, "错误信息是:%s");
    }
}

void CNewCatheter::CopyRowToInputs(int row) {
    // Row -1 yields empty text for each cell, and atoi turns that into 0.
    auto cell = [&](int c) { return row >= 0 ? m_catheterList.GetItemText(row, c) : CString(); };
    m_catheterNumber = cell(0);
    m_catheterName = cell(1);
    m_model = cell(2);
    m_pressureCount = atoi(cell(3));
    m_impedanceCount = atoi(cell(4));
    m_phCount = atoi(cell(5));
    m_temperatureCount = atoi(cell(6));
    m_manometryMode = cell(7);
    m_unit = cell(8);
    // Only the value 1 ticks the box; empty text counts as 0.
    m_useState = atoi(cell(9)) == 1 ? 1 : 0;
}

void CNewCatheter::EnableInputs(BOOL enable) {
    for (UINT id : kInputs)
        GetDlgItem(id)->EnableWindow(enable);
}

void CNewCatheter::ShowSolidFields(BOOL show) {
    for (UINT id : kSolidFields)
        GetDlgItem(id)->ShowWindow(show ? SW_SHOW : SW_HIDE);
    // Hidden counts are cleared in the members only; the controls follow at the next
    // UpdateData(FALSE).
    if (!show)
        m_impedanceCount = m_phCount = m_temperatureCount = 0;
}

void CNewCatheter::ShowDatabaseError(const _com_error& e, const char* format) {
    CString text;
    text.Format(format, (const char*)e.Description());
    MessageBox(text, "出错提示", MB_OK);
}

void CNewCatheter::OnClickCatheterList(NMHDR*, LRESULT* result) {
    // A click beside the rows selects nothing; row -1 then empties the inputs.
    POSITION position = m_catheterList.GetFirstSelectedItemPosition();
    const int row = position ? m_catheterList.GetNextSelectedItem(position) : -1;
    CopyRowToInputs(row);
    GetDlgItem(IDC_BUTTON_MODIFY)->EnableWindow(TRUE);
    m_modify = 0;
    GetDlgItem(IDC_BUTTON_SAVE)->EnableWindow(FALSE);
    EnableInputs(FALSE);
    // Must follow the copy, which sets the mode, and precede UpdateData(FALSE), which displays the
    // counts it may have zeroed.
    ShowSolidFields(m_manometryMode != "液态");
    ShowStoredPicture();
    UpdateData(FALSE);
    *result = 0;
}

void CNewCatheter::OnColumnClickCatheterList(NMHDR*, LRESULT* result) { *result = 0; }

void CNewCatheter::OnNew() {
    int number = 0;
    try {
        // The number is only proposed here; nothing reserves it in the database until the save.
        number = CCatheterRows::FindFreeCatheterNumber();
    } catch (_com_error& e) {
        ShowDatabaseError(e, "错误信息是:%s");
        return;
    }
    if (number == 0) {
        // Every number is taken: a new catheter would collide with one of them.
        MessageBox("导管编号1~199已全部使用，无法新建导管！", "信息提示", MB_OK);
        return;
    }
    m_catheterNumber.Format("%d", number);
    EnableInputs(TRUE);
    m_catheterName = "食管测压";
    m_manometryMode = "液态";
    m_model.Empty();
    m_pressureCount = m_impedanceCount = m_phCount = m_temperatureCount = 0;
    m_ratio = 100;
    m_unit = "mmHg";
    UpdateData(FALSE);
    ShowSolidFields(FALSE);
    m_modify = 0;
    GetDlgItem(IDC_BUTTON_SAVE)->EnableWindow(TRUE);
    GetDlgItem(IDC_BUTTON_MODIFY)->EnableWindow(FALSE);
    // Set on the control itself after UpdateData(FALSE), which has just shown the previous
    // m_useState; OnSave reads the tick back.
    CheckDlgButton(IDC_CHECK_USE_STATE, BST_CHECKED);
}

void CNewCatheter::OnModify() {
    m_modify = 1;
    GetDlgItem(IDC_BUTTON_SAVE)->EnableWindow(TRUE);
    // This disables the use-state box too, so it is enabled again afterwards: it is the one input
    // open to change.
    EnableInputs(FALSE);
    GetDlgItem(IDC_CHECK_USE_STATE)->EnableWindow(TRUE);
}

void CNewCatheter::OnSave() {
    // A field that does not hold a number has been reported by the exchange; nothing is written.
    if (!UpdateData(TRUE))
        return;
    const char* refusal = nullptr;
    // The first failed test decides the message. The tests apply to a state change as well as to a
    // new catheter.
    if (m_catheterNumber.IsEmpty())
        refusal = "导管编号不可为空！";
    else if (m_model.IsEmpty())
        refusal = "导管规格型号不可为空！";
    else if (m_pressureCount <= 0)
        refusal = "压力传感器数不可为空或数量不能<=0";
    else if (m_manometryMode == "固态" && (m_temperatureCount < 1 || m_temperatureCount > 5))
        refusal = "固态测压温度传感器数量范围在1~5之间";
    if (refusal) {
        MessageBox(refusal, "信息提示", MB_OK);
        return;
    }
    try {
        if (m_modify) {
            UpdateUseState();
            MessageBox("导管使用状态更新成功！", "信息提示", MB_OK);
            LoadCatheterList();
            GetDlgItem(IDC_BUTTON_SAVE)->EnableWindow(FALSE);
            EnableInputs(FALSE);
        } else {
            WriteNewCatheter();
        }
    } catch (_com_error& e) {
        ShowDatabaseError(e, "错误信息是:%s");
        GetDlgItem(IDC_BUTTON_SAVE)->EnableWindow(FALSE);
    }
}

void CNewCatheter::OnDelete() {
    if (!UpdateData(TRUE))
        return;
    if (m_catheterNumber.IsEmpty()) {
        MessageBox("导管编号不可为空！", "信息提示", MB_OK);
        return;
    }
    try {
        const int number = CatheterNumber();
        // A number that was proposed but not saved has no master row, so nothing is asked or
        // deleted.
        if (!CCatheterRows::MasterRowByNumber(number).HasRows())
            return;
        if (MessageBox("您确定要删除记录吗？", "信息提示", MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK)
            return;
        // Sensor rows go first: if the master delete then fails, the master row is still found and
        // the delete can be repeated.
        CCatheterStatement sensors("SELECT * FROM 导管从表 WHERE 导管编号 = ?");
        sensors << number;
        if (sensors.HasRows()) {
            CCatheterStatement deleteSensors("DELETE FROM 导管从表 WHERE 导管编号 = ?");
            deleteSensors << number;
            deleteSensors.Execute();
        }
        CCatheterStatement deleteMaster("DELETE FROM 导管主表 WHERE 导管编号 = ?");
        deleteMaster << number;
        deleteMaster.Execute();
        MessageBox("导管数据删除成功！", "信息提示", MB_OK);
        LoadCatheterList();
    } catch (_com_error& e) {
        ShowDatabaseError(e, "错误信息是:%s");
    }
}

void CNewCatheter::OnSelchangeManometryMode() {
    UpdateData(TRUE);
    const BOOL solid = m_manometryMode == "固态";
    ShowSolidFields(solid);
    // OnSave demands 1 to 5 temperature sensors in solid mode, so 1 is a valid start; in liquid
    // mode ShowSolidFields has just cleared the count to 0.
    if (solid)
        m_temperatureCount = 1;
    UpdateData(FALSE);
}

// Gives IDOK just as OnChoose does; a caller can tell them apart by m_chosenCatheter, which this
// leaves unchanged.
void CNewCatheter::OnCloseButton() { EndDialog(IDOK); }
