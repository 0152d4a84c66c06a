/*
 * Prepares a CRecordingControl on a simulated USB bus and replaces its window callbacks with
 * lambdas that note each call. A test plugs in a device with one of the Plug methods, advances the
 * recording with Run, and then looks at the noted calls, the globals or LogText. SetUp resets the
 * recording globals before any device is opened, and TearDown releases threads, handles and
 * settings so that nothing carries over to the next test.
 */
#pragma once
// A recording driven through the members the acquisition window calls: one pacing period and
// one drawing on the test's thread, then timer 1, and timer 2 once a virtual second passed.
#include <string>
#include <vector>

#include "acquisition/device/DeviceDiscovery.h"
#include "acquisition/device/RecordingControl.h"
#include "acquisition/device/RecordingState.h"
#include "acquisition/device/tests/DeviceTestSupport.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Path.h"
#include "platform/usb/SimulatedBus.h"

class RecordingTest : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        SimulatedBus::Clear();
        SetProgramFolder(g_exeDir);
        CreateDirectory(g_exeDir + "\\ErrorLog");
        g_pauseState = 0;
        g_eventCount = 0;
        g_lastRecordingStopped = 1;
        g_recordingRestored = 0;
        g_hardwareTestRunning = 0;
        g_hardwareTestStep = 0;
        g_controllerCarryCount = 0;
        g_tankPressure[0] = g_tankPressure[1] = 0;
        g_tankVented = 0;
        g_diagnosisParams[0] = 0;
        g_diagnosisParams[4] = 80;
        g_lastSampleIndex = 0;
        g_recordedSeconds = 0.0;
        g_catchUpCount = 0.0;
        g_btConnected = 0;
        g_valve1State = -1;
        g_valve2State = 0;
        // Reports success to the caller and keeps the sample count alone, so m_backups lists the
        // backups in the order they were requested.
        m_rec.m_hooks.saveTempFiles = [this](int samples, int, int) {
            m_backups.push_back(samples);
            return true;
        };
        m_rec.m_hooks.storeBaselineFile = [this](int pending, int withParameters) {
            // Packs both arguments into one number: pending 1 with parameters 1 gives 11, and
            // without them 10.
            m_baselines.push_back(pending * 10 + withParameters);
        };
        m_rec.m_hooks.saveRecording = [this] { ++m_saves; };
        m_rec.m_hooks.closeWindow = [this] { ++m_closes; };
    }
    void TearDown() override
    {
        // The threads stop before the handles are closed, so none of them can go on using a closed
        // handle.
        m_rec.StopPacingThreads();
        // The loop goes over addresses so that each handle can be set to null after closing;
        // g_hController is global and would otherwise reach the next test.
        for (FT_HANDLE* h : {&m_rec.m_hAmplifier, &m_rec.m_hCalibrationDevice, &g_hController})
            if (*h) {
                FT_Close(*h);
                *h = nullptr;
            }
        SimulatedBus::Clear();
        // Settings the device state's reset leaves alone go back to their first values.
        g_calChamberSideEso = g_calChamberSideAno = 0;
        g_solidLinkType = 0;
        g_solidParamsLoaded = 0;
        g_companyText = "";
        DeviceTest::TearDown();
    }

    // A water amplifier plugged in and opened, as the window's start leaves it.
    std::shared_ptr<SimulatedDevice> PlugAndOpen(SimulatedModel model, int sensors)
    {
        g_pressureSensorCount = g_recordedChannelCount = sensors;
        auto device = SimulatedBus::Plug(model);
        EXPECT_TRUE(CDeviceDiscovery(m_rec).OpenDevices());
        m_rec.m_amplifierLinkOk = 1;
        return device;
    }

    // The wireless receiver of a solid anorectal catheter of up to 8 sensors, opened.
    std::shared_ptr<SimulatedDevice> PlugWirelessAnorectal()
    {
        g_perfusionType = "固态";
        g_testType = "肛直肠测压";
        g_controllerGeneration = 2;
        // Unlike PlugAndOpen, this sets the sensor count without touching g_recordedChannelCount.
        g_pressureSensorCount = 8;
        auto device = SimulatedBus::Plug(SimulatedModel::Wireless);
        EXPECT_TRUE(CDeviceDiscovery(m_rec).OpenDevices());
        m_rec.m_amplifierLinkOk = 1;
        return device;
    }

    void Run(int periods)
    {
        for (int i = 0; i < periods; ++i) {
            m_rec.PlaybackStep();
            m_rec.RenderStep();
            m_rec.OnTimer(1);
            // As m_nextSecond starts at 0, timer 2 fires in the first period of a test. A clock
            // jump of 3000 ms still gives one call, since the next due time counts from now; the
            // due time is kept between calls of Run.
            if (GetTickCount64() >= m_nextSecond) {
                m_nextSecond = GetTickCount64() + 1000;
                m_rec.OnTimer(2);
            }
        }
    }

    static std::string LogText()
    {
        std::string text;
        FILE* f = std::fopen(NativePath(g_exeDir + "\\ErrorLog\\ErrorLog.log").c_str(), "rb");
        // A log that does not exist yet reads as empty text, so a test can check for the absence
        // of messages without creating the file.
        if (!f)
            return text;
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            text.append(buffer, n);
        std::fclose(f);
        return text;
    }

    CRecordingControl m_rec;
    std::vector<int> m_backups;
    std::vector<int> m_baselines;
    int m_saves = 0;
    int m_closes = 0;
    ULONGLONG m_nextSecond = 0;
};
