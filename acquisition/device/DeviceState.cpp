/*
 * Gives the variables declared in DeviceState.h their storage and their values at program start.
 * Code that includes the header shares these single instances, so a value written by one class is
 * what the next reader sees. A number without an initialiser starts at zero, by the language rule
 * for static storage. The text objects are constructed in an order that is not fixed relative to
 * other source files, so a static initialiser elsewhere must not read them.
 */
#include "acquisition/device/DeviceState.h"

CString g_exeDir;
CString g_perfusionType;
CString g_testType;
CString g_catheterModel;
CString g_companyText;
int g_pressureSensorCount = 0;
int g_temperatureSensorCount = 0;
int g_impedanceChannelCount = 0;
BYTE g_hasImpedance = 0;
int g_recordedChannelCount = 0;
int g_matrixLeadCount = 0;
int g_matrixRingEnd = 0;
int g_matrixRingWidth = 0;

CString g_amplifierModel;
CString g_amplifierSerial;
CString g_controllerModel;
CString g_calibrationDeviceModel;
FT_HANDLE g_hController = nullptr;
int g_hardwareLinkType = 1002;

int g_controllerGeneration = 1;
int g_calChamberSideEso = 0;
int g_calChamberSideAno = 0;
int g_solidCatheterMake = 0;
int g_solidLinkType = 0;
int g_valveMode = 1;
acquisitionhissetup g_hisSetup;
catheterscanstruct g_catheterScanSetup;

float g_zeroOffsets[kSensorLimit];
// C++ fills unlisted elements with 0, so raising kSensorLimit above the 36 entries written here
// needs more ones, or the added channels would start with a gain of 0.
float g_channelGains[kSensorLimit] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f,
                                      1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f,
                                      1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
float g_channelOffsets[kSensorLimit];
float g_waterScale = 1.0f;
int g_rawSampleMode = 0;
int g_idleRawLevels[24];
int g_lastRawLevels[24];
float g_catheterGain = 0.0f;
float g_solidSensitivity[kSensorLimit];
float g_solidTempCoef[kSensorLimit];
float g_solidCalTemperature = 0.0f;
float g_temperatureBaseline = 0.0f;
float g_temperatureLinear = 0.0f;
CString g_catheterParamVersion;
BYTE g_solidParamsLoaded = 0;
float g_currentTemperature = 0.0f;
float g_secondTemperature = 0.0f;

BYTE g_zeroingActive = 0;
int g_zeroSampleCount = 0;
BYTE g_zeroDone = 0;
BYTE g_tankVented = 0;
float g_zeroStep[kSensorLimit];
float g_zeroTemperatureStep = 0.0f;
BYTE g_calibrationCaptureActive = 0;
int g_calibrationCaptureCount = 0;
float g_calibrationCapture[24][150];
int g_autoPrepStep = 0;
BYTE g_calibrationSucceeded = 0;

int g_tankPressure[2] = {0, 0};
int g_reservoirPressure = 0;
int g_valveStates[2] = {0, 0};
int g_valve1State = -1;
int g_valve2State = 0;
int g_valve1Command = 0;
int g_valve2Command = 0;
// The list covers indexes 0 to 4 and leaves 5 to 15 at zero, so the check pressure starts at 80.
int g_diagnosisParams[16] = {0, 0, 0, 0, 80};
float g_chamberPressure = 0.0f;
float g_chamberPressureTenths = 0.0f;
int g_calibrationAuxPressure = 0;
BYTE g_chamberPressurised = 0;
int g_chamberStableTicks = 0;
float g_lastChamberPressure = 0.0f;

CString g_deviceStatusText;
CString g_calibrationStatusText;
CString g_amp8VersionTexts[2];
CString g_amp8SamplingMcuText;
CString g_amp8CommMcuText;
CString g_amp24VersionTexts[4];
CString g_amp24VersionFailText;
CString g_solidVersionTexts[6];
CString g_solidVersionFailText;
CString g_amplifierWorkText;
int g_resyncSkipCount = 0;
int g_solidMode = -1;
// While this is not 1, CDrawToolBar::CheckSolidLinkReady lets a recording start without testing
// the three states below.
int g_btTransport = 0;
int g_btStarted = 0;
int g_btConnected = 0;
int g_catheterCStatus = 0;
int g_macCount = 0;
CString g_macTexts[5];
BYTE g_macBytes[5][5];
BYTE g_catheterRecordReceived = 0;

int g_sampleRequestsSent = 0;
int g_sampleRequestFailures = 0;
int g_pairingResult = 0;
CString g_typedMac;
