/*
 * Shows the analysis settings form, whose two defaults buttons share one handler that answers with
 * a box pointing to the analysis program.
 */
#include "acquisition/display/AnalysisDlg.h"

#include "platform/ui/MessageBox.h"
#include "resources/Tarnisquesys/MarkDialogIds.h"

BEGIN_MESSAGE_MAP(CAnalysisDlg, CDialog)
    ON_BN_CLICKED(IDC_ACQ_ANALYSIS_LOAD_DEFAULTS, OnDefaults)
    ON_BN_CLICKED(IDC_ACQ_ANALYSIS_STORE_DEFAULTS, OnDefaults)
END_MESSAGE_MAP()

CAnalysisDlg::CAnalysisDlg(CWnd* parent) : CDialog(IDD_ACQ_ANALYSIS, parent) {}

// The defaults belong to the analysis program's settings.
void CAnalysisDlg::OnDefaults()
{
    ShowMessageBox(this, "分析参数请在分析软件中设置", "提示", MB_OK | MB_ICONINFORMATION);
}
