/*
 * Turns landmark depths into catheter positions, labels the regions by position, and provides
 * sample-window helpers for baseline, extremes and duration. The lookups end in ChannelAtDepth,
 * and the two labelling methods use its results as borders between regions. CorrectBodyBaseline
 * reads those labels, so they must be in place before it runs. Depths, labels and samples are
 * shared global state; the methods here keep nothing in the instance.
 */
#include "analysis/engine/DataDeal.h"

#include <algorithm>
#include <vector>

#include "analysis/engine/ConditionedSamples.h"
#include "analysis/studyfile/DisplayAxis.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/ui/MessageBox.h"

namespace {

int PositionCount() {
    return std::clamp(g_pressureSensorCount, 0, kMaxSensorLabels);
}

float DepthOfPosition(int p, int n) {
    int entry = n - 1 - p;
    return entry >= 0 && entry < kDisplayAxisEntries ? g_displayDepths[entry] : 0.0f;
}

bool HasLabel(const char* label, int n) {
    for (int p = 0; p < n; ++p)
        if (g_pressureSensorPositions[p] == label)
            return true;
    return false;
}

} // namespace

int CDataDeal::ChannelAtRegionLine(int, int mode, int markIndex) {
    if (markIndex < 0 || markIndex >= kMarkRecordCount)
        return 0;
    return ChannelAtDepth(g_eventRegions[markIndex].m_regionLines[CRegionProperty::kTransitionZone].m_depth, mode);
}

int CDataDeal::ChannelAtPip(int mode) {
    return ChannelAtDepth(g_pipPosition, mode);
}

// With depths 10, 12, 14 and depth 12, mode 0 returns 0 and mode 1 returns 2; for depth 13 they
// return 1 and 2. Mode 0 gives -1 when the first sensor already reaches the depth, so its result
// needs a check before it serves as an index.
int CDataDeal::ChannelAtDepth(float depth, int mode) {
    int n = PositionCount();
    for (int p = 0; p < n; ++p) {
        float d = DepthOfPosition(p, n);
        if (mode == 0) {
            if (d >= depth)
                return p - 1;
        } else if (d > depth) {
            return p;
        } else if (d == depth) {
            return p + 1;
        }
    }
    return 0;
}

int CDataDeal::LabelAnorectalChannels() {
    int a = ChannelAtDepth(g_lesUpperEdge, 1);
    int b = ChannelAtDepth(g_lesLowerEdge, 1);
    int n = PositionCount();
    // With depths 1 to 6 and edges at 2.5 and 4.5, a is 2 and b is 4: positions 0 and 1 become
    // rectum, 2 to 4 sphincter, and 5 lies outside the body.
    for (int p = 0; p < n; ++p) {
        if (p < a)
            g_pressureSensorPositions[p] = "直肠";
        else if (p <= b)
            g_pressureSensorPositions[p] = "括约肌";
        else
            g_pressureSensorPositions[p] = "体外";
    }
    return 1;
}

int CDataDeal::LabelColonChannels() {
    int a = ChannelAtDepth(g_uesLowerEdge, 0);
    int b = ChannelAtDepth(g_lesUpperEdge, 0);
    int c = ChannelAtDepth(g_lesLowerEdge, 0);
    int d = ChannelAtDepth(g_outerLandmarkDepth, 0);
    int n = PositionCount();
    // The borders are inclusive and tested from the shallowest on; positions beyond d keep the
    // label they had.
    for (int p = 0; p < n; ++p) {
        if (p <= a)
            g_pressureSensorPositions[p] = "升结肠";
        else if (p <= b)
            g_pressureSensorPositions[p] = "横结肠";
        else if (p <= c)
            g_pressureSensorPositions[p] = "降结肠";
        else if (p <= d)
            g_pressureSensorPositions[p] = "乙状结肠";
    }
    return 1;
}

bool CDataDeal::CorrectBodyBaseline(int markCount) {
    int n = PositionCount();
    if (!HasLabel("UES", n) || !HasLabel("食管体部", n) || !HasLabel("LES", n)) {
        AfxMessageBox("请调整UES、食管体部、LES位置后再分析");
        return false;
    }
    // Without marks there is no span to correct.
    if (markCount < 1 || g_sampleCount < 1)
        return false;
    markCount = std::min(markCount, (int)kMarkRecordCount);

    int last = g_sampleCount - 1;
    // The span reaches 200 samples, 10 seconds at 20 per second, beyond the first and the last
    // mark, cut to the recording.
    int start = std::clamp(g_esoResults[0].m_markSample - 200, 0, last);
    int end = std::clamp(g_esoResults[markCount - 1].m_markSample + 200, 0, last);
    if (end <= start)
        return true;

    std::vector<int> window;
    for (int p = 0; p < n; ++p) {
        if (g_pressureSensorPositions[p] != "食管体部")
            continue;
        int channel = n - 1 - p;
        if (conditioned::RowLength(channel) < end)
            continue;
        const std::vector<int>& samples = g_pressureVectors[channel];
        // The median needs sorted values, so a copy is sorted and the recording keeps its time
        // order.
        window.assign(samples.begin() + start, samples.begin() + end);
        std::sort(window.begin(), window.end());
        int median = window[window.size() / 2];
        if (median > 8)
            for (int s = start; s < end; ++s)
                conditioned::Shift(channel, s, -median);
    }
    return true;
}

// Searches [start, end) cut to the recorded samples; the earliest of equal peaks wins. With a bad
// channel or an empty range the result is -10000 and index stays untouched.
float CDataDeal::FindMaxInRange(int start, int end, int channel, int& index) {
    float maximum = -10000.0f;
    if (channel < 0 || channel >= (int)g_pressureVectors.size())
        return maximum;
    const std::vector<int>& samples = g_pressureVectors[channel];
    start = std::max(start, 0);
    end = std::min(end, (int)samples.size());
    for (int s = start; s < end; ++s) {
        if (samples[s] > maximum) {
            maximum = (float)samples[s];
            index = s;
        }
    }
    return maximum;
}

float CDataDeal::FindMinInRange(int start, int end, int channel, int& index) {
    float minimum = 20000.0f;
    if (channel < 0 || channel >= (int)g_pressureVectors.size())
        return minimum;
    const std::vector<int>& samples = g_pressureVectors[channel];
    start = std::max(start, 0);
    end = std::min(end, (int)samples.size());
    for (int s = start; s < end; ++s) {
        if (samples[s] < minimum) {
            minimum = (float)samples[s];
            index = s;
        }
    }
    return minimum;
}

// At 20 samples per second, 60 samples give 3.0; an empty or reversed range gives -1.
float CDataDeal::SamplesToSeconds(int, int start, int end) {
    return end > start ? (float)(end - start) / 20.0f : -1.0f;
}
