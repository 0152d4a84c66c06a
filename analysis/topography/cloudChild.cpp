/*
 * Turns the playback panel's controls into changes of shared display state. Play, speed, pressure
 * reference and axis mode live in globals that the topography window resets when it opens, so the
 * speed shown at the start has to match the window's start value of 2. Actions that change the
 * picture then call the window, reached as the panel's parent or, for the snapshot, through
 * g_cloudChildParent.
 */
#include "analysis/topography/cloudChild.h"

#include "analysis/render/RenderSettings.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/topography/CloudWindowState.h"
#include "analysis/topography/scloud.h"
#include "platform/ui/CDataExchange.h"
#include "resources/Velcora/TopographyIds.h"

namespace {

// Null when the parent is missing or is not a scloud, so callers test the result before using it.
scloud* Window(CWnd* panel) { return dynamic_cast<scloud*>(panel->GetParent()); }

CString SpeedText(int speed)
{
    CString text;
    text.Format("放映速率:%d", speed);
    return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(CcloudChild, CDialog)
    ON_WM_HSCROLL()
    ON_BN_CLICKED(IDC_PLAY, OnPlayStop)
    ON_BN_CLICKED(IDC_REFERENCE, OnReferenceToggle)
    ON_BN_CLICKED(IDC_SNAPSHOT, OnSnapshot)
    ON_BN_CLICKED(IDC_AXIS_MODE, OnAxisMode)
    ON_BN_CLICKED(IDC_NEXT_MARK, OnNextMark)
END_MESSAGE_MAP()

CcloudChild::CcloudChild(CWnd* parent) : CDialog(IDD_CLOUD_CHILD, parent) {}

void CcloudChild::DoDataExchange(CDataExchange* dx) { DDX_Control(dx, IDC_SPEED_SLIDER, m_speedSlider); }

BOOL CcloudChild::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_speedSlider.SetRange(1, 10, FALSE);
    m_speedSlider.SetPos(2);
    m_speedSlider.SetTicFreq(1);
    if (g_testType == "肛直肠测压")
        SetDlgItemText(IDC_AXIS_MODE, "距肛缘");
    SetDlgItemText(IDC_SPEED_TEXT, SpeedText(2));
    return TRUE;
}

void CcloudChild::OnHScroll(UINT, UINT, CScrollBar*)
{
    g_playbackSpeed = m_speedSlider.GetPos();
    SetDlgItemText(IDC_SPEED_TEXT, SpeedText(g_playbackSpeed));
}

void CcloudChild::OnPlayStop()
{
    g_playbackRunning = !g_playbackRunning;
    SetDlgItemText(IDC_PLAY, g_playbackRunning ? "停止" : "放映");
}

void CcloudChild::OnReferenceToggle()
{
    if (g_gastricReference == 1) {
        g_gastricReference = 0;
        SetDlgItemText(IDC_REFERENCE, "参考大气压");
    } else {
        g_gastricReference = 1;
        SetDlgItemText(IDC_REFERENCE, "胃内压");
    }
    if (scloud* window = Window(this))
        window->RedrawShownPage();
}

void CcloudChild::OnSnapshot()
{
    if (g_cloudChildParent)
        g_cloudChildParent->RedrawForPicture();
}

// The mode runs 1, 2, 3 and back to 1, and the label tables are indexed by mode minus 1: a press
// at mode 3 gives 1 and shows the first entry again. For other study types the mode still advances
// but the label stays.
void CcloudChild::OnAxisMode()
{
    g_axisMode = g_axisMode >= 3 ? 1 : g_axisMode + 1;
    static const char* const kEso[3] = {"距鼻孔", "距LES中心", "通道"};
    static const char* const kAno[3] = {"距肛缘", "距峰值中心", "通道"};
    if (g_testType == "食管测压")
        SetDlgItemText(IDC_AXIS_MODE, kEso[g_axisMode - 1]);
    else if (g_testType == "肛直肠测压")
        SetDlgItemText(IDC_AXIS_MODE, kAno[g_axisMode - 1]);
    scloud* window = Window(this);
    if (window && window->m_diagramShown)
        window->DrawDiagram();
}

void CcloudChild::OnNextMark()
{
    if (scloud* window = Window(this))
        window->StepMark(1);
}
