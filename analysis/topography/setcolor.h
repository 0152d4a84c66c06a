#pragma once
// The catheter-depth dialog: the catheter mark at the nostril or the anus, in cm.
#include "platform/ui/CDialog.h"

class setcolor : public CDialog {
public:
    explicit setcolor(CWnd* parent = nullptr);

    CString m_prompt;
    float m_depth = 0;
    CString m_depthText;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    afx_msg void OnBnClickedOk();
    afx_msg void OnBnClickedCancel();

    DECLARE_MESSAGE_MAP()
};
