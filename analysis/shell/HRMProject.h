#pragma once
// "查看检查操作标记": the study's selected marks with a check box each, which sets the events
// that take part in the analysis.
#include "platform/ui/CDialog.h"
#include "platform/ui/CListCtrl.h"

class HRMProject : public CDialog {
public:
    explicit HRMProject(CWnd* parent = nullptr);

    CListCtrl m_list;  // 1105, built at start

    afx_msg void OnClickedOk();

protected:
    BOOL OnInitDialog() override;

    DECLARE_MESSAGE_MAP()

private:
    // The analysed flag of the record of mark `mark` for the study type, null for other types.
    static bool* AnalysedFlag(int mark);
};
