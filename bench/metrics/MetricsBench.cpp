// The oesophageal metrics of 10 swallows on 36 channels, alone and through the automatic
// analysis command (goal: under 20 ms).
#include <benchmark/benchmark.h>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/engine/AutoAnalysis.h"
#include "analysis/engine/DataDeal.h"
#include "analysis/studyfile/DisplayAxis.h"
#include "analysis/studyfile/StudyModel.h"

namespace {

// Writes a synthetic study straight into the analysis globals and times two routes to its swallow
// metrics. BuildStudy lays down resting pressures first, then draws each swallow over them with
// its mark and region lines, and copies the finished data to g_pressureVectors last, so later
// edits to g_pressureData would not reach that copy. AnalyseSwallows calls the CDataDeal steps one
// by one, while the other benchmark hands the same study to CAutoAnalysis. Both leave their
// results in g_esoResults.
const int kPositions = 36;
const int kSwallows = 10;
const int kSpacing = 600;  // samples between swallows (30 s)

// Positions count from the throat down, one per sensor: 0-2 pharynx, 3-6 UES, 7-27 oesophageal
// body, 28-30 LES, 31-35 stomach. The region lines in BuildStudy depend on these limits.
const char* Label(int p)
{
    if (p < 3)
        return "咽部";
    if (p < 7)
        return "UES";
    if (p < 28)
        return "食管体部";
    if (p < 31)
        return "LES";
    return "胃内";
}

int Rest(int p)
{
    // Wrapped in a CString so that == compares the text and not two pointers.
    const CString label(Label(p));
    return label == "UES" ? 60 : label == "LES" ? 25 : 5;
}

// A 36-channel study, 1 cm spacing, with a peristaltic swallow every 30 s.
void BuildStudy()
{
    // One spacing more than the swallows need: 6600 samples, with the last mark at 5700, which
    // leaves 900 samples for its 600-sample window.
    const int samples = kSpacing * (kSwallows + 1);
    g_pressureSensorCount = kPositions;
    g_sampleCount = samples;
    g_perfusionType = "固态";
    g_testType = "食管测压";
    g_pressureData.assign(kPositions, std::vector<int>(samples, 0));
    for (int c = 0; c < kPositions; ++c) {
        // Channels run opposite to positions: channel 35 is position 0 at depth 15, channel 0 is
        // position 35 at depth 50. g_displayDepths2 holds the same depths in position order.
        g_displayDepths[c] = 15.0f + (kPositions - 1 - c);
        g_displayDepths2[kPositions - 1 - c] = g_displayDepths[c];
    }
    // Position p lies at depth 15 + p, so the half centimetres put each edge between two sensors:
    // 27.5 parts the last body sensor (27) from the first LES sensor (28).
    g_lesUpperEdge = 15.0f + 27.5f;
    g_lesLowerEdge = 15.0f + 30.5f;
    g_analysisSetup.dciOption = 1;
    g_marks.assign(kSwallows, markitem());
    for (int p = 0; p < kPositions; ++p) {
        // Same reversal as for the depths; a row taken by p directly would turn the study upside
        // down.
        samplerow& row = g_pressureData[kPositions - 1 - p];
        // Adds a repeatable ripple of 0 to 3, so the UES rests at 60 to 63 and every run sees the
        // same data.
        for (int t = 0; t < samples; ++t)
            row[t] = Rest(p) + (t * 7 + p * 3) % 4;
    }
    for (int i = 0; i < kSwallows; ++i) {
        const int s = kSpacing / 2 + i * kSpacing;
        g_marks[i].m_inUse = 1;
        g_marks[i].m_sample = s;
        g_marks[i].m_annotations.assign(1, markstruct());
        g_marks[i].m_annotations[0].m_kind = "Wet Swallow 5ml";
        g_esoResults[i].m_windowLength = 600;
        CRegionProperty& region = g_eventRegions[i];
        for (int p = 0; p < kPositions; ++p)
            region.m_regionLabels[p] = Label(p);
        region.m_regionLines[CRegionProperty::kUesLowerEdge].m_depth = 15.0f + 6.5f;
        region.m_regionLines[CRegionProperty::kTransitionZone].m_depth = 15.0f + 12.5f;
        region.m_regionLines[CRegionProperty::kLesUpperEdge].m_depth = 15.0f + 27.5f;
        region.m_regionLines[CRegionProperty::kLesLowerEdge].m_depth = 15.0f + 30.5f;
        for (int p = 0; p < kPositions; ++p) {
            samplerow& row = g_pressureData[kPositions - 1 - p];
            const CString label(Label(p));
            // The UES opens for 20 samples, 1 s at 20 samples per second; the LES below relaxes
            // for 180 samples, 9 s.
            if (label == "UES")
                for (int t = s + 5; t < s + 25; ++t)
                    row[t] = 5;
            if (label == "LES")
                for (int t = s + 20; t < s + 200; ++t)
                    row[t] = 10;
            if (label == "食管体部") {
                // The peak comes 8 samples (0.4 s) later at each position, 1 cm further down, so
                // the wave travels at 2.5 cm/s. The last peak, at position 27, is at s + 220, well
                // before the next swallow.
                const int peak = s + 60 + 8 * (p - 7);
                // A triangle of 120 at the peak that loses 3 per sample and reaches 0 after 40;
                // max keeps the resting pressure where the flank falls below it.
                for (int t = peak - 40; t <= peak + 40; ++t)
                    row[t] = std::max((int)row[t], 120 - 3 * std::abs(t - peak));
            }
        }
    }
    // The analysis reads the views' copy.
    g_pressureVectors = g_pressureData;
}

void AnalyseSwallows(CDataDeal& deal)
{
    for (int i = 0; i < kSwallows; ++i) {
        CESOProperty& r = g_esoResults[i];
        // Clears what the last pass stored, so every pass does the same work. The later steps take
        // sample positions from r, so they must stay after AnalyzeEsophagealSwallow.
        r = CESOProperty();
        r.m_windowLength = 600;
        r.m_markKind = "Wet Swallow 5ml";
        const int s = g_marks[i].m_sample;
        r.m_markSample = s;
        deal.CalcRestPressures(s, 200, r.m_uesRestPressure, r.m_uesRestPressureMin, r.m_lesRestPressure,
                               r.m_lesRestPressureMin, i);
        deal.AnalyzeEsophagealSwallow(s, i, 0, g_sampleCount);
        float unused = 0;
        r.m_irp2012 = deal.CalcResidualPressure(r.m_uesMarkerSample, r.m_uesMarkerSample2, r.m_eSleeveNadir, i, 2012);
        // The second call passes `unused`, so that m_eSleeveNadir keeps the value from the 2012
        // call.
        r.m_irp = deal.CalcResidualPressure(r.m_uesMarkerSample, r.m_uesMarkerSample2, unused, i, 2014);
        r.m_ibp = deal.CalcIntrabolusPressure(r.m_residualLineX1, r.m_residualLineX2, r.m_ibpMax, i);
        r.m_peakVelocity = deal.CalcFrontVelocity(i, r.m_onsetVelocity, unused, 0, 0);
        r.m_contractionCode = deal.ClassifyContraction(i);
        r.m_breakLength = deal.CalcPeristalticBreaks(r.m_uesNadirSample, r.m_uesNadirSample + r.m_windowLength, i);
        r.m_distalPeakSample = deal.FindDistalPeakSample(r.m_residualLineX1, r.m_residualLineX2, i);
        r.m_dci2012 = deal.CalcDci(i, 20, 2012);
        r.m_dci = deal.CalcDci(i, 20, 2014);
        r.m_dciVariant = deal.CalcProximalIntegral(i, 20);
    }
}

void BM_MetricsOf10SwallowsOn36Channels(benchmark::State& state)
{
    BuildStudy();
    CDataDeal deal;
    for (auto _ : state) {
        AnalyseSwallows(deal);
        benchmark::DoNotOptimize(g_esoResults[kSwallows - 1].m_dci);
    }
    // Reported beside the time, so a change in the calculated result shows up together with a
    // change in speed.
    state.counters["dci"] = g_esoResults[0].m_dci;
}
BENCHMARK(BM_MetricsOf10SwallowsOn36Channels)->Unit(benchmark::kMillisecond);

void BM_AutomaticAnalysisOf10SwallowsOn36Channels(benchmark::State& state)
{
    // Sets the pressures and marks anew, so this benchmark also works when it is run alone through
    // a filter.
    BuildStudy();
    analysiswindowstate window;
    window.tzIndex = 12;
    window.showDci = true;
    CAutoAnalysis analysis;
    for (auto _ : state) {
        analysis.AutoAnalysis(window);
        benchmark::DoNotOptimize(g_esoResults[kSwallows - 1].m_dci);
    }
    state.counters["dci"] = g_esoResults[0].m_dci;
}
BENCHMARK(BM_AutomaticAnalysisOf10SwallowsOn36Channels)->Unit(benchmark::kMillisecond);

}  // namespace
