#pragma once
#include "platform/base/CString.h"

// Hospital-information link record handed by value to the report libraries: these fields in
// this order; the settings file keeps only its mode byte.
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

// The acquisition program's record: the selected patient's hospital texts follow.
struct acquisitionhissetup : hissetupstruct {
    CString bedNumber;
    CString idCardNumber;
    CString maritalStatus;
    CString cardNumber;
    CString department;
    CString caseNumber;
};
