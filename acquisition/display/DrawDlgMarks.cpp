// Event marks of the acquisition window: the sample under the pointer, placement with its
// rules, insertion, deletion and the posture baseline correction.
#include <algorithm>
#include <cstring>

#include "acquisition/device/AcquisitionStore.h"
#include "acquisition/device/DeviceState.h"
#include "acquisition/device/RecordingState.h"
#include "acquisition/display/DisplayState.h"
#include "acquisition/display/DrawDlg.h"
#include "acquisition/display/ScrollCloudImage.h"
#include "acquisition/display/ScrollWavePane.h"
#include "acquisition/display/WavePane.h"
#include "platform/ui/MessageBox.h"
#include "resources/Tarnisquesys/AcquisitionIds.h"

namespace {

// Both the order rule in PlaceMark and the baseline correction hang on this one test, so they
// switch on and off together.
bool Esophageal2021()
{
    return g_testType == "食管测压" && g_diagnosisParams[0] == 2021;
}

// Left returns the whole string when it is shorter than the prefix, so a short name simply
// compares unequal.
bool Starts(const CString& name, const char* prefix)
{
    return name.Left((int)std::strlen(prefix)) == prefix;
}

} // namespace

// Gives the columns that map to samples in the wave view: the scroll pane's mark area while that
// pane exists, otherwise the plot itself. Placement and the hit tests both take the area from
// here, so a label is looked for where a click would put it.
void CDrawDlg::WaveMarkArea(int* left, int* width) const
{
    *left = m_pScrollWavePane ? m_viewRect.left + m_pScrollWavePane->m_margin : m_plotLeft;
    *width = m_pScrollWavePane ? m_pScrollWavePane->m_markAreaWidth : m_plotWidth;
}

// Maps a column linearly onto the visible span that ends at m_readPos. With m_readPos 1000, a span
// of 400 and a width of 800, a click 200 pixels from the left edge gives 600 + 200 / 800 * 400 =
// 700. Early in a recording the result can be negative, which PlaceMark rejects.
int CDrawDlg::SampleAtX(int x, int) const
{
    int left = m_paneLeft, width = m_paneWidth;
    if (!m_cloudView)
        WaveMarkArea(&left, &width);
    width = std::max(width, 1);
    const int span = m_visibleSpan;
    return (int)((double)(m_readPos - span) + (double)(x - left) / width * span);
}

// Adds the slots filled since the last call to the name index. Slot numbers go in ascending, and
// the backward walk in NewestEvent depends on that order. Deleted marks stay listed, so a reader
// has to test the used flag.
void CDrawDlg::IndexEvents()
{
    // A count below the number already indexed means that the listed slots no longer hold, so the
    // index is built again from slot 0.
    if (g_eventCount < m_indexedEvents) {
        m_eventsByName.clear();
        m_indexedEvents = 0;
    }
    const int count = std::min(g_eventCount, (int)g_eventSlots.size());
    for (; m_indexedEvents < count; ++m_indexedEvents)
        m_eventsByName[g_eventSlots[m_indexedEvents].name.GetString()].push_back(m_indexedEvents);
}

// Returns the highest used slot below the limit whose name matches, or -1. Newest means inserted
// last, which need not be the latest sample, because a mark can be placed anywhere in the visible
// span.
int CDrawDlg::NewestEvent(const char* name, bool prefix, int below)
{
    IndexEvents();
    int newest = -1;
    for (const auto& [key, list] : m_eventsByName) {
        const bool match = prefix ? Starts(CString(key.c_str()), name) : key == name;
        if (!match)
            continue;
        // Within one name the first hit from the back is the best one. A prefix can match several
        // names, so the comparison with newest keeps the highest slot over all of them.
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if (*it < below && *it > newest && g_eventSlots[*it].used) {
                newest = *it;
                break;
            }
    }
    return newest;
}

// Without a used mark of that name the result is 0, which makes the first ordinal 1. If the last
// of three marks is deleted, the search falls back to ordinal 2 and the next mark becomes 3 again.
int CDrawDlg::LastEventOrdinal(const CString& name)
{
    const int slot = NewestEvent(name, false, g_eventCount);
    return slot >= 0 ? g_eventSlots[slot].ordinal : 0;
}

void CDrawDlg::InsertEvent(const CString& name, int sample)
{
    // Deleting a mark clears its used flag but does not free the slot, so deleted marks still
    // count towards this limit.
    if (g_eventCount < 0 || g_eventCount >= kEventSlotCount || g_eventCount >= (int)g_eventSlots.size()) {
        AfxMessageBox("标记数已达上限，无法再插入标记！");
        return;
    }
    const int i = g_eventCount;
    // The size is measured once and kept in the slot, where HitTestMark uses it as the clickable
    // box. Without a pane control it stays zero.
    CSize extent(0, 0);
    if (CWnd* pane = GetDlgItem(m_cloudView ? IDC_CLOUD_PANE : IDC_LIVE_WAVE)) {
        CDC* dc = pane->GetDC();
        extent = dc->GetTextExtent(name);
        pane->ReleaseDC(dc);
    }
    // This has to come before the count grows, or the search would find the new slot itself.
    const int ordinal = LastEventOrdinal(name) + 1;
    {
        std::lock_guard<std::recursive_mutex> lock(m_displayLock);
        eventslot& slot = g_eventSlots[i];
        slot.ordinal = ordinal;
        slot.used = 1;
        slot.sample = sample;
        slot.name = name;
        // There are 20 samples to a second, so sample 130 gives second 6.
        slot.seconds = sample / 20;
        slot.labelWidth = extent.cx;
        slot.labelHeight = extent.cy;
        slot.labelRow = 0;
        // The count rises after the slot is filled and within the same lock, so a thread holding
        // the lock finds a complete slot or none.
        g_eventCount = i + 1;
        g_markText.Empty();
    }
    m_lastEventName = name;
}

// The request is cleared after all the checks have passed, so a click that is refused or misses
// the pane leaves it pending for the next one. The tests before the insertion change no mark.
void CDrawDlg::PlaceMark(int x, int y)
{
    // InsertEvent renews m_lastEventName, so placing the Relax mark lifts this block.
    if (g_testType == "肛直肠测压" && (m_lastEventName == "Defecation" || m_lastEventName == "Contraction") &&
        g_pendingMarkName != "Relax") {
        AfxMessageBox("每次提肛或排便后,请插入一次Relax标记");
        return;
    }
    // The sample and the panes under the click, as they stood when it came: the recording
    // goes on while the depth dialog below is open, and the depth moves the band.
    const int s = SampleAtX(x, y);
    const int top = m_viewRect.top;
    const bool inCloud = m_paneLeft < x && x <= m_paneLeft + m_paneWidth && m_spanTop + top <= y &&
                         y <= m_spanBottom + top;
    const bool inWave = m_plotLeft < x && x <= m_plotLeft + m_plotWidth && top <= y && y <= m_plotArea[3];
    // After the control panel's start the catheter depth comes before the first mark. Once
    // it is entered the mark asked for goes where this click put it; a cancelled depth
    // leaves the request pending.
    if (m_controlPanel.m_recordStarted == 1 && !m_catheterDepthSet) {
        OnCatheterDepth();
        if (!m_catheterDepthSet)
            return;
    }
    if (s < 0 || !g_markRequested)
        return;
    // A Supine End may not lie after a Sit Start, and since either can be placed first, each is
    // checked against the existing marks of the other. With a Sit Start at sample 1000, a Supine
    // End at 1200 is refused and one at 900 accepted.
    if ((inCloud || inWave) && Esophageal2021()) {
        const int count = std::min(g_eventCount, (int)g_eventSlots.size());
        if (Starts(g_pendingMarkName, "Supine End")) {
            for (int i = 0; i < count; ++i)
                if (g_eventSlots[i].used && g_eventSlots[i].sample < s && Starts(g_eventSlots[i].name, "Sit Start")) {
                    AfxMessageBox("不能在坐位开始标记后面设置卧位结束标记！");
                    return;
                }
        } else if (Starts(g_pendingMarkName, "Sit Start")) {
            for (int i = 0; i < count; ++i)
                if (g_eventSlots[i].used && g_eventSlots[i].sample > s && Starts(g_eventSlots[i].name, "Supine End")) {
                    AfxMessageBox("不能在卧位结束标记标记前面设置坐位开始！");
                    return;
                }
        }
    }
    if (m_cloudView ? !inCloud : !inWave)
        return;
    m_markJustPlaced = 1;
    g_markRequested = 0;
    InsertEvent(g_pendingMarkName, s);
    {
        // The countdown bar of the render thread reads and clears these.
        std::lock_guard<std::recursive_mutex> lock(m_displayLock);
        g_lastPlacedMarkName = g_pendingMarkName;
        // The read position is stored, not the clicked sample, so the countdown runs its full
        // length even for a mark placed back in the visible past.
        g_lastPlacedMarkSample = m_readPos;
    }
    // The new mark may be one of the two baselines, so the offsets are worked out again after each
    // placement.
    ComputePostureOffsets();
}

void CDrawDlg::RedrawFrozenPanes()
{
    if (m_displayStarted)
        return;
    std::lock_guard<std::recursive_mutex> lock(m_displayLock);
    if (!m_cloudView && m_pWavePane) {
        m_pWavePane->Draw(&g_liveWave.dc, m_frozenEndSample, m_scrollPos, std::max((int)m_visibleSpan, 1));
        BlitToControl(IDC_LIVE_WAVE, g_liveWave, 0, 0, m_viewRect.right, m_viewRect.Height());
    } else {
        DrawFrozenCloud();
    }
}

// Works on the sample that HitTestMark stored before it opened the menu. The slot stays where it
// is and is just flagged unused, so the slot numbers held in m_eventsByName remain valid.
void CDrawDlg::OnDeleteMark()
{
    if (ShowMessageBox(this, "确定要删除此标记吗？删除后不可恢复", "提示", MB_YESNO | MB_DEFBUTTON2) != IDYES)
        return;
    const int count = std::min(g_eventCount, (int)g_eventSlots.size());
    for (int i = 0; i < count; ++i)
        if (g_eventSlots[i].used && g_eventSlots[i].sample == m_hitMarkSample) {
            g_eventSlots[i].used = 0;
            break;
        }
    RedrawFrozenPanes();
}

void CDrawDlg::OnDeleteAllMarks()
{
    if (ShowMessageBox(this, "确定要删除所有标记吗？删除后不可恢复！", "提示", MB_YESNO | MB_DEFBUTTON2) != IDYES)
        return;
    const int count = std::min(g_eventCount, (int)g_eventSlots.size());
    for (int i = 0; i < count; ++i)
        g_eventSlots[i].used = 0;
    RedrawFrozenPanes();
}

// Compares the mean of 100 samples (5 s) from the newest Sit Start with the mean of 100 from the
// lying mark, and takes the difference off the displayed values. A seated mean of 30 and a lying
// mean of 10 give an offset of 20, so a stored 45 is shown as 25.
void CDrawDlg::ComputePostureOffsets()
{
    if (!Esophageal2021())
        return;
    int seated[100] = {}, lying[100] = {};
    // Clearing comes before the early returns, so a missing mark or a seated stretch that is still
    // too short leaves no old offset behind.
    std::fill(std::begin(g_waterPressureDiff), std::end(g_waterPressureDiff), 0);
    const int N = m_readPos;
    const int sit = NewestEvent("Sit Start", true, g_eventCount);
    if (sit < 0)
        return;
    const int S = g_eventSlots[sit].sample;
    const int n = std::clamp(N - S, 0, 100);
    const int channels = std::clamp(g_pressureSensorCount, 0, std::min(100, kStoreChannels));
    auto baseline = [&](int from, int* out) {
        for (int ch = 0; ch < channels; ++ch) {
            long long sum = 0;
            for (int k = from; k < from + n && k < kStoreSamples; ++k)
                if (k >= 0)
                    sum += g_pressureStore[ch][k];
            // The fixed divisor fits because the means are used only once S + 100 < N, when n has
            // reached its full 100.
            out[ch] = (int)(sum / 100);
        }
    };
    baseline(S, seated);
    int lyingSlot = NewestEvent("Supine End", true, g_eventCount);
    // The limit is a slot number, so this fallback takes the last Rest Pressure inserted before
    // the Sit Start.
    if (lyingSlot < 0)
        lyingSlot = NewestEvent("Rest Pressure", false, sit);
    if (lyingSlot < 0)
        return;
    baseline(g_eventSlots[lyingSlot].sample, lying);
    if (S + 100 >= N)
        return;
    for (int ch = 0; ch < 100; ++ch)
        g_waterPressureDiff[ch] = seated[ch] - lying[ch];
    std::lock_guard<std::recursive_mutex> lock(m_displayLock);
    for (int ch = 0; ch < channels && ch < (int)m_displayBuffers.size(); ++ch) {
        std::vector<int>& buffer = m_displayBuffers[ch];
        // The values are recomputed from the raw store, so repeated calls do not subtract the
        // offset twice. Samples up to the end of the seated baseline keep their raw value, and
        // just the last m_imageWidth samples are rewritten.
        for (int k = std::max(0, N - m_imageWidth); k <= N - 2 && k < (int)buffer.size(); ++k)
            buffer[k] = k < S + 100 ? g_pressureStore[ch][k] : g_pressureStore[ch][k] - g_waterPressureDiff[ch];
    }
    if (m_pScrollCloud)
        m_pScrollCloud->Interpolate(N, true);
}
