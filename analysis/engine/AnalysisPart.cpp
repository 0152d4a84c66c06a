/*
 * Shows the four region flags as check boxes and writes them back on OK. The table kParts pairs
 * each control with its global flag, so opening and OK walk the same list; Cancel leaves the flags
 * alone.
 */
#include "analysis/engine/AnalysisPart.h"

#include "platform/ui/CButton.h"
#include "resources/Velcora/TopographyPagesIds.h"

int g_analysePartUes = 1;
int g_analysePartBody = 1;
int g_analysePartLes = 1;
int g_analysePartGastric = 1;

namespace {

struct PartFlag {
    UINT control;
    int* flag;
};

// A new region needs a row here, or its box is neither filled nor read.
const PartFlag kParts[] = {{IDC_PART_UES, &g_analysePartUes},
                           {IDC_PART_BODY, &g_analysePartBody},
                           {IDC_PART_LES, &g_analysePartLes},
                           {IDC_PART_GASTRIC, &g_analysePartGastric}};

}  // namespace

BEGIN_MESSAGE_MAP(CAnalysisPart, CDialog)
    ON_BN_CLICKED(IDOK, OnClickedOk)
    ON_BN_CLICKED(IDCANCEL, OnClickedCancel)
END_MESSAGE_MAP()

CAnalysisPart::CAnalysisPart(CWnd* parent) : CDialog(IDD_ANALYSIS_PART, parent) {}

BOOL CAnalysisPart::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (const PartFlag& p : kParts)
        CheckDlgButton(p.control, *p.flag ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

// Stores exactly 0 or 1 in each flag.
void CAnalysisPart::OnClickedOk()
{
    for (const PartFlag& p : kParts)
        *p.flag = IsDlgButtonChecked(p.control) ? 1 : 0;
    EndDialog(IDOK);
}

void CAnalysisPart::OnClickedCancel()
{
    EndDialog(IDCANCEL);
}
