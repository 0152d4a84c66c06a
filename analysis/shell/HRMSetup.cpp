/*
 * Edits three groups of display settings that are stored separately: OK takes the sliders, the
 * display boxes and the channel spacing into g_hrmDisplay and its file, while the isobar and
 * general groups have a save button each. Cancel therefore does not undo a group already saved,
 * nor a DCI colour already chosen. On opening, the stored values are loaded into the globals first
 * and the controls are set from them. The slider texts are derived from the thumbs and are never
 * read back as input.
 */
#include "analysis/shell/HRMSetup.h"

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/shell/ShellSettings.h"
#include "analysis/topography/scloud.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CColorDialog.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/MessageBox.h"
#include "resources/Velcora/resource.h"

BEGIN_MESSAGE_MAP(CHRMSetup, CDialog)
    ON_WM_HSCROLL()
    ON_WM_CTLCOLOR()
    ON_BN_CLICKED(IDOK, OnClickedOk)
    ON_BN_CLICKED(IDC_TIME_LINES, OnTimeLines)
    ON_BN_CLICKED(IDC_PRESSURE_SCHEMATIC, OnPressureSchematic)
    ON_BN_CLICKED(IDC_SAVE_ISOBARS, OnSaveIsobars)
    ON_BN_CLICKED(IDC_DCI_COLOUR, OnDciColor)
    ON_BN_CLICKED(IDC_SAVE_GENERAL, OnSaveGeneral)
END_MESSAGE_MAP()

CHRMSetup::CHRMSetup(CWnd* parent) : CDialog(IDD_HRM_SETUP, parent)
{
}

BOOL CHRMSetup::SerializeRhmSettings(BOOL load)
{
    return SerializeRhmSettingsFile(load, FALSE);
}

void CHRMSetup::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_MAX_PRESSURE, m_maxPressureSlider);
    DDX_Control(dx, IDC_BASELINE, m_baselineSlider);
    DDX_Text(dx, IDC_MAX_PRESSURE_TEXT, m_maxPressureText);
    DDX_Text(dx, IDC_BASELINE_TEXT, m_baselineText);
}

// The dialog's own defaults when the file is missing; the impedance fields keep their values.
void CHRMSetup::SetDialogDefaults()
{
    // Unlike SetDefaultRhmSettings, this turns the mark window off; a general file loaded later in
    // OnInitDialog can still set that flag.
    hrmdisplaystruct& h = g_hrmDisplay;
    h.timeLines = false;
    h.maximumPressure = 150;
    h.baseline = 0;
    h.catheterShown = h.catheterLiveValues = true;
    h.pressureSchematic = h.pressureCurve = h.pressureColourBand = true;
    h.colourWord = 0x00FFFFFF;
    h.dciShown = h.ciShown = h.evenSpacing = h.view3D = false;
    h.anoContinuous = true;
    g_showMarkWindow = false;
}

BOOL CHRMSetup::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The ranges are set before the positions, because a slider holds its position within its
    // range. The positions given here are provisional and are replaced once the settings are
    // loaded.
    m_maxPressureSlider.SetRange(50, 500);
    m_maxPressureSlider.SetPos(180);
    m_maxPressureSlider.SetTicFreq(10);
    // The lower limit ends at 20 and the upper one starts at 50, so the pressure range always
    // spans at least 30 and cannot be inverted.
    m_baselineSlider.SetRange(-100, 20);
    m_baselineSlider.SetPos(-10);
    m_baselineSlider.SetTicFreq(2);
    if (!SerializeRhmSettings(TRUE))
        SetDialogDefaults();

    const hrmdisplaystruct& h = g_hrmDisplay;
    // This table and the one in OnClickedOk must name the same boxes: a box listed only here would
    // lose its change on OK, and one listed only there would overwrite its setting with an
    // unloaded state.
    const std::pair<UINT, bool> checks[] = {
        {IDC_TIME_LINES, h.timeLines},
        {IDC_PRESSURE_SCHEMATIC, h.pressureSchematic},
        {IDC_COLOUR_BAND, h.pressureColourBand},
        {IDC_PRESSURE_CURVE, h.pressureCurve},
        {IDC_SHOW_CATHETER, h.catheterShown},
        {IDC_CATHETER_LIVE, h.catheterLiveValues},
        {IDC_VIEW_3D, h.view3D},
        {IDC_SHOW_DCI, h.dciShown},
        {IDC_SHOW_CI, h.ciShown},
        {IDC_ANO_CONTINUOUS, h.anoContinuous},
    };
    for (const auto& [id, on] : checks)
        CheckDlgButton(id, on ? BST_CHECKED : BST_UNCHECKED);
    // Called directly to enable or disable the two dependent boxes; it reads the schematic box, so
    // it has to follow the loop above.
    OnPressureSchematic();
    CheckRadioButton(IDC_EVEN_SPACING, IDC_REAL_SPACING, h.evenSpacing ? IDC_EVEN_SPACING : IDC_REAL_SPACING);
    m_maxPressureSlider.SetPos(h.maximumPressure);
    m_baselineSlider.SetPos(h.baseline);
    // Comes after the final positions, since the texts are taken from the thumbs.
    ShowSliderValues();

    if (m_dataDeal.SerializeIsoBarParams(TRUE)) {
        // Boxes are only ever set here, never cleared, so an isobar that is off relies on the box
        // starting unchecked.
        if (g_showIsobar30 == 1)
            CheckDlgButton(IDC_ISOBAR_30, BST_CHECKED);
        if (g_showIsobar20 == 1)
            CheckDlgButton(IDC_ISOBAR_20, BST_CHECKED);
    }
    // Without the general file, its boxes keep the state they have in the template.
    if (!m_dataDeal.SerializeGeneralParams(TRUE))
        return TRUE;
    CheckDlgButton(IDC_ANALYSIS_MARKS, g_analysisMarksOption ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_MOUSE_TRACK, g_mouseTrackLine ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_TEMPERATURE_LINE, g_showTemperatureLine ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_MARK_WINDOW, g_showMarkWindow ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CHRMSetup::ShowSliderValues()
{
    // The position is read from the slider and not from the scroll message, so one method serves
    // both sliders and the first display.
    m_maxPressureText.Format("%d", m_maxPressureSlider.GetPos());
    m_baselineText.Format("%d", m_baselineSlider.GetPos());
    UpdateData(FALSE);
}

// Only the value texts follow the thumbs here; no topography window owns this dialog.
void CHRMSetup::OnHScroll(UINT code, UINT position, CScrollBar* bar)
{
    ShowSliderValues();
    // Opened from a topography window: its picture follows the range while the thumb moves
    // (and keeps it after Cancel, which stores nothing).
    if (auto* window = dynamic_cast<scloud*>(m_pParentWnd)) {
        // Both limits are set before the legend and the page are drawn, so that the two show the
        // same range. They go into the window only; g_hrmDisplay waits for OK.
        window->m_pressureMax = m_maxPressureSlider.GetPos();
        window->m_pressureMin = m_baselineSlider.GetPos();
        window->DrawLegend();
        if (window->m_cloudPage)
            window->RedrawShownPage();
    }
    CDialog::OnHScroll(code, position, bar);
}

// A click needs no action, because OnClickedOk reads the box.
void CHRMSetup::OnTimeLines()
{
}

void CHRMSetup::OnPressureSchematic()
{
    // Disabling a box does not clear it: colour band and curve keep their checks while the
    // schematic is off, and OK stores them as they are.
    const BOOL on = IsDlgButtonChecked(IDC_PRESSURE_SCHEMATIC) == BST_CHECKED;
    GetDlgItem(IDC_COLOUR_BAND)->EnableWindow(on);
    GetDlgItem(IDC_PRESSURE_CURVE)->EnableWindow(on);
}

void CHRMSetup::OnClickedOk()
{
    hrmdisplaystruct& h = g_hrmDisplay;
    h.maximumPressure = m_maxPressureSlider.GetPos();
    h.baseline = m_baselineSlider.GetPos();
    // The pointers lead straight into g_hrmDisplay, so the loop below changes the live settings
    // before the file is written.
    const std::pair<UINT, bool*> checks[] = {
        {IDC_TIME_LINES, &h.timeLines},
        {IDC_ANO_CONTINUOUS, &h.anoContinuous},
        {IDC_PRESSURE_SCHEMATIC, &h.pressureSchematic},
        {IDC_COLOUR_BAND, &h.pressureColourBand},
        {IDC_PRESSURE_CURVE, &h.pressureCurve},
        {IDC_SHOW_CATHETER, &h.catheterShown},
        {IDC_VIEW_3D, &h.view3D},
        {IDC_CATHETER_LIVE, &h.catheterLiveValues},
        {IDC_SHOW_DCI, &h.dciShown},
        {IDC_SHOW_CI, &h.ciShown},
    };
    for (const auto& [id, field] : checks)
        *field = IsDlgButtonChecked(id) == BST_CHECKED;
    // If neither button is chosen, the former spacing stays.
    if (IsDlgButtonChecked(IDC_EVEN_SPACING))
        h.evenSpacing = true;
    else if (IsDlgButtonChecked(IDC_REAL_SPACING))
        h.evenSpacing = false;
    // Every OK resets this word to 0, whatever was loaded or set by SetDialogDefaults.
    h.colourWord = 0;
    SerializeRhmSettings(FALSE);
    EndDialog(IDOK);
}

void CHRMSetup::OnSaveIsobars()
{
    // The globals change before the store, so the new choice already holds in the running program
    // when the message appears.
    g_showIsobar30 = IsDlgButtonChecked(IDC_ISOBAR_30) == BST_CHECKED ? 1 : 0;
    g_showIsobar20 = IsDlgButtonChecked(IDC_ISOBAR_20) == BST_CHECKED ? 1 : 0;
    if (m_dataDeal.SerializeIsoBarParams(FALSE))
        AfxMessageBox("云图等压线显示设置成功！");
    else
        AfxMessageBox("云图等压线显示设置失败,请联系管理员!");
}

void CHRMSetup::OnDciColor()
{
    // The chooser starts from a fixed light grey (204 for red, green and blue), not from the
    // present DCI colour.
    CColorDialog chooser(0xCCCCCC, 0, this);
    if (chooser.DoModal() != IDOK)
        return;
    g_dciColor = chooser.GetColor();
    // The repaint brings OnCtlColor into play, which gives the swatch its new colour.
    Invalidate();
}

void CHRMSetup::OnSaveGeneral()
{
    // These flags are set from the boxes first, because SerializeGeneralParams takes no values and
    // works on shared state. OK does not touch them, so changes here are lost without this button.
    g_analysisMarksOption = IsDlgButtonChecked(IDC_ANALYSIS_MARKS) == BST_CHECKED;
    g_mouseTrackLine = IsDlgButtonChecked(IDC_MOUSE_TRACK) == BST_CHECKED;
    g_showTemperatureLine = IsDlgButtonChecked(IDC_TEMPERATURE_LINE) == BST_CHECKED;
    g_showMarkWindow = IsDlgButtonChecked(IDC_MARK_WINDOW) == BST_CHECKED;
    if (m_dataDeal.SerializeGeneralParams(FALSE))
        AfxMessageBox("常规设置显示设置成功！");
    else
        AfxMessageBox("常规设置显示设置失败,请联系管理员!");
}

HBRUSH CHRMSetup::OnCtlColor(CDC* dc, CWnd* control, UINT kind)
{
    HBRUSH brush = CDialog::OnCtlColor(dc, control, kind);
    // The colours are set after the base call so that they replace any it has set. Only the
    // background behind the swatch's text takes the DCI colour; the rest is filled with the base
    // brush. The null test covers a call without a control.
    if (control && control->GetDlgCtrlID() == IDC_DCI_SWATCH) {
        dc->SetTextColor(RGB(0, 0, 0));
        dc->SetBkColor(g_dciColor);
    }
    return brush;
}
