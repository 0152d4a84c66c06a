/*
 * Gives the shared recording globals their storage and start values, and sizes the event table,
 * which starts empty and must be sized before a slot is indexed.
 */
#include "acquisition/device/RecordingState.h"

int g_pauseState = 0;
CTime g_operationTime;

std::vector<eventslot> g_eventSlots;
int g_eventCount = 0;

void ReserveEventSlots()
{
    // A table that already has the full size is left alone, so a repeated call keeps its events.
    if ((int)g_eventSlots.size() != kEventSlotCount)
        g_eventSlots.resize(kEventSlotCount);
}

BYTE g_lastRecordingStopped = 1;
BYTE g_recordingRestored = 0;

CEvent g_renderDoneEvent;
CEvent g_sampleReadyEvent;
int g_recordingTickStart = 0;
double g_recordedSeconds = 0.0;
double g_catchUpCount = 0.0;
std::atomic<BYTE> g_displayBufferBusy{0};
int g_waterPressureDiff[100];

BYTE g_markPlaced = 0;
CTime g_autoPrepStartTime;
BYTE g_waterLineExhaustActive = 0;
CTime g_waterLineExhaustStart;
BYTE g_responseRateTest = 0;
int g_valve1PanelState = 1;
BYTE g_hardwareTestRunning = 0;
int g_hardwareTestMode = 0;
int g_hardwareTestStep = 0;
int g_hardwareTestValveAction = 0;

BYTE g_controllerCarry[kControllerBufferSize];
int g_controllerCarryCount = 0;
CString g_controllerVersionText;
CString g_calibrationVersionText;
