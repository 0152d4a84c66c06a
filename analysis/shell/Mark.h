#pragma once
// The mark-kind chooser: a modeless window listing the mark kinds of the study type; the
// chosen kind arms the place-mark mode. The object deletes itself with its window.
#include "platform/ui/CDialog.h"
#include "platform/ui/CListBox.h"

class Mark : public CDialog {
public:
    explicit Mark(CWnd* parent = nullptr);

    CListBox m_kindList;  // 1028

    afx_msg void OnClickedOk();
    afx_msg void OnDblclkMarkList();
    afx_msg void OnClickedCancel();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;

    DECLARE_MESSAGE_MAP()
};
