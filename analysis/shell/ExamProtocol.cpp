/*
 * Shows the dialog template as it is, without handling any control.
 */
#include "analysis/shell/ExamProtocol.h"

#include "resources/Velcora/resource.h"

BEGIN_MESSAGE_MAP(JIANCHAXIEYI, CDialog)
END_MESSAGE_MAP()

JIANCHAXIEYI::JIANCHAXIEYI(CWnd* parent) : CDialog(IDD_EXAM_PROTOCOL, parent)
{
}

BOOL JIANCHAXIEYI::OnInitDialog()
{
    CDialog::OnInitDialog();
    return TRUE;
}

// Empty, so that Enter or the OK command does not close the dialog.
void JIANCHAXIEYI::OnOK()
{
}
