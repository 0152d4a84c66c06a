#pragma once
// The study view's tool panel: one button that runs the study view's study-open command.
#include "platform/ui/CDialog.h"

class CDrawToolBar : public CDialog {
public:
    explicit CDrawToolBar(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    afx_msg void OnOpenData();
    afx_msg void OnDestroy();

    DECLARE_MESSAGE_MAP()
};

// The study view that the panel's commands go to.
extern CWnd* g_drawToolBarParent;
