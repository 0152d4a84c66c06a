#pragma once
// The system performance evaluation "系统性能评估": venting the tank and air reservoir, and
// the agreement of the tank and reservoir pressure sensors. The window timer performs the
// device actions of each state.
#include "platform/base/CTime.h"
#include "platform/ui/CDialog.h"

class CHardwareP : public CDialog {
public:
    explicit CHardwareP(CWnd* parent = nullptr);

    CString m_reservoirText;
    CString m_tankText;
    CString m_title = "水箱储气罐放气评估";
    CString m_result;
    int m_mode = 1;      // 1 venting, 2 sensor evaluation
    int m_subPhase = 0;  // 0 pressurising, 100 high position, 25 low position, -1 done
    BYTE m_phaseDone = 0;
    CTime m_start;
    CString m_highVerdict;

protected:
    afx_msg void OnVentGasTank();
    afx_msg void OnEvaluate();
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    void Begin(int mode, const char* title, int state);
    void Finish();
    void ShowTexts();
    void ShowPressures();
    void TimerVenting();
    void TimerEvaluation();
};
