// The display settings commands of the acquisition window.
#include "acquisition/display/DrawDlg.h"
#include "acquisition/display/AnalysisDlg.h"
#include "acquisition/display/DiagnoseSetup.h"
#include "acquisition/display/DisplaySetup.h"
#include "acquisition/display/HRMProject.h"
#include "acquisition/display/HRMSetup.h"
#include "acquisition/device/RecordingState.h"
#include "platform/ui/MessageBox.h"

// The dialog takes the window by reference because its trackbars write the window's colour range
// directly.
void CDrawDlg::OnHrmSetup()
{
    if (!m_recording) {
        AfxMessageBox("请开始采样后，才允许设置此窗口参数");
        return;
    }
    CHRMSetup dialog(*this);
    dialog.DoModal();
    // Done after Cancel too, since the trackbars have already changed the colour range by then.
    m_legendChanged = 1;
    Invalidate(FALSE);
}

void CDrawDlg::OnDiagnosisSetup()
{
    CDiagnoseSetup dialog(this);
    dialog.DoModal();
}

void CDrawDlg::OnChannelDisplaySetup()
{
    DisplaySetup dialog(this);
    if (dialog.DoModal() == IDOK)
        Invalidate(FALSE);
}

void CDrawDlg::OnMarkOptions()
{
    // HRMProject stores the ticks in its own OnOK, so its result needs no handling here.
    HRMProject dialog(this);
    dialog.DoModal();
}

void CDrawDlg::OnAnalysisSetup()
{
    CAnalysisDlg dialog(this);
    dialog.DoModal();
}
