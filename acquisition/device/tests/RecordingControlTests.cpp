/*
 * Runs recordings on simulated amplifiers and controllers, from the start through pause, port loss
 * and backup to the stop. Run(n) lets n timer ticks pass in virtual time; the tests then compare
 * what the device sent with what reached g_sampleCount, the pressure store and the display
 * buffers. Some tests skip the device and set the globals by hand before calling a timer or button
 * handler directly. Study data lives in these globals, so a second start or stop in a test works
 * on what the first one left.
 */
#include <cstdlib>

#include "acquisition/device/ErrorLog.h"
#include "acquisition/device/tests/RecordingTestSupport.h"

namespace {

// The search resumes one character after each hit, so overlapping hits count too: "aa" is found
// twice in "aaa".
int Count(const std::string& text, const std::string& part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST_F(RecordingTest, RecordingStartedPausedResumedAndStopped)
{
    auto device = PlugAndOpen(SimulatedModel::Water24, 24);
    std::vector<UINT> timers;
    // Packs id and interval into one number: 10050 is timer 1 at 50 ms, 21000 is timer 2 at 1000
    // ms.
    m_rec.m_hooks.setTimer = [&](UINT id, UINT ms) { timers.push_back(id * 10000 + ms); };
    m_rec.m_saveOnStop = 1;

    m_rec.OnStartSampling();
    ASSERT_EQ(1, m_rec.m_recording);
    EXPECT_EQ((std::vector<UINT>{10050, 21000}), timers);
    EXPECT_EQ(80, device->TankTarget());
    EXPECT_EQ(24, m_rec.m_displayChannelCount);

    const ULONGLONG start = GetTickCount64();
    Run(20 * 60);
    const int afterMinute = g_sampleCount;
    // The store gains two samples for each one the device counts, so equality means that none was
    // lost or is still waiting.
    EXPECT_EQ(2 * device->SamplesSent(), g_sampleCount);
    // 20 samples a second of virtual time; a period takes 50 ms and the timer its 2 ms pause.
    EXPECT_NEAR(20.0 * (GetTickCount64() - start) / 1000.0, afterMinute, 4);
    // 1200 ticks of 52 ms make 62.4 s, which at 20 samples a second is 1248.
    EXPECT_NEAR(1250, afterMinute, 10);
    EXPECT_EQ("校准无人守护模式:OFF;  设备准备自动流程:OFF", m_rec.m_recordStatusText);
    EXPECT_EQ(0, m_rec.m_hintStatusText.Find("提示:检查压力:"));
    EXPECT_EQ("水阀:开", m_rec.m_valveStatusText);
    EXPECT_GE(m_rec.m_progressPos, 60);

    // The display follows the store one sample behind the newest.
    ASSERT_EQ(g_lastSampleIndex, g_sampleCount - 1);
    int moved = m_rec.m_readPos;
    EXPECT_GE(moved, g_sampleCount - 4);
    // Counted and checked once at the end, because a faulty copy could otherwise report some
    // 30,000 failures (24 channels of about 1250 samples).
    int mismatches = 0;
    for (int ch = 0; ch < 24; ++ch) {
        ASSERT_EQ((size_t)moved, m_rec.m_displayBuffers[ch].size());
        for (int s = 0; s < moved; ++s)
            mismatches += m_rec.m_displayBuffers[ch][s] != g_pressureStore[ch][s];
    }
    EXPECT_EQ(0, mismatches);

    // Paused: the requests go on, the bytes wait in the driver until the pause ends.
    m_rec.SetPauseState("暂停");
    Run(20 * 5);
    EXPECT_EQ(afterMinute, g_sampleCount);
    // 100 ticks of 52 ms are 5.2 s, or about 104 samples held back, so a margin of 80 leaves room
    // for timing.
    EXPECT_GT(device->SamplesSent() * 2, g_sampleCount + 80);
    // A text that is neither pause nor resume leaves the state as it was.
    m_rec.SetPauseState("其它");
    EXPECT_EQ(1, g_pauseState);
    m_rec.SetPauseState("继续");
    Run(1);
    EXPECT_EQ(2 * device->SamplesSent(), g_sampleCount);

    // Backups: one after more than 2400 new samples, the baseline stored before the first.
    Run(20 * 190);
    // About 5300 samples have arrived by now: enough for two backups, too few for a third, which
    // needs more than 7200.
    ASSERT_EQ(2u, m_backups.size());
    EXPECT_GT(m_backups[0], 2400);
    // The backup timer looks once a second, about 20 samples apart, so the limit may be overshot a
    // little; 40 samples allow two seconds.
    EXPECT_LE(m_backups[0], 2440);
    EXPECT_GT(m_backups[1] - m_backups[0], 2400);
    EXPECT_LE(m_backups[1] - m_backups[0], 2440);
    EXPECT_EQ((std::vector<int>{1}), m_baselines);

    m_rec.OnStop();
    EXPECT_EQ(1, m_rec.m_stopped);
    EXPECT_EQ(0, m_rec.m_recording);
    EXPECT_EQ(1, device->TankTarget());
    EXPECT_EQ(1, m_saves);
    EXPECT_EQ(0, m_rec.m_lastBackupSample);

    // A stopped recording moves nothing and asks for no samples.
    int requests = g_sampleRequestsSent;
    int shown = m_rec.m_readPos;
    Run(20);
    EXPECT_EQ(requests, g_sampleRequestsSent);
    EXPECT_EQ(shown, m_rec.m_readPos);

    // The next start clears the study data of the stopped one.
    m_rec.OnStartSampling();
    EXPECT_EQ(0, g_sampleCount);
    EXPECT_EQ(0, m_rec.m_readPos);
    EXPECT_TRUE(m_rec.m_displayBuffers[0].empty());
}

TEST_F(RecordingTest, LostUsbPortIsRecoveredAndLogged)
{
    auto device = PlugAndOpen(SimulatedModel::Water24, 24);
    const std::string before = LogText();
    m_rec.OnStartSampling();
    Run(20);
    int samples = g_sampleCount;
    ASSERT_GT(samples, 0);

    SimulatedBus::Unplug(device);
    Run(1);
    EXPECT_EQ(0, m_rec.m_amplifierLinkOk);
    EXPECT_EQ("状态:USB端口工作异常...", m_rec.m_portStatusText);
    const std::string entry = std::string(CString("执行FT_CyclePort,模拟USB插拔FTDI,重启USB...").str()) + "\r\r\n";
    // Counted after the first tick, since that tick may already have logged a recovery of its own.
    const int cycled = Count(LogText(), entry);
    const ULONGLONG down = GetTickCount64();
    Run(3);
    EXPECT_EQ(0, m_rec.m_amplifierLinkOk);
    EXPECT_EQ(samples, g_sampleCount);
    // Every tick tries twice to reopen, cycling the ports for 2 s after each failure.
    EXPECT_EQ(cycled + 2 * 3, Count(LogText(), entry));
    // Three ticks with two attempts of 2000 ms each take at least 12 s of virtual time.
    EXPECT_GE(GetTickCount64() - down, 3u * 2 * 2000);

    const std::string log = LogText().substr(before.size());
    // The prefix is 22 characters long: the opening bracket, 19 for date and time, then the
    // closing bracket at index 20 and a space.
    ASSERT_GT(log.size(), 22u);
    EXPECT_EQ('[', log[0]);
    EXPECT_EQ("] ", log.substr(20, 2));

    SimulatedBus::Replug(device);
    Run(1);
    EXPECT_EQ(1, m_rec.m_amplifierLinkOk);
    EXPECT_EQ("状态:USB端口工作正常...", m_rec.m_portStatusText);
    Run(40);
    EXPECT_GT(g_sampleCount, samples + 30);
    EXPECT_EQ(1, m_rec.m_recording);
}

TEST_F(RecordingTest, StatusFailureReopensTheStillPluggedAmplifier)
{
    auto device = PlugAndOpen(SimulatedModel::Water8, 8);
    m_rec.OnStartSampling();
    Run(10);
    // The device stays plugged in; a failed status takes the link down in one tick, and the next
    // tick reopens it.
    device->FailStatus(1);
    Run(1);
    EXPECT_EQ(0, m_rec.m_amplifierLinkOk);
    Run(1);
    EXPECT_EQ(1, m_rec.m_amplifierLinkOk);
    int samples = g_sampleCount;
    Run(20);
    EXPECT_GT(g_sampleCount, samples + 10);
}

TEST_F(RecordingTest, PortCheckReopensTheHeldControllerWithTheAmplifier)
{
    g_controllerGeneration = 2;
    // Plugged before the amplifier, so that PlugAndOpen leaves the controller held as well, as the
    // assertion on g_controllerModel confirms.
    auto controller = SimulatedBus::Plug(SimulatedModel::Controller, "TPLUX", "C1");
    PlugAndOpen(SimulatedModel::Water8, 8);
    ASSERT_EQ("TPLUX", g_controllerModel);
    int opens = controller->Generation();
    m_rec.m_amplifierLinkOk = 0;
    ASSERT_TRUE(m_rec.CheckAmplifierPort());
    EXPECT_EQ("TPLUX", g_controllerModel);
    EXPECT_EQ(opens + 1, controller->Generation());
    EXPECT_EQ(CString("C1"), m_rec.m_controllerSerial);
    EXPECT_EQ("KVT-31C", g_amplifierModel);
    EXPECT_EQ(1, m_rec.m_amplifierLinkOk);
}

TEST_F(RecordingTest, ErrorLogWithoutItsFolderDropsTheEntry)
{
    m_rec.CyclePortRecovery();
    const std::string one = LogText();
    ASSERT_FALSE(one.empty());
    // The log file has to go first, because RemoveDirectory only removes an empty folder.
    std::remove(NativePath(GetErrorLogPath()).c_str());
    ASSERT_TRUE(RemoveDirectory(g_exeDir + "\\ErrorLog"));
    ULONGLONG start = GetTickCount64();
    m_rec.CyclePortRecovery();
    // The recovery still takes its full 2 s when the entry cannot be written.
    EXPECT_EQ(2000u, GetTickCount64() - start);
    EXPECT_FALSE(PathFileExists(GetErrorLogPath()));
    EXPECT_EQ(FormatErrorLogLine("x"), CTime::GetCurrentTime().Format("[%Y-%m-%d %H:%M:%S] ") + "x\r\n");
}

TEST_F(RecordingTest, BackupAfterMoreThan2400NewSamples)
{
    m_rec.m_recording = 1;
    const struct {
        int samples;
        // The limit counts from the last backup: after the one at 2401, 4801 is only 2400 further
        // on, while 4802 is 2401 further and triggers the second.
        size_t backups;
    } cases[] = {{2400, 0}, {2401, 1}, {4801, 1}, {4802, 2}};
    for (auto c : cases) {
        g_sampleCount = c.samples;
        m_rec.OnTimer(2);
        EXPECT_EQ(c.backups, m_backups.size()) << c.samples;
    }
    EXPECT_EQ((std::vector<int>{1}), m_baselines);
}

TEST_F(RecordingTest, StopSavesOnlyMoreThan2400Samples)
{
    for (int samples : {2400, 2401}) {
        m_saves = 0;
        m_rec.m_saveOnStop = 1;
        g_sampleCount = samples;
        m_rec.OnStopSampling();
        EXPECT_EQ(samples > 2400 ? 1 : 0, m_saves) << samples;
    }
    // The loop last set 2401 samples, which is enough to save, so only the cleared m_saveOnStop
    // holds the save back.
    m_saves = 0;
    m_rec.m_saveOnStop = 0;
    m_rec.OnStopSampling();
    EXPECT_EQ(0, m_saves);
}

TEST_F(RecordingTest, StartRefusedWithTheLinkDown)
{
    m_rec.m_amplifierLinkOk = 0;
    m_rec.OnStartSampling();
    EXPECT_EQ(0, m_rec.m_recording);
    ASSERT_EQ(1u, ShownMessages().size());
    EXPECT_EQ("硬件连接端口异常", ShownMessages()[0]);
}

TEST_F(RecordingTest, WexmoorStartReadsTheIdlingLevels)
{
    g_companyText = "QWexmoor";
    m_rec.m_amplifierLinkOk = 1;
    g_hardwareLinkType = 1001;
    CreateDirectory(g_exeDir + "\\iniPara");
    std::remove(NativePath(g_exeDir + "\\iniPara\\KVT31CIdlingParams.txt").c_str());
    m_rec.OnStartSampling();
    EXPECT_EQ(0, m_rec.m_recording);
    ASSERT_EQ(1u, ShownMessages().size());
    EXPECT_EQ("无法打开放大器空载配置文件", ShownMessages()[0]);

    FILE* f = std::fopen(NativePath(g_exeDir + "\\iniPara\\KVT31CIdlingParams.txt").c_str(), "wb");
    // Each line fills one slot: 1310abc yields its leading digits, and the empty line yields 0 but
    // still uses up slot 2, so 77 lands in slot 3.
    std::fputs("1200\n1310abc\n\n77\n", f);
    std::fclose(f);
    m_rec.OnStartSampling();
    EXPECT_EQ(1, m_rec.m_recording);
    EXPECT_EQ(1200, g_idleRawLevels[0]);
    EXPECT_EQ(1310, g_idleRawLevels[1]);
    EXPECT_EQ(0, g_idleRawLevels[2]);
    EXPECT_EQ(77, g_idleRawLevels[3]);
}

TEST_F(RecordingTest, StartKeepsTheEventsOfARestoredRecording)
{
    m_rec.m_amplifierLinkOk = 1;
    g_hardwareLinkType = 1001;
    ReserveEventSlots();
    g_eventSlots[0].used = 1;
    g_eventSlots[1].used = 1;
    g_eventSlots[2].used = 1;
    g_eventSlots[2].name = "吞咽";
    // The count covers slots 0 and 1 only. Slot 2 is a leftover beyond it, which the start clears
    // even though it keeps the restored events.
    g_eventCount = 2;
    g_lastRecordingStopped = 0;
    g_recordingRestored = 1;
    m_rec.OnStartSampling();
    EXPECT_EQ(2, g_eventCount);
    EXPECT_EQ(1, g_eventSlots[1].used);
    EXPECT_EQ(0, g_eventSlots[2].used);
    EXPECT_TRUE(g_eventSlots[2].name.IsEmpty());

    g_recordingRestored = 0;
    m_rec.OnStartSampling();
    EXPECT_EQ(0, g_eventCount);
    EXPECT_EQ(0, g_eventSlots[0].used);
}

TEST_F(RecordingTest, DualValveStartOpensTheValvesOfTheCatheter)
{
    const struct {
        int sensors;
        BYTE valves;
    } cases[] = {{16, 1}, {12, 2}, {8, 2}, {24, 3}};
    for (auto c : cases) {
        SCOPED_TRACE(c.sensors);
        SimulatedBus::Clear();
        // The amplifier of the previous row is closed, so each row opens a fresh one.
        if (m_rec.m_hAmplifier)
            FT_Close(m_rec.m_hAmplifier);
        auto device = PlugAndOpen(SimulatedModel::Water24, c.sensors);
        g_valveMode = 2;
        m_rec.OnStartSampling();
        // Later matches overwrite earlier ones, so the last valve frame of the start is checked.
        // Its byte 8 is a bit set: 3 for 24 sensors combines the 1 and 2 of the other rows.
        std::vector<BYTE> open;
        for (auto& f : device->SentFrames())
            if (f.size() == 11 && f[2] == 0x02)
                open = f;
        ASSERT_EQ(11u, open.size());
        EXPECT_EQ(c.valves, open[8]);
    }
}

TEST_F(RecordingTest, StopSetsTheTankOfAWaterSystem)
{
    auto amplifier = PlugAndOpen(SimulatedModel::Water24, 24);
    m_rec.OnStopSampling();
    EXPECT_EQ(1, amplifier->TankTarget());

    auto controller = SimulatedBus::Plug(SimulatedModel::Controller);
    // With the controller open, the tank commands go to it instead of the amplifier, and its
    // target after a stop is 0 where the amplifier's is 1.
    ASSERT_EQ(FT_OK, FT_OpenEx("TPLUX", FT_OPEN_BY_DESCRIPTION, &g_hController));
    g_controllerModel = "TPLUX";
    m_rec.OnStartSampling();
    EXPECT_EQ(80, controller->TankTarget());
    m_rec.OnStopSampling();
    EXPECT_EQ(0, controller->TankTarget());
}

TEST_F(RecordingTest, SolidStatusShowsThePacingCounters)
{
    g_perfusionType = "固态";
    g_hardwareLinkType = 1001;
    m_rec.m_recording = 1;
    m_rec.m_startTime = CTime::GetCurrentTime() - CTimeSpan(75);
    g_sampleRequestsSent = 197;
    // Fractions are rounded, not cut off: 9.85 is shown as 10, and the 52.4 ms below as 52.
    g_recordedSeconds = 9.85;
    g_catchUpCount = 2.0;
    m_rec.m_lastTickMilliseconds = 52.4;
    m_rec.OnTimer(1);
    EXPECT_EQ("发:197 线:10 重:2 单:52 秒:75", m_rec.m_recordStatusText);
    EXPECT_EQ(75, m_rec.m_progressPos);

    // 7000 s lies beyond the end of the progress bar, so the position stays at kProgressLimit.
    m_rec.m_startTime = CTime::GetCurrentTime() - CTimeSpan(7000);
    m_rec.OnTimer(1);
    EXPECT_EQ(CRecordingControl::kProgressLimit, m_rec.m_progressPos);
}

} // namespace
