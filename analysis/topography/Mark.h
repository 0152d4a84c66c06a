#pragma once
// The mark-kind chooser: a modeless window listing the mark kinds of the study type; the kind
// chosen arms mark placing for the next click in the topography window.
#include "platform/ui/CDialog.h"
#include "platform/ui/CListBox.h"

class Mark : public CDialog {
public:
    explicit Mark(CWnd* parent = nullptr);

    // Creates a chooser on the heap, shown beside the parent; it deletes itself when closed.
    static Mark* Open(CWnd* parent);

    CListBox m_kindList;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;

    afx_msg void OnClickedOk();
    afx_msg void OnDblclkMarkList();
    afx_msg void OnClickedCancel();

    DECLARE_MESSAGE_MAP()

private:
    void Choose();
};
