/*
 * Builds device frames byte by byte, runs them through CDataDeal and checks the samples, status
 * values and texts that come out. g_parseIndex carries the position from one call to the next, so
 * a test can append to the same ring and parse again. The amplifier model, set before parsing,
 * selects the frame layout: the default KVT-31C uses short status frames, KVT-52C eleven-byte
 * ones, and USB RNX-31C its own sample frame. The resynchronisation methods are also called
 * directly with a start, an end and an index to fill.
 */
#include "acquisition/device/tests/DeviceTestSupport.h"

namespace {

// A water sample frame: type, data length at byte 6, data from byte 7, trailer in the last two bytes.
std::vector<int> WaterSample(int type, int frameLength, int length, int raw, bool goodTrailer)
{
    // The length byte is written as given while the data fills the frame regardless, so a test can
    // claim 80 or 16 bytes in a frame that holds 64. Values go in high byte first: 17107 becomes
    // 0x42 0xD3.
    std::vector<int> f = {0x55, 0x55, type, 0, 0, 0, length};
    while ((int)f.size() < frameLength - 2) {
        f.push_back(raw >> 8);
        f.push_back(raw & 0xFF);
    }
    f.resize(frameLength - 2);
    f.push_back(goodTrailer ? 0xAA : 0x00);
    f.push_back(0xAA);
    return f;
}

// 73 bytes are 7 of head, 64 of data and 2 of trailer: room for four samples of eight two-byte
// channels.
std::vector<int> Water8Sample(int length, int raw, bool goodTrailer = true)
{
    return WaterSample(0x05, 73, length, raw, goodTrailer);
}

// 105 bytes are 7 of head, 96 of data and 2 of trailer: room for two samples of 24 channels.
std::vector<int> Water24Sample(int length, int raw)
{
    return WaterSample(0x04, 105, length, raw, true);
}

std::vector<int> Status11(int type, int d3, int d4, int d5, int d6, int d7, int d8, bool good = true)
{
    return {0x55, 0x55, type, d3, d4, d5, d6, d7, d8, good ? 0xAA : 0xAB, 0xAA};
}

// Here the length sits at byte 3 and the data starts at byte 4. With 16 data bytes and one filler
// the trailer starts at 16 + 5 = 21, and the frame has 23 bytes.
std::vector<int> UsbSolidSample(int length, int raw)
{
    std::vector<int> f = {0x55, 0x55, 0x04, length};
    for (int k = 0; k < 8; ++k) {
        f.push_back(raw >> 8);
        f.push_back(raw & 0xFF);
    }
    f.push_back(0);
    f.push_back(0xAA);
    f.push_back(0xAA);
    return f;
}

using FrameParser = DeviceTest;

TEST_F(FrameParser, IncompleteSampleFrameWaitsForTheNextPoll)
{
    std::vector<int> ring = {0x10, 0x20};
    std::vector<int> frame = Water8Sample(64, 17107);
    ring.insert(ring.end(), frame.begin(), frame.begin() + 40);
    Parse(ring, 1);
    // The two stray bytes are skipped, but the index stops at the frame's head, so the 40 bytes
    // received so far are read again once the rest is there.
    EXPECT_EQ(2, g_parseIndex);
    EXPECT_EQ(0, g_sampleCount);

    ring.insert(ring.end(), frame.begin() + 40, frame.end());
    Parse(ring, 1);
    EXPECT_EQ(75, g_parseIndex);
    EXPECT_EQ(8, g_sampleCount) << "four device samples, each stored twice";
    EXPECT_EQ(1, g_pressureStore[5][7]);
    EXPECT_EQ("64", g_deviceStatusText);
}

TEST_F(FrameParser, ShortFamilyStatusFrames)
{
    std::vector<int> ring = {0x55, 0x55, 0x04, 0x55, 0x55, 0x02, 0, 0, 3, 0xAA, 0xAA};
    Parse(ring, 1);
    EXPECT_EQ("成功开启水阀编号:3", g_deviceStatusText) << "type 4 is unknown here and skipped by one byte";
    // The tank pressure is sent high byte first: 0x01 0x2C is 300.
    Append(ring, {0x55, 0x55, 0x06, 0, 0x01, 0x2C, 0xAA, 0xAA, 0x55, 0x55, 0x09, 0, 1, 0, 0xAA, 0xAA});
    // The broken trailer still consumes the eight bytes, but the text for this frame reports a
    // failure.
    Append(ring, {0x55, 0x55, 0x17, 24, 3, 18, 0xAA, 0xAB});
    Parse(ring, 1);
    EXPECT_EQ(300, g_tankPressure[1]);
    EXPECT_EQ(1, g_valve1State);
    EXPECT_EQ("8通道电子放大器版本日期获取失败!", g_amp8VersionTexts[1]);
    EXPECT_EQ((int)ring.size(), g_parseIndex);
}

// A length of 80 counted from byte 7 would run past the 73-byte frame. Nothing is stored, and the
// whole frame is skipped.
TEST_F(FrameParser, ShortFamilyLengthBeyondTheFrameIsDropped)
{
    std::vector<int> ring = Water8Sample(80, 17107);
    Parse(ring, 1);
    EXPECT_EQ(0, g_sampleCount);
    EXPECT_EQ(73, g_parseIndex);
}

TEST_F(FrameParser, ShortFamilyBadSampleTrailerResynchronises)
{
    std::vector<int> ring = Water8Sample(64, 17107, false);
    Append(ring, Water8Sample(16, 17214));
    Parse(ring, 1);
    EXPECT_EQ(2, g_sampleCount);
    // Value 2 comes from the second frame's 17214; 17107 would have given 1, so the bad frame left
    // no sample behind.
    EXPECT_EQ(2, g_pressureStore[0][0]);
}

TEST_F(FrameParser, LongFamily)
{
    g_amplifierModel = "KVT-52C";
    g_recordedChannelCount = 24;
    std::vector<int> ring = Status11(0x02, 0, 0, 0, 0, 0, 2);
    Parse(ring, 1);
    EXPECT_EQ("成功开启水阀编号:2", g_deviceStatusText);

    g_deviceStatusText = "";
    Append(ring, Status11(0x06, 0, 0, 1, 2, 3, 4, false));
    Parse(ring, 1);
    EXPECT_EQ("", g_deviceStatusText) << "a bad trailer changes nothing";
    EXPECT_EQ(22, g_parseIndex) << "and is skipped by 11";

    Append(ring, Water24Sample(96, 17107));
    Append(ring, Water24Sample(90, 17107));
    // The 96 data bytes hold two samples of 24 channels, each stored twice, which makes 4. Both
    // frames are consumed: 22 + 2 * 105 = 232.
    Parse(ring, 1);
    EXPECT_EQ(4, g_sampleCount) << "96 is converted, 90 consumed without samples";
    EXPECT_EQ(232, g_parseIndex);

    g_controllerGeneration = 1;
    Append(ring, Status11(0x05, 0, 80, 0, 150, 2, 1));
    // The version byte is shown one digit per half byte: 0x12 reads as 1.2.
    Append(ring, Status11(0x17, 24, 3, 18, 0x12, 3, 0));
    Parse(ring, 1);
    EXPECT_EQ(80, g_tankPressure[1]);
    EXPECT_EQ(150, g_reservoirPressure);
    EXPECT_EQ(2, g_valve1State);
    EXPECT_EQ("KVT-52C从板采样MCU版本日期:24年3月18日,版本号:V=1.2\n", g_amp24VersionTexts[3]);
}

TEST_F(FrameParser, UsbSolidResynchronisesOnACorruptLength)
{
    g_perfusionType = "固态";
    g_amplifierModel = "USB RNX-31C";
    g_recordedChannelCount = 8;
    std::vector<int> ring = UsbSolidSample(16, 1000);
    ring[3] = 30;  // the trailer is no longer at L + 5
    Append(ring, UsbSolidSample(16, 1000));
    Parse(ring, 0);
    EXPECT_EQ(23, g_parseIndex) << "moved on, and the next frame waits for one byte more than its 23";
    EXPECT_EQ(0, g_sampleCount);

    Append(ring, Status11(0x0C, 0, 0, 0, 0, 0x01, 0x2C));
    // The padding brings the bytes from the start of the status frame to 11 + 12 = 23, enough for
    // it to be handled in the same call.
    Append(ring, std::vector<int>(12, 0));
    Parse(ring, 0);
    EXPECT_EQ(1, g_sampleCount);
    EXPECT_EQ("校准腔压力:300.0", g_deviceStatusText);
}

TEST_F(FrameParser, ResyncRepeatsTheLastSampleEveryTwentyThreeBytes)
{
    g_recordedChannelCount = 2;
    g_lastSolidSample[0] = 42;
    // 46 bytes without a frame are two frame lengths of 23, so the last sample, 42, is stored
    // twice.
    std::vector<int> garbage(46, 0x11);
    int index = -1;
    m_dataDeal.ResyncUsbSolid(garbage.data(), 0, 46, index);
    EXPECT_EQ(46, index);
    EXPECT_EQ(2, g_sampleCount);
    EXPECT_EQ(42, g_pressureStore[0][1]);
}

TEST_F(FrameParser, ResyncAcceptsOnlyCandidatesWhollyInTheRing)
{
    std::vector<int> ring(110, 0);
    ring[5] = ring[6] = 0x55;
    ring[7] = 4;
    // A candidate at 5 has its last byte at 5 + 104 = 109, so it needs 110 bytes. Given only 109,
    // the search must reject it and end at the limit.
    ring[5 + 103] = ring[5 + 104] = 0xAA;
    int index = -1;
    m_dataDeal.ResyncWater24(ring.data(), 0, 110, index);
    EXPECT_EQ(5, index);
    m_dataDeal.ResyncWater24(ring.data(), 0, 109, index);
    EXPECT_EQ(109, index);
}

TEST_F(FrameParser, AnEmptiedRingIsParsedFromItsStart)
{
    std::vector<int> ring = Water8Sample(16, 17107);
    // Position 500 lies far beyond this 73-byte ring; the reset flag makes the parser start at 0
    // and is cleared once used.
    g_parseIndex = 500;
    g_parserReset = 1;
    Parse(ring, 1);
    EXPECT_EQ(0, g_parserReset);
    EXPECT_EQ(2, g_sampleCount);
    EXPECT_EQ(73, g_parseIndex);
}

} // namespace
