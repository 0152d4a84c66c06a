// Colonic contraction marks: propagation, classification, measures, reflexes and the lists
// of the colonic report.
#include <algorithm>
#include <climits>
#include <vector>

#include "analysis/engine/ColonResults.h"
#include "analysis/engine/DataDeal.h"
#include "analysis/engine/SwallowGeometry.h"
#include "analysis/studyfile/DisplayAxis.h"
#include "platform/ui/MessageBox.h"

namespace {

const int kRate = 20;
const int kPropagatedChannels = 6;
const float kHighPeak = 75.0f;
const float kLowPeak = 5.0f;
const int kBaselineSamples = 100;
const int kMorningReflexSeconds = 7200;
const int kMealReflexSeconds = 6000;

// Records that belong to marks of the study.
int ColonRecordCount()
{
    return std::min((int)g_marks.size(), (int)kColonMarkRecordCount);
}

int DataChannels()
{
    return std::clamp(g_pressureSensorCount, 0, (int)g_pressureVectors.size());
}

// The channel items of a contraction mark and the two counts of propagation.
struct colonscan {
    std::vector<CCOLChannelProperty> items;
    int propagated = 0;  // items in the list
    int high = 0;        // channels in a row with a high-amplitude peak
};

// A bound of a channel's contraction, walking from the peak towards last by step: every
// sample at most 1.2 x baseline moves the bound there, one at most the baseline also stops
// the walk; fallback when none qualifies.
int ContractionBound(int c, int from, int last, int step, float baseline, int fallback)
{
    const std::vector<int>& row = g_pressureVectors[c];
    int bound = fallback;
    for (int k = from; step < 0 ? k >= last : k <= last; k += step) {
        if (row[k] <= 1.2f * baseline) {
            bound = k;
            if (row[k] <= baseline)
                break;
        }
    }
    return bound;
}

// Scans the channels from the last one down over the window [s, e).
colonscan ScanChannels(CDataDeal& deal, int s, int e)
{
    colonscan scan;
    for (int c = DataChannels() - 1; c >= 0; --c) {
        const int rowEnd = swallow::RowLength(c);
        const float baseline = swallow::MeanOfWindow(c, std::max(s - kBaselineSamples, 0), s);
        int peakSample = std::max(s, 0);
        float peak = std::max(-1000.0f, deal.FindMaxInRange(s, std::min(e, rowEnd), c, peakSample));
        if (peak < kLowPeak || peak - baseline < kLowPeak) {
            if (scan.propagated >= kPropagatedChannels)
                break;
            scan.items.clear();
            scan.propagated = 0;
            continue;
        }
        if (peak >= kHighPeak)
            ++scan.high;
        else if (scan.high < kPropagatedChannels)
            scan.high = 0;

        const int onset = ContractionBound(c, peakSample, std::max(s + 1, 0), -1, baseline, s);
        const int end = ContractionBound(c, peakSample, std::min(e, rowEnd) - 1, 1, baseline, e);
        if (!scan.items.empty() && scan.items.back().m_onsetSample == onset)
            continue;
        scan.items.push_back({baseline, baseline, peak, peakSample, onset, (float)(end - onset), c});
        ++scan.propagated;
    }
    return scan;
}

// Sums and bounds over the items whose peak reaches the floor of the classification.
struct colonmeasures {
    float peakSum = 0;
    float maxPeak = 0;
    float minPeak = 1000;
    float areaSum = 0;  // mmHg s
    int start = 0;
    int end = 0;
    int firstChannel = 0;
    int lastChannel = 0;
};

colonmeasures Measure(const std::vector<CCOLChannelProperty>& items, float floor, int s, int e)
{
    colonmeasures m;
    m.start = e;
    m.end = s;
    for (size_t k = 0; k < items.size(); ++k) {
        const CCOLChannelProperty& item = items[k];
        if (item.m_peak < floor)
            continue;
        m.peakSum += item.m_peak;
        m.maxPeak = std::max(m.maxPeak, item.m_peak);
        m.minPeak = std::min(m.minPeak, item.m_peak);
        m.start = std::min(m.start, item.m_onsetSample);
        m.end = std::max(m.end, (int)(item.m_onsetSample + item.m_durationSamples));
        m.areaSum += item.m_peak * item.m_durationSamples / kRate;
        if (k == 0)
            m.firstChannel = item.m_channel;
        else if (k + 1 == items.size())
            m.lastChannel = item.m_channel;
    }
    return m;
}

// 101 after a "Get up" mark, 102 after an "Eat" mark, from the first such record before
// the contraction start; 0 when none.
int ReflexCode(int start)
{
    for (int j = 0; j < ColonRecordCount(); ++j) {
        const CCOLProperty& other = g_colResults[j];
        if (other.m_windowStart >= start)
            continue;
        const long long seconds = ((long long)start - other.m_windowStart) / kRate;
        if (other.m_kind == "Get up" && seconds < kMorningReflexSeconds)
            return 101;
        if (other.m_kind == "Eat" && seconds < kMealReflexSeconds)
            return 102;
    }
    return 0;
}

}  // namespace

CString CDataDeal::AnalyzeColonMark(int markIndex)
{
    if (markIndex < 0 || markIndex >= kColonMarkRecordCount)
        return CString();
    CCOLProperty& r = g_colResults[markIndex];
    if (!r.m_included || (r.m_kind != "HAPCs" && r.m_kind != "LAPCs"))
        return CString();

    const int s = r.m_windowStart;
    const int e = (int)std::min((long long)s + r.m_windowLength, (long long)INT_MAX);
    const colonscan scan = ScanChannels(*this, s, e);

    const bool hapc = scan.high >= kPropagatedChannels;
    const bool lapc = !hapc && scan.propagated >= kPropagatedChannels;
    const CString result = hapc ? CString("HAPCs") : lapc ? CString("LAPCs") : r.m_kind;
    const bool high = result == "HAPCs";
    if (!hapc && !lapc)
        r.m_resultCode = 103;
    else if (r.m_resultCode == 0 || r.m_resultCode == 103)
        r.m_resultCode = 100;

    const colonmeasures m = Measure(scan.items, high ? kHighPeak : kLowPeak, s, e);
    if (hapc) {
        const int reflex = ReflexCode(m.start);
        if (reflex != 0)
            r.m_resultCode = reflex;
    }

    // A mark that keeps its kind without propagating may have no channel to divide by.
    const int count = high ? scan.high : scan.propagated;
    const float spacing = g_displayDepths[0] - g_displayDepths[1];
    r.m_meanPeak = count > 0 ? m.peakSum / count : 0.0f;
    r.m_meanArea = count > 0 ? m.areaSum / count : 0.0f;
    r.m_propagationLength = count * spacing * 10.0f;
    if (r.m_kind != result) {
        AfxMessageBox(high ? "该标记经分析为非低幅蠕动，将自动切换成HAPCs" : "该标记经过分析为非高幅蠕动，将自动切换成LAPCs",
                      MB_OK);
        SwitchColonMarkKind(markIndex, result);
    }

    r.m_maxPeak = m.maxPeak;
    r.m_minPeak = m.minPeak;
    r.m_contractionStart = m.start;
    r.m_contractionEnd = m.end;
    r.m_durationSeconds = (int)(((long long)m.end - m.start) / kRate);
    r.m_firstChannel = m.firstChannel;
    r.m_lastChannel = m.lastChannel;
    r.m_velocity = r.m_durationSeconds > 0 ? r.m_propagationLength / r.m_durationSeconds : 0.0f;
    return result;
}

bool CDataDeal::AnalyzeColon(int markCount)
{
    if (markCount <= 0)
        return false;
    g_colHapcs.clear();
    g_colLapcs.clear();
    g_colMorningReflexes.clear();
    g_colGastrocolicReflexes.clear();
    for (int i = 0; i < std::min(markCount, (int)kColonMarkRecordCount); ++i) {
        const CCOLProperty& r = g_colResults[i];
        if (!r.m_included || r.m_resultCode == 0 || r.m_resultCode == 103)
            continue;
        if (r.m_kind == "HAPCs") {
            if (r.m_resultCode == 101)
                g_colMorningReflexes.push_back(r);
            else if (r.m_resultCode == 102)
                g_colGastrocolicReflexes.push_back(r);
            g_colHapcs.push_back(r);
        } else if (r.m_kind == "LAPCs") {
            g_colLapcs.push_back(r);
        }
    }
    return true;
}

void CDataDeal::SwitchColonMarkKind(int markIndex, const CString& kind)
{
    int highest = 0;
    for (const markitem& mark : g_marks)
        for (const markstruct& entry : mark.m_annotations)
            if (entry.m_kind == kind)
                highest = std::max(highest, entry.m_ordinal);
    // The last entry names the mark; earlier entries keep their own kinds.
    if (markIndex >= 0 && markIndex < (int)g_marks.size() && !g_marks[markIndex].m_annotations.empty()) {
        markstruct& entry = g_marks[markIndex].m_annotations.back();
        entry.m_kind = kind;
        entry.m_ordinal = highest + 1;
    }
    if (markIndex >= 0 && markIndex < kColonMarkRecordCount)
        g_colResults[markIndex].m_kind = kind;
}

// The kinds of the records are not consulted.
bool CDataDeal::CheckOddiAnnotationMarks(int n)
{
    return n >= 1;
}

bool CDataDeal::CheckDuodenalAnnotationMarks(int n)
{
    return n >= 1;
}
