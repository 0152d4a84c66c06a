#pragma once
// Process-wide state of the acquisition program's device link: the study and catheter
// values the link reads, the device settings, the conversion parameters, and what the
// frame parser and the senders write.
#include "acquisition/device/AcquisitionStore.h"
#include "common/catheterscanstruct.h"
#include "common/hissetupstruct.h"
#include "platform/base/CString.h"
#include "platform/usb/Ftd2xx.h"

// Study and catheter.
extern CString g_exeDir;
extern CString g_perfusionType;     // "液态" or "固态"
extern CString g_testType;          // study type text
extern CString g_catheterModel;
extern CString g_companyText;
extern int g_pressureSensorCount;
extern int g_temperatureSensorCount;
extern int g_impedanceChannelCount;
extern BYTE g_hasImpedance;
extern int g_recordedChannelCount;
extern int g_matrixLeadCount;
extern int g_matrixRingEnd;
extern int g_matrixRingWidth;

// Devices.
extern CString g_amplifierModel;
extern CString g_amplifierSerial;
extern CString g_controllerModel;
extern CString g_calibrationDeviceModel;
extern FT_HANDLE g_hController;
extern int g_hardwareLinkType;      // 1002 USB, 1001 serial port

// Device settings files.
extern int g_controllerGeneration;
extern int g_calChamberSideEso;
extern int g_calChamberSideAno;
extern int g_solidCatheterMake;
extern int g_solidLinkType;
extern int g_valveMode;             // 1 single valve, 2 two valves

extern acquisitionhissetup g_hisSetup;
extern catheterscanstruct g_catheterScanSetup;

// Conversion parameters.
extern float g_zeroOffsets[kSensorLimit];
extern float g_channelGains[kSensorLimit];
extern float g_channelOffsets[kSensorLimit];
extern float g_waterScale;
extern int g_rawSampleMode;
extern int g_idleRawLevels[24];
extern int g_lastRawLevels[24];
extern float g_catheterGain;
extern float g_solidSensitivity[kSensorLimit];
extern float g_solidTempCoef[kSensorLimit];
extern float g_solidCalTemperature;
extern float g_temperatureBaseline;
extern float g_temperatureLinear;
extern CString g_catheterParamVersion;
extern BYTE g_solidParamsLoaded;
extern float g_currentTemperature;
extern float g_secondTemperature;

// Zeroing and calibration capture.
extern BYTE g_zeroingActive;
extern int g_zeroSampleCount;
extern BYTE g_zeroDone;
extern BYTE g_tankVented;
extern float g_zeroStep[kSensorLimit];
extern float g_zeroTemperatureStep;
extern BYTE g_calibrationCaptureActive;
extern int g_calibrationCaptureCount;
extern float g_calibrationCapture[24][150];
extern int g_autoPrepStep;
extern BYTE g_calibrationSucceeded;

// Water system and calibration chamber.
extern int g_tankPressure[2];       // [0] configured, [1] measured (kPa)
extern int g_reservoirPressure;
extern int g_valveStates[2];
extern int g_valve1State;
extern int g_valve2State;
extern int g_valve1Command;
extern int g_valve2Command;
extern int g_diagnosisParams[16];   // [4] tank check pressure
extern float g_chamberPressure;     // kPa
extern float g_chamberPressureTenths;
extern int g_calibrationAuxPressure;
extern BYTE g_chamberPressurised;
extern int g_chamberStableTicks;
extern float g_lastChamberPressure;

// Texts and flags of the frame parser.
extern CString g_deviceStatusText;
extern CString g_calibrationStatusText;
extern CString g_amp8VersionTexts[2];
extern CString g_amp8SamplingMcuText;
extern CString g_amp8CommMcuText;
extern CString g_amp24VersionTexts[4];
extern CString g_amp24VersionFailText;
extern CString g_solidVersionTexts[6];
extern CString g_solidVersionFailText;
extern CString g_amplifierWorkText;
extern int g_resyncSkipCount;
extern int g_solidMode;
extern int g_btTransport;
extern int g_btStarted;
extern int g_btConnected;
extern int g_catheterCStatus;
extern int g_macCount;
extern CString g_macTexts[5];
extern BYTE g_macBytes[5][5];
extern BYTE g_catheterRecordReceived;

// Senders.
extern int g_sampleRequestsSent;
extern int g_sampleRequestFailures;
extern int g_pairingResult;
extern CString g_typedMac;
