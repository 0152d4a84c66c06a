#pragma once
// The channel display dialog: a check list of the pressure channels with distance, position
// and state; OK sets which channels are drawn.
#include "platform/ui/CDialog.h"
#include "platform/ui/CListCtrl.h"

class DisplaySetup : public CDialog {
public:
    explicit DisplaySetup(CWnd* parent = nullptr);

    void FillChannelList();

    CListCtrl m_list;

protected:
    BOOL OnInitDialog() override;

    afx_msg void OnBnClickedOk();

    DECLARE_MESSAGE_MAP()
};
