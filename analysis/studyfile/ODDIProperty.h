#pragma once
// Per-mark record of sphincter of Oddi studies (g_oddiResults, indexed like g_marks).
#include "platform/base/CString.h"

class CODDIProperty {
public:
    CString m_kind;
    int m_sample = 0;
    CString m_timeText;
    bool m_included = false;      // the mark takes part in the analysis
    bool m_reviewed = false;      // its analysis frame was opened
    bool m_itemSelected[36] = {}; // per-item flags (3 used by ODDI, 36 by duodenal studies)
    float m_channelValues[36] = {};
    CString m_markText;           // copy of the mark's own text
    int m_frameWidth = 0;         // analysis frame on screen: 400 when placed, changed by dragging
    int m_framePosition = 0;      // its left edge
};
