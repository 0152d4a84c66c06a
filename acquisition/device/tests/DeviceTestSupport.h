/*
 * Gives the device tests one common starting point: a manual clock at a fixed time, globals and
 * sample stores put back to known values, and message boxes caught by a hook. DeviceTest::SetUp
 * sets the clock and then calls ResetDeviceState; TearDown removes the hook and the manual clock
 * so that neither outlives the test. The defaults describe an eight-channel water study on a
 * KVT-31C, so a test sets only what differs. ShownMessages is the list that the hook fills and the
 * assertions read.
 */
#pragma once
// Test helpers of the device link: a clean process state, recorded message boxes and
// frames built from bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "acquisition/device/AcquisitionStore.h"
#include "acquisition/device/DataDeal.h"
#include "acquisition/device/DeviceState.h"
#include "acquisition/device/RecordingState.h"
#include "platform/base/Clock.h"
#include "platform/base/MessageHook.h"

// The static local in an inline function is one list for the whole program, whichever source file
// calls it. It is returned by reference so that tests can clear it between steps.
inline std::vector<CString>& ShownMessages()
{
    static std::vector<CString> shown;
    return shown;
}

// Zeroes the samples the tests can have written: the stores are far too large to clear whole.
inline void ClearStoreHeads()
{
    // Clears at least 4098 entries per series, or two more than the largest counter: a
    // g_sampleCount of 10000 gives 10002. The outer min keeps the range inside the arrays.
    const int n = std::min(kStoreSamples, std::max({4096, g_sampleCount, g_impedanceSampleCount, g_lastSampleIndex}) + 2);
    for (auto& series : g_pressureStore)
        std::fill(series, series + n, 0);
    for (auto& series : g_otherSeries)
        std::fill(series, series + n, 0);
    for (auto& series : g_impedanceSeries)
        std::fill(series, series + n, 0.0f);
    std::fill(g_catheterTemperature, g_catheterTemperature + n, 0.0f);
    std::fill(g_temperatureSeries, g_temperatureSeries + n, 0.0f);
}

// Puts back the state a fresh acquisition window starts from.
inline void ResetDeviceState()
{
    // Has to run before the counters are zeroed below, because it takes the range to clear from
    // them.
    ClearStoreHeads();
    // getenv returns null when the variable is not set, so it is tested before use; the current
    // directory is the fallback.
    g_exeDir = std::getenv("MANOMETRY_TEST_WORK") ? std::getenv("MANOMETRY_TEST_WORK") : ".";
    g_perfusionType = "液态";
    g_testType = "食管测压";
    g_catheterModel = "";
    g_companyText = "";
    g_pressureSensorCount = 8;
    g_temperatureSensorCount = 0;
    g_impedanceChannelCount = 0;
    g_hasImpedance = 0;
    g_recordedChannelCount = 8;
    g_amplifierModel = "KVT-31C";
    g_amplifierSerial = "";
    g_controllerModel = "";
    g_calibrationDeviceModel = "";
    g_hController = nullptr;
    g_hardwareLinkType = 1002;
    g_controllerGeneration = 1;
    g_calChamberSideEso = 0;
    g_calChamberSideAno = 0;
    g_solidCatheterMake = 0;
    g_solidLinkType = 0;
    g_valveMode = 1;
    g_matrixLeadCount = 0;
    g_matrixRingEnd = 0;
    g_matrixRingWidth = 0;
    // Neutral calibration: offsets of 0 and gains of 1 leave converted values unshifted and
    // unscaled until a test sets its own.
    for (int k = 0; k < kSensorLimit; ++k) {
        g_zeroOffsets[k] = 0.0f;
        g_channelGains[k] = 1.0f;
        g_channelOffsets[k] = 0.0f;
        g_solidSensitivity[k] = 0.0f;
        g_solidTempCoef[k] = 0.0f;
        g_livePressure[k] = 0.0f;
        g_lastSolidSample[k] = 0;
    }
    g_waterScale = 1.0f;
    g_rawSampleMode = 0;
    g_catheterGain = 0.0f;
    g_solidCalTemperature = 0.0f;
    g_catheterParamVersion = "";
    g_zeroingActive = 0;
    g_zeroDone = 0;
    g_zeroSampleCount = 0;
    g_calibrationCaptureActive = 0;
    g_calibrationCaptureCount = 0;
    g_autoPrepStep = 0;
    std::fill(std::begin(g_catheterTemperature), std::end(g_catheterTemperature), 0.0f);
    g_currentTemperature = 0.0f;
    g_sampleCount = 0;
    g_impedanceSampleCount = 0;
    g_rawRingCount = 0;
    g_parseIndex = 0;
    g_parserReset = 0;
    g_resyncSkipCount = 0;
    g_deviceStatusText = "";
    g_solidMode = -1;
    g_macCount = 0;
    g_catheterRecordReceived = 0;
    g_sampleRequestsSent = 0;
    g_sampleRequestFailures = 0;
    g_chamberPressure = 0.0f;
    g_tankVented = 0;
    g_markPlaced = 0;
    g_solidParamsLoaded = 0;
    g_temperatureBaseline = 0.0f;
    g_temperatureLinear = 0.0f;
    g_secondTemperature = 0.0f;
    g_calibrationSucceeded = 0;
    g_calibrationAuxPressure = 0;
    g_chamberPressureTenths = 0.0f;
    g_chamberPressurised = 0;
    g_chamberStableTicks = 0;
    g_lastChamberPressure = 0.0f;
    ShownMessages().clear();
    platform::ForgetMessagesShownThisRun();
    // The hook captures nothing and reaches the list through ShownMessages, so it stays valid
    // after this function returns. It returns 1, the value of IDOK, as if the user had pressed OK.
    platform::SetMessageBoxHook([](const CString& text, const CString&, UINT) {
        ShownMessages().push_back(text);
        return 1;
    });
}

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetManualClock(1700000000000LL);
        ResetDeviceState();
    }
    void TearDown() override
    {
        platform::SetMessageBoxHook(nullptr);
        platform::UseSystemClock();
    }

    // A ring of received bytes.
    static std::vector<int> Ring(std::initializer_list<int> bytes) { return std::vector<int>(bytes); }
    // Growing the vector can move its buffer, so pointers and iterators into the ring must not be
    // kept across this call.
    static void Append(std::vector<int>& ring, const std::vector<int>& bytes)
    {
        ring.insert(ring.end(), bytes.begin(), bytes.end());
    }
    // Takes the data pointer and size afresh on each call. The progress is kept in g_parseIndex,
    // so parsing a longer ring goes on where the last call stopped.
    void Parse(std::vector<int>& ring, int isWater)
    {
        m_dataDeal.ParseFrames(isWater, ring.data(), (int)ring.size());
    }

    CDataDeal m_dataDeal;
};
