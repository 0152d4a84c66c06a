#pragma once
// The constant-pressure dialog "恒压设置": the check pressure of the water tank in kPa,
// kept in g_tankPressure[0] and PreSetup0001.0.
#include "platform/ui/CDialog.h"

class CPressureSet : public CDialog {
public:
    static constexpr int kHighestPressure = 150;

    explicit CPressureSet(CWnd* parent = nullptr);

    // The file PreSetup0001.0: one int, the check pressure.
    static BOOL SerializePressureSetup(BOOL load);

    BOOL PreTranslateMessage(MSG* msg) override;

    CString m_tankPressureText = "80";  // edit 1013

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    afx_msg void OnClickedOk();

    DECLARE_MESSAGE_MAP()
};
