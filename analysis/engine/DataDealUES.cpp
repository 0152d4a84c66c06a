// UES relaxation and the pharyngeal contractions above it, for one swallow mark.
#include <cmath>
#include <cstdlib>

#include "analysis/engine/DataDeal.h"
#include "analysis/engine/EsoSummary.h"
#include "analysis/engine/SwallowGeometry.h"
#include "analysis/studyfile/ReportPrintSettings.h"

using namespace swallow;

namespace {

// Samples per second. One sample is 50 ms, so the lengths of 60 and 100 samples used below are 3 s
// and 5 s.
const int kRate = 20;
const int kCurveLength = 400;

// UES-study mode: the report print settings mark the study as a UES study.
bool IsUesStudy()
{
    return g_reportPrintSettings.m_reportFlag != 0;
}

// Contraction of a pharyngeal channel above the UES centre.
struct pharynxresult {
    float baseline = 0;
    float peak = 0;
    int peakSample = 0;
    int onset = 0;
    int end = 0;
};

// One step of the onset/end walk: the result when the walk stops here, or -1.
int PharynxStep(int c, int t, float baseline, int& previous, int& steady)
{
    const int v = (int)(Sample(c, t) - baseline);
    if (v < 1)
        return t;
    // Steady steps add up over the walk and need not be consecutive. With values 50, 30, 29, 28,
    // 27 the last three differences are 1, so the third one stops the walk and gives t - 5.
    if (std::abs(previous - v) <= 2 && ++steady == 3)
        return t - 5;
    previous = v;
    return -1;
}

// r comes in with the values stored before. Baseline and peak are overwritten, but an onset or end
// that its walk does not find keeps the old value.
void MeasurePharynx(int c, int s, int w, pharynxresult& r)
{
    int sum = 0, count = 0;
    // The baseline is the mean of the second before the mark, rounded up, so 10.2 becomes 11.
    // Samples before the start of the recording are left out.
    for (int t = s - 20; t < s; ++t) {
        if (t < 0)
            continue;
        sum += Sample(c, t);
        ++count;
    }
    r.baseline = count > 0 ? std::ceil((float)sum / count) : 0.0f;

    r.peak = 0;
    r.peakSample = s;
    for (int t = s; t < w; ++t) {
        if (Sample(c, t) > r.peak) {
            r.peak = (float)Sample(c, t);
            r.peakSample = t;
        }
    }

    int previous = 10000, steady = 0;
    for (int t = r.peakSample; t > s; --t) {
        const int found = PharynxStep(c, t, r.baseline, previous, steady);
        if (found >= 0) {
            r.onset = found;
            break;
        }
    }
    previous = 10000;
    steady = 0;
    for (int t = r.peakSample; t < w; ++t) {
        const int found = PharynxStep(c, t, r.baseline, previous, steady);
        if (found >= 0) {
            r.end = found;
            break;
        }
    }
}

// Channels offset from the UES channel whose depth step d comes closest to the distance.
int PharynxOffset(float d, float distance, int n)
{
    // The first multiple of d that reaches the distance is compared with the one before it. With d
    // = 4 and distance 5, k = 2 gives 8, which is 3 off, while 4 is 1 off, so 1 is returned. A tie
    // goes to the larger offset.
    for (int k = 1; k <= n - 2; ++k)
        if (k * d >= distance)
            return std::fabs((k - 1) * d - distance) < std::fabs(k * d - distance) ? k - 1 : k;
    return 0;
}

}  // namespace

// Takes the highest sample of the pharyngeal channel that borders the UES. True means such a
// channel exists; peakSample is still 0 when none of its samples is above 0.
bool CDataDeal::FindUesPeakIndex(int firstSample, int endSample, int markIndex, int& peakSample)
{
    if (!IsRecord(markIndex)) {
        peakSample = 0;
        return false;
    }
    peakSample = 0;
    const int n = Positions();
    for (int k = 0; k + 1 < n; ++k) {
        if (!IsLabel(markIndex, k, "咽部") || !IsLabel(markIndex, k + 1, "UES"))
            continue;
        // Labels count from the opposite end to the channels: with 36 positions, label 3 belongs
        // to channel 32.
        const int c = n - 1 - k;
        ClampWindow(c, firstSample, endSample);
        int best = 0;
        for (int t = firstSample; t < endSample; ++t) {
            if (g_pressureVectors[c][t] > best) {
                best = g_pressureVectors[c][t];
                peakSample = t;
            }
        }
        return true;
    }
    return false;
}

void CDataDeal::AnalyzeUesSwallow(int firstSample, int endSample, int markIndex)
{
    if (!IsRecord(markIndex))
        return;
    CESOProperty& r = g_esoResults[markIndex];
    const int n = Positions();
    // A record analysed before keeps its rest levels and windows, and takes the start sample as
    // its nadir instead of searching for one.
    const bool held = r.m_uesAnalysed;
    const int s = std::clamp(firstSample, 0, std::max(g_sampleCount - 1, 0));

    // 1. Window end, from the pharyngeal peak when there is one.
    int peak = 0;
    FindUesPeakIndex(s, endSample, markIndex, peak);
    // Ends 3 s after the pharyngeal peak, or after the mark when no peak was found. With s = 1000,
    // a peak at 1100 gives 1160; one at 1350 would give 1410 and is cut to 1400, the length of the
    // sums array.
    int w = s + 60;
    if (peak > 0)
        w = peak + 60 - s >= kCurveLength ? s + kCurveLength : peak + 60;
    w = std::min(w, g_sampleCount);

    // 2. Sum curve of the UES channels.
    float sums[kCurveLength] = {};
    int uesCount = 0;
    for (int c = n - 1; c >= 0; --c) {
        if (!IsLabel(markIndex, n - 1 - c, "UES"))
            continue;
        r.m_channelRegion[c] = 101;
        // The rest level that the onset and end are measured against: the 5 s before the mark.
        if (!held)
            r.m_restLevel[c] = CalcWindowStatistics(s, s - 100, c);
        ++uesCount;
        for (int i = 0; s + i < w && i < kCurveLength; ++i)
            sums[i] += Sample(c, s + i);
    }

    // This return also keeps the divisions by uesCount further down away from zero.
    if (uesCount == 0) {
        // Nothing to measure: the swallow's windows start at the mark.
        if (!held) {
            r.m_uesNadirSample = s;
            r.m_uesResidualPressure = -100;
            r.m_uesRelaxOnset = r.m_uesRelaxEnd = s;
            r.m_uesOnsetToNadirMs = r.m_uesRelaxDurationMs = r.m_uesNadirToEndMs = 0;
            SetSwallowWindows(markIndex);
        }
        return;
    }

    // 3. UES channel u and its maximum.
    float pMax = 0;
    int tMax = s + 2;
    int u = 0;
    if (!IsUesStudy()) {
        for (int c = n - 1; c >= 0; --c) {
            if (!IsLabel(markIndex, n - 1 - c, "UES"))
                continue;
            for (int t = s; t < w; ++t) {
                if (Sample(c, t) > pMax) {
                    pMax = (float)Sample(c, t);
                    tMax = t;
                    u = c;
                }
            }
        }
    } else {
        int rest = -1;
        for (int m = std::min((int)g_marks.size(), (int)kMarkRecordCount) - 1; m >= 0 && rest < 0; --m)
            if (g_esoResults[m].m_markKind == "Rest Pressure")
                rest = m;
        // The channel with the largest pressure sum over the latest rest mark becomes the centre.
        // Without a rest mark u stays 0 and the stored centre is not touched.
        if (rest >= 0) {
            const int ws = g_esoResults[rest].m_windowStart;
            const int we = ws + g_esoResults[rest].m_windowLength;
            long long best = 0;
            for (int c = 0; c < n; ++c) {
                if (!IsLabel(markIndex, n - 1 - c, "UES"))
                    continue;
                int a = ws, b = we;
                ClampWindow(c, a, b);
                long long sum = 0;
                for (int t = a; t < b; ++t)
                    sum += g_pressureVectors[c][t];
                if (sum > best) {
                    best = sum;
                    u = c;
                }
            }
            r.m_uesCentreChannel = u;
        }
        // Starts below zero so that a channel with negative pressures still gets a maximum.
        pMax = -1000;
        tMax = s;
        for (int t = s; t < w; ++t) {
            if (Sample(u, t) > pMax) {
                pMax = (float)Sample(u, t);
                tMax = t;
            }
        }
    }

    // 4. Minimum in the 2 s before the maximum.
    float m1 = 1000;
    int t1 = s + 2;
    for (int t = std::max(tMax - 40, 0); t < tMax; ++t) {
        if (Sample(u, t) < m1) {
            m1 = (float)Sample(u, t);
            t1 = t;
        }
    }
    // Inside the curve the value of channel u is replaced by the mean of the UES channels at that
    // sample, the same measure as m2. A minimum before the mark has no sum and keeps its value.
    if (t1 - s >= 1 && t1 - s < kCurveLength)
        m1 = sums[t1 - s] / uesCount;

    // 5. Nadir of the averaged curve; ties move to the later sample.
    float m2 = 1000;
    int t2 = s + 2;
    for (int i = 0; s + i < w && i < kCurveLength; ++i) {
        const float a = sums[i] / uesCount;
        if (a <= m2) {
            m2 = a;
            t2 = held ? s : s + i;
        }
    }
    if (t2 < s || t2 > w)
        t2 = s + 2;

    // 6. Nadir and residual pressure.
    if (held) {
        r.m_uesNadirSample = t2;
        r.m_uesResidualPressure = (float)Sample(u, t2);
    } else if (m2 > pMax) {
        // In a UES study u is chosen at rest, so its maximum can lie below the mean of the UES
        // channels. The minimum before that maximum then serves as the nadir.
        r.m_uesNadirSample = t1;
        r.m_uesResidualPressure = m1;
    } else {
        r.m_uesNadirSample = t2;
        r.m_uesResidualPressure = m2;
    }

    // 7, 8. Relaxation onset and end at 85 % of the rest level, at most 1.5 s from the nadir.
    const float level = r.m_restLevel[u] * 0.85f;
    const int nadir = r.m_uesNadirSample;
    // Walks back no further than 19 samples before the mark. With a rest level of 60 the threshold
    // is 51; a crossing at 1150 for a nadir at 1200 is then moved to 1170.
    for (int t = nadir; t > s - kRate && t >= 0; --t) {
        if (Sample(u, t) >= level) {
            r.m_uesRelaxOnset = t;
            break;
        }
    }
    if (r.m_uesRelaxOnset < nadir - 30)
        r.m_uesRelaxOnset = nadir - 30;
    for (int t = nadir; t < w; ++t) {
        if (Sample(u, t) >= level) {
            r.m_uesRelaxEnd = t;
            break;
        }
    }
    if (r.m_uesRelaxEnd > nadir + 30)
        r.m_uesRelaxEnd = nadir + 30;

    // 9. Durations in ms.
    r.m_uesOnsetToNadirMs = (nadir - r.m_uesRelaxOnset) * 1000 / kRate;
    r.m_uesRelaxDurationMs = (r.m_uesRelaxEnd - r.m_uesRelaxOnset) * 1000 / kRate;
    r.m_uesNadirToEndMs = r.m_uesRelaxDurationMs - r.m_uesOnsetToNadirMs;

    // 10. Pharyngeal channels about 5 cm and 8 cm above the UES channel.
    const int neighbour = u + 1 < n ? u + 1 : u - 1;
    const float step = std::fabs(AxisDepth(u) - AxisDepth(neighbour));
    const int n5 = PharynxOffset(step, 5.0f, n);
    const int n8 = PharynxOffset(step, 8.0f, n);

    // 11, 12. Their baselines, peaks, onsets and ends; zeros when the channel is beyond the catheter.
    auto pharynx = [&](int offset, float& baseline, float& peak, int& peakSample, int& onset, int& end) {
        pharynxresult result{baseline, peak, peakSample, onset, end};
        if (u >= n - offset)
            result = pharynxresult();
        else
            MeasurePharynx(std::min(u + offset, n - 1), s, w, result);
        baseline = result.baseline;
        peak = result.peak;
        peakSample = result.peakSample;
        onset = result.onset;
        end = result.end;
    };
    pharynx(n8, r.m_pharynx8Baseline, r.m_pharynx8Peak, r.m_pharynx8PeakSample, r.m_pharynx8Onset, r.m_pharynx8End);
    pharynx(n5, r.m_pharynx5Baseline, r.m_pharynx5Peak, r.m_pharynx5PeakSample, r.m_pharynx5Onset, r.m_pharynx5End);

    // 13. The IRP and intrabolus windows start at the nadir; a held nadir keeps them.
    if (!held)
        SetSwallowWindows(markIndex);
}

void CDataDeal::SetSwallowWindows(int markIndex)
{
    if (!IsRecord(markIndex))
        return;
    CESOProperty& r = g_esoResults[markIndex];
    const int nadir = r.m_uesNadirSample;
    int t = 0;
    // The first channel with a contraction sets t, the sample where that contraction ends: a start
    // of 1040 and 4 s give 1120. Without a contraction t stays 0.
    for (int i = 0; i < CESOProperty::kChannels; ++i) {
        if (r.m_contractionStart[i] > 0) {
            t = (int)(r.m_contractionStart[i] + r.m_contractionDuration[i] * kRate);
            break;
        }
    }
    r.m_uesMarkerSample = nadir;
    r.m_residualLineX1 = nadir;
    // With the nadir at 1000, t = 1120 ends marker and line at 1160 and 1140, t = 1300 ends both
    // at 1200, and t = 1180 gives 1240 and 1120. A t of 0 falls into the first case.
    if (t - nadir < 140) {
        r.m_uesMarkerSample2 = nadir + 160;
        r.m_residualLineX2 = nadir + 140;
    } else if (t > nadir + 200) {
        r.m_uesMarkerSample2 = nadir + 200;
        r.m_residualLineX2 = nadir + 200;
    } else {
        r.m_uesMarkerSample2 = t + 60;
        r.m_residualLineX2 = t - 60;
    }
}

CString CDataDeal::BuildUesPressureText(int markCount)
{
    float sum = 0;
    int taken = 0;
    for (int i = 0; i < std::min(markCount, (int)kMarkRecordCount) && taken < 11; ++i) {
        const CESOProperty& r = g_esoResults[i];
        // The 15 characters are the whole name compared, so kinds with a suffix after it count
        // too.
        if (r.m_selected && r.m_markKind.Left(15) == "Wet Swallow 5ml") {
            sum += r.m_uesResidualPressure;
            ++taken;
        }
    }
    g_uesResidualMean = taken > 0 ? sum / taken : 0.0f;

    // Rest pressures of exactly 34 and 104 are normal, and a residual mean of exactly 12 still
    // reads as normal relaxation.
    CString text;
    if (g_uesRestPressure > 104)
        text = "上食管括约肌压力偏高";
    else if (g_uesRestPressure < 34)
        text = "上食管括约肌压力偏低";
    else
        text = "上食管括约肌压力正常";
    text += g_uesResidualMean > 12 ? "，伴松弛障碍" : "，伴正常松弛";
    return text;
}
