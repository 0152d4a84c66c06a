// The water-system commands, the airtightness and performance tests on the simulated
// 24-channel water amplifier, the constant-pressure dialog and the pre-mark check.
#include <functional>

#include "acquisition/device/Calibration.h"
#include "acquisition/device/Hardwaredig.h"
#include "acquisition/device/PressureSet.h"
#include "acquisition/device/RecordingSettings.h"
#include "acquisition/device/WaterSystem.h"
#include "acquisition/device/tests/UiRecordingTest.h"
#include "platform/ui/CDialog.h"
#include "resources/Tarnisquesys/DeviceDialogIds.h"

namespace {

// Fixture for the water-system tests: it builds the settings, calibration and water-system objects
// on the recording of the base fixture and drives the dialogs through UI scripts.
class WaterSystemTest : public UiRecordingTest {
protected:
    void SetUp() override
    {
        UiRecordingTest::SetUp();
        // Without the stored file, the first constant-pressure command of a test brings up a box,
        // which ConstantPressureIsSentOnlyWhenChangedOrVented answers in advance.
        DeleteFile(g_exeDir + "\\iniPara\\PreSetup0001.0");
        g_responseRateTest = 0;
        g_hardwareTestMode = 0;
    }
    void TearDown() override
    {
        UiRecordingTest::TearDown();
    }

    // The window's 50 ms timer under a modal test dialog, for the given virtual seconds.
    void RunTimer(int seconds)
    {
        // Twenty steps of 50 ms make one virtual second, so RunTimer(21) runs 420 steps. Each step
        // polls the device first and then moves the clock on, so the dialog's timers see the state
        // that the poll left.
        for (int i = 0; i < seconds * 20; ++i) {
            m_rec.OnTimer(1);
            UiScript::Tick(50);
        }
    }
    static CString Text(CDialog& d, UINT id)
    {
        CString s;
        d.GetDlgItemText(id, s);
        return s;
    }

    // Members are constructed in the order of their declaration, so m_settings and m_calibration
    // have to stay above m_water, which is given both.
    CRecordingSettings m_settings{m_rec};
    CCalibration m_calibration{m_rec};
    CWaterSystem m_water{m_rec, m_settings, m_calibration};
};

// The script below runs while OnAirTightnessTest holds the dialog open. It walks the step counter
// through 10, 21, 30 and 40 on virtual time; the values needed afterwards are copied to locals,
// since the dialog is closed by then.
TEST_F(WaterSystemTest, ControllerAirtightnessRunsItsThreeStepsToTheVerdict)
{
    auto device = PlugAndOpen(SimulatedModel::Water24, 24);
    CString conclusion;
    int tankDuringHold = 0;
    UiScript::OnDialog(IDD_HARDWARE_TEST, [&](CDialog& d) {
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(caption, "电子恒压控制器气密性检测");
        EXPECT_EQ(Text(d, IDC_TEST_STEP1), "1.关闭水阀，水箱放气");
        // The answer is queued before the click, because the box comes up while the click is being
        // handled.
        UiScript::AnswerMessageBox(IDOK);
        d.ClickButton(IDC_TEST_START);
        EXPECT_EQ(g_hardwareTestStep, 10);
        RunTimer(21);
        EXPECT_EQ(g_hardwareTestStep, 21);  // pressurising, acknowledged by the timer
        RunTimer(120);
        EXPECT_EQ(g_hardwareTestStep, 30);
        // The tank reading is taken as the hold begins and compared after the dialog has closed;
        // within 5 of the target of 100 is accepted.
        tankDuringHold = g_tankPressure[1];
        RunTimer(181);
        EXPECT_EQ(g_hardwareTestStep, 40);
        EXPECT_EQ(g_hardwareTestRunning, 0);
        // Read before the close button is clicked, while the dialog and its conclusion are still
        // there.
        conclusion = static_cast<CHardwaredig&>(d).m_conclusion;
        d.ClickButton(IDC_TEST_CLOSE);
    });
    m_water.OnAirTightnessTest();
    EXPECT_NEAR(tankDuringHold, 100, 5);
    EXPECT_EQ(device->TankTarget(), 100);
    EXPECT_EQ(conclusion, "储气罐稳压性良好！\n水箱稳压性良好！\n");
    EXPECT_EQ(g_hardwareTestStep, 0) << "the dialog's end clears the state";
}

// The tolerance includes its limit and works both ways: against 100, readings of 98 and 102 pass,
// while 97 and 103 count as leaks.
TEST_F(WaterSystemTest, AirtightnessVerdictsByTheTwoKilopascalTolerance)
{
    // State 1 is reported as a good valve and 7 as a faulty one. The valve line appears in the
    // texts of test 2, not in those of test 1.
    g_valveStates[0] = 1;
    g_valveStates[1] = 7;
    EXPECT_EQ(CHardwaredig::Verdict(1, 100, 100, 98, 102), "储气罐稳压性良好！\n水箱稳压性良好！\n");
    EXPECT_EQ(CHardwaredig::Verdict(1, 100, 100, 97, 103), "储气罐稳压性差，漏气！\n水箱稳压性差，漏气！\n");
    // Readings of 5 and 4 differ by just 1, yet the verdict is a severe leak or no pressure, so a
    // low level outweighs the tolerance.
    EXPECT_EQ(CHardwaredig::Verdict(2, 5, 4, 5, 4), "系统严重漏气或未加压!\n水阀1开状况OK,水阀2故障");
    EXPECT_EQ(CHardwaredig::Verdict(2, 100, 100, 100, 100),
              "储气罐稳压性良好！\n多通道电子放大器和水箱稳压性能良好\n水阀1开状况OK,水阀2故障");
}

TEST_F(WaterSystemTest, PerformanceEvaluationVentsAndComparesTheSensors)
{
    PlugAndOpen(SimulatedModel::Water24, 24);
    CString vented, evaluated;
    UiScript::OnDialog(IDD_PERFORMANCE_TEST, [&](CDialog& d) {
        d.ClickButton(IDC_VENT_GAS_TANK);
        // Runs second by second until the result text starts with the conclusion, and gives up
        // after 130 virtual seconds so that a vent that never ends fails the test instead of
        // hanging it.
        for (int s = 0; s < 130 && Text(d, IDC_PERFORMANCE_RESULT).Find("结论：") != 0; ++s)
            RunTimer(1);
        vented = Text(d, IDC_PERFORMANCE_RESULT);
        EXPECT_TRUE(d.GetDlgItem(IDC_EVALUATE)->IsWindowEnabled());
        d.ClickButton(IDC_EVALUATE);
        // Gives the evaluation 543 virtual seconds: three stretches of 180 and 3 more to finish.
        RunTimer(3 * 180 + 3);
        evaluated = Text(d, IDC_PERFORMANCE_RESULT);
        d.EndDialog(IDOK);
    });
    m_water.OnPerformanceEvaluation();
    // The simulated reservoir empties through its vent valve as a real one does.
    EXPECT_EQ(vented, "结论：水箱储气罐放气功能正常") << ToUtf8(vented);
    // Find gives the position of the closing phrase; equal to the length difference, it means that
    // the text ends with that phrase.
    EXPECT_EQ(evaluated.Find(",性能评估完毕"), evaluated.GetLength() - CString(",性能评估完毕").GetLength())
        << ToUtf8(evaluated);
    EXPECT_EQ(evaluated.Find("水箱和储气罐传感器性能评估高位"), 0) << ToUtf8(evaluated);
    EXPECT_EQ(g_hardwareTestRunning, 0);
}

// Before a recording, the window's device poll runs while a test dialog is open, so that its
// steps reach the device; a recording's poll is left running.
TEST_F(WaterSystemTest, TestDialogsRunTheDevicePollWhileOpen)
{
    PlugAndOpen(SimulatedModel::Water24, 24);
    std::vector<std::pair<UINT, UINT>> timers;
    // The hook records each timer request as id and period; a period of 0 is the request to stop.
    m_rec.m_hooks.setTimer = [&](UINT id, UINT period) { timers.emplace_back(id, period); };
    std::vector<std::pair<UINT, UINT>> whileOpen;
    // Copies the list while the dialog is open, so that the start of the poll can be told apart
    // from the stop that follows the dialog's end.
    auto note = [&](CDialog& d) {
        whileOpen = timers;
        d.EndDialog(IDOK);
    };
    const std::vector<std::pair<UINT, UINT>> started{{1, 50}}, startedAndStopped{{1, 50}, {1, 0}};
    const struct {
        void (CWaterSystem::*open)();
        UINT dialog;
    } tests[] = {{&CWaterSystem::OnAirTightnessTest, IDD_HARDWARE_TEST},
                 {&CWaterSystem::OnSystemAirTightnessTest, IDD_HARDWARE_TEST},
                 {&CWaterSystem::OnPerformanceEvaluation, IDD_PERFORMANCE_TEST}};
    for (const auto& test : tests) {
        timers.clear();
        UiScript::OnDialog(test.dialog, note);
        // The system test asks a question before its dialog opens, so it needs a Yes queued.
        if (test.open == &CWaterSystem::OnSystemAirTightnessTest)
            UiScript::AnswerMessageBox(IDYES);
        (m_water.*test.open)();
        EXPECT_EQ(whileOpen, started);
        EXPECT_EQ(timers, startedAndStopped);
        EXPECT_EQ(m_rec.m_timerPeriods[1], 0u);
    }
    // A period already set marks a poll that belongs to someone else: the command must neither
    // start nor stop it, hence the empty list and the unchanged 50 below.
    m_rec.m_timerPeriods[1] = 50;  // as a recording leaves it
    timers.clear();
    UiScript::OnDialog(IDD_HARDWARE_TEST, note);
    m_water.OnAirTightnessTest();
    EXPECT_TRUE(timers.empty());
    EXPECT_EQ(m_rec.m_timerPeriods[1], 50u);
}

TEST_F(WaterSystemTest, TestDialogsNeedTheDeviceLink)
{
    // With the link flag at 0, each of the three commands shows the connection box in place of its
    // dialog.
    m_rec.m_amplifierLinkOk = 0;
    for (auto open : {&CWaterSystem::OnAirTightnessTest, &CWaterSystem::OnSystemAirTightnessTest,
                      &CWaterSystem::OnPerformanceEvaluation}) {
        UiScript::AnswerMessageBox(IDOK);
        (m_water.*open)();
    }
    EXPECT_EQ(Boxes(), std::vector<CString>(3, "请检查硬件连接端口"));
}

TEST_F(WaterSystemTest, PreMarkCheckOfTankPressureAndValves)
{
    // The rows sit at the limits: 59 fails and 60 passes, and from 12 to 13 sensors the second
    // valve starts to count.
    const struct {
        int tank, sensors, valve1, valve2;
        const char* text;  // nullptr: passes
    } cases[] = {
        {59, 12, 1, 1, "检查压力异常，请检查水箱压力"}, {320, 12, 1, 1, "检查压力异常，请检查水箱压力"},
        {60, 12, 1, 0, nullptr},  // 12 sensors: valve 1 only
        {80, 13, 1, 0, "水阀2状态异常，请检查水阀2是否开启"}, {80, 13, 0, 1, "水阀1状态异常，请检查水阀1是否开启"},
        {80, 13, 1, 1, nullptr},
    };
    m_settings.m_lowCheckPressureWarning = m_settings.m_valveStateWarning = 1;
    g_amplifierModel = "KVT-52C";
    EXPECT_FALSE(m_water.CheckPressureAndValves()) << "no recording";
    m_rec.m_recording = 1;
    for (const auto& c : cases) {
        // Starting the script afresh drops the boxes of the previous case, so Boxes() holds those
        // of this case alone.
        UiScript::Begin();
        g_tankPressure[1] = c.tank;
        g_pressureSensorCount = c.sensors;
        g_valveStates[0] = c.valve1;
        g_valveStates[1] = c.valve2;
        if (c.text)
            UiScript::AnswerMessageBox(IDOK);
        EXPECT_EQ(m_water.CheckPressureAndValves(), c.text == nullptr) << c.tank << "/" << c.sensors;
        EXPECT_EQ(Boxes(), c.text ? std::vector<CString>{c.text} : std::vector<CString>{});
    }
    // With this perfusion type a tank at 0 passes, although the same reading would fall below the
    // limit of 60 in the cases above.
    g_perfusionType = "固态";
    g_tankPressure[1] = 0;
    EXPECT_TRUE(m_water.CheckPressureAndValves());
    m_rec.m_recording = 0;
}

TEST_F(WaterSystemTest, ConstantPressureIsSentOnlyWhenChangedOrVented)
{
    auto device = PlugAndOpen(SimulatedModel::Water24, 24);
    // Scripts the dialog first and then runs the command that opens it, so each call is one
    // complete entry by the user.
    auto setPressure = [&](const char* text) {
        UiScript::OnDialog(IDD_PRESSURE_SET, [text](CDialog& d) {
            d.SetDlgItemText(IDC_PRESSURE_VALUE, text);
            d.ClickButton(IDC_PRESSURE_OK);
        });
        m_water.OnConstantPressureSetup();
    };
    UiScript::AnswerMessageBox(IDOK);  // the first use: no file yet
    setPressure("90");
    EXPECT_EQ(device->TankTarget(), 90);
    EXPECT_EQ(g_diagnosisParams[4], 90);
    // Clearing the frames makes the next check count just what the second entry of 90 sends.
    device->ClearSentFrames();
    setPressure("90");
    EXPECT_TRUE(device->SentFrames().empty()) << "unchanged";
    // Venting makes the stored 90 out of date for the device, so the same value has to go out once
    // more.
    m_rec.OnVentTank();
    device->ClearSentFrames();
    setPressure("90");
    EXPECT_EQ(device->SentFrames().size(), 1u) << "sent again after a vent";
    device->ClearSentFrames();
    setPressure("0");
    EXPECT_TRUE(device->SentFrames().empty()) << "0 is stored but never sent";
    EXPECT_EQ(g_tankPressure[0], 0);
    EXPECT_TRUE(CWaterSystem::SerializePreSetup(true));
    EXPECT_EQ(g_tankPressure[0], 0);
}

TEST_F(WaterSystemTest, PressureDialogRefusesValuesOutOfRangeAndText)
{
    g_tankPressure[0] = 80;
    // Stores 80 as the starting value; the dialog is expected to show it at the end and to keep it
    // through each refusal.
    CPressureSet::SerializePressureSetup(FALSE);
    // Above the range, below it, letters, a number broken by a space, and nothing at all.
    for (const char* refused : {"151", "-1", "abc", "8 0", ""}) {
        UiScript::Begin();
        UiScript::AnswerMessageBox(IDOK);
        UiScript::OnDialog(IDD_PRESSURE_SET, [refused](CDialog& d) {
            d.SetDlgItemText(IDC_PRESSURE_VALUE, refused);
            d.ClickButton(IDC_PRESSURE_OK);
            // A refused value leaves the dialog open, so the script has to cancel it or DoModal
            // would not return.
            EXPECT_TRUE(d.IsModalRunning());
            d.EndDialog(IDCANCEL);
        });
        CPressureSet dialog;
        dialog.DoModal();
        EXPECT_EQ(Boxes(), std::vector<CString>{"恒压设置范围0~150kPa.请重新输入..."}) << refused;
        EXPECT_EQ(g_tankPressure[0], 80);
    }
    // The upper limit itself is accepted: 150 closes the dialog with IDOK and replaces the 80.
    UiScript::OnDialog(IDD_PRESSURE_SET, [](CDialog& d) {
        EXPECT_EQ(Text(d, IDC_PRESSURE_VALUE), "80");
        d.SetDlgItemText(IDC_PRESSURE_VALUE, "150");
        d.ClickButton(IDC_PRESSURE_OK);
    });
    CPressureSet dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(g_tankPressure[0], 150);
}

TEST_F(WaterSystemTest, FlushAndRestoreOnlyOnTheUsbLinkAndNotOnceAMarkIsPlaced)
{
    auto device = PlugAndOpen(SimulatedModel::Water24, 24);
    m_rec.m_autoPrepEnabled = 1;  // no question
    // With a mark placed, the flush ends in the box and the tank target is left for the next call
    // to change.
    g_markPlaced = 1;
    UiScript::AnswerMessageBox(IDOK);
    m_water.OnHighPressureFlush();
    EXPECT_EQ(Boxes(), std::vector<CString>{"正在进行测压检查，不允许高压注水操作"});
    g_markPlaced = 0;
    // The flush sets 220 and switches the regulation off; the pressure check afterwards brings
    // back 80 and the regulation, so the two commands form a pair.
    m_water.OnHighPressureFlush();
    EXPECT_EQ(device->TankTarget(), 220);
    EXPECT_EQ(m_rec.m_tankRegulationOff, 1);
    m_water.OnCheckPressure();
    EXPECT_EQ(device->TankTarget(), 80);
    EXPECT_EQ(m_rec.m_tankRegulationOff, 0);
    // On this link type neither command sends a frame.
    g_hardwareLinkType = 1001;
    device->ClearSentFrames();
    m_water.OnHighPressureFlush();
    m_water.OnCheckPressure();
    EXPECT_TRUE(device->SentFrames().empty());
    // The 150 kPa hold only while recording.
    g_hardwareLinkType = 1002;
    m_rec.SetTankPressure150();
    EXPECT_TRUE(device->SentFrames().empty());
    m_rec.m_recording = 1;
    m_rec.SetTankPressure150();
    EXPECT_EQ(device->TankTarget(), 150);
    m_rec.m_recording = 0;
}

} // namespace
