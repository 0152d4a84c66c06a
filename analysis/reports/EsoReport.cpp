/*
 * Builds the esophageal report from the analysed events and hands it to one of two outside report
 * libraries. CreateEsoReport draws the pictures, checks the resting pressures, makes one item per
 * wet swallow and then fills the global g_reportSummary step by step; CallLibrary finally passes
 * that summary on, directly or copied into the second library's records. The steps share the
 * summary and partly overwrite each other's fields, so their order matters. A print setting
 * switches between wet swallow mode and UES mode, which fill the same 20 by 10 table with
 * different rows.
 */
#include "analysis/reports/EsoReport.h"

#include <algorithm>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/engine/EsoSummary.h"
#include "analysis/render/RenderSettings.h"
#include "analysis/shell/GlobalObjects.h"
#include "analysis/reports/FeaturePictures.h"
#include "analysis/reports/OutsideReportLibraries.h"
#include "analysis/reports/ReportFrame.h"
#include "analysis/reports/ReportGlobals.h"
#include "analysis/reports/ReportLibrary.h"
#include "analysis/reports/ReportPictures.h"
#include "analysis/studyfile/ReportPrintSettings.h"
#include "analysis/studyfile/StudyModel.h"
#include "common/PictureReport.h"
#include "platform/ui/MessageBox.h"

namespace {

// Equals the number of columns in the summary table, one per swallow.
const int kCountedSwallows = 10;
const int kBodyRegion = 102;

bool Version2014() { return g_diagnosisStandard == 2014 || g_diagnosisStandard == 2022; }

// The body channels of the first event record: their number and the first of them.
void BodyChannels(int& nb, int& b0)
{
    // The region codes of the first event record stand for the whole study. With channels 5 to 9
    // in the body region this gives b0 = 5 and nb = 5.
    nb = 0;
    b0 = -1;
    const int channels = std::min(g_pressureSensorCount, (int)CESOProperty::kChannels);
    for (int c = 0; c < channels; ++c) {
        if (g_esoResults[0].m_channelRegion[c] != kBodyRegion)
            continue;
        if (b0 < 0)
            b0 = c;
        ++nb;
    }
    // With no body channel b0 becomes 0 and nb stays 0, so callers can index from b0 without a
    // check and their loops do nothing.
    if (b0 < 0)
        b0 = 0;
    // Callers read channels b0 to b0 + nb - 1 as one unbroken run; the limit keeps that run inside
    // the per-channel arrays.
    nb = std::min(nb, (int)CESOProperty::kChannels - b0);
}

// Channels count from 0 in the code and from 1 in the report: channel 5 is shown as P6.
CString ChannelLabel(int channel)
{
    CString label;
    label.Format("P%d", channel + 1);
    return label;
}

// A result of 0 therefore also stands for "nothing to average".
float Mean(float sum, int count) { return count > 0 ? sum / count : 0.0f; }

bool HasSelectedRestMark(const std::vector<markitem>& marks)
{
    const size_t n = std::min(marks.size(), (size_t)kMarkRecordCount);
    for (size_t i = 0; i < n; ++i)
        if (marks[i].m_inUse && g_esoResults[i].m_markKind == "Rest Pressure")
            return true;
    return false;
}

esoreportitem MakeItem(int i, int nb, int b0)
{
    static const char* const kNames[9] = {"UES残余压", "CFV(收缩前沿速度)", "DL(远段潜伏时间)", "DCI(远段收缩积分)",
                                          "IBP(食团内压)", "IRP(LES残余压)", "LES松弛率", "波幅峰值", "持续时间"};
    const CESOProperty& r = g_esoResults[i];
    esoreportitem item;
    item.uesResidual = r.m_uesResidualPressure;
    item.cfv = r.m_cfvLineVelocity;
    item.dl = r.m_distalLatency;
    item.dci = CEsoReport::DciOfVersion(r);
    item.ibp = r.m_ibp;
    item.irp = CEsoReport::IrpOfVersion(r);
    // Share of the study's resting pressure that is lost on swallowing: rest 20 and residual 5
    // give 75 %. A residual above rest is held at 0, and a rest of 0 or less skips the division.
    // It reads item.irp, which must be set first.
    item.lesRelaxation =
        g_lesRestPressure > 0 ? std::max(0.0f, (g_lesRestPressure - item.irp) * 100 / g_lesRestPressure) : 0.0f;
    item.bodyChannels = nb;
    for (int j = 0; j < nb; ++j) {
        item.peaks[j] = r.m_peakAmplitude[b0 + j];
        item.durations[j] = r.m_contractionDuration[b0 + j];
        item.labels[j] = ChannelLabel(b0 + j);
    }
    for (int k = 0; k < 9; ++k)
        item.names[k] = kNames[k];
    return item;
}

} // namespace

bool CEsoReport::IsWetSwallow(int i)
{
    // The index test comes first because it guards the array access. Only the first 15 characters
    // are compared, so a kind with a suffix still counts.
    return i < kMarkRecordCount && g_esoResults[i].m_selected && g_esoResults[i].m_markKind.Left(15) == "Wet Swallow 5ml";
}

// Standards 2014 and 2022 share one set of values; any other standard, known or not, falls back to
// the 2012 value.
float CEsoReport::DciOfVersion(const CESOProperty& r) { return Version2014() ? r.m_dci : r.m_dci2012; }

float CEsoReport::IrpOfVersion(const CESOProperty& r) { return Version2014() ? r.m_irp : r.m_irp2012; }

// The swallows are taken in mark order, at most ten. The means and the table columns both rest on
// this one selection, so column k and entry k are the same swallow.
std::vector<int> CEsoReport::FirstWetSwallows(size_t markCount)
{
    std::vector<int> swallows;
    for (int i = 0; i < (int)std::min(markCount, (size_t)kMarkRecordCount) && swallows.size() < kCountedSwallows; ++i)
        if (IsWetSwallow(i))
            swallows.push_back(i);
    return swallows;
}

// Besides returning the counts it writes the mean residual pressure into g_reportSummary, which
// CreateEsoReport needs for the relaxation. UES mode takes every selected UES mark, without the
// limit of ten.
CEsoReport::swallowcounts CEsoReport::CountSwallows(const std::vector<markitem>& marks, bool uesMode)
{
    std::vector<int> counted;
    if (uesMode) {
        for (int i = 0; i < (int)std::min(marks.size(), (size_t)kMarkRecordCount); ++i)
            if (g_esoResults[i].m_selected && g_esoResults[i].m_markKind.Left(13) == "UES Manometry")
                counted.push_back(i);
    } else {
        counted = FirstWetSwallows(marks.size());
    }
    swallowcounts counts;
    float uesResidual = 0, smallSum = 0, largeSum = 0, dciSum = 0;
    for (int i : counted) {
        const CESOProperty& r = g_esoResults[i];
        uesResidual += r.m_uesResidualPressure;
        const float b = r.m_breakLength;
        // A break of exactly 2.0 is small and one of exactly 5.0 is large; shorter ones fall in
        // neither group.
        if (b >= 2.0f && b < 5.0f) {
            ++counts.small;
            smallSum += b;
        } else if (b >= 5.0f) {
            ++counts.large;
            largeSum += b;
        }
        const float dci = DciOfVersion(r);
        dciSum += dci;
        // These tests are independent of each other and of the break groups, so one swallow can
        // raise several counters.
        if (r.m_contractionCode == 104)
            ++counts.failed;
        if (dci >= 8000)
            ++counts.vigorous;
        if (r.m_distalLatency > 0 && r.m_distalLatency < g_distalLatencyLimit)
            ++counts.premature;
        ++counts.n;
    }
    counts.meanSmall = Mean(smallSum, counts.small);
    counts.meanLarge = Mean(largeSum, counts.large);
    counts.dciAverage = Mean(dciSum, counts.n);
    // With nothing counted the summary keeps the residual it had.
    if (counts.n > 0)
        g_reportSummary.uesResidual = uesResidual / counts.n;
    return counts;
}

void CEsoReport::FillSummary(const std::vector<markitem>& marks, bool uesMode)
{
    reportsummary& s = g_reportSummary;
    const std::vector<int> swallows = FirstWetSwallows(marks.size());
    s.lesRest = g_lesRestPressure;
    // Each measure that can be absent has its own counter, so a swallow without a usable value
    // does not pull the mean down: eight DCI values of 1000 and two of 0 give 1000, not 800.
    float irp = 0, relax = 0, cfv = 0, dl = 0, ibp = 0, dci = 0, dci2021 = 0;
    int nCfv = 0, nDl = 0, nIbp = 0, nDci = 0, nDci2021 = 0;
    const bool knownVersion = g_diagnosisStandard == 2012 || Version2014();
    for (int i : swallows) {
        const CESOProperty& r = g_esoResults[i];
        if (knownVersion)
            irp += IrpOfVersion(r);
        relax += r.m_lesRelaxPercent;
        // Codes from 104 up are left out of the CFV, latency and IBP means, but not out of the
        // DCI, IRP and relaxation means.
        const bool contracted = r.m_contractionCode < 104;
        if (contracted && r.m_cfvLineVelocity > 0)
            cfv += r.m_cfvLineVelocity, ++nCfv;
        if (contracted && r.m_distalLatency > 0 && r.m_distalLatency < 20.0f)
            dl += r.m_distalLatency, ++nDl;
        if (contracted && r.m_ibp > 0 && r.m_ibp < 500.0f)
            ibp += r.m_ibp, ++nIbp;
        const float d = DciOfVersion(r);
        if (knownVersion && d > 0 && d < 200000.0f)
            dci += d, ++nDci;
        // This variant does not depend on the chosen standard, so it is averaged even when
        // knownVersion is false.
        if (r.m_dciVariant > 0 && r.m_dciVariant < 200000.0f)
            dci2021 += r.m_dciVariant, ++nDci2021;
    }
    const int n = (int)swallows.size();
    s.irpMean = knownVersion ? Mean(irp, n) : 0.0f;
    s.lesRelaxation = Mean(relax, n);
    s.lesUpper = g_lesUpperResult;
    s.lesLower = g_lesLowerResult;
    s.lesLength = g_lesLowerResult - g_lesUpperResult;
    s.lesUpperEdge = g_lesUpperEdge;
    s.cfvMean = Mean(cfv, nCfv);
    s.dlMean = Mean(dl, nDl);
    s.ibpMean = Mean(ibp, nIbp);
    s.dciMean = Mean(dci, nDci);
    s.dci2021Mean = Mean(dci2021, nDci2021);

    CDataDeal deal;
    const float mrs = deal.MeanContinuousSwallowDci((int)marks.size(), g_diagnosisStandard);
    // Needs dciMean from above. The value -1 is passed through as a marker and -2 marks a mean of
    // 0 that cannot be divided by; otherwise a value of 3000 over a mean of 1500 gives 2.0.
    s.mrsRatio = mrs == -1.0f ? -1.0f : s.dciMean == 0 ? -2.0f : mrs / s.dciMean;

    int nb, b0;
    BodyChannels(nb, b0);
    s.bodyChannels = (float)nb;
    // nb is limited by kChannels, which therefore must not exceed the 36 entries here and in the
    // summary.
    float peaks[36] = {}, durations[36] = {};
    int bodySwallows = 0;
    for (int i : swallows) {
        const CESOProperty& r = g_esoResults[i];
        // Only codes 100 and 101 enter the channel means, and bodySwallows is their divisor
        // instead of the number of swallows.
        if (r.m_contractionCode != 100 && r.m_contractionCode != 101)
            continue;
        ++bodySwallows;
        for (int j = 0; j < nb; ++j) {
            peaks[j] += r.m_peakAmplitude[b0 + j];
            durations[j] += r.m_contractionDuration[b0 + j];
        }
    }
    for (int j = 0; j < nb; ++j) {
        s.bodyLabels[j] = ChannelLabel(b0 + j);
        s.bodyPeaks[j] = Mean(peaks[j], bodySwallows);
        s.bodyDurations[j] = Mean(durations[j], bodySwallows);
    }
    // In UES mode ComputeUesResults has already filled the table, and this call would overwrite
    // it.
    if (!uesMode)
        FillSwallowTable(swallows);
}

// Rows are measures and columns are swallows. The row order is a contract with the report
// libraries, which get the table by position.
void CEsoReport::FillSwallowTable(const std::vector<int>& swallows)
{
    float (&t)[20][10] = g_reportSummary.table;
    for (int k = 0; k < kCountedSwallows; ++k) {
        const bool used = k < (int)swallows.size();
        // An unused column points at record 0 merely to keep the references valid; its values are
        // replaced by zeros below.
        const int i = used ? swallows[k] : 0;
        const CESOProperty& r = g_esoResults[i];
        const regionline* lines = g_eventRegions[i].m_regionLines;
        const float lesUpper = lines[CRegionProperty::kLesUpperEdge].m_depth;
        const float lesLower = lines[CRegionProperty::kLesLowerEdge].m_depth;
        const float uesUpper = lines[CRegionProperty::kUesUpperEdge].m_depth;
        const float uesLower = lines[CRegionProperty::kUesLowerEdge].m_depth;
        const float column[20] = {r.m_breakLength, r.m_lesRestPressure, IrpOfVersion(r), lesUpper, lesLower,
                                  lesLower - lesUpper, lesUpper, g_pipPosition, r.m_uesRestPressure,
                                  r.m_uesResidualPressure, uesUpper, uesLower, uesLower - uesUpper, uesUpper,
                                  r.m_cfvLineVelocity, r.m_distalLatency, DciOfVersion(r), r.m_ibp, 0.0f,
                                  r.m_dciVariant};
        // Row 18 is never written here, so the 0.0f at that place in the list only keeps the later
        // row in position.
        for (int row = 0; row < 20; ++row)
            if (row != 18)
                t[row][k] = used ? column[row] : 0.0f;
    }
}

void CEsoReport::CreateEsoReport(CCloudImage& engine, CDC* dc, const std::vector<markitem>& marks, int max, int min,
                                 CString findingText, CString diagnosisText)
{
    if (!CReportFrame::CheckAnalysed())
        return;
    if (marks.empty()) {
        AfxMessageBox("找不到事件标记!");
        return;
    }
    int tmppy[CFeaturePictures::kSensorRows];
    CFeaturePictures::SensorRows(tmppy);
    const bool uesMode = g_reportPrintSettings.m_reportFlag != 0;

    // One picture per analysed event over its own window, impedance at the view's scale.
    const int sampleCount = engine.m_channelData && engine.m_channelCount > 0 ? (int)engine.m_channelData[0].size() : 0;
    // The number of marks in use is the upper limit for the pictures drawn below.
    const size_t room = (size_t)std::count_if(marks.begin(), marks.end(), [](const markitem& m) { return m.m_inUse; });
    CReportPictures pictures;
    // Maps a mark index to its place in the picture block, with -1 for no picture, since skipped
    // marks make the two numberings differ.
    std::vector<int> pictureOf(kMarkRecordCount, -1);
    for (int i = 0; i < (int)std::min(marks.size(), (size_t)kMarkRecordCount) && (size_t)pictures.Count() < room; ++i) {
        const CESOProperty& r = g_esoResults[i];
        const int s = marks[i].m_sample;
        if (!r.m_selected || s < 0 || s > sampleCount)
            continue;
        // The window opens 40 samples, or two seconds, before the mark and is cut to the
        // recording: a mark at 25 with a window of 300 gives samples 0 to 325.
        const int start = std::max(0, s - 40);
        const int end = std::min(s + r.m_windowLength, sampleCount);
        auto picture = CFeaturePictures::DrawPicture(engine, dc, tmppy, start, end - start, max, min, false,
                                                     engine.m_impedanceScale);
        if (!picture)
            continue;
        // A defined mark shows only its note in place of the standard description; in UES mode a
        // note is put in front of that description.
        CString description = CReportFrame::GetMarkDescription(r.m_markKind, -1);
        if (r.m_markKind == "Define Mark")
            description = "-" + r.m_note;
        else if (uesMode && !r.m_note.IsEmpty())
            description = "-" + r.m_note + description;
        // Must precede Add, because the count before adding is the index the new picture gets.
        pictureOf[i] = pictures.Count();
        pictures.Add(std::move(picture), r.m_markKind + description);
    }
    if (pictures.Count() == 0) {
        AfxMessageBox("找不到事件标记!");
        return;
    }

    // -1000 for the LES and 0 for the UES are the values that mark a missing result. Without a
    // selected resting mark the report stops; with one, the user is asked about each missing
    // result in turn and can go on.
    if (g_lesRestPressure == -1000.0f || g_uesRestPressure == 0.0f) {
        if (!HasSelectedRestMark(marks)) {
            AfxMessageBox("未发现静息压标记，请添加并分析静息压!");
            return;
        }
        if (g_uesRestPressure == 0.0f &&
            AfxMessageBox("发现上食管括约肌分析异常,确定要继续出报告吗？", MB_YESNO) == IDNO)
            return;
        if (g_lesRestPressure == -1000.0f &&
            AfxMessageBox("发现下食管括约肌分析异常,确定要继续出报告吗？", MB_YESNO) == IDNO)
            return;
    }
    if (g_testType != "食管测压")
        return;

    // The items of every analysed 5 ml wet swallow, as many as the library's array holds.
    std::vector<esoreportitem> items = MakeItems(marks.size(), pictures.Block(), pictureOf);
    const esoparametervalue parameters = MakeParameterValue();

    reportsummary& s = g_reportSummary;
    // Has to run before the relaxation is computed, because it stores the residual pressure used
    // there.
    const swallowcounts counts = CountSwallows(marks, uesMode);
    s.uesRest = g_uesRestPressure;
    // Rest 60 and residual 6 give 90 %; a rest of 0 skips the division.
    s.uesRelaxation = s.uesRest != 0 ? (s.uesRest - s.uesResidual) * 100 / s.uesRest : 0.0f;
    s.uesUpper = g_uesUpperResult;
    s.uesLower = g_uesLowerResult;
    s.uesLength = g_uesLowerResult - g_uesUpperResult;
    if (uesMode)
        ComputeUesResults(marks);
    else
        s.uesCentre = g_uesUpperResult;
    s.pip = g_pipPosition;
    // The distance must exceed 1.0: a PIP at 43.0 with a lower edge at 41.5 gives YES, while a
    // distance of exactly 1.0 gives NO.
    s.hernia = g_pipPosition - g_lesLowerEdge > 1.0f ? "YES" : "NO";
    if (!g_restMarkFound) {
        AfxMessageBox("分析未发现静息压标记，无法出报告，请添加静息压标记！");
        return;
    }
    FillSummary(marks, uesMode);
    FillClassTexts(s, uesMode);
    if (uesMode)
        FillUesTexts(s);
    else
        FillWetSwallowTexts(s, counts, findingText, diagnosisText);
    CallLibrary(pictures, items, parameters);
}

// Unlike the means, the items are not limited to ten swallows. They are packed without gaps, so an
// item's position is not its mark index.
std::vector<esoreportitem> CEsoReport::MakeItems(size_t markCount, const esopicture& pictures,
                                                const std::vector<int>& pictureOf)
{
    int nb, b0;
    BodyChannels(nb, b0);
    std::vector<esoreportitem> items;
    for (int i = 0; i < (int)std::min(markCount, (size_t)kMarkRecordCount); ++i) {
        if (!IsWetSwallow(i))
            continue;
        // A swallow whose picture could not be drawn keeps its values, without a picture.
        esoreportitem item = MakeItem(i, nb, b0);
        // The bitmaps belong to the picture block, which must therefore live until the library
        // call is over.
        if (i < (int)pictureOf.size() && pictureOf[i] >= 0 && pictureOf[i] < pictures.count) {
            item.picture = pictures.bitmaps[pictureOf[i]];
            item.description = pictures.texts[pictureOf[i]];
        }
        items.push_back(std::move(item));
    }
    return items;
}

// Averages up to ten UES events into the summary and writes one table column for each. It replaces
// the uesRest and uesResidual set by the caller, but only if at least one event qualifies.
void CEsoReport::ComputeUesResults(const std::vector<markitem>& marks)
{
    reportsummary& s = g_reportSummary;
    const int y0 = g_landmarkLines[0] ? g_landmarkLines[0][0].y : 0;
    const int y2 = g_landmarkLines[2] ? g_landmarkLines[2][0].y : 0;
    const int y11 = g_landmarkLines[11] ? g_landmarkLines[11][0].y : 0;
    s.uesCentre = g_uesUpperResult + 0.8f;
    if (y0 != y2)
        s.uesCentre += (g_uesLowerResult - g_uesUpperResult) * (y11 - y2) / (float)(y0 - y2);

    // Cleared first, because the summary is global and the early return for no events would leave
    // the previous report's values.
    s.nadirTime = s.relaxDuration = s.recoveryTime = 0;
    s.meanFv = s.fvLowPercent = s.pharynxPeak8 = s.pharynxPeak5 = 0;
    s.riseRate8 = s.riseRate5 = 0;
    std::fill(std::begin(s.msMeans), std::end(s.msMeans), 0);

    float rest = 0, residual = 0, fv = 0, peak8 = 0, peak5 = 0, rise8 = 0, rise5 = 0;
    int nadir = 0, duration = 0, recovery = 0, fvLow = 0, coordinated = 0;
    int ms[9] = {};
    int k = 0;
    // At 20 samples per second, 7 samples are 350 ms. Multiplying first keeps the integer division
    // exact.
    const auto toMs = [](int samples) { return samples * 1000 / 20; };
    // Pressure rise per second: from 10 to 50 in 10 samples is 40 / 0.5 = 80.
    const auto riseRate = [](float peak, float onset, int samples) {
        return samples != 0 ? (peak - onset) / (samples / 20.0f) : 0.0f;
    };
    for (int i = 0; i < (int)std::min(marks.size(), (size_t)kMarkRecordCount); ++i) {
        const CESOProperty& r = g_esoResults[i];
        if (r.m_markKind != "UES Manometry" || !r.m_selected || r.m_uesValue7 <= 0 || r.m_uesRelaxDurationMs <= 0)
            continue;
        // Tested after the filter, so only qualifying events use up the ten table columns.
        if (k == 10)
            break;
        const float rate8 = riseRate(r.m_pharynx8Peak, r.m_pharynx8Baseline, r.m_pharynx8PeakSample - r.m_pharynx8Onset);
        const float rate5 = riseRate(r.m_pharynx5Peak, r.m_pharynx5Baseline, r.m_pharynx5PeakSample - r.m_pharynx5Onset);
        // The last three entries are distances without direction, since the pharyngeal onset can
        // lie before or after the sphincter event.
        const int times[9] = {toMs(r.m_pharynx8PeakSample - r.m_pharynx8Onset),
                              toMs(r.m_pharynx5PeakSample - r.m_pharynx5Onset),
                              toMs(r.m_pharynx8End - r.m_pharynx8Onset),
                              toMs(r.m_pharynx5End - r.m_pharynx5Onset),
                              toMs(r.m_pharynx8End - r.m_pharynx8PeakSample),
                              toMs(r.m_pharynx5End - r.m_pharynx5PeakSample),
                              toMs(std::abs(r.m_pharynx5Onset - r.m_uesRelaxOnset)),
                              toMs(std::abs(r.m_pharynx5Onset - r.m_uesNadirSample)),
                              toMs(std::abs(r.m_pharynx5Onset - r.m_uesRelaxEnd))};
        const float column[10] = {r.m_uesRestPressure, r.m_uesResidualPressure, (float)r.m_uesOnsetToNadirMs,
                                  (float)r.m_uesRelaxDurationMs, (float)r.m_uesNadirToEndMs, r.m_uesValue7,
                                  r.m_pharynx8Peak, r.m_pharynx5Peak, rate8, rate5};
        for (int row = 0; row < 10; ++row)
            s.table[row][k] = column[row];
        // These times fill rows 10 to 18, behind the ten values above; row 19 is set to 0, so each
        // used column is complete.
        for (int m = 0; m < 9; ++m) {
            s.table[10 + m][k] = (float)times[m];
            ms[m] += times[m];
        }
        s.table[19][k] = 0;
        rest += r.m_uesRestPressure;
        residual += r.m_uesResidualPressure;
        nadir += r.m_uesOnsetToNadirMs;
        duration += r.m_uesRelaxDurationMs;
        recovery += r.m_uesNadirToEndMs;
        fv += r.m_uesValue7;
        fvLow += r.m_uesValue7 <= 25.0f;
        peak8 += r.m_pharynx8Peak;
        peak5 += r.m_pharynx5Peak;
        rise8 += rate8;
        rise5 += rate5;
        // Coordinated means that the pharyngeal peak lies within a fifth of the relaxation length
        // of the nadir, limits included. Relaxation from 100 to 120 with the nadir at 110 accepts
        // peaks from 106 to 114.
        const float tolerance = 0.2f * (r.m_uesRelaxEnd - r.m_uesRelaxOnset);
        coordinated += r.m_pharynx5PeakSample >= r.m_uesNadirSample - tolerance &&
                       r.m_pharynx5PeakSample <= r.m_uesNadirSample + tolerance;
        ++k;
    }
    // Clears columns that an earlier report may have filled.
    for (int c = k; c < 10; ++c)
        for (float (&row)[10] : s.table)
            row[c] = 0;
    s.uesCount = k;
    s.coordinatedCount = coordinated;
    if (k == 0)
        return;
    s.uesRest = rest / k;
    s.uesResidual = residual / k;
    // Whole milliseconds, cut off: 350, 400 and 400 give 1150 / 3 = 383.
    s.nadirTime = nadir / k;
    s.relaxDuration = duration / k;
    s.recoveryTime = recovery / k;
    for (int m = 0; m < 9; ++m)
        s.msMeans[m] = ms[m] / k;
    s.meanFv = fv / k;
    s.fvLowPercent = fvLow * 100.0f / k;
    s.pharynxPeak8 = peak8 / k;
    s.pharynxPeak5 = peak5 / k;
    s.riseRate8 = rise8 / k;
    s.riseRate5 = rise5 / k;
}

void CEsoReport::CallLibrary(CReportPictures& pictures, std::vector<esoreportitem>& items,
                             const esoparametervalue& parameters)
{
    const CString settingsPath = CReportFrame::SettingsPath("RptPtset0001.1");
    const personinfo person = CReportFrame::MakePersonInfo();
    const reportsummary& s = g_reportSummary;

    CReportLibrary vantrisk(kVantriskFile);
    // The first library has priority. It is also chosen when neither file exists, so that Bind
    // deals with the absence; the second one serves only when it alone is present.
    if (vantrisk.Exists() || !CReportLibrary(kImbrelotFile).Exists()) {
        auto show = vantrisk.Bind<ShowEsoReportFormProc>(kEsoReportExport, kEsoReportMissing);
        if (!show)
            return;
        // The library gets a bare pointer without a count, so the array is brought to its fixed
        // length. MakeItems never makes more than that, so nothing is cut off.
        items.resize(kMarkRecordCount);
        const esopicture block = pictures.Block();
        show(g_connection, block.count, block, person, items.data(), parameters, s, settingsPath, g_hisSetup,
             g_reportOperationNumber);
        return;
    }

    // The system's own picture report library: the same report in its records.
    CReportLibrary imbrelot(kImbrelotFile);
    auto show = imbrelot.Bind<BiShowBitmapSelReportFromProc>(kPictureReportExport, kEsoReportMissing);
    if (!show)
        return;
    const reportpatient patient{person.patientId,   person.name,      person.gender,    person.age,
                                person.height,      person.inpatientNo, person.studyDate, person.complaint};
    referencetexts references;
    // Treats the members of referencetexts from uesRestingRef on as one array of 28 pointers,
    // first 20 ranges and then 8 units. Inserting or reordering members there would shift the
    // texts.
    const char** referenceWords = &references.uesRestingRef;
    for (int i = 0; i < 20; ++i)
        referenceWords[i] = parameters.ranges[i];
    for (int i = 0; i < 8; ++i)
        referenceWords[20 + i] = parameters.units[i];

    // Value initialisation leaves every field not assigned below at zero or empty.
    esoreportresult r{};
    r.uesRestingPressure = s.uesRest;
    r.uesResidualPressure = s.uesResidual;
    // This field and lesReserved carry the relaxation percentages.
    r.uesReserved = s.uesRelaxation;
    r.uesUpperEdge = s.uesUpper;
    r.uesLowerEdge = s.uesLower;
    r.uesLength = s.uesLength;
    r.uesPosition = s.uesCentre;
    r.pipPosition = s.pip;
    r.hiatalHernia = s.hernia;
    r.lesRestingPressure = s.lesRest;
    r.lesResidualPressure = s.irpMean;
    r.lesReserved = s.lesRelaxation;
    r.lesUpperEdge = s.lesUpper;
    r.lesLowerEdge = s.lesLower;
    r.lesLength = s.lesLength;
    r.lesPosition = s.lesUpperEdge;
    r.cfv = s.cfvMean;
    r.distalLatency = s.dlMean;
    r.dci = s.dciMean;
    r.ibp = s.ibpMean;
    // Despite its name this field receives the number of body channels, and the three arrays below
    // hold one entry per channel.
    r.swallowCount = s.bodyChannels;
    for (int j = 0; j < 36; ++j) {
        r.swallowLabels[j] = s.bodyLabels[j];
        r.swallowPeakAmplitudes[j] = s.bodyPeaks[j];
        r.swallowDurations[j] = s.bodyDurations[j];
    }
    std::copy(s.classCounts, s.classCounts + 6, r.swallowClassCounts);
    r.diagnosisText = s.conclusion;
    r.adviceText = s.spare1;
    r.dateText = s.spare2;
    // Writes six consecutive ints starting at peristalticCount, so these members must stay
    // adjacent and in the order of classCounts2.
    int* counts = &r.peristalticCount;
    for (int k = 0; k < 6; ++k)
        counts[k] = s.classCounts2[k];
    r.findingsText = s.description;
    for (int row = 0; row < kSwallowRowCount; ++row)
        for (int k = 0; k < kReportSwallowCount; ++k)
            r.swallowTable[row][k] = s.table[row][k];
    for (int k = 0; k < kReportSwallowCount; ++k) {
        r.swallowHerniaTexts[k] = s.herniaRows[k];
        r.swallowPeristalsisTypes[k] = s.classTexts[k];
    }
    r.expertHint = s.classification;
    r.diagnosisTemplate = s.templateText;

    const esopicture block = pictures.Block();
    // The count is limited to what this library accepts; pictures beyond it are not announced to
    // it.
    show(g_connection, 0, std::min(block.count, kMaxReportPictures), block.bitmaps, block.texts, patient, 0,
         references, r, settingsPath);
}
