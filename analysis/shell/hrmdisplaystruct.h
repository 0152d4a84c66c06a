#pragma once
// The display settings of the topography and waveform views ("HRM设置"), kept in
// iniPara\RHM0001.0. The mark-window flag is the engine's g_showMarkWindow, which the
// general display group stores as well.
#include "platform/base/Types.h"

struct hrmdisplaystruct {
    int maximumPressure = 150;
    int baseline = 0;
    bool timeLines = false;
    bool catheterShown = true;
    bool catheterLiveValues = true;
    bool pressureSchematic = true;
    bool pressureCurve = true;
    bool pressureColourBand = true;
    DWORD colourWord = 0x00FFFFFF;
    bool dciShown = true;
    bool ciShown = false;
    bool evenSpacing = false;
    bool view3D = false;
    bool anoContinuous = true;  // "肛门直肠压力显示连续"
    int impedanceMaximum = 500;
    int impedanceBaseline = 10;
};
