#pragma once
// The channel display dialog "通道标记显示设置...": a ticked row per pressure channel with
// its distance from the nostril or anus and its position; OK shows the ticked channels only.
#include "platform/ui/CDialog.h"
#include "platform/ui/CListCtrl.h"

// The report list with check boxes over the client area of a dialog, less its button strip.
void CreateCheckList(CDialog& dialog, CListCtrl& list);

class DisplaySetup : public CDialog {
public:
    explicit DisplaySetup(CWnd* parent = nullptr);

    void FillChannelList();

    CListCtrl m_list;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

    DECLARE_MESSAGE_MAP()
};
