/*
 * Shows g_catheterDepth for editing, with a prompt chosen by the test type, and writes it back on
 * OK.
 */
#include "analysis/topography/setcolor.h"

#include <cstdlib>

#include "analysis/studyfile/StudyModel.h"
#include "platform/ui/CDataExchange.h"
#include "resources/Velcora/TopographyPagesIds.h"

BEGIN_MESSAGE_MAP(setcolor, CDialog)
    ON_BN_CLICKED(IDC_DEPTH_OK, OnBnClickedOk)
    ON_BN_CLICKED(IDC_DEPTH_CANCEL, OnBnClickedCancel)
END_MESSAGE_MAP()

setcolor::setcolor(CWnd* parent) : CDialog(IDD_CATHETER_DEPTH, parent) {}

void setcolor::DoDataExchange(CDataExchange* dx)
{
    DDX_Text(dx, IDC_DEPTH_PROMPT, m_prompt);
    DDX_Text(dx, IDC_DEPTH_TEXT, m_depthText);
}

BOOL setcolor::OnInitDialog()
{
    CDialog::OnInitDialog();
    // One decimal is shown and OK reads the text back, so 4.26 confirmed unchanged is stored as
    // 4.3.
    m_depthText.Format("%3.1f", g_catheterDepth);
    if (g_testType == "食管测压")
        m_prompt = "请输入鼻孔附近口导管刻度(cm)：";
    else if (g_testType == "肛直肠测压")
        m_prompt = "请输入肛门口导管刻度(cm)：";
    else
        m_prompt.Empty();
    UpdateData(FALSE);
    return TRUE;
}

void setcolor::OnBnClickedOk()
{
    UpdateData(TRUE);
    if (m_depthText.IsEmpty())
        return;
    m_depth = static_cast<float>(std::atof(m_depthText.GetString()));
    // Text that atof cannot read gives 0; zero and negative values leave the stored depth alone,
    // yet the dialog still closes with IDOK.
    if (m_depth > 0)
        g_catheterDepth = m_depth;
    EndDialog(IDOK);
}

void setcolor::OnBnClickedCancel()
{
    EndDialog(IDCANCEL);
}
