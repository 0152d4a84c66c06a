#pragma once
// The patient search panel above the patient list: a field of table Patient (or the
// examining doctor), a value and an optional registration-date range make the patient query
// that the main window runs.
#include "acquisition/shell/PatientQuery.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDialog.h"

class CTESTDlg;

class Cbutton : public CDialog {
public:
    explicit Cbutton(CWnd* parent = nullptr);

    // Fills the field chooser with "检查医生" and the columns of the patient query.
    void FillFieldCombo();
    // The query of the controls; FALSE (after the refusal's message) when none can be made.
    BOOL BuildSearchQuery(CPatientQuery& query);

    CComboBox m_fieldCombo;  // 1077
    CString m_fieldName;
    CString m_searchValue;   // edit 1013
    // The window that runs the queries and starts the hospital-information client.
    CTESTDlg* m_mainWindow = nullptr;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override {}
    void OnCancel() override {}

    afx_msg void OnSearch();
    afx_msg void OnFieldSelChange();
    afx_msg void OnRefresh();
    afx_msg void OnHisInterface();

    DECLARE_MESSAGE_MAP()
};
