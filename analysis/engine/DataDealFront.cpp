// The contraction front of an oesophageal swallow (its start and end samples, the axis points
// of its two ends, the distal latency and the front velocity) and the pharyngeal front above
// the UES, from samples (20 a second) and sensor depths. Display row r (position r) shows data channel n - 1 - r; axis point k is
// channel k, at depth g_displayDepths2[k].
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "analysis/engine/DataDeal.h"
#include "analysis/engine/SwallowGeometry.h"
#include "analysis/studyfile/DisplayAxis.h"

using namespace swallow;

namespace {

const int kRate = 20;
const int kFront = 30;  // mmHg: the level at which a contraction counts as arrived
const char* const kBody = "食管体部";

float Amp(const CESOProperty& e, int n, int r)
{
    const int c = n - 1 - r;
    return c >= 0 && c < CESOProperty::kChannels ? e.m_peakAmplitude[c] : 0.0f;
}

int Peak(const CESOProperty& e, int n, int r)
{
    const int c = n - 1 - r;
    return c >= 0 && c < CESOProperty::kChannels ? e.m_peakSample[c] : 0;
}

int Onset(const CESOProperty& e, int n, int r)
{
    const int c = n - 1 - r;
    return c >= 0 && c < CESOProperty::kChannels ? e.m_contractionStart[c] : 0;
}

float AxisDepth2(int k)
{
    return g_displayDepths2[std::clamp(k, 0, (int)kDisplayAxisEntries - 1)];
}

// Walking down from the peak of row r while s > floor: the first sample below the front
// level, -1 when there is none.
int FirstBelowFront(const CESOProperty& e, int n, int r, int floor)
{
    const int c = n - 1 - r;
    const int last = RowLength(c) - 1;
    for (int s = std::min(Peak(e, n, r), last); s > floor && s >= 0; --s)
        if (g_pressureVectors[c][s] < kFront)
            return s;
    return -1;
}

// The rising front of rows from..to whose amplitude passes: the sample after the last one
// below the front level, 0 where none is found.
void RiseScan(const CESOProperty& e, int n, int from, int to, bool strict, int* rise)
{
    for (int r = std::max(from, 0); r <= to && r < n; ++r) {
        const float a = Amp(e, n, r);
        if (strict ? a > kFront : a >= kFront) {
            const int s = FirstBelowFront(e, n, r, e.m_uesRelaxOnset);
            if (s >= 0)
                rise[r] = s + 1;
        }
    }
}

bool IsNoSwallow(const CESOProperty& e)
{
    return e.m_contractionCode >= 104 || KindIs(e.m_markKind, "Rest Pressure") || KindIs(e.m_markKind, "Define Mark") ||
           KindIs(e.m_markKind, "Deep Breathe") || KindIs(e.m_markKind, "UES Manometry");
}

// Sample of the maximum of channel c over [from, to) (first occurrence; 0 for an empty range).
int PeakSampleIn(int c, int from, int to)
{
    ClampWindow(c, from, to);
    int best = -1000, at = 0;
    for (int t = from; t < to; ++t)
        if (g_pressureVectors[c][t] > best) {
            best = g_pressureVectors[c][t];
            at = t;
        }
    return at;
}

// Sensors at the UES spacing sp that come nearest to the distance (ties take the larger count).
int SensorsNearest(float sp, float distance, int n)
{
    for (int j = 1; j <= n - 2; ++j)
        if (j * sp >= distance)
            return std::fabs(j * sp - distance) <= std::fabs((j - 1) * sp - distance) ? j : j - 1;
    return 0;
}

}  // namespace

float CDataDeal::FrontPixelsPerCm(int viewTop, int viewBottom)
{
    const int n = Positions();
    const float span = n >= 2 ? std::fabs(AxisDepth2(n - 1) - AxisDepth2(0)) : 0.0f;
    return span > 0.0f ? (viewBottom - viewTop) / span : 0.0f;
}

void CDataDeal::CalcContractionFront(int markIndex, float pxPerCm)
{
    if (!IsRecord(markIndex))
        return;
    CESOProperty& e = g_esoResults[markIndex];
    if (IsNoSwallow(e)) {
        e.m_cfvLineVelocity = e.m_distalLatency = e.m_dci2012 = 0.0f;
        return;
    }
    const int n = Positions();
    if (n < 2)
        return;
    const int i = markIndex;

    if (e.m_uesAnalysed && e.m_cfvLineX1 != 0 && e.m_cfvLineX2 != 0) {
        // A line set by hand keeps its samples and its heights (pixels of the topography).
        if (e.m_uesRelaxOnset <= 0)
            e.m_uesRelaxOnset = e.m_uesNadirSample;
        e.m_distalLatency = (e.m_cfvLineX2 - e.m_uesRelaxOnset) / (float)kRate;
        const float seconds = (e.m_cfvLineX2 - e.m_cfvLineX1) / (float)kRate;
        if (e.m_cfvLineY1 == 0 && e.m_cfvLineY2 == 0) {
            // Heights never placed by hand: those the front was measured at.
            const float cfv = std::fabs(AxisDepth2(e.m_cfvEndAxis) - AxisDepth2(e.m_cfvStartAxis)) / seconds;
            e.m_cfvLineVelocity = std::isfinite(cfv) && cfv <= 100.0f ? cfv : 0.0f;
        } else if (pxPerCm > 0.0f) {
            const float cfv = std::abs(e.m_cfvLineY2 - e.m_cfvLineY1) / pxPerCm / seconds;
            e.m_cfvLineVelocity = cfv >= 0.0f && cfv <= 100.0f ? cfv : 0.0f;
        }
        return;
    }

    // The transition zone needs a row below it.
    const int tz = std::clamp(ChannelAtRegionLine(0, 1, i), 0, n - 2);
    const int les = std::min(FirstWithLabel(i, "LES", 1) - 1, n - 1);

    // Lag of each body row's peak behind the row below it, below the transition zone.
    int lag[CESOProperty::kChannels];
    int first = -1, count = 0;
    for (int r = 0; r < n; ++r) {
        lag[r] = -1;
        if (Onset(e, n, r) > 0 && IsLabel(i, r, kBody) && r > tz && r + 1 < n) {
            lag[r] = std::abs(Peak(e, n, r + 1) - Peak(e, n, r));
            if (first < 0)
                first = r;
            ++count;
        }
    }
    const int mid = std::max(first, 0) + count / 2;
    const int half = (les - tz) / 2 + tz;
    int maxLagRow = 0, maxLag = 0;
    for (int r = std::max(half, 0); r <= les; ++r)
        if (IsLabel(i, r, kBody) && lag[r] > 0 && lag[r] < 200 && r > mid && lag[r] > maxLag) {
            maxLagRow = r;
            maxLag = lag[r];
        }

    // Start of the front: the earliest rise between the transition zone and the LES.
    int riseA[CESOProperty::kChannels] = {};
    RiseScan(e, n, tz, les - 2, false, riseA);
    int earliest = 10000000, earliestRow = 0;
    for (int r = tz; r <= les - 2; ++r)
        if (riseA[r] > 0 && earliest >= riseA[r]) {
            earliest = riseA[r];
            earliestRow = r;
        }
    int start = 0;
    if (earliest > 0 && earliest < 10000000) {
        start = earliest;
    } else {
        const int last = les - 2;
        start = last < tz ? Onset(e, n, tz) : Amp(e, n, last) >= kFront ? Peak(e, n, last) : Onset(e, n, last);
        for (int r = tz; r < n; ++r) {
            if (!IsLabel(i, r, kBody) || Amp(e, n, r) < kFront)
                continue;
            const int s = FirstBelowFront(e, n, r, e.m_uesNadirSample);
            if (s >= 0) {
                start = s;
                break;
            }
        }
    }
    e.m_cfvLineX1 = start;

    // End of the front: the latest rise in the distal half, or the LES row's when the rises
    // there lie within 1 s.
    const int r0 = half > earliestRow ? half : earliestRow + 1;
    int riseB[CESOProperty::kChannels] = {};
    RiseScan(e, n, r0, les, true, riseB);
    int latest = 0, latestRow = 0, minB = 1000000;
    for (int r = std::max(r0, 0); r <= les; ++r) {
        if (riseB[r] <= 0)
            continue;
        if (latest <= riseB[r]) {
            latest = riseB[r];
            latestRow = r;
        }
        minB = std::min(minB, riseB[r]);
    }
    int end = latest;
    if (latest - minB < 20 && les >= 0 && riseB[les] > 0) {
        end = riseB[les];
        latestRow = les;
    }
    if (end == 0)
        end = start + 30;
    e.m_cfvLineX2 = end;
    e.m_distalPeakSample = end;
    if (e.m_uesRelaxOnset <= 0)
        e.m_uesRelaxOnset = e.m_uesNadirSample;
    e.m_distalLatency = (end - e.m_uesRelaxOnset) / (float)kRate;

    // Ends of the line: the last weak body row in the upper two thirds at or below the
    // largest lag (one row below it, not above the transition zone's), and the row of the
    // latest rise. An end that is not deeper than the start lies one sensor below it.
    int startRow = tz;
    for (int r = tz + 1; r < n; ++r)
        if (IsLabel(i, r, kBody) && r < n * 2 / 3 && Amp(e, n, r) < kFront && r >= maxLagRow)
            startRow = r;
    if (startRow > maxLagRow)
        startRow = tz;
    if (tz < earliestRow && earliestRow < les)
        startRow = earliestRow;
    if (latestRow <= les && latestRow > startRow)
        maxLagRow = latestRow;
    const int k1 = std::clamp(n - 2 - std::max(startRow, tz), 0, n - 1);
    int k2 = std::clamp(n - 1 - maxLagRow, 0, n - 1);
    if (k2 >= k1)
        k2 = std::max(k1 - 1, 0);
    e.m_cfvStartAxis = k1;
    e.m_cfvEndAxis = k2;

    // Depth travelled over the time taken; equal samples give no velocity.
    const float seconds = (end - start) / (float)kRate;
    const float cfv = std::fabs(AxisDepth2(k2) - AxisDepth2(k1)) / seconds;
    e.m_cfvLineVelocity = std::isfinite(cfv) ? cfv : 0.0f;
}

void CDataDeal::CalcPharyngealFront(int markIndex)
{
    if (!IsRecord(markIndex) || !KindIs(g_esoResults[markIndex].m_markKind, "UES Manometry"))
        return;
    CESOProperty& e = g_esoResults[markIndex];
    e.m_pharyngealFrontStart = e.m_pharyngealFrontEnd = 0;
    const int n = Positions();

    // The UES row of the last rest-pressure mark: the one with the greatest rest sum.
    int k = 0;
    for (int j = std::min((int)g_marks.size(), (int)kMarkRecordCount) - 1; j >= 0; --j) {
        const CESOProperty& rest = g_esoResults[j];
        if (rest.m_markKind != "Rest Pressure")
            continue;
        long long best = -1000;
        for (int r = 0; r < n; ++r) {
            if (!IsLabel(j, r, "UES"))
                continue;
            const int c = n - 1 - r;
            int a = rest.m_windowStart, b = rest.m_windowStart + rest.m_windowLength;
            ClampWindow(c, a, b);
            long long sum = 0;
            for (int t = a; t < b; ++t)
                sum += Sample(c, t);
            if (sum > best) {
                best = sum;
                k = r + 1;
            }
        }
        break;
    }

    const float sp = std::fabs(AxisDepth2(n - k - 1) - AxisDepth2(n - k));
    const int j5 = SensorsNearest(sp, 5.0f, n);
    const int j8 = SensorsNearest(sp, 8.0f, n);
    if (k <= j8 || k <= j5)
        return;
    e.m_uesCentreChannel = n - k;
    const int t8 = PeakSampleIn(n - k + j8, e.m_windowStart, e.m_uesNadirSample);
    const int t5 = PeakSampleIn(n - k + j5, t8, e.m_uesRelaxEnd);
    if (t8 >= t5)
        return;
    e.m_uesValue7 = (float)(((j8 - j5) * sp) / ((t5 - t8) * 1.0 / kRate));
    e.m_pharyngealFrontStart = t8;
    e.m_pharyngealFrontEnd = t5;
    e.m_pharyngealUesRow = k;
    e.m_pharyngealSensors8 = j8;
    e.m_pharyngealSensors5 = j5;
}
