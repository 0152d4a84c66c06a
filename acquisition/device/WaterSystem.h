#pragma once
// The water-system commands of the acquisition window: high-pressure flush, restoring the
// check pressure, the constant-pressure setting, the one-key water-line exhaust, the timed
// automatic preparation, the pre-mark check of tank pressure and valves, the response-rate
// switch and the openers of the test dialogs. The timer's device polls run its two timed flows.
#include "acquisition/device/PressureSet.h"
#include "platform/base/CTime.h"

class CCalibration;
class CDrawToolBar;
class CRecordingControl;
class CRecordingSettings;


class CWaterSystem {
public:
    static constexpr int kExhaustSeconds = 120;

    CWaterSystem(CRecordingControl& window, CRecordingSettings& settings, CCalibration& calibration);
    // Hands the timer's exhaust end and preparation step to this object.
    void Attach();

    void OnHighPressureFlush();
    void OnCheckPressure();
    void OnConstantPressureSetup();
    void OnWaterLineExhaust();
    void FinishWaterLineExhaust();
    void AutoPrepStep();
    void ResetAutoPrep();
    void StopAutoPrep();
    // Before a mark: the tank pressure and the valves of a water recording.
    bool CheckPressureAndValves();
    void OnResponseRateTest();
    void OnAirTightnessTest();
    void OnSystemAirTightnessTest();
    void OnPerformanceEvaluation();
    // PreSetup0001.0 at window start: FALSE after the first-use message when it is missing.
    static bool SerializePreSetup(bool load);
    static const char* const kPreSetupFirstUse;

    const CRecordingSettings& Settings() const { return m_settings; }

    CPressureSet m_pressureSet;
    // The window's control panel, once it is made; the flush and restore set its buttons.
    CDrawToolBar* m_controlPanel = nullptr;

private:
    bool UsbLink() const;
    bool TestDialogAllowed() const;
    // The test dialogs leave their device actions to the window's device poll, which runs while
    // one is open, before a recording too.
    void RunTestDialog(CDialog& dialog);
    void NextPrepStep();

    CRecordingControl& m_window;
    CRecordingSettings& m_settings;
    CCalibration& m_calibration;
};
