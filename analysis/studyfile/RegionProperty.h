#pragma once
// Per-mark region lines and the region label of every position (g_eventRegions).
#include "platform/base/CString.h"

struct regionline {
    int m_viewPosition = 0;
    int m_moved = 0;
    float m_depth = 0.0f;  // cm
};

class CRegionProperty {
public:
    // Indices of m_regionLines.
    enum { kUesUpperEdge, kUesLowerEdge, kTransitionZone, kLesUpperEdge, kLesLowerEdge };

    regionline m_regionLines[8];
    // Label k belongs to pressure channel N - 1 - k: "咽部", "UES", "食管体部", "LES", "胃内".
    CString m_regionLabels[36];
};
