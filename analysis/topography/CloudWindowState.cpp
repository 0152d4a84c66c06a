/*
 * Gives the values shared by the topography window and its panels their storage and start values.
 * The initialisers run once per process, so a value changed later stays until some code writes it
 * again.
 */
#include "analysis/topography/CloudWindowState.h"

float g_sensorRowY2[kCloudSensorRowCount] = {};
float g_sensorDepths[kCloudSensorRowCount] = {};
float g_displayDepthRows[kCloudSensorRowCount] = {};
float g_sensorDepthRows[kCloudSensorRowCount] = {};
float g_impedanceDepths[kCloudSensorRowCount] = {};

int g_esoAnalysisMode = 1;
bool g_anoNormsReady = false;
int g_navLineX = 300;
bool g_navLineDragging = false;
int g_playbackSpeed = 2;
int g_playbackPosition = 0;
int g_axisMode = 1;
int g_restPressureMode = 1;
// 1 goes with both zoom tools off; the tool-bar panel changes the three together.
int g_normalMouseMode = 1;
bool g_smartMouseBoxShown = false;
bool g_waterfallOn = false;
bool g_maskPharyngealBand = false;
int g_splitLineCount = 0;
int g_markClassClick = 0;
bool g_placeMarkMode = false;
bool g_legendIsobarDrag = false;
bool g_isobarMarkerDragging = false;
int g_3dViewShown = 0;
int g_bodySegment[kMaxAnalysisChannels] = {};
int g_featureMarkSamples[kMarkRecordCount] = {};
bool g_zoomInTool = false, g_zoomOutTool = false;
int g_zoomStartSample = 0, g_zoomEndSample = 0;
int g_zoomDragging = 0;
CPoint g_zoomDragStart, g_zoomDragEnd;
int g_markCode = 0;
CString g_currentMarkKind;

// Null at start, so it has to be set before it is used.
scloud* g_cloudChildParent = nullptr;
