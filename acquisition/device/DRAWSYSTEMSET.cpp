/*
 * Moves the recording options between the dialog's check boxes and the settings object.
 * SerializeSampleParams runs before the boxes are filled and again after OK has taken over their
 * states. Most options are members of the settings, while the unattended calibration and the
 * automatic preparation belong to the recording window and are handled apart.
 */
#include "acquisition/device/DRAWSYSTEMSET.h"

#include "acquisition/device/RecordingControl.h"
#include "acquisition/device/RecordingSettings.h"
#include "platform/ui/CButton.h"
#include "platform/ui/MessageBox.h"
#include "resources/Tarnisquesys/DeviceDialogIds.h"

namespace {

struct OptionBox {
    UINT id;
    BYTE CRecordingSettings::*option;
};

// Each row ties a check box to its option by member pointer. Opening and OK both loop over this
// table, so a row added here is shown and taken over without further code.
const OptionBox kBoxes[] = {
    {IDC_LOW_PRESSURE_WARNING, &CRecordingSettings::m_lowCheckPressureWarning},
    {IDC_VALVE_STATE_WARNING, &CRecordingSettings::m_valveStateWarning},
    {IDC_ABSOLUTE_TIME, &CRecordingSettings::m_showAbsoluteTime},
    {IDC_PAUSE_ENABLED, &CRecordingSettings::m_pauseEnabled},
    {IDC_AD_EXPORT, &CRecordingSettings::m_adExport},
};

} // namespace

BEGIN_MESSAGE_MAP(DRAWSYSTEMSET, CDialog)
    ON_BN_CLICKED(IDOK, OnBnClickedOk)
END_MESSAGE_MAP()

DRAWSYSTEMSET::DRAWSYSTEMSET(CRecordingSettings& settings, int saveOnStop, CWnd* parent)
    : CDialog(IDD_RECORDING_SETTINGS, parent), m_saveOnStop(saveOnStop), m_settings(settings)
{
}

BOOL DRAWSYSTEMSET::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_settings.SerializeSampleParams(true);
    // Any nonzero option shows as checked, and OK writes it back as 1.
    for (const OptionBox& box : kBoxes)
        CheckDlgButton(box.id, m_settings.*box.option ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_UNATTENDED_CALIBRATION, m_settings.m_window.m_unattendedCalibration ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_AUTO_PREP, m_settings.m_window.m_autoPrepEnabled ? BST_CHECKED : BST_UNCHECKED);
    CString decimals;
    decimals.Format("%d", m_settings.m_outputDecimals);
    SetDlgItemText(IDC_OUTPUT_DECIMALS, decimals);
    return TRUE;
}

void DRAWSYSTEMSET::OnBnClickedOk()
{
    auto checked = [this](UINT id) { return (BYTE)(IsDlgButtonChecked(id) == BST_CHECKED ? 1 : 0); };
    // The automatic preparation needs the unattended calibration. The test comes before any
    // assignment, so a refusal changes no option and leaves the dialog open for correction.
    if (checked(IDC_AUTO_PREP) && !checked(IDC_UNATTENDED_CALIBRATION)) {
        AfxMessageBox("水灌注前期准备自动化流程已开启，请同时选择高低位校准无人值守模式！");
        return;
    }
    for (const OptionBox& box : kBoxes)
        m_settings.*box.option = checked(box.id);
    m_settings.m_window.m_unattendedCalibration = checked(IDC_UNATTENDED_CALIBRATION);
    m_settings.m_window.m_autoPrepEnabled = checked(IDC_AUTO_PREP);
    CString decimals;
    GetDlgItemText(IDC_OUTPUT_DECIMALS, decimals);
    // Text that does not begin with a number gives 0.
    m_settings.m_outputDecimals = atoi(decimals);
    // Comes last, when all members hold the new values.
    m_settings.SerializeSampleParams(false, "Version 1.3");
    EndDialog(IDOK);
}
