#pragma once
// The new-study panel docked at the left of the main window: the chosen patient.
#include "platform/ui/CDialog.h"

class Cchildlg : public CDialog {
public:
    explicit Cchildlg(CWnd* parent = nullptr);

    CString m_patientId;      // static 1049
    CString m_patientName;    // static 1050
    CString m_patientGender;  // not shown

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    DECLARE_MESSAGE_MAP()
};
