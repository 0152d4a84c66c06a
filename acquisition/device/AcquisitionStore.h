#pragma once
// The acquisition program's receive ring and sample stores: fixed process-wide arrays,
// zero at start and sized for 48 hours at 20 samples per second, so that a recording
// never reallocates.
#include "platform/base/Types.h"

constexpr int kRawRingSize = 10000000;
constexpr int kStoreChannels = 52;
constexpr int kStoreSamples = 3456000;
constexpr int kSensorLimit = 36;
constexpr int kImpedanceChannels = 18;
constexpr int kOtherSeriesCount = 4;

// One received byte (0..255) per entry; filled from entry 0, emptied only on overflow.
extern int g_rawRing[kRawRingSize];
extern int g_rawRingCount;
extern int g_parseIndex;
extern BYTE g_parserReset;

extern int g_pressureStore[kStoreChannels][kStoreSamples];
extern int g_otherSeries[kOtherSeriesCount][kStoreSamples];
extern float g_impedanceSeries[kImpedanceChannels][kStoreSamples];
extern float g_catheterTemperature[kStoreSamples];
extern float g_temperatureSeries[kStoreSamples];

extern int g_sampleCount;
extern int g_lastSampleIndex;
extern int g_impedanceSampleCount;
extern float g_livePressure[kSensorLimit];
extern int g_lastSolidSample[kSensorLimit];
