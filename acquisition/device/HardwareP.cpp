/*
 * Runs two timed pressure tests from one dialog, one at a time, on a one-second timer. Begin locks
 * both buttons, publishes the running flag and step number through globals and starts the timer.
 * Each tick measures the time since m_start, rewrites the texts and calls Finish once a test has
 * its conclusion. Both tests share m_mode and m_start, so Begin sets them before the first tick.
 */
#include "acquisition/device/HardwareP.h"

#include <cstdlib>

#include "acquisition/device/DeviceState.h"
#include "acquisition/device/RecordingState.h"
#include "resources/Tarnisquesys/DeviceDialogIds.h"

namespace {

constexpr int kPhaseSeconds = 180;

} // namespace

BEGIN_MESSAGE_MAP(CHardwareP, CDialog)
    ON_BN_CLICKED(IDC_VENT_GAS_TANK, OnVentGasTank)
    ON_BN_CLICKED(IDC_EVALUATE, OnEvaluate)
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CHardwareP::CHardwareP(CWnd* parent) : CDialog(IDD_PERFORMANCE_TEST, parent) {}

void CHardwareP::Begin(int mode, const char* title, int state)
{
    GetDlgItem(IDC_VENT_GAS_TANK)->EnableWindow(FALSE);
    GetDlgItem(IDC_EVALUATE)->EnableWindow(FALSE);
    g_hardwareTestRunning = 1;
    m_mode = mode;
    m_title = title;
    m_start = CTime::GetCurrentTime();
    g_hardwareTestStep = state;
    SetTimer(1, 1000);
    ShowTexts();
}

void CHardwareP::OnVentGasTank()
{
    Begin(1, "水箱储气罐放气评估", 100);
}

void CHardwareP::OnEvaluate()
{
    // The old results go before Begin, whose ShowTexts would otherwise display them again.
    m_highVerdict.Empty();
    m_subPhase = 0;
    m_phaseDone = 0;
    m_result.Empty();
    Begin(2, "传感器性能评估", 200);
}

void CHardwareP::Finish()
{
    KillTimer(1);
    g_hardwareTestRunning = 0;
    GetDlgItem(IDC_VENT_GAS_TANK)->EnableWindow(TRUE);
    GetDlgItem(IDC_EVALUATE)->EnableWindow(TRUE);
}

void CHardwareP::ShowPressures()
{
    m_reservoirText.Format("%d kPa", g_reservoirPressure);
    m_tankText.Format("%d kPa", g_tankPressure[1]);
}

void CHardwareP::ShowTexts()
{
    SetDlgItemText(IDC_PERFORMANCE_TITLE, m_title);
    SetDlgItemText(IDC_PERFORMANCE_RESERVOIR, m_reservoirText);
    SetDlgItemText(IDC_PERFORMANCE_TANK, m_tankText);
    SetDlgItemText(IDC_PERFORMANCE_RESULT, m_result);
}

void CHardwareP::OnTimer(UINT_PTR)
{
    if (m_mode == 1)
        TimerVenting();
    else
        TimerEvaluation();
    ShowPressures();
    ShowTexts();
}

void CHardwareP::TimerVenting()
{
    ShowPressures();
    m_result = "水箱储气罐放气评估正在进行中....";
    // No conclusion is drawn until the step has moved from 100 to 101, yet t counts from the
    // button press.
    if (g_hardwareTestStep != 101)
        return;
    const int t = (int)(CTime::GetCurrentTime() - m_start).GetTotalSeconds();
    // A reservoir at 9 kPa passes at once; at 10 kPa the test goes on and fails when t reaches
    // 120.
    if (g_reservoirPressure < 10)
        m_result = "结论：水箱储气罐放气功能正常";
    else if (t >= 120)
        m_result = "结论：水箱储气罐放气功能异常";
    else
        return;
    Finish();
}

void CHardwareP::TimerEvaluation()
{
    const int t = (int)(CTime::GetCurrentTime() - m_start).GetTotalSeconds();
    CString seconds;
    seconds.Format("%d", t);
    const int d = std::abs(g_reservoirPressure - g_tankPressure[1]);
    CString verdict;
    switch (m_subPhase) {
    case 0:
        m_result = "性能评估需要进行一段时间，请稍等..." + seconds;
        // m_phaseDone is 0, 1 and 0 in the three phases, and each exit flips it. Every exit but
        // the last also restarts m_start, so the phases take 180 seconds each, about 540 in all.
        if (t >= kPhaseSeconds && !m_phaseDone) {
            m_phaseDone = 1;
            g_hardwareTestStep = 210;
            m_subPhase = 100;
            m_start = CTime::GetCurrentTime();
        }
        break;
    case 100:
        m_result = "水箱和储气罐传感器性能评估高位,持续时间为180秒..." + seconds;
        if (t >= kPhaseSeconds && m_phaseDone) {
            // The readings are whole kPa: 50 and 49 agree, while 50 and 48 are reported as 2.0 kPa
            // apart.
            if (d >= 2)
                m_highVerdict.Format("水箱和储气罐传感器性能评估高位不一致，压力差为:%6.1f kPa;", (double)d);
            else
                m_highVerdict = "水箱和储气罐传感器性能评估高位一致;";
            m_subPhase = 25;
            m_phaseDone = 0;
            m_start = CTime::GetCurrentTime();
            g_hardwareTestStep = 220;
        }
        break;
    case 25:
        m_result = "水箱和储气罐传感器性能评估低位，持续时间为180秒..." + seconds;
        if (t >= kPhaseSeconds && !m_phaseDone) {
            // Here each sensor is judged on its own, not by d: 4 and 0 kPa agree although d is 4.
            if (g_reservoirPressure < 5 && g_tankPressure[1] < 5)
                verdict = "传感器性能评估低位一致。";
            else
                verdict.Format("传感器性能评估低位不一致,压力差为:%6.1f kPa。", (double)d);
            m_phaseDone = 1;
            m_result = m_highVerdict + verdict + ",性能评估完毕";
            Finish();
            // With -1 a further tick falls to the default case and leaves the conclusion standing.
            m_subPhase = -1;
        }
        break;
    default:
        break;
    }
}

void CHardwareP::OnDestroy()
{
    // Closing the dialog during a test also ends here, so neither global keeps a test state
    // afterwards.
    KillTimer(1);
    g_hardwareTestRunning = 0;
    g_hardwareTestStep = 0;
    CDialog::OnDestroy();
}
