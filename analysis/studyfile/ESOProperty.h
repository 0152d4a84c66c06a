#pragma once
// Per-mark analysis record of oesophageal studies (g_esoResults, indexed like g_marks).
// The analysis engine adds its measurement fields here.
#include "platform/base/CString.h"

class CESOProperty {
public:
    int m_windowLength = 0;  // analysis window in samples
    int m_windowStart = 0;   // first sample of the analysis window
    bool m_selected = false; // the mark takes part in the analysis
    CString m_markKind;      // kind name of the mark
};
