/*
 * Defines the process-wide study variables with their start values, and the few functions that
 * reset them as a group. Landmark lines sit in fixed storage that is cleared or overwritten in
 * place, while the sample arrays are vectors whose memory the two release functions hand back.
 * There is no locking here, so callers must see to it that nothing reads an array while it is
 * released.
 */
#include "analysis/studyfile/StudyModel.h"

#include <algorithm>
#include <iterator>
#include <type_traits>

#include "platform/base/Process.h"

namespace {

CString Today() { return CTime::GetCurrentTime().Format("%Y-%m-%d"); }

} // namespace

CString g_exeDir;

CString g_fileVersion("Version 1.0.0.3");
int g_fileTestCode = 0;
CString g_testType;
int g_testCode = 0;
CString g_studyFilePath;
int g_studyLoaded = 0;

CString g_patientId;
CString g_patientName;
CString g_patientGender;
CString g_patientAge;
CString g_patientComplaint;
// Evaluated once during static initialisation, so the date does not advance in a program left
// running past midnight.
CString g_studyDate = Today();

CString g_sampleRateText("20");
int g_recordedChannelCount = 24;
CString g_perfusionType;
CString g_catheterModel;
CTime g_operationTime;

int g_pressureSensorCount = 0;
std::vector<float> g_sensorSpacing;
CString g_pressureSensorPositions[kMaxSensorLabels];
std::vector<bool> g_sensorShown;
std::vector<int> g_channelVisible;

int g_impedanceChannelCount = 0;
float g_impedanceSpacing = 0.0f;
std::vector<float> g_impedanceSensorSpacing;
CString g_impedanceSensorPositions[kMaxSensorLabels];
bool g_hasImpedance = false;

int g_phSensorCount = 0;
std::vector<float> g_phSensorSpacing;
CString g_phSensorPositions[kMaxSensorLabels];

int g_temperatureSensorCount = 0;
std::vector<float> g_temperatureSensorSpacing;
CString g_temperatureSensorPositions[kMaxSensorLabels];

int g_sampleCount = 0;
samplerows g_pressureData;
std::vector<std::vector<int>> g_pressureVectors;
std::vector<std::vector<int>> g_blockBaselines;
std::vector<std::vector<int>> g_compensationTaken;
int g_impedanceSampleCount = 0;
std::vector<std::vector<float>> g_impedanceSeries;
int g_temperatureSampleCount = 0;
std::vector<float> g_catheterTemperature;
std::vector<float> g_temperatureSeries;
std::vector<std::vector<int>> g_otherSeries;

std::vector<markitem> g_marks;
int g_markLimit = kMarkRecordCount;

depthentry g_catheterDepthTable[kDepthTableSize];
float g_catheterDepthSelected = 0.0f;
float g_catheterDepth = 0.0f;
float g_uesUpperEdge = 0.0f;
float g_uesLowerEdge = 0.0f;
float g_tzPosition = 0.0f;
float g_pipPosition = 0.0f;
float g_lesUpperEdge = 0.0f;
float g_lesLowerEdge = 0.0f;
float g_outerLandmarkDepth = 0.0f;
bool g_landmarkLinesValid = false;
int g_landmarkViewTop = 0;
int g_landmarkViewBottom = 0;
int g_landmarkViewChannels = 0;
// The study's landmark lines live here, so they outlive every loader and window.
static POINT s_landmarkLineStore[kLandmarkLineCount][4] = {};
// The list is written out by hand and must grow with kLandmarkLineCount: entries left out would be
// null pointers.
POINT* g_landmarkLines[kLandmarkLineCount] = {
    s_landmarkLineStore[0], s_landmarkLineStore[1], s_landmarkLineStore[2],  s_landmarkLineStore[3],
    s_landmarkLineStore[4], s_landmarkLineStore[5], s_landmarkLineStore[6],  s_landmarkLineStore[7],
    s_landmarkLineStore[8], s_landmarkLineStore[9], s_landmarkLineStore[10], s_landmarkLineStore[11],
    s_landmarkLineStore[12]};

// Zeroes the points where they are, so the pointers in g_landmarkLines stay good.
// g_landmarkLinesValid is not touched; ReadLegacyEsoFile, for one, sets it to false itself.
void ClearLandmarkLines()
{
    for (auto& line : s_landmarkLineStore)
        std::fill(std::begin(line), std::end(line), POINT{});
    g_outerLandmarkDepth = 0.0f;
    g_landmarkViewChannels = 0;
}

// Reads kLandmarkLineCount lines of 4 points, so the caller's array must have at least that many.
// The points are copied by value, and the array may go afterwards.
void StoreLandmarkLines(const POINT (*lines)[4])
{
    for (int i = 0; i < kLandmarkLineCount; ++i)
        std::copy(lines[i], lines[i] + 4, s_landmarkLineStore[i]);
}

int g_matrixSensorCount = 0;
int g_matrixPointCount = 0;
std::vector<std::vector<int>> g_matrixPositions;

float g_temperatureLinear = 0.9662f;
float g_temperatureBaseline = -0.93f;
float g_catheterGain = 1.1f;
float g_solidCalTemperature = 28.1f;
// Calibration of a 36-sensor solid-state catheter until a study file brings its own; the
// sensors past the fourth start neutral.
float g_zeroOffsetsFile[kMaxAnalysisChannels] = {619.0f, 631.0f, 593.0f, 598.0f};
// Starts with the same values as g_zeroOffsetsFile; the two are separate arrays, so a change to
// one does not reach the other. Entries not listed are 0.
float g_zeroOffsets[kMaxAnalysisChannels] = {619.0f, 631.0f, 593.0f, 598.0f};
float g_solidTempCoef[kMaxAnalysisChannels] = {-4.041f, -1.81f, -6.71f, -6.057f};
// Neutral here is 1, not 0, so every entry is spelled out: a shorter list would leave the
// remaining sensitivities at 0.
float g_solidSensitivity[kMaxAnalysisChannels] = {
    1.0386f, 1.0503f, 0.9785f, 1.0418f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f,
    1.0f,    1.0f,    1.0f,    1.0f,    1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f,
    1.0f,    1.0f,    1.0f,    1.0f,    1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};

int g_restPressureWindow = 20;

CESOProperty g_esoResults[kMarkRecordCount];
CANOProperty g_anoResults[kMarkRecordCount];
// Larger than its neighbours because the mark limit of colonic studies is 1000, and record i has
// to exist for each mark i.
CCOLProperty g_colResults[kColonMarkRecordCount];
CODDIProperty g_oddiResults[kMarkRecordCount];
CDUOProperty g_duoResults[kMarkRecordCount];
CRegionProperty g_eventRegions[kMarkRecordCount];

// Swapping with an empty temporary frees the storage, where clear() would keep the capacity.
// g_sampleCount and the other counts are left alone, so they no longer describe the arrays after
// this.
void ReleaseStudyRows() {
    samplerows().swap(g_pressureData);
    // Goes over pointers, because a braced list of the vectors themselves would copy them and the
    // swaps would empty only the copies.
    for (auto* rows : {&g_pressureVectors, &g_otherSeries, &g_compensationTaken, &g_blockBaselines})
        std::vector<std::vector<int>>().swap(*rows);
    std::vector<std::vector<float>>().swap(g_impedanceSeries);
    std::vector<float>().swap(g_catheterTemperature);
    std::vector<float>().swap(g_temperatureSeries);
    // Comes last, when the rows above have already been given back to the heap.
    ReturnFreeMemory();
}

void ReleaseStudyArrays() {
    // Swapped with empty ones, so that their memory goes too.
    auto release = [](auto&... arrays) { (std::remove_reference_t<decltype(arrays)>().swap(arrays), ...); };
    release(g_pressureData, g_pressureVectors, g_blockBaselines, g_compensationTaken, g_otherSeries, g_impedanceSeries,
            g_catheterTemperature, g_temperatureSeries, g_sensorSpacing, g_channelVisible, g_sensorShown,
            g_impedanceSensorSpacing, g_phSensorSpacing, g_temperatureSensorSpacing, g_matrixPositions, g_marks);
}
