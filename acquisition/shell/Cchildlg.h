#pragma once
// The new-study panel docked at the left of the main window: the chosen patient, the
// examination, the doctor and the catheter, and the start of the acquisition window.
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDialog.h"

class CStatusBar;

class Cchildlg : public CDialog {
public:
    explicit Cchildlg(CWnd* parent = nullptr);

    CString m_patientId;      // static 1049
    CString m_patientName;    // static 1050
    CString m_patientGender;  // not shown
    CString m_examChoice = "液态-食管测压";  // combo 1051
    CString m_catheterText;   // static 1093
    CString m_doctorName;     // combo 1112
    // The main window's status bar: pane 1 the examination, pane 2 the catheter.
    CStatusBar* m_statusBar = nullptr;

    // Fills the doctor combo from table Person; 0 when the query failed.
    int LoadDoctors();
    // The studies recorded with the catheter code: -1 with scan entry off.
    int CheckCatheterUses(const CString& code);
    // Turns the catheter into study-model state: 1 loaded, 0 failed; kPerfusionMismatch (after
    // its message) when the catheter's perfusion differs from the exam's, nothing of it taken.
    int LoadCatheter(int id);
    static constexpr int kPerfusionMismatch = -1;
    bool CheckSensorSpacing();

    afx_msg void OnStart();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override {}
    void OnCancel() override {}

    afx_msg void OnExamSelChange();
    afx_msg void OnDoctorSelChange();
    afx_msg void OnChooseCatheter();

    afx_msg void OnExitSizeMove();

    DECLARE_MESSAGE_MAP()

private:
    // The examination choice into g_perfusionType and g_testType.
    void SplitExamChoice();
    void SetStatusPane(int pane, const CString& text);
    BOOL ReadCatheterRows(int id, const char* kind, int count, int direction);
    // Runs the acquisition window modally on the chosen catheter.
    void RunAcquisitionWindow();

    CComboBox m_examCombo;
    CComboBox m_doctorCombo;
};
