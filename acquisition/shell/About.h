#pragma once
// The About box: product, version, company and rights lines, the version texts the devices
// report as they arrive, and the start of the updater Skyrrow.
#include "platform/ui/CDialog.h"

class CAbout : public CDialog {
public:
    explicit CAbout(CWnd* parent = nullptr);

    CString m_productText;  // static 1126
    CString m_versionText;  // static 1127
    CString m_rightsText;   // static 1129
    CString m_deviceText;   // static 1130

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnDestroy();
    afx_msg void OnUpdate();

    DECLARE_MESSAGE_MAP()
};
