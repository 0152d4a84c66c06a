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
    // The selected patient's hospital texts, kept by the acquisition program.
    CString bedNumber;
    CString idCardNumber;
    CString maritalStatus;
    CString cardNumber;
    CString department;
    CString caseNumber;
};
