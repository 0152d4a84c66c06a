#pragma once
// The analysed-regions dialog: one check box for each of the four region flags.
#include "platform/ui/CDialog.h"

// Set to 1 each time the topography window opens.
extern int g_analysePartUes;
extern int g_analysePartBody;
extern int g_analysePartLes;
extern int g_analysePartGastric;

class CAnalysisPart : public CDialog {
public:
    explicit CAnalysisPart(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;

    afx_msg void OnClickedOk();
    afx_msg void OnClickedCancel();

    DECLARE_MESSAGE_MAP()
};
