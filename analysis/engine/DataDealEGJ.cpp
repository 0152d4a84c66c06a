// Sphincter rest pressures, EGJ relaxation, intrabolus pressure and contractile integrals.
#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/engine/DataDeal.h"
#include "analysis/engine/SwallowGeometry.h"

using namespace swallow;

namespace {

// Computes the pressure measures of a swallow: sphincter rest pressures, residual pressure after
// relaxation, intrabolus pressure and contractile integrals. Most methods take a mark index,
// return 0 when it has no record, and read the swallow's window, labels and region lines, which
// must be filled in beforehand. Results leave through return values and reference parameters,
// while the samples used and some pressures are written back to the record. Label positions and
// data channels run in opposite directions, so position p is data channel n - 1 - p.
const int kRate = 20;
// Number of samples averaged for the lowest and highest pressures, 4 s at 20 per second. Windows
// are widened where needed to hold that many.
const int kLowest = 80;

// Pressure of the segment between position p and the next, as integer mean of their channels.
int SegmentPressure(int p, int t)
{
    const int n = Positions();
    // Integer division drops the fraction, so 25 and 30 give 27, and that value is what gets
    // compared with the isobar level.
    return (Sample(n - 1 - p, t) + Sample(n - 2 - p, t)) / 2;
}

// Σ factor × segment pressure over the window, for the samples at or above the isobar level.
double SegmentIntegral(int p, float factor, int s0, int s1, int level)
{
    // The last position has no next one to form a segment with. Callers may pass a partial segment
    // at the border, which then adds nothing.
    if (p < 0 || p + 1 >= Positions())
        return 0;
    double sum = 0;
    for (int t = s0; t < s1; ++t) {
        const int x = SegmentPressure(p, t);
        // The level decides whether a sample counts but is not subtracted: at level 20 and factor
        // 2, pressures 15 and 40 add 80.
        if (x >= level)
            sum += factor * x;
    }
    return sum;
}

// Integral window of a swallow: from the UES nadir to the end of its analysis window.
void IntegralWindow(const CESOProperty& r, int& s0, int& s1)
{
    s0 = r.m_uesNadirSample;
    // Without a window length the integral covers 5 s from the nadir. Without a window start, the
    // start is taken 3 s before the nadir: nadir 500 and length 300 end at 740.
    if (r.m_windowLength < 1)
        s1 = s0 + 100;
    else
        s1 = (r.m_windowStart < 1 ? s0 - 60 : r.m_windowStart) + r.m_windowLength;
    s0 = std::max(s0, 0);
    s1 = std::min(s1, g_sampleCount);
}

// Fraction of the segment from position p to p + 1 taken by f cm.
float SegmentFraction(float f, int p)
{
    const float seg = Depth(p + 1) - Depth(p);
    // 0.5 cm of a 2 cm segment gives 0.25. The zero test prevents a division by zero when two
    // positions share a depth.
    return f > 0 && seg != 0 ? f / seg : f;
}

}  // namespace

// Rest values are the highest channel mean of each sphincter over at most the last 20 s before
// end. The minimum values come from summing a sphincter's channels sample by sample and dividing
// the lowest sum by their number. They are left untouched when a sphincter has no channel, so the
// caller must initialise them.
void CDataDeal::CalcRestPressures(int end, int length, float& uesRest, float& uesRestMin, float& lesRest,
                                  float& lesRestMin, int markIndex)
{
    const int n = Positions();
    const int w = std::min(length, 400);
    const int first = std::max(end - w, 0);
    const int last = std::min(end, g_sampleCount);

    // With the PIP at or past the LES lower edge, gastric positions before the PIP channel are
    // left out of the gastric reference.
    const bool usePip = g_pipPosition >= g_lesLowerEdge;
    const int pp = usePip ? ChannelAtPip(1) : 0;

    std::vector<long long> sumUes(std::max(w, 0), 0), sumLes(std::max(w, 0), 0);
    // -100 marks that no gastric channel has been seen yet. A sphincter without channels leaves 0
    // for the UES, but a strongly negative value for the LES.
    float ues = 0, les = -1000, gastric = -100;
    int uesCount = 0, lesCount = 0;
    for (int c = 0; c < n; ++c) {
        const int ch = n - 1 - c;
        const bool isUes = IsLabel(markIndex, c, "UES");
        const bool isLes = IsLabel(markIndex, c, "LES");
        if (isUes || isLes) {
            const float mean = MeanOfWindow(ch, first, last);
            std::vector<long long>& sums = isUes ? sumUes : sumLes;
            int a = first, b = last;
            ClampWindow(ch, a, b);
            // The sums hold one entry per offset from first, so the offset test keeps the index
            // inside them.
            for (int t = a; t < b && t - first < w; ++t)
                sums[t - first] += g_pressureVectors[ch][t];
            if (isUes) {
                ues = std::max(ues, mean);
                ++uesCount;
            } else {
                les = std::max(les, mean);
                ++lesCount;
            }
        } else if (IsLabel(markIndex, c, "胃内")) {
            if (usePip && pp > 0 && c < pp)
                continue;
            const float mean = MeanOfWindow(ch, first, last);
            // Each further channel is averaged with the running value, so later ones weigh more:
            // 10, 20 and 30 give 22.5.
            gastric = gastric == -100 ? mean : (gastric + mean) / 2;
        }
    }

    // Lowest summed pressure over the window's offsets, per channel.
    auto lowest = [w](const std::vector<long long>& sums) {
        long long m = 1000;
        for (int i = 0; i < w; ++i)
            m = std::min(m, sums[i]);
        return (float)m;
    };
    uesRest = ues;
    if (uesCount > 0)
        uesRestMin = lowest(sumUes) / uesCount;
    // A missing or negative gastric pressure is not subtracted, neither here nor from the minimum.
    lesRest = gastric >= 0 ? les - gastric : les;
    if (lesCount > 0)
        lesRestMin = lowest(sumLes) / lesCount - (gastric >= 0 ? gastric : 0);
}

// Builds a sleeve value per sample, the highest pressure across the sphincter channels, and
// averages its low end according to the year. The gastric pressure is taken at the low samples
// themselves and subtracted. Stores those samples and the gastric pressure in the record.
float CDataDeal::CalcResidualPressure(int a, int b, float& lowestValue, int markIndex, int year)
{
    if (!IsRecord(markIndex))
        return 0;
    CESOProperty& r = g_esoResults[markIndex];
    const int n = Positions();

    // E-sleeve: the channels from one below the LES lower edge to the LES upper edge.
    int lo = 0, hi = 0;
    // Axis depths fall with the channel index. For depths 46, 45, 44, 43, 42 and 41 with edges at
    // 44.5 and 42.5, lo becomes 1 and hi becomes 3.
    for (int c = 0; c < n; ++c) {
        if (AxisDepth(c) <= g_lesLowerEdge) {
            lo = c > 1 ? c - 1 : c;
            break;
        }
    }
    for (int c = 0; c < n; ++c) {
        if (AxisDepth(c) == g_lesUpperEdge) {
            hi = c;
            break;
        }
        if (AxisDepth(c) < g_lesUpperEdge) {
            hi = c - 1;
            break;
        }
    }
    // The edge search gives hi = -1 when the first channel already lies above the upper edge; the
    // clamp makes both valid channels.
    lo = std::clamp(lo, 0, std::max(n - 1, 0));
    hi = std::clamp(hi, 0, std::max(n - 1, 0));

    // At most 15 s are used. A shorter window is widened to 80 samples, past b if need be, because
    // the ranks below need that many values.
    int length = b - a;
    if (length > 300)
        length = 300;
    else if (length >= 1 && length < kLowest)
        length = kLowest;
    if (length < 1 || n < 1)
        return 0;

    std::vector<int> sleeve(length);
    for (int i = 0; i < length; ++i) {
        // Starting from 0 makes a sleeve of negative pressures count as 0.
        int e = 0;
        for (int c = lo; c <= hi; ++c)
            e = std::max(e, Sample(c, a + i));
        sleeve[i] = e;
    }
    std::vector<int> sorted(sleeve);
    std::sort(sorted.begin(), sorted.end());
    auto A = [&sorted](int k) { return sorted[k - 1]; };  // numbered from 1

    const int threshold = A(79);
    int recorded = 0;
    // Samples are stored in time order, not by pressure. Distinct values give 79 of them, while
    // ties at the threshold could give more than 80 without the limit.
    for (int i = 0; i < length && recorded < kLowest; ++i)
        if (sleeve[i] <= threshold)
            r.m_irpSamples[recorded++] = a + i;

    long long gastricSum = 0;
    int gastricPositions = 0;
    for (int p = 0; p < n; ++p) {
        if (!IsLabel(markIndex, p, "胃内"))
            continue;
        ++gastricPositions;
        for (int k = 0; k < recorded; ++k)
            gastricSum += Sample(n - 1 - p, r.m_irpSamples[k]);
    }
    // A negative mean becomes 0. Without a gastric position the value already in the record stays
    // and is the one subtracted below.
    if (gastricPositions > 0 && recorded > 0) {
        const float g = (float)gastricSum / (gastricPositions * recorded);
        r.m_gastricPressure = g > 0 ? g : 0;
    }

    // For 2012 the result is the mean of the 80 lowest sleeve values, and this is the one branch
    // that sets lowestValue.
    if (year == 2012) {
        lowestValue = (float)A(1);
        long long sum = 0;
        for (int k = 1; k <= kLowest; ++k)
            sum += A(k);
        return (float)sum / kLowest - r.m_gastricPressure;
    }
    // The median of the 40 lowest sleeve values: a 20th of 10 and a 21st of 13 give 11.5 before
    // the gastric pressure is subtracted.
    if (year == 2014 || year == 2021 || year == 2022)
        return (A(20) + A(21)) / 2.0f - r.m_gastricPressure;
    return 0;
}

// Reads one channel above the LES, sorts its samples up to the contraction start and returns the
// mean of the 80 lowest, with that of the 80 highest in highMean. No gastric pressure is
// subtracted.
float CDataDeal::CalcIntrabolusPressure(int a, int b, float& highMean, int markIndex)
{
    if (!IsRecord(markIndex))
        return 0;
    CESOProperty& r = g_esoResults[markIndex];
    const int n = Positions();
    if (n < 2)
        return 0;

    // Channel 2 cm above the LES upper edge.
    const float d = RegionLine(markIndex, CRegionProperty::kLesUpperEdge) - 2.0f;
    int channel = 1;
    // Both branches end on the first channel strictly above the line: with depths 42, 40 and 38, a
    // line at 40 gives channel 2 and one at 41 gives channel 1.
    for (int c = 0; c < n; ++c) {
        if (AxisDepth(c) == d) {
            channel = std::min(c + 1, n - 1);
            break;
        }
        if (AxisDepth(c) < d) {
            channel = c;
            break;
        }
    }

    // Window up to the contraction start of the distal-most pair of body channels.
    int length = 0;
    for (int p = n - 2; p >= 0; --p) {
        if (r.m_channelRegion[n - 1 - p] == 102 && r.m_channelRegion[n - 2 - p] == 102) {
            length = r.m_contractionStart[n - 1 - p] - a;
            break;
        }
    }
    // A missing or early contraction start gives 100 samples, and a late one is cut to the window.
    // At least 80 values therefore remain for the low mean.
    const int bw = b - a;
    const int cap = bw < 81 ? 100 : bw;
    if (length < 81)
        length = 100;
    else if (length > cap)
        length = cap;

    const int count = length - 1;  // values k = 1 .. L-1
    std::vector<int> values(count);
    for (int k = 1; k <= count; ++k)
        values[k - 1] = Sample(channel, a + k - 1);
    std::vector<int> sorted(values);
    std::sort(sorted.begin(), sorted.end());
    auto V = [&sorted](int k) { return sorted[k - 1]; };  // numbered from 1

    const int low = V(79);
    int recorded = 0;
    for (int k = 1; k <= count && recorded < kLowest; ++k)
        if (values[k - 1] <= low)
            r.m_ibpLowSamples[recorded++] = a + k - 1;
    const int high = V(length - 81);
    recorded = 0;
    // The scan runs backwards, so ties at the bound keep the latest samples, stored from late to
    // early.
    for (int k = count; k >= 1 && recorded < kLowest; --k)
        if (values[k - 1] >= high)
            r.m_ibpHighSamples[recorded++] = a + k - 1;

    long long lowSum = 0, highSum = 0;
    for (int k = 1; k <= kLowest; ++k)
        lowSum += V(k);
    // The top 80 ranks. In a short window they overlap the low ones: length 100 averages ranks 1
    // to 80 and 20 to 99.
    for (int k = length - kLowest; k <= length - 1; ++k)
        highSum += V(k);
    highMean = (float)highSum / kLowest;
    return (float)lowSum / kLowest;
}

// The result is 0 or less when the label is missing or has too few positions before it; callers
// treat that as nothing to integrate.
int CDataDeal::PositionBeforeLabel(int markIndex, const char* label)
{
    if (!IsRecord(markIndex))
        return 0;
    const int p = FirstWithLabel(markIndex, label, -1);
    return p < 0 ? 0 : p - 1;
}

// Averages all samples of all LES positions from the contraction start before the LES up to end.
// The start used is handed back through the parameter, which stays unchanged if there is no record
// or LES position.
float CDataDeal::CalcLesSwallowPressure(int markIndex, int& start, int end)
{
    if (!IsRecord(markIndex))
        return 0;
    const CESOProperty& r = g_esoResults[markIndex];
    const int n = Positions();
    const int p = FirstWithLabel(markIndex, "LES", -1);
    if (p < 0)
        return 0;
    start = p >= 1 ? r.m_contractionStart[p - 1] : 0;
    // An unset contraction start, or one not before end, falls back to the UES marker.
    if (start < 1 || start >= end)
        start = r.m_uesMarkerSample2;

    long long sum = 0;
    long long count = 0;
    for (int q = 0; q < n; ++q) {
        if (!IsLabel(markIndex, q, "LES"))
            continue;
        int a = start, b = end;
        ClampWindow(n - 1 - q, a, b);
        for (int t = a; t < b; ++t)
            sum += g_pressureVectors[n - 1 - q][t];
        // Counting after the clamp makes a short row weigh by the samples it really has.
        count += std::max(b - a, 0);
    }
    return count > 0 ? (float)sum / count : 0.0f;
}

// Sums whole segments from the transition zone down to position g, then adds the partial segments
// at both ends. The year and the setup option decide whether g lies before the LES or before the
// stomach. The LES swallow pressure is stored in the record for 2014 and 2022 even if the integral
// ends up 0.
float CDataDeal::CalcDci(int markIndex, int level, int year)
{
    if (!IsRecord(markIndex))
        return 0;
    CESOProperty& r = g_esoResults[markIndex];
    const int n = Positions();
    const int t = ChannelAtRegionLine(0, 1, markIndex);
    int s0 = 0, s1 = 0;
    IntegralWindow(r, s0, s1);

    int g = 0;
    bool lesIncluded = false;
    if (year == 2014 || year == 2022) {
        int unused = 0;
        r.m_lesSwallowPressure = CalcLesSwallowPressure(markIndex, unused, s1);
        switch (g_analysisSetup.dciOption) {
        case 1:
            g = PositionBeforeLabel(markIndex, "胃内");
            lesIncluded = true;
            break;
        case 2:
            // A pressure of 45 extends the integral through the LES, while 40 ends it before the
            // LES.
            lesIncluded = r.m_lesSwallowPressure >= 43.0f;
            g = PositionBeforeLabel(markIndex, lesIncluded ? "胃内" : "LES");
            break;
        case 3:
            g = PositionBeforeLabel(markIndex, "LES");
            break;
        default:
            g = 0;
        }
    } else if (year == 2012) {
        g = PositionBeforeLabel(markIndex, "LES");
    }
    if (g <= 0 || t <= 0 || t >= n)
        return 0;

    double total = 0;
    for (int p = t; p <= g - 1 && p < n - 1; ++p)
        total += SegmentIntegral(p, Depth(p + 1) - Depth(p), s0, s1, level);

    // Part of the segment above the transition zone that lies below its line.
    float f = Depth(t) - RegionLine(markIndex, CRegionProperty::kTransitionZone);
    total += SegmentIntegral(t - 1, SegmentFraction(f, t - 1), s0, s1, level);

    if (year == 2012 || !lesIncluded) {
        f = std::fabs(RegionLine(markIndex, CRegionProperty::kLesUpperEdge) - Depth(g));
        total += SegmentIntegral(g, SegmentFraction(f, g), s0, s1, level);
    } else if (g + 1 < n) {
        // f is first the part past the LES lower edge and then becomes the share before it: 0.5 cm
        // past in a 2 cm segment gives 0.75.
        f = Depth(g + 1) - RegionLine(markIndex, CRegionProperty::kLesLowerEdge);
        const int whole = (int)(Depth(g + 1) - Depth(g));
        if (f > 0)
            f = (whole - f) / (Depth(g + 1) - Depth(g));
        if (n - g - 2 >= 0)
            total += SegmentIntegral(g, f, s0, s1, level);
    }
    // Dividing by the sampling rate turns the sum over samples into seconds: 40 mmHg over 1 cm for
    // 20 samples gives 40.
    return (float)(total / kRate);
}

// Applies the window and level rule of CalcDci to the stretch between the UES and the transition
// zone. It leaves the record unchanged and returns 0 when the body starts below the transition
// zone channel.
float CDataDeal::CalcProximalIntegral(int markIndex, int level)
{
    if (!IsRecord(markIndex))
        return 0;
    const CESOProperty& r = g_esoResults[markIndex];
    const int n = Positions();
    const int t = ChannelAtRegionLine(0, 1, markIndex);
    int s0 = 0, s1 = 0;
    IntegralWindow(r, s0, s1);
    const int u = PositionBeforeLabel(markIndex, "食管体部");
    if (u <= 0 || t <= 0 || u > t || t >= n)
        return 0;

    double total = 0;
    for (int p = u + 1; p <= t && p < n - 1; ++p)
        total += SegmentIntegral(p, Depth(p + 1) - Depth(p), s0, s1, level);

    float f = Depth(t + 1) - RegionLine(markIndex, CRegionProperty::kTransitionZone);
    total += SegmentIntegral(t, SegmentFraction(f, t), s0, s1, level);

    f = std::fabs(RegionLine(markIndex, CRegionProperty::kUesLowerEdge) - Depth(u));
    total += SegmentIntegral(u, SegmentFraction(f, u), s0, s1, level);
    return (float)(total / kRate);
}
