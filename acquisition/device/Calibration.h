#pragma once
// Zeroing and two-point pressure calibration of the acquisition window: the calibration
// command, the phases that timer 1 drives every 50 ms (solid catheters in the calibration
// chamber, water catheters held low and high) and the checks of each position.
#include <functional>

#include "acquisition/device/AcquisitionStore.h"
#include "acquisition/device/DeviceDiscovery.h"
#include "acquisition/device/RecordingControl.h"

class CCalibration {
public:
    static constexpr float kWaterColumnMmHg = 36.77796f;  // 50 cm of water
    static constexpr float kNotInUseMean = 2550.0f;
    static constexpr int kPositionSamples = 100;

    explicit CCalibration(CRecordingControl& window);
    // Hands the timer's calibration step to this object.
    void Attach();

    void OnPressureCalibration();
    // Timer 1 (solid: the chamber sequence; water: the low/high sequence).
    void OnTimerStep(bool solid);
    void RunCalibrationStep();
    bool StartCalibrationDevice();

    // Position checks; each fills text. An exception inside a water position check fails it:
    // out of memory is told with its own text, the class library's other exceptions pass
    // silently, any other with the position's fault text.
    static constexpr const char* kLowPositionFault = "低压校准异常出错";
    static constexpr const char* kHighPositionFault = "高压校准异常出错";
    static bool Guarded(const char* failureText, const std::function<bool()>& check);
    bool EvaluateWaterLowPosition(int channels, int samples, CString& text);
    bool EvaluateUnattendedLowPosition(int channels, int samples, CString& text);
    bool EvaluateWaterHighPosition(int channels, int samples, CString& text);
    bool EvaluatePressurisedHighPosition(int channels, int samples, CString& text);
    bool EvaluateSolidLowPosition(int channels, int first, int samples, CString& text);
    bool EvaluateSolidHighPosition(int channels, int first, int samples, CString& text);

    // A chamber step (1 low, 2 high, 3 vent, 4 query) to the device that serves the chamber.
    bool SendChamberCommand(int step);

    int m_calibrationPhase = 1;   // 1 waiting, 0 low ready, 49 low checked, 50 high ready
    BYTE m_lastCalibrationOk = 0;
    BYTE m_calibrationActive = 0;
    BYTE m_channelInUse[kSensorLimit];
    float m_lowMeans[kSensorLimit] = {};
    float m_highMeans[kSensorLimit] = {};
    float m_lowAverage = 0.0f;
    float m_highAverage = 0.0f;
    int m_unattendedStartSample = 0;
    float m_lowChamberPressure = 0.0f;   // kPa, when the low step became steady
    float m_highChamberPressure = 0.0f;

private:
    enum class ChamberRoute { Amplifier31, Device64, DeviceSide, TravxDevice, Device64Wired, Other };
    ChamberRoute Route(int step) const;
    int ChannelCount() const;
    bool AnyChannelInUse(int channels, CString& text) const;
    void Averages(int channels);
    bool CapturedLowMeans(int channels, int samples, float notInUse, CString& text);
    bool CheckWaterLowPosition(int channels, int samples, CString& text);
    bool CheckUnattendedLowPosition(int channels, int samples, CString& text);
    bool CheckWaterHighPosition(int channels, int samples, CString& text);
    bool CheckPressurisedHighPosition(int channels, int samples, CString& text);
    void TrackChamber();
    void RunWaterStep();
    void FinishWaterHigh(const CString& text);
    void RestartOrVentAfterFailure(const CString& text);
    void CloseCalibrationDevice();
    void ClearCapture();
    static void SetGain(int channel, float gain);

    CRecordingControl& m_window;
    CDeviceDiscovery m_discovery;
};
