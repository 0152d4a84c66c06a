/*
 * Paces the live view with two threads that take turns. The playback thread moves newly stored
 * samples into the display buffers about every 50 ms and sets g_sampleReadyEvent; the render
 * thread draws and sets g_renderDoneEvent, which lets the next playback step begin.
 * PrepareLiveView must size the buffers before it resumes the threads, and m_threadsRunning must
 * be 1 by then or both threads end at once. In a recording the playback side also sends the sample
 * requests and makes up for lost periods.
 */
#include <algorithm>
#include <chrono>
#include <cmath>

#include "acquisition/device/DeviceState.h"
#include "acquisition/device/RecordingControl.h"
#include "acquisition/device/RecordingState.h"
#include "platform/base/Clock.h"
#include "platform/base/MessageHook.h"

namespace {

// The high-resolution counter in microseconds; in manual time it follows the tick count.
const double kCounterFrequency = 1000000.0;

LONGLONG QueryCounter()
{
    // Milliseconds times 1000 give the same microsecond unit as the steady clock below, so
    // kCounterFrequency fits both sources.
    if (platform::IsManualClock())
        return (LONGLONG)platform::MonotonicMs() * 1000;
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// Store channel i at index r; a channel the store does not have reads 0.
int Store(int i, int r)
{
    // Only the channel is checked here. The index r must already be valid, which the bounds in
    // FeedPlaybackSample see to.
    return i >= 0 && i < kStoreChannels ? g_pressureStore[i][r] : 0;
}

bool ModelIs(const char* model)
{
    return g_catheterModel.Find(model) >= 0;
}

bool ThreeDCatheter()
{
    // The mark has to follow at least one other character, as in "KT7702-02-3D"; a name that
    // merely starts with it does not count.
    return g_catheterModel.GetLength() > 1 && g_catheterModel.Mid(1).Find("-3D") >= 0;
}

} // namespace

CRecordingControl::CRecordingControl() = default;

CRecordingControl::~CRecordingControl()
{
    // A std::thread that is still joinable when destroyed ends the program, so both are joined
    // first.
    StopPacingThreads();
}

void CRecordingControl::CreatePacingThreads()
{
    if (m_playbackThread.joinable() || m_renderThread.joinable())
        return;
    // StopPacingThreads sets all three events to wake the threads. A signal left over from that
    // would let new threads run before PrepareLiveView has sized the buffers.
    g_renderDoneEvent.ResetEvent();
    g_sampleReadyEvent.ResetEvent();
    m_resumeThreads.ResetEvent();
    m_pacingStarted = false;
    m_playbackThread = std::thread(PlaybackThreadProc, this);
    m_renderThread = std::thread(RenderThreadProc, this);
}

void CRecordingControl::ResumePacingThreads()
{
    m_resumeThreads.SetEvent();
}

void CRecordingControl::StopPacingThreads()
{
    // The flag is cleared before the events are set; a thread woken first could still read 1 and
    // go back to waiting, and the join would hang.
    m_threadsRunning = 0;
    // Wake both threads wherever they wait, so that each sees the flag and ends.
    m_resumeThreads.SetEvent();
    g_renderDoneEvent.SetEvent();
    g_sampleReadyEvent.SetEvent();
    if (m_playbackThread.joinable())
        m_playbackThread.join();
    if (m_renderThread.joinable())
        m_renderThread.join();
}

UINT CRecordingControl::PlaybackThreadProc(void* window)
{
    auto* self = static_cast<CRecordingControl*>(window);
    self->m_resumeThreads.Lock();
    while (self->m_threadsRunning == 1)
        self->PlaybackStep();
    return 1;
}

UINT CRecordingControl::RenderThreadProc(void* window)
{
    auto* self = static_cast<CRecordingControl*>(window);
    self->m_resumeThreads.Lock();
    while (self->m_threadsRunning == 1)
        self->RenderStep();
    return 1;
}

void CRecordingControl::PrepareLiveView()
{
    if (m_hooks.layoutLiveView)
        m_hooks.layoutLiveView();
    // The layout hook may already have set the count. Otherwise a 3-D catheter gets one display
    // channel per matrix row and other catheters one per sensor.
    if (m_displayChannelCount <= 0)
        m_displayChannelCount = ThreeDCatheter() ? m_matrixChannelCount : g_pressureSensorCount;
    m_displayChannelCount = std::clamp(m_displayChannelCount, 0, kStoreChannels);
    // With an unchanged count the buffers stay as they are, samples included.
    if ((int)m_displayBuffers.size() != m_displayChannelCount) {
        m_displayBuffers.resize(m_displayChannelCount);
        // Room for the whole store, so that appending never moves what the render thread reads.
        for (auto& buffer : m_displayBuffers)
            buffer.reserve(kStoreSamples);
    }
    ResumePacingThreads();
}

void CRecordingControl::SetMatrixLayout(int channelCount)
{
    m_matrixChannelCount = std::clamp(channelCount, 0, kStoreChannels);
    m_matrixRows.assign(m_matrixChannelCount, std::vector<int>(std::max(g_matrixRingWidth, 0), 0));
}

void CRecordingControl::PacingSetup()
{
    m_waitMicroseconds = kPacingPeriodMs * 1000.0;
    m_lastElapsedSeconds = 0.0;
    m_counterFrequency = kCounterFrequency;
    // No drawing has happened before the first period, so the event is set by hand. Without this
    // the playback thread would wait for the render thread while that waits for the first sample.
    g_renderDoneEvent.SetEvent();
    g_recordingTickStart = (int)GetTickCount();
    m_pacingStarted = true;
}

void CRecordingControl::PlaybackStep(bool waitOutPeriod)
{
    if (!m_pacingStarted)
        PacingSetup();
    bool counter = m_counterFrequency > 0.0;
    // The start is taken before the wait for the renderer, so slow drawing counts as part of the
    // period instead of lengthening it.
    m_periodStart = QueryCounter();
    g_renderDoneEvent.Lock();
    if (m_threadsRunning != 1)
        return;

    const double T = kPacingPeriodMs;
    double last = m_lastElapsedSeconds * 1000.0;
    // The error of the last period is taken off this one: after 53 ms the target is 100 - 53 = 47
    // ms, and the two together make 100 ms. The first period has no predecessor and keeps the full
    // 50 ms.
    if (last > 0.0)
        m_waitMicroseconds = (2.0 * T - last) * 1000.0;
    if (m_recording && !m_stopped) {
        g_recordedSeconds += last / 1000.0;
        // With 10 s recorded, 200 requests are due; if 195 were sent, behind is 5 and three extra
        // feeds run before the regular one. A lag of up to two is tolerated.
        int due = (int)(g_recordedSeconds * 1000.0 / T);
        // At most a second of catch-up per period: a long loss of the link must not grow
        // into a period that never ends or a burst of thousands of requests.
        int behind = std::min(due - g_sampleRequestsSent, kMaxCatchUpSteps + 2);
        for (int k = 0; k < behind - 2; ++k) {
            FeedPlaybackSample(0);
            g_catchUpCount += 1.0;
        }
    } else {
        last = T;
    }
    m_lastTickMilliseconds = last;
    FeedPlaybackSample(1);
    // Set only after all appends of this period, so the render thread does not read the buffers
    // while they grow.
    g_sampleReadyEvent.SetEvent();

    // A timer call counts as exactly 50 ms, so the recorded time advances by one nominal period
    // per call.
    if (!waitOutPeriod)
        m_lastElapsedSeconds = T / 1000.0;
    else if (counter)
        WaitMicroseconds(m_waitMicroseconds, m_counterFrequency, m_periodStart);
    else
        Sleep((DWORD)std::max(0.0, m_waitMicroseconds / 1000.0));
}

// Waits out the period by sleeping rather than spinning on the counter, which would keep a core
// busy for the whole recording. A sleep that ends late shortens the next period's wait, which
// is measured from the counter.
void CRecordingControl::WaitMicroseconds(double microseconds, double frequency, LONGLONG startCount)
{
    if (frequency <= 0.0)
        return;
    double target = microseconds / 1000000.0;
    for (;;) {
        double elapsed = (double)(QueryCounter() - startCount) / frequency;
        // Updated on every pass, so after the last one it holds the true length of the period,
        // oversleep included. PlaybackStep uses it for the correction and for the recorded time.
        m_lastElapsedSeconds = elapsed;
        double remaining = target - elapsed;
        if (remaining <= 0.0)
            return;
        // Sleep takes whole milliseconds; rounding 0.4 ms up to 1 keeps manual time moving instead
        // of looping on a sleep of 0.
        if (platform::IsManualClock())
            Sleep((DWORD)std::ceil(remaining * 1000.0));
        else
            std::this_thread::sleep_for(std::chrono::duration<double>(remaining));
    }
}

void CRecordingControl::RenderStep()
{
    g_sampleReadyEvent.Lock();
    if (m_threadsRunning != 1)
        return;
    // While the view does not follow the newest samples, only the cloud at the read position is
    // interpolated; otherwise the cloud or the wave view is drawn.
    if (!m_displayStarted) {
        if (m_hooks.interpolateCloud)
            m_hooks.interpolateCloud(m_readPos);
    } else if (m_cloudView) {
        if (m_hooks.drawCloudView)
            m_hooks.drawCloudView();
    } else if (m_hooks.drawWaveView) {
        m_hooks.drawWaveView();
    }
    // Set even when no hook was installed or nothing was drawn, because the playback thread waits
    // for it at the start of its next period.
    g_renderDoneEvent.SetEvent();
}

void CRecordingControl::AppendDisplay(int channel, int value)
{
    if (channel < 0 || channel >= (int)m_displayBuffers.size())
        return;
    g_displayBufferBusy = 1;
    m_displayBuffers[channel].push_back(value);
    g_displayBufferBusy = 0;
}

int CRecordingControl::DisplayValue(int channel, int r)
{
    if (g_testType == "肛直肠测压" || g_testType == "结肠测压") {
        // This amplifier's channels are shown in reverse: with 8 display channels, channel 0 reads
        // store channel 7.
        if (g_amplifierModel == "USB RNX-31C")
            return Store(m_displayChannelCount - 1 - channel, r);
        return Store(channel, r);
    }
    int value = Store(channel, r);
    if (g_testType == "食管测压" && g_diagnosisParams[0] == 2021 && channel < 100)
        value -= g_waterPressureDiff[channel];
    return value;
}

// Turns one stored sample into one value per display channel and fills that channel's ring of W
// cells in the matrix. The first S channels and the last Le are single points spread over the
// whole ring, except on the two special models; each channel between them averages W sensors.
bool CRecordingControl::FeedThreeD(int r)
{
    const int P = g_pressureSensorCount;
    const int Re = g_matrixRingEnd;
    const int Le = g_matrixLeadCount;
    const int W = g_matrixRingWidth;
    const int S = P - Re + 1;
    if (P > m_matrixChannelCount) {
        platform::ShowMessageBox("固态3D测压导管通道数异常，请确认!");
        CloseWindow();
        return false;
    }
    const bool model02 = ModelIs("KT7702-02-3D");
    const bool model03 = ModelIs("KT7702-03-3D");
    // On these models the first channels take more sensors than channels. With S = 2 they use
    // store channels 0 to 3, so the rings start at 4 rather than 2.
    const int ringShift = model02 || model03 ? 2 : 0;
    for (int ch = 0; ch < m_displayChannelCount; ++ch) {
        std::vector<int>* row = ch < (int)m_matrixRows.size() ? &m_matrixRows[ch] : nullptr;
        // Cells outside the row are ignored, so the fixed six-cell patterns below cannot write
        // past a narrower ring.
        auto cell = [&](int k, int v) {
            if (row && k >= 0 && k < (int)row->size())
                (*row)[k] = v;
        };
        auto fill = [&](int v) {
            for (int k = 0; k < W; ++k)
                cell(k, v);
        };
        int v = 0;
        if ((model02 || model03) && ch == 0) {
            // Two sensors cover half a ring each, and the channel shows their whole-number mean:
            // 10 and 21 give 15.
            if (model02) {
                int a = Store(0, r), b = Store(1, r);
                v = (a + b) / 2;
                for (int k : {0, 1, 5})
                    cell(k, a);
                for (int k : {2, 3, 4})
                    cell(k, b);
            } else {
                v = Store(0, r);
                fill(v);
            }
        } else if ((model02 || model03) && ch < S) {
            if (model02) {
                int a = Store(2 * ch, r), b = Store(2 * ch + 1, r);
                v = (a + b) / 2;
                for (int k : {0, 4, 5})
                    cell(k, a);
                for (int k : {1, 2, 3})
                    cell(k, b);
            } else {
                // Three sensors share the six cells, two each, with the third sensor placed
                // between the first and the second.
                int s1 = Store(1, r), s2 = Store(2, r), s3 = Store(3, r);
                v = (s1 + s2 + s3) / 3;
                cell(0, s1);
                cell(1, s1);
                cell(2, s3);
                cell(3, s3);
                cell(4, s2);
                cell(5, s2);
            }
        } else if (!(model02 || model03) && ch < S) {
            v = Store(ch, r);
            fill(v);
        } else if (ch >= P - Le) {
            // The index skips all ring sensors. With P = 12, Re = 11, Le = 2, W = 6 and no shift,
            // the eight rings use store channels 2 to 49, and channel 10 reads 8 * 5 + 10 = 50.
            v = Store(((Re - Le) - 1) * (W - 1) + ringShift + ch, r);
            fill(v);
        } else {
            int b = (ch - S) * W;
            int sum = 0, kept = 0;
            for (int j = 0; j < W; ++j) {
                int s = Store(b + S + ringShift + j, r);
                // Readings outside -50 to 600 are left out of the mean but still go into their
                // cell. If one of six is 900, the other five are averaged; with none left the
                // value is 0.
                if (s >= -50 && s <= 600) {
                    sum += s;
                    ++kept;
                }
                // The models run round the ring in opposite directions. For W = 6 the first sensor
                // goes to cell 1 on the shifted models and to cell 5 on the others.
                if (ringShift)
                    cell((j + 1) % W, s);
                else
                    cell(W - 1 - j, s);
            }
            v = kept ? sum / kept : 0;
        }
        AppendDisplay(ch, v);
        if (ch < kSensorLimit)
            g_livePressure[ch] = (float)v;
    }
    return true;
}

// The argument is ignored: catch-up and regular feeds do the same work. The lock is held for the
// whole feed, so a reader that takes it sees every channel of a sample or none.
void CRecordingControl::FeedPlaybackSample(int)
{
    std::lock_guard<std::recursive_mutex> lock(m_displayLock);
    if (m_recording && !m_stopped) {
        const bool anorectal = g_testType == "肛直肠测压" || g_testType == "结肠测压";
        const bool upper = g_testType == "食管测压" || g_testType == "ODDIS测压" || g_testType == "十二指肠测压";
        const bool threeD = anorectal && ThreeDCatheter();
        const int lastIndex = std::min(g_lastSampleIndex, kStoreSamples - 1);
        // The sample at lastIndex itself is left for a later feed. From read position 118 with
        // lastIndex 120 and a step of 1, samples 118 and 119 are taken. With a larger step, n is
        // only an upper bound and the check inside ends the loop.
        const int n = lastIndex - m_readPos;
        for (int k = 0; k < n; ++k) {
            int r = m_readPos;
            if (r >= lastIndex || r < 0 || !(anorectal || upper))
                break;
            if (threeD) {
                if (!FeedThreeD(r))
                    return;
            } else {
                for (int ch = 0; ch < m_displayChannelCount; ++ch)
                    AppendDisplay(ch, DisplayValue(ch, r));
            }
            m_readPos += m_playStep;
        }
        // Each feed sends its own request, which is how the extra feeds in PlaybackStep make up
        // for missed ones.
        if (m_amplifierLinkOk == 1 && g_hardwareLinkType == 1002)
            RequestSamples();
    }
    if (m_hooks.setChannelBuffers)
        m_hooks.setChannelBuffers(m_displayBuffers);
}
