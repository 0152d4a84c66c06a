#pragma once
// The catheter-position dialog: the catheter's mark at the nostril or the anus, in cm.
#include "platform/ui/CDialog.h"

class setcolor : public CDialog {
public:
    explicit setcolor(CWnd* parent = nullptr);

    CString m_prompt;     // static 1108
    float m_depth = 0.0f;
    CString m_depthText;  // edit 1021

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;

    afx_msg void OnConfirm();
    afx_msg void OnCancelButton();

    DECLARE_MESSAGE_MAP()
};
