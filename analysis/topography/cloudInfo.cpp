/*
 * Shows whose study is open and passes the panel's buttons on. The patient fields are bound
 * straight to the globals, so UpdateData(FALSE) puts them on screen. The range button runs the
 * colour-range dialog modally, while the mark and 3-D buttons call the parent window.
 */
#include "analysis/topography/cloudInfo.h"

#include "analysis/studyfile/StudyModel.h"
#include "analysis/topography/CloudWindowState.h"
#include "analysis/topography/scloud.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/MessageBox.h"
#include "resources/Velcora/TopographyIds.h"

BEGIN_MESSAGE_MAP(CcloudInfo, CDialog)
    ON_BN_CLICKED(IDC_RANGE, OnRange)
    ON_BN_CLICKED(IDC_PREVIOUS_MARK, OnPreviousMark)
    ON_BN_CLICKED(IDC_VIEW_2D3D, On2D3D)
END_MESSAGE_MAP()

CcloudInfo::CcloudInfo(CWnd* parent) : CDialog(IDD_CLOUD_INFO, parent) {}

void CcloudInfo::DoDataExchange(CDataExchange* dx)
{
    DDX_Text(dx, IDC_INFO_PATIENT_ID, g_patientId);
    DDX_Text(dx, IDC_INFO_PATIENT_NAME, g_patientName);
}

BOOL CcloudInfo::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Find returns -1 when the text is absent and 0 when the name starts with it, so "-3D" counts
    // only after at least one other character.
    const int found = g_catheterModel.Find("-3D");
    const bool matrix = found > 0 || g_catheterModel == "LQ5107";
    if (CWnd* button = GetDlgItem(IDC_VIEW_2D3D))
        button->ShowWindow(g_testType == "肛直肠测压" && matrix ? SW_SHOW : SW_HIDE);
    UpdateData(FALSE);
    return TRUE;
}

void CcloudInfo::OnRange()
{
    CSetColorBar panel(nullptr);
    panel.DoModal();
}

void CcloudInfo::OnPreviousMark()
{
    if (auto* window = dynamic_cast<scloud*>(GetParent()))
        window->StepMark(-1);
}

void CcloudInfo::On2D3D()
{
    auto* window = dynamic_cast<scloud*>(GetParent());
    if (!window || !window->m_diagramShown) {
        MessageBox("请先打开肛门解剖示意图", nullptr, MB_OK);
        return;
    }
    g_3dViewShown = 0;
    window->Open3DAnorectalView();
    g_3dViewShown = 1;
}
