/*
 * Fills a combo box with the addresses found and turns the operator's choice into one number in
 * g_pairingResult. A pick is matched by its text back to its index from 0 to 4; without a pick,
 * the text in the box is read when OK is pressed.
 */
#include "acquisition/device/BlueTooth.h"

#include <algorithm>

#include "acquisition/device/DeviceState.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/MessageBox.h"
#include "resources/Tarnisquesys/DeviceDialogIds.h"

namespace {

int FoundCount()
{
    // Keeps the loops within five entries of g_macTexts: a count of 7 gives 5, and -1 gives 0.
    return std::clamp(g_macCount, 0, 5);
}

} // namespace

BEGIN_MESSAGE_MAP(BlueTooth, CDialog)
    ON_CBN_SELCHANGE(IDC_BLUETOOTH_MAC, OnSelChangeMac)
END_MESSAGE_MAP()

BlueTooth::BlueTooth(CWnd* parent) : CDialog(IDD_BLUETOOTH, parent) {}

void BlueTooth::DoDataExchange(CDataExchange* dx)
{
    DDX_CBString(dx, IDC_BLUETOOTH_MAC, m_macText);
}

BOOL BlueTooth::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Clears the choice of an earlier showing of the same object.
    m_chosenIndex = kNoChoice;
    if (FoundCount() <= 0) {
        AfxMessageBox("未找到可配对的蓝牙MAC，请尝试再次搜索蓝牙MAC", MB_ICONINFORMATION);
        return TRUE;
    }
    auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_BLUETOOTH_MAC));
    for (int i = 0; i < FoundCount(); ++i)
        combo->AddString(g_macTexts[i]);
    return TRUE;
}

void BlueTooth::OnSelChangeMac()
{
    UpdateData(TRUE);
    auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_BLUETOOTH_MAC));
    const int selected = combo->GetCurSel();
    if (selected < 0)
        return;
    CString text;
    combo->GetLBText(selected, text);
    // The position in the box need not equal the array index, so the text decides; of equal texts
    // the first wins.
    for (int i = 0; i < FoundCount(); ++i)
        if (g_macTexts[i] == text) {
            m_chosenIndex = i;
            break;
        }
}

void BlueTooth::OnOK()
{
    int result = m_chosenIndex >= kNoChoice ? -1 : m_chosenIndex;
    if (result < 0) {
        UpdateData(TRUE);
        // Any other length ends as -2, and the dialog still closes with IDOK, so the result has to
        // be read from g_pairingResult.
        if (m_macText.GetLength() == 5) {
            g_typedMac = m_macText;
            result = 101;
        } else {
            result = -2;
        }
    }
    g_pairingResult = result;
    EndDialog(IDOK);
}
