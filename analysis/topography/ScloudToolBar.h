#pragma once
// The button panel over the tool-bar row of the topography window: saving into the
// analysis-data folder, zoom and time-window buttons, the mouse zoom tools, page turning, the
// switch between topography and waveform page, the anatomy diagram, marks, diagnosis, report
// and the colon thumbnail. Every button forwards to the window.
#include "analysis/studyfile/StudyFileSaver.h"
#include "platform/ui/CDialog.h"

#include <utility>
#include <vector>

class scloud;

extern scloud* g_cloudToolBarParent;  // the window the panel forwards to

class CScloudToolBar : public CDialog {
public:
    explicit CScloudToolBar(CWnd* parent = nullptr);

    // Shows the time-window buttons for long studies (show set) and the screenshot button for
    // colonic, ODDI and duodenal studies.
    void AdaptButtonsToStudy(int show);
    // The folder the study is saved into by "保存数据" and the file path inside it.
    static CString SaveDataPath();
    // "保存数据" with the saver's owner and landmark view range: true when the study was written.
    static bool SaveData(CStudyFileSaver saver);

    CString m_comboText = "15";
    CString m_applyText = "15min";

    afx_msg void OnSaveData();
    afx_msg void OnWiden();
    afx_msg void OnNarrow();
    afx_msg void OnFullScale();
    afx_msg void OnYZoomIn();
    afx_msg void OnYZoomOut();
    afx_msg void On1Min();
    afx_msg void On5Min();
    afx_msg void On10Min();
    afx_msg void OnTimeComboChange();
    afx_msg void OnApplyComboTime();
    afx_msg void OnPreviousPage();
    afx_msg void OnNextPage();
    afx_msg void OnZoomInTool();
    afx_msg void OnZoomOutTool();
    afx_msg void OnAddMark();
    afx_msg void OnDiagnosis();
    afx_msg void OnCreateReport();
    afx_msg void OnToggleWaveCloud();
    afx_msg void OnScreenshot();
    afx_msg void OnAnatomy();
    afx_msg void OnSize(UINT type, int cx, int cy);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override {}
    void OnCancel() override {}

    DECLARE_MESSAGE_MAP()

private:
    void ShowControl(UINT id, bool show);
    void SetTimeWindow(int minutes);
    // The shown buttons at their template places while they fit the panel's width; side by
    // side from the first one's place when they do not (a narrow screen).
    void FitButtons();

    std::vector<std::pair<UINT, CRect>> m_templatePlaces;  // in the template's order
};
