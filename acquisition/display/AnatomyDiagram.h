#pragma once
// The anatomy diagram beside the live topography: the schematic of the study type, the sensor
// ladder with the depth of every fifth sensor and the newest pressures, and the landmark edges
// (upper and lower sphincter edges) whose rows give the landmark depths.
#include "acquisition/display/DisplayState.h"
#include "platform/base/CString.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiTypes.h"

// The diagram's layout as the window fills it.
struct foodstruct {
    CRect rect;
    int windowWidth;
    int windowHeight;
    int spanTop;
    int spanBottom;
    int actualSpanTop;
    int actualSpanBottom;
    int channelCount;
    int imageWidth;
    int imageRows;
};

class CAnatomyDiagram {
public:
    // The four edges: upper sphincter upper and lower edge, lower sphincter upper and lower edge.
    enum Edge { kUesUpper, kUesLower, kLesUpper, kLesLower, kEdgeCount };
    static constexpr int kHandleHalf = 4;  // F: half the height of an edge handle
    static constexpr COLORREF kDiagramBackground = RGB(252, 200, 200);

    explicit CAnatomyDiagram(const foodstruct& layout);

    // Each draw copies the still parts from the layer, which is drawn again only after they
    // changed (an edge moved, a sensor was switched, the depths were set).
    void DrawEsophagus(CDC* dc, CDC* layer);
    void DrawAnorectum(CDC* dc, CDC* layer, float catheterDepth);
    void Invalidate() { m_layerStale = true; }

    // The edge whose handle lies at (x, y) of the diagram, or -1.
    int EdgeAt(int x, int y) const;
    // Moves an edge by dy rows, kept inside the sensor span and apart from its neighbours.
    void MoveEdge(int edge, int dy);
    int EdgeRow(int edge) const { return m_edges[edge]; }
    // The depth in cm of a diagram row, by the display depths of the sensors.
    float RowToDepth(int y) const;
    // The row of sensor i (sensor 0 on the span bottom).
    int SensorRow(int i) const;
    int LadderX() const { return m_ladderX; }

private:
    void DrawBackground(CDC* dc, COLORREF wall);
    void DrawLadder(CDC* dc);
    void DrawPressures(CDC* dc);
    void Draw(CDC* dc, CDC* layer, COLORREF wall, const char* upper, const char* lower);
    void DrawEdges(CDC* dc, const char* upper, const char* lower);
    void StoreLandmarkDepths();

    foodstruct m_layout;
    int m_edges[kEdgeCount];
    int m_ladderX;
    bool m_layerStale = true;
    // The digits and the minus sign of the pressures, drawn once per colour on the
    // diagram's background, so that each draw only copies them.
    void BuildDigits(CDC* like);
    CBackBuffer m_digits;
    int m_digitOffsets[12] = {};
    int m_digitHeight = 0;
};
