/*
 * Checks pressure calibration in two ways: position checks are called directly with prepared
 * samples, and whole calibrations run from OnPressureCalibration through timer steps. A
 * calibration takes a low and then a high position; the low means stay in the calibration object,
 * and the high check sets the rise over them against the expected one to get the gains. Samples,
 * gains, offsets and the running and success flags are shared globals, so they have to be filled
 * or reset before the step that reads them. The last group couples four solid sensors to a
 * simulated pressure chamber.
 */
#include <deque>
#include <functional>
#include <new>
#include <stdexcept>

#include "acquisition/device/Calibration.h"
#include "acquisition/device/tests/RecordingTestSupport.h"
#include "platform/base/Exceptions.h"

namespace {

class CalibrationTest : public RecordingTest {
protected:
    void SetUp() override
    {
        RecordingTest::SetUp();
        SimulatedBus::Activate();
        m_cal.Attach();
        g_calibrationSucceeded = 0;
        g_chamberPressurised = 0;
        g_chamberStableTicks = 0;
        g_lastChamberPressure = 0.0f;
        g_chamberPressureTenths = 0.0f;
        g_calibrationStatusText = "";
        // 160 serves as the untouched value: tests look for it to tell marks that were left alone
        // or put back from marks that a check wrote.
        for (CString& mark : m_rec.m_calibrationTexts)
            mark = "160";
        // Boxes with OK and Cancel take the scripted answers in turn (OK once they run out).
        platform::SetMessageBoxHook([this](const CString& text, const CString&, UINT type) {
            ShownMessages().push_back(text);
            // Type 0 is a box with OK alone: it returns 1 (OK) without using up an answer, so a
            // scripted 2 (Cancel) waits for a box that offers a choice.
            if (type == 0 || m_answers.empty())
                return 1;
            int answer = m_answers.front();
            m_answers.pop_front();
            return answer;
        });
    }

    // Every channel of the capture buffer reads value for 100 samples.
    static void Capture(std::initializer_list<float> values)
    {
        // The k-th value fills row k; rows beyond the list keep their old samples. The count of
        // 100 marks the capture as full, and a test that needs fewer lowers it afterwards.
        int k = 0;
        for (float v : values) {
            std::fill(g_calibrationCapture[k], g_calibrationCapture[k] + 100, v);
            ++k;
        }
        g_calibrationCaptureCount = 100;
    }

    CCalibration m_cal{m_rec};
    std::deque<int> m_answers;
};

TEST_F(CalibrationTest, WaterHighPositionListsChannelsOutsideTheTolerance)
{
    struct Case {
        float low, high;
        bool ok;
        const char* text;
    };
    // The text has four parts joined by three line breaks: low position too low, low too high,
    // high too low, high too high. A fault in the third part thus has two breaks before it and one
    // after. Channel 1 stays in range, channel 2 takes the row's values. The pair -5 and 37 spans
    // 42 but is listed under the low position alone.
    const Case cases[] = {
        {0, 41.5f, true, "系统校准成功！"},
        {-4, 37.0f, true, "系统校准成功！"},
        {0, 41.6f, false, "\n\n\n高位校准时，第2,通道压力偏高"},
        {0, 33.4f, false, "\n\n高位校准时，第2,通道压力偏低\n"},
        {5, 37.0f, false, "\n低位校准时，第2,通道压力偏高\n\n"},
        {-5, 37.0f, false, "低位校准时，第2,通道压力偏低\n\n\n"},
    };
    g_pressureSensorCount = g_recordedChannelCount = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.high);
        // A passed check rewrites the gains, so they go back to 1 before the next row.
        g_channelGains[0] = g_channelGains[1] = 1.0f;
        m_cal.m_lowMeans[0] = 0;
        m_cal.m_lowMeans[1] = c.low;
        Capture({CCalibration::kWaterColumnMmHg, c.high});
        CString text;
        g_calibrationSucceeded = 0;
        EXPECT_EQ(c.ok, m_cal.EvaluateWaterHighPosition(2, 100, text));
        EXPECT_EQ(CString(c.text), text);
        EXPECT_EQ(c.ok, g_calibrationSucceeded == 1);
    }
}

TEST_F(CalibrationTest, WaterCalibrationCorrectsThePreviousGain)
{
    g_channelGains[0] = 2.0f;
    m_cal.m_lowMeans[0] = 0;
    // The span is 1.05 times the nominal one and multiplies the gain in force: 2.0 x 1.05 = 2.1.
    // Replacing the gain would give 1.05.
    Capture({CCalibration::kWaterColumnMmHg * 1.05f});
    CString text;
    ASSERT_TRUE(m_cal.EvaluateWaterHighPosition(1, 100, text));
    EXPECT_NEAR(2.1f, g_channelGains[0], 1e-4);
}

TEST_F(CalibrationTest, MaskedChannelsAreNeitherEvaluatedNorListed)
{
    CString text;
    m_cal.m_channelInUse[1] = 0;
    m_cal.m_lowMeans[0] = m_cal.m_lowMeans[2] = 0;
    // The 90 on the masked channel would fail the limits if it were judged. In the low position
    // below, the average is (3 + 1) / 2 = 2; with a 90 counted in, it would be over 31.
    Capture({37.0f, 90.0f, 37.0f});
    EXPECT_TRUE(m_cal.EvaluateWaterHighPosition(3, 100, text));
    EXPECT_EQ(CCalibration::kNotInUseMean, m_cal.m_highMeans[1]);
    Capture({3.0f, 90.0f, 1.0f});
    ASSERT_TRUE(m_cal.EvaluateWaterLowPosition(3, 100, text));
    EXPECT_EQ(CCalibration::kNotInUseMean, m_cal.m_lowMeans[1]);
    EXPECT_FLOAT_EQ(2.0f, m_cal.m_lowAverage);

    std::fill(std::begin(m_cal.m_channelInUse), std::end(m_cal.m_channelInUse), (BYTE)0);
    EXPECT_FALSE(m_cal.EvaluateWaterLowPosition(3, 100, text));
    EXPECT_EQ(CString("所有通道都被屏蔽，未发现使用通道传感器"), text);
    // With 200 samples the window from 90 to 190 lies inside the recording, so the refusal comes
    // from the masks.
    g_sampleCount = 200;
    EXPECT_FALSE(m_cal.EvaluateSolidHighPosition(3, 90, 100, text));
    EXPECT_EQ(CString("所有通道都被屏蔽，未发现使用通道传感器"), text);
}

TEST_F(CalibrationTest, LowMeansAreWholeNumbersAndAnEmptyCaptureFails)
{
    Capture({2.9f});
    CString text;
    ASSERT_TRUE(m_cal.EvaluateUnattendedLowPosition(1, 100, text));
    EXPECT_EQ(2.0f, m_cal.m_lowMeans[0]);  // each addition truncated: 2 + 2 + ...
    EXPECT_FALSE(m_cal.EvaluateUnattendedLowPosition(1, 0, text));
    EXPECT_FALSE(m_cal.EvaluateWaterLowPosition(1, 0, text));
}

TEST_F(CalibrationTest, PressurisedHighPositionChecksTheSpan)
{
    m_cal.m_lowMeans[0] = m_cal.m_lowMeans[1] = 10;
    Capture({30.0f, 220.0f});
    CString text;
    EXPECT_FALSE(m_cal.EvaluatePressurisedHighPosition(2, 100, text));
    EXPECT_EQ(CString("第1,通道压力偏低\n第2,通道压力偏高\n请检查通道并连接后尝试手动校准"), text);

    // The 30 that failed above passes once the automatic preparation is running, and the success
    // text then asks for zeroing. m_highMeans keeps the span, 30 - 10 = 20, and not the reading.
    m_rec.m_autoPrepRunning = 1;
    g_channelGains[1] = 0.0f;
    Capture({30.0f, 40.0f});
    ASSERT_TRUE(m_cal.EvaluatePressurisedHighPosition(2, 100, text));
    EXPECT_EQ(CString("系统校准成功，请做腋中线置零！"), text);
    EXPECT_FLOAT_EQ(20.0f, m_cal.m_highMeans[0]);
    EXPECT_FLOAT_EQ(1.0f, g_channelGains[1]) << "a gain of 0 becomes 1";
}

TEST_F(CalibrationTest, SolidHighPositionJudgesTheSpanAgainstTheChamber)
{
    g_perfusionType = "固态";
    g_amplifierModel = "USB RNX-31C";
    g_pressureSensorCount = g_recordedChannelCount = 3;
    m_cal.m_lowChamberPressure = 10.0f;
    m_cal.m_highChamberPressure = 15.0f;  // N = 37.5, T = 5
    // N is (15 - 10) x 7.5 = 37.5 mmHg, so 32.5 to 42.5 is accepted: the first span is a tenth
    // below, the second a tenth above, the third exact.
    const float spans[3] = {32.4f, 42.6f, 37.5f};
    g_sampleCount = 120;
    for (int k = 0; k < 3; ++k) {
        m_cal.m_lowMeans[k] = 75;
        std::fill(g_pressureStore[k], g_pressureStore[k] + 120, 0);
    }
    // The stored samples are whole mmHg: ten samples a tenth apart give the span's tenths.
    for (int k = 0; k < 3; ++k)
        for (int i = 10; i < 110; ++i)
            g_pressureStore[k][i] = (int)(75 + spans[k]) + (i % 10 < (int)(spans[k] * 10) % 10 ? 1 : 0);
    CString text;
    // True means that the check could be carried out, not that the channels passed; the verdict is
    // in g_calibrationSucceeded and the text.
    ASSERT_TRUE(m_cal.EvaluateSolidHighPosition(3, 10, 100, text));
    EXPECT_EQ(0, g_calibrationSucceeded);
    EXPECT_EQ(CString("请检查传感器第1,2,导联,高位高压超出限定范围，请重新开始！"), text);
    EXPECT_EQ(CString("0"), m_rec.m_calibrationTexts[0]);
    EXPECT_EQ(CString("1=42.6"), m_rec.m_calibrationTexts[1]);
    EXPECT_EQ(CString("160"), m_rec.m_calibrationTexts[2]);

    m_cal.m_highChamberPressure = 10.5f;
    ASSERT_TRUE(m_cal.EvaluateSolidHighPosition(3, 10, 100, text));
    EXPECT_EQ(CString("系统未加压"), text);
    // The window must lie inside the recorded samples.
    EXPECT_FALSE(m_cal.EvaluateSolidHighPosition(3, -90, 100, text));
    EXPECT_FALSE(m_cal.EvaluateSolidLowPosition(3, 30, 100, text));
}

TEST_F(CalibrationTest, ZeroingIsRefusedAtHighTankPressureAndReportedWhenDone)
{
    g_tankPressure[1] = 155;
    m_rec.OnZero();
    EXPECT_EQ(0, g_zeroingActive);
    ASSERT_EQ(1u, ShownMessages().size());
    EXPECT_EQ(CString("高压冲水时，不允许调整基线"), ShownMessages()[0]);
    g_tankPressure[1] = 154;
    m_rec.OnZero();
    EXPECT_EQ(1, g_zeroingActive);

    // A steady 10 mmHg signal reads 0 once 100 samples passed; the next tick reports it.
    std::vector<int> ring;
    for (int k = 0; k < 8; ++k) {
        // Two bytes a channel, high byte first: 18070 becomes 70 and 150. With 17000 for 0 mmHg,
        // the 1070 counts above it are the 10 mmHg.
        ring.push_back((17000 + 1070) >> 8);
        ring.push_back((17000 + 1070) & 0xFF);
    }
    for (int frame = 0; frame < 60; ++frame)
        m_rec.m_dataDeal.ConvertWaterSamples(ring.data(), 0, 15);
    EXPECT_EQ(0, g_pressureStore[0][g_sampleCount - 1]);
    g_hardwareLinkType = 1001;
    m_rec.OnTimer(1);
    EXPECT_EQ(0, g_zeroDone);
    EXPECT_EQ(CString("基线调整完毕"), ShownMessages().back());
    EXPECT_EQ(std::vector<int>{11}, m_baselines);
}

TEST_F(CalibrationTest, WaterCalibrationRunsLowThenHighPosition)
{
    g_pressureSensorCount = g_recordedChannelCount = 2;
    m_rec.m_amplifierLinkOk = 1;
    m_rec.m_recording = 1;
    m_cal.OnPressureCalibration();
    ASSERT_EQ(2u, ShownMessages().size());
    EXPECT_EQ(CString("请把导管放在低位状态,并保持5秒钟"), ShownMessages()[1]);
    EXPECT_EQ(0, m_cal.m_calibrationPhase);
    EXPECT_EQ(1, g_calibrationCaptureActive);

    Capture({1.0f, -2.0f});
    g_calibrationCaptureCount = 99;
    m_cal.OnTimerStep(false);
    EXPECT_EQ(0, m_cal.m_calibrationPhase) << "fewer than 100 samples";
    g_calibrationCaptureCount = 100;
    m_cal.OnTimerStep(false);
    EXPECT_EQ(50, m_cal.m_calibrationPhase);
    // The count starts again, or the high check would average samples of the low position.
    EXPECT_EQ(0, g_calibrationCaptureCount);
    EXPECT_EQ(CString("请把导管放在高位(50cm)或高压状态,并保持5秒钟。"), ShownMessages().back());

    // Channel 1 rises by exactly the nominal column, so its gain stays 1. Channel 2 goes from -2
    // to 38, a span of 40, and gets 40 / kWaterColumnMmHg. The low means 1 and -2 become the
    // offsets.
    Capture({1.0f + CCalibration::kWaterColumnMmHg, 38.0f});
    m_cal.OnTimerStep(false);
    EXPECT_EQ(CString("系统校准成功！"), ShownMessages().back());
    EXPECT_EQ(0, g_calibrationCaptureActive);
    EXPECT_EQ(1, m_cal.m_calibrationPhase);
    EXPECT_FLOAT_EQ(1.0f, g_channelOffsets[0]);
    EXPECT_FLOAT_EQ(-2.0f, g_channelOffsets[1]);
    EXPECT_NEAR(1.0f, g_channelGains[0], 1e-5);
    EXPECT_NEAR(40.0f / CCalibration::kWaterColumnMmHg, g_channelGains[1], 1e-5);
    EXPECT_EQ(std::vector<int>{11}, m_baselines);
}

// New parameters go into BaselineCP.0 with the stopped flag as it stands: a recording backed
// up since its start (flag 0) stays restorable after a zeroing or a calibration.
TEST_F(CalibrationTest, ZeroingAndCalibrationsKeepTheStoppedFlag)
{
    g_pressureSensorCount = g_recordedChannelCount = 2;
    g_hardwareLinkType = 1001;
    m_rec.m_amplifierLinkOk = 1;
    m_rec.m_recording = 1;
    const CString amplifier = g_amplifierModel;
    for (BYTE stopped : {1, 0}) {
        SCOPED_TRACE(stopped);
        g_lastRecordingStopped = stopped;
        m_baselines.clear();
        g_zeroDone = 1;
        m_rec.OnTimer(1);

        m_cal.OnPressureCalibration();
        Capture({1.0f, -2.0f});
        m_cal.OnTimerStep(false);
        Capture({1.0f + CCalibration::kWaterColumnMmHg, 38.0f});
        m_cal.OnTimerStep(false);
        ASSERT_EQ(CString("系统校准成功！"), ShownMessages().back());

        // The tick after a solid calibration that succeeded.
        g_amplifierModel = "KVT-64C";
        g_calibrationCaptureActive = 0;
        g_calibrationSucceeded = 1;
        m_cal.OnTimerStep(true);
        g_amplifierModel = amplifier;
        g_calibrationSucceeded = 0;

        // A round stores three times: after the zeroing, the water calibration and the solid one.
        // The parentheses make three equal entries, 11 or 1; braces would make a list of two
        // numbers.
        EXPECT_EQ(std::vector<int>(3, stopped * 10 + 1), m_baselines);
        EXPECT_EQ(stopped, g_lastRecordingStopped);
    }
}

TEST_F(CalibrationTest, FailedWaterHighPositionStopsAndCancelledPromptsStartNothing)
{
    m_rec.m_amplifierLinkOk = 1;
    m_rec.m_recording = 1;
    // 2 is Cancel. The first start uses it up, so the second one below is answered with OK and
    // runs.
    m_answers = {2};
    m_cal.OnPressureCalibration();
    EXPECT_EQ(0, g_calibrationCaptureActive);

    m_cal.OnPressureCalibration();
    Capture({0, 0, 0, 0, 0, 0, 0, 0});
    m_cal.OnTimerStep(false);
    ASSERT_EQ(50, m_cal.m_calibrationPhase);
    Capture({37, 37, 45, 37, 37, 37, 37, 37});
    m_rec.m_calibrationTexts[5] = "5";
    m_cal.OnTimerStep(false);
    EXPECT_EQ(CString("\n\n\n高位校准时，第3,通道压力偏高"), ShownMessages().back());
    EXPECT_EQ(0, g_calibrationCaptureActive);
    EXPECT_EQ(0, m_cal.m_calibrationPhase);
    EXPECT_EQ(CString("160"), m_rec.m_calibrationTexts[5]);
    EXPECT_TRUE(m_baselines.empty());
}

// An exception inside a water position check fails the check: out of memory is told with its
// own text, the class library's exceptions pass silently, others get the position's text.
TEST_F(CalibrationTest, ExceptionsInAPositionCheckFailItWithTheirText)
{
    struct Case {
        std::function<bool()> check;
        const char* failureText;
        bool result;
        const char* shown;  // nothing shown when empty
    };
    // The thrown 7 is no std::exception and still has to be caught. The file error fails without a
    // box, so the caller has just the returned false to go by.
    const Case cases[] = {
        {[]() -> bool { throw std::runtime_error("x"); }, CCalibration::kLowPositionFault, false, "低压校准异常出错"},
        {[]() -> bool { throw 7; }, CCalibration::kHighPositionFault, false, "高压校准异常出错"},
        {[]() -> bool { throw std::bad_alloc(); }, CCalibration::kHighPositionFault, false, "std::bad_alloc"},
        {[]() -> bool { throw CMemoryException(); }, CCalibration::kLowPositionFault, false, "out of memory"},
        {[]() -> bool { throw CFileException(CFileException::diskFull); }, CCalibration::kLowPositionFault, false, ""},
        {[] { return true; }, CCalibration::kLowPositionFault, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        ShownMessages().clear();
        EXPECT_EQ(c.result, CCalibration::Guarded(c.failureText, c.check));
        if (*c.shown) {
            ASSERT_EQ(1u, ShownMessages().size());
            EXPECT_EQ(CString(c.shown), ShownMessages()[0]);
        } else {
            EXPECT_TRUE(ShownMessages().empty());
        }
    }
}

TEST_F(CalibrationTest, UnattendedWaterLowPositionWaitsTenSeconds)
{
    m_rec.m_amplifierLinkOk = 1;
    m_rec.m_recording = 1;
    m_rec.m_unattendedCalibration = 1;
    m_cal.OnPressureCalibration();
    EXPECT_EQ(1u, ShownMessages().size()) << "no low-position prompt";
    Capture({0, 0, 0, 0, 0, 0, 0, 0});
    g_sampleCount = 500;
    m_cal.OnTimerStep(false);
    EXPECT_EQ(500, m_cal.m_unattendedStartSample);
    // The first tick just notes 500 as the start. Ten seconds at 20 samples a second are 200
    // samples, so 699 is one short and 700 is enough, although the capture is full all along.
    g_sampleCount = 699;
    m_cal.OnTimerStep(false);
    EXPECT_EQ(0, m_cal.m_calibrationPhase);
    g_sampleCount = 700;
    m_cal.OnTimerStep(false);
    EXPECT_EQ(50, m_cal.m_calibrationPhase);
    EXPECT_EQ(1u, ShownMessages().size());
}

// A solid catheter in the chamber of a "TPLUX" calibration device: the sensors follow the
// simulated chamber (gain factor per channel), the timer runs every 50 ms of virtual time.
class SolidChamberCalibration : public CalibrationTest {
protected:
    void SetUp() override
    {
        CalibrationTest::SetUp();
        g_perfusionType = "固态";
        g_solidLinkType = 2;
        g_controllerGeneration = 2;
        g_pressureSensorCount = g_recordedChannelCount = 4;
        g_calChamberSideEso = 1;
        SimulatedBus::Plug(SimulatedModel::Solid36);
        m_chamber = SimulatedBus::Plug(SimulatedModel::Controller);
        ASSERT_TRUE(m_discovery.OpenAtStartup());
        m_rec.m_recording = 1;
    }

    // Runs timer 1 until the calibration ends, the time runs out or as many boxes were shown.
    void RunUntilDone(const float (&factors)[4], int maxTicks = 3000, size_t messages = 0)
    {
        for (int tick = 0; tick < maxTicks && g_calibrationCaptureActive; ++tick) {
            // A messages value of 0 sets no limit on boxes. Otherwise the run stops at that
            // number, before a restarted calibration can go on and fail again.
            if (messages && ShownMessages().size() >= messages)
                break;
            platform::AdvanceClock(50);
            // 7.5 turns kPa into mmHg, and the 3 is a constant offset that drops out of the span.
            // At 10 kPa a factor of 1 gives 78. The sample is stored before the count goes up and
            // the timer runs, so that the tick finds it.
            for (int k = 0; k < 4; ++k)
                g_pressureStore[k][g_sampleCount] = (int)(m_chamber->ChamberPressure() * 7.5 * factors[k] + 3);
            ++g_sampleCount;
            m_rec.OnTimer(1);
        }
    }

    std::shared_ptr<SimulatedDevice> m_chamber;
    CDeviceDiscovery m_discovery{m_rec};
};

TEST_F(SolidChamberCalibration, SteadyLowAndHighStepsCalibrateAndVent)
{
    m_cal.OnPressureCalibration();
    ASSERT_EQ(1, g_calibrationCaptureActive);
    EXPECT_EQ(CString("TPLUX"), g_calibrationDeviceModel);
    RunUntilDone({1.0f, 1.0f, 1.04f, 0.97f});
    ASSERT_EQ(0, g_calibrationCaptureActive);
    EXPECT_EQ(1, g_calibrationSucceeded);
    EXPECT_EQ(CString("系统校准成功！"), ShownMessages().back());
    EXPECT_NEAR(10.0f, m_cal.m_lowChamberPressure, 0.25f);
    EXPECT_NEAR(15.0f, m_cal.m_highChamberPressure, 0.25f);
    // The rise of 5 kPa is 37.5 mmHg, and the factor 1.04 makes it 39. The tolerance leaves room
    // for whole-number samples and a chamber that is slightly off its target.
    EXPECT_NEAR(37.5f * 1.04f / CCalibration::kWaterColumnMmHg, g_channelGains[2], 0.05f);
    // The device was vented and closed; the offsets went back to 0.
    EXPECT_EQ(0, m_rec.m_calibrationDeviceOpen);
    EXPECT_EQ(nullptr, m_rec.m_hCalibrationDevice);
    EXPECT_FLOAT_EQ(0.0f, g_channelOffsets[0]);
    m_rec.OnTimer(1);
    EXPECT_EQ(CString("校准提示:校准成功!"), g_calibrationStatusText);
}

TEST_F(SolidChamberCalibration, OutOfRangeChannelIsReportedAndCancelVents)
{
    int enabledGroup = 0;
    m_rec.m_hooks.enablePanelButtons = [&](int group, bool enable) { enabledGroup = enable ? group : -group; };
    m_cal.OnPressureCalibration();
    // Set after the start, so that its prompts are answered with OK and Cancel goes to the failure
    // box. The factor 1.3 gives a span of 48.75 mmHg, above the 42.5 allowed.
    m_answers = {2};
    RunUntilDone({1.0f, 1.0f, 1.3f, 1.0f});
    ASSERT_EQ(0, g_calibrationCaptureActive);
    EXPECT_EQ(0, g_calibrationSucceeded);
    ASSERT_FALSE(ShownMessages().empty());
    EXPECT_EQ(CString("校准失败,请重新校准:\n 请检查传感器第3,导联,高位高压超出限定范围，请重新开始！"),
              ShownMessages().back());
    // Vented on the study's chamber side, closed, and the panel's group 4 enabled again.
    std::vector<BYTE> vent = {0x55, 0x55, 0x0A, 0, 0, 0, 1, 0, 0, 0xAA, 0xAA};
    std::vector<std::vector<BYTE>> sent = m_chamber->SentFrames();
    EXPECT_NE(sent.end(), std::find(sent.begin(), sent.end(), vent));
    EXPECT_EQ(nullptr, m_rec.m_hCalibrationDevice);
    EXPECT_EQ(4, enabledGroup);
}

TEST_F(SolidChamberCalibration, RestartAfterAFailedCheckSendsTheLowStepAgain)
{
    m_cal.OnPressureCalibration();
    m_answers = {1};
    // The factor 0.5 already fails in the low step. The run stops at the third box, the repeated
    // low prompt.
    RunUntilDone({1.0f, 1.0f, 0.5f, 1.0f}, 3000, 3);
    ASSERT_EQ(3u, ShownMessages().size());
    EXPECT_EQ(CString("校准失败,请重新校准:\n 请检查传感器第3,导联,"), ShownMessages()[1]);
    EXPECT_EQ(CString("请把导管放入校准腔,并保持低压10kPa，并保持5秒钟!"), ShownMessages().back());
    EXPECT_EQ(1, g_calibrationCaptureActive);
    EXPECT_EQ(1, m_cal.m_calibrationPhase);
    // The last data byte 0x64 is 100 tenths, the 10 kPa of the prompt. It has to go out twice, at
    // the first start and at the restart.
    std::vector<BYTE> low = {0x55, 0x55, 0x0B, 0, 0, 0, 1, 0, 0x64, 0xAA, 0xAA};
    std::vector<std::vector<BYTE>> sent = m_chamber->SentFrames();
    EXPECT_EQ(2, std::count(sent.begin(), sent.end(), low));
}

TEST_F(SolidChamberCalibration, MissingCalibrationDeviceIsReported)
{
    SimulatedBus::Unplug(m_chamber);
    m_cal.OnPressureCalibration();
    EXPECT_EQ(CString("校准启动硬件设备失败,请检查硬件TPLUX连接接口"), ShownMessages().back());
    EXPECT_EQ(0, g_calibrationCaptureActive);
}

} // namespace
