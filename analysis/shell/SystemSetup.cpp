/*
 * Reads and writes the link type and valve mode as two integers in one settings file and shows
 * them as two pairs of radio buttons. The values live in globals: opening the dialog loads them,
 * and OK sets them from the buttons before storing them.
 */
#include "analysis/shell/SystemSetup.h"

#include "analysis/shell/GlobalObjects.h"
#include "analysis/shell/SettingsArchive.h"
#include "common/FirstUseMessages.h"
#include "platform/base/FileSystem.h"
#include "platform/ui/MessageBox.h"
#include "resources/Velcora/resource.h"

BEGIN_MESSAGE_MAP(CSystemSetup, CDialog)
    ON_BN_CLICKED(IDOK, OnClickedOk)
END_MESSAGE_MAP()

CSystemSetup::CSystemSetup(CWnd* parent) : CDialog(IDD_SYSTEM_SETUP, parent)
{
}

BOOL SerializeSysSetupFile(BOOL load, BOOL reportErrors)
{
    const CString path = ShellSettingsPath("SysSetup0001.0");
    if (load && !PathFileExists(path)) {
        AfxMessageBoxOnce(kSystemSetupFirstUse);
        return FALSE;
    }
    // The archive works on copies, so a load that fails halfway leaves both globals unchanged.
    int linkType = g_linkType;
    int valveMode = g_valveMode;
    try {
        SerializeSettingsFile(path, load, [&](CArchive& ar) {
            if (load)
                ar >> linkType >> valveMode;
            else
                ar << linkType << valveMode;
        });
    } catch (CException& e) {
        if (reportErrors)
            AfxMessageBox(e.GetErrorMessage());
        return FALSE;
    }
    g_linkType = linkType;
    g_valveMode = valveMode;
    return TRUE;
}

BOOL CSystemSetup::SerializeSysSetup(BOOL load)
{
    return SerializeSysSetupFile(load, TRUE);
}

BOOL CSystemSetup::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!SerializeSysSetup(TRUE)) {
        g_linkType = 1001;
        g_valveMode = 1;
    }
    // 1001 checks the first link button and 1002 the one after it; another value leaves the pair
    // as it is.
    if (g_linkType == 1001 || g_linkType == 1002)
        CheckRadioButton(IDC_LINK_SERIAL, IDC_LINK_USB, IDC_LINK_SERIAL + g_linkType - 1001);
    if (g_valveMode == 1 || g_valveMode == 2)
        CheckRadioButton(IDC_VALVE_ONE, IDC_VALVE_TWO, IDC_VALVE_ONE + g_valveMode - 1);
    return TRUE;
}

void CSystemSetup::OnClickedOk()
{
    // The ids of each pair must be consecutive: a checked second link button, i = 1, gives 1002.
    for (int i = 0; i < 2; ++i) {
        if (IsDlgButtonChecked(IDC_LINK_SERIAL + i))
            g_linkType = 1001 + i;
        if (IsDlgButtonChecked(IDC_VALVE_ONE + i))
            g_valveMode = 1 + i;
    }
    SerializeSysSetup(FALSE);
    EndDialog(IDOK);
}
