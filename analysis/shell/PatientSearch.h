#pragma once
// The patient search dialog of the study move: the 50 newest patients, a search by one
// field, and a double click that picks the patient the study moves to.
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CListCtrl.h"

class CPatientSearch : public CDialog {
public:
    explicit CPatientSearch(CWnd* parent = nullptr);

    void LoadFieldCombo();
    void InitResultList();
    void LoadTop50();
    static void ClearMoveTarget();

    CListCtrl m_list;        // 1091
    CComboBox m_fieldCombo;  // 1127
    CString m_value;         // 1128
    CString m_field;

    afx_msg void OnClickedOk();
    afx_msg void OnDblclkResultList(NMHDR* header, LRESULT* result);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    DECLARE_MESSAGE_MAP()

private:
    // Fills the list from the open recordset, at most `columns` fields per row.
    void FillRows(int columns);
};
