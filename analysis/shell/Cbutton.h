#pragma once
// The patient query panel above the main window's patient list: a field, a keyword and an
// optional registration-date range give the patient statement the main window lists.
#include <vector>

#include "platform/db/Ado.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDialog.h"

class Cbutton : public CDialog {
public:
    explicit Cbutton(CWnd* parent = nullptr);

    // Fills the field list with "检查医生" and the patient columns (after the database opened).
    void LoadQueryFields();
    static BOOL GetFieldName(const _RecordsetPtr& recordset, int index, CString& name);
    // The number of columns of an open recordset, 0 when it is empty.
    static int GetFieldCount(const _RecordsetPtr& recordset);
    // The statement of the controls' query with its values; FALSE after a message when the
    // query cannot run.
    BOOL BuildQuery(CString& statement, std::vector<_variant_t>& values);

    CComboBox m_fieldCombo;  // 1077
    CString m_field;
    CString m_keyword;  // 1013

    afx_msg void OnQuery();
    afx_msg void OnSelchangeField();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override {}
    void OnCancel() override {}

    DECLARE_MESSAGE_MAP()
};
