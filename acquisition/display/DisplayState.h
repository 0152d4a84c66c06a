#pragma once
// Process-wide objects of the acquisition window: the back buffers of its views, the palette,
// the depth and row tables of the sensors, and the values its drawings share.
#include <atomic>
#include <vector>

#include "acquisition/device/RecordingState.h"
#include "platform/base/CString.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"

class CDrawDlg;
class CWnd;

constexpr int kSensorTableSize = 161;     // channel count + 1 entries, up to 160 channels
constexpr int kAnorectalProfileSize = 1000;

// A memory device context with its compatible bitmap selected.
struct CBackBuffer {
    CDC dc;
    CBitmap bitmap;
    int width = 0;
    int height = 0;
    // Compatible with like, filled with fill unless fill is -1.
    bool Create(CDC* like, int width, int height, int fill);
    void Delete();
    bool IsCreated() const { return dc.GetSafeHdc() != nullptr; }
};

extern CBackBuffer g_liveWave;      // control 1000
extern CBackBuffer g_legend;        // control 1023
extern CBackBuffer g_liveFrame;     // the live topography frame
extern CBackBuffer g_paneSide;      // topography pane: side pane shown, diagram hidden
extern CBackBuffer g_paneFull;      // both hidden
extern CBackBuffer g_paneDiagram;   // both shown
extern CBackBuffer g_strip;         // the topography strip image
extern CBackBuffer g_diagram;       // control 1024
extern CBackBuffer g_diagramStrip;  // strip used inside the diagram drawings
extern CBackBuffer g_diagramSpare;
void DeleteBackBuffers();

// The palette storage behind g_cloudPalette.
extern std::vector<COLORREF> g_cloudPaletteStore;

// Depth tables (cm, entry 0 the insertion depth) and rows of the sensors.
extern float g_displayDepths[kSensorTableSize];
extern float g_displayDepths2[kSensorTableSize];
extern float g_sensorDepths[kSensorTableSize];
extern float g_impedanceDepths[kSensorTableSize];
extern float g_sensorRows[kSensorTableSize];
extern float g_sensorRowsActual[kSensorTableSize];
extern int g_impedanceRows[kSensorTableSize];
extern int g_impedanceRowOffset;
extern BYTE g_evenSensorSpacing;

// Written by the topography image, read by the anatomy diagrams.
extern std::vector<COLORREF> g_rowColours;
extern std::vector<int> g_channelNewest;
extern COLORREF g_zeroPressureColour;
extern int g_lastImpedanceSample;
extern float g_anorectalProfile[kAnorectalProfileSize];
extern int g_anorectalProfileLast;
// Distance from the distal sphincter edge to the peak, cm (anorectal diagram).
extern float g_sphincterEdgeToCentre;

// A catheter with sensor rings: "-3D" in its model after the first character.
bool ThreeDCatheterModel();

// The 3-D view feed: the layout rows, the pressure per layout row and column (mmHg, -10 to 150)
// and the 64 x 64 picture of red, green and blue per cell.
constexpr int kMatrixGridSize = 64;
extern int g_matrixSensorCount;
extern std::vector<std::vector<float>> g_matrixChannelTable;
extern int g_matrixGrid[kMatrixGridSize][kMatrixGridSize][3];
extern int g_matrixViewOpen;

// Impedance overlay.
extern BYTE g_impedanceShown;
extern float g_impedanceDisplayMax;

// Requests between the panels, the dialogs and the window.
extern std::atomic<BYTE> g_channelSelectionChanged;
extern CString g_pendingMarkName;
extern BYTE g_markRequested;
extern CString g_markText;            // text of the last mark label drawn
extern CString g_lastPlacedMarkName;  // the countdown bar's mark
extern int g_lastPlacedMarkSample;
extern BYTE g_responseMarksShown;

// Owners and parents of the window.
extern CDrawDlg* g_drawDlgForMarks;
extern CDrawDlg* g_drawDlgForToolBar;
extern CWnd* g_drawDlgParent;
extern CWnd* g_drawDlgParentPanel;

// The study row.
extern CString g_studyRowDate;
extern CString g_operationNumber;
