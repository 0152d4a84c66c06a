/*
 * Holds the one definition of each array and counter that the header declares, so that code
 * including it works on the same static storage.
 */
#include "acquisition/device/AcquisitionStore.h"

int g_rawRing[kRawRingSize];
int g_rawRingCount = 0;
int g_parseIndex = 0;
BYTE g_parserReset = 0;

int g_pressureStore[kStoreChannels][kStoreSamples];
int g_otherSeries[kOtherSeriesCount][kStoreSamples];
float g_impedanceSeries[kImpedanceChannels][kStoreSamples];
float g_catheterTemperature[kStoreSamples];
float g_temperatureSeries[kStoreSamples];

int g_sampleCount = 0;
int g_lastSampleIndex = 0;
int g_impedanceSampleCount = 0;
float g_livePressure[kSensorLimit];
int g_lastSolidSample[kSensorLimit];
