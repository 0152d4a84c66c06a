#pragma once
// The airtightness test "气密性检测": vent, pressurise and hold the water and gas tanks on a
// one-second timer and tell whether each holds its pressure.
#include <ctime>

#include "platform/ui/CDialog.h"

class CHardwaredig : public CDialog {
public:
    explicit CHardwaredig(CWnd* parent = nullptr);

    time_t m_stepStart = 0;
    CString m_countdownText = "0";  // 1081
    CString m_waterTankText = "0";  // 1082
    CString m_gasTankText = "0";    // 1083
    int m_waterTankAtHold = 0;
    int m_gasTankAtHold = 0;
    CString m_conclusion;           // 1084

    afx_msg void OnStartTest();
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);
    afx_msg void OnDestroy();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    DECLARE_MESSAGE_MAP()
};
