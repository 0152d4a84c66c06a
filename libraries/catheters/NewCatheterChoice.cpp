// The catheter dialog in choice mode: the catheter of an examination.
#include "libraries/catheters/CatheterRows.h"
#include "libraries/catheters/NewCatheter.h"
#include "platform/db/Ado.h"
#include "platform/ui/MessageBox.h"
#include "resources/Sondrel/resource.h"

// Called at the end of OnInitDialog, once the list is filled and the examination's row is in the
// inputs; it adds the choice controls and the visible selection.
void CNewCatheter::InitChoiceMode() {
    SetWindowText("选择测压导管");
    GetDlgItem(IDC_BUTTON_CHOOSE)->ShowWindow(SW_SHOW);
    const int show = m_scanMode ? SW_SHOW : SW_HIDE;
    GetDlgItem(IDC_LABEL_CATHETER_CODE)->ShowWindow(show);
    GetDlgItem(IDC_EDIT_CATHETER_CODE)->ShowWindow(show);
    GetDlgItem(IDC_EDIT_CATHETER_CODE)->SetWindowText(m_scannedCode);
    const int row = ExaminationRow();
    // On an empty list ExaminationRow gives 0, which equals the count, so nothing is selected.
    if (row < m_catheterList.GetItemCount()) {
        m_catheterList.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        m_catheterList.EnsureVisible(row, FALSE);
    }
    ShowSolidFields(m_manometryMode != "液态");
    UpdateData(FALSE);
}

int CNewCatheter::ExaminationRow() {
    // Columns 1 and 7 hold the catheter name and the manometry mode; both must match exactly. A
    // result of 0 can also mean that no row matched.
    for (int row = 0; row < m_catheterList.GetItemCount(); ++row)
        if (m_catheterList.GetItemText(row, 1) == m_studyType && m_catheterList.GetItemText(row, 7) == m_perfusionType)
            return row;
    return 0;
}

void CNewCatheter::OnChoose() {
    const int number = CatheterNumber();
    // A number proposed by "新建" and not saved names no catheter.
    BOOL stored = FALSE;
    try {
        // An empty or non-numeric catheter number becomes 0 and skips the query.
        stored = number > 0 && CCatheterRows::MasterRowByNumber(number).HasRows();
    } catch (_com_error& e) {
        ShowDatabaseError(e, "错误信息是:%s");
        return;
    }
    if (!stored) {
        MessageBox("请在导管列表中选择测压导管！", "信息提示", MB_OK);
        return;
    }
    // Read before EndDialog, while the edit control still exists.
    if (m_scanMode)
        GetDlgItem(IDC_EDIT_CATHETER_CODE)->GetWindowText(m_scannedCode);
    m_chosenCatheter = number;
    EndDialog(IDOK);
}

void CNewCatheter::OnDblclkCatheterList(NMHDR* header, LRESULT* result) {
    *result = 0;
    if (!m_choiceMode)
        return;
    // The click before the double click has copied the row into the inputs.
    const int row = reinterpret_cast<NMITEMACTIVATE*>(header)->iItem;
    // A double click beside the rows carries -1.
    if (row < 0)
        return;
    CopyRowToInputs(row);
    OnChoose();
}
