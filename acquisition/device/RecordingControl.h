#pragma once
// The recording side of the acquisition window: the window timers that poll the devices and
// write the backups, the start, pause and stop of a recording, and the two pacing threads
// that move the new samples into the display buffers every 50 ms. The acquisition window
// derives from it; what it needs of the window and the study-file code goes through m_hooks.
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "acquisition/device/DataDeal.h"
#include "acquisition/device/DeviceState.h"
#include "acquisition/device/DeviceLink.h"
#include "acquisition/device/RecordingHooks.h"
#include "platform/base/CEvent.h"
#include "platform/base/CTime.h"

class CRecordingControl : public CDeviceLink {
public:
    static constexpr double kPacingPeriodMs = 50.0;
    static constexpr int kMaxCatchUpSteps = 20;
    static constexpr int kBackupSamples = 2400;
    static constexpr int kProgressLimit = 6000;

    CRecordingControl();
    ~CRecordingControl();
    CRecordingControl(const CRecordingControl&) = delete;
    CRecordingControl& operator=(const CRecordingControl&) = delete;

    // Window timers: 1 every 50 ms (devices), 2 every 1000 ms (backups), 3 every 50 ms (3-D view).
    void OnTimer(UINT id);
    // The device poll (timer 1) outside a recording, for the Bluetooth replies and the water
    // tests; true when this started it, false when it ran already.
    bool StartDevicePoll();
    void StopDevicePoll();
    void ReadAmplifier();
    void ReadController();
    void ReadCalibrationDevice();
    bool OpenController();
    bool CheckAmplifierPort();
    bool CheckCalibrationDevicePort();
    void CyclePortRecovery();

    // Recording start, stop and pause.
    bool CheckDeviceModeForRecording();
    bool CheckCatheterConfiguration();
    void OnStartSampling();
    void OnStopSampling();
    void OnStop();
    void OnStartMenu();
    void OnStopMenu();
    void SetPauseState(const CString& buttonText);
    void CloseCalibrationDevice();
    // Every way out of the window: the timers and the pacing threads stop, the tank is vented
    // and the controller, calibration device and amplifier are closed. Runs again harmlessly.
    void CloseDevices();
    // The 150 kPa hold of a water catheter during a recording.
    void SetTankPressure150();
    // Bluetooth menu (RecordingControlBluetooth.cpp): refused while recording.
    bool AllowBluetoothCommand();
    void OnSearchBluetoothMac();
    // Runs the pairing dialog and writes the chosen address; a cancelled pairing sends nothing.
    void OnWriteBluetoothMac();
    bool UsesBluetoothLink() const { return UsesWirelessAnorectalProtocol(); }
    bool IsCatheterInfoAvailable() const { return g_amplifierModel == "TRAVX" && g_perfusionType != "液态"; }
    void OnCatheterInfo();
    void ReadCatheterInfoFromAmplifier(BYTE report);
    // At window start, for own-make solid catheters on the "TRAVX" or "KVT-64C" amplifier: the
    // hardware identification and the catheter record; false when the window must end.
    bool IdentifySolidHardware();
    void ClearStudyData();
    void PrepareLiveView();
    // New zero offsets or calibration values into BaselineCP.0 (after a zeroing or a
    // calibration), with the stopped flag as it stands.
    void StoreBaselineParameters();

    // Pacing threads: created suspended, resumed by PrepareLiveView, ended by StopPacingThreads.
    void CreatePacingThreads();
    void ResumePacingThreads();
    void StopPacingThreads();
    static UINT PlaybackThreadProc(void* window);
    static UINT RenderThreadProc(void* window);
    // One period of each thread (the thread procedures loop over these). A step driven by a
    // timer of that period leaves the wait to the timer.
    void PlaybackStep(bool waitOutPeriod = true);
    void RenderStep();
    void FeedPlaybackSample(int regular);
    void WaitMicroseconds(double microseconds, double frequency, LONGLONG startCount);
    // The 3-D matrix rows of the display channels (one row of g_matrixRingWidth cells each).
    void SetMatrixLayout(int channelCount);

    CRecordingHooks m_hooks;
    CDataDeal m_dataDeal;

    // Recording state.
    std::atomic<BYTE> m_recording{0};
    std::atomic<BYTE> m_stopped{0};
    std::atomic<BYTE> m_threadsRunning{0};
    CTime m_startTime;
    CTimeSpan m_elapsed;
    int m_saveOnStop = 0;
    BYTE m_recordingUnsaved = 0;
    BYTE m_studyFileLoaded = 0;
    int m_eventCursor = 0;
    int m_lastBackupSample = 0;
    int m_lastBackupImpedanceSample = 0;
    int m_amplifierIdlePolls = 0;
    int m_controllerIdlePolls = 0;
    int m_solidRingFill = 0;
    float m_channelCheckValues[36] = {};
    int m_channelCheckFlags[36] = {};

    // The catheter-depth changes of one recording: every one in the history, the first and
    // the newest 19 in the table that the study file stores, m_catheterDepthCount of its
    // entries in use. A continued restored recording keeps them; a fresh one starts empty.
    struct DepthChange {
        int sample;
        float depth;
    };
    int m_catheterDepthSet = 0;  // a depth was entered, or came with the restored recording
    int m_catheterDepthCount = 0;
    DepthChange m_catheterDepthTable[20] = {};
    std::vector<DepthChange> m_catheterDepthHistory;
    void RecordCatheterDepth(int sample, float depth);
    void ClearCatheterDepths();
    // After the table was read from a file: its entries in use become the history; their count.
    int TakeCatheterDepthTable();

    // Options and flags of the window that the timer reads.
    BYTE m_unattendedCalibration = 0;
    BYTE m_autoPrepEnabled = 0;
    BYTE m_autoPrepRunning = 0;
    BYTE m_exhaustDisplay = 0;
    BYTE m_exhaustRecording = 0;
    BYTE m_batteryWarningArmed = 0;
    BYTE m_showCatheterRecordText = 0;
    CString m_pumpLockText;
    CString m_controllerSerial;

    // Status bar (pane 0 is m_portStatusText) and progress bar.
    CString m_hintStatusText;    // pane 2
    CString m_valveStatusText;   // pane 3
    CString m_recordStatusText;  // pane of indicator 183
    int m_progressPos = 0;
    UINT m_timerPeriods[4] = {};  // period of timers 1 to 3 as asked of the window, 0 when off

    // Live view.
    std::atomic<BYTE> m_displayStarted{1};  // the view follows the newest samples
    std::atomic<BYTE> m_cloudView{1};
    BYTE m_reviewMode = 0;
    int m_scrollPos = 0;
    std::atomic<int> m_readPos{0};
    int m_playStep = 1;
    int m_displayChannelCount = 0;
    std::vector<std::vector<int>> m_displayBuffers;
    // Samples of a recording that a reader loaded, one vector per recorded channel.
    std::vector<std::vector<int>> m_loadedSamples;
    // Held around the appends to the display buffers and by every reader of them that is not
    // the render thread (which the pacing events already keep apart from the appends).
    std::recursive_mutex m_displayLock;
    int m_matrixChannelCount = 0;
    std::vector<std::vector<int>> m_matrixRows;

    // Pacing.
    double m_waitMicroseconds = 50000.0;
    double m_lastElapsedSeconds = 0.0;
    double m_lastTickMilliseconds = 0.0;

private:
    // Timer 1 and 2.
    void OnAcquisitionTick();
    void OnBackupTick();
    bool ReadWirelessCatheterRecord();
    // Up to ten hardware identifications, each followed by the request of the catheter record
    // until it arrives (just one without untilRecord); false, with its message, when a send
    // fails or no record came.
    bool RequestCatheterRecord(const CString& studyText, DWORD settleMs, bool untilRecord);
    void ShowWirelessStatus();
    void PollCalibrationDevice();
    void ShowRecordingCounters();
    void ShowTemperature();
    void RunHardwareTestStep();
    void RegulateTank();
    void ShowValveState();
    void ShowTankState();
    void HandleDeviceFrame(const BYTE* f, bool controller);
    bool ReopenAmplifier();
    static int ReadWaiting(FT_HANDLE handle, DWORD waiting, std::vector<BYTE>& bytes);

    // Start and stop.
    bool LoadIdlingLevels();
    void ResetEventSlots();
    void StartTank();
    void OpenValvesForRecording();
    void StopTankAndCalibrationDevice();
    void CloseValvesAfterRecording();
    void VentAndCloseCalibrationDevice(BYTE side);
    void StartTimers();
    void CloseWindow();

    // Pacing.
    void PacingSetup();
    int DisplayValue(int channel, int r);
    bool FeedThreeD(int r);
    void AppendDisplay(int channel, int value);

    bool m_pacingStarted = false;
    double m_counterFrequency = 0.0;
    LONGLONG m_periodStart = 0;
    std::thread m_playbackThread;
    std::thread m_renderThread;
    CEvent m_resumeThreads{FALSE, TRUE};
};
