#pragma once
// The analysis result reports of the topography window's results command: the tables of an
// oesophageal-type study through the result report library, those of an anorectal or
// colonic study through the outside anorectal result report library.
#include <vector>

#include "common/markitem.h"
#include "platform/base/CString.h"

class CResultReports {
public:
    // From the check of the PIP position on; the window has shown its diagram.
    // channelCount is the window's, restPressureMode its rest-pressure mode (0: per swallow).
    static void ShowResultReport(int channelCount, int restPressureMode);
    static void ShowEsoResultReport(int channelCount, int restPressureMode);
    static void ShowAnorectalResultReport();

    // Marks whose last annotation text equals kind; a mark without annotations compares the
    // text of the mark before it.
    static int CountMarksOfKind(const std::vector<markitem>& marks, CString kind);
};
