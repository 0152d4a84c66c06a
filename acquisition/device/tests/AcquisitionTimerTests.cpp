/*
 * Exercises the recording window's timer work, mostly against simulated USB devices: a test
 * injects controller bytes or lets a device answer, calls one reader or a whole timer tick, and
 * then looks at the shared globals, status texts and sent frames. Devices must be plugged and
 * opened before a read, and an armed failure is used up by the calls that follow it, so the order
 * of lines within a test matters. Several tests run through situations in a row and build on the
 * state left by the one before.
 */
#include "acquisition/device/tests/RecordingTestSupport.h"

namespace {

class AcquisitionTimerTest : public RecordingTest {
protected:
    // The controller "TPLUX" opened as the window's start leaves it.
    std::shared_ptr<SimulatedDevice> OpenTplux()
    {
        auto controller = SimulatedBus::Plug(SimulatedModel::Controller);
        EXPECT_EQ(FT_OK, FT_OpenEx("TPLUX", FT_OPEN_BY_DESCRIPTION, &g_hController));
        g_controllerModel = "TPLUX";
        m_rec.m_amplifierLinkOk = 1;
        return controller;
    }

    // Builds an 11-byte frame: two 0x55, the type at index 2, six data bytes named after their
    // index, two 0xAA. Tests that split or damage a frame count on these positions.
    static std::vector<BYTE> Frame(BYTE type, BYTE d3, BYTE d4, BYTE d5, BYTE d6, BYTE d7 = 0, BYTE d8 = 0)
    {
        return {0x55, 0x55, type, d3, d4, d5, d6, d7, d8, 0xAA, 0xAA};
    }

    static int FramesOfType(const std::shared_ptr<SimulatedDevice>& device, BYTE type)
    {
        int n = 0;
        for (auto& f : device->SentFrames())
            n += f.size() > 2 && f[2] == type;
        return n;
    }
};

TEST_F(AcquisitionTimerTest, TheCalibrationControllersVersionHasItsOwnSlot)
{
    auto device = SimulatedBus::Plug(SimulatedModel::Controller);
    ASSERT_EQ(FT_OK, FT_OpenEx("TPLUX", FT_OPEN_BY_DESCRIPTION, &m_rec.m_hCalibrationDevice));
    g_calibrationDeviceModel = "TPLUX";
    m_rec.m_calibrationDeviceOpen = 1;
    g_controllerVersionText = g_calibrationVersionText = "";
    // The bytes 24, 3, 18 are the date and 0x11 is shown as 1.1. ReadController puts such a frame
    // into g_controllerVersionText, so that text staying empty keeps the two readers apart.
    device->InjectBytes(Frame(23, 24, 3, 18, 0x11, 6));
    m_rec.ReadCalibrationDevice();
    EXPECT_EQ("校准控制器MCU版本日期:24年3月18日,版本号:V=1.1\n", g_calibrationVersionText);
    EXPECT_EQ("", g_controllerVersionText);
    FT_Close(m_rec.m_hCalibrationDevice);
    m_rec.m_hCalibrationDevice = nullptr;
    m_rec.m_calibrationDeviceOpen = 0;
    g_calibrationDeviceModel = "";
}

TEST_F(AcquisitionTimerTest, ControllerFramesWholeSplitAndDamaged)
{
    auto controller = OpenTplux();
    // Two complete frames in one read.
    auto bytes = Frame(5, 0, 81, 1, 44);
    // Read high byte first, 1 and 44 in the frame above make 256 + 44 = 300, and so do 0x01 and
    // 0x2C here. The chamber value counts tenths, hence 30.00 kPa.
    auto chamber = Frame(12, 0, 0, 0, 0, 0x01, 0x2C);
    bytes.insert(bytes.end(), chamber.begin(), chamber.end());
    controller->InjectBytes(bytes);
    m_rec.ReadController();
    EXPECT_EQ(81, g_tankPressure[1]);
    EXPECT_EQ(300, g_reservoirPressure);
    EXPECT_FLOAT_EQ(30.0f, g_chamberPressure);
    EXPECT_EQ("校准腔压力:30.00kPa", g_calibrationStatusText);

    // A frame split over two reads is handled on the second.
    auto pump = Frame(7, 0, 0, 0, 0, 0, 1);
    auto first = Frame(1, 0, 0, 0, 0, 0, 80);
    // The first read holds one whole frame and 6 of the pump frame's 11 bytes. Those 6 wait in the
    // carry buffer and must not change the pump text yet.
    first.insert(first.end(), pump.begin(), pump.begin() + 6);
    controller->InjectBytes(first);
    m_rec.ReadController();
    EXPECT_TRUE(m_rec.m_pumpLockText.IsEmpty());
    EXPECT_EQ(6, g_controllerCarryCount);
    std::vector<BYTE> rest(pump.begin() + 6, pump.end());
    auto version = Frame(23, 24, 3, 18, 0x11, 6);
    rest.insert(rest.end(), version.begin(), version.end());
    controller->InjectBytes(rest);
    m_rec.ReadController();
    EXPECT_EQ(",气泵锁定。", m_rec.m_pumpLockText);
    EXPECT_EQ("电子恒压控制器MCU版本日期:24年3月18日,版本号:V=1.1\n", g_controllerVersionText);

    // A complete frame with a wrong trailer is passed over and not carried into every later read.
    auto damaged = Frame(5, 0, 99, 0, 0);
    // Index 10 is the second trailer byte. The frame has its full length, so waiting for more
    // bytes could not complete it; the reader has to go on to the good frame behind it.
    damaged[10] = 0x00;
    auto good = Frame(5, 0, 82, 0, 10);
    damaged.insert(damaged.end(), good.begin(), good.end());
    controller->InjectBytes(damaged);
    m_rec.ReadController();
    EXPECT_EQ(82, g_tankPressure[1]);
    EXPECT_EQ(0, g_controllerCarryCount);

    // Fewer than a frame: idle polls, the 11th resets the controller.
    for (int i = 0; i < 11; ++i)
        m_rec.ReadController();
    EXPECT_EQ(0, m_rec.m_controllerIdlePolls);
}

TEST_F(AcquisitionTimerTest, FailedControllerIsReopenedOnALaterTick)
{
    g_controllerGeneration = 2;
    g_amplifierModel = "KVT-52C";
    auto controller = OpenTplux();
    // One failed status call is enough to mark the model as ERROR. The failure is then used up, so
    // OpenController succeeds, and the frame injected afterwards proves that the new handle is
    // read.
    controller->FailStatus(1);
    m_rec.ReadController();
    EXPECT_EQ("ERROR", g_controllerModel);
    EXPECT_EQ("状态:TPLUX USB端口工作异常...", m_rec.m_portStatusText);
    ASSERT_TRUE(m_rec.OpenController());
    EXPECT_EQ("TPLUX", g_controllerModel);
    controller->InjectBytes(Frame(5, 0, 70, 0, 5));
    m_rec.ReadController();
    EXPECT_EQ(70, g_tankPressure[1]);
}

TEST_F(AcquisitionTimerTest, SystemWithoutControllerLooksForItWithoutCyclingThePorts)
{
    g_controllerGeneration = 2;
    PlugAndOpen(SimulatedModel::Water24, 24);
    const std::string log = LogText();
    ULONGLONG start = GetTickCount64();
    for (int i = 0; i < 20; ++i)
        m_rec.OnTimer(1);
    EXPECT_LT(GetTickCount64() - start, 20u * 50);
    EXPECT_EQ(log, LogText());

    auto controller = SimulatedBus::Plug(SimulatedModel::Controller);
    m_rec.OnTimer(1);
    EXPECT_EQ("TPLUX", g_controllerModel);
    EXPECT_EQ("状态:TPLUX USB端口工作正常...", m_rec.m_portStatusText);
}

TEST_F(AcquisitionTimerTest, EleventhIdlePollOfARecordingIdentifiesTheAmplifier)
{
    auto device = PlugWirelessAnorectal();
    for (int i = 0; i < 11; ++i)
        m_rec.ReadAmplifier();
    EXPECT_EQ(11, m_rec.m_amplifierIdlePolls);
    EXPECT_EQ(0, FramesOfType(device, 0xFF));

    m_rec.m_recording = 1;
    // The polls above left 11, so the count starts again for the boundary: ten polls send nothing,
    // the eleventh sends one frame and clears the counter.
    m_rec.m_amplifierIdlePolls = 0;
    for (int i = 0; i < 10; ++i)
        m_rec.ReadAmplifier();
    EXPECT_EQ(0, FramesOfType(device, 0xFF));
    m_rec.ReadAmplifier();
    EXPECT_EQ(1, FramesOfType(device, 0xFF));
    EXPECT_EQ(0, m_rec.m_amplifierIdlePolls);
}

TEST_F(AcquisitionTimerTest, FullReceiveRingStartsAgainWithTheNewBytes)
{
    PlugAndOpen(SimulatedModel::Water8, 8);
    Sleep(1000);
    m_rec.RequestSamples();
    // Leaves room for 5 bytes, fewer than the reply brings. The parse index stands at the end, so
    // no old byte is waiting for the parser.
    g_rawRingCount = kRawRingSize - 5;
    g_parseIndex = g_rawRingCount;
    g_rawRing[g_rawRingCount - 1] = 0x55;
    m_rec.ReadAmplifier();
    EXPECT_GT(g_rawRingCount, 11);
    EXPECT_LT(g_rawRingCount, 1000);
    EXPECT_EQ(0x55, g_rawRing[0]);
    // The old count was kRawRingSize - 5, so the planted 0x55 sat at kRawRingSize - 6; a 0 there
    // shows that the old contents were cleared.
    EXPECT_EQ(0, g_rawRing[kRawRingSize - 6]);
    EXPECT_EQ(0, g_parserReset);
    // The first request answers with the device sample of the moment, stored twice.
    EXPECT_EQ(2, g_sampleCount);
}

TEST_F(AcquisitionTimerTest, DualValveTextOfA24SensorCatheter)
{
    PlugAndOpen(SimulatedModel::Water24, 24);
    g_valveMode = 2;
    m_rec.OnStartSampling();
    Run(3);
    EXPECT_EQ("1号水阀:开，2号水阀:关", m_rec.m_valveStatusText);
    EXPECT_EQ(1, g_valveStates[0]);
    EXPECT_EQ(0, g_valveStates[1]);
}

TEST_F(AcquisitionTimerTest, AirtightnessTestStepsAreAcknowledged)
{
    auto device = PlugAndOpen(SimulatedModel::Water24, 24);
    g_hardwareLinkType = 1002;
    const struct {
        int step;
        int tank;  // tank target afterwards, -1 unchanged
    } cases[] = {{10, 0}, {20, 100}, {100, 0}, {200, 100}, {210, -1}, {220, 0}};
    g_hardwareTestRunning = 1;
    for (auto c : cases) {
        SCOPED_TRACE(c.step);
        int before = device->TankTarget();
        g_hardwareTestStep = c.step;
        g_hardwareTestValveAction = 2;
        m_rec.OnTimer(1);
        // The step number moves on by 1, 10 to 11 for example, as the sign that the tick has
        // handled it.
        EXPECT_EQ(c.step + 1, g_hardwareTestStep);
        EXPECT_EQ(c.tank < 0 ? before : c.tank, device->TankTarget());
    }
    EXPECT_EQ(1, FramesOfType(device, 0x08));
    EXPECT_EQ(1, FramesOfType(device, 0x0D));
}

TEST_F(AcquisitionTimerTest, TankIsRegulatedBackToTheCheckPressure)
{
    auto device = PlugAndOpen(SimulatedModel::Water24, 24);
    m_rec.OnStartSampling();
    Run(20 * 30);
    EXPECT_NEAR(80, g_tankPressure[1], 5);
    EXPECT_EQ(80, device->TankTarget());
    // Find returns 0 when the text begins with the hint; a missing hint would give -1.
    EXPECT_EQ(0, m_rec.m_hintStatusText.Find("提示:检查压力:"));

    // Vented: the tank is left alone.
    m_rec.OnVentTank();
    Run(20 * 30);
    EXPECT_EQ(0, device->TankTarget());
    EXPECT_LT(g_tankPressure[1], 20);
}

TEST_F(AcquisitionTimerTest, FinishedZeroingStoresTheBaseline)
{
    g_hardwareLinkType = 1001;
    g_zeroDone = 1;
    m_rec.OnTimer(1);
    EXPECT_EQ(0, g_zeroDone);
    // An entry is the stopped flag times 10 plus 1, so 11 is a store made with the flag at 1.
    EXPECT_EQ((std::vector<int>{11}), m_baselines);
    ASSERT_EQ(1u, ShownMessages().size());
    EXPECT_EQ("基线调整完毕", ShownMessages()[0]);

    m_rec.m_unattendedCalibration = 1;
    g_zeroDone = 1;
    m_rec.OnTimer(1);
    // An unattended calibration still stores the baseline, the second entry, but shows no further
    // box.
    EXPECT_EQ(2u, m_baselines.size());
    EXPECT_EQ(1u, ShownMessages().size());

    // Paused: nothing at all.
    g_zeroDone = 1;
    m_rec.SetPauseState("暂停");
    m_rec.OnTimer(1);
    EXPECT_EQ(1, g_zeroDone);
}

TEST_F(AcquisitionTimerTest, WirelessCatheterWithoutIdentificationClosesTheWindow)
{
    g_solidCatheterMake = 1;
    auto device = PlugWirelessAnorectal();
    g_btConnected = 1;
    device->FailWrites(2);  // the identification and its follow-up frame
    m_rec.OnTimer(1);
    ASSERT_EQ(1u, ShownMessages().size());
    EXPECT_EQ("固态肛直肠测压TRAVX发送硬件识别RNX-31C命令失败!", ShownMessages()[0]);
    EXPECT_EQ(1, m_closes);

    // With the device answering, the record comes in the first round.
    ShownMessages().clear();
    // Both armed failures are used up, so the same tick now gets its answer. m_closes was not
    // reset: its unchanged 1 means no second close.
    m_rec.OnTimer(1);
    EXPECT_EQ(1, g_catheterRecordReceived);
    EXPECT_TRUE(ShownMessages().empty());
    EXPECT_EQ(1, m_closes);
}

} // namespace
