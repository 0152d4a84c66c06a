#pragma once
// The Bluetooth pairing dialog "蓝牙MAC地址配对管理": one of the senders the receiver found,
// or a typed five-character address. The result goes to g_pairingResult on OK.
#include "platform/ui/CDialog.h"

class BlueTooth : public CDialog {
public:
    static constexpr int kNoChoice = 100;

    explicit BlueTooth(CWnd* parent = nullptr);

    CString m_macText;
    int m_chosenIndex = kNoChoice;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    afx_msg void OnSelChangeMac();

    DECLARE_MESSAGE_MAP()
};
