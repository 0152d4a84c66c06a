#pragma once
// The signal-conditioning commands of the topography window as plain engine code. Each
// changes the conditioned samples the views and the analysis read and moves the recorded
// samples by the same step, so a save keeps the corrections.
#include <vector>

#include "analysis/engine/AutoAnalysis.h"

// What the commands read of the topography window.
struct conditioningwindowstate {
    int* normalMouseMode = nullptr;  // g_normalMouseMode, the manual analysis line; cleared by the
                                     // compensation and the restore
    const float* lineValues = nullptr;  // the 36 line values of the last redraw in manual mode
    int lineSample = 0;              // window start plus the manual line's offset (the restore
                                     // gives back what was taken wherever the line stands)
    int sampleCount = 0;             // the window's total sample count
    int channelCount = 0;            // the window's channel count
    bool showsTopography = true;
    bool diagramShown = false;
    // Rebuilds the 3-D catheter channels from their raw rows (the main window's loader).
    void (*build3DCatheterChannels)() = nullptr;
};

class CSignalConditioning {
public:
    // "数据抗干扰处理": the body baseline correction over the marks.
    static bool AntiInterference();
    // "屏蔽咽部高压带": toggles the flag; returns the menu item's new check state.
    static bool MaskPharyngealBand(bool& maskFlag);
    // The catheter's calibration data in a box; IDOK or IDCANCEL.
    static int ShowCatheterCalibration();
    // "胃内温度补偿", "胃内压补偿": the stomach channels; the redraw the window does.
    static AnalysisRedraw GastricTemperatureCompensation(const conditioningwindowstate& window);
    static AnalysisRedraw GastricPressureCompensation(const conditioningwindowstate& window);
    // "整体压力补偿": every channel minus its line value; "置零还原" adds back what the
    // compensations took off.
    static AnalysisRedraw OverallPressureCompensation(const conditioningwindowstate& window);
    static AnalysisRedraw RestoreZero(const conditioningwindowstate& window);
    // "食管体部信号处理": segment equalisation, rest alignment and spike smoothing of the
    // oesophageal body channels.
    static void BodySignalProcessing(const conditioningwindowstate& window);
    static void ProcessBodySignals(int lastChannel, int firstChannel, int channelCount);
    // Band-pass filter of one channel.
    static void ApplyFilter(int channel);

    // Sample-channel range of a region label; false when no channel carries it.
    static bool RegionChannels(const char* label, int labelCount, int& first, int& last);
};
