/*
 * Feeds hand-built device bytes to the data handler's conversion routines and checks the numbers
 * they leave in shared globals. The bytes are passed with a first and an inclusive last index, and
 * pressures land in g_pressureStore, channel first, at column g_sampleCount. That counter carries
 * over from call to call, so tests that convert several times either set it back or follow it on
 * purpose. Study type, amplifier model and catheter parameters are globals that select the
 * formula, so they have to be set before the call.
 */
#include <cmath>

#include "acquisition/device/tests/DeviceTestSupport.h"

namespace {

// Eight channels of one device sample, each raw value high byte first.
std::vector<int> EightChannels(int raw)
{
    std::vector<int> bytes;
    for (int k = 0; k < 8; ++k) {
        bytes.push_back(raw >> 8);
        bytes.push_back(raw & 0xFF);
    }
    return bytes;
}

using SampleConversion = DeviceTest;

TEST_F(SampleConversion, WaterStandardFormulaStoresEachValueTwice)
{
    // The expected values follow (raw - 17000) / 107: 27700 gives 10700 / 107 = 100, and 16893
    // lies 107 below the zero level and gives -1.
    const struct {
        int raw;
        int mmHg;
    } cases[] = {{17000, 0}, {17107, 1}, {27700, 100}, {16893, -1}};
    for (auto c : cases) {
        SCOPED_TRACE(c.raw);
        // Starting at 10 rather than 0 shows that the pair goes to columns 10 and 11, counted from
        // where the store stands.
        g_sampleCount = 10;
        std::vector<int> ring = EightChannels(c.raw);
        m_dataDeal.ConvertWaterSamples(ring.data(), 0, (int)ring.size() - 1);
        EXPECT_EQ(c.mmHg, g_pressureStore[0][10]);
        EXPECT_EQ(c.mmHg, g_pressureStore[7][11]);
        EXPECT_EQ(12, g_sampleCount);
        EXPECT_EQ(11, g_lastSampleIndex);
    }
}

TEST_F(SampleConversion, PxqFormulaAndItsSingleStep)
{
    g_amplifierSerial = "PXQ-C7-232R";
    g_idleRawLevels[0] = 15000;
    std::vector<int> ring = EightChannels(13800);
    m_dataDeal.ConvertWaterSamples(ring.data(), 0, 15);
    EXPECT_EQ(0, g_pressureStore[0][0]);
    EXPECT_EQ(1, g_sampleCount) << "the next sample overwrites the second copy";

    g_idleRawLevels[1] = 30000;
    // 23155 is 9355 counts above the zero at 13800, or 100 mmHg at 93.55 counts each. The
    // channel's idle level then corrects this: 15000 divides by 1.003, 30000 by 0.997.
    ring = EightChannels(23155);
    m_dataDeal.ConvertWaterSamples(ring.data(), 0, 15);
    EXPECT_NEAR(100.0 / 1.003, g_livePressure[0], 1e-3);
    EXPECT_EQ(23155, g_lastRawLevels[0]);
    EXPECT_NEAR(100.0 / 0.997, g_livePressure[1], 1e-3);
}

TEST_F(SampleConversion, WaterAnorectalStudyReversesTheChannels)
{
    g_testType = "肛直肠测压";
    std::vector<int> ring = EightChannels(17000);
    // Raising the first channel alone to 100 mmHg makes the reversal visible: its value has to
    // turn up in row 7.
    ring[0] = 27700 >> 8;
    ring[1] = 27700 & 0xFF;
    m_dataDeal.ConvertWaterSamples(ring.data(), 0, 15);
    EXPECT_EQ(100, g_pressureStore[7][0]);
    EXPECT_EQ(0, g_pressureStore[0][0]);
}

TEST_F(SampleConversion, ZeroingASteadySignalRampsToZeroOverHundredSamples)
{
    std::vector<int> ring = EightChannels(17000 + 1070);  // 10 mmHg
    g_zeroingActive = 1;
    g_zeroSampleCount = 0;
    // Sixty frames fill 120 columns. The ramp needs 10 / 0.2 = 50 pairs, so column 100 is the
    // first at zero and column 118 starts the last pair.
    for (int frame = 0; frame < 60; ++frame)
        m_dataDeal.ConvertWaterSamples(ring.data(), 0, 15);
    EXPECT_NEAR(10.0f, g_zeroOffsets[3], 1e-4);
    EXPECT_EQ(0, g_zeroingActive);
    EXPECT_EQ(1, g_zeroDone);
    // Stored pressures are cut to whole mmHg, not rounded, which is why a reading of 9.8 is
    // expected as 9 below.
    EXPECT_EQ(10, g_pressureStore[3][0]);
    // Pair 1 reads 9.8, pair 2 reads 9.6: 0.2 mmHg less per stored pair.
    EXPECT_EQ(9, g_pressureStore[3][2]);
    EXPECT_EQ(0, g_pressureStore[3][100]);
    EXPECT_EQ(0, g_pressureStore[3][118]);
}

TEST_F(SampleConversion, TwentyFourChannelsRawModeAndReversal)
{
    g_amplifierModel = "KVT-52C";
    g_recordedChannelCount = 24;
    std::vector<int> ring;
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < 24; ++k) {
            // Channel k reads k mmHg, so a stored value tells which channel it came from.
            ring.push_back((17000 + 107 * k) >> 8);
            ring.push_back((17000 + 107 * k) & 0xFF);
        }
    m_dataDeal.ConvertSamples(ring.data(), 0, 95, 1);
    EXPECT_EQ(4, g_sampleCount) << "two device samples stored as four";
    EXPECT_EQ(23, g_pressureStore[23][3]);

    // The automatic preparation's step 6 captures as a calibration does.
    g_sampleCount = 0;
    g_autoPrepStep = 6;
    m_dataDeal.ConvertSamples(ring.data(), 0, 95, 1);
    EXPECT_EQ(4, g_calibrationCaptureCount);
    // The value 2 shows that the first index is the channel; column 3 is the second copy of the
    // second device sample.
    EXPECT_FLOAT_EQ(2.0f, g_calibrationCapture[2][3]);
    g_autoPrepStep = 0;

    g_sampleCount = 0;
    g_rawSampleMode = 1;
    m_dataDeal.ConvertSamples(ring.data(), 0, 95, 1);
    EXPECT_EQ(17000 + 107 * 5, g_pressureStore[5][1]);

    g_sampleCount = 0;
    g_rawSampleMode = 0;
    g_testType = "结肠测压";
    g_recordedChannelCount = 20;
    // Bytes 0 to 47 are one device sample of 24 channels. The reversal runs over the 20 recorded
    // ones, so row 0 gets channel 19, not channel 23.
    m_dataDeal.ConvertSamples(ring.data(), 0, 47, 1);
    EXPECT_EQ(0, g_pressureStore[19][0]);
    EXPECT_EQ(19, g_pressureStore[0][0]);
}

TEST_F(SampleConversion, SolidFormulas)
{
    g_perfusionType = "固态";
    g_catheterParamVersion = "V1.0";
    g_solidCatheterMake = 2;
    g_recordedChannelCount = 2;
    // 0x8000 is the zero level of this formula. Solid samples are stored once, so the counter
    // moves by one and not by two.
    std::vector<int> ring = {0x80, 0x00, 0x80, 0x00};
    m_dataDeal.ConvertSamples(ring.data(), 0, 3, 0);
    EXPECT_EQ(0, g_pressureStore[0][0]);
    EXPECT_EQ(1, g_sampleCount);

    // Without parameters nothing is converted.
    g_catheterParamVersion = "";
    m_dataDeal.ConvertSamples(ring.data(), 0, 3, 0);
    EXPECT_EQ(1, g_sampleCount);

    // Own make with V1.1 parameters: the compensated formula, gain 1.0 read as 1.1.
    g_catheterParamVersion = "V1.1";
    g_solidCatheterMake = 1;
    g_catheterGain = 1.0f;
    // Cancels the temperature term: at 37 degrees it adds 16 * 0.001711, the factor becomes 1, and
    // 1000 * 0.103359 * 1.1 = 113.69 remains.
    g_solidSensitivity[0] = 1.0f - 16.0f * 0.001711f;
    g_catheterTemperature[1] = 37.0f;
    g_solidCalTemperature = 37.0f;
    ring = {0x03, 0xE8, 0, 0};
    m_dataDeal.ConvertSamples(ring.data(), 0, 3, 0);
    EXPECT_FLOAT_EQ(1.1f, g_catheterGain);
    EXPECT_NEAR(1000 * 0.103359 * 1.1, g_livePressure[0], 1e-3);
}

TEST_F(SampleConversion, UsbSolidDropsTheTopBitOfTheHighByte)
{
    g_perfusionType = "固态";
    g_amplifierModel = "USB RNX-31C";
    g_pressureSensorCount = 2;
    g_catheterGain = 2.0f;
    g_solidSensitivity[0] = g_solidSensitivity[1] = 1.0f + 21.0f * 0.001711f;  // at 0 degrees the factor is 1
    // The first high byte becomes 0x05 in the ring itself, so both channels hold 0x0500 = 1280 and
    // must read alike.
    std::vector<int> ring = {0x85, 0x00, 0x05, 0x00};
    m_dataDeal.ConvertSolidUsbSamples(ring.data(), 0, 3);
    EXPECT_EQ(0x05, ring[0]);
    EXPECT_FLOAT_EQ(g_livePressure[0], g_livePressure[1]);
    EXPECT_EQ(1, g_sampleCount);
    EXPECT_EQ(g_pressureStore[1][0], g_lastSolidSample[1]);
}

TEST_F(SampleConversion, TemperatureImpedanceAndOtherSeries)
{
    g_perfusionType = "固态";
    g_sampleCount = 5;
    // Temperatures arrive in tenths of a degree: 0x0172 is 370, or 37.0, and 0x0168 is 360, or
    // 36.0.
    std::vector<int> ring = {0x01, 0x72, 0x01, 0x68};
    g_solidCalTemperature = 0.0f;
    EXPECT_TRUE(m_dataDeal.ConvertTemperature(ring.data(), 0, 3));
    EXPECT_FLOAT_EQ(37.0f, g_catheterTemperature[5]);
    EXPECT_FLOAT_EQ(36.0f, g_temperatureSeries[5]);

    g_impedanceChannelCount = 2;
    // Two samples of two channels, 1500 and 16, then 32 and 48. They go to columns 4 and 5,
    // starting one before g_sampleCount.
    ring = {0x05, 0xDC, 0x00, 0x10, 0x00, 0x20, 0x00, 0x30};
    m_dataDeal.ConvertImpedance(ring.data(), 0, 7);
    EXPECT_FLOAT_EQ(1500.0f, g_impedanceSeries[0][4]);
    EXPECT_FLOAT_EQ(16.0f, g_impedanceSeries[1][4]);
    EXPECT_FLOAT_EQ(48.0f, g_impedanceSeries[1][5]);
    EXPECT_EQ(6, g_impedanceSampleCount);

    g_calibrationAuxPressure = 12;
    g_chamberPressure = 15.7f;
    m_dataDeal.StoreOtherSeries();
    EXPECT_EQ(12, g_otherSeries[0][6]);
    EXPECT_EQ(15, g_otherSeries[1][5]);
}

TEST_F(SampleConversion, ZeroGainIsRefused)
{
    EXPECT_FALSE(CDataDeal::SetChannelGain(3, 0.0f));
    // NaN compares unequal to everything, zero included, so a plain test for zero would let it
    // through.
    EXPECT_FALSE(CDataDeal::SetChannelGain(3, NAN));
    EXPECT_FALSE(CDataDeal::SetChannelGain(36, 1.2f));
    EXPECT_FLOAT_EQ(1.0f, g_channelGains[3]);
    EXPECT_TRUE(CDataDeal::SetChannelGain(3, 1.2f));
    EXPECT_FLOAT_EQ(1.2f, g_channelGains[3]);
}

TEST_F(SampleConversion, StoreStopsAtFortyEightHours)
{
    // One free column is left for a pair: the first copy fills it, the second is dropped, and
    // later samples change nothing.
    g_sampleCount = kStoreSamples - 1;
    std::vector<int> ring = EightChannels(17107);
    m_dataDeal.ConvertWaterSamples(ring.data(), 0, 15);
    EXPECT_EQ(kStoreSamples, g_sampleCount);
    EXPECT_EQ(1, g_pressureStore[0][kStoreSamples - 1]);
    m_dataDeal.ConvertWaterSamples(ring.data(), 0, 15);
    EXPECT_EQ(kStoreSamples, g_sampleCount);
}

} // namespace
