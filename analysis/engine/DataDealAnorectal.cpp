// Anorectal analysis of all marks: rest window, sensation and RAIR, push and squeeze
// measures per mark and their summaries, cough response.
#include <algorithm>
#include <vector>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/engine/AnoSummary.h"
#include "analysis/engine/AnorectalChannels.h"
#include "analysis/engine/DataDeal.h"
#include "analysis/engine/anoparaitem.h"
#include "platform/ui/MessageBox.h"

using namespace anorectal;

namespace {

// Mean, largest and smallest of a series; the first value starts both bounds.
struct Spread {
    double sum = 0;
    float largest = 0;
    float smallest = 0;
    int count = 0;

    void Add(float v)
    {
        // The first value has to replace the initial zeros: for -3 and -7 the largest must be -3,
        // not 0.
        largest = count == 0 ? v : std::max(largest, v);
        smallest = count == 0 ? v : std::min(smallest, v);
        sum += v;
        ++count;
    }
    float Mean() const { return count > 0 ? (float)(sum / count) : 0.0f; }
    void Bounds(float& maximum, float& minimum) const
    {
        maximum = largest;
        minimum = smallest;
    }
    void Store(float& mean, float& maximum, float& minimum) const
    {
        mean = Mean();
        Bounds(maximum, minimum);
    }
};

// Selects the marks that get event measurements: included pushes and squeezes.
bool IsEvent(const CANOProperty& r)
{
    return r.m_included && (r.m_kind == "Defecation" || r.m_kind == "Contraction");
}

// Rest window from the first "Rest Pressure" record, else from the first push or squeeze.
void LocateRest(CDataDeal& deal, int markCount)
{
    for (int i = 0; i < markCount; ++i) {
        const CANOProperty& r = g_anoResults[i];
        if (r.m_included && r.m_kind == "Rest Pressure") {
            // The first included rest mark ends the search even when its window start is not
            // positive; the push or squeeze fallback is then not tried.
            if (r.m_windowStart > 0)
                deal.LocateSphincter(r.m_windowStart, r.m_windowStart + r.m_windowLength, true);
            return;
        }
    }
    for (int i = 0; i < markCount; ++i) {
        const CANOProperty& r = g_anoResults[i];
        if (IsEvent(r)) {
            // A push or squeeze has no rest window of its own, so just its mark sample is passed,
            // with false telling LocateSphincter that it does not come from a rest mark.
            if (r.m_markSample > 0)
                deal.LocateSphincter(r.m_markSample, 0, false);
            return;
        }
    }
}

void RaiseTo(int& volume, int candidate)
{
    volume = std::max(volume, candidate);
}

void MeasureSensationAndRair(CDataDeal& deal, int markCount)
{
    // The -1 means that no such sensation was marked, and the diagnosis texts test for it.
    // Resetting here keeps volumes of an earlier analysis from surviving, since RaiseTo can only
    // increase them. A g_rairMinVolume of 0 stands for no reflex seen.
    g_firstSensationVolume = g_urgeVolume = g_urgencyVolume = g_maxToleratedVolume = -1;
    g_rairMarkFound = g_rairPresent = false;
    g_rairMinVolume = 0;
    for (int i = 0; i < markCount; ++i) {
        CANOProperty& r = g_anoResults[i];
        if (r.m_included && r.m_kind == "RAIR" && r.m_excluded == 0) {
            g_rairMarkFound = true;
            // The test also keeps the smallest volume that showed the reflex.
            if (deal.AnalyzeSphincterWindow(r.m_markSample, r.m_volume, r.m_kind))
                g_rairPresent = true;
        }
        if (r.m_included) {
            if (r.m_kind == "Sensation1")
                RaiseTo(g_firstSensationVolume, r.m_volume);
            else if (r.m_kind == "Sensation2")
                RaiseTo(g_urgeVolume, r.m_volume);
            else if (r.m_kind == "Sensation3")
                RaiseTo(g_urgencyVolume, r.m_volume);
            else if (r.m_kind == "Sensation4")
                RaiseTo(g_maxToleratedVolume, r.m_volume);
        }
        // Comes after the volume update because the calculation takes the largest tolerated volume
        // found so far. With several such marks the last result stays.
        if (r.m_kind == "Sensation4")
            g_rectalCompliance = deal.CalcRectalPressure(r.m_windowStart, r.m_windowStart + r.m_windowLength,
                                                         (float)g_maxToleratedVolume);
    }
}

// Per-channel pressures before and during a push or squeeze, at label indices.
void MeasureEventWindow(CDataDeal& deal, int i, int markCount, int n)
{
    CANOProperty& r = g_anoResults[i];
    // Rest is averaged over the 60 samples from 80 to 20 before the mark, leaving a gap of one
    // second before the event. A mark at sample 500 uses 420 to 480.
    const int a = r.m_markSample - 80;
    const int b = r.m_markSample - 20;
    // A mark too close to the start of the recording has no full rest window, and its per-channel
    // values are left as they were.
    if (a < 0)
        return;
    for (int j = 0; j < n; ++j) {
        r.m_restPressure[j] = LabelMean(j, a, b);
        r.m_baseline[j] = deal.CalcWindowStatistics(b, a, DataChannel(j));
    }
    const int s = r.m_markSample;
    const int e = s + r.m_windowLength;
    // A following "Relax" mark receives the end of this event, provided that the event has a
    // length. The index test keeps the access within the analysed marks.
    if (i + 1 < markCount && g_anoResults[i + 1].m_kind == "Relax" && e - s > 0)
        g_anoResults[i + 1].m_closedEventEnd = e;
    for (int j = 0; j < n; ++j) {
        r.m_meanPressure[j] = LabelMean(j, s, e);
        r.m_maxPressure[j] = WindowMax(DataChannel(j), s, e, 0.0f);
        r.m_pressureIncrease[j] = r.m_meanPressure[j] - r.m_restPressure[j];
        r.m_eventStart[j] = s;
        // Integer division gives whole seconds: 110 samples are stored as 5, not 5.5.
        r.m_duration[j] = (float)((e - s) / 20);
    }
}

// The values index the classCount array, so they must stay 0 to 2 and match its size.
enum PushClass { kParadoxical, kDecrease, kUnchanged };

// Takes the rectal channel with the highest mean during the push and the sphincter channel with
// the highest rest pressure, then classifies the sphincter's response. Rest 60 and push 40 give a
// change of -20, a relaxation of 33.3 percent and the class kDecrease. With a rectal pressure of
// 50, the gradient is 10 and the index 50 / 40 = 1.25. MeasureEventWindow must have filled the
// rest and mean arrays before.
PushClass MeasurePush(CANOProperty& r, int n)
{
    float rectalReference = 0, rectalBest = 0, sphincterReference = 0, sphincterPush = 0;
    int rectal = 0, sphincter = 0;
    for (int j = 0; j < n; ++j) {
        if (IsLabel(j, kRectum)) {
            // The highest rest pressure is taken over all rectal channels, independently of which
            // one is strongest during the push, so the increase can compare two different
            // channels.
            rectalReference = std::max(rectalReference, r.m_restPressure[j]);
            if (r.m_meanPressure[j] > rectalBest) {
                rectalBest = r.m_meanPressure[j];
                rectal = j;
            }
        } else if (IsLabel(j, kSphincter)) {
            if (r.m_restPressure[j] > sphincterReference) {
                sphincterReference = r.m_restPressure[j];
                sphincter = j;
            }
            // The highest push pressure may also come from another sphincter channel than the rest
            // reference.
            sphincterPush = std::max(sphincterPush, r.m_meanPressure[j]);
        }
    }
    const float sphincterRest = r.m_restPressure[sphincter];
    r.m_sphincterEventPressure = sphincterPush;
    r.m_sphincterChannel = sphincter;
    r.m_rectalChannel = rectal;
    r.m_rectalReference = rectalReference;
    r.m_rectalEventPressure = r.m_meanPressure[rectal];
    r.m_rectalIncrease = r.m_rectalEventPressure - rectalReference;
    r.m_sphincterReference = sphincterReference;
    r.m_sphincterChange = sphincterPush - sphincterRest;
    // A channel without rest pressure has no fall to measure.
    r.m_relaxationPercent = sphincterRest != 0 ? (sphincterRest - sphincterPush) * 100 / sphincterRest : 0.0f;
    // A sphincter that tightens gives a negative percentage, which counts as no relaxation: rest
    // 40 and push 60 give -50, stored as 0.
    if (r.m_relaxationPercent <= 0)
        r.m_relaxationPercent = 0;
    r.m_rectoanalGradient = r.m_rectalEventPressure - sphincterPush;
    // The ratio needs positive sphincter pressures; otherwise the fixed value 1.5 stands in and
    // enters the mean of the summary.
    r.m_defecationIndex = r.m_meanPressure[sphincter] > 0 && sphincterPush > 0
                              ? r.m_meanPressure[rectal] / sphincterPush
                              : 1.5f;
    // A change within 5 either way, both limits included, counts as unchanged.
    if (r.m_sphincterChange > 5.0f)
        return kParadoxical;
    if (r.m_sphincterChange < -5.0f)
        return kDecrease;
    return kUnchanged;
}

void MeasureSqueeze(CANOProperty& r, int n)
{
    // Chooses channels much as MeasurePush does, but two result fields differ in meaning. For a
    // squeeze, m_rectalReference and m_sphincterReference hold pressures during the event, while
    // for a push they hold rest pressures. Code reading these fields must look at m_kind first.
    float rectalMean = 0, sphincterRest = 0;
    int rectal = 0, sphincter = 0;
    for (int j = 0; j < n; ++j) {
        if (IsLabel(j, kRectum) && r.m_meanPressure[j] > rectalMean) {
            rectalMean = r.m_meanPressure[j];
            rectal = j;
        } else if (IsLabel(j, kSphincter) && r.m_restPressure[j] > sphincterRest) {
            sphincterRest = r.m_restPressure[j];
            sphincter = j;
        }
    }
    r.m_sphincterChannel = sphincter;
    r.m_rectalChannel = rectal;
    r.m_rectalReference = rectalMean;
    r.m_sphincterReference = r.m_meanPressure[sphincter];
    r.m_sphincterChange = r.m_sphincterReference - r.m_restPressure[sphincter];
}

// Returns the number of pushes summarised.
int SummarizePushes(int markCount, const int classCount[3])
{
    // The flag is cleared first and set again after all values are stored. Without pushes the old
    // figures stay in the globals, but are marked as not valid.
    g_analysisSetup.pushResultsValid = false;
    const int t = classCount[kParadoxical] + classCount[kDecrease] + classCount[kUnchanged];
    if (t == 0)
        return 0;
    g_pushParadoxPercent = (float)classCount[kParadoxical] / t * 100;
    g_pushDecreasePercent = (float)classCount[kDecrease] / t * 100;
    // Taken as the remainder so that the three shares add up to 100: with 1 paradoxical and 2
    // decreasing of 4 pushes, 25 and 50 leave 25.
    g_pushUnchangedPercent = 100 - g_pushParadoxPercent - g_pushDecreasePercent;

    Spread sphincterChange, rectalIncrease, pressure, relaxation, index, gradient;
    for (int i = 0; i < markCount; ++i) {
        const CANOProperty& r = g_anoResults[i];
        // Selects the same marks that were counted into classCount, so the means cover exactly t
        // pushes.
        if (!r.m_included || r.m_kind != "Defecation")
            continue;
        sphincterChange.Add(r.m_sphincterChange);
        rectalIncrease.Add(r.m_rectalIncrease);
        pressure.Add(r.m_sphincterEventPressure);
        relaxation.Add(r.m_relaxationPercent);
        index.Add(r.m_defecationIndex);
        gradient.Add(r.m_rectoanalGradient);
    }
    sphincterChange.Store(g_pushSphincterIncrease, g_pushSphincterIncreaseMax, g_pushSphincterIncreaseMin);
    rectalIncrease.Store(g_pushRectalIncrease, g_pushRectalIncreaseMax, g_pushRectalIncreaseMin);
    g_pushSphincterPressure = pressure.Mean();
    g_pushRelaxationPercent = relaxation.Mean();
    g_pushDefecationIndex = index.Mean();
    g_pushRectoanalGradient = gradient.Mean();
    g_analysisSetup.pushResultsValid = true;
    return t;
}

// Returns the number of squeezes summarised.
int SummarizeSqueezes(CDataDeal& deal, int markCount)
{
    Spread maxPressure, sphincterPressure, increase, channelIncrease, duration;
    for (int i = 0; i < markCount; ++i) {
        CANOProperty& r = g_anoResults[i];
        if (!r.m_included || r.m_kind != "Contraction")
            continue;
        // The address of m_sphincterChannel is passed along, so the index must be read after this
        // call, as c does below.
        r.m_squeezeMaxPressure = deal.MaxSphincterChannel(r.m_meanPressure, &r.m_sphincterChannel);
        r.m_squeezeIncrease = deal.MaxSphincterChannel2(r.m_meanPressure, r.m_restPressure);
        // Keeps fractions of a second, unlike m_duration: 110 samples give 5.5 here.
        r.m_squeezeDuration = deal.SamplesToSeconds(0, r.m_windowStart, r.m_windowStart + r.m_windowLength);
        const int c = r.m_sphincterChannel;
        maxPressure.Add(r.m_squeezeMaxPressure);
        sphincterPressure.Add(r.m_meanPressure[c]);
        increase.Add(r.m_squeezeIncrease);
        channelIncrease.Add(r.m_meanPressure[c] - r.m_restPressure[c]);
        duration.Add(r.m_squeezeDuration);
    }
    g_analysisSetup.squeezeResultsValid = maxPressure.count > 0;
    if (maxPressure.count == 0)
        return 0;
    g_squeezeMaxPressure = maxPressure.Mean();
    // The bounds come from the mean pressure of the chosen channel, while the mean above comes
    // from the values of MaxSphincterChannel; the increase below is split the same way between two
    // series.
    sphincterPressure.Bounds(g_squeezeMaxPressureMax, g_squeezeMaxPressureMin);
    g_squeezeSphincterIncrease = increase.Mean();
    channelIncrease.Bounds(g_squeezeIncreaseMax, g_squeezeIncreaseMin);
    duration.Store(g_squeezeDuration, g_squeezeDurationMax, g_squeezeDurationMin);
    return maxPressure.count;
}

void FindRapidDistension(int markCount)
{
    g_rapidDistensionVolume = 0;
    // The flag lets the first volume replace the initial 0, which would otherwise win every
    // minimum. Volumes 40 and 20 give 20, and 0 remains when no mark qualifies.
    bool found = false;
    for (int i = 0; i < markCount; ++i) {
        const CANOProperty& r = g_anoResults[i];
        if (r.m_included && r.m_kind == "RAIR" && r.m_excluded == 0 && r.m_sensationAnswer == 1) {
            g_rapidDistensionVolume = found ? std::min(g_rapidDistensionVolume, r.m_volume) : r.m_volume;
            found = true;
        }
    }
}

}  // namespace

// Runs the whole anorectal analysis and leaves its results in the mark records and the summary
// globals. False means too many channels or, in age mode 1, a missing push or squeeze; in the
// second case the summaries are already stored, but the cough step is skipped.
bool CDataDeal::AnalyzeAnorectalMarks(int markCount)
{
    // The per-channel arrays of the records hold 36 channels.
    if (g_pressureSensorCount > kMaxAnalysisChannels) {
        AfxMessageBox("测压通道超过本设备限制,请联系厂商");
        return false;
    }
    markCount = std::clamp(markCount, 0, (int)kMarkRecordCount);
    const int n = Channels();

    LocateRest(*this, markCount);
    MeasureSensationAndRair(*this, markCount);

    int classCount[3] = {0, 0, 0};
    for (int i = 0; i < markCount; ++i) {
        CANOProperty& r = g_anoResults[i];
        if (!IsEvent(r))
            continue;
        // Must come before MeasurePush and MeasureSqueeze, which read the per-channel arrays
        // filled here. The summaries in turn read the per-mark fields, so they wait until the loop
        // is done.
        MeasureEventWindow(*this, i, markCount, n);
        if (r.m_kind == "Defecation")
            ++classCount[MeasurePush(r, n)];
        else
            MeasureSqueeze(r, n);
    }
    const int pushes = SummarizePushes(markCount, classCount);
    const int squeezes = SummarizeSqueezes(*this, markCount);
    FindRapidDistension(markCount);

    // Other age modes accept missing events; the result flags then tell the numbered diagnosis
    // which items to leave out.
    if (g_analysisSetup.ageMode == 1 && (pushes == 0 || squeezes == 0)) {
        if (pushes == 0 && squeezes == 0)
            AfxMessageBox("未发现排便和提肛收缩标记", MB_OK);
        else if (pushes == 0)
            AfxMessageBox("未发现排便标记", MB_OK);
        else
            AfxMessageBox("未发现提肛收缩标记", MB_OK);
        return false;
    }
    if (g_coughEnabled)
        g_coughPressure = AnalyzeCough();
    return true;
}

// Averages the highest sphincter pressure of each usable cough window. Without marks it returns 0;
// with marks but no usable cough it returns -255, which the numbered diagnosis shows as no cough.
float CDataDeal::AnalyzeCough()
{
    if (g_marks.empty())
        return 0;
    const int marks = std::min((int)g_marks.size(), (int)kMarkRecordCount);
    double sum = 0;
    int count = 0;
    for (int i = 0; i < marks; ++i) {
        const CANOProperty& r = g_anoResults[i];
        if (!swallow::KindIs(r.m_kind, "Cough"))
            continue;
        const int start = r.m_windowStart;
        const int end = r.m_windowStart + r.m_windowLength;
        const int j = (int)StrongestSphincterChannel(start, end);
        // Without a sphincter label, or without samples in the window, there is no peak.
        const int c = DataChannel(j);
        int a = start, b = end;
        swallow::ClampWindow(c, a, b);
        if (j < 0 || b <= a)
            continue;
        // Each window contributes one peak with equal weight, whatever its length: peaks of 60 and
        // 80 give 70.
        sum += WindowMax(c, a, b, -1000.0f);
        ++count;
    }
    return count > 0 ? (float)(sum / count) : -255.0f;
}
