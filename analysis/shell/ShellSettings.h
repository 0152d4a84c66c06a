#pragma once
// Process-wide values of the main window's settings files: the display settings, the
// sampling display flags of the acquisition program and the caption's customer flag.
#include "analysis/shell/hrmdisplaystruct.h"
#include "platform/base/CString.h"

extern hrmdisplaystruct g_hrmDisplay;

// Load (nonzero) or store (0) g_hrmDisplay and the mark-window flag with iniPara\RHM0001.0;
// a missing file shows the first-use message. A damaged file changes nothing and is reported
// with the start-up's text or, in the dialog, with the error's own. TRUE when done.
BOOL SerializeRhmSettingsFile(BOOL load, BOOL atStartUp);

// Fields of iniPara\SampleParaSet.0; only the clock-time flag is used.
struct sampleparasetstruct {
    BYTE firstFlag = 0;
    BYTE secondFlag = 0;
    BYTE fourthFlag = 0;
    int number = 0;
    BYTE fifthFlag = 0;
};
extern sampleparasetstruct g_sampleParaSet;
extern BYTE g_showClockTime;  // time axes show the recording's clock time

extern BYTE g_hospitalVariant;  // the customer of the variant report texts; never reset
