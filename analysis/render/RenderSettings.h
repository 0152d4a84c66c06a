#pragma once
// Process-wide values the topography picture reads and writes that belong to the windows
// (topography window, study view, main window) and the analysis commands.
#include "analysis/render/measureboxpair.h"
#include "analysis/render/measureline.h"
#include "analysis/shell/hrmdisplaystruct.h"
#include "analysis/studyfile/StudyModel.h"
#include "common/CloudPalette.h"
#include "platform/base/Types.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CRgn.h"

const int kCloudSensorRowCount = 160;   // entries of the sensor-row and depth tables
const int kColumnSampleChannels = 36;   // channels kept in g_columnSamples
const int kColumnSampleColumns = 2000;  // display columns kept in g_columnSamples
const int kBandTableSize = 600;         // band table: pressures -100 .. 499 mmHg
const int kBandTableOffset = 100;

// Topography window.
extern float g_cloudSensorRows[kCloudSensorRowCount];  // picture row of each pressure sensor
extern float g_depthScale[kCloudSensorRowCount];       // picture row of each impedance sensor
extern int g_contourRow;                               // TZ row of the oesophagus view, crossed by the marker isobars
extern int g_cloudRowOffset;                           // picture-row offset of the first impedance sensor
extern int g_firstWideSpacingSensor;                   // first spacing of 2 cm or more; -1 none
extern BYTE g_gastricReference;                        // pressures relative to the first shown sensor
extern float g_impedanceThreshold;                     // impedance threshold of the colour legend
extern bool g_markAnalysisActive[kColonMarkRecordCount];  // the mark's analysis frame is active
extern int g_showAnalysisMarks;                        // "显示分析标记": every swallow gets its front line
extern measureline g_cfvLine;                          // contraction-front line of the active mark
extern int g_cfvDragX1, g_cfvDragY1;                   // drag offsets of its end 1
extern int g_cfvDragX2, g_cfvDragY2;                   // and of its end 2
extern measureboxpair g_uesBoxes;                      // IRP window brackets of the active mark
extern measureboxpair g_lesBoxes;                      // intrabolus window brackets
extern residualline g_uesResidualLine;                 // UES residual line
extern int g_uesResidualDrag;                          // its drag offset

// Display settings of the analysis program (RHM0001.0): one record, read by the renders.
extern hrmdisplaystruct g_hrmDisplay;
extern BYTE g_showClockTime;  // time axes show the recording's clock time
extern CFont g_listFont;      // the program's list font, which the time axis and mark labels use
extern CString g_operationNumber;  // operation number of the study chosen in the main window

// Overlay state of the topography window.
extern CString g_timeLabel;            // the last label of CCloudImage::FormatTimeLabel
extern BYTE g_savePicture;             // the next diagram-side render saves the picture
extern BYTE g_colonThumbnailRequest;   // the next diagram-side render saves the colonic thumbnail
extern bool g_smartMouseOn;            // smart-mouse measuring tool on
extern bool g_playbackRunning;         // automatic playback running
extern int g_frameDragMark;            // mark whose analysis frame is dragged; -1 none
extern int g_frameStartDrag;           // drag shifts of the frame's start and end, in samples
extern int g_frameEndDrag;
// The incomplete-picture box of DrawCloud is shown once per study: the window clears it.
extern bool g_incompleteCloudReported;
extern int g_anoStandardType;
// The class box of the open analysis frame, made by its title drawing.
extern CRgn g_classBoxRgn;
extern int g_classBoxShown;
extern int g_classTextX;
extern float g_catheterReadings[kMaxAnalysisChannels + 1];  // catheter reading of each sensor level  // the anorectal standard counts cough marks

// Analysis commands: the open study has been analysed.
extern bool g_analysed;

// Study view: its palette (g_cloudPalette, g_paletteLength) and the ramp are declared with
// the palette builder.

// Results of the last topography drawing.
extern int g_columnSamples[kColumnSampleChannels][kColumnSampleColumns];  // raw sample of each column
extern float* g_interpolatedCloud;  // interpolated pressures of the engine that drew last
