/*
 * Covers the checks around a recording: the catheter against the hardware, the sampling mode, the
 * catheter record and the release of the calibration device. Each test sets the global
 * configuration, calls methods of m_rec and compares the texts collected in ShownMessages() or the
 * frames that reached a simulated device. The globals and the message list carry over from step to
 * step inside a test, so the order of the steps matters.
 */
#include "acquisition/device/tests/RecordingTestSupport.h"

namespace {

TEST_F(RecordingTest, CatheterConfigurationChecks)
{
    // Neighbouring rows differ in few fields, to show what decides. KVT-64C with make 2 and 36
    // sensors is refused for generation 2 and accepted for generation 1; KVT-31C with TPLUX is
    // refused for 16 sensors and accepted for 8.
    const struct {
        const char* perfusion;
        const char* amplifier;
        const char* controller;
        int generation;
        int make;
        int temperatures;
        int sensors;
        const char* refusal;  // nullptr: accepted
    } cases[] = {
        {"固态", "TRAVX", "", 2, 1, 0, 8, "该导管配置错误，未发现温度传感器配置！"},
        {"固态", "TRAVX", "", 1, 1, 1, 8, "该硬件设备是第二代电子恒压控制器，系统配置电子恒压控制器选择不符，请重新设置！"},
        {"固态", "KVT-64C", "", 2, 2, 0, 36, "该硬件设备是第一代电子恒压控制器，系统配置电子恒压控制器选择不符，请重新设置！"},
        {"固态", "KVT-64C", "", 1, 2, 0, 36, nullptr},
        {"固态", "KVT-64C", "", 2, 1, 1, 36, "该硬件设备是第一代电子恒压控制器，系统配置电子恒压控制器选择不符，请重新设置！"},
        {"液态", "KVT-52C", "TPLUX", 1, 0, 0, 24, "该硬件设备是第二代电子恒压控制器，系统配置电子恒压控制器选择不符，请重新设置！"},
        {"液态", "KVT-31C", "", 1, 0, 0, 8, "当前硬件配置为第一代电子恒压控制器，未发现电子放大器设备，请查看设备连接是否正常!"},
        {"液态", "", "TPLUX", 2, 0, 0, 8, "该设备是第二代电子恒压控制器，未发现电子放大器设备，请查看设备连接是否正常!"},
        {"固态", "USB RNX-31C", "", 2, 2, 0, 8, "该设备是第二代电子恒压控制器，未发现多通道固态信号处理器设备，请查看设备连接是否正常!"},
        {"液态", "KVT-31C", "TPLUX", 2, 0, 0, 16, "该设备8通道电子放大器，当前选择导管通道数超出设备规定范围，请选择8通道测压导管!"},
        {"液态", "KVT-31C", "TPLUX", 2, 0, 0, 8, nullptr},
    };
    for (auto c : cases) {
        // A null refusal becomes an empty text here, since it is joined into the label.
        SCOPED_TRACE(CString(c.perfusion) + c.amplifier + (c.refusal ? c.refusal : ""));
        ShownMessages().clear();
        g_perfusionType = c.perfusion;
        g_amplifierModel = c.amplifier;
        g_controllerModel = c.controller;
        g_controllerGeneration = c.generation;
        g_solidCatheterMake = c.make;
        g_temperatureSensorCount = c.temperatures;
        g_pressureSensorCount = c.sensors;
        m_rec.m_amplifierLinkOk = 1;
        EXPECT_EQ(c.refusal == nullptr, m_rec.CheckCatheterConfiguration());
        if (c.refusal) {
            // The assertion ends the test before index 0 of an empty list is read.
            ASSERT_EQ(1u, ShownMessages().size());
            EXPECT_EQ(c.refusal, ShownMessages()[0]);
        } else {
            EXPECT_TRUE(ShownMessages().empty());
        }
    }
}

TEST_F(RecordingTest, WaterSystemWithoutControllerAsksToGoOn)
{
    g_controllerGeneration = 2;
    g_amplifierModel = "KVT-52C";
    // The hook captures this by reference, so changing it later changes the reply without a new
    // hook: 2 is IDCANCEL and refuses, 1 is IDOK and accepts.
    int answer = 2;
    platform::SetMessageBoxHook([&](const CString& text, const CString&, UINT) {
        ShownMessages().push_back(text);
        return answer;
    });
    EXPECT_FALSE(m_rec.CheckCatheterConfiguration());
    EXPECT_EQ("当前水灌注测压，未发现有电子恒压控制器设备，请确认继续使用吗？", ShownMessages().back());
    answer = 1;
    EXPECT_TRUE(m_rec.CheckCatheterConfiguration());
}

TEST_F(RecordingTest, WirelessAmplifierRecordsOnlyInUserSamplingMode)
{
    auto device = PlugWirelessAnorectal();

    g_solidMode = 1;
    EXPECT_FALSE(m_rec.CheckDeviceModeForRecording());
    ASSERT_EQ(1u, ShownMessages().size());
    EXPECT_EQ("当前为蓝牙设置模式,无法进行采样记录,请设置用户模式", ShownMessages()[0]);
    ASSERT_FALSE(device->SentFrames().empty());
    EXPECT_EQ(0x1E, device->SentFrames().back()[2]);

    g_solidMode = 3;
    // Drops the frame sent by the refusal, so that the emptiness check below speaks for the second
    // call alone.
    device->ClearSentFrames();
    EXPECT_TRUE(m_rec.CheckDeviceModeForRecording());
    EXPECT_TRUE(device->SentFrames().empty());

    // Other amplifiers are not asked.
    g_amplifierModel = "KVT-64C";
    g_solidMode = 1;
    EXPECT_TRUE(m_rec.CheckDeviceModeForRecording());
}

TEST_F(RecordingTest, CatheterInformationFromTheAmplifier)
{
    g_perfusionType = "固态";
    g_amplifierModel = "";
    m_rec.ReadCatheterInfoFromAmplifier(0);
    EXPECT_EQ("放大器还未连接成功，请检查。", ShownMessages().back());
    EXPECT_EQ(1, m_closes);

    g_amplifierModel = "USB RNX-31C";
    g_solidCatheterMake = 1;
    // With 1 the message comes without a close, so m_closes stays at 1. With 0 it depends on
    // g_solidParamsLoaded: loaded parameters keep the call silent, missing ones bring the longer
    // text and a second close.
    m_rec.ReadCatheterInfoFromAmplifier(1);
    EXPECT_EQ("该放大器[USB RNX-31C]不支持导管信息读取。", ShownMessages().back());
    EXPECT_EQ(1, m_closes);
    g_solidParamsLoaded = 1;
    ShownMessages().clear();
    m_rec.ReadCatheterInfoFromAmplifier(0);
    EXPECT_TRUE(ShownMessages().empty());
    g_solidParamsLoaded = 0;
    m_rec.ReadCatheterInfoFromAmplifier(0);
    EXPECT_EQ("该放大器[USB RNX-31C]不支持导管信息读取，无法进行检测；请设置.sc文件。", ShownMessages().back());
    EXPECT_EQ(2, m_closes);

    g_tankVented = 1;
    m_rec.OnCatheterInfo();
    EXPECT_EQ("导管已置零，不允许刷新读取导管信息。", ShownMessages().back());

    // The own make's record is asked for and its text shown once by the timer.
    g_tankVented = 0;
    g_temperatureSensorCount = 1;
    PlugWirelessAnorectal();
    ASSERT_TRUE(m_rec.SendHardwareIdentify());
    // The request raises m_showCatheterRecordText; the tick of timer 1 then shows the text and
    // lowers the flag again.
    m_rec.OnCatheterInfo();
    EXPECT_EQ(1, m_rec.m_showCatheterRecordText);
    ShownMessages().clear();
    m_rec.OnTimer(1);
    EXPECT_EQ(1, g_catheterRecordReceived);
    ASSERT_EQ(1u, ShownMessages().size());
    EXPECT_FALSE(ShownMessages()[0].IsEmpty());
    EXPECT_EQ(0, m_rec.m_showCatheterRecordText);
    EXPECT_EQ(0, m_rec.m_portStatusText.Find("状态:USB-TRAVX端口工作正常,"));
}

TEST_F(RecordingTest, StopVentsAndClosesTheCalibrationDevice)
{
    g_perfusionType = "固态";
    g_testType = "食管测压";
    g_calChamberSideEso = 2;
    g_solidLinkType = 1;
    g_amplifierModel = "USB RNX-31C";
    auto tplux = SimulatedBus::Plug(SimulatedModel::Controller);
    ASSERT_TRUE(m_rec.StartCalibrationDevice());
    std::vector<int> enabled;
    // The sign records the switch direction: group 4 enabled gives 4, disabled gives -4. The
    // expected {4} therefore means one call, and that one enabling.
    m_rec.m_hooks.enablePanelButtons = [&](int group, bool on) { enabled.push_back(on ? group : -group); };
    // Starting the device may have sent frames too; without this, SentFrames()[0] below need not
    // be the first frame of the stop.
    tplux->ClearSentFrames();
    m_rec.OnStopSampling();
    ASSERT_FALSE(tplux->SentFrames().empty());
    const std::vector<BYTE> vent = {0x55, 0x55, 0x0A, 0, 0, 0, 2, 0, 0, 0xAA, 0xAA};
    EXPECT_EQ(vent, tplux->SentFrames()[0]);
    EXPECT_EQ(nullptr, m_rec.m_hCalibrationDevice);
    EXPECT_EQ(0, m_rec.m_calibrationDeviceOpen);
    EXPECT_EQ(0, m_rec.m_calibrationDeviceStarted);
    EXPECT_TRUE(g_calibrationDeviceModel.IsEmpty());
    EXPECT_EQ(std::vector<int>{4}, enabled);
    // Asked of the device itself, because a cleared handle alone would not prove that the port was
    // closed.
    EXPECT_FALSE(tplux->IsOpen());
}

} // namespace
