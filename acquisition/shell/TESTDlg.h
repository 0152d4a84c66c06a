#pragma once
// The main window of the acquisition program: start-up, the settings it reads, the patient
// and study lists over the database members it takes over, and the teardown that ends the
// process.
#include "acquisition/shell/About.h"
#include "acquisition/shell/Cbutton.h"
#include "acquisition/shell/Cchildlg.h"
#include "acquisition/shell/Cdata.h"
#include "acquisition/shell/PatientQuery.h"
#include "acquisition/shell/TESTDlgDatabase.h"
#include "acquisition/shell/TrueColorToolBar.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/CStatusBar.h"

class CDrawDlg;

class CTESTDlg : public CDialog, public CTESTDlgDatabase {
public:
    explicit CTESTDlg(CWnd* parent = nullptr);
    ~CTESTDlg() override;

    // Start-up (TESTDlg.cpp).
    void InitPaths();
    void CreateFonts();
    void CreateFolder(const CString& path);
    void UpdateCaption();
    CString LoadHospitalInfo();
    CString GetFileVersion();
    // Hidden pressure channels of a study just read take the mean of their neighbours.
    void InterpolateHiddenChannels();
    // The solid-state parameters of the catheter model from CPFile (TESTDlgSolidTable.cpp).
    static BOOL LoadSolidCatheterTable(const CString& model);

    // Settings files (TESTDlgSettings.cpp).
    BOOL LoadRhmSettings(BOOL load);
    BOOL LoadSystemSetup(BOOL load);
    void LoadHisFlag();
    void LoadCatheterScanFlag();

    // Lists (TESTDlgLists.cpp).
    void InitPatientList();
    void InitStudyList();
    void RefreshPatients();
    void QueryPatients(const CPatientQuery& query);
    void QueryStudies(const CString& patientId);
    void StartHisClient();

    BOOL PreTranslateMessage(MSG* msg) override;

    CMenu m_menu;
    CTrueColorToolBar m_toolBar;
    CStatusBar m_statusBar;
    Cchildlg* m_newStudyObject = nullptr;
    Cbutton* m_searchObject = nullptr;
    // Made at start-up with this window as its parent, never shown; each examination runs a
    // window of its own from the new-study panel.
    CDrawDlg* m_drawDlgObject = nullptr;
    int m_windowWidth = 0;
    int m_windowHeight = 0;
    CRect m_clientRect;
    CString m_programPath;
    HICON m_hIcon;  // icon 128
    Cchildlg m_newStudyPanel;
    Cbutton m_searchPanel;
    // The record-count panels: texts in statics 1053 and 1052.
    Cdata m_patientCountPanel;
    CDialog m_studyCountPanel;
    CListCtrl m_patientList;
    CListCtrl m_studyList;
    CAbout m_about{this};

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void DoDataExchange(CDataExchange* dx) override;

    afx_msg void OnPaint();
    afx_msg HCURSOR OnQueryDragIcon() { return static_cast<HCURSOR>(m_hIcon); }
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg BOOL OnToolTipText(UINT id, NMHDR* header, LRESULT* result);
    afx_msg void OnPatientListClick(NMHDR* header, LRESULT* result);
    afx_msg void OnStudyListDblClk(NMHDR* header, LRESULT* result);
    afx_msg void OnListCustomDraw(NMHDR* header, LRESULT* result);

    // Commands of the menu and the tool bar (TESTDlgCommands.cpp).
    afx_msg void OnPatientManagement();
    afx_msg void OnDoctorManagement();
    afx_msg void OnCatheterEntry();
    afx_msg void OnPatientEntryButton();
    afx_msg void OnEsophagealExam();
    afx_msg void OnAnorectalExam();
    afx_msg void OnViewHardwareInterface();
    afx_msg void OnSolidChannelMask();
    afx_msg void OnSettings();
    afx_msg void OnCustomerInfo();
    afx_msg void OnAbout();
    afx_msg void OnHelp();
    afx_msg void OnExit();
    afx_msg void OnExamMenuItem(UINT id);

    DECLARE_MESSAGE_MAP()

private:
    BOOL CreateStatusBar();
    BOOL CreateToolBar();
    void LayOutPanels();
    // Fills the list from the query's rows, at most `columns` fields of each (all of them
    // when -1); the number of rows, -1 when the query did not open.
    int FillList(CListCtrl& list, const CPatientQuery& query, int columns);
    void ShowPatientCount(int count);
    void TerminateSelf();
    // Checks the chosen catheter's study type against the examination asked for.
    void StartExam(const char* studyType, const char* otherType, const char* wrongCatheterText,
                   const char* chooseText);
    void StartDeviceTool(const char* file);
};
