#pragma once
// The main window of the analysis program: start-up, the patient and study lists over the
// one database connection, and shutdown, which ends the process.
#include <vector>

#include "analysis/engine/DataDeal.h"
#include "analysis/shell/About.h"
#include "analysis/shell/Cbutton.h"
#include "analysis/shell/Cchildlg.h"
#include "analysis/shell/Cdata.h"
#include "analysis/shell/Cdatapress.h"
#include "analysis/shell/PatientSearch.h"
#include "analysis/shell/TrueColorToolBar.h"
#include "platform/base/CStringArray.h"
#include "platform/db/Ado.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/CStatusBar.h"
#include "platform/ui/CToolBar.h"

class CTESTDlg : public CDialog {
public:
    explicit CTESTDlg(CWnd* parent = nullptr);
    ~CTESTDlg() override;

    // Start-up (TESTDlg.cpp).
    void CreateFonts();
    void InitPaths();
    void LoadHisSettings();
    void CreateDataFolders();
    // Settings files missing at start get their defaults stored, so the first-use
    // messages are shown once; a damaged file is left for the user to see.
    void StoreFirstUseSettings();
    void TerminateSelf();
    // Esc and Enter are swallowed, so neither closes the window.
    BOOL PreTranslateMessage(MSG* msg) override;

    // Settings files and the caption (TESTDlgSettings.cpp).
    BOOL SerializeRhmSettings(BOOL load);
    void SetDefaultDisplaySettings();
    BOOL SerializeSysSetup(BOOL load);
    BOOL SerializeSampleParaSet(BOOL load, const CString& version);
    CString LoadHospitalInfo();
    CString GetProgramFileVersion();
    void UpdateCaption();

    // Study-file types (TESTDlgRegistry.cpp).
    void RegisterFileTypes();
    BOOL SetRegistryString(const char* keyPath, const char* valueName, const char* value);

    // Database and lists (TESTDlgLists.cpp).
    BOOL OpenDatabase();
    void InitPatientListColumns();
    void InitStudyListColumns();
    void LoadPatientList();
    void LoadStudyList(const CString& patientId);
    // A patient statement of the query panel with its bound values; empty does nothing.
    void ShowPatientRecords(const CString& statement, const std::vector<_variant_t>& parameters);

    // Opening a study (TESTDlgOpenStudy.cpp): with open 0 only the path of the selected study
    // (empty when not found); with open 1 the study is read and shown.
    CString OpenStudy(int open, CString& extension, CString& fileName);
    BOOL LoadStudyFile(const CString& path, const CString& extension, int solidHint);

    CString m_programPath;
    CString m_databasePath;
    BOOL m_hisSettingsMissing = FALSE;
    BOOL m_analysisParamsMissing = FALSE;
    BOOL m_diagnosisParamsMissing = FALSE;
    BOOL m_hospitalInfoMissing = FALSE;
    // Study data operations (TESTDlgData.cpp).
    CString GetNextOperationNumber();

    // The 3-D catheter matrix layout (TESTDlgMatrix.cpp); FALSE when the catheter tables
    // could not be read.
    BOOL Load3DCatheterMatrix();
    static void SplitString(const CString& text, char separator, CStringArray& pieces);

    HICON m_hIcon;  // icon 271
    CListCtrl m_patientList;
    CListCtrl m_studyList;
    CStatusBar m_statusBar;
    CTrueColorToolBar m_toolBar;
    Cdata m_recordCountPanel;
    Cdatapress m_studyCountPanel;
    Cbutton m_queryPanel{this};
    Cchildlg m_navigationPanel{this};
    CPatientSearch m_patientSearch{this};
    CAbout m_about{this};

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;

    afx_msg void OnPaint();
    afx_msg HCURSOR OnQueryDragIcon() { return static_cast<HCURSOR>(m_hIcon); }
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnDestroy();
    afx_msg BOOL OnToolTipText(UINT id, NMHDR* header, LRESULT* result);
    afx_msg void OnClickPatientList(NMHDR* header, LRESULT* result);
    afx_msg void OnClickStudyList(NMHDR* header, LRESULT* result);
    afx_msg void OnDblclkStudyList(NMHDR* header, LRESULT* result);
    afx_msg void OnCustomDrawList(NMHDR* header, LRESULT* result);

    // Menu, tool-bar and context-menu commands (TESTDlgCommands.cpp).
    afx_msg void OnPatientEntry();
    afx_msg void OnPatientEntryButton();
    afx_msg void OnDoctorEntry();
    afx_msg void OnCatheterEntry();
    afx_msg void OnEsophagealExam();
    afx_msg void OnAnorectalExam();
    afx_msg void OnDataMerge();
    afx_msg void OnDataBackup();
    afx_msg void OnSystemSetup();
    afx_msg void OnCustomerInfo();
    afx_msg void OnHelpDocument();
    afx_msg void OnExit();
    afx_msg void OnContextMenu(CWnd* window, CPoint point);
    afx_msg void OnUpdateAnalyzeData();
    afx_msg void OnOpenData();
    afx_msg void OnAbout();
    afx_msg void OnMarkSetup();
    afx_msg void OnExamProtocol();
    afx_msg void OnExamMenuItem(UINT id);
    afx_msg void OnQueryMenuItem();
    afx_msg void OnDataRestore();
    afx_msg void OnUpdateExportData();
    afx_msg void OnUpdateMoveData();
    // Report commands of the study list (TESTDlgReports.cpp).
    afx_msg void OnUpdateReportSaveAs();
    afx_msg void OnUpdateHisReport();
    afx_msg void OnUpdatePrintReport();
    afx_msg void OnUpdateImportReport();

    DECLARE_MESSAGE_MAP()

private:
    BOOL CreateBars();
    void LayOutPanels();
    // Runs the command and fills the list with its rows; the row count, -1 when it did not run.
    int FillList(CListCtrl& list, const _CommandPtr& command);
    int FillList(CListCtrl& list, const CString& statement, const std::vector<_variant_t>& parameters);
    static CString SelectedRowText(CListCtrl& list, int column);
    // The navigation panel's controls from its data, after a study was shown.
    void RefreshNavigationPanel();
    bool CheckReportCommand();
    void CheckExamType(const char* studyType, const char* otherType, const char* wrongCatheterText,
                       const char* chooseText);

    CMenu m_mainMenu;
    CMenu m_contextMenu;
    CDataDeal m_dataDeal;
    int m_workAreaWidth = 0;
    int m_workAreaHeight = 0;
    CRect m_layoutRect;
    HANDLE m_instanceMutex = nullptr;
};
