#pragma once
// The colour-range panel of the topography window: four trackbars for the pressure and
// impedance ranges that redraw legend and topography as they move, stored in the display
// settings when the panel is closed with its button.
#include "platform/ui/CDialog.h"
#include "platform/ui/CSliderCtrl.h"

class CSetColorBar : public CDialog {
public:
    explicit CSetColorBar(CWnd* parent = nullptr);

    // 1 loads the display settings, 0 stores them; FALSE when nothing was read or written.
    BOOL LoadSaveDisplaySettings(int mode);

    CSliderCtrl m_maxPressure, m_baseline, m_maxImpedance, m_impedanceBaseline;
    CString m_maxPressureText, m_baselineText, m_maxImpedanceText, m_impedanceBaselineText;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg void OnBnClickedClose();

    DECLARE_MESSAGE_MAP()

private:
    void ShowPositions();
};
