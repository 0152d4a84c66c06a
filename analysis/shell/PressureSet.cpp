/*
 * Lets the user set the constant tank pressure and keeps it in a settings file. Opening the dialog
 * loads the file into g_tankPressure and shows the value; the OK button checks the typed text,
 * updates the global and then stores it, in that order, because storing writes from the global.
 */
#include "analysis/shell/PressureSet.h"

#include "analysis/shell/PatientColumns.h"
#include "analysis/shell/SettingsArchive.h"
#include "analysis/shell/ShellDialogState.h"
#include "common/FirstUseMessages.h"
#include "platform/base/Exceptions.h"
#include "platform/base/FileSystem.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/MessageBox.h"
#include "resources/Velcora/resource.h"

BEGIN_MESSAGE_MAP(CPressureSet, CDialog)
    ON_BN_CLICKED(IDC_PRESSURE_OK, OnClickedOk)
END_MESSAGE_MAP()

CPressureSet::CPressureSet(CWnd* parent) : CDialog(IDD_PRESSURE_SET, parent)
{
}

void CPressureSet::DoDataExchange(CDataExchange* dx)
{
    DDX_Text(dx, IDC_PRESSURE_EDIT, m_tankPressureText);
}

BOOL CPressureSet::SerializePressureSetup(BOOL load)
{
    const CString path = ShellSettingsPath("PreSetup0001.0");
    if (load && !PathFileExists(path)) {
        AfxMessageBoxOnce(kPressureSetupFirstUse);
        return FALSE;
    }
    try {
        // The archive works on a local copy, so a read that throws leaves g_tankPressure as it
        // was.
        int pressure = g_tankPressure;
        SerializeSettingsFile(path, load, [&pressure, load](CArchive& ar) {
            if (load)
                ar >> pressure;
            else
                ar << pressure;
        });
        g_tankPressure = pressure;
    } catch (CException&) {
        AfxMessageBox("恒压设置文件读取失败，请重新设置！");
        return FALSE;
    }
    return TRUE;
}

BOOL CPressureSet::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Without a usable file the edit proposes 80, but g_tankPressure itself changes only on OK.
    if (SerializePressureSetup(TRUE))
        m_tankPressureText.Format("%d", g_tankPressure);
    else
        m_tankPressureText = "80";
    UpdateData(FALSE);
    return TRUE;
}

// Only a whole number from 0 to 100 is taken; letters are refused like a value out of range.
void CPressureSet::OnClickedOk()
{
    UpdateData(TRUE);
    int pressure = 0;
    // Blanks around the number are accepted, so " 80 " is taken, while "80kPa", "-1" and "101"
    // bring up the range message and keep the dialog open.
    if (ParseWholeNumber(m_tankPressureText, pressure) && pressure >= 0 && pressure <= 100) {
        g_tankPressure = pressure;
        SerializePressureSetup(FALSE);
        EndDialog(IDOK);
        return;
    }
    ShowMessageBox(this, "恒压设置范围0~100kPa.请重新输入...", "信息提示...", MB_OK);
}

BOOL CPressureSet::PreTranslateMessage(MSG* msg)
{
    // Swallows Escape and Enter, so that neither key reaches the dialog's default handling, which
    // would close it.
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_ESCAPE || msg->wParam == VK_RETURN))
        return TRUE;
    return CDialog::PreTranslateMessage(msg);
}
