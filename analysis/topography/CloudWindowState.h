#pragma once
// Process-wide values that start and stop with the topography window: its depth and row
// tables, playback, the measuring tools and the drag and click requests its parts share.
#include "analysis/render/RenderSettings.h"
#include "platform/base/CPoint.h"
#include "platform/base/Types.h"

class scloud;

extern float g_sensorRowY2[kCloudSensorRowCount];     // picture row of each real sensor depth
extern float g_sensorDepths[kCloudSensorRowCount];    // [0] start depth, [1+k] real depth k steps on
extern float g_displayDepthRows[kCloudSensorRowCount];
extern float g_sensorDepthRows[kCloudSensorRowCount];
extern float g_impedanceDepths[kCloudSensorRowCount];  // [0] catheter depth, [1+k] impedance channel k

extern int g_esoAnalysisMode;     // variant of the oesophageal region analysis, 1 or 2
extern bool g_anoNormsReady;
extern int g_navLineX;
extern bool g_navLineDragging;
extern int g_playbackSpeed;     // samples per tick, 1 .. 10
extern int g_playbackPosition;  // first sample of the played window
extern int g_axisMode;          // distance axis of the diagram, 1 .. 3
extern int g_restPressureMode;
extern int g_normalMouseMode;   // neither mouse zoom tool is on
extern bool g_smartMouseBoxShown;
extern bool g_waterfallOn;
extern bool g_maskPharyngealBand;
extern int g_splitLineCount;
extern int g_markClassClick;    // a click asked to cycle the active mark's result class
extern bool g_placeMarkMode;    // the next click on the topography places a mark
extern bool g_legendIsobarDrag; // a pending legend marker is shown
extern bool g_isobarMarkerDragging;
extern int g_3dViewShown;
extern int g_bodySegment[kMaxAnalysisChannels];  // 1 body at or above the TZ channel, 2 below, 0 other
extern int g_featureMarkSamples[kMarkRecordCount];
extern bool g_zoomInTool, g_zoomOutTool;     // the mouse zoom tools of the tool-bar panel
extern int g_zoomStartSample, g_zoomEndSample;
extern int g_zoomDragging;
extern CPoint g_zoomDragStart, g_zoomDragEnd;
extern int g_markCode;                       // kind of the next placed mark
extern CString g_currentMarkKind;            // kind text of the next mark to place

// The open topography window, for its panels.
extern scloud* g_cloudChildParent;
