// Signal conditioning of the pressure samples: interference, temperature and pressure
// compensation with its undo, and the oesophageal body processing.
#include "analysis/engine/SignalConditioning.h"

#include <algorithm>
#include <cmath>

#include "analysis/engine/ConditionedSamples.h"
#include "analysis/engine/DataDeal.h"
#include "analysis/engine/SwallowGeometry.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyfile/StudyTypes.h"
#include "platform/ui/MessageBox.h"

namespace {

// Start sample for the body processing when neither the pressure band nor a rest mark yields one.
const int kDefaultStart = 2400;

// The smaller of the sensor count and the rows present, so a channel below it always has a row in
// g_pressureVectors.
int Channels()
{
    return std::min(g_pressureSensorCount, (int)g_pressureVectors.size());
}

// Does no bounds check: callers keep c below Channels() and t below the row length.
int At(int c, int t)
{
    return g_pressureVectors[c][t];
}

AnalysisRedraw ViewRedraw(const conditioningwindowstate& window)
{
    if (!window.showsTopography)
        return kRedrawWaveform;
    return window.diagramShown ? kRedrawDiagramCloud : kRedrawCloud;
}

// True also guarantees that normalMouseMode is not null, which the callers rely on when they write
// 0 through it. A null pointer counts as the line being off.
bool ManualLineOn(const conditioningwindowstate& window, const char* message)
{
    if (window.normalMouseMode && *window.normalMouseMode != 0)
        return true;
    AfxMessageBox(message);
    return false;
}

// Window of mark m of an oesophageal-type record: [start, end).
int MarkStart(int m) { return g_esoResults[m].m_windowStart; }
int MarkEnd(int m) { return g_esoResults[m].m_windowStart + g_esoResults[m].m_windowLength; }
// KindIs compares only the prefix, so a kind with text after "Rest Pressure" counts as well.
bool IsRestMark(int m) { return swallow::KindIs(g_esoResults[m].m_markKind, "Rest Pressure"); }
// Marks beyond kMarkRecordCount have no entry in g_esoResults and are left out.
int RecordCount() { return std::min((int)g_marks.size(), (int)kMarkRecordCount); }

// Moves the samples [a, b) of channel c down by d, truncating toward zero.
void ShiftSegment(int c, int a, int b, float d)
{
    // Segments may begin before sample 0, as the first one starts 200 samples ahead of its mark.
    // With d = 2.5 a sample of 10 becomes 7 and a sample of 1 becomes -1.
    a = std::max(a, 0);
    b = std::min(b, conditioned::RowLength(c));
    for (int t = a; t < b; ++t)
        conditioned::Set(c, t, (int)(At(c, t) - d));
}

bool InBand(float value, float low, float high)
{
    return value >= low && value <= high;
}

}  // namespace

// Labels run against the channels: with 36 sensors, label 0 belongs to channel 35. The start
// values 100 and 0 stay crossed when nothing matches, which gives false. A match at a label index
// past the sensor count makes first negative and also gives false.
bool CSignalConditioning::RegionChannels(const char* label, int labelCount, int& first, int& last)
{
    const int p = g_pressureSensorCount;
    first = 100;
    last = 0;
    for (int k = 0; k < std::min(labelCount, (int)kMaxSensorLabels); ++k) {
        if (g_pressureSensorPositions[k] != label)
            continue;
        const int c = p - 1 - k;
        first = std::min(first, c);
        last = std::max(last, c);
    }
    return first <= last && first >= 0;
}

bool CSignalConditioning::AntiInterference()
{
    CDataDeal deal;
    return deal.CorrectBodyBaseline((int)g_marks.size());
}

bool CSignalConditioning::MaskPharyngealBand(bool& maskFlag)
{
    maskFlag = !maskFlag;
    return maskFlag;
}

// Sums the zero offsets while listing them. A sum of 0 brings up the message that compensation is
// not supported and returns IDCANCEL, so the caller stops without touching a sample.
int CSignalConditioning::ShowCatheterCalibration()
{
    const int sensors = std::min(g_pressureSensorCount, (int)kMaxAnalysisChannels);
    CString text;
    text.Format("压力传感器数:%d\n温度传感器数:%d\n阻抗传感器数:%d\n压力基线:", g_pressureSensorCount,
                g_temperatureSensorCount, g_impedanceChannelCount);
    float offsets = 0;
    for (int c = 0; c < sensors; ++c) {
        text.AppendFormat("\t%.2f", g_zeroOffsets[c]);
        offsets += g_zeroOffsets[c];
    }
    if (offsets == 0) {
        ShowMessageBox(nullptr, "该数据不支持胃内温度补偿", "导管信息", MB_OK);
        return IDCANCEL;
    }
    text += "\n压力线性系数:";
    for (int c = 0; c < sensors; ++c)
        text.AppendFormat("\t%.4f", g_solidSensitivity[c]);
    text += "\n压力通道温度校准参数:";
    for (int c = 0; c < sensors; ++c)
        text.AppendFormat("\t%.4f", g_solidTempCoef[c]);
    text.AppendFormat("\n温度零位基线值:%.6f\n温度线性系数:%.6f\n放大系数:%.6f\n调整温度基线值:%.6f", g_temperatureBaseline,
                      g_temperatureLinear, g_catheterGain, g_solidCalTemperature);
    return ShowMessageBox(nullptr, text, "导管信息", MB_OKCANCEL);
}

AnalysisRedraw CSignalConditioning::GastricTemperatureCompensation(const conditioningwindowstate& window)
{
    // The sensor count is tested first, so the calibration box does not appear for a catheter with
    // fewer than two temperature sensors.
    if (g_temperatureSensorCount < 2 || ShowCatheterCalibration() != IDOK)
        return kRedrawNone;
    int first = 0, last = 0;
    if (RegionChannels("胃内", g_pressureSensorCount, first, last)) {
        // The loop reads both temperature series at each sample, so the shortest of them sets the
        // limit.
        const int samples = std::min({(int)g_catheterTemperature.size(), (int)g_temperatureSeries.size(), g_sampleCount});
        for (int c = first; c <= std::min(last, Channels() - 1); ++c) {
            // Channels beyond the coefficient table get 0 and keep their values. With a
            // coefficient of 0.5 and a temperature difference of 2, a sample of 20 becomes 21.
            const float coefficient = c < kMaxAnalysisChannels ? g_solidTempCoef[c] : 0.0f;
            for (int t = 0; t < std::min(samples, conditioned::RowLength(c)); ++t)
                conditioned::Set(c, t, (int)(At(c, t) + (g_catheterTemperature[t] - g_temperatureSeries[t]) * coefficient));
        }
    }
    return ViewRedraw(window);
}

AnalysisRedraw CSignalConditioning::GastricPressureCompensation(const conditioningwindowstate& window)
{
    int first = 0, last = 0;
    if (RegionChannels("胃内", g_pressureSensorCount, first, last)) {
        last = std::min(last, Channels() - 1);
        // The mean needs every stomach channel at the same sample, so the shortest row limits the
        // run.
        int samples = g_sampleCount;
        for (int c = first; c <= last; ++c)
            samples = std::min(samples, conditioned::RowLength(c));
        for (int t = 0; t < samples && first <= last; ++t) {
            float g = 0;
            for (int c = first; c <= last; ++c)
                g += At(c, t);
            g /= (float)(last - first + 1);
            // A mean of zero or below has nothing to take off, and the sample stays as it is in
            // all stomach channels.
            if (!(g > 0))
                continue;
            for (int c = first; c <= last; ++c) {
                const int x = At(c, t);
                // Values above the mean lose all of it, the others half. Channels at 10, 20 and 30
                // have the mean 20 and become 0, 10 and 10.
                int value = x > g ? (int)(x - g) : (int)(x - g / 2.0);
                // Limits jumps in time against the previous sample, which has already been
                // compensated. With 10 before and 22 now, the step of 12 is cut to a third and 14
                // is stored.
                if (t > 0 && std::abs(value - At(c, t - 1)) > 3)
                    value = At(c, t - 1) + (value - At(c, t - 1)) / 3;
                conditioned::Set(c, t, value);
            }
        }
    }
    return ViewRedraw(window);
}

AnalysisRedraw CSignalConditioning::OverallPressureCompensation(const conditioningwindowstate& window)
{
    if (!ManualLineOn(window, "请开启人工分析线，获取压力补偿位置."))
        return kRedrawNone;
    if (IsMatrixCatheter(g_catheterModel) && window.build3DCatheterChannels) {
        window.build3DCatheterChannels();
        for (int c = 0; c < Channels() && c < (int)g_pressureData.size(); ++c)
            g_pressureVectors[c] = std::vector<int>(g_pressureData[c]);
    }
    const int channels = Channels();
    // Only ever grows, so what earlier compensations took off stays recorded until RestoreZero.
    g_compensationTaken.resize(std::max((int)g_compensationTaken.size(), channels));
    for (int c = 0; c < channels; ++c) {
        const float v = c < kMaxAnalysisChannels && window.lineValues ? window.lineValues[c] : 0.0f;
        const int n = std::min(window.sampleCount, conditioned::RowLength(c));
        std::vector<int>& taken = g_compensationTaken[c];
        taken.resize(std::max((int)taken.size(), n), 0);
        for (int t = 0; t < n; ++t) {
            const int before = At(c, t);
            conditioned::Set(c, t, (int)(before - v));
            // Records the change really stored, after truncation, not the line value. 20 minus 2.6
            // is stored as 17 and recorded as 3, so the restore gets back to exactly 20. Repeated
            // compensations add up here.
            taken[t] += before - At(c, t);
        }
    }
    *window.normalMouseMode = 0;
    return ViewRedraw(window);
}

AnalysisRedraw CSignalConditioning::RestoreZero(const conditioningwindowstate& window)
{
    if (!ManualLineOn(window, "请开启人工分析线，获取置零前位置."))
        return kRedrawNone;
    if (ShowMessageBox(nullptr, "确定要还原到置零前状态吗？", "Information", MB_OKCANCEL | MB_ICONINFORMATION) != IDOK)
        return kRedrawNone;
    // Exactly what the compensations took off, sample by sample.
    for (int c = 0; c < (int)g_compensationTaken.size(); ++c) {
        const std::vector<int>& taken = g_compensationTaken[c];
        for (int t = 0; t < (int)taken.size(); ++t)
            if (taken[t] != 0)
                conditioned::Shift(c, t, taken[t]);
    }
    // Emptied after the restore; otherwise a second restore would add the same amounts again.
    g_compensationTaken.clear();
    *window.normalMouseMode = 0;
    return ViewRedraw(window);
}

void CSignalConditioning::BodySignalProcessing(const conditioningwindowstate& window)
{
    // Anorectal and colonic studies are left unprocessed.
    if (g_testType == "肛直肠测压" || g_testType == "结肠测压")
        return;
    int first = 0, last = 0;
    if (!RegionChannels("食管体部", std::min(window.channelCount, (int)kMaxAnalysisChannels), first, last))
        return;
    // The last channel goes before the first in this call; swapped, the body count would drop
    // below 1 for most ranges and nothing would run.
    ProcessBodySignals(last, first, window.channelCount);
}

// The steps build on each other through the stored samples: the rest baseline is measured after
// the equalisation has moved the segments, and the spike smoothing works on the aligned result. An
// empty channel range or an empty first row ends the call before anything changes.
void CSignalConditioning::ProcessBodySignals(int lastChannel, int firstChannel, int channelCount)
{
    const int first = std::max(firstChannel, 0);
    const int last = std::min(lastChannel, Channels() - 1);
    const int bodyCount = last - first + 1;
    const int samples = std::min(g_sampleCount, conditioned::RowLength(first));
    if (bodyCount < 1 || samples < 1)
        return;
    CDataDeal deal;
    const int marks = RecordCount();

    // 1. Start of the processing.
    int s = -1;
    // Looks for the first sample where all body channels lie inside the band together. Samples are
    // whole numbers, so this means 34 to 41.
    for (int t = 0; t < samples && s < 0; ++t) {
        bool inBand = true;
        for (int c = first; c <= last && inBand; ++c)
            inBand = At(c, t) > 33.75f && At(c, t) < 41.25f;
        if (inBand)
            s = t;
    }
    // A hit at sample 0 is treated like no hit. The start is then 100 samples before the earliest
    // rest mark, so a mark at 350 gives 250, or kDefaultStart without a rest mark.
    if (s <= 0) {
        int earliest = -1;
        for (int m = 0; m < marks; ++m)
            if (IsRestMark(m) && (earliest < 0 || MarkStart(m) < earliest))
                earliest = MarkStart(m);
        s = earliest >= 0 ? std::max(earliest - 100, 0) : kDefaultStart;
    }

    // 2. Segments between the marks.
    auto segmentStart = [](int m) { return m == 0 ? MarkStart(0) - 200 : MarkEnd(m - 1); };
    // The latest mark end closes the smoothing range; without marks it stays 0 and step 6 does not
    // run.
    int e = 0;
    for (int m = 0; m < marks; ++m)
        e = std::max(e, MarkEnd(m));

    // 3. Segment equalisation.
    std::vector<float> b(bodyCount);
    // A segment runs from the end of the previous mark to the end of its own, which presumes marks
    // in time order. Marks at 1000 to 1500 and 2000 to 2600 give the segments 800 to 1500 and 1500
    // to 2600.
    for (int m = 0; m < marks; ++m) {
        const int a = segmentStart(m), z = MarkEnd(m);
        float mean = 0;
        // CalcWindowStatistics takes the end of the window before its start.
        for (int c = first; c <= last; ++c)
            mean += b[c - first] = deal.CalcWindowStatistics(z, a, c);
        mean /= bodyCount;
        float variance = 0;
        for (float value : b)
            variance += (value - mean) * (value - mean);
        const float sd = std::sqrt(variance / bodyCount);
        // The band is at least 4 wide on each side, so channels that nearly agree are not shifted
        // for small differences.
        const float h = sd > 4.0f ? sd : 4.0f;
        const float low = mean - h, high = mean + h;
        for (int c = first; c <= last; ++c) {
            const float bc = b[c - first];
            if (InBand(bc, low, high))
                continue;
            // b keeps the values from before any shift, so the result for a channel does not
            // depend on its neighbours having been moved already. Channels at 20, 44, 20 and 20
            // have the mean 26 and a band of about 15.6 to 36.4. Only the second lies outside; its
            // next neighbour is in the band, so d = 44 - (20 + 20) / 2 = 24 brings it to 20.
            const bool hasNext = c < last, hasPrevious = c > first;
            const float next = hasNext ? b[c + 1 - first] : 0, previous = hasPrevious ? b[c - 1 - first] : 0;
            float d;
            if (!hasPrevious)
                d = hasNext && InBand(next, low, high) ? bc - (next + mean) / 2 : bc - mean;
            else if (!hasNext)
                d = InBand(previous, low, high) ? bc - (previous + mean) / 2 : bc - mean;
            else
                d = InBand(next, low, high) ? bc - (previous + next) / 2 : bc - (previous + mean) / 2;
            ShiftSegment(c, a, z, d);
        }
    }

    // 4. Resting baseline of solid-state catheters.
    std::vector<float> rest(std::max(channelCount, 1), 0.0f);
    // Other catheter types keep a baseline of 0 for the alignment in step 5.
    if (g_perfusionType == "固态") {
        int restMarks = 0;
        for (int m = 0; m < marks; ++m) {
            if (!IsRestMark(m))
                continue;
            ++restMarks;
            for (int k = 0; k < channelCount - 1; ++k)
                rest[k] += deal.CalcWindowStatistics(MarkEnd(m), MarkStart(m), k);
        }
        // Averages over the rest marks; without one the baseline is 0 and the division is avoided.
        for (float& r : rest)
            r = restMarks > 0 ? r / restMarks : 0.0f;
    }

    // 5. Rest alignment of the swallow segments.
    for (int m = 0; m < marks; ++m) {
        // Rest segments are the reference and are not moved.
        if (IsRestMark(m))
            continue;
        const int a = segmentStart(m), z = MarkEnd(m);
        for (int c = first; c <= last; ++c) {
            const float r = c < (int)rest.size() ? rest[c] : 0.0f;
            const float t = deal.CalcWindowStatistics(z, a, c);
            // Within 2 of the baseline a segment stays. Otherwise it moves half the way: with r =
            // 20 and t = 30 the shift is 5 and the segment ends near 25.
            if (!(r - 2.0f < t && t < r + 2.0f))
                ShiftSegment(c, a, z, t - (r + t) / 2);
        }
    }

    // 6. Spike smoothing outside the marks.
    std::vector<int> values(bodyCount);
    const int channels = Channels();
    auto clampT = [samples](int t) { return std::clamp(t, 0, samples - 1); };
    for (int t = std::max(s, 0); t < std::min(e, samples); ++t) {
        for (int c = first; c <= last; ++c)
            values[c - first] = At(c, t);
        std::sort(values.begin(), values.end());
        // With an even number of channels this is the upper of the two middle values: 10, 12, 14
        // and 30 give 14.
        const float median = (float)values[bodyCount / 2];
        int inside = -1;
        for (int m = 0; m < marks && inside < 0; ++m)
            if (MarkStart(m) < t && t < MarkEnd(m))
                inside = m;
        if (inside >= 0) {
            // Jumps over the rest of the mark, whose swallow pressures must not be smoothed. The
            // end lies above t here, so the loop moves forward, and its increment resumes one
            // sample after the end.
            t = MarkEnd(inside);
            continue;
        }
        for (int c = first; c <= last; ++c) {
            const int x = At(c, t);
            if (x >= median - 5.0f && x <= median + 5.0f)
                continue;
            // Neighbours past the edges of the channels or the study take the nearest sample.
            const int below = c > 0 ? At(c - 1, t) : At(c + 1 < channels ? c + 1 : c, t);
            const int above = c + 1 < channels ? At(c + 1, t) : below;
            const int a = (below + above) / 2;
            // Averages the channel neighbours' mean with two samples on each side in time, leaving
            // out the spike itself except at the study's ends. Neighbours at 20 and 22 with 19,
            // 20, 21 and 22 in time give 103 / 5, stored as 20. Earlier samples and lower channels
            // may already be smoothed.
            const double sum = At(c, clampT(t - 2)) + a + At(c, clampT(t - 1)) + At(c, clampT(t + 1)) + At(c, clampT(t + 2));
            conditioned::Set(c, t, (int)(sum / 5.0));
        }
    }
}

void CSignalConditioning::ApplyFilter(int channel)
{
    const int n = conditioned::RowLength(channel);
    if (n < 1) {
        AfxMessageBox("数据故障，未找到需要滤波的信号");
        return;
    }
    CDataDeal deal;
    const std::vector<double> h = deal.DesignBandFirFilter(4, 0.1 / 10, 0.5 / 10, 3, 4);
    const int order = (int)h.size() - 1;
    // The whole convolution is finished before the first sample is overwritten, as it must read
    // unfiltered values. Near the start it sums only the samples that exist.
    std::vector<double> y(n, 0.0);
    for (int t = 0; t < n; ++t)
        for (int j = std::max(0, t - order); j <= t; ++j)
            y[t] += At(channel, j) * h[t - j];
    // Reads ahead of the position it writes, so going upward never meets a rewritten sample. The
    // last order samples keep their values.
    for (int t = 0; t < n - order; ++t)
        conditioned::Set(channel, t, (int)(At(channel, t + order) - y[t]));
}
