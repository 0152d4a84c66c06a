#pragma once
// Process-wide study model of the acquisition program beside the stores and the device
// and recording state: patient, catheter description, mark results, depth and landmarks.
#include <vector>

#include "acquisition/device/AcquisitionStore.h"
#include "common/ANOProperty.h"
#include "common/COLProperty.h"
#include "common/ESOProperty.h"
#include "platform/base/CString.h"

constexpr int kSensorLabels = 100;      // entries of each position-label array
constexpr int kMarkResults = 100;       // per-event result records
constexpr int kLandmarkTables = 13;

// Study type and file.
extern int g_testCode;                  // 1 esophageal .. 6 colonic
extern CString g_fileVersion;
extern int g_fileTestCode;              // 101 .. 601
extern CString g_sampleRateText;        // "20"
extern CString g_studyFilePath;

// Patient.
extern CString g_patientId;
extern CString g_patientName;
extern CString g_patientGender;
extern CString g_patientAge;
extern CString g_patientComplaint;
extern CString g_studyDate;

// Catheter description, one entry per sensor.
extern int g_selectedCatheterId;        // 导管编号 of the chosen catheter, 0 or less: none
extern std::vector<float> g_sensorSpacing;
extern CString g_pressureSensorNames[kSensorLabels];
extern CString g_impedanceSensorNames[kSensorLabels];
extern CString g_phSensorNames[kSensorLabels];
extern CString g_temperatureSensorNames[kSensorLabels];
extern CString g_pressureSensorPositions[kSensorLabels];
extern std::vector<bool> g_sensorShown;
extern std::vector<int> g_channelShownFlags;  // reverse display order, 1 shown
extern float g_impedanceSpacing;
extern std::vector<float> g_impedanceSensorSpacing;
extern CString g_impedanceSensorPositions[kSensorLabels];
extern int g_phSensorCount;
extern std::vector<float> g_phSensorSpacing;
extern CString g_phSensorPositions[kSensorLabels];
extern std::vector<float> g_temperatureSensorSpacing;
extern CString g_temperatureSensorPositions[kSensorLabels];

// Counts of series read back from a file.
extern int g_impedanceReadCount;
extern int g_temperatureSampleCount;

extern CESOProperty g_esoResults[kMarkResults];
extern CANOProperty g_anoResults[kMarkResults];
extern CCOLProperty g_colResults[kMarkResults];

// Catheter depth and landmarks (cm).
extern float g_catheterDepth;
extern float g_catheterDepthCopy;
extern float g_uesUpperEdge;
extern float g_uesLowerEdge;
extern float g_tzPosition;
extern float g_pipPosition;
extern float g_lesUpperEdge;
extern float g_lesLowerEdge;
// Landmark lines of the anatomy diagram, as the analysis program stores them.
extern BYTE g_landmarkLinesValid;
extern int g_landmarkValues[2];
extern int g_landmarkTables[kLandmarkTables][4];

// 3-D matrix description.
extern int g_matrixColumnCount;
extern std::vector<std::vector<int>> g_matrixPositions;

// Backups and recovery.
extern CString g_recoveryFileName;
extern int g_lastDrawnSample;
