#pragma once
// The form "分析设定" of the acquisition window. The analysis runs in the analysis program,
// which keeps these settings; here the form is shown and nothing is loaded or stored.
#include "platform/ui/CDialog.h"

class CAnalysisDlg : public CDialog {
public:
    explicit CAnalysisDlg(CWnd* parent = nullptr);

protected:
    afx_msg void OnDefaults();

    DECLARE_MESSAGE_MAP()
};
