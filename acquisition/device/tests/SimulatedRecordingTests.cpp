/*
 * Runs the acquisition path from end to end against simulated amplifiers on a virtual clock. A
 * test plugs a device into the simulated bus, lets discovery open it through the device link,
 * raises the link flag and records. Each tick advances the clock, requests samples, moves the
 * waiting bytes into the raw ring and parses them. The stored pressures are then compared with the
 * signal the simulated device says it produced, which exposes lost, doubled or shifted samples.
 */
#include <cmath>

#include "acquisition/device/DeviceDiscovery.h"
#include "acquisition/device/tests/DeviceTestSupport.h"
#include "platform/usb/SimulatedBus.h"
#include "platform/usb/SimulatedPhysiology.h"

namespace {

class SimulatedRecording : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        SimulatedBus::Clear();
    }
    void TearDown() override
    {
        // The handle is closed while its device is still on the bus. Tests that close it
        // themselves set it to null, so it is not closed twice.
        if (m_link.m_hAmplifier)
            FT_Close(m_link.m_hAmplifier);
        SimulatedBus::Clear();
        DeviceTest::TearDown();
    }

    // One poll of the amplifier: the waiting bytes into the receive ring, then the parser.
    void Poll()
    {
        DWORD waiting = 0;
        // A failing ASSERT leaves Poll but not its caller; the test goes on and fails again at its
        // sample counts.
        ASSERT_EQ(FT_OK, FT_GetStatus(m_link.m_hAmplifier, &waiting, nullptr, nullptr));
        if (waiting == 0)
            return;
        std::vector<BYTE> bytes(waiting);
        DWORD read = 0;
        ASSERT_EQ(FT_OK, FT_Read(m_link.m_hAmplifier, bytes.data(), waiting, &read));
        for (DWORD i = 0; i < read; ++i)
            g_rawRing[g_rawRingCount++] = bytes[i];
        m_dataDeal.ParseFrames(g_perfusionType == "液态" ? 1 : 0, g_rawRing, g_rawRingCount);
    }

    // Every 50 ms of virtual time: the sample request, then the poll.
    void Record(int seconds)
    {
        // Twenty ticks make one second. The clock moves first, so that the device has new data by
        // the time it is polled.
        for (int tick = 0; tick < seconds * 20; ++tick) {
            platform::AdvanceClock(50);
            m_link.RequestSamples();
            Poll();
        }
    }

    CDeviceLink m_link;
};

TEST_F(SimulatedRecording, WaterAmplifiersGiveTwentySamplesASecondOfTheSimulatedSignal)
{
    const struct {
        SimulatedModel model;
        int channels;
    } cases[] = {{SimulatedModel::Water8, 8}, {SimulatedModel::Water24, 24}};
    for (auto c : cases) {
        SCOPED_TRACE(c.channels);
        // The fixture's setup runs once for the test, not once per case; with the old counter the
        // second case would end at 2400 samples.
        ResetDeviceState();
        SimulatedBus::Clear();
        g_pressureSensorCount = g_recordedChannelCount = c.channels;
        auto device = SimulatedBus::Plug(c.model);
        ASSERT_TRUE(CDeviceDiscovery(m_link).OpenDevices());
        EXPECT_EQ(device->Description(), g_amplifierModel.str());
        m_link.m_amplifierLinkOk = 1;

        Record(60);
        ASSERT_EQ(1200, g_sampleCount);
        EXPECT_EQ(1200, g_sampleRequestsSent);
        // Counted rather than checked one by one, as 24 channels give 28800 comparisons. Column s
        // belongs to device sample s / 2, since water samples are stored in pairs.
        int mismatches = 0;
        for (int k = 0; k < c.channels; ++k)
            for (int s = 0; s < 1200; ++s)
                mismatches += g_pressureStore[k][s] != device->WaterPressureAt(k, s / 2);
        EXPECT_EQ(0, mismatches);
        // Plausible: a resting upper sphincter near the top (channel 0 is the deepest sensor),
        // the stomach at the bottom and the swallow at 30 s with its wave in the body.
        EXPECT_GT(g_pressureStore[c.channels - 3][0], 40);
        EXPECT_LT(g_pressureStore[0][0], 10);
        int peak = 0;
        for (int s = 0; s < 1200; ++s)
            peak = std::max(peak, g_pressureStore[c.channels / 2][s]);
        EXPECT_GE(peak, 30);
        FT_Close(m_link.m_hAmplifier);
        m_link.m_hAmplifier = nullptr;
    }
}

TEST_F(SimulatedRecording, SplitFramesAndGarbageLoseNoSample)
{
    auto device = SimulatedBus::Plug(SimulatedModel::Water8);
    ASSERT_TRUE(CDeviceDiscovery(m_link).OpenDevices());
    m_link.m_amplifierLinkOk = 1;
    device->SplitReads(50);
    // The garbage contains a lone 0x55 and a 0x55 0x55 pair, so the parser must give up a false
    // start and still find the next real frame.
    device->InjectBytes({0x55, 0x13, 0xAA, 0x55, 0x55, 0x99});
    Record(10);
    // Split reads can leave the end of the last frame waiting; one more poll, without a request,
    // fetches it.
    device->SplitReads(0);
    platform::AdvanceClock(50);
    Poll();
    EXPECT_EQ(200, g_sampleCount);
    EXPECT_EQ(device->WaterPressureAt(3, 99), g_pressureStore[3][199]);

    // A frame with a bad trailer costs that frame and no more.
    device->CorruptTrailers(1);
    Record(10);
    // 200 + 200 - 2, as the lost frame would have filled two columns. The device keeps counting,
    // so its sample 199 now stands in columns 396 and 397.
    EXPECT_EQ(398, g_sampleCount);
    EXPECT_EQ(device->WaterPressureAt(3, 199), g_pressureStore[3][397]);
}

TEST_F(SimulatedRecording, UnpluggedAmplifierDropsTheLink)
{
    auto device = SimulatedBus::Plug(SimulatedModel::Water24);
    ASSERT_TRUE(CDeviceDiscovery(m_link).OpenDevices());
    m_link.m_amplifierLinkOk = 1;
    Record(1);
    SimulatedBus::Unplug(device);
    platform::AdvanceClock(50);
    // The failed request itself clears the link flag and counts the failure; no poll is needed to
    // notice the loss.
    m_link.RequestSamples();
    EXPECT_EQ(0, m_link.m_amplifierLinkOk);
    EXPECT_EQ(1, g_sampleRequestFailures);
    FT_Close(m_link.m_hAmplifier);
    m_link.m_hAmplifier = nullptr;
    // An amplifier that is no longer listed is passed over without a text.
    EXPECT_FALSE(CDeviceDiscovery(m_link).OpenDevices());
    EXPECT_TRUE(m_link.m_portStatusText.IsEmpty());

    SimulatedBus::Replug(device);
    EXPECT_TRUE(CDeviceDiscovery(m_link).OpenDevices());
}

TEST_F(SimulatedRecording, OlderEightChannelAmplifierOpensAsKvt31c)
{
    SimulatedBus::Plug(SimulatedModel::Water8, "USB <-> Serial", "OLD1");
    // The water walk falls back to it; its serial number is not taken.
    ASSERT_TRUE(CDeviceDiscovery(m_link).OpenDevices());
    EXPECT_EQ("KVT-31C", g_amplifierModel);
    EXPECT_EQ("", g_amplifierSerial);
    m_link.m_amplifierLinkOk = 1;
    Record(1);
    EXPECT_EQ(20, g_sampleCount);
}

TEST_F(SimulatedRecording, WirelessSolidCatheterReadsItsRecordAndRecords)
{
    g_perfusionType = "固态";
    g_testType = "肛直肠测压";
    g_controllerGeneration = 2;
    g_solidCatheterMake = 1;
    g_pressureSensorCount = g_recordedChannelCount = 8;
    g_temperatureSensorCount = 1;
    auto device = SimulatedBus::Plug(SimulatedModel::Wireless);
    ASSERT_TRUE(CDeviceDiscovery(m_link).OpenDevices());
    EXPECT_EQ("TRAVX", g_amplifierModel);
    m_link.m_amplifierLinkOk = 1;

    ASSERT_TRUE(m_link.SendHardwareIdentify());
    m_link.SendSolidCommand(0x16);
    m_link.SendSolidCommand(0x1E);
    // The answers to all three commands are waiting by now and are parsed in one pass: record,
    // working text, mode and battery level.
    Poll();
    EXPECT_EQ(1, g_catheterRecordReceived);
    EXPECT_EQ("固态蓝牙肛直肠测压工作", g_amplifierWorkText);
    EXPECT_EQ(3, g_solidMode);
    EXPECT_EQ(1, g_btConnected);
    EXPECT_EQ(80, m_dataDeal.m_batteryLevel);

    g_solidCalTemperature = 36.8f;
    Record(5);
    EXPECT_GE(g_sampleCount, 100);
    // Solid samples are stored once, so the columns equal the samples sent.
    EXPECT_EQ(device->SamplesSent(), g_sampleCount);
    // Column 40 is 2.0 s at 20 samples a second. The tolerance leaves room for conversion to raw
    // counts and back and for whole-mmHg storage.
    for (int k = 0; k < 8; ++k)
        EXPECT_NEAR(SimulatedPhysiology::Pressure(k, 8, 2.0), g_pressureStore[k][40], 1.5) << k;
}

} // namespace
