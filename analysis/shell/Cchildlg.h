#pragma once
// The navigation panel "系统操作导航" at the side of the main window: the chosen patient, the
// exam item, the catheter chosen through the catheter library and loaded from the catheter
// tables, and the start of an examination.
#include "analysis/studyview/DrawDlg.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CDialog.h"

class Cchildlg : public CDialog {
public:
    explicit Cchildlg(CWnd* parent = nullptr);

    // Loads the catheter's channel layout from the catheter tables into the study model.
    BOOL LoadCatheter(int catheterId);
    // -1 when the scan mode is off, else the number of studies recorded with the code.
    int CheckCatheterUseCount(const CString& catheterCode);

    CDrawDlg m_studyView;     // the study view of an examination
    CString m_patientNo;      // 1049
    CString m_patientName;    // 1050
    CString m_patientGender;  // not shown
    CString m_examItem = "液态-食管测压";  // 1051
    CString m_catheterText;   // 1093
    CButton m_startButton;    // 1000

    afx_msg void OnSelchangeExamItem();
    afx_msg void OnSelectCatheter();
    afx_msg void OnStartExam();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override {}
    void OnCancel() override {}

    afx_msg void OnExitSizeMove();

    DECLARE_MESSAGE_MAP()

private:
    // g_perfusionType and g_testType from the exam item; FALSE when either is empty.
    BOOL SplitExamItem();
    void SetStatusPane(int pane, const CString& text);
    static int LoadChosenCatheter(int catheterId);
};
