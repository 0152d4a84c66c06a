/*
 * Defines the shared render state with the values it has before a study is drawn. Index-like
 * values start at -1, because 0 is a valid sensor or mark, while flags, drag shifts and tables
 * start at zero.
 */
#include "analysis/render/RenderSettings.h"

float g_cloudSensorRows[kCloudSensorRowCount] = {};
float g_depthScale[kCloudSensorRowCount] = {};
int g_contourRow = 0;
int g_cloudRowOffset = 0;
int g_firstWideSpacingSensor = -1;
BYTE g_gastricReference = 0;
float g_impedanceThreshold = 10.0f;
bool g_markAnalysisActive[kColonMarkRecordCount] = {};
int g_showAnalysisMarks = 0;
measureline g_cfvLine;
int g_cfvDragX1 = 0, g_cfvDragY1 = 0;
int g_cfvDragX2 = 0, g_cfvDragY2 = 0;
measureboxpair g_uesBoxes;
measureboxpair g_lesBoxes;
residualline g_uesResidualLine;
int g_uesResidualDrag = 0;

hrmdisplaystruct g_hrmDisplay;
BYTE g_showClockTime = 0;
CFont g_listFont;
CString g_operationNumber;

CString g_timeLabel;
BYTE g_savePicture = 0;
BYTE g_colonThumbnailRequest = 0;
bool g_smartMouseOn = false;
bool g_playbackRunning = false;
int g_frameDragMark = -1;
int g_frameStartDrag = 0;
int g_frameEndDrag = 0;
bool g_incompleteCloudReported = false;
int g_anoStandardType = 0;
CRgn g_classBoxRgn;
int g_classBoxShown = 0;
int g_classTextX = 0;

bool g_analysed = false;

// Null with length 0 means no palette yet; pointer and length describe one table and have to
// change together.
COLORREF* g_cloudPalette = nullptr;
int g_paletteLength = 0;

COLORREF* g_colorRamp = nullptr;

int g_columnSamples[kColumnSampleChannels][kColumnSampleColumns] = {};
// Null until a drawing publishes its pressures.
float* g_interpolatedCloud = nullptr;
