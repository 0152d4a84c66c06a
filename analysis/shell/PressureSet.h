#pragma once
// The constant-pressure setting "恒压设置": the water-tank pressure in kPa, 0 to 100, kept in
// g_tankPressure and in PreSetup0001.0.
#include "platform/ui/CDialog.h"

class CPressureSet : public CDialog {
public:
    explicit CPressureSet(CWnd* parent = nullptr);

    // Loads (load set) or stores g_tankPressure; FALSE when there is no file to load.
    BOOL SerializePressureSetup(BOOL load);

    CString m_tankPressureText = "80";  // 1013

    afx_msg void OnClickedOk();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    DECLARE_MESSAGE_MAP()
};
