/*
 * Defines the drawing state that the acquisition window and its dialogs share, and the memory
 * bitmaps the views are drawn into. A back buffer is either complete, with context, bitmap and
 * size, or empty. DeleteBackBuffers empties the whole set and may run repeatedly, as each buffer
 * can be created again afterwards.
 */
#include "acquisition/display/DisplayState.h"

#include "acquisition/device/DeviceState.h"
#include "common/CloudPalette.h"

bool CBackBuffer::Create(CDC* like, int w, int h, int fill)
{
    Delete();
    // Any failure, including a size of zero or less, goes through Delete, so a half-built buffer
    // never passes IsCreated.
    if (w <= 0 || h <= 0 || !dc.CreateCompatibleDC(like) || !bitmap.CreateCompatibleBitmap(like, w, h)) {
        Delete();
        return false;
    }
    dc.SelectObject(&bitmap);
    width = w;
    height = h;
    // A negative fill leaves the new bitmap's content undefined, so the caller has to paint all of
    // it.
    if (fill >= 0)
        dc.FillSolidRect(0, 0, w, h, (COLORREF)fill);
    return true;
}

void CBackBuffer::Delete()
{
    // The context goes first: GDI does not delete a bitmap that is still selected into one.
    dc.DeleteDC();
    bitmap.DeleteObject();
    width = height = 0;
}

CBackBuffer g_liveWave;
CBackBuffer g_legend;
CBackBuffer g_liveFrame;
CBackBuffer g_paneSide;
CBackBuffer g_paneFull;
CBackBuffer g_paneDiagram;
CBackBuffer g_strip;
CBackBuffer g_diagram;
CBackBuffer g_diagramStrip;
CBackBuffer g_diagramSpare;

void DeleteBackBuffers()
{
    // A new back buffer has to be added to this list too, or its bitmap stays allocated after the
    // window has released its views.
    for (CBackBuffer* b : {&g_liveWave, &g_legend, &g_liveFrame, &g_paneSide, &g_paneFull, &g_paneDiagram, &g_strip,
                           &g_diagram, &g_diagramStrip, &g_diagramSpare})
        b->Delete();
}

std::vector<COLORREF> g_cloudPaletteStore;
COLORREF* g_cloudPalette = nullptr;
int g_paletteLength = 0;
COLORREF* g_colorRamp = nullptr;

float g_displayDepths[kSensorTableSize];
float g_displayDepths2[kSensorTableSize];
float g_sensorDepths[kSensorTableSize];
float g_impedanceDepths[kSensorTableSize];
float g_sensorRows[kSensorTableSize];
float g_sensorRowsActual[kSensorTableSize];
int g_impedanceRows[kSensorTableSize];
int g_impedanceRowOffset = 0;
BYTE g_evenSensorSpacing = 0;

std::vector<COLORREF> g_rowColours;
std::vector<int> g_channelNewest;
COLORREF g_zeroPressureColour = RGB(255, 255, 255);
int g_lastImpedanceSample = 0;
float g_anorectalProfile[kAnorectalProfileSize];
int g_anorectalProfileLast = -1;
float g_sphincterEdgeToCentre = 0.0f;
int g_matrixSensorCount = 0;
std::vector<std::vector<float>> g_matrixChannelTable;
int g_matrixGrid[kMatrixGridSize][kMatrixGridSize][3];
int g_matrixViewOpen = 0;

bool ThreeDCatheterModel()
{
    // The search starts at the second character, so a model that merely begins with "-3D" does not
    // count. The length test comes first, which keeps Mid away from an empty text.
    return g_catheterModel.GetLength() > 1 && g_catheterModel.Mid(1).Find("-3D") >= 0;
}

BYTE g_impedanceShown = 0;
float g_impedanceDisplayMax = 10.0f;

std::atomic<BYTE> g_channelSelectionChanged{0};
CString g_pendingMarkName;
BYTE g_markRequested = 0;
CString g_markText;
CString g_lastPlacedMarkName;
int g_lastPlacedMarkSample = 0;
BYTE g_responseMarksShown = 0;

CDrawDlg* g_drawDlgForMarks = nullptr;
CDrawDlg* g_drawDlgForToolBar = nullptr;
CWnd* g_drawDlgParent = nullptr;
CWnd* g_drawDlgParentPanel = nullptr;

CString g_studyRowDate;
CString g_operationNumber;
