#pragma once
// The event-mark button panel beside the live views: each button asks the acquisition window
// for a mark, which the operator's next click in the live pane places.
#include "platform/ui/CDialog.h"

class CDrawDlg;

class DrawRight : public CDialog {
public:
    // Records the window as the owner every handler reaches.
    explicit DrawRight(CDrawDlg* window);

    void EnableMarkButtons(bool enable);

protected:
    BOOL OnInitDialog() override;

    afx_msg void OnMarkDeepBreathe();
    afx_msg void OnMarkRestPressure();
    afx_msg void OnMarkDrySwallow();
    afx_msg void OnMarkWetSwallow();
    afx_msg void OnMarkCookieSwallow();
    afx_msg void OnMarkContinuousSwallow();
    afx_msg void OnMarkDefineEsophageal();
    afx_msg void OnMarkUesManometry();
    afx_msg void OnMarkPasteSwallow();
    afx_msg void OnMarkCough();
    afx_msg void OnMarkRelax();
    afx_msg void OnMarkContraction();
    afx_msg void OnMarkDefecation();
    afx_msg void OnMarkRair();
    afx_msg void OnMarkSensation1();
    afx_msg void OnMarkSensation2();
    afx_msg void OnMarkSensation3();
    afx_msg void OnMarkSensation4();
    afx_msg void OnMarkDefine();
    afx_msg void OnMarkRest();
    afx_msg void OnMarkEat();
    afx_msg void OnMarkSleep();
    afx_msg void OnMarkGetUp();
    afx_msg void OnMarkSupineEnd();
    afx_msg void OnMarkSitStart();
    afx_msg void OnMarkRdc();
    afx_msg void OnMarkLongContraction();

    DECLARE_MESSAGE_MAP()

private:
    // The common steps of a button: the check, the depth first where asked, the request and
    // the guidance step (from -> to moves the step on; shown alone shows a step as it is).
    void Request(const char* name, bool depthFirst, int from = 0, int to = 0, int shown = 0);
    void Show(UINT id, bool show);
};
