/*
 * Gives the study model its storage and start values: an oesophageal study with the sample rate
 * text "20", no patient and no catheter chosen. The label and result arrays have a fixed length,
 * whereas the vectors start empty and must be filled before they are indexed.
 */
#include "acquisition/device/StudyState.h"

int g_testCode = 1;
CString g_fileVersion;
// Starts in step with g_testCode: study type 1 there corresponds to 101 in this numbering.
int g_fileTestCode = 101;
CString g_sampleRateText = "20";
CString g_studyFilePath;

CString g_patientId;
CString g_patientName;
CString g_patientGender;
CString g_patientAge;
CString g_patientComplaint;
CString g_studyDate;

int g_selectedCatheterId = 0;
std::vector<float> g_sensorSpacing;
CString g_pressureSensorNames[kSensorLabels];
CString g_impedanceSensorNames[kSensorLabels];
CString g_phSensorNames[kSensorLabels];
CString g_temperatureSensorNames[kSensorLabels];
CString g_pressureSensorPositions[kSensorLabels];
std::vector<bool> g_sensorShown;
std::vector<int> g_channelShownFlags;
float g_impedanceSpacing = 0.0f;
std::vector<float> g_impedanceSensorSpacing;
CString g_impedanceSensorPositions[kSensorLabels];
int g_phSensorCount = 0;
std::vector<float> g_phSensorSpacing;
CString g_phSensorPositions[kSensorLabels];
std::vector<float> g_temperatureSensorSpacing;
CString g_temperatureSensorPositions[kSensorLabels];

int g_impedanceReadCount = 0;
int g_temperatureSampleCount = 0;

// The three result arrays have the same length, so an event index must be below kMarkResults
// before it is used in them.
CESOProperty g_esoResults[kMarkResults];
CANOProperty g_anoResults[kMarkResults];
CCOLProperty g_colResults[kMarkResults];

float g_catheterDepth = 0.0f;
float g_catheterDepthCopy = 0.0f;
float g_uesUpperEdge = 0.0f;
float g_uesLowerEdge = 0.0f;
float g_tzPosition = 0.0f;
float g_pipPosition = 0.0f;
float g_lesUpperEdge = 0.0f;
float g_lesLowerEdge = 0.0f;
BYTE g_landmarkLinesValid = 0;
int g_landmarkValues[2] = {};
int g_landmarkTables[kLandmarkTables][4] = {};

int g_matrixColumnCount = 0;
std::vector<std::vector<int>> g_matrixPositions;

CString g_recoveryFileName;
int g_lastDrawnSample = 0;
