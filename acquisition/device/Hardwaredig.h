#pragma once
// The airtightness test "气密性检测" of the water system: the controller with the valves closed
// (mode 1) or the whole system with the valves open (mode 2). The dialog keeps the clock and
// the verdict; the window timer performs each step's device action.
#include "platform/base/CTime.h"
#include "platform/gdi/CFont.h"
#include "platform/ui/CDialog.h"

class CHardwaredig : public CDialog {
public:
    explicit CHardwaredig(CWnd* parent = nullptr);

    // The conclusion after step 3 from the step-3 start and the current pressures.
    static CString Verdict(int mode, int tankStart, int reservoirStart, int tank, int reservoir);

    CTime m_stepStart;
    CString m_countdownText = "0";
    CFont m_font;
    CString m_tankText = "0";
    CString m_reservoirText = "0";
    int m_tankStart = 0;
    int m_reservoirStart = 0;
    CString m_conclusion;
    CString m_firstStepLabel;
    int m_running = 0;

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override {}
    afx_msg void OnStartTest();
    afx_msg void OnClickedCancel();
    afx_msg void OnClickedClose();
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);
    afx_msg void OnDestroy();
    afx_msg void OnClose();

    DECLARE_MESSAGE_MAP()

private:
    void StopTest();
    void ShowTexts();
};
