#pragma once
// Per-mark analysis record of anorectal studies (g_anoResults, indexed like g_marks).
// The analysis engine adds its measurement fields here.
#include "platform/base/CString.h"

class CANOProperty {
public:
    int m_windowLength = 0;
    int m_windowStart = 0;
    bool m_included = false;  // the mark takes part in the analysis
    bool m_reviewed = false;  // its analysis frame was opened
    int m_excluded = 0;       // left out of the result table
    CString m_kind;
    CString m_text;
};
