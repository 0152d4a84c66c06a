#pragma once
// The anatomy diagram beside the live topography: the schematic of the organ drawn row for row
// against the sensor span, the catheter with its sensor markers, the sensor ladder and newest
// pressures, the landmarks the operator drags (sphincter edges and wholes, PIP, TZ, GAS; for
// anorectal studies rectum, proximal and distal edge, peak and outside), the colour band, the
// pressure curve and the contraction rings.
#include <cstdint>
#include <utility>
#include <vector>

#include "acquisition/display/DisplayState.h"
#include "platform/base/CString.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiTypes.h"

// The thirteen landmark outlines of four points each (the window owns them).
using LandmarkOutline = CPoint[4];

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
    LandmarkOutline* handles;
};

// The window's landmark state the draws read and write; the line arrays are indexed by the
// landmark line (kLineLes ... kLineTz).
struct diagramstate {
    const BYTE* lineDragging;  // [9]
    const BYTE* lineShown;     // [10]
    int* lineShift;            // [9] pending vertical shifts in rows
    int* pipWindowLow;
    int* pipWindowHigh;
    const std::vector<std::vector<int>>* ringTable;  // newest ring pressures of 3-D catheters
};

class CAnatomyDiagram {
public:
    // Landmark lines, in the order of the window's line arrays.
    enum Line { kLineLes, kLineUes, kLineUesLower, kLineLesUpper, kLineUesUpper, kLineLesLower, kLinePip,
                kLineGas, kLineTz, kLineCount };
    // Outlines: four edge handles, four sphincter walls, five label boxes.
    enum Outline { kUesLowerHandle, kLesUpperHandle, kUesUpperHandle, kLesLowerHandle, kUesLeftWall,
                   kUesRightWall, kLesLeftWall, kLesRightWall, kPipBox, kGasBox, kTzBox, kUesBox, kLesBox,
                   kOutlineCount };
    static constexpr COLORREF kDiagramBackground = RGB(252, 200, 200);
    static constexpr COLORREF kWallColour = RGB(45, 97, 174);
    static constexpr COLORREF kCurveColour = RGB(168, 0, 168);

    // The layout measures, computed once from the window size.
    struct Measures {
        int X0, A, Bw, Bi, S, G, l, Cc, Wb, Ws, Hb, d20, d50, E, F;
        int L, Lin, R0, Rin, xc, xa;
    };

    CAnatomyDiagram(const foodstruct& layout, const diagramstate& state);
    CAnatomyDiagram(const CAnatomyDiagram&) = delete;
    CAnatomyDiagram& operator=(const CAnatomyDiagram&) = delete;

    // Each draw repaints the diagram. The still parts (schematic, ladder, landmarks) are kept in
    // the layer and drawn again only when what they show changed.
    void DrawEsophagus(CDC* dc, CDC* layer);
    void DrawAnorectum(CDC* dc, CDC* layer, float catheterDepth);
    void Invalidate() { m_layerKey = 0; }
    // A picture drawn over the layer: its surface key after the draw, the layer's key and
    // surface key then, and where its live parts drew. A later draw into the same picture,
    // untouched since, over the same layer copies the layer back only there.
    struct LiveDrawn {
        unsigned long long key = 0;
        uint64_t layerKey = 0;
        unsigned long long layerSurface = 0;
        std::vector<CRect> touched;
    };
    LiveDrawn m_drawn[2];  // the last two, newest first
    // The box of where the newest picture may differ from the one before it, when that one
    // has the surface key `shown` and was drawn over the same layer; false when not known.
    bool ChangedSince(unsigned long long shown, CRect* box) const;
    // Whether a draw with a layer covers every pixel of a picture of that size.
    bool DrawsWhole(int width, int height) const
    {
        return m_layout.rect.left <= 0 && m_layout.rect.top <= 0 && m_layout.rect.right >= width &&
               m_layout.rect.bottom >= height;
    }

    // Applies the pending shifts with the landmark rules, converts the landmarks into depths and
    // clears the shifts; every draw runs it first.
    void UpdateLandmarks(bool anorectal);

    // The first shown landmark line whose outline holds (x, y): the edges' handles first, then
    // the boxes, the UES before the LES; -1 for none.
    int LineAt(int x, int y) const;
    // The sensor whose marker holds (x, y) once the markers are drawn; -1 for none.
    int SensorAt(int x, int y) const;
    // The marker of sensor i as last drawn (empty before the first draw).
    CRect SensorMarker(int i) const { return i >= 0 && i < (int)m_sensorRects.size() ? m_sensorRects[i] : CRect(); }
    // The depth in cm of a diagram row.
    float RowToDepth(int y) const;
    // The row of sensor i (sensor 0 on the span bottom).
    int SensorRow(int i) const;
    // Rows of the four sphincter edge lines.
    int UesUpperRow() const { return m_handles[kUesRightWall][1].y; }
    int UesLowerRow() const { return m_handles[kUesRightWall][2].y; }
    int LesUpperRow() const { return m_handles[kLesRightWall][2].y; }
    int LesLowerRow() const { return m_handles[kLesRightWall][1].y; }
    // Top and bottom row of a label box or handle.
    int BoxTop(int outline) const;
    int BoxBottom(int outline) const;
    const Measures& Layout() const { return m_m; }
    int SpanTop() const { return m_layout.spanTop; }
    int SpanBottom() const { return m_layout.spanBottom; }

    // The pressure curve from one control point per sensor (x the value, y the sensor row):
    // a Catmull-Rom spline of 11 points per segment.
    void BuildPressureCurve(const int* values, int rows, int count, int anchored);
    const std::vector<CPoint>& CurvePoints() const { return m_curvePoints; }
    // The pressure text of anorectal channel n; for 3-D catheters with the values of its ring.
    CString AnorectalPressureText(int n, float value) const;

private:
    // Geometry.
    int Shift(int line) const { return m_state.lineShift[line]; }
    bool Dragging(int line) const { return m_state.lineDragging[line] != 0; }
    bool Shown(int line) const { return m_state.lineShown[line] != 0; }
    void AddRows(int outline, int first, int last, int dy);
    void SetRows(int outline, int top, int bottom);
    void MoveWalls(int left, int right, int line, int dy);
    void SetEdge(int left, int right, int point, int row, int line, int outerPoint, int outerRow);
    void ApplyWallRules(bool anorectal);
    void ApplyHandleRules(bool anorectal);
    void ApplyBoxRules(bool anorectal);
    void BuildDepthTable();
    int DepthSpan() const;  // N: the truncated depth span, never 0
    float BoxCentreDepth(int outline) const;

    // Painting.
    uint64_t LayerKey(bool anorectal, float catheterDepth) const;
    // The layer copied into the picture, whole or where the live parts of the picture's
    // earlier draw were; then the live parts are recorded until EndLive.
    void BeginLive(CDC* dc, CDC* layer, uint64_t key);
    void EndLive(CDC* dc, CDC* layer, uint64_t key);
    void PaintEsophagusLayer(CDC* dc);
    void PaintAnorectumLayer(CDC* dc, float catheterDepth);
    void FillOutline(CDC* dc, int outline, CBrush* brush);
    void FillPolygon(CDC* dc, const POINT* points, int count, CBrush* brush);
    void DrawLadderPass(CDC* dc, bool anorectal, float catheterDepth);
    struct LadderLabel {
        CRect box;
        CString text;
        int group;
    };
    void DrawLadderLabel(CDC* dc, const LadderLabel& label);
    void ShowLadderLabels(CDC* dc, CDC* layer, int column);
    std::vector<LadderLabel> m_ladderLabels;
    // A landmark's texts, one under another from the place of the first; the live line is
    // drawn by each frame, in the room kept for its text. An edge's depth keeps beside its
    // handle (`beside`) when it has to move.
    struct LandmarkTexts {
        int x, y;
        COLORREF colour;
        int prefer;  // -1: moved up first, 1: down
        int liveLine;
        std::vector<std::pair<CString, int>> lines;  // text, row below the first
        CRect beside;
    };
    // Where the texts may not stand: the pressures' rows, which a text crosses only where
    // nothing else is left, and what no text covers.
    struct TextKeepOuts {
        std::vector<CRect> pressures, taken;
    };
    TextKeepOuts LandmarkKeepOuts(CDC* dc, bool anorectal) const;
    CPoint DrawLandmarkTexts(CDC* dc, const LandmarkTexts& texts, TextKeepOuts& keep);
    CPoint m_peakTextAt;  // the peak pressure's place
    void DrawEsophagusMarkers(CDC* dc);
    void DrawSensorScale(CDC* dc);
    void DrawBalloon(CDC* dc);
    void DrawPressures(CDC* dc, bool anorectal);
    // The column of the sensors' pressures, and the widest text it keeps room for in a row.
    int PressureX(bool anorectal) const;
    CString PressureRoomText(int i, bool anorectal) const;
    CString EsophagealPressureText(float value) const;
    // The left of the oesophageal edge handles: beside the tube, or right of the pressures
    // where they would stand on them.
    int EsophagusHandleX();
    CString m_handleRoomText;  // the pressure text the handles keep clear of, and its width
    int m_handleRoomWidth = 0;
    int m_depthTextWidth = 0;  // the width of an edge's depth of two digits
    bool ChannelListed(int i) const;
    int EdgeRow(int line) const;
    void DrawBand(CDC* dc);
    void DrawCatheterLine(CDC* dc, int x, bool dotted);
    void DrawRings(CDC* dc);
    void DrawCurve(CDC* dc, int x0, int rowLow, int rowHigh);
    void PrepareChannelValues();
    void UpdateSphincterCentre();
    float AnorectalPosition(int i, float catheterDepth) const;
    void DrawAtlasText(CDC* dc, int x, int y, const char* text, int group);
    // The atlas drawn on the background colour; -1 when none more can be made.
    int AtlasFor(CDC* like, COLORREF background);

    foodstruct m_layout;
    diagramstate m_state;
    Measures m_m;
    LandmarkOutline* m_handles;
    int m_rows;
    std::vector<CRect> m_sensorRects;
    bool m_markersDrawn = false;
    float m_uesUpperCm = 0, m_uesLowerCm = 0, m_lesUpperCm = 0, m_lesLowerCm = 0;
    std::vector<float> m_depthTable;  // even spacing: one depth per row from the actual span bottom up
    std::vector<int> m_channelValues;
    std::vector<BYTE> m_bandBits;
    BITMAPINFO m_bandInfo = {};
    int m_bandStride = 0;
    std::vector<CPoint> m_controlPoints;
    std::vector<CPoint> m_curvePoints;
    std::vector<CPoint> m_ringPoints;
    std::vector<POINT> m_runBuffer;
    uint64_t m_layerKey = 0;
    std::vector<CRect> m_live;
    // The characters of the pressure texts, drawn once per group colour on each background they
    // stand on, so that each draw only copies them.
    static constexpr int kAtlasCount = 4;
    CBackBuffer m_atlas[kAtlasCount];
    COLORREF m_atlasBackground[kAtlasCount] = {};
    int m_atlasesMade = 0;
    int m_atlasOffsets[64] = {};
    int m_atlasHeight = 0;
};
