#pragma once
// Process-wide state of a recording in the acquisition program: pause, events, the pacing
// handshake and clock, the airtightness-test hand-over and the controller carry buffer.
#include <atomic>
#include <vector>

#include "acquisition/device/AcquisitionStore.h"
#include "acquisition/device/eventslot.h"
#include "platform/base/CEvent.h"
#include "platform/base/CString.h"
#include "platform/base/CTime.h"

constexpr int kEventSlotCount = kStoreSamples;
constexpr int kControllerBufferSize = 5000;

extern int g_pauseState;                 // 1 paused, 2 continued
extern CTime g_operationTime;            // start of the recording

// The event table; sized to kEventSlotCount by ReserveEventSlots.
extern std::vector<eventslot> g_eventSlots;
extern int g_eventCount;
void ReserveEventSlots();

// Backup and recovery state read by the recording start.
extern BYTE g_lastRecordingStopped;      // 1: the last recording was ended with Stop
extern BYTE g_recordingRestored;         // a backup was restored at window start

// Pacing handshake: set after each drawing and after each playback step.
extern CEvent g_renderDoneEvent;
extern CEvent g_sampleReadyEvent;
extern int g_recordingTickStart;         // system milliseconds at the pacing start
extern double g_recordedSeconds;
extern double g_catchUpCount;
extern std::atomic<BYTE> g_displayBufferBusy;
extern int g_waterPressureDiff[100];

// The examination proper has begun: set by the mark buttons and the catheter distance,
// cleared by the start of a recording; zeroing, flushing and calibration are refused while set.
extern BYTE g_markPlaced;

// Water system: the automatic preparation's step start, the one-key water-line exhaust and the
// response-rate display of the live waveforms.
extern CTime g_autoPrepStartTime;
extern BYTE g_waterLineExhaustActive;
extern CTime g_waterLineExhaustStart;
extern BYTE g_responseRateTest;

// Control panel and airtightness test.
extern int g_valve1PanelState;
extern BYTE g_hardwareTestRunning;      // the timer drives the test states while set
extern int g_hardwareTestMode;           // 1 controller airtightness, 2 system airtightness
extern int g_hardwareTestStep;
extern int g_hardwareTestValveAction;    // 1 close, 2 open

// Controller poll.
extern BYTE g_controllerCarry[kControllerBufferSize];
extern int g_controllerCarryCount;
extern CString g_controllerVersionText;
extern CString g_calibrationVersionText;  // the calibration controller's version reply
