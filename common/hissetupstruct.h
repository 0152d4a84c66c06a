#pragma once
#include "platform/base/CString.h"

// Hospital-information link record of both programs; the settings file keeps only its mode byte.
struct hissetupstruct {
    BYTE hisMode = 0;
    int patientColumns = 0;
    int studyColumns = 0;
    CString reportPath;
    CString reportNumber;
    CString reportState;
    CString requestNumber;
    CString reportDate;
    CString programDir;
};
