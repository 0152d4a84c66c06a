#pragma once
#include "platform/base/CString.h"

// Catheter-scan settings record of both programs; the settings file keeps only its mode byte.
struct catheterscanstruct {
    BYTE scanMode = 0;
    CString catheterCode;
};
