#pragma once
// One slot of the acquisition program's event table: an event mark of the recording.
#include "platform/base/CString.h"

struct eventslot {
    int used = 0;
    int sample = 0;
    int value = -1;
    int resultCode = 0;
    CString name;
    CString second;
    CString text;
    int labelWidth = 0;
    int labelHeight = 0;
    int labelRow = 0;
    int ordinal = 0;
    int seconds = 0;
};
