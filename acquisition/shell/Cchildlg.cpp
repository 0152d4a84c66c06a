#include "acquisition/shell/Cchildlg.h"

#include "acquisition/shell/ShellGlobals.h"
#include "platform/ui/CDataExchange.h"
#include "resources/Tarnisquesys/resource.h"

BEGIN_MESSAGE_MAP(Cchildlg, CDialog)
END_MESSAGE_MAP()

Cchildlg::Cchildlg(CWnd* parent) : CDialog(IDD_CHILDLG, parent)
{
}

BOOL Cchildlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CRect window;
    GetWindowRect(&window);
    g_childPanelWidth = window.Width();
    return TRUE;
}

void Cchildlg::DoDataExchange(CDataExchange* dx)
{
    DDX_Text(dx, IDC_PATIENT_NUMBER, m_patientId);
    DDX_Text(dx, IDC_PATIENT_NAME, m_patientName);
}
