// Anorectal rest pressures, effective sphincter length, rectal compliance, the RAIR test
// and the sphincter channel searches.
#include <cmath>
#include <vector>

#include "analysis/engine/AnoSummary.h"
#include "analysis/engine/AnorectalChannels.h"
#include "analysis/engine/DataDeal.h"
#include "platform/ui/MessageBox.h"

using namespace anorectal;

// Picks the rectal and the sphincter channel with the highest mean pressure in a rest window and
// stores their rest and maximum pressures in globals, with the sphincter values also relative to
// the rectum. The rectal rest pressure then serves as the reference for the effective sphincter
// length, so it has to be set before that call, as do the LES edge globals. The compliance, RAIR
// and channel searches further down choose their own channels and do not use the ones stored here.
// Windows are sample indexes at 20 per second.
void CDataDeal::LocateSphincter(int start, int end, bool fromRestMark)
{
    const int n = Channels();
    if (n == 0)
        return;
    // A mark at sample 1000 gives the window 700 to 900. One at sample 50 gives start 0 and end
    // -50, which is replaced by 0 to 200, so the window is never empty.
    if (!fromRestMark) {
        // 15 s to 5 s before the first push or squeeze.
        end = start - 100;
        start -= 300;
        if (start <= 0)
            start = 0;
        if (end <= start)
            end = start + 200;
    }
    // Both searches start at data channel 0 (label n - 1).
    float rectalMean = 0, sphincterMean = 0;
    const int rectal = HighestMeanLabel(kRectum, start, end, rectalMean, n - 1, n > 8 ? std::min(n, 4) : n);
    const int sphincter = HighestMeanLabel(kSphincter, start, end, sphincterMean, n - 1, n);

    g_rectalChannel = DataChannel(rectal);
    g_rectalRestPressure = LabelMean(rectal, start, end);
    g_rectalMaxPressure = WindowMax(g_rectalChannel, start, end, 0.0f);
    g_sphincterChannel = DataChannel(sphincter);
    g_sphincterRestPressure = LabelMean(sphincter, start, end);
    g_sphincterMaxPressure = WindowMax(g_sphincterChannel, start, end, 0.0f);
    g_sphincterMaxPressureRel = g_sphincterMaxPressure - g_rectalMaxPressure;
    g_sphincterRestPressureRel = g_sphincterRestPressure - g_rectalRestPressure;
    g_sphincterLength = g_lesLowerEdge - g_lesUpperEdge;
    g_sphincterEffectiveLength = CalcSphincterLength(start, end, g_rectalRestPressure);
}

// Finds the outermost labels around the sphincter whose mean is at least 10 above the rectal rest,
// takes the distance between them and adds the interpolated stretch beyond each. Returns 0 for an
// empty window, no sphincter label or no mean at the threshold.
float CDataDeal::CalcSphincterLength(int start, int end, float rectalRest)
{
    const float threshold = rectalRest + 10.0f;
    if (start >= end) {
        AfxMessageBox("计算括约肌有效长度出错!", MB_OK);
        return 0;
    }
    const int n = Channels();
    int firstLabel = -1, lastLabel = -1;
    for (int j = 0; j < n; ++j) {
        if (IsLabel(j, kSphincter)) {
            if (firstLabel < 0)
                firstLabel = j;
            lastLabel = j;
        }
    }
    if (firstLabel < 0)
        return 0;  // no sphincter to measure

    // Positions count down from the catheter depth by each spacing. A label past the end of the
    // spacing list gets the same position as the one before it.
    std::vector<float> position(n), mean(n);
    float depth = g_catheterDepth;
    for (int j = 0; j < n; ++j) {
        position[j] = depth;
        if (j < (int)g_sensorSpacing.size())
            depth -= g_sensorSpacing[j];
        mean[j] = LabelMean(j, start, end);
    }
    // One neighbour on each side is searched too, because the pressure zone can reach past the
    // labelled sensors; the clamp keeps the range inside the labels.
    const int first = std::clamp(firstLabel - 1, 0, n - 1);
    const int last = std::clamp(lastLabel + 1, 0, n - 1);
    int upper = -1, lower = -1;
    for (int j = first; j < last && upper < 0; ++j)
        if (mean[j] >= threshold)
            upper = j;
    for (int j = last; j > first && lower < 0; --j)
        if (mean[j] >= threshold)
            lower = j;
    if (upper < 0 && lower < 0)
        return 0;
    upper = std::max(upper, 0);
    lower = std::max(lower, 0);

    // Hundredths of a cm beyond an edge sensor where the pressure, interpolated toward
    // the neighbour, still reaches the threshold.
    auto extension = [&](int edge, int neighbour) {
        const int steps = (int)(std::fabs(position[edge] - position[neighbour]) * 100);
        if (steps <= 0)
            return 0.0f;
        // With means 50 and 20 on sensors 1 cm apart and a threshold of 36, the slope is 0.3 per
        // step and 47 steps qualify, adding 0.47 cm. A neighbour above the threshold adds at most
        // the whole gap.
        const float slope = (mean[edge] - mean[neighbour]) / steps;
        int count = 0;
        while (count < steps && mean[edge] - count * slope >= threshold)
            ++count;
        return count / 100.0f;
    };
    float length = std::fabs(position[lower] - position[upper]);
    if (upper > 0)
        length += extension(upper, upper - 1);
    if (lower < n - 1)
        length += extension(lower, lower + 1);
    return length;
}

// Returns volume divided by pressure, not a pressure: 60 over a mean of 20 gives 3. The mean
// covers up to 5 s on each side of the highest sample of the strongest rectal channel. -1 means
// that no value could be formed.
float CDataDeal::CalcRectalPressure(int start, int end, float volume)
{
    if (volume <= 0 || end - start < 1)
        return -1;
    end = std::min(end, g_sampleCount);
    start = std::max(start, 0);
    float best = 0;
    const int c = DataChannel(HighestMeanLabel(kRectum, start, end, best, 0, Channels()));
    int a = start, b = end;
    swallow::ClampWindow(c, a, b);
    float top = 0;
    int peak = 0;
    for (int t = a; t < b; ++t) {
        if (g_pressureVectors[c][t] > top) {
            top = (float)g_pressureVectors[c][t];
            peak = t;
        }
    }
    a = std::max(peak - 100, start);
    b = std::min(peak + 100, end);
    swallow::ClampWindow(c, a, b);
    if (b <= a)
        return -1;
    const float mean = swallow::MeanOfWindow(c, a, b);
    return mean > 0 ? volume / mean : -1.0f;
}

// Compares the lowest pressure in the 15 s after the sample with a baseline from the 10 s before
// it, on the sphincter channel that was strongest before. A mark with less than 10 s of recording
// ahead of it is rejected.
bool CDataDeal::AnalyzeSphincterWindow(int sample, int volume, CString)
{
    const int pre = sample - 200;
    if (pre < 0)
        return false;
    const int n = Channels();
    float best = 0;
    const int c = DataChannel(HighestMeanLabel(kSphincter, pre, sample, best, n - 1, n));
    const float baseline = CalcWindowStatistics(sample, pre, c);

    int a = sample, b = std::min(sample + 300, g_sampleCount);
    swallow::ClampWindow(c, a, b);
    float minimum = 1000;
    for (int t = a; t < b; ++t)
        minimum = std::min(minimum, (float)g_pressureVectors[c][t]);
    // A fall of at least 25 % below the baseline.
    if (minimum > 0.75f * baseline)
        return false;
    // Zero stands for no volume yet; afterwards the smallest volume with a reflex is kept, so 50
    // followed by 30 leaves 30.
    if (g_rairMinVolume == 0 || g_rairMinVolume > volume)
        g_rairMinVolume = volume;
    return true;
}

float CDataDeal::StrongestSphincterChannel(int start, int end)
{
    if (start == end)
        return IsLabel(0, kSphincter) ? 0.0f : -1.0f;
    float best = -1000;
    return (float)HighestMeanLabel(kSphincter, start, end, best, -1, Channels());
}

// Returns the highest value and its label index. Negative values are never chosen, so 0 with index
// 0 is also the answer when no sphincter label qualifies.
float CDataDeal::MaxSphincterChannel(const float values[36], int* labelIndex)
{
    *labelIndex = 0;
    float best = 0;
    const int n = std::min(Channels(), (int)kMaxAnalysisChannels);
    for (int j = 0; j < n; ++j) {
        // Ties go to the later channel.
        if (IsLabel(j, kSphincter) && values[j] >= best) {
            best = values[j];
            *labelIndex = j;
        }
    }
    return best;
}

// Returns the rise over rest of the channel with the highest mean, not the largest rise: means 60
// and 80 with rests 20 and 70 give 10. Ties stay with the earlier channel here.
float CDataDeal::MaxSphincterChannel2(const float means[36], const float rest[36])
{
    int chosen = 0;
    float best = 0;
    const int n = std::min(Channels(), (int)kMaxAnalysisChannels);
    for (int j = 0; j < n; ++j) {
        if (IsLabel(j, kSphincter) && means[j] > best) {
            best = means[j];
            chosen = j;
        }
    }
    return means[chosen] - rest[chosen];
}
