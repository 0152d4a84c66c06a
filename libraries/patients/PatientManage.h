#pragma once
// The patient dialog: the list of table Patient, a search by one column, and entry,
// change and deletion of patient records.
#include <vector>

#include "libraries/patients/FilteredEdit.h"
#include "libraries/patients/ReportCtrl.h"
#include "platform/db/Ado.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDialog.h"

class CPatientManage : public CDialog {
public:
    explicit CPatientManage(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;

    void LoadPatientList();
    void FillSearchFieldCombo();
    void EnableInputFields(BOOL enable);
    // −1 for an empty query or a database error (shown), 1 when the query yields a row, else 0.
    int CheckPatientExists(const CString& query, const CString& patientId);

    static bool IsValidInputChar(BYTE c, BOOL asciiOnly);
    static bool ContainsInvalidChar(const char* text, BOOL asciiOnly);
    static bool IsLeapYear(int year);
    // The age on today's date: whole years from 3 years on (yearsMode TRUE), else months.
    static int CalcAgeFromBirthDate(int year, int month, int day, BOOL& yearsMode);
    bool IsInfantRecord() const;

    CReportCtrl m_patientList;
    CComboBox m_searchFieldCombo;
    CString m_patientId;
    CString m_patientName;
    int m_age = 0;
    CString m_height;
    CString m_contact;
    CString m_address;
    CString m_remark;
    CString m_inpatientNo;
    CString m_outpatientNo;
    CString m_sex;
    CString m_weight;
    CString m_married;
    CString m_complaint;
    CString m_keyword;
    CString m_searchField;
    CString m_registerDate;
    BOOL m_modifyMode = FALSE;
    CButton* m_infantCheck = nullptr;
    CString m_birthDate;
    CString m_department;
    CString m_bedNumber;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    afx_msg void OnSearch();
    afx_msg void OnClickPatientList(NMHDR* header, LRESULT* result);
    afx_msg void OnDblclkPatientList(NMHDR* header, LRESULT* result);
    afx_msg void OnNew();
    afx_msg void OnModify();
    afx_msg void OnSave();
    afx_msg void OnDelete();
    afx_msg void OnCloseButton();
    afx_msg void OnClose();
    afx_msg void OnKillfocusBirthDate();
    afx_msg void OnInfantCheck();
    afx_msg void OnStatistics();

    DECLARE_MESSAGE_MAP()

private:
    // Opens g_pRecordset on a statement with bound values and lists its rows; FALSE on a
    // database error, which is shown.
    BOOL QueryPatients(const CString& sql, const std::vector<_variant_t>& values);
    void FillRecordFromRow(int row);
    void SetInfantState(bool infant);
    void EnableButton(UINT id, BOOL enable);
    // The record's checks in the order they are refused; TRUE when all pass.
    BOOL CheckRecord();
    void UpdateRecord();
    void InsertRecord();
    // A statement with bound values on the caller's connection.
    static void Execute(const CString& sql, const std::vector<_variant_t>& values);
    static _CommandPtr Command(const CString& sql, const std::vector<_variant_t>& values);
    void ShowError(const char* format, const _com_error& e, const char* caption);
    void ShowSaveError(const _com_error& e);
    // A box with the caption "信息提示".
    void Inform(const char* text);

    CFilteredEdit m_patientIdEdit;
    CFilteredEdit m_patientNameEdit;
};
