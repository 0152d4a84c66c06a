/*
 * Lets the user drag the limits of the pressure and impedance colour scales and see the result at
 * once. Opening fills the trackbars from g_hrmDisplay, after loading it from the settings file or
 * setting defaults. Each drag takes the positions into the number labels and into the ranges of
 * the window in g_cloudChildParent, which then redraws. The close button copies the positions back
 * to g_hrmDisplay and has them stored before the dialog ends.
 */
#include "analysis/topography/SetColorBar.h"

#include "analysis/render/RenderSettings.h"
#include "analysis/shell/ShellSettings.h"
#include "analysis/topography/CloudWindowState.h"
#include "analysis/topography/scloud.h"
#include "platform/ui/CDataExchange.h"
#include "resources/Velcora/TopographyIds.h"

BEGIN_MESSAGE_MAP(CSetColorBar, CDialog)
    ON_WM_HSCROLL()
    ON_BN_CLICKED(IDC_COLOR_BAR_CLOSE, OnBnClickedClose)
END_MESSAGE_MAP()

CSetColorBar::CSetColorBar(CWnd* parent) : CDialog(IDD_SET_COLOR_BAR, parent) {}

void CSetColorBar::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_RANGE_MAX_PRESSURE, m_maxPressure);
    DDX_Control(dx, IDC_RANGE_BASELINE, m_baseline);
    DDX_Control(dx, IDC_RANGE_MAX_IMPEDANCE, m_maxImpedance);
    DDX_Control(dx, IDC_RANGE_IMPEDANCE_BASELINE, m_impedanceBaseline);
    DDX_Text(dx, IDC_RANGE_MAX_PRESSURE_TEXT, m_maxPressureText);
    DDX_Text(dx, IDC_RANGE_BASELINE_TEXT, m_baselineText);
    DDX_Text(dx, IDC_RANGE_MAX_IMPEDANCE_TEXT, m_maxImpedanceText);
    DDX_Text(dx, IDC_RANGE_IMPEDANCE_BASELINE_TEXT, m_impedanceBaselineText);
}

BOOL CSetColorBar::OnInitDialog()
{
    CDialog::OnInitDialog();
    const struct {
        CSliderCtrl* slider;
        int low, high, page, start;
    } bars[4] = {{&m_maxPressure, 50, 500, 10, 180},
                 {&m_baseline, -100, 20, 2, -10},
                 {&m_maxImpedance, 500, 2000, 20, 1000},
                 {&m_impedanceBaseline, 10, 450, 5, 100}};
    // The range goes in before the position because a trackbar clamps its position to the current
    // range: with the default 0 to 100, a start of 180 would end up as 100 and -10 as 0.
    for (const auto& bar : bars) {
        bar.slider->SetRange(bar.low, bar.high, FALSE);
        bar.slider->SetPos(bar.start);
        bar.slider->SetPageSize(bar.page);
    }
    if (!LoadSaveDisplaySettings(1)) {
        hrmdisplaystruct defaults;
        defaults.catheterShown = defaults.catheterLiveValues = true;
        defaults.colourWord = 0x00FFFFFF;
        defaults.dciShown = false;
        defaults.impedanceMaximum = 2000;
        defaults.impedanceBaseline = 100;
        g_hrmDisplay = defaults;
    }
    // These replace the start positions from the table. A stored value outside a trackbar's range
    // is clamped, so a maximum pressure of 600 shows as 500.
    m_maxPressure.SetPos(g_hrmDisplay.maximumPressure);
    m_baseline.SetPos(g_hrmDisplay.baseline);
    m_maxImpedance.SetPos(g_hrmDisplay.impedanceMaximum);
    m_impedanceBaseline.SetPos(g_hrmDisplay.impedanceBaseline);
    ShowPositions();
    return TRUE;
}

void CSetColorBar::ShowPositions()
{
    m_maxPressureText.Format("%d", m_maxPressure.GetPos());
    m_baselineText.Format("%d", m_baseline.GetPos());
    m_maxImpedanceText.Format("%d", m_maxImpedance.GetPos());
    m_impedanceBaselineText.Format("%d", m_impedanceBaseline.GetPos());
    UpdateData(FALSE);
}

// One handler serves all four trackbars, so the message's arguments are ignored and every position
// is read again. The labels follow even when no topography window is registered.
void CSetColorBar::OnHScroll(UINT, UINT, CScrollBar*)
{
    ShowPositions();
    scloud* window = g_cloudChildParent;
    if (!window)
        return;
    window->m_pressureMax = m_maxPressure.GetPos();
    window->m_pressureMin = m_baseline.GetPos();
    window->m_impedanceMax = m_maxImpedance.GetPos();
    window->m_impedanceMin = m_impedanceBaseline.GetPos();
    window->DrawLegend();
    window->RedrawShownPage();
}

void CSetColorBar::OnBnClickedClose()
{
    g_hrmDisplay.maximumPressure = m_maxPressure.GetPos();
    g_hrmDisplay.baseline = m_baseline.GetPos();
    g_hrmDisplay.impedanceMaximum = m_maxImpedance.GetPos();
    g_hrmDisplay.impedanceBaseline = m_impedanceBaseline.GetPos();
    g_hrmDisplay.colourWord = 0;
    LoadSaveDisplaySettings(0);
    OnCancel();
}

BOOL CSetColorBar::LoadSaveDisplaySettings(int mode)
{
    return SerializeRhmSettingsFile(mode != 0, FALSE);
}
