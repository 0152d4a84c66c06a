#pragma once
// The mark-set view "标记设置管理": the oesophageal or the anorectal mark names.
#include "platform/ui/CDialog.h"
#include "platform/ui/CListCtrl.h"

class CMarkSetDlg : public CDialog {
public:
    explicit CMarkSetDlg(CWnd* parent = nullptr);

    CListCtrl m_list;  // 1105, built at start
    CString m_markName = "1";

    afx_msg void OnEsophagealMarks();
    afx_msg void OnAnorectalMarks();
    afx_msg void OnClickedOk();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    DECLARE_MESSAGE_MAP()

private:
    void ListNames(const char* const* names, int count);
};
