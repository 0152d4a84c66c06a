#pragma once
// The display settings dialog "HRM设置" of the acquisition window: the colour range of the
// live topography, followed while the trackbars move, and the display switches kept in the
// head of RHM0001.0.
#include "platform/ui/CDialog.h"
#include "platform/ui/CSliderCtrl.h"

class CDrawDlg;

class CHRMSetup : public CDialog {
public:
    explicit CHRMSetup(CDrawDlg& window);

    // 1 loads the head of RHM0001.0 into g_hrmDisplay, 0 stores it; whether it succeeded.
    // The store rewrites the head only: the file's version text and what follows the head
    // stay as they are.
    static bool SerializeRhmSettings(int load);

    CSliderCtrl m_maxPressureSlider;
    CSliderCtrl m_baselineSlider;
    CString m_maxPressureText = "180";
    CString m_baselineText = "-10";

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg void OnSchematic();

    DECLARE_MESSAGE_MAP()

private:
    void ShowPositions();
    CDrawDlg& m_window;
};
