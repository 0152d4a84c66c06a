// Loading a synthetic 2-hour, 36-channel oesophageal study with 30 marks through the study
// loader, smoothing and the view copy included. Each iteration also copies the samples' bytes
// with memcpy between two buffers and the load's speed is printed against it (goal: at least
// 0.25).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "analysis/studyfile/StudyFileLoader.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyfile/StudyVersion.h"
#include "platform/ui/UiScript.h"
#include "tools/studygen/SyntheticStudy.h"

namespace {

CString BenchPath() {
    const char* dir = std::getenv("TMPDIR");
    return CString(dir && *dir ? dir : "/tmp") + "/studyload_bench.heso";
}

void BM_LoadStudy(benchmark::State& state) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    UiScript::Begin();
    CSyntheticStudy study;
    study.m_channels = 36;
    study.m_minutes = 120;
    study.m_swallows = 30;
    study.Build();
    const CString path = BenchPath();
    CSyntheticStudy::Write(path, kVersionCurrent, true);
    CStudyFileLoader loader;
    const size_t bytes = 36ULL * 120 * 1200 * 4;
    std::vector<char> from(bytes, 1), to(bytes, 2);
    double loading = 0, copying = 0;
    for (auto _ : state) {
        const auto a = std::chrono::steady_clock::now();
        if (loader.LoadStudyFile(path, "heso", 0) != 1)
            state.SkipWithError("the study did not load");
        g_studyLoaded = 0;
        const auto b = std::chrono::steady_clock::now();
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        const auto c = std::chrono::steady_clock::now();
        loading += std::chrono::duration<double, std::milli>(b - a).count();
        copying += std::chrono::duration<double, std::milli>(c - b).count();
    }
    state.counters["load_ms"] = loading / (double)state.iterations();
    state.counters["memcpy_ms"] = copying / (double)state.iterations();
    state.counters["load_over_memcpy_speed"] = copying / loading;
    state.SetBytesProcessed(state.iterations() * (int64_t)bytes);
    UiScript::End();
}

} // namespace

BENCHMARK(BM_LoadStudy)->Unit(benchmark::kMillisecond);
