#pragma once
// The HRM display settings of the acquisition program, the fields of "RHM0001.0" in record order.
#include "platform/base/Types.h"

struct hrmdisplaystruct {
    int maximumPressure = 0;
    int baseline = 0;
    BYTE timeLines = 0;
    BYTE catheterShown = 0;
    BYTE catheterLiveValues = 0;
    BYTE pressureSchematic = 0;
    BYTE pressureCurves = 0;
    BYTE pressureColourBand = 0;
    DWORD isobarColour = 0;
    BYTE dciShown = 0;
    BYTE ciShown = 0;
    BYTE evenSpacing = 0;
    BYTE markTimeWindow = 0;
    BYTE esophagealView3D = 0;
    int furtherValue1 = 0;
    int furtherValue2 = 0;
    BYTE furtherFlag = 0;
};
