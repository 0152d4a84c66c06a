#pragma once
// What the recording control asks of the acquisition window and of the study-file code:
// set by the window when it starts; an empty hook is skipped.
#include <functional>
#include <vector>

#include "platform/base/Types.h"

struct CRecordingHooks {
    // Timer 1: the water-line exhaust end check and the automatic-preparation step.
    std::function<void()> beforeDevicePolls;
    // Timer 1: the calibration steps (solid: true for the solid sequence, false for water).
    std::function<void(bool solid)> calibrationStep;

    // The study-file side: the baseline file (store), the backups and the save after stop.
    std::function<void(int pending, int withParameters)> storeBaselineFile;
    std::function<bool(int samples, int impedanceSamples, int events)> saveTempFiles;
    std::function<void()> saveRecording;
    // After a restored recording: the posture offsets of its marks.
    std::function<void()> computePostureOffsets;

    // The window.
    std::function<void()> closeWindow;
    std::function<void(UINT id, UINT periodMs)> setTimer;
    std::function<void(BOOL recording)> updateExamItemText;
    std::function<void(bool enable)> enableCatheterInfoMenu;
    std::function<void(int group, bool enable)> enablePanelButtons;
    std::function<void()> layoutLiveView;
    std::function<void()> feed3DView;

    // The render thread's jobs and the hand-over of the display buffers.
    std::function<void()> drawWaveView;
    std::function<void()> drawCloudView;
    std::function<void(int position)> interpolateCloud;
    std::function<void(const std::vector<std::vector<int>>& buffers)> setChannelBuffers;
};
