/*
 * Asks for a first and a last day and closes with IDOK only when they are in order. Both pickers
 * open on the day the dialog was constructed; a refused range leaves the dialog open for
 * correction.
 */
#include "libraries/patients/PatientExport.h"

#include "platform/ui/CDateTimeCtrl.h"
#include "resources/Folvane/resource.h"

BEGIN_MESSAGE_MAP(CPatientExport, CDialog)
    ON_BN_CLICKED(IDC_BUTTON_EXPORT, OnExport)
    ON_BN_CLICKED(IDC_BUTTON_CANCEL_EXPORT, OnCancelButton)
END_MESSAGE_MAP()

CPatientExport::CPatientExport(CWnd* parent)
    : CDialog(IDD_PATIENT_EXPORT, parent), m_startTime(CTime::GetCurrentTime()), m_endTime(m_startTime) {}

BOOL CPatientExport::OnInitDialog() {
    CDialog::OnInitDialog();
    for (UINT id : {IDC_DATE_START, IDC_DATE_END})
        if (auto* picker = static_cast<CDateTimeCtrl*>(GetDlgItem((int)id)))
            picker->SetTime(&m_startTime);
    return TRUE;
}

void CPatientExport::OnExport() {
    if (auto* picker = static_cast<CDateTimeCtrl*>(GetDlgItem(IDC_DATE_START)))
        picker->GetTime(m_startTime);
    if (auto* picker = static_cast<CDateTimeCtrl*>(GetDlgItem(IDC_DATE_END)))
        picker->GetTime(m_endTime);
    // The pickers show days only.
    if (m_startTime.Format("%Y%m%d") > m_endTime.Format("%Y%m%d")) {
        // The yyyymmdd texts sort like the dates themselves, so 20240301 to 20240229 is refused,
        // while the same day twice passes whatever the times of day.
        MessageBox("开始日期不能大于截止日期", "信息提示", MB_OK | MB_ICONINFORMATION);
        return;
    }
    EndDialog(IDOK);
}

void CPatientExport::OnCancelButton() { EndDialog(IDCANCEL); }
