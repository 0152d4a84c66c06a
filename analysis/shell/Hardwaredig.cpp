/*
 * Runs a timed leak test as a state machine. Starting it sets g_hardwareTestStep to 10, and the
 * one-second timer moves that code through 20 and 30 to 40 as the time of each step runs out. The
 * tank pressures noted when step 30 begins are compared with those at its end to give the
 * conclusion. The step code is process-wide, and OnCtlColor reads it to highlight the labels of
 * the steps reached.
 */
#include "analysis/shell/Hardwaredig.h"

#include <cstdlib>

#include "analysis/shell/ShellDialogState.h"
#include "platform/base/CTime.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/MessageBox.h"
#include "resources/Velcora/resource.h"

namespace {

constexpr UINT_PTR kTestTimer = 1;

struct TestStep {
    int code;
    UINT label;
    int seconds;
};

// The seconds feed only the countdown text. OnTimer tests the same limits, 20, 120 and 180, as
// literals of its own, so a changed duration has to be changed in both places. The 0 of step 40
// marks the end state, which has no countdown.
const TestStep kSteps[] = {{10, IDC_AIRTIGHT_STEP1, 20}, {20, IDC_AIRTIGHT_STEP2, 120}, {30, IDC_AIRTIGHT_STEP3, 180},
                           {40, IDC_AIRTIGHT_STEP4, 0}};

time_t Now()
{
    return CTime::GetCurrentTime().GetTime();
}

} // namespace

BEGIN_MESSAGE_MAP(CHardwaredig, CDialog)
    ON_BN_CLICKED(IDC_AIRTIGHT_START, OnStartTest)
    ON_BN_CLICKED(IDC_AIRTIGHT_CANCEL, OnCancel)
    ON_WM_TIMER()
    ON_WM_CTLCOLOR()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CHardwaredig::CHardwaredig(CWnd* parent) : CDialog(IDD_AIRTIGHTNESS, parent)
{
}

void CHardwaredig::DoDataExchange(CDataExchange* dx)
{
    DDX_Text(dx, IDC_AIRTIGHT_COUNTDOWN, m_countdownText);
    DDX_Text(dx, IDC_AIRTIGHT_WATER, m_waterTankText);
    DDX_Text(dx, IDC_AIRTIGHT_GAS, m_gasTankText);
    DDX_Text(dx, IDC_AIRTIGHT_CONCLUSION, m_conclusion);
}

BOOL CHardwaredig::OnInitDialog()
{
    CDialog::OnInitDialog();
    g_hardwareTestStep = 0;
    UpdateData(FALSE);
    return TRUE;
}

void CHardwaredig::OnStartTest()
{
    if (ShowMessageBox(this, "您确定要进行系统气密性测试吗？", "信息提示...", MB_OKCANCEL) != IDOK)
        return;
    g_hardwareTestActive = 1;
    SetTimer(kTestTimer, 1000);
    m_stepStart = Now();
    g_hardwareTestStep = 10;
    m_conclusion = "正在进行密封性测试...";
    UpdateData(FALSE);
}

void CHardwaredig::OnTimer(UINT_PTR id)
{
    if (id == kTestTimer) {
        m_waterTankText = PressureText(g_waterTankPressure);
        m_gasTankText = PressureText(g_gasTankPressure);
        const int elapsed = (int)(Now() - m_stepStart);
        // Time left in the current step: 5 seconds into step 10 the text shows 20 - 5 = 15.
        for (const TestStep& step : kSteps)
            if (step.code == g_hardwareTestStep && step.seconds > 0)
                m_countdownText.Format("%2d秒", step.seconds - elapsed);
        UpdateData(FALSE);
        // Each change of step restarts m_stepStart, because elapsed counts from the start of the
        // step and not of the test.
        if (g_hardwareTestStep == 10 && elapsed >= 20) {
            g_hardwareTestStep = 20;
            m_stepStart = Now();
        } else if (g_hardwareTestStep == 20 && elapsed >= 120) {
            g_hardwareTestStep = 30;
            m_stepStart = Now();
            // These are the reference pressures for the hold: step 30 judges the tanks by how far
            // they move from here.
            m_gasTankAtHold = g_gasTankPressure;
            m_waterTankAtHold = g_waterTankPressure;
            UpdateData(FALSE);
        } else if (g_hardwareTestStep == 30 && elapsed >= 180) {
            // A drift of up to 5 kPa either way passes: held at 80, a final 75 is good and 74
            // counts as a leak.
            m_conclusion = std::abs(g_gasTankPressure - m_gasTankAtHold) <= 5 ? "储气罐稳压性良好！" : "储气罐稳压性差，漏气！";
            m_conclusion +=
                std::abs(g_waterTankPressure - m_waterTankAtHold) <= 5 ? "水箱稳压性良好！" : "水箱稳压性差，漏气！";
            UpdateData(FALSE);
            g_hardwareTestActive = 0;
            g_hardwareTestStep = 40;
            KillTimer(kTestTimer);
        }
    }
    // Repainting makes the labels ask for their colours again, so a new step shows up in
    // OnCtlColor.
    Invalidate(TRUE);
}

HBRUSH CHardwaredig::OnCtlColor(CDC* dc, CWnd* control, UINT kind)
{
    HBRUSH brush = CDialog::OnCtlColor(dc, control, kind);
    if (!control)
        return brush;
    // The test is >=, so finished steps stay highlighted: at step 20 the labels of steps 10 and 20
    // are both red on green.
    for (const TestStep& step : kSteps)
        if (control->GetDlgCtrlID() == (int)step.label && g_hardwareTestStep >= step.code) {
            dc->SetTextColor(RGB(255, 0, 0));
            dc->SetBkColor(RGB(0, 255, 0));
        }
    return brush;
}

void CHardwaredig::OnDestroy()
{
    KillTimer(kTestTimer);
    CDialog::OnDestroy();
}
