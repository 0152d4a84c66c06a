// One topography render of a full-width view: 2000 columns x 360 rows of 36 channels.
// Goal: at most 0.5 ms, without allocating; BM_DrawCloud/alone:1 draws it on the calling thread
// alone. BM_DrawCloudAgainstPlainLoop times it in turn with a plain C++ loop of the same work (one
// interpolation and one palette look-up per pixel) and prints the ratio of the two;
// BM_DrawCloudOnEachUnit times it in turn on the paths of each vector unit the processor runs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <cstdlib>
#include <vector>

#include "analysis/render/CloudRowWorkers.h"
#include "analysis/render/topography_engine.h"
#include "analysis/studyfile/StudyModel.h"
#include "bench/support/HeapAllocations.h"
#include "platform/gdi/VectorUnits.h"

namespace {

const int kChannels = 36, kWidth = 2000, kRows = 360, kSamples = 20 * 60 * 10;

// Ten minutes of 36 channels and the engine of a full-width view.
struct CloudBenchStudy {
    CloudBenchStudy() : data(kChannels, std::vector<int>(kSamples)), shown(kChannels, 1) {
        for (int ch = 0; ch < kChannels; ++ch) {
            g_cloudSensorRows[ch] = (float)ch * (kRows - 1) / (kChannels - 1);
            for (int s = 0; s < kSamples; ++s)
                data[ch][s] = (int)(60 + 80 * std::sin(0.01 * s + 0.3 * ch));
        }
        BuildCloudPalette(palette, CloudPaletteLength(kRows));
        g_studyLoaded = 1;
        g_testType = "食管测压";
        engine = std::make_unique<CCloudImage>(CRect(0, 0, kWidth, kRows + 20), data.data(), kWidth, kRows, kChannels,
                                               CloudPaletteLength(kRows), 1920, 1080, nullptr, 0, shown.data());
    }
    std::vector<std::vector<int>> data;
    std::vector<int> shown;
    std::vector<COLORREF> palette;
    std::unique_ptr<CCloudImage> engine;
};

// Arg 1: the rows drawn on the calling thread alone, without the row workers.
void BM_DrawCloud(benchmark::State& state) {
    CCloudRowWorkers::KeepToCaller(state.range(0) != 0);
    CloudBenchStudy study;
    CCloudImage& engine = *study.engine;
    const int width = kWidth, samples = kSamples;
    std::vector<COLORREF>& palette = study.palette;
    int first = 0;
    engine.DrawCloud(first, samples, 2 * width, 0, 150, -10, palette.data());  // the row workers start
    const long before = HeapAllocations();
    for (auto _ : state) {
        engine.DrawCloud(first, samples, 2 * width, 0, 150, -10, palette.data());
        benchmark::DoNotOptimize(engine.m_pixels[0]);
        first = (first + 40) % 2000;
    }
    state.counters["allocations_per_render"] =
        benchmark::Counter((double)(HeapAllocations() - before), benchmark::Counter::kAvgIterations);
    CCloudRowWorkers::KeepToCaller(false);
}
BENCHMARK(BM_DrawCloud)->ArgName("alone")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same picture as a plain loop: rows between each sensor pair, per pixel the interpolated
// pressure, its palette entry and the entry's three bytes.
__attribute__((noinline)) void PlainCloud(const std::vector<std::vector<int>>& data, int first, int width, int rows,
                                          const std::vector<COLORREF>& palette, int max, int min, float* values,
                                          BYTE* pixels, int stride) {
    const int channels = (int)data.size();
    const float scale = (float)palette.size() / (float)(max - min);
    const int last = (int)palette.size() - 1;
    for (int ch = 0; ch + 1 < channels; ++ch) {
        const int r0 = (int)g_cloudSensorRows[ch], r1 = (int)g_cloudSensorRows[ch + 1];
        const float span = (float)(r1 - r0);
        for (int r = r0; r <= r1 && r < rows; ++r) {
            for (int c = 0; c < width; ++c) {
                const int s = 2 * (c + first);
                const int a = data[ch][s], b = data[ch + 1][s];
                const float v = (float)((r - r0) * (b - a)) / span + a;
                values[r * width + c] = v;
                int k = (int)((v - min) * scale);
                k = k < 0 ? 0 : (k > last ? last : k);
                const COLORREF color = palette[k];
                BYTE* p = pixels + r * stride + 3 * c;
                p[0] = GetBValue(color);
                p[1] = GetGValue(color);
                p[2] = GetRValue(color);
            }
        }
    }
}

void BM_DrawCloudAgainstPlainLoop(benchmark::State& state) {
    CloudBenchStudy study;
    CCloudImage& engine = *study.engine;
    const int width = kWidth, rows = kRows, samples = kSamples;
    const std::vector<std::vector<int>>& data = study.data;
    std::vector<COLORREF>& palette = study.palette;
    std::vector<float> values((size_t)width * rows);
    std::vector<BYTE> pixels((size_t)engine.m_stride * rows);
    using Clock = std::chrono::steady_clock;
    double drawn = 0, plain = 0;
    int first = 0;
    for (auto _ : state) {
        const auto a = Clock::now();
        engine.DrawCloud(first, samples, 2 * width, 0, 150, -10, palette.data());
        const auto b = Clock::now();
        PlainCloud(data, first, width, rows, palette, 150, -10, values.data(), pixels.data(), engine.m_stride);
        const auto c = Clock::now();
        benchmark::DoNotOptimize(engine.m_pixels[0]);
        benchmark::DoNotOptimize(pixels[0]);
        drawn += std::chrono::duration<double, std::milli>(b - a).count();
        plain += std::chrono::duration<double, std::milli>(c - b).count();
        first = (first + 40) % 2000;
    }
    state.counters["drawcloud_ms"] = drawn / (double)state.iterations();
    state.counters["plain_loop_ms"] = plain / (double)state.iterations();
    state.counters["plain_over_drawcloud"] = plain / drawn;
}
BENCHMARK(BM_DrawCloudAgainstPlainLoop)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Arg: the rows drawn on the calling thread alone. Counters: the milliseconds of a render on the
// plain paths, the AVX2 paths and the AVX-512 paths, each where the processor runs it.
void BM_DrawCloudOnEachUnit(benchmark::State& state) {
    CCloudRowWorkers::KeepToCaller(state.range(0) != 0);
    CloudBenchStudy study;
    CCloudImage& engine = *study.engine;
    using Clock = std::chrono::steady_clock;
    const VectorUnit units[] = {VectorUnit::Plain, VectorUnit::Avx2, VectorUnit::Avx512};
    const char* names[] = {"plain_ms", "avx2_ms", "avx512_ms"};
    double drawn[3] = {};
    int first = 0;
    engine.DrawCloud(first, kSamples, 2 * kWidth, 0, 150, -10, study.palette.data());
    for (auto _ : state) {
        for (int u = 0; u < 3 && units[u] <= WidestVectorUnit(); ++u) {
            LimitVectorUnits(units[u]);
            const auto a = Clock::now();
            engine.DrawCloud(first, kSamples, 2 * kWidth, 0, 150, -10, study.palette.data());
            drawn[u] += std::chrono::duration<double, std::milli>(Clock::now() - a).count();
        }
        benchmark::DoNotOptimize(engine.m_pixels[0]);
        first = (first + 40) % 2000;
    }
    LimitVectorUnits(WidestVectorUnit());
    for (int u = 0; u < 3 && units[u] <= WidestVectorUnit(); ++u)
        state.counters[names[u]] = drawn[u] / (double)state.iterations();
    CCloudRowWorkers::KeepToCaller(false);
}
BENCHMARK(BM_DrawCloudOnEachUnit)->ArgName("alone")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
