#pragma once
// The patient search panel above the patient list: the field chooser of its queries.
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDialog.h"

class Cbutton : public CDialog {
public:
    explicit Cbutton(CWnd* parent = nullptr);

    // Fills the field chooser with "检查医生" and the columns of the patient query.
    void FillFieldCombo();

    CComboBox m_fieldCombo;  // 1077
    CString m_fieldName;
    CString m_searchValue;   // edit 1013

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override {}
    void OnCancel() override {}

    DECLARE_MESSAGE_MAP()
};
