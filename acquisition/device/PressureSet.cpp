/*
 * Lets the user edit the check pressure of the tank and keeps it between runs in a small archive
 * file. When the dialog opens, the file is read into g_tankPressure[0] and shown. OK parses and
 * range-checks the text, then sets the global, stores the file and closes. Refused text changes
 * neither the global nor the file, and the dialog stays open.
 */
#include "acquisition/device/PressureSet.h"

#include "acquisition/device/DeviceState.h"
#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"
#include "platform/base/FileSystem.h"
#include "platform/ui/MessageBox.h"
#include "resources/Tarnisquesys/DeviceDialogIds.h"

namespace {

CString PreSetupPath()
{
    return g_exeDir + "\\iniPara\\PreSetup0001.0";
}

// A whole number of kPa: an optional sign and digits only.
BOOL ParseKpa(const CString& text, int& value)
{
    CString t = text;
    t.Trim();
    int i = t.GetLength() > 0 && (t[0] == '-' || t[0] == '+') ? 1 : 0;
    // No text, or a lone sign, leaves no digit to read. The limit of six characters keeps atoi
    // within int: the largest value is 999999, which the range check in OnClickedOk then refuses.
    if (i == t.GetLength() || t.GetLength() > 6)
        return FALSE;
    for (int k = i; k < t.GetLength(); ++k)
        if (t[k] < '0' || t[k] > '9')
            return FALSE;
    value = atoi(t);
    return TRUE;
}

} // namespace

BEGIN_MESSAGE_MAP(CPressureSet, CDialog)
    ON_BN_CLICKED(IDC_PRESSURE_OK, OnClickedOk)
END_MESSAGE_MAP()

CPressureSet::CPressureSet(CWnd* parent) : CDialog(IDD_PRESSURE_SET, parent) {}

BOOL CPressureSet::SerializePressureSetup(BOOL load)
{
    const CString path = PreSetupPath();
    if (load && !PathFileExists(path)) {
        AfxMessageBox("初次未使用设置项进行配置，请设置系统配置！");
        return FALSE;
    }
    try {
        CFile file(path, load ? (UINT)CFile::modeRead : CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
        CArchive ar(&file, load ? CArchive::load : CArchive::store, 4096);
        if (load)
            ar >> g_tankPressure[0];
        else
            ar << g_tankPressure[0];
        ar.Close();
        file.Close();
    } catch (CException&) {
        return FALSE;
    }
    return TRUE;
}

BOOL CPressureSet::OnInitDialog()
{
    CDialog::OnInitDialog();
    // When loading fails, 80 only fills the edit field; the global does not take it until OK is
    // clicked.
    if (SerializePressureSetup(TRUE))
        m_tankPressureText.Format("%d", g_tankPressure[0]);
    else
        m_tankPressureText = "80";
    SetDlgItemText(IDC_PRESSURE_VALUE, m_tankPressureText);
    return TRUE;
}

// Text that is no number is refused like a value out of range, never taken as 0 kPa.
void CPressureSet::OnClickedOk()
{
    GetDlgItemText(IDC_PRESSURE_VALUE, m_tankPressureText);
    int value = 0;
    if (!ParseKpa(m_tankPressureText, value) || value < 0 || value > kHighestPressure) {
        ShowMessageBox(this, "恒压设置范围0~150kPa.请重新输入...", "信息提示...", MB_OK);
        return;
    }
    g_tankPressure[0] = value;
    SerializePressureSetup(FALSE);
    EndDialog(IDOK);
}

BOOL CPressureSet::PreTranslateMessage(MSG* msg)
{
    // Both keys are swallowed here, so Enter cannot confirm and Escape cannot dismiss the dialog
    // by accident.
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_ESCAPE || msg->wParam == VK_RETURN))
        return TRUE;
    return CDialog::PreTranslateMessage(msg);
}
