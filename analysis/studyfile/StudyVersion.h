#pragma once
// Version texts of study files and the fields they gate. Versions are compared as text,
// byte by byte; with single-digit parts that is the numeric order.
#include "platform/base/CString.h"

extern const char* const kVersionCurrent;  // "Version 2.0.1.0", the analysis program's writer

BOOL VersionAtLeast(const CString& version, const char* gate);
BOOL VersionBelow(const CString& version, const char* gate);

BOOL HasCatheterDeep(const CString& version);       // >= 1.0.0.2
BOOL HasPerfusionText(const CString& version);      // >= 1.0.0.3
BOOL HasAnnotationOrdinal(const CString& version);  // 1.0.0.1, 1.0.0.2, >= 1.0.0.3
BOOL HasLowerGutMarkText(const CString& version);   // >= 1.0.0.4
BOOL HasAnalysedFlagWritten(const CString& version);  // >= 1.0.0.5, as writers write it
BOOL HasAnalysedFlagRead(const CString& version);   // 1.0.0.5 or >= 2.0.0.5, as readers expect it
BOOL HasEsophagealMarkText(const CString& version);  // >= 1.0.0.6
BOOL HasDepthTable(const CString& version);         // >= 1.0.0.7, else one float
BOOL HasSensorShown(const CString& version);        // >= 1.0.0.8
BOOL HasOtherData(const CString& version);          // >= 1.0.1.1
BOOL HasOperationTime(const CString& version);      // >= 1.0.1.2
// The repeated temperature sensor count and the second value per sample.
BOOL HasSecondTemperature(const CString& version);  // >= 1.0.1.3, not 2.0.0.5
BOOL HasMatrixRawChannels(const CString& version);  // >= 1.0.1.3
// OTHER DATA series of solid-state studies.
BOOL HasSolidOtherSeries(const CString& version);   // 1.0.1.5 to below 2.0.0.5, >= 2.0.1.0
