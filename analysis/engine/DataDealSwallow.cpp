// Per-channel contraction measurements and per-swallow metrics of one oesophageal swallow.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "analysis/engine/DataDeal.h"
#include "analysis/engine/Statistics.h"
#include "analysis/engine/SwallowGeometry.h"
#include "platform/ui/MessageBox.h"

using namespace swallow;

namespace {

// Samples per second. The fixed sample counts below follow from it: 20 are 1 s, 60 are 3 s, 100
// are 5 s and 200 are 10 s, so they have to change together with this rate.
const int kRate = 20;
const float kContracted = 20.0f;

// Contraction bounds around a peak: the walk goes on while the pressure stays above 10 %
// of the peak, above the threshold (30 % of the way from the rest level) and above 10 mmHg;
// the walks also need a flank steeper than 2.85 mmHg per 5 samples.
bool InContraction(int c, int t, float peak, float threshold)
{
    const int x = Sample(c, t);
    return x > 0.1f * peak && x > threshold && x > 10;
}

// The body positions of a mark: how many, how many whose channel's amplitude passes the
// test, and the last one (-1 without body positions).
template <class Test>
void CountBody(int markIndex, Test strong, int& body, int& strongCount, int& last)
{
    const CESOProperty& r = g_esoResults[markIndex];
    const int n = Positions();
    body = strongCount = 0;
    last = -1;
    for (int p = 0; p < n; ++p) {
        if (!IsLabel(markIndex, p, "食管体部"))
            continue;
        ++body;
        last = p;
        // Positions and channels run in opposite directions: position p belongs to channel n - 1 -
        // p. With 36 positions, position 0 is channel 35. Labels are looked up by position, the
        // results of a record by channel.
        if (strong(r.m_peakAmplitude[n - 1 - p]))
            ++strongCount;
    }
}

// The per-channel contraction results of a record, as a study just opened has them.
void ClearContractions(CESOProperty& r)
{
    // A generic lambda, since the arrays differ in element type. The 0 it leaves in m_peakSample
    // later tells CalcFrontVelocity that a channel has no measured peak.
    auto clear = [](auto& values) { std::fill(std::begin(values), std::end(values), 0); };
    clear(r.m_peakAmplitude);
    clear(r.m_contracted);
    clear(r.m_peakSample);
    clear(r.m_contractionStart);
    clear(r.m_startPressure);
    clear(r.m_contractionDuration);
    clear(r.m_endPressure);
    clear(r.m_multiPeak);
}

}  // namespace

// Runs the steps in the order of their dependencies: the UES first, because its nadir opens the
// search window of the body channels, then every labelled channel, then the values that need a
// whole region, and the time windows last. A sensor count above the limit, another perfusion type
// or a mark index out of range ends it before anything is changed.
void CDataDeal::AnalyzeEsophagealSwallow(int s, int markIndex, int, int)
{
    if (g_pressureSensorCount > kMaxAnalysisChannels) {
        AfxMessageBox("测压通道超过本设备限制,请联系厂商");
        return;
    }
    if (g_perfusionType != "液态" && g_perfusionType != "固态")
        return;
    if (markIndex < 0 || markIndex >= kMarkRecordCount)
        return;
    CESOProperty& r = g_esoResults[markIndex];
    const int n = Positions();

    // The contraction of every channel is measured afresh: what the steps below read of it
    // before this run measures it is nothing, as on the first run after the study opened.
    ClearContractions(r);

    // A residual pressure of -100 or less does not count as a result, so the flag is dropped and
    // the UES is searched again in the 10 s after s.
    if (r.m_uesAnalysed && r.m_uesResidualPressure <= -100)
        r.m_uesAnalysed = false;
    if (!r.m_uesAnalysed)
        AnalyzeUesSwallow(s, s + 200, markIndex);
    else  // the nadir set by hand, and the UES measured from it
        AnalyzeUesSwallow(r.m_uesNadirSample, r.m_uesNadirSample + 40, markIndex);

    // A rest pressure mark has no swallow to follow, so its body channels are neither measured nor
    // given a region.
    const bool restMark = KindIs(r.m_markKind, "Rest Pressure");
    // Counting j down makes q count up, so the channels are taken from the pharynx towards the
    // stomach. MeasureBodyChannel relies on this order when it looks at the region of channel j +
    // 1.
    for (int j = n - 1; j >= 0; --j) {
        const int q = n - 1 - j;
        if (IsLabel(markIndex, q, "咽部")) {
            r.m_channelRegion[j] = 100;
        } else if (IsLabel(markIndex, q, "食管体部")) {
            if (!restMark) {
                MeasureBodyChannel(s, markIndex, j);
                r.m_channelRegion[j] = 102;
            }
        } else if (IsLabel(markIndex, q, "LES")) {
            MeasureLesChannel(s, markIndex, j);
            r.m_channelRegion[j] = 103;
        } else if (IsLabel(markIndex, q, "胃内")) {
            const int s5 = std::max(s - 100, 0);
            const float g = MeanOfWindow(j, s5, s);
            // The value -100 means not yet measured: the first gastric channel replaces it, and
            // each further one is averaged with the result so far. Means of 8, 12 and 14 give 8,
            // then 10, then 12, so the last channel counts for half.
            r.m_gastricPressure = r.m_gastricPressure == -100 ? g : (r.m_gastricPressure + g) / 2;
            r.m_channelRegion[j] = 104;
        }
    }
    // Turns the LES rest pressure into one relative to the stomach. It has to wait for the end of
    // the loop, when the channels of both regions have been averaged in.
    r.m_lesRestPressure -= r.m_gastricPressure;

    // The start values are chosen so that a region without channels ends with first above last,
    // which the test for hasLes uses.
    m_lesFirstChannel = m_uesFirstChannel = 1000;
    m_lesLastChannel = m_uesLastChannel = 0;
    for (int c = 0; c < n; ++c) {
        if (IsLabel(markIndex, n - 1 - c, "UES")) {
            m_uesFirstChannel = std::min(m_uesFirstChannel, c);
            m_uesLastChannel = std::max(m_uesLastChannel, c);
        }
        if (IsLabel(markIndex, n - 1 - c, "LES")) {
            m_lesFirstChannel = std::min(m_lesFirstChannel, c);
            m_lesLastChannel = std::max(m_lesLastChannel, c);
        }
    }

    // The 3 s of lowest mean LES pressure within the window.
    const bool hasLes = m_lesFirstChannel <= m_lesLastChannel;
    const int lesCount = hasLes ? m_lesLastChannel - m_lesFirstChannel + 1 : 0;
    int minimum = 1000;
    // Each t opens a window of 60 samples, and the second condition keeps that window inside the
    // recording.
    for (int t = s; t < s + r.m_windowLength - 60 && t + 60 <= g_sampleCount; ++t) {
        float mean = 0;
        if (hasLes) {
            long long sum = 0;
            for (int c = m_lesFirstChannel; c <= m_lesLastChannel; ++c)
                for (int k = t; k < t + 60; ++k)
                    sum += Sample(c, k);
            // The mean runs over all LES channels and samples together: 4 channels give 240
            // values.
            mean = (float)sum / (lesCount * 60);
        }
        if (mean <= minimum) {
            minimum = (int)mean;
            r.m_lesNadir3sSample = t;
        }
    }

    // The IRP and intrabolus windows follow this run's contractions; a nadir set by hand
    // keeps them.
    if (!r.m_uesAnalysed)
        SetSwallowWindows(markIndex);
    // Runs for a nadir set by hand too, so the end of the analysis window follows the nadir in
    // either case.
    SetAnalysisWindowEnd(r.m_uesNadirSample, markIndex);
}

void CDataDeal::MeasureBodyChannel(int s, int markIndex, int j)
{
    CESOProperty& r = g_esoResults[markIndex];
    const int n = Positions();
    const int q = n - 1 - j;
    const int last = RowLength(j) - 1;
    // A channel without samples keeps the zeros of ClearContractions.
    if (last < 0)
        return;

    const int w0 = std::max(r.m_uesNadirSample, 0);
    // CalcWindowStatistics takes the end before the start, so the rest level comes from the
    // samples between s and the UES nadir. With a nadir at or before s that window is empty and
    // the rest level is 0.
    r.m_restLevel[j] = CalcWindowStatistics(w0, s, j);
    const float rest = r.m_restLevel[j];

    const int e = std::min(s + r.m_windowLength, g_sampleCount);
    int k = w0;
    float peak = FindMaxInRange(w0, e, j, k);
    if (q + 1 < n && IsLabel(markIndex, q + 1, "食管体部") && k < r.m_contractionStart[q + 1])
        peak = FindMaxInRange(w0 + 40, e, j, k);

    int a = k, b = k;
    float d = 0;
    // The first pass finds bounds around the highest sample of the whole window; the peak is then
    // searched again inside them, and the second pass measures the bounds around that peak.
    for (int pass = 0; pass < 2; ++pass) {
        // With a rest level of 10 and a peak of 80 the threshold is 10 + 0.3 * 70 = 31. It
        // outweighs the other two limits of InContraction, 8 and 10, so the walk ends at 31 or
        // below.
        const float threshold = rest + 0.3f * (peak - rest);
        a = k;
        // Walks back from the peak as long as the pressure is still clearly higher than 5 samples
        // earlier; a flat stretch ends the walk even at high pressure. The loop for b mirrors this
        // forwards.
        while (a > s && a > 0 && InContraction(j, a, peak, threshold) && Sample(j, a) - Sample(j, a - 5) > 2.85f)
            --a;
        b = k;
        while (b < e && b < last && InContraction(j, b, peak, threshold) && Sample(j, b) - Sample(j, b + 5) > 2.85f)
            ++b;
        d = (b - a) / (float)kRate;
        // A contraction under 3 s is widened by 1 s on each side as far as the row allows. Bounds
        // 400 and 430 are 1.5 s and become 380 and 450, or 3.5 s.
        if (d < 3.0f) {
            if (a >= 20)
                a -= 20;
            b = std::min(b + 20, last);
            d = (b - a) / (float)kRate;
        } else if (d > 14.0f) {
            // Above 14 s each side is cut to 7 s from the peak. With the peak at 500 and bounds
            // 300 and 600, or 15 s, a moves to 360 and b stays, which leaves 12 s.
            if (k - a > 140)
                a = k - 140;
            if (b - k > 140)
                b = k + 140;
            d = (b - a) / (float)kRate;
        }
        peak = FindMaxInRange(a, b, j, k);
    }

    r.m_peakSample[j] = k;
    // A peak no later than the nadir, right below a channel of region 101, has the UES analysed
    // again with k as the end of its window. A nadir set by hand is left alone. Each call reads
    // m_uesNadirSample afresh, so later channels start from the value it has then.
    if (k <= r.m_uesNadirSample && j + 1 < n && r.m_channelRegion[j + 1] == 101 && !r.m_uesAnalysed)
        AnalyzeUesSwallow(s, k, markIndex);

    // The amplitude counts from the rest level: a peak of 32 over a rest of 10 gives 22 and is a
    // contraction, while 28 over 10 is not. The start and end pressures stored below are plain
    // readings.
    const float amplitude = peak - rest;
    r.m_peakAmplitude[j] = amplitude;
    r.m_contracted[j] = amplitude >= kContracted;
    r.m_contractionDuration[j] = d;
    r.m_contractionStart[j] = a;
    r.m_startPressure[j] = Sample(j, a);
    r.m_endPressure[j] = Sample(j, b);

    if (amplitude > kContracted && IsLabel(markIndex, j, "食管体部"))
        r.m_multiPeak[j] = FindLocalExtremes(a, b, markIndex, j);

    if (m_tzShown && j == m_tzChannel) {
        // Takes the first sample of the contraction with a plain pressure of 20 or more; if there
        // is none, m_lesRelaxSample keeps its value.
        for (int t = a; t < a + (int)(kRate * d); ++t) {
            if (Sample(j, t) >= 20) {
                r.m_lesRelaxSample = t;
                break;
            }
        }
        r.m_lesRiseSample2012 = FindLesRiseSample(j, markIndex, 2012);
    }
}

void CDataDeal::MeasureLesChannel(int s, int markIndex, int j)
{
    CESOProperty& r = g_esoResults[markIndex];
    // Five seconds before s, or less near the start of the recording. The division by kRate below
    // is one of integers, so the stored length is in whole seconds: 50 samples give 2.
    const int s5 = std::max(s - 100, 0);
    r.m_lesPreWindowStart = s5;
    r.m_lesPreWindowSeconds = (float)((s - s5) / kRate);
    const float mean = MeanOfWindow(j, s5, s);
    // Two averages of the same window are kept: the rest level leaves out outliers, while the
    // plain mean feeds m_lesRestPressure, where -100 again means not yet measured.
    r.m_restLevel[j] = CalcWindowStatistics(s, s5, j);
    r.m_lesRestPressure = r.m_lesRestPressure == -100 ? mean : (r.m_lesRestPressure + mean) / 2;
}

// Gives a mean that short pressure spikes hardly move. Values one standard deviation or more from
// the mean are dropped and the mean is taken again, up to five times or until the deviation is 1
// or less. An empty window gives 0.
float CDataDeal::CalcWindowStatistics(int end, int start, int channel)
{
    ClampWindow(channel, start, end);
    end = std::min(end, start + (int)CStatistics::kCapacity);
    if (end <= start)
        return 0;
    std::vector<float> window(g_pressureVectors[channel].begin() + start, g_pressureVectors[channel].begin() + end);

    CStatistics stats;
    stats.SetData(window.data(), (int)window.size());
    float mean = stats.GetMean();
    float sd = stats.GetStdDev();
    std::vector<float> kept;
    kept.reserve(window.size());
    for (int pass = 0; pass < 5 && sd > 1.0f; ++pass) {
        kept.clear();
        // Each pass filters the full window, not the values kept before, so a value dropped
        // earlier can return. With mean 20 and deviation 15 a spike of 90 falls out and what lies
        // between 5 and 35 stays.
        for (float x : window)
            if (std::fabs(x - mean) < sd)
                kept.push_back(x);
        // Ten values or fewer are too few for a new mean; the one from the previous pass is
        // returned.
        if (kept.size() <= 10)
            break;
        stats.SetData(kept.data(), (int)kept.size());
        mean = stats.GetMean();
        sd = stats.GetStdDev();
    }
    return mean;
}

// Looks for an earlier crest before the main peak, with a trough between them. It starts from the
// stored m_peakSample, which MeasureBodyChannel must set before the call.
bool CDataDeal::FindLocalExtremes(int, int, int markIndex, int c)
{
    if (!IsRecord(markIndex))
        return false;
    const int k = g_esoResults[markIndex].m_peakSample[c];
    const int last = RowLength(c) - 1;
    if (last < 1)
        return false;

    // The trough is the lowest sample from 2 s to just before the peak, the crest the highest in
    // the 2 s before the trough. For a peak too close to the start m stays 1000, and the test on M
    // - m fails.
    int m = 1000, tm = 0;
    for (int t = std::max(k - 40, 0); t < k - 5 && t <= last; ++t) {
        if (Sample(c, t) < m) {
            m = Sample(c, t);
            tm = t;
        }
    }
    int M = 0, tM = 0;
    for (int t = std::max(tm - 40, 0); t < tm; ++t) {
        if (Sample(c, t) > M) {
            M = Sample(c, t);
            tM = t;
        }
    }
    int sum = 0;
    for (int t = std::max(tM - 40, 0); t < tM - 20; ++t)
        sum += Sample(c, t);
    const float baseline = sum / 20.0f;

    // A trough of 25 after a crest of 45 passes with a baseline of 8, as the drop is 20 and the
    // crest is above 30. A baseline of 20 or more rules it out.
    if (!(M - m > 10 && std::abs(tM - tm) > 5 && M > 30 && M > m && baseline < 20))
        return false;
    if (tm == 0)
        return true;
    const int d1 = Sample(c, tm - 1) - Sample(c, tm);
    const int d2 = Sample(c, tm + 1) - Sample(c, tm);
    // The lowest sample of a window can lie at its edge on a slope. A real trough has no lower
    // neighbour and at least one higher; the crest is tested the same way, reversed.
    const bool trough = (d1 >= 0 && d2 > 0) || (d1 > 0 && d2 >= 0);
    const int e1 = Sample(c, tM - 1) - Sample(c, tM);
    const int e2 = Sample(c, tM + 1) - Sample(c, tM);
    const bool crest = (e1 <= 0 && e2 < 0) || (e1 < 0 && e2 <= 0);
    return trough && crest;
}

int CDataDeal::FindLesRiseSample(int j, int markIndex, int year)
{
    if (!IsRecord(markIndex))
        return 0;
    const int n = Positions();
    const char* label = year == 2012 ? "LES" : "胃内";
    if (j < 1 || j >= n || !IsLabel(markIndex, n - 1 - j, label))
        return 0;
    const CESOProperty& r = g_esoResults[markIndex];
    const int start = r.m_contractionStart[j - 1];
    const int end = start + (int)(kRate * r.m_contractionDuration[j - 1]);
    // Searching backwards gives the last sample at 20 or more within the contraction of channel j
    // - 1. The result 0 means that none was found or the label did not fit.
    for (int t = std::min(end, RowLength(j) - 1); t > start; --t)
        if (Sample(j, t) >= 20)
            return t;
    return 0;
}

void CDataDeal::SetAnalysisWindowEnd(int sample, int markIndex)
{
    if (!IsRecord(markIndex))
        return;
    g_esoResults[markIndex].m_analysisWindowEnd = (float)(sample + 200);
}

int CDataDeal::ClassifyContraction(int markIndex)
{
    if (!IsRecord(markIndex))
        return 0;
    const CESOProperty& r = g_esoResults[markIndex];
    const int n = Positions();
    int body = 0, strong = 0, lastBody = -1;
    CountBody(markIndex, [](float amplitude) { return amplitude > kContracted; }, body, strong, lastBody);
    // Comes before the other tests, so too few strong channels decide the class whatever the
    // velocity is. Two of 8 are 0.25 and give 104; three of 8 go on.
    if (body > 0 && (float)strong / body < 0.3f)
        return 104;
    // Needs m_peakVelocity and m_breakLength of the record, which therefore have to be set before
    // this call.
    if (r.m_peakVelocity > 8.0f && r.m_breakLength < 5.0f)
        return 101;

    auto contracted = [&](int p) { return IsLabel(markIndex, p, "食管体部") && r.m_contracted[n - 1 - p]; };
    const int t = ChannelAtRegionLine(0, 1, markIndex);
    // No body position lies at or below the region line, so there is nothing to check; a mark
    // without body positions has lastBody -1.
    if (t > lastBody)
        return 100;
    // The lowest body position is tested before the gaps, so a swallow that fails there gives 103
    // even if other positions fail too.
    if (!contracted(lastBody))
        return 103;
    for (int p = t; p <= lastBody; ++p)
        if (!contracted(p))
            return 102;
    return 100;
}

float CDataDeal::CalcFrontVelocity(int markIndex, float& onsetVelocity, float& unused, int, int)
{
    if (!IsRecord(markIndex)) {
        onsetVelocity = unused = 0;
        return 0;
    }
    unused = 0;
    const CESOProperty& r = g_esoResults[markIndex];
    const int n = Positions();
    int body = 0, strong = 0, lb = -1;
    CountBody(markIndex, [](float amplitude) { return amplitude >= kContracted; }, body, strong, lb);
    // Below 60 % contracting body channels there is no front to follow, and both velocities are 0.
    // This also keeps lb from being used while it is -1.
    if (body == 0 || (float)strong / body < 0.6f) {
        onsetVelocity = 0;
        return 0;
    }
    const int t = std::clamp(ChannelAtRegionLine(0, 1, markIndex), 0, n - 1);
    const float dist = std::fabs(g_displayDepths2[lb] - g_displayDepths2[t]);
    // A peak sample of 0 means the channel has no measured peak, so the lower end moves up by at
    // most three positions to find one.
    for (int step = 0; step < 3 && lb > 0 && r.m_peakSample[n - 1 - lb] == 0; ++step)
        --lb;

    const float dtp = (r.m_peakSample[n - 1 - lb] - r.m_peakSample[n - 1 - t]) / (float)kRate;
    // A lower peak that comes before the upper one has no forward speed; 100 stands for it, as it
    // does below for a delay of 0. Otherwise a distance of 12 and a delay of 60 samples, or 3 s,
    // give 4.
    if (dtp < 0) {
        onsetVelocity = 100;
        return 100;
    }
    const float dto = std::abs(r.m_contractionStart[n - 1 - lb] - r.m_contractionStart[n - 1 - t]) / (float)kRate;
    onsetVelocity = dto == 0 ? 100 : dist / dto;
    return dtp == 0 ? 100 : dist / dtp;
}

float CDataDeal::CalcPeristalticBreaks(int start, int end, int markIndex)
{
    if (!IsRecord(markIndex))
        return 0;
    const int n = Positions();
    // The body lies between the last UES position above the LES and the first LES position.
    // Without a UES the search starts at position 0; without an LES the result is 0.
    const int l = FirstWithLabel(markIndex, "LES", -1);
    if (l < 0)
        return 0;
    int u = -1;
    for (int p = 0; p < l; ++p)
        if (IsLabel(markIndex, p, "UES"))
            u = p;
    if (u + 1 < 1 || l - 1 >= n)
        return 0;

    float mx[kMaxAnalysisChannels] = {};
    for (int p = u + 1; p < l - 1; ++p) {
        const int c = n - 1 - p;
        int a = start, b = end;
        ClampWindow(c, a, b);
        int best = 0;
        for (int t = a; t < b; ++t)
            best = std::max(best, g_pressureVectors[c][t]);
        mx[p] = (float)best;
    }

    // Peak profile along the body, 30 points per cm, linear between neighbouring peaks.
    const int kProfileMax = 1800;
    std::vector<float> profile;
    profile.reserve(kProfileMax);
    for (int p = 0; p + 1 < n && (int)profile.size() < kProfileMax; ++p) {
        // Positions outside the body still hold 0, so this test leaves them out of the profile,
        // together with channels that never rise above 0.
        if (mx[p] <= 0 || mx[p + 1] <= 0)
            continue;
        // Peaks of 40 and 10 at a distance of 1 cm fall by 1 per point, so points 21 to 29 lie
        // below 20: a break of 9 points, or 0.3 cm. Equal depths give no points, and the division
        // is not reached.
        const float points = std::fabs(Depth(p + 1) - Depth(p)) * 30;
        profile.push_back(mx[p]);
        for (int k = 0; k < (int)points && (int)profile.size() < kProfileMax; ++k)
            profile.push_back(mx[p] + k * (mx[p + 1] - mx[p]) / points);
    }

    int longest = 0, run = 0;
    for (float v : profile) {
        // The run goes on from one pair of channels to the next and ends at the first value of 20
        // or more. The result is the longest single break, not the sum of all.
        run = v < kContracted ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest / 30.0f;
}

int CDataDeal::FindDistalPeakSample(int a, int b, int markIndex)
{
    if (!IsRecord(markIndex))
        return 0;
    const CESOProperty& r = g_esoResults[markIndex];
    const int n = Positions();
    const int l = FirstWithLabel(markIndex, "LES", 0);
    const int last = l - 1;
    const int t = ChannelAtRegionLine(0, 1, markIndex);
    // Without an LES position l is 0 and last is -1, so this returns 0, as it does for an empty
    // time window.
    if (t < 1 || last < 0 || last >= n || b - a < 1 || last - t + 1 <= 0)
        return 0;

    const int start = std::max(a, r.m_contractionStart[t]);
    int end = b;
    const float ce = r.m_contractionStart[last] + kRate * r.m_contractionDuration[last];
    if (b < ce)
        end = (int)(ce + 60);
    // The search never covers more than 400 samples, or 20 s, and stays within the recording.
    end = std::min({end, start + 400, g_sampleCount});

    float best = 0;
    int offset = 0;
    for (int tau = start; tau < end; ++tau) {
        long long sum = 0;
        for (int p = t; p < last; ++p)
            sum += Sample(n - 1 - p, tau);
        const float value = (float)sum / (last - t + 1);
        // A strict comparison keeps the earliest of equal maxima. If no value is above 0, the
        // offset stays 0 and start is returned.
        if (value > best) {
            best = value;
            offset = tau - start;
        }
    }
    return start + offset;
}

// Averages the DCI of the first two selected marks of this kind that have one. A negative DCI is
// passed over and does not count as taken: 300, -1, 500 and 900 give 400. With none the result is
// -1, which differs from a true mean of 0.
float CDataDeal::MeanContinuousSwallowDci(int markCount, int year)
{
    float sum = 0;
    int taken = 0;
    for (int i = 0; i < std::min(markCount, (int)kMarkRecordCount) && taken < 2; ++i) {
        const CESOProperty& r = g_esoResults[i];
        // The kind is compared with this exact spelling, so it must not be corrected here alone.
        if (!r.m_selected || !KindIs(r.m_markKind, "Continous Swallow"))
            continue;
        const float dci = year == 2014 || year == 2022 ? r.m_dci : r.m_dci2012;
        if (dci >= 0) {
            sum += dci;
            ++taken;
        }
    }
    return taken > 0 ? sum / taken : -1.0f;
}
