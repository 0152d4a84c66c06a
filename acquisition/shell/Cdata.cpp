/*
 * Measures the dialog window at the size its template gives it and leaves the result in two
 * globals; the main window reads the height straight after Create to place the panel.
 */
#include "acquisition/shell/Cdata.h"

#include "acquisition/shell/ShellGlobals.h"
#include "platform/ui/CDataExchange.h"
#include "resources/Tarnisquesys/resource.h"

Cdata::Cdata(CWnd* parent) : CDialog(IDD_DATA, parent) {}

BOOL Cdata::OnInitDialog()
{
    CDialog::OnInitDialog();
    CRect window;
    GetWindowRect(&window);
    g_patientCountPanelHeight = window.Height();
    g_patientCountPanelWidth = window.Width();
    return TRUE;
}

void Cdata::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_PATIENT_COUNT, m_countText);
}
