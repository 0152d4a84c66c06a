#pragma once
#include "platform/ui/CDialog.h"

// The performance dialog "系统性能评估": vents the gas tank and shows both tank pressures.
class CHardwareP : public CDialog {
public:
    explicit CHardwareP(CWnd* parent = nullptr);

    CString m_gasTankText;    // 1090
    CString m_waterTankText;  // 1089

    afx_msg void OnVentGasTank();
    afx_msg void OnEvaluate();
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnDestroy();

protected:
    void DoDataExchange(CDataExchange* dx) override;

    DECLARE_MESSAGE_MAP()
};
