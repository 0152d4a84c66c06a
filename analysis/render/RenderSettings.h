#pragma once
// Process-wide values the topography picture reads and writes that belong to the windows
// (topography window, study view, main window) and the analysis commands.
#include "analysis/render/CloudPalette.h"
#include "analysis/render/measureline.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/base/Types.h"

const int kCloudSensorRowCount = 160;   // entries of the sensor-row and depth tables
const int kColumnSampleChannels = 36;   // channels kept in g_columnSamples
const int kColumnSampleColumns = 2000;  // display columns kept in g_columnSamples
const int kBandTableSize = 600;         // band table: pressures -100 .. 499 mmHg
const int kBandTableOffset = 100;

// Topography window.
extern float g_cloudSensorRows[kCloudSensorRowCount];  // picture row of each pressure sensor
extern float g_depthScale[kCloudSensorRowCount];       // picture row of each impedance sensor
extern int g_cloudRowOffset;                           // picture-row offset of the first impedance sensor
extern int g_firstWideSpacingSensor;                   // first spacing of 2 cm or more; -1 none
extern BYTE g_gastricReference;                        // pressures relative to the first shown sensor
extern BYTE g_anorectalContinuous;                     // "肛门直肠压力显示连续", on by default
extern float g_impedanceThreshold;                     // impedance threshold of the colour legend
extern bool g_markAnalysisActive[kColonMarkRecordCount];  // the mark's analysis frame is active
extern int g_showAnalysisMarks;                        // "显示分析标记": every swallow gets its front line
extern measureline g_cfvLine;                          // contraction-front line of the active mark
extern int g_cfvDragX1, g_cfvDragY1;                   // drag offsets of its end 1
extern int g_cfvDragX2, g_cfvDragY2;                   // and of its end 2

// Analysis commands: the open study has been analysed.
extern bool g_analysed;

// Study view: its palette (g_cloudPalette, g_paletteLength) and the ramp are declared with
// the palette builder.

// Results of the last topography drawing.
extern int g_columnSamples[kColumnSampleChannels][kColumnSampleColumns];  // raw sample of each column
extern float* g_interpolatedCloud;  // interpolated pressures of the engine that drew last
