// The waveform page of the topography window at 1920 x 1080 on a 2-hour 36-channel study: one
// repaint of the page (traces, labels, axes, mark labels) at 100 % and with the whole study on
// the page. Goal: under 5 ms, no allocation per repaint (the counter gives the heap
// allocations per repaint).
#include <benchmark/benchmark.h>

#include "analysis/topography/scloud.h"
#include "bench/support/HeapAllocations.h"
#include "bench/topography/TopographyBenchSupport.h"
#include "resources/Velcora/TopographyPagesIds.h"

namespace {

CString g_studyPath;

void Prepare()
{
    if (g_studyPath.IsEmpty())
        g_studyPath = PrepareBenchStudy("wave_page_bench", "wave.heso");
}

void MeasureWaveRepaints(benchmark::State& state, bool zoomed)
{
    Prepare();
    RunTopographyWindow(g_studyPath, [&](scloud& w) {
        w.SendMessage(WM_COMMAND, ID_CLOUD_WAVEFORM);
        if (zoomed)
            w.OnZoom100();
        w.DrawWaveform();  // the first drawing sizes what the later ones reuse
        const long before = HeapAllocations();
        for (auto _ : state)
            w.DrawWaveform();
        state.counters["allocations_per_repaint"] =
            benchmark::Counter((double)(HeapAllocations() - before), benchmark::Counter::kAvgIterations);
    });
}

void BM_WavePageRepaint(benchmark::State& state) { MeasureWaveRepaints(state, true); }
BENCHMARK(BM_WavePageRepaint)->Unit(benchmark::kMillisecond);

void BM_WavePageRepaintWholeStudy(benchmark::State& state) { MeasureWaveRepaints(state, false); }
BENCHMARK(BM_WavePageRepaintWholeStudy)->Unit(benchmark::kMillisecond);

}  // namespace
