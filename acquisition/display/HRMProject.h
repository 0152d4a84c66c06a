#pragma once
// The mark options dialog "HRM选项...": the marks placed so far, each ticked when its result
// record is to be used.
#include "platform/ui/CDialog.h"
#include "platform/ui/CListCtrl.h"

class HRMProject : public CDialog {
public:
    explicit HRMProject(CWnd* parent = nullptr);

    void FillOptionList();

    CListCtrl m_list;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

    DECLARE_MESSAGE_MAP()
};
