#pragma once
// The control panel docked at the bottom of the acquisition window: zeroing, flush, restore,
// calibration, the valves, the one-key start, start/restart, stop, pause, the guidance box,
// and the view buttons. It keeps almost no state of its own: it runs the window's engine
// operations and, through m_hooks, the window's display operations.
#include <functional>

#include "platform/ui/CDialog.h"

class CCalibration;
class CRecordingControl;
class CWaterSystem;

// The display side of the acquisition window as the panel needs it; an empty hook is skipped.
struct CToolBarHooks {
    std::function<void()> onWaveform;      // also clears the window's cloud-repainted flag
    std::function<void()> onCloud;
    std::function<void()> onZoomIn;
    std::function<void()> onZoomOut;
    std::function<void()> toggleDiagram;
    std::function<void()> catheterDepth;
    std::function<void()> open3DView;      // with the 3-D view flag cleared before and set after
    std::function<void()> clearStudyData;
    std::function<void()> clearLastPlacedMark;
    // The window's guidance step, and its guidance routine: makes the step current and gives
    // its text. Without them the panel keeps the step itself.
    std::function<int()> guidanceStep;
    std::function<CString(int step)> guidanceText;
    std::function<void(bool enable)> enableMarkButtons;
    std::function<void(const char* text, UINT command)> modifyOperationMenuItem;
    std::function<void(UINT command, UINT flags)> enableOperationMenuItem;
    // BaselineCP.0: stopped flag 1 after a stop.
    std::function<void()> storeStoppedBaseline;
    std::function<int()> diagramPaneWidth;
};

class CDrawToolBar : public CDialog {
public:
    CDrawToolBar(CWnd* parent, CRecordingControl& window, CCalibration& calibration, CWaterSystem& water);

    // kind 1 zero, 2 flush, 3 restore, 4 calibrate, 7 valve 2, 8 valve 1; others do nothing.
    void EnableButtons(int kind, bool enable);
    bool CheckSolidLinkReady();
    void BeginRecording();
    // Lays the buttons out for the panel's width: the anatomy row over the diagram pane, and
    // on a narrow screen the guidance text and the gaps give way so that every button shows.
    void FitWidth(int width);

    afx_msg void OnRecordButton();
    afx_msg void OnStopButton();
    afx_msg void OnOneKeyStart();

    CString m_guidanceText;  // edit 1013
    int m_recordStarted = 0;
    int m_guidanceStep = 1000;
    CToolBarHooks m_hooks;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override {}
    void OnCancel() override {}

    afx_msg void OnZoomInButton();
    afx_msg void OnZoomOutButton();
    afx_msg void OnZeroButton();
    afx_msg void OnFlushButton();
    afx_msg void OnRestorePressureButton();
    afx_msg void OnCalibrateButton();
    afx_msg void OnWaveCloudSwitch();
    afx_msg void OnAnatomyButton();
    afx_msg void OnValve2Button();
    afx_msg void OnValve1Button();
    afx_msg void OnPauseButton();
    afx_msg void OnSkipButton();
    afx_msg void OnCatheterDistanceButton();
    afx_msg void On3DButton();
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);

    DECLARE_MESSAGE_MAP()

private:
    void Enable(std::initializer_list<UINT> ids, bool enable);
    void Show(UINT id, bool show);
    CString Label(UINT id);
    void SetLabel(UINT id, const char* text);
    void ShowStep(int step);
    int Step() const { return m_hooks.guidanceStep ? m_hooks.guidanceStep() : m_guidanceStep; }
    void Refresh() { UpdateData(FALSE); }
    // The restart question's Yes: the data go, the guidance steps back.
    void RestartStudy();
    void EnableAfterStart(bool recordButton);
    static void Call(const std::function<void()>& hook);

    CRecordingControl& m_window;
    CCalibration& m_calibration;
    CWaterSystem& m_water;
};
