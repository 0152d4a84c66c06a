/*
 * Starts a tank test and shows both pressures while it runs. The dialog shares its state with the
 * rest of the program through g_hardwareTestStep and g_hardwareTestActive: a vent click sets them,
 * a timer refreshes the texts, and destroying the window resets both.
 */
#include "analysis/shell/HardwareP.h"

#include "analysis/shell/ShellDialogState.h"
#include "platform/ui/CDataExchange.h"
#include "resources/Velcora/resource.h"

namespace {

constexpr UINT_PTR kTestTimer = 1;

} // namespace

BEGIN_MESSAGE_MAP(CHardwareP, CDialog)
    ON_BN_CLICKED(IDC_PERF_VENT, OnVentGasTank)
    ON_BN_CLICKED(IDC_PERF_EVALUATE, OnEvaluate)
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CHardwareP::CHardwareP(CWnd* parent) : CDialog(IDD_PERFORMANCE, parent)
{
}

void CHardwareP::DoDataExchange(CDataExchange* dx)
{
    DDX_Text(dx, IDC_PERF_GAS, m_gasTankText);
    DDX_Text(dx, IDC_PERF_WATER, m_waterTankText);
}

void CHardwareP::OnVentGasTank()
{
    // The step is set before the active flag, so whoever finds the test active also finds its
    // first step.
    g_hardwareTestStep = 100;
    g_hardwareTestActive = 1;
    GetDlgItem(IDC_PERF_VENT)->EnableWindow(FALSE);
    GetDlgItem(IDC_PERF_EVALUATE)->EnableWindow(TRUE);
    // The texts are refreshed once per second (1000 ms), the first time one second after the
    // click.
    SetTimer(kTestTimer, 1000);
}

void CHardwareP::OnEvaluate()
{
    // Only swaps the two buttons; the timer and the test step go on.
    GetDlgItem(IDC_PERF_VENT)->EnableWindow(TRUE);
    GetDlgItem(IDC_PERF_EVALUATE)->EnableWindow(FALSE);
}

void CHardwareP::OnTimer(UINT_PTR id)
{
    if (id != kTestTimer)
        return;
    m_gasTankText = PressureText(g_gasTankPressure);
    m_waterTankText = PressureText(g_waterTankPressure);
    UpdateData(FALSE);
    // This dialog sets only steps 100 and 0, so 101 has to come from outside it. The comparison is
    // strict: at 29 venting is offered again, at 30 not yet.
    if (g_hardwareTestStep == 101 && g_gasTankPressure < 30)
        GetDlgItem(IDC_PERF_VENT)->EnableWindow(TRUE);
}

void CHardwareP::OnDestroy()
{
    // The timer is stopped and the test ended while the window still exists, so no test stays
    // active after the dialog has gone.
    KillTimer(kTestTimer);
    g_hardwareTestActive = 0;
    g_hardwareTestStep = 0;
    CDialog::OnDestroy();
}
