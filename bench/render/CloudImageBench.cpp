// One topography render of a full-width view: 2000 columns x 360 rows of 36 channels.
// Goal: under 2 ms, without allocating.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "analysis/render/topography_engine.h"
#include "analysis/studyfile/StudyModel.h"
#include "bench/support/HeapAllocations.h"

namespace {

void BM_DrawCloud(benchmark::State& state) {
    const int channels = 36, width = 2000, rows = 360, samples = 20 * 60 * 10;
    std::vector<std::vector<int>> data(channels, std::vector<int>(samples));
    for (int ch = 0; ch < channels; ++ch) {
        g_cloudSensorRows[ch] = (float)ch * (rows - 1) / (channels - 1);
        for (int s = 0; s < samples; ++s)
            data[ch][s] = (int)(60 + 80 * std::sin(0.01 * s + 0.3 * ch));
    }
    std::vector<int> shown(channels, 1);
    std::vector<COLORREF> palette;
    BuildCloudPalette(palette, CloudPaletteLength(rows));
    g_studyLoaded = 1;
    g_testType = "食管测压";
    CCloudImage engine(CRect(0, 0, width, rows + 20), data.data(), width, rows, channels,
                       CloudPaletteLength(rows), 1920, 1080, nullptr, 0, shown.data());
    int first = 0;
    const long before = HeapAllocations();
    for (auto _ : state) {
        engine.DrawCloud(first, samples, 2 * width, 0, 150, -10, palette.data());
        benchmark::DoNotOptimize(engine.m_pixels[0]);
        first = (first + 40) % 2000;
    }
    state.counters["allocations_per_render"] =
        benchmark::Counter((double)(HeapAllocations() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DrawCloud)->Unit(benchmark::kMillisecond);

}  // namespace
