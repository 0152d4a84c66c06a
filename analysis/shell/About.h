#pragma once
// The main window's About box: release and full version, the company and rights lines, and
// the hand-over to the outside updater.
#include "platform/ui/CDialog.h"

class CAbout : public CDialog {
public:
    explicit CAbout(CWnd* parent = nullptr);

    afx_msg void OnClickedOk();
    afx_msg void OnUpdateProgram();

protected:
    BOOL OnInitDialog() override;

    DECLARE_MESSAGE_MAP()
};
