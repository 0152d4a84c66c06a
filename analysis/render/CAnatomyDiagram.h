#pragma once
#include <climits>
// The anatomy schematic beside a topography: an organ tube with its two sphincters, the
// catheter inside it, landmark shapes, label and marker boxes and a smoothed pressure profile.
// It paints into the owner's device context; the landmark shapes live in the owner's storage.
#include <list>
#include <vector>

#include "platform/base/CPoint.h"
#include "platform/base/CRect.h"
#include "platform/base/CString.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CPen.h"

class CDC;
struct diagramstate;

const int kAnatomyShapeCount = 13;

// Parameter block of the constructor.
struct foodstruct {
    CRect rect;
    int screenWidth = 1024;
    int screenHeight = 768;
    int pressureTop = 0;
    int pressureBottom = 0;
    int impedanceTop = 0;
    int impedanceBottom = 0;
    int channelCount = 0;
    int imageWidth = 0;
    int imageHeight = 0;
    CPoint* landmarkShapes[kAnatomyShapeCount] = {};
};

// The shorter block of the alternative layout.
struct foodstructshort {
    CRect rect;
    int screenWidth = 1024;
    int screenHeight = 768;
    int pressureTop = 0;
    int pressureBottom = 0;
    int channelCount = 0;
    int imageWidth = 0;
    int imageHeight = 0;
    CPoint* shapes[3] = {};
};

class CAnatomyDiagram {
public:
    explicit CAnatomyDiagram(const foodstruct* block);
    explicit CAnatomyDiagram(const foodstructshort* block);
    ~CAnatomyDiagram();
    CAnatomyDiagram(const CAnatomyDiagram&) = delete;
    CAnatomyDiagram& operator=(const CAnatomyDiagram&) = delete;

    // Smoothed profile through one x per channel (entry i serves channel i).
    void BuildProfileCurve(const int* x, int imageHeight, int n, bool viewRows);
    void DrawBalloon(CDC* dc);
    void DrawHighlight(CDC* dc, int left, int top, int right, int bottom);
    void DrawSensorScale(CDC* dc);
    // colors: the topography's per-pixel colours, m_imageWidth per row, bottom row first.
    void DrawCatheterBand(CDC* dc, const COLORREF* colors, bool useColumn, int column);

    // Oesophageal view of the topography window: applies the pending landmark drags, draws the
    // organ, catheter, landmarks and axis into dc, and publishes the landmark depths and lines.
    void DrawEsophagusMeasured(CDC* dc, CDC* cloudDc, diagramstate* state, BYTE useColumn, int column, int, int,
                               int* valueFlags);
    // Anorectal and colonic views of the topography window: the same routine, the colon as a
    // plain tube with its segment labels. Apply the pending drags, draw, publish the landmarks.
    void DrawAnorectumMeasured(CDC* dc, CDC* cloudDc, diagramstate* state, BYTE useColumn, int column, int, int);
    void DrawColonMeasured(CDC* dc, CDC* cloudDc, diagramstate* state, BYTE useColumn, int column, int, int);
    // Moves the shapes onto the landmarks' depths, so a first draw keeps them: the study's
    // edges, TZ and PIP, and for what the study lacks a depth of its own (the sphincters',
    // their boxes', the GAS marker's). Shapes stored for a view of this height keep their rows.
    void PlaceAtStudyLandmarks();
    // The same with the sphincter (or colon segment) edges of the lower-gut views.
    void PlaceAtLowerGutLandmarks();
    // The depth lies within the depth axis (a landmark at 0 cm is one the study lacks).
    bool OnDepthAxis(float depth) const;
    // Depth in cm of a row of the topography beside the diagram, by the display mode.
    float Depth(int y) const;
    // The same over the whole topography in a straight line, whatever the display mode.
    float LinearDepth(int y) const;

    // The study view's oesophageal and anorectal schematics. Each call moves the landmarks by
    // the owner's pending drags within their bounds, reads out the landmark depths, hands back
    // the PIP band rows and clears the pending drags; other is not drawn into.
    void DrawEsophagus(CDC* dc, CDC* other, diagramstate* state, int* valueFlags);
    void DrawAnorectum(CDC* dc, CDC* other, diagramstate* state);
    // Depth in cm of a row of the study view's topography.
    float StudyDepth(int y) const;
    // Anorectal: distance from the distal sphincter edge to the peak box's centre (cm).
    float m_edgeToCentre = 0;

    // Outer sides of the two walls and the tube's top and foot.
    int LeftWallX() const { return m_originX + m_marginLeft; }
    int RightWallX() const { return LeftWallX() + 2 * m_wallWidth + 2 * m_stripWidth + m_lumenWidth; }
    int TubeTop() const { return m_pressureBottom - m_imageHeight; }
    int TubeFoot() const { return m_pressureBottom - m_bottomMargin; }

    // Depth axis of the oesophageal view: 1 depths, 2 distances from the LES centre, 3 channel numbers.
    int m_axisMode = 1;
    // Rows of the colour buffer the owner lends (0: m_imageHeight); rows above it take its top row.
    int m_colorRows = 0;
    BYTE m_lesUpperActive = 0, m_lesLowerActive = 0, m_lesActive = 0, m_pipActive = 0, m_tzActive = 0,
         m_uesUpperActive = 0, m_uesLowerActive = 0, m_uesActive = 0, m_gasActive = 0;

    CPoint* m_pUesLowerHandle = nullptr;
    CPoint* m_pLesUpperHandle = nullptr;
    CPoint* m_pUesUpperHandle = nullptr;
    CPoint* m_pLesLowerHandle = nullptr;
    CPoint* m_pUpperLeftBulge = nullptr;
    CPoint* m_pUpperRightBulge = nullptr;
    CPoint* m_pLowerLeftBulge = nullptr;
    CPoint* m_pLowerRightBulge = nullptr;
    CPoint* m_pPipMarker = nullptr;
    CPoint* m_pGasMarker = nullptr;
    CPoint* m_pTzMarker = nullptr;
    CPoint* m_pUesBox = nullptr;
    CPoint* m_pLesBox = nullptr;

    int* m_pValueFlags = nullptr;
    BYTE m_sensorScaleDrawn = 0;
    int m_pressureTop = 0, m_pressureBottom = 0, m_impedanceTop = 0, m_impedanceBottom = 0;
    CRect m_rect;
    int m_screenHeight = 768, m_screenWidth = 1024;
    int m_channelCount = 0, m_imageWidth = 0, m_imageHeight = 0;

    int m_originX = 0, m_rightX = 0, m_stripWidth = 0, m_lumenWidth = 0, m_wallWidth = 0, m_stripOffset = 0,
        m_handleSpacing = 0, m_marginLeft = 0, m_boxWidth = 0, m_boxHeight = 0, m_markerWidth = 0,
        m_markerHeight = 0, m_bulgeSlope = 0, m_bulgeTail = 0, m_bulgeLength = 0, m_bulgeInset = 0,
        m_bottomMargin = 0, m_handleHalf = 0;

    CPoint m_leftAnchor, m_rightAnchor;
    CPoint m_leftOutlet[4];
    CPoint m_rightOutlet[7];
    CPen m_redPen, m_bluePen;
    float m_lesLowerDepth = 0, m_lesUpperDepth = 0, m_uesUpperDepth = 0, m_uesLowerDepth = 0;

    std::vector<BYTE> m_pixels;       // 24-bit bottom-up strip bitmap, m_rowStride per row
    std::vector<int> m_ownValues;     // the diagram's own per-channel values
    int* m_channelValues = nullptr;   // m_ownValues, or an owner's array for the study view
    int m_rowStride = 0;
    std::vector<int> m_profileValues;  // x of the profile per channel, from the last channel
    std::vector<CPoint> m_curvePoints;
    std::list<CPoint> m_profileList, m_curveList;
    int m_curvePointCount = 0;

    CPoint m_leftContour[7];
    CPoint m_rightContour[10];
    CPoint m_leftBorder[5];
    CPoint m_rightBorder[5];

    // Alternative layout of the second constructor: its slots and the shapes it lays out,
    // each with storage of its own.
    int m_altSlots[18] = {};
    // Depths (cm) of the landmarks the study file does not hold: the GAS (outside) marker, the
    // UES (rectum) and LES (peak) boxes' centres, and what a TZ or PIP the study lacks shows.
    float m_gasDepth = 0, m_uesBoxDepth = 0, m_lesBoxDepth = 0, m_tzDefault = 0, m_pipDefault = 0;
    // Set by the first drag (or a new catheter depth): until then every landmark keeps its depth.
    bool m_depthsFollowShapes = false;
    // Row and its depth at the last read of each landmark: a depth is read again only when its
    // row or the row's depth changed, so a drag keeps the others exact.
    enum {
        kReadUesLower,
        kReadUesUpper,
        kReadLesUpper,
        kReadLesLower,
        kReadPip,
        kReadGas,
        kReadTz,
        kReadUesBox,
        kReadLesBox,
        kReadCount
    };
    struct DepthRead {
        bool valid = false;
        int row = 0;
        float rowDepth = 0;
    };
    DepthRead m_depthReads[kReadCount];
    // Texts of the oesophageal view, written last so that no box covers them: each moves
    // (right +1, left -1, down kLabelDown, fixed 0) past the texts placed before it and the boxes of others.
    enum { kOwnNone, kOwnPip, kOwnLes, kOwnUes, kOwnGas, kOwnTz };
    static constexpr int kLabelDown = 2;  // a marker's value below its name where they meet
    struct DiagramLabel {
        CString text;
        int x, y, move, owner;
        COLORREF colour;
        int limit = INT_MAX;     // the text stays left of this x (the value column for the landmarks' texts)
        int floor = INT_MIN;     // and right of this one (the value column for the values)
        bool early = false;      // placed before the other movable texts
        bool rowOnly = false;    // moves up or down only, beside its handle; stays where nothing is clear
        CFont* font = nullptr;   // instead of the device context's font
        bool onWhite = false;    // written on white, whole over the lines it stands on
        bool offTube = false;    // kept off the tube and its walls (m_tubeRect), by its row
        int row = 0;             // the row of a text kept off the tube (its line)
        int id = 0;              // its place in the order the texts were added
        int under = -1;          // starts at the x where the text of this id was placed
    };
    static constexpr int kTextGap = 4;  // pixels between two texts side by side
    static constexpr int kMarkerBoxHalf = 17;  // half the height of a marker's box (PIP, GAS, TZ)
    // Narrow diagrams: the axis font that fits the depths in front of the wall, and the column
    // of the channel values, right of the label boxes.
    CFont m_axisFont;
    int m_valueColumnX = INT_MAX;
    std::vector<DiagramLabel> m_labels;
    CRect m_tubeRect;  // the tube with its walls' pens, which texts marked offTube keep off
    std::vector<CRect> m_handleRects;  // the edge handles' circles, which they keep off too
    std::vector<DiagramLabel> m_originalLabels;  // the texts where they were added, in placing order
    std::vector<std::pair<CRect, int>> m_labelBoxes;
    // Lines the texts of other owners keep off (the study view's box brackets), not drawn here.
    std::vector<std::pair<CRect, int>> m_labelLines;
    void ClearLabels();
    void AddLabel(CDC* dc, int x, int y, const CString& text, int move = 0, int owner = kOwnNone);
    void AddLabelBox(int owner, int left, int top, int right, int bottom);
    // The highlights of the label boxes, under the texts and over the organ's outline.
    void DrawLabelBoxes(CDC* dc);
    void WriteLabels(CDC* dc);
    // Places the texts in their order past the boxes, the lines and each other; placed holds the
    // boxes, the lines and then the texts' rectangles.
    void PlaceLabels(CDC* dc, std::vector<DiagramLabel>& labels, std::vector<std::pair<CRect, int>>& placed) const;
    int GapTo(size_t k, size_t firstText) const;
    int Crowded(const std::vector<DiagramLabel>& labels, const std::vector<std::pair<CRect, int>>& placed) const;
    void MakeRoomByRow(CDC* dc, std::vector<std::pair<CRect, int>>& placed);
    static bool ByRow(const CRect& r, int row);
    // The last text stays beside its handle, left of the value column.
    void KeepBesideHandle();
    // The last text starts where the one before it was placed (a value under its name).
    void KeepUnderPrevious();
    // The depth rowDepth of landmark slot at row y into value once a drag began and the row
    // moved (true then); a new depth of an unmoved row shifts value with it.
    bool ReadLandmarkDepth(int slot, int y, float rowDepth, float& value);
    // The same for the TZ or PIP, which the study may lack: then lacking holds what it shows.
    void ReadMarkerDepth(int slot, int y, float rowDepth, float& study, float& lacking);
    // Row of the colour buffer that diagram row y shows.
    int ColorRowAt(int y) const;
    // Real sensor depths (cm) the owner lends for "孔距均匀分布", and the row depths built from them.
    std::vector<float> m_sensorDepths;
    std::vector<float> m_rowDepths;
    CPoint m_altShapes[6][4];

    // Landmark shape k in the order of the landmark lines.
    CPoint* Shape(int k) const { return k >= 0 && k < kAnatomyShapeCount ? this->*kShapeMembers[k] : nullptr; }

private:
    static CPoint* CAnatomyDiagram::*const kShapeMembers[kAnatomyShapeCount];
    int U(int k) const { return m_screenWidth * k / 1024; }
    int V(int k) const { return m_screenHeight * k / 768; }
    void CommonSetup();
    void LayoutShapes();
    // The depths of the landmarks the study does not hold, and with place the shapes at the
    // rows of every landmark's depth; lowerGut takes the sphincter edges as the lower-gut views do.
    void SetLandmarkDepths(bool lowerGut, bool place);
    // Depth of the centre of stored landmark line k in the view it was stored for; fallback
    // where no line is stored, or where the line stands on the fallback's row.
    float StoredLineDepth(int k, float fallback) const;
    // Row of a depth, and depth of a row, over a view from top to bottom in a straight line.
    int RowOfDepth(float depth, int top, int bottom) const;
    float DepthOfRow(int y, int top, int bottom) const;
    void LayoutDefault();
    bool UsesLowerRightBulge() const;
    // Sphincter edges (rows, upper above lower) with their handles and label box.
    void PlaceUpperSphincter(int upper, int lower);
    void PlaceLowerSphincter(int upper, int lower);
    // The bulges' x on the walls; a pending offset makes the depths follow the shapes.
    void PutBulgesOnWalls(const diagramstate* state);
    // The sphincter drags within their bounds; lowerOnly keeps only the lower sphincter's.
    void MoveSphincters(diagramstate* state, bool lowerOnly = false);
    // Handles kept in their order, then the edge depths from the bulges once a drag began.
    void OrderHandlesAndReadEdges();
    void KeepTzBetweenSphincters();
    void KeepGasOnTopography();
    void MoveHandles(diagramstate* state);
    void MoveMarkers(diagramstate* state);
    void PublishLandmarks(diagramstate* state);
    // Lines of the dragged landmark across the topography, and its row in every region record.
    void DrawDragLines(CDC* cloudDc, const diagramstate* state);
    // With sensors drawn evenly spaced: the depth of every row from the real depths.
    void BuildRowDepths();
    // Display column whose samples the profile shows: column 0 outside 1 .. m_imageWidth - 1.
    int ProfileColumn(int column) const;
    void DrawSensorLabels(CDC* dc, int column);
    // The diaphragm beside the PIP marker: three segments on each side of the tube.
    void DrawDiaphragm(CDC* dc, int yPip);
    // Sample of channel i shown in display column s; channels beyond the kept ones read 0.
    static int ColumnSample(int i, int s);
    // Lower-gut views: landmark drags and their limits, handles with the edge depths, the
    // boxes with the band rows; the sensor ladder; the pressure profile with the peak value.
    void DrawLowerGutMeasured(CDC* dc, CDC* cloudDc, diagramstate* state, BYTE useColumn, int column, bool colon);
    void MoveLowerGutSphincters(diagramstate* state);
    void MoveLowerGutHandles();
    void MoveLowerGutMarkers(diagramstate* state);
    // Channel pressures of the shown column, entry n - 1 - j for channel j.
    void LoadProfileValues(int column);
    // Depth of the sensor on row i (from the bottom), as the landmark read-outs give it there.
    float SensorDepth(int i) const;
    // Ends with groupPen (the pen of every third row from the bottom) selected; the texts go to
    // the labels, written at the end of the view.
    void DrawSensorLadder(CDC* dc, CPen* groupPen);
    void DrawLowerGutProfile(CDC* dc, int midX, bool peak);
    // A line from x from leftwards to x to at row y, broken where it would cross a pressure of
    // the sensor ladder.
    void LineClearOfPressures(CDC* dc, int from, int to, int y);
    int m_pressureColumnX = INT_MIN;  // where the ladder's pressures start
    // Pixels of the topography per centimetre of depth.
    double PixelsPerCm() const;
    void DrawEsophagusProfile(CDC* dc, const diagramstate* state, int column, int colourColumn, int midX);
    // The profile curve's segments up to its last three points whose end lies in rows low ..
    // high, at x0 + xSign * x, y0 + y with the selected pen; touching ones as one polyline.
    void StrokeProfileCurve(CDC* dc, int x0, int xSign, int y0, int low, int high) const;

    // The study view's schematics (CAnatomyDiagramStudy*.cpp).
    std::vector<float> m_studyRowDepths;  // depth per row with sensors drawn evenly spaced
    // What m_studyRowDepths was built from ([1]) and the scratch of the next build's ([0]).
    std::vector<float> m_studyRowKey[2];
    bool m_studyRowsBuilt = false;
    int StudySpan() const;                 // depth span of the axis, whole cm
    int StudyDepthUnit() const;            // rows per cm of depth, signed
    int StudyChannels() const;
    float StudySensorRow(int i) const;
    void BuildStudyRowDepths();
    void MoveStudyHandles(diagramstate* state, bool anorectal);
    void ReadStudyEdges();
    void MoveStudyMarkers(diagramstate* state, bool anorectal);
    void StudyPipBand(diagramstate* state) const;
    static void ClearDragOffsets(diagramstate* state);
    static void FillStudyRegion(CDC* dc, const POINT* points, int count, COLORREF colour);
    // White beside the walls above the outlets; xR is the right wall.
    void FillStudyOutside(CDC* dc, int xR);
    // placed: the texts go to the placed labels, the values right of the landmarks' texts.
    void DrawStudyLadder(CDC* dc, bool everyLabel, bool allValues, bool placed);
    void DrawStudySensorMarks(CDC* dc, bool all);
    void DrawStudyStrips(CDC* dc, const COLORREF* colours);
    // Right end of the sphincters' names and lengths beside the LES and UES boxes.
    int StudyLabelsRight(CDC* dc) const;
    int StudyMidX() const;
    void DrawStudyMidLine(CDC* dc, int style);
    void DrawStudyProfile(CDC* dc, int low, int high);
    void DrawStudyRings(CDC* dc, const COLORREF* colours, int left, int right);
    float StudyPeakPressure() const;
};

// True for a catheter with rings of sensors ("…-3D…" after the first character, or "LQ5107").
bool IsThreeDCatheter(const CString& model);
// Sector pressures of a 3-D anorectal catheter at the sphincter box; empty otherwise.
extern std::vector<float> g_sectorPressures;
// Records of the anorectal pressure profile of the shown column that carry ring values
// (3-D catheters): from the first record of channel pair 2 to the first of pair 6.
extern int g_profileRingFirst, g_profileRingLast;
// Distance in cm from the distal sphincter edge to the peak box, set by the anorectal view.
extern float g_sphincterEdgeToCentre;
