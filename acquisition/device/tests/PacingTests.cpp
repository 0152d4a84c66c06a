/*
 * Checks the 50 ms rhythm of playback and drawing, the catching up of missed sample requests and
 * the values that reach the display buffers. Most tests call PlaybackStep and RenderStep in turn
 * on the test's own thread and measure the wait with GetTickCount64, which gives exact values.
 * FillStore puts known samples in the store, and Recording starts a live view from position 0. The
 * last test runs the real pacing threads and collects their calls through hooks under a lock.
 */
#include <chrono>
#include <mutex>
#include <thread>

#include "acquisition/device/tests/RecordingTestSupport.h"

namespace {

class PacingTest : public RecordingTest {
protected:
    void SetUp() override
    {
        RecordingTest::SetUp();
        m_rec.m_threadsRunning = 1;
    }

    // One period and its drawing, as the two threads take turns.
    ULONGLONG Period()
    {
        ULONGLONG start = GetTickCount64();
        m_rec.PlaybackStep();
        m_rec.RenderStep();
        return GetTickCount64() - start;
    }

    // Store channel k at sample r holds 100 k + r; samples 0 .. last - 1 can be shown.
    void FillStore(int channels, int last)
    {
        for (int k = 0; k < channels; ++k)
            for (int r = 0; r <= last; ++r)
                g_pressureStore[k][r] = 100 * k + r;
        // The loop includes index last, so the count is one higher: FillStore(8, 20) leaves a
        // count of 21 and a last index of 20.
        g_sampleCount = last + 1;
        g_lastSampleIndex = last;
    }

    void Recording(int displayChannels)
    {
        m_rec.m_recording = 1;
        m_rec.m_stopped = 0;
        m_rec.m_displayChannelCount = displayChannels;
        // Old values and the old position are dropped before the view is prepared, so a test can
        // call this once per case and start from empty buffers.
        m_rec.m_displayBuffers.clear();
        m_rec.m_readPos = 0;
        m_rec.PrepareLiveView();
    }
};

TEST_F(PacingTest, OverlongPeriodIsFollowedByAShorterOne)
{
    EXPECT_EQ(50u, Period());
    EXPECT_DOUBLE_EQ(50000.0, m_rec.m_waitMicroseconds);
    EXPECT_DOUBLE_EQ(50.0, m_rec.m_lastTickMilliseconds);

    // The next wait makes up for the last one around 50 ms: 55 measured asks for 45, and 45 in
    // turn asks for 55.
    m_rec.m_lastElapsedSeconds = 0.055;
    EXPECT_EQ(45u, Period());
    EXPECT_DOUBLE_EQ(45000.0, m_rec.m_waitMicroseconds);
    // The measured 45 ms period asks for 55 next.
    EXPECT_EQ(55u, Period());
}

TEST_F(PacingTest, TimerDrivenPeriodLeavesTheClockToTheTimer)
{
    Recording(24);
    g_recordedSeconds = 0.0;
    // Three steps end at 0.1 s recorded, which is two periods of 50 ms and not three.
    for (int k = 0; k < 3; ++k) {
        ULONGLONG start = GetTickCount64();
        m_rec.PlaybackStep(false);
        m_rec.RenderStep();
        EXPECT_EQ(0u, GetTickCount64() - start);
    }
    // Each step counts one period of the timer as recorded.
    EXPECT_DOUBLE_EQ(0.1, g_recordedSeconds);
}

TEST_F(PacingTest, MissedPeriodsAreCaughtUpFromTwoBehind)
{
    auto device = PlugAndOpen(SimulatedModel::Water24, 24);
    Recording(24);
    // At 20 requests a second, 10.0 s make 200 due. From 197 the period's own request gives 198,
    // two behind, so one catch-up request follows; from 198 it gives 199, one behind, which is
    // left alone.
    for (int sent : {197, 198}) {
        SCOPED_TRACE(sent);
        Period();
        // Set after Period, because that call changes the same counters.
        g_recordedSeconds = 9.0;
        m_rec.m_lastElapsedSeconds = 1.0;  // 10.0 s recorded after this period: 200 due
        g_sampleRequestsSent = sent;
        g_catchUpCount = 0.0;
        m_rec.PlaybackStep();
        m_rec.RenderStep();
        EXPECT_EQ(sent == 197 ? 1.0 : 0.0, g_catchUpCount);
        EXPECT_EQ(199, g_sampleRequestsSent);  // the catch-up step asks too
        EXPECT_DOUBLE_EQ(1000.0, m_rec.m_lastTickMilliseconds);
    }

    // After a long loss of the link the debt is paid off a second at a time.
    Period();
    // 100 s recorded make 2000 requests due and none were sent. The catch-up is capped at 20, one
    // second's worth, and with the period's own request 21 go out.
    g_recordedSeconds = 99.0;
    m_rec.m_lastElapsedSeconds = 1.0;
    g_sampleRequestsSent = 0;
    g_catchUpCount = 0.0;
    m_rec.PlaybackStep();
    m_rec.RenderStep();
    EXPECT_EQ(20.0, g_catchUpCount);
    EXPECT_EQ(21, g_sampleRequestsSent);
}

TEST_F(PacingTest, DisplayPositionFollowsTheStoreEveryPeriod)
{
    g_hardwareLinkType = 1001;
    Recording(8);
    FillStore(8, 0);
    // A new sample arrives every second period, so after 40 periods the position is 20 and channel
    // 3 has shown 300 to 319.
    for (int period = 1; period <= 40; ++period) {
        FillStore(8, period / 2);
        Period();
        ASSERT_EQ(period / 2, m_rec.m_readPos);
    }
    ASSERT_EQ(20u, m_rec.m_displayBuffers[3].size());
    EXPECT_EQ(300, m_rec.m_displayBuffers[3][0]);
    EXPECT_EQ(319, m_rec.m_displayBuffers[3][19]);

    // Stopped: nothing moves.
    m_rec.m_stopped = 1;
    FillStore(8, 30);
    Period();
    EXPECT_EQ(20, m_rec.m_readPos);
}

TEST_F(PacingTest, DisplayValueByStudyType)
{
    g_hardwareLinkType = 1001;
    const struct {
        const char* testType;
        const char* amplifier;
        int standard;
        int channel0;  // first value of display channel 0, -1 when nothing is shown
    } cases[] = {
        {"肛直肠测压", "USB RNX-31C", 0, 700},
        {"结肠测压", "KVT-64C", 0, 0},
        {"食管测压", "KVT-52C", 0, 0},
        {"食管测压", "KVT-52C", 2021, -5},
        {"十二指肠测压", "KVT-52C", 2021, 0},
        {"生物反馈", "KVT-52C", 0, -1},
    };
    for (auto c : cases) {
        SCOPED_TRACE(CString(c.testType) + c.amplifier);
        g_testType = c.testType;
        g_amplifierModel = c.amplifier;
        g_diagnosisParams[0] = c.standard;
        // The difference of 5 is taken off in the fourth row only, where 0 - 5 gives -5: the
        // oesophageal test with standard 2021. In the first row display channel 0 shows store
        // channel 7, hence 700.
        g_waterPressureDiff[0] = 5;
        Recording(8);
        FillStore(8, 3);
        m_rec.FeedPlaybackSample(1);
        if (c.channel0 == -1) {
            EXPECT_EQ(0, m_rec.m_readPos);
            EXPECT_TRUE(m_rec.m_displayBuffers[0].empty());
        } else {
            // One feed moves the display over all waiting samples, here 0 to 2.
            EXPECT_EQ(3, m_rec.m_readPos);
            ASSERT_EQ(3u, m_rec.m_displayBuffers[0].size());
            EXPECT_EQ(c.channel0, m_rec.m_displayBuffers[0][0]);
        }
    }
}

TEST_F(PacingTest, ThreeDRingsAverageTheirPlausibleSensors)
{
    g_hardwareLinkType = 1001;
    g_testType = "肛直肠测压";
    g_catheterModel = "KT9900-3D";
    g_pressureSensorCount = 10;
    g_matrixRingEnd = 9;  // two single sensors before the rings
    g_matrixLeadCount = 1;
    g_matrixRingWidth = 4;
    m_rec.SetMatrixLayout(10);
    Recording(10);
    FillStore(40, 1);
    // 700 and -60 are left out of the mean, so the ring shows (10 + 20) / 2 = 15. The next ring
    // has only 601s, nothing plausible, and shows 0.
    const int ring1[] = {10, 700, 20, -60};
    for (int j = 0; j < 4; ++j) {
        g_pressureStore[2 + j][0] = ring1[j];
        g_pressureStore[6 + j][0] = 601;
    }
    g_pressureStore[30][0] = 42;  // the sensor after the rings: ((9 - 1) - 1) * 3 + 9
    m_rec.FeedPlaybackSample(1);

    // Channels 4 to 8 are 0 because FillStore gave their sensors 1000 and more, which is out of
    // range as well.
    const int expected[] = {0, 100, 15, 0, 0, 0, 0, 0, 0, 42};
    for (int ch = 0; ch < 10; ++ch) {
        ASSERT_EQ(1u, m_rec.m_displayBuffers[ch].size()) << ch;
        EXPECT_EQ(expected[ch], m_rec.m_displayBuffers[ch][0]) << ch;
    }
    EXPECT_EQ(15.0f, g_livePressure[2]);
    // The matrix row keeps the raw readings, implausible ones included, in reverse sensor order. A
    // single sensor is repeated across the ring width.
    EXPECT_EQ((std::vector<int>{-60, 20, 700, 10}), m_rec.m_matrixRows[2]);
    EXPECT_EQ((std::vector<int>{42, 42, 42, 42}), m_rec.m_matrixRows[9]);

    // A catheter with more sensors than its layout has rows is refused and closes the window.
    m_rec.SetMatrixLayout(8);
    // g_pressureSensorCount is still 10 while the layout now has 8 rows.
    Recording(8);
    FillStore(40, 1);
    m_rec.FeedPlaybackSample(1);
    EXPECT_TRUE(m_rec.m_displayBuffers[0].empty());
    ASSERT_EQ(1u, ShownMessages().size());
    EXPECT_EQ("固态3D测压导管通道数异常，请确认!", ShownMessages()[0]);
    EXPECT_EQ(1, m_closes);
}

TEST_F(PacingTest, ThreadsTakeTurnsEveryFiftyMillisecondsAndStop)
{
    std::mutex lock;
    std::vector<ULONGLONG> feeds;
    int draws = 0;
    // The hooks run on the pacing threads, so the list and the counter they share with the test
    // are touched only under the lock.
    m_rec.m_hooks.setChannelBuffers = [&](const std::vector<std::vector<int>>&) {
        std::lock_guard<std::mutex> g(lock);
        feeds.push_back(GetTickCount64());
    };
    m_rec.m_hooks.drawCloudView = [&] {
        std::lock_guard<std::mutex> g(lock);
        ++draws;
    };
    m_rec.m_threadsRunning = 0;
    m_rec.CreatePacingThreads();
    // Real time passes here, so a thread that was wrongly running would have the chance to record
    // a feed.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    {
        std::lock_guard<std::mutex> g(lock);
        EXPECT_TRUE(feeds.empty());  // created suspended
    }
    m_rec.m_threadsRunning = 1;
    m_rec.PrepareLiveView();
    // Waits for 30 feeds but gives up after about 500 * 10 ms. The lock is released before each
    // sleep, otherwise the hooks could not get in.
    for (int i = 0; i < 500; ++i) {
        {
            std::lock_guard<std::mutex> g(lock);
            if (feeds.size() >= 30)
                break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Stopped before the lock is taken: a thread waiting for the lock inside its hook could
    // otherwise never finish.
    m_rec.StopPacingThreads();
    std::lock_guard<std::mutex> g(lock);
    ASSERT_GE(feeds.size(), 30u);
    for (size_t i = 1; i < feeds.size(); ++i)
        ASSERT_EQ(50u, feeds[i] - feeds[i - 1]) << i;
    // Stopping can cut off the last turns, so the draws may trail the feeds by up to two: 30 feeds
    // allow 28 to 30 draws.
    EXPECT_GE(draws + 1, (int)feeds.size() - 1);
    EXPECT_LE(draws, (int)feeds.size());

    // Threads that were never resumed end as well.
    CRecordingControl other;
    other.CreatePacingThreads();
    other.StopPacingThreads();
}

} // namespace
