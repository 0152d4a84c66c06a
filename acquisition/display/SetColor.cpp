/*
 * Asks for the catheter's mark in cm and stores it in g_catheterDepth and g_catheterDepthCopy; the
 * copy fills the field when the dialog opens, and the study type picks the prompt.
 */
#include "acquisition/display/SetColor.h"

#include <cstdlib>

#include "acquisition/device/DeviceState.h"
#include "acquisition/device/StudyState.h"
#include "platform/ui/CDataExchange.h"
#include "resources/Tarnisquesys/AcquisitionIds.h"

BEGIN_MESSAGE_MAP(setcolor, CDialog)
    ON_BN_CLICKED(IDC_DEPTH_CONFIRM, OnConfirm)
    ON_BN_CLICKED(IDC_DEPTH_CANCEL, OnCancelButton)
END_MESSAGE_MAP()

setcolor::setcolor(CWnd* parent) : CDialog(IDD_SETCOLOR, parent) {}

void setcolor::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_DEPTH_PROMPT, m_prompt);
    DDX_Text(dx, IDC_DEPTH_EDIT, m_depthText);
}

BOOL setcolor::OnInitDialog()
{
    m_depthText.Format("%3.1f", g_catheterDepthCopy);
    if (g_testType == "食管测压" || g_testType == "ODDIS测压" || g_testType == "十二指肠测压")
        m_prompt = "请输入鼻孔附近口导管刻度(cm)：";
    else if (g_testType == "肛直肠测压" || g_testType == "结肠测压")
        m_prompt = "请输入肛门口导管刻度(cm)：";
    else
        m_prompt.Empty();
    // The base call carries the members into the controls through DoDataExchange, so the prompt
    // and the depth text must be set before it.
    CDialog::OnInitDialog();
    return TRUE;
}

// Enter confirms, as the button does.
void setcolor::OnOK()
{
    OnConfirm();
}

void setcolor::OnConfirm()
{
    UpdateData(TRUE);
    if (m_depthText.IsEmpty())
        return;
    m_depth = (float)std::atof(m_depthText);
    // atof gives 0 for text without a number; zero and negative entries leave both globals as they
    // were.
    if (m_depth > 0.0f) {
        g_catheterDepth = m_depth;
        g_catheterDepthCopy = m_depth;
    }
    EndDialog(IDOK);
}

void setcolor::OnCancelButton()
{
    EndDialog(IDCANCEL);
}
