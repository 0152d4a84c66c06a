/*
 * Runs a pressure-holding test as a chain of timed steps kept in the global g_hardwareTestStep: 1
 * idle, 10 venting, 20 the wait before the starting pressures are taken, 30 holding, 40 finished.
 * OnStartTest enters the chain, the one-second timer advances it, and Verdict compares the
 * pressures at both ends of the holding step. The same step number decides which labels OnCtlColor
 * highlights. g_hardwareTestMode selects the controller or the system test and has to be set
 * before the dialog opens, since OnInitDialog reads it.
 */
#include "acquisition/device/Hardwaredig.h"

#include <cstdlib>

#include "acquisition/device/DeviceState.h"
#include "acquisition/device/RecordingState.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/MessageBox.h"
#include "resources/Tarnisquesys/DeviceDialogIds.h"

namespace {

constexpr int kTolerance = 2;  // kPa

// State 1 reads as open and 0 as closed; every other value is reported as a fault.
CString ValveText(int state, const char* name)
{
    return CString(name) + (state == 1 ? "开状况OK" : state == 0 ? "关状况OK" : "故障");
}

} // namespace

BEGIN_MESSAGE_MAP(CHardwaredig, CDialog)
    ON_BN_CLICKED(IDC_TEST_START, OnStartTest)
    ON_BN_CLICKED(IDC_TEST_CANCEL, OnClickedCancel)
    ON_BN_CLICKED(IDC_TEST_CLOSE, OnClickedClose)
    ON_WM_TIMER()
    ON_WM_CTLCOLOR()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CHardwaredig::CHardwaredig(CWnd* parent) : CDialog(IDD_HARDWARE_TEST, parent) {}

BOOL CHardwaredig::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_font.CreatePointFont(150, "宋体");
    const bool controller = g_hardwareTestMode == 1;
    SetWindowText(controller ? "电子恒压控制器气密性检测" : "系统气密性检测");
    m_firstStepLabel = controller ? "1.关闭水阀，水箱放气" : "1.开启水阀，水箱放气";
    // The timer's step 10 closes the valves for the controller test and opens them for the system.
    g_hardwareTestValveAction = controller ? 1 : 2;
    m_running = 0;
    // Step 1 lies below 10, so no label is lit and OnTimer has nothing to advance until the test
    // starts.
    g_hardwareTestStep = 1;
    ShowTexts();
    return TRUE;
}

void CHardwaredig::ShowTexts()
{
    SetDlgItemText(IDC_TEST_STEP1, m_firstStepLabel);
    SetDlgItemText(IDC_TEST_COUNTDOWN, m_countdownText);
    SetDlgItemText(IDC_TEST_TANK, m_tankText);
    SetDlgItemText(IDC_TEST_RESERVOIR, m_reservoirText);
    SetDlgItemText(IDC_TEST_CONCLUSION, m_conclusion);
}

void CHardwaredig::OnStartTest()
{
    if (ShowMessageBox(this, "您确定要进行系统气密性测试吗？", "信息提示...", MB_OKCANCEL) != IDOK)
        return;
    GetDlgItem(IDC_TEST_START)->EnableWindow(FALSE);
    g_hardwareTestRunning = 1;
    m_running = 1;
    SetTimer(1, 1000);
    // The clock restarts together with the step, because OnTimer measures each step's duration
    // from m_stepStart.
    m_stepStart = CTime::GetCurrentTime();
    g_hardwareTestStep = 10;
    m_conclusion = "正在进行密封性测试...";
    ShowTexts();
}

// Builds the conclusion from the pressures at the start and end of the holding step. With a
// tolerance of 2 kPa, a reservoir going from 50 to 48 holds and one at 47 leaks; a rise of 3 fails
// as well, since the absolute difference counts.
CString CHardwaredig::Verdict(int mode, int tankStart, int reservoirStart, int tank, int reservoir)
{
    // The valve states are reported for mode 2 only; in other modes this stays empty and the text
    // ends with a line break.
    const CString valves =
        mode == 2 ? ValveText(g_valveStates[0], "水阀1") + "," + ValveText(g_valveStates[1], "水阀2") : CString();
    CString text;
    // Both pressures must be 5 kPa or less for this answer: 5 and 5 stop here, while 6 and 0 go on
    // to the comparison.
    if (tankStart <= 5 && reservoirStart <= 5) {
        text = "系统严重漏气或未加压!";
    } else {
        const bool reservoirHolds = std::abs(reservoir - reservoirStart) <= kTolerance;
        const bool tankHolds = std::abs(tank - tankStart) <= kTolerance;
        text = reservoirHolds ? "储气罐稳压性良好！" : "储气罐稳压性差，漏气！";
        if (mode == 1)
            text += tankHolds ? "\n水箱稳压性良好！" : "\n水箱稳压性差，漏气！";
        else
            text += tankHolds ? "\n多通道电子放大器和水箱稳压性能良好" : "\n多通道电子放大器或水箱稳压性差，漏气！";
    }
    return text + "\n" + valves;
}

void CHardwaredig::OnTimer(UINT_PTR)
{
    m_tankText.Format("%d", g_tankPressure[1]);
    m_reservoirText.Format("%d", g_reservoirPressure);
    const int t = (int)(CTime::GetCurrentTime() - m_stepStart).GetTotalSeconds();
    // Shows the seconds left in the step: 15 seconds into the first step, 20 - 15 gives 5.
    auto countdown = [&](int duration) { m_countdownText.Format("%d秒", duration - t); };
    switch (g_hardwareTestStep) {
    // Steps 10 and 11 share one 20-second clock, as 20 and 21 share one of 120; moving within a
    // pair does not restart it. With the 180 seconds of step 30 a full test takes about 320
    // seconds.
    case 10:
    case 11:
        countdown(20);
        if (t >= 20) {
            g_hardwareTestStep = 20;
            m_stepStart = CTime::GetCurrentTime();
        }
        break;
    case 20:
    case 21:
        countdown(120);
        if (t >= 120) {
            g_hardwareTestStep = 30;
            m_stepStart = CTime::GetCurrentTime();
            // The reference pressures are taken only now, after the 120-second wait, so changes
            // during venting and that wait do not count as leakage.
            m_tankStart = g_tankPressure[1];
            m_reservoirStart = g_reservoirPressure;
        }
        break;
    case 30:
        countdown(180);
        if (t >= 180) {
            m_conclusion = Verdict(g_hardwareTestMode, m_tankStart, m_reservoirStart, g_tankPressure[1],
                                   g_reservoirPressure);
            g_hardwareTestRunning = 0;
            m_running = 0;
            g_hardwareTestStep = 40;
            // The timer stops but the step stays at 40, which keeps all four labels lit beside the
            // conclusion.
            KillTimer(1);
        }
        break;
    default:
        break;
    }
    ShowTexts();
    // Repainting lets OnCtlColor pick up a step that has just changed.
    Invalidate();
}

// A step label is red on green from its own step on.
HBRUSH CHardwaredig::OnCtlColor(CDC* dc, CWnd* control, UINT kind)
{
    HBRUSH brush = CDialog::OnCtlColor(dc, control, kind);
    if (!control)
        return brush;
    const int s = g_hardwareTestStep;
    const UINT id = control->GetDlgCtrlID();
    // Labels stay lit once reached: at step 20 the first two are lit, at step 40 all four.
    const bool lit = (id == IDC_TEST_STEP1 && s >= 10 && s <= 40) || (id == IDC_TEST_STEP2 && s >= 20 && s <= 40) ||
                     (id == IDC_TEST_STEP3 && s >= 30 && s <= 40) || (id == IDC_TEST_STEP4 && s == 40);
    if (lit) {
        dc->SetTextColor(RGB(255, 0, 0));
        dc->SetBkColor(RGB(0, 255, 0));
    }
    return brush;
}

// Also called by the close button when no test runs; clearing the flags and killing an absent
// timer then changes nothing.
void CHardwaredig::StopTest()
{
    m_running = 0;
    g_hardwareTestRunning = 0;
    KillTimer(1);
}

void CHardwaredig::OnClickedCancel()
{
    // Without a running test the first condition returns at once, so the question is not asked.
    if (!m_running ||
        ShowMessageBox(this, "正在进行系统密封性测试，您确定要取消吗？", "信息提示...", MB_OKCANCEL) != IDOK)
        return;
    StopTest();
    m_conclusion.Empty();
    GetDlgItem(IDC_TEST_START)->EnableWindow(TRUE);
    ShowTexts();
}

void CHardwaredig::OnClickedClose()
{
    // Here an idle dialog skips the question and closes directly; only a declined question keeps
    // it open.
    if (m_running &&
        ShowMessageBox(this, "正在进行系统密封性测试，您确定要关闭吗？", "信息提示...", MB_OKCANCEL) != IDOK)
        return;
    StopTest();
    EndDialog(IDOK);
}

void CHardwaredig::OnDestroy()
{
    KillTimer(1);
    // The mode is cleared along with the step, so it has to be set again before the next opening.
    g_hardwareTestStep = 0;
    g_hardwareTestMode = 0;
    CDialog::OnDestroy();
}

// The close box does not end the test; the close button does.
void CHardwaredig::OnClose() {}
