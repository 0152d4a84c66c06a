/*
 * Builds the frames of solid-state catheters byte by byte and checks what the parser makes of
 * them: catheter records, pressure and impedance samples, status, MAC lists and versions. The
 * parser works on a growing ring and remembers its place in g_parseIndex, so a test either appends
 * to the ring and parses on, or replaces the ring and sets the index back to 0. Amplifier model
 * and study type decide how the bytes are read, and the fixture starts with the 36-sensor KVT-64C.
 */
#include "acquisition/device/tests/DeviceTestSupport.h"

namespace {

void Word(std::vector<int>& f, int value)
{
    f.push_back(value >> 8);
    f.push_back(value & 0xFF);
}

// Three count bytes, then seven bytes per pressure sensor (baseline, two calibration words and one
// order byte), then 14 bytes of catheter data. That is 7 * n + 17 bytes, 73 for eight sensors. The
// temperature and impedance counts add no bytes, so a test can claim any number of them without
// changing the length.
std::vector<int> CatheterRecord(int sensors, int temperatures = 1, int impedances = 0)
{
    std::vector<int> r = {sensors, temperatures, impedances};
    for (int k = 0; k < sensors; ++k)
        Word(r, 100 + k);
    for (int k = 0; k < sensors; ++k)
        Word(r, k == 0 ? 0x8000 : 42768);
    for (int k = 0; k < sensors; ++k)
        Word(r, k == 0 ? 0x8000 : 42768);
    for (int k = 0; k < sensors; ++k)
        r.push_back(k + 1);
    for (int b : {0x41, 1, 2, 3, 0x01, 0x02})
        r.push_back(b);
    Word(r, 12);
    Word(r, 3);
    Word(r, 600);
    r.push_back(0xA7);
    r.push_back(0x10);
    return r;
}

// Five bytes of header and length, the record, a zero byte and two trailer bytes: 73 + 8 = 81.
// With good false the first trailer byte is wrong while the length stays right.
std::vector<int> RecordFrame(const std::vector<int>& record, bool good = true)
{
    std::vector<int> f = {0x55, 0x55, 0x16, (int)record.size() >> 8, (int)record.size() & 0xFF};
    f.insert(f.end(), record.begin(), record.end());
    f.push_back(0);
    f.push_back(good ? 0xAA : 0x00);
    f.push_back(0xAA);
    return f;
}

// The frame is length + 13 bytes long, 85 for 72 data bytes. The byte length + 7 counts from the
// inner length byte to the end: 1 + 72 + 6 = 79. The closing words 370 and 360 are temperatures in
// tenths of a degree.
std::vector<int> MultiChannel(int length, int kind, int raw)
{
    std::vector<int> f = {0xEA, 0xFE, 0, 0x44, length + 7, 0, length};
    for (int k = 0; k < length / 2; ++k)
        Word(f, raw);
    f.push_back(kind);
    f.push_back(12);
    Word(f, 370);
    Word(f, 360);
    return f;
}

// The parameters d3 to d8 are named after their positions in the 11-byte frame.
std::vector<int> Status(int type, int d3, int d4, int d5, int d6, int d7, int d8)
{
    return {0x55, 0x55, type, d3, d4, d5, d6, d7, d8, 0xAA, 0xAA};
}

class SolidFrames : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        g_perfusionType = "固态";
        g_amplifierModel = "KVT-64C";
        g_pressureSensorCount = 36;
        g_recordedChannelCount = 36;
    }
    void Wireless()
    {
        g_amplifierModel = "TRAVX";
        g_pressureSensorCount = 8;
        g_recordedChannelCount = 8;
        g_testType = "肛直肠测压";
        g_controllerGeneration = 2;
    }
};

TEST_F(SolidFrames, CatheterRecordWaitsWholeThenDecodes)
{
    std::vector<int> record = CatheterRecord(8);
    ASSERT_EQ(73u, record.size());
    std::vector<int> frame = RecordFrame(record);
    ASSERT_EQ(81u, frame.size());
    // With 40 of 81 bytes present, the parser must leave its index on the header so that the frame
    // can be read once it is complete.
    std::vector<int> ring(frame.begin(), frame.begin() + 40);
    Parse(ring, 0);
    EXPECT_EQ(0, g_parseIndex);
    EXPECT_EQ(0, g_catheterRecordReceived);

    ring = frame;
    Append(ring, std::vector<int>(11, 0));
    Parse(ring, 0);
    EXPECT_EQ(1, g_catheterRecordReceived);
    EXPECT_EQ("V1.1", g_catheterParamVersion);
    // The same raw words give different results in the two calibration tables. 0x8000 is 0.0 as a
    // sensitivity and -10.0 as a coefficient; 42768, which is 10000 more, is 1.0 and 0.0.
    EXPECT_FLOAT_EQ(0.0f, g_solidSensitivity[0]);
    EXPECT_FLOAT_EQ(-10.0f, g_solidTempCoef[0]);
    EXPECT_FLOAT_EQ(1.0f, g_solidSensitivity[1]);
    EXPECT_FLOAT_EQ(0.0f, g_solidTempCoef[1]);
    EXPECT_FLOAT_EQ(107.0f, g_zeroOffsets[7]);
    EXPECT_FLOAT_EQ(1.0f, g_temperatureBaseline);
    EXPECT_FLOAT_EQ(1.0f, g_temperatureLinear);
    EXPECT_EQ(1, g_temperatureSensorCount);
    EXPECT_EQ(0, m_dataDeal.m_catheterRecordText.Find("压力传感器数:8\n温度传感器数:1\n阻抗传感器数:0\n压力基线:\t100.00")) << ToUtf8(m_dataDeal.m_catheterRecordText);
    // The number is built from the id bytes: 0x41 is the letter A, 1, 2 and 3 become 01, 02 and
    // 03, and 0x0102 = 258 is padded to 00258.
    EXPECT_GT(m_dataDeal.m_catheterRecordText.Find("\n导管编号:SA01020300258\n导管使用次数:12\n导管客户次数:3"), 0);
    EXPECT_EQ(82, g_parseIndex) << "the record and one byte of what follows";
}

TEST_F(SolidFrames, CatheterRecordRefusals)
{
    CString text;
    // A record the study model cannot hold leaves its refusal for the user's box.
    std::vector<int> refused = CatheterRecord(8);
    refused[0] = 37;
    // Sized to match its claim, 7 * 37 + 17 = 276 bytes, so that the refusal comes from the 37th
    // sensor and not from a wrong length.
    refused.resize(7 * 37 + 17, 0);
    std::vector<int> refusedRing = RecordFrame(refused);
    Parse(refusedRing, 0);
    EXPECT_EQ("导管压力传感器数、温度传感器数、阻抗传感器数未创建，请创建后再读取", m_dataDeal.m_catheterRecordText);
    g_parseIndex = 0;

    std::vector<BYTE> tooMany(7 * 37 + 17, 0);
    tooMany[0] = 37;
    EXPECT_FALSE(m_dataDeal.DecodeCatheterRecord(tooMany.data(), (int)tooMany.size(), text));
    EXPECT_EQ("导管压力传感器数、温度传感器数、阻抗传感器数未创建，请创建后再读取", text);

    // Counts that do not fit the record's length: nothing is stored.
    std::vector<int> record = CatheterRecord(8);
    // Eight sensors need 73 bytes, not 60. Two more refused records follow in the same ring: one
    // claiming 19 impedance sensors and one with a bad trailer.
    record.resize(60);
    std::vector<int> ring = RecordFrame(record);
    Append(ring, RecordFrame(CatheterRecord(8, 1, 19)));
    Append(ring, RecordFrame(CatheterRecord(8), false));
    Append(ring, std::vector<int>(11, 0));
    Parse(ring, 0);
    EXPECT_EQ(0, g_catheterRecordReceived);
    EXPECT_EQ("NULL", m_dataDeal.m_catheterRecordText) << "the last record's trailer was bad";
    EXPECT_EQ("", g_catheterParamVersion);
    EXPECT_FLOAT_EQ(0.0f, g_zeroOffsets[0]);
    // The frames take 68 + 81 + 81 = 230 bytes and the index stops at 231 of 241, so no refused
    // record holds up the parser.
    EXPECT_EQ((int)ring.size() - 10, g_parseIndex) << "each is consumed";

    text = "";
    const BYTE id[6] = {0x41, 1, 2, 3, 0x01, 0x02};
    m_dataDeal.FormatCatheterId(id, text);
    EXPECT_EQ("SA01020300258", text);
}

TEST_F(SolidFrames, RecordLengthNoCatheterCanHaveIsNoFrame)
{
    // The header announces 65535 bytes. Waiting for them would block the stream, so the status
    // frame right behind it has to be read instead.
    std::vector<int> ring = {0x55, 0x55, 0x16, 0xFF, 0xFF};
    Append(ring, Status(0x06, 0, 0, 0, 0, 1, 2));
    Parse(ring, 0);
    EXPECT_EQ("硬件编号:12", g_deviceStatusText);

    Wireless();
    ring = {0x55, 0x55, 0x16, 0xFF, 0xFF};
    Append(ring, Status(0x09, 55, 0, 0, 0, 0, 0));
    g_parseIndex = 0;
    Parse(ring, 0);
    EXPECT_EQ(55, m_dataDeal.m_batteryLevel);
}

TEST_F(SolidFrames, MultiChannelSampleFrames)
{
    g_catheterParamVersion = "V1.0";
    g_solidCatheterMake = 2;
    g_recordedChannelCount = 4;
    std::vector<int> ring = MultiChannel(72, 1, 0x8000 + 1000);
    Parse(ring, 0);
    EXPECT_EQ(0, g_sampleCount) << "examined once one byte more than the frame is in";
    // Raw 0 would give a pressure far from 74, so finding 74 again proves that kind 2 ignores its
    // own data.
    Append(ring, MultiChannel(72, 2, 0));
    Append(ring, {0});
    Parse(ring, 0);
    EXPECT_EQ(2, g_sampleCount) << "kind 2 repeats the previous frame";
    EXPECT_EQ(74, g_pressureStore[3][0]);
    EXPECT_EQ(74, g_pressureStore[3][1]);
    // Two frames of 85 bytes; the extra byte stays unread.
    EXPECT_EQ(170, g_parseIndex);
    // The other series of a sample stand at its own index and the next.
    g_perfusionType = "固态";
    g_calibrationAuxPressure = 9;
    ring = MultiChannel(72, 1, 0x8000);
    Append(ring, {0});
    g_parseIndex = 0;
    Parse(ring, 0);
    EXPECT_EQ(3, g_sampleCount);
    EXPECT_EQ(9, g_otherSeries[0][2]);
    EXPECT_EQ(9, g_otherSeries[0][3]);
    EXPECT_EQ(0, g_otherSeries[0][4]);

    // A length byte that does not fit its frame is dropped, not read past the frame.
    ring = MultiChannel(72, 1, 0x8000);
    // 200 data bytes would reach past the 105 bytes in the ring, and the frame's other length byte
    // still says 79.
    ring[6] = 200;
    Append(ring, std::vector<int>(20, 0));
    g_parseIndex = 0;
    Parse(ring, 0);
    EXPECT_EQ(3, g_sampleCount);
}

TEST_F(SolidFrames, ImpedanceFrameKeepsItsValuesForALostOne)
{
    g_impedanceChannelCount = 16;
    g_sampleCount = 1;
    std::vector<int> f = {0x55, 0x55, 0x05, 0, 0, 0, 32};
    for (int k = 0; k < 16; ++k)
        Word(f, 1000 + k);
    f.resize(82, 0);
    f.push_back(0xAA);
    f.push_back(0xAA);
    std::vector<int> ring = f;
    // Breaks the second trailer byte, so the same frame now counts as lost.
    f[83] = 0;
    Append(ring, f);
    Append(ring, std::vector<int>(11, 0));
    g_sampleCount = 1;
    Parse(ring, 0);
    EXPECT_FLOAT_EQ(1000.0f, g_impedanceSeries[0][0]);
    EXPECT_FLOAT_EQ(1015.0f, g_impedanceSeries[15][0]);
    // Both frames write to column 0 because g_sampleCount stays at 1, so the impedance count does
    // not grow.
    EXPECT_EQ(1, g_impedanceSampleCount) << "the lost frame repeats the kept sample";
    EXPECT_EQ((int)ring.size(), g_parseIndex) << "and the parser resynchronises past it";
    EXPECT_EQ("32", g_deviceStatusText);
}

TEST_F(SolidFrames, StatusTexts)
{
    int zeros[5] = {0, 0, 0, 0, 0};
    EXPECT_EQ("有线传输,设置模式,C异常,正常就绪", m_dataDeal.FormatBluetoothStatus(zeros));
    // Formatting also updates the shared state: the mode goes to 2 here and to 3 with the
    // connected bytes below.
    EXPECT_EQ(2, g_solidMode);
    int connected[5] = {0, 0, 0x06, 0, 0x0E};
    EXPECT_EQ("蓝牙传输,蓝牙启动,蓝牙已连接,采样模式,C正常,正常就绪", m_dataDeal.FormatBluetoothStatus(connected));
    EXPECT_EQ(1, g_btConnected);
    EXPECT_EQ(3, g_solidMode);
    EXPECT_EQ(",采样模式,导管连接正常", m_dataDeal.FormatModeStatus(connected));
    // Four bits are set across the two bytes, and four texts are expected, joined by commas.
    int errors[5] = {0x03, 0x81, 0, 0, 0};
    EXPECT_EQ("温度传感器异常,导管断开连接,温度传感器校准参数未创建,传感器、温度传感器、阻抗传感器数未初始化",
              m_dataDeal.FormatCatheterErrors(errors));
    EXPECT_EQ("", m_dataDeal.FormatCatheterErrors(zeros));
}

TEST_F(SolidFrames, WirelessMacListsAndPairing)
{
    Wireless();
    // On the wireless receiver type 0x06 carries a MAC list, whereas the KVT-64C uses it for the
    // hardware number. Seven entries of five characters are sent, but five are kept.
    std::vector<int> ring = {0x55, 0x55, 0x06, 7};
    for (int k = 0; k < 35; ++k)
        ring.push_back('A' + k % 26);
    Append(ring, {0, 0xAA, 0xAA});
    Parse(ring, 0);
    EXPECT_EQ(5, g_macCount);
    EXPECT_EQ("ABCDE", g_macTexts[0]);
    EXPECT_EQ("UVWXY", g_macTexts[4]);
    EXPECT_EQ(1, m_dataDeal.m_macListReceived);

    Append(ring, {0x55, 0x55, 0x06, 0, 0, 0xAA, 0xAA});
    Append(ring, {0x55, 0x55, 0x07, 'Q', 'V', '0', '0', '1', 0, 0xAA, 0x00});
    Parse(ring, 0);
    EXPECT_EQ(0, g_macCount);
    EXPECT_EQ(std::vector<CString>{"蓝牙MAC查找失败,返回蓝牙MAC为空！"}, ShownMessages());
    EXPECT_EQ("蓝牙MAC配对成功:", m_dataDeal.m_linkStatusText);
}

TEST_F(SolidFrames, WirelessStatusRightAfterASampleFrame)
{
    Wireless();
    g_solidCatheterMake = 1;
    g_catheterGain = 1.1f;
    std::vector<int> ring = {0x55, 0x55, 0x04, 16};
    for (int k = 0; k < 8; ++k)
        Word(ring, 1000);
    Append(ring, {0, 0xAA, 0xAA});
    // No filler separates the two frames. The parser must stop exactly behind the sample frame,
    // since swallowing one more byte would cost the status its header.
    Append(ring, {0x55, 0x55, 0x00, 0, 0, 0x06, 0, 0x0E, 0, 0xAA, 0xAA});
    Parse(ring, 0);
    EXPECT_EQ(1, g_sampleCount);
    EXPECT_EQ("16", g_deviceStatusText);
    EXPECT_EQ("蓝牙传输,蓝牙启动,蓝牙已连接,采样模式,C正常,正常就绪", m_dataDeal.m_linkStatusText);
    EXPECT_EQ((int)ring.size(), g_parseIndex);

    Append(ring, {0x55, 0x55, 0xF0, 0, 0, 0, 0, 0, 0, 0xAA, 0xAA, 0x55, 0x55, 0x09, 64, 0, 0, 0, 0, 0, 0xAA, 0xAA});
    Parse(ring, 0);
    EXPECT_EQ(1, g_solidMode);
    EXPECT_EQ(64, m_dataDeal.m_batteryLevel);
}

TEST_F(SolidFrames, VersionReports)
{
    // The date is 24, 3, 18, and 0x12 is split into its hex digits as 1.2. The two reports differ
    // only in the next byte: 10 fills version slot 3, 2 yields the failure text.
    std::vector<int> ring = Status(0x17, 24, 3, 18, 0x12, 10, 0);
    Append(ring, Status(0x17, 24, 3, 18, 0x12, 2, 0));
    Parse(ring, 0);
    EXPECT_EQ("固态食管放大器主板采样MCU版本日期:24年3月18日,版本号:V=1.2\n", g_solidVersionTexts[3]);
    EXPECT_EQ("多通道固态信号处理器或固态食管放大器或蓝牙发送处理器版本获取失败!\n", g_solidVersionFailText);
}

TEST_F(SolidFrames, ColonicStudyOnTheWirelessReceiverUsesTheSolidParser)
{
    Wireless();
    g_testType = "结肠测压";
    g_catheterParamVersion = "V1.0";
    g_solidCatheterMake = 2;
    // Sixteen data bytes for eight sensors make a 29-byte frame; the byte appended after it lets
    // the parser examine it.
    std::vector<int> ring = MultiChannel(16, 1, 0x8000);
    Append(ring, {0});
    Parse(ring, 0);
    EXPECT_EQ(1, g_sampleCount);
    EXPECT_EQ(29, g_parseIndex);
}

} // namespace
