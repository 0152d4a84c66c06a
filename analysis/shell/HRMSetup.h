#pragma once
// The display settings dialog ("HRM设置"): g_hrmDisplay with RHM0001.0, and the isobar and
// general display groups that the analysis engine keeps in files of their own.
#include "analysis/engine/DataDeal.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CSliderCtrl.h"

class CHRMSetup : public CDialog {
public:
    explicit CHRMSetup(CWnd* parent = nullptr);

    // Load (nonzero) or store (0) g_hrmDisplay with RHM0001.0; TRUE when done.
    BOOL SerializeRhmSettings(BOOL load);

    CSliderCtrl m_maxPressureSlider;
    CSliderCtrl m_baselineSlider;
    CDataDeal m_dataDeal;
    CString m_maxPressureText = "180";
    CString m_baselineText = "-10";

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg void OnClickedOk();
    afx_msg void OnTimeLines();
    afx_msg void OnPressureSchematic();
    afx_msg void OnSaveIsobars();
    afx_msg void OnDciColor();
    afx_msg void OnSaveGeneral();
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);

    DECLARE_MESSAGE_MAP()

private:
    void SetDialogDefaults();
    void ShowSliderValues();
};
