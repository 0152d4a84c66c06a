// Contraction items per channel and the chains of items that make propagated contractions.
#include "analysis/engine/ColonDetection.h"

#include <algorithm>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/engine/ColonResults.h"
#include "analysis/studyfile/ColonBaseline.h"
#include "analysis/studyfile/StudyModel.h"

namespace {

// Samples per second. The sample counts below convert with it: 400 samples are 20 s and 200 are 10
// s.
const int kRate = 20;
const int kItemWindow = 400;
const int kFlankSearch = 200;
const int kMaxOnsets = 10000;
const int kMaxPeakGap = 200;
const int kSamplesPerChannel = 100;  // window per channel of a chain
const float kHighLevel = 75.0f;
const float kLowLevel = 5.0f;
// A flank minimum must lie more than this below the peak, so a high item peaking at 90 needs one
// under 55 on both sides.
const float kHighMargin = 35.0f;
const float kLowMargin = 2.0f;

int Channels()
{
    return std::min(g_pressureSensorCount, (int)g_pressureVectors.size());
}

// Sample index of a local minimum more than margin below the peak, walking from the peak
// towards step (-1 back, +1 forward); -1 when none.
int FlankMinimum(const std::vector<int>& x, int peakSample, float peak, float margin, int step, int samples)
{
    // Returns the qualifying minimum nearest to the peak, not the deepest one. The index limits
    // keep both compared neighbours inside the samples, and equal neighbours count, so a flat
    // stretch can qualify.
    for (int d = 1; d <= kFlankSearch; ++d) {
        const int k = peakSample + step * d;
        if (step < 0 ? k < 2 : k >= samples - 2)
            break;
        if (x[k + step] >= x[k] && x[k + 2 * step] >= x[k] && x[k] < peak - margin)
            return k;
    }
    return -1;
}

// One scan of a channel for the high (above 75 mmHg) or the low (5 to 75 mmHg) items.
void ScanChannel(int c, bool high, std::vector<CCOLChannelProperty>& items)
{
    const std::vector<int>& x = g_pressureVectors[c];
    const int samples = std::min(g_sampleCount, (int)x.size());
    const float margin = high ? kHighMargin : kLowMargin;
    int t = 0;
    while (t < samples) {
        if (high ? x[t] <= kHighLevel : x[t] < kLowLevel || x[t] > kHighLevel) {
            ++t;
            continue;
        }
        // The peak is the highest sample in the window from t, the first one if several are equal.
        // In the low scan a window that rises above 75 is rejected by inRange.
        const int end = std::min(t + kItemWindow, samples - 1);
        int peakSample = t;
        float peak = 0;
        for (int k = t; k <= end; ++k)
            if (x[k] > peak) {
                peak = (float)x[k];
                peakSample = k;
            }
        const bool inRange = high || (peak >= kLowLevel && peak <= kHighLevel);
        const int onset = inRange ? FlankMinimum(x, peakSample, peak, margin, -1, samples) : -1;
        const int finish = onset >= 0 ? FlankMinimum(x, peakSample, peak, margin, 1, samples) : -1;
        if (finish < 0) {
            // Resumes after the rejected peak: t = 100 with a peak at 160 continues at 161. The
            // step is at least one sample, so the loop ends.
            t = std::max(t, peakSample) + 1;
            continue;
        }
        // A later peak can walk back to the same minimum as the item before it; that onset is
        // stored once.
        if (items.empty() || items.back().m_onsetSample != onset) {
            CCOLChannelProperty item;
            item.m_baseline = item.m_baselineCopy = (float)x[onset];
            item.m_peak = peak;
            item.m_peakSample = peakSample;
            item.m_onsetSample = onset;
            item.m_durationSamples = (float)(finish - onset);
            item.m_channel = c;
            items.push_back(item);
        }
        t = finish + 1;
    }
}

int ItemEnd(const CCOLChannelProperty& item)
{
    return item.m_onsetSample + (int)item.m_durationSamples;
}

// The first item of a channel that starts at or after t and ends by windowEnd.
const CCOLChannelProperty* ItemInWindow(const std::vector<CCOLChannelProperty>& items, int t, int windowEnd)
{
    // Returns the first match in list order, so each channel offers one candidate per chain.
    for (const CCOLChannelProperty& item : items)
        if (item.m_onsetSample >= t && ItemEnd(item) <= windowEnd)
            return &item;
    return nullptr;
}

struct colonchain {
    int count = 0;
    int end = 0;  // end of the last item
};

// The chain of items along the channels that starts at t.
colonchain FollowChain(const std::vector<std::vector<CCOLChannelProperty>>& items, int t, int windowEnd, int needed)
{
    colonchain chain;
    const CCOLChannelProperty* previous = nullptr;
    int previousChannel = -2;
    for (int c = 0; c < (int)items.size(); ++c) {
        const CCOLChannelProperty* item = ItemInWindow(items[c], t, windowEnd);
        if (!item) {
            // A channel without an item breaks a chain that is still too short. One that is long
            // enough survives, and the next item found ends the loop because its channel is no
            // longer adjacent.
            if (chain.count < needed) {
                chain = colonchain();
                previous = nullptr;
            }
            continue;
        }
        // Propagation means the adjacent next channel with both a later onset and a later peak.
        // With needed = 3, such items in channels 2, 3 and 4 give a count of 3.
        const bool follows = previous && c == previousChannel + 1 && item->m_peakSample > previous->m_peakSample &&
                             item->m_onsetSample > previous->m_onsetSample;
        if (follows && item->m_peakSample - previous->m_peakSample <= kMaxPeakGap) {
            ++chain.count;
        } else if (chain.count >= needed) {
            break;
        } else {
            // The item does not continue the chain, so it becomes the first of a new one.
            chain.count = 1;
        }
        chain.end = ItemEnd(*item);
        previous = item;
        previousChannel = c;
    }
    return chain;
}

}  // namespace

int CColonDetection::CountMarksOfKind(CString kind)
{
    int count = 0;
    CString text;
    for (const markitem& mark : g_marks) {
        if (!mark.m_annotations.empty())
            text = mark.m_annotations.back().m_kind;
        if (text == kind)
            ++count;
    }
    return count;
}

void CColonDetection::BuildColonChannelProperties()
{
    if (g_testType != "结肠测压")
        return;
    const int channels = Channels();
    // Fresh lists on every call, so a repeated run does not add the same items twice.
    g_colHighItems.assign(std::max(channels, 0), {});
    g_colLowItems.assign(std::max(channels, 0), {});
    for (int c = 0; c < channels; ++c) {
        ScanChannel(c, true, g_colHighItems[c]);
        ScanChannel(c, false, g_colLowItems[c]);
    }
}

void CColonDetection::DetectHapcs()
{
    Detect(g_colHighItems, "HAPCs", true);
}

void CColonDetection::DetectLapcs()
{
    Detect(g_colLowItems, "LAPCs", false);
}

void CColonDetection::Detect(const std::vector<std::vector<CCOLChannelProperty>>& items, const char* kind, bool high)
{
    std::vector<int> onsets;
    for (const std::vector<CCOLChannelProperty>& channel : items)
        for (const CCOLChannelProperty& item : channel)
            if ((int)onsets.size() < kMaxOnsets)
                onsets.push_back(item.m_onsetSample);
    // Sorted over all channels, so chains are tried in order of time and the skip below works.
    std::sort(onsets.begin(), onsets.end());

    const int needed = ColonBaselineValue(high ? g_analysisSetup.hapcChannels : g_analysisSetup.lapcChannels);
    const int distance = ColonBaselineValue(g_analysisSetup.hapcDistance);
    const int speed = ColonBaselineValue(g_analysisSetup.lapcSpeed);
    const int limit = std::min(g_markLimit, (int)kColonMarkRecordCount);
    int t = -1;
    for (int onset : onsets) {
        if ((int)g_marks.size() >= limit)
            break;
        // Skips repeated onsets and those inside a contraction already found, since t then stands
        // at its window end. After a failed try t is only this onset, so the next later one is
        // still tested.
        if (onset <= t)
            continue;
        t = onset;
        // The window grows with the channels: 8 channels allow 800 samples, or 40 s.
        const int windowEnd = t + kSamplesPerChannel * (int)items.size();
        const colonchain chain = FollowChain(items, t, windowEnd, needed);
        // Whole seconds, so a high chain of 210 samples counts as 10 and fails the test for more
        // than 10, while 220 passes. Each channel counts as 5 cm: a low chain of 4 channels in 8 s
        // has 4 * 5 * 10 / 8 = 25 mm/s.
        const int seconds = (chain.end - t) / kRate;
        if (chain.count < needed || chain.count < 1)
            continue;
        // A contraction of no measurable duration has no speed to test.
        const bool found = high ? chain.count * 5 >= distance && seconds > 10
                                : seconds > 0 && chain.count * 5 * 10 / seconds > speed;
        if (!found)
            continue;
        AddContractionMark(t, chain.end, kind);
        t = windowEnd;
    }
}

void CColonDetection::AddContractionMark(int start, int end, const char* kind)
{
    const int marks = std::min((int)g_marks.size(), (int)kColonMarkRecordCount);
    // A contraction already recorded with this kind and start is not added again, so detection can
    // be repeated.
    for (int i = 0; i < marks; ++i)
        if (g_colResults[i].m_kind == kind && g_colResults[i].m_windowStart == start)
            return;
    markstruct entry;
    entry.m_sample = start;
    entry.m_seconds = start / kRate;
    entry.m_kind = kind;
    entry.m_labelWidth = 44;
    entry.m_labelHeight = 16;
    // Counted before the entry is added, so the first mark of a kind gets 1.
    entry.m_ordinal = CountMarksOfKind(kind) + 1;

    int index = -1;
    // A mark already at this sample is reused; the new annotation goes last and so decides its
    // kind.
    for (int i = 0; i < (int)g_marks.size() && index < 0; ++i)
        if (g_marks[i].m_sample == start)
            index = i;
    if (index < 0) {
        markitem mark;
        mark.m_inUse = 1;
        mark.m_sample = start;
        g_marks.push_back(mark);
        index = (int)g_marks.size() - 1;
    }
    // Taken only after the possible push_back, which can move the marks and invalidate earlier
    // references.
    markitem& mark = g_marks[index];
    entry.m_index = (int)mark.m_annotations.size();
    mark.m_annotations.push_back(entry);
    mark.m_annotationCount = (int)mark.m_annotations.size();
    // Marks beyond the record table keep their annotation but have no record to fill.
    if (index >= kColonMarkRecordCount)
        return;
    CCOLProperty& record = g_colResults[index];
    // Clears what a reused mark's record held before the contraction is written.
    record = CCOLProperty();
    record.m_kind = kind;
    record.m_included = true;
    record.m_windowStart = start;
    record.m_windowLength = end - start;
}
