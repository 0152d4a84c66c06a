#pragma once
// The study in memory: process-wide variables filled by the study-file readers, written
// by the analysis, read by the views and reports, stored again by the writers.
#include <vector>

#include "common/COLProperty.h"
#include "analysis/studyfile/DUOProperty.h"
#include "analysis/studyfile/ODDIProperty.h"
#include "analysis/studyfile/RegionProperty.h"
#include "analysis/studyfile/SampleRows.h"
#include "common/ANOProperty.h"
#include "common/ESOProperty.h"
#include "common/markitem.h"
#include "platform/base/CString.h"
#include "platform/base/CTime.h"
#include "platform/base/CPoint.h"

const int kSamplesPerSecond = 20;
const int kMaxAnalysisChannels = 36;   // channel slots of the per-mark records and tables
const int kMaxSensorLabels = 100;      // entries of each label array
const int kMarkRecordCount = 100;      // per-mark arrays; the mark limit of most study types
const int kColonMarkRecordCount = 1000;
const int kDepthTableSize = 20;
const int kLandmarkLineCount = 13;
const int kOtherSeriesCount = 4;       // tank pressure, tube pressure, valve 1, valve 2

// One entry of the catheter depth table.
struct depthentry {
    int m_key = 0;
    float m_depth = 0.0f;  // cm
};

// Program folder without a trailing separator.
extern CString g_exeDir;

// Study type and file.
extern CString g_fileVersion;     // "Version 1.0.0.3" at start, "Version 2.0.1.0" after a save
extern int g_fileTestCode;        // exam code, 101 to 601
extern CString g_testType;        // study type text
extern int g_testCode;            // study type number, 1 to 6
extern CString g_studyFilePath;
extern int g_studyLoaded;

// Patient header.
extern CString g_patientId;
extern CString g_patientName;
extern CString g_patientGender;
extern CString g_patientAge;
extern CString g_patientComplaint;
extern CString g_studyDate;       // today at start

// Recording and catheter.
extern CString g_sampleRateText;  // "20"
extern int g_recordedChannelCount;  // N
extern CString g_perfusionType;   // "液态" or "固态"
extern CString g_catheterModel;
extern CTime g_operationTime;

extern int g_pressureSensorCount;  // P
extern std::vector<float> g_sensorSpacing;  // cm, P entries
extern CString g_pressureSensorPositions[kMaxSensorLabels];
extern std::vector<bool> g_sensorShown;     // files from "Version 1.0.0.8"
extern std::vector<int> g_channelVisible;

extern int g_impedanceChannelCount;  // Z
extern float g_impedanceSpacing;     // cm
extern std::vector<float> g_impedanceSensorSpacing;
extern CString g_impedanceSensorPositions[kMaxSensorLabels];
extern bool g_hasImpedance;

extern int g_phSensorCount;  // H
extern std::vector<float> g_phSensorSpacing;
extern CString g_phSensorPositions[kMaxSensorLabels];

extern int g_temperatureSensorCount;  // T
extern std::vector<float> g_temperatureSensorSpacing;
extern CString g_temperatureSensorPositions[kMaxSensorLabels];

// Samples.
extern int g_sampleCount;  // S, per pressure channel
extern samplerows g_pressureData;  // rows of whole mmHg as recorded (3-D: raw rows behind P)
extern std::vector<std::vector<int>> g_pressureVectors;  // conditioned copy the views and the analysis read
extern int g_impedanceSampleCount;
extern std::vector<std::vector<float>> g_impedanceSeries;
extern int g_temperatureSampleCount;
extern std::vector<float> g_catheterTemperature;
extern std::vector<float> g_temperatureSeries;
extern std::vector<std::vector<int>> g_otherSeries;  // 4 series of S values, or none
extern std::vector<std::vector<int>> g_blockBaselines;  // per channel, the median of its 3600-sample block
// Per channel and sample, what the overall pressure compensations took off the samples;
// emptied whenever samples are read in or released.
extern std::vector<std::vector<int>> g_compensationTaken;

// Marks.
extern std::vector<markitem> g_marks;
extern int g_markLimit;  // 100; 1000 for colonic studies

// Catheter depth and landmarks.
extern depthentry g_catheterDepthTable[kDepthTableSize];
extern float g_catheterDepthSelected;
extern float g_catheterDepth;
extern float g_uesUpperEdge;
extern float g_uesLowerEdge;
extern float g_tzPosition;
extern float g_pipPosition;
extern float g_lesUpperEdge;
extern float g_lesLowerEdge;
// The transition zone over the depth axis of `channels` channels: a study holds one whose depth
// lies on the axis; one without (0, as a recording that never showed it saves it) gets the depth
// the anatomy diagrams show for it, from the study's depths alone, which the channel labels and
// the analysis take too.
bool StudyHasTz(int channels);
float LackingTzDepth(int channels);
float StudyTzDepth(int channels);
// The same for a diagram laying out its landmarks over `channels` channels; the marks' region
// lines, which the diagram places, then take the TZ over its axis, until a study is read.
float DiagramTzDepth(int channels);
float RegionTzDepth();
// Depth of the gas line of the anatomy diagram (cm): GAS, "体外", or the end of the sigmoid
// segment of a colon. The file holds no such depth: the diagram gives it from the line's row.
extern float g_outerLandmarkDepth;
extern bool g_landmarkLinesValid;
extern int g_landmarkViewTop;
extern int g_landmarkViewBottom;
// Channels of the depth axis of the diagram that last laid out the landmarks; 0 until one does.
extern int g_landmarkViewChannels;
extern POINT* g_landmarkLines[kLandmarkLineCount];  // each points at 4 points of the model's storage
// Empties the landmark lines, the gas line's depth and the diagram's channels before a study is
// read; copies a window's lines into them.
void ClearLandmarkLines();
void StoreLandmarkLines(const POINT (*lines)[4]);

// 3-D matrix layout.
extern int g_matrixSensorCount;
extern int g_matrixPointCount;
extern std::vector<std::vector<int>> g_matrixPositions;

// Solid-state calibration.
extern float g_temperatureLinear;
extern float g_temperatureBaseline;
extern float g_catheterGain;
extern float g_solidCalTemperature;
extern float g_zeroOffsetsFile[kMaxAnalysisChannels];
extern float g_zeroOffsets[kMaxAnalysisChannels];
extern float g_solidTempCoef[kMaxAnalysisChannels];
extern float g_solidSensitivity[kMaxAnalysisChannels];

extern int g_restPressureWindow;  // x 20 samples

// Per-mark records; record i belongs to mark i of g_marks.
extern CESOProperty g_esoResults[kMarkRecordCount];
extern CANOProperty g_anoResults[kMarkRecordCount];
extern CCOLProperty g_colResults[kColonMarkRecordCount];
extern CODDIProperty g_oddiResults[kMarkRecordCount];
extern CDUOProperty g_duoResults[kMarkRecordCount];
extern CRegionProperty g_eventRegions[kMarkRecordCount];

// Frees the sample and per-sensor arrays and g_marks (their memory too), as a closing view does.
void ReleaseStudyArrays();
// Frees the study's sample rows (pressures, the other series, impedance, temperature, the
// compensations and block baselines) and gives their memory back to the system.
void ReleaseStudyRows();
