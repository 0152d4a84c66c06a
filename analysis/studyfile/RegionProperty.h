#pragma once
// Per-mark region lines and the region label of every position (g_eventRegions).
#include "platform/base/CString.h"

struct regionline {
    int m_viewPosition = 0;  // drawing row of the line
    int m_moved = 0;         // nonzero while the user drags this line
    float m_depth = 0.0f;    // cm
};

class CRegionProperty {
public:
    // Indices of m_regionLines, in the order of the record's lines.
    enum { kUesLowerEdge, kUesUpperEdge, kTransitionZone, kLesUpperEdge, kLesLowerEdge, kGasLine, kLineCount };

    // Unless the record is held, its lines not being dragged take the study's landmark depths
    // (the transition zone also where the study has none, the sixth the GAS depth) and, when
    // given, their rows; the record is then placed.
    void FollowLandmarks(float gasDepth, const int (*rows)[kLineCount] = nullptr);

    regionline m_regionLines[kLineCount];
    int m_placed = 0;      // 1 once the lines were placed from the landmark depths
    int m_hold = 0;        // while 0 the lines follow the landmark depths
    int m_dragOffset = 0;  // rows moved during the current drag of a line
    // Label k belongs to pressure channel N - 1 - k: "咽部", "UES", "食管体部", "LES", "胃内".
    CString m_regionLabels[36];
};
