// The topography window on a 48-hour 36-channel study (about 500 MB of samples, written once
// by the study generator into the temporary folder): loading plus the first painted picture,
// with the resident memory against the sample bytes, and one scroll step over the whole study.
// Goals: open under 1 s, resident memory under 2.5 x the sample bytes, scroll step under 8 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "analysis/topography/scloud.h"
#include "bench/topography/TopographyBenchSupport.h"
#include "platform/base/Path.h"

namespace {

const long long kChannels = 36;
const long long kSamples = 48LL * 3600 * 20;
const double kSampleBytes = (double)(kChannels * kSamples * sizeof(int));

CString g_studyPath;

// Resident memory of this process in bytes.
double ResidentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        double kb = 0;
        if (key == "VmRSS:" && status >> kb)
            return kb * 1024.0;
        status.ignore(4096, '\n');
    }
    return 0.0;
}

// The 48-hour study, generated once.
bool Prepare()
{
    if (!g_studyPath.IsEmpty())
        return true;
    const std::filesystem::path study = PrepareBenchFolder("long_study_bench") / "long.heso";
    // The generator runs as its own process, so that its memory is not counted here.
    if (!std::filesystem::exists(study)) {
        const std::string command = std::string(STUDYGEN_PATH) + " '" + study.string() +
                                    "' --channels 36 --minutes 2880 --swallows 100 >/dev/null";
        if (std::system(command.c_str()) != 0)
            return false;
    }
    g_studyPath = SystemPath(study.string());
    return true;
}

void RunWindow(const std::function<void(scloud&)>& script) { RunTopographyWindow(g_studyPath, script); }

void BM_LongStudyOpenToFirstPicture(benchmark::State& state)
{
    if (!Prepare()) {
        state.SkipWithError("the study generator failed");
        return;
    }
    // Timed from the load to the first picture; closing the window is counted apart.
    double resident = 0.0, closing = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::chrono::steady_clock::time_point shown;
        RunWindow([&](scloud& w) {
            benchmark::DoNotOptimize(w.m_displayReady);
            shown = std::chrono::steady_clock::now();
            resident = ResidentBytes();
        });
        const auto closed = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(shown - start).count());
        closing += std::chrono::duration<double, std::milli>(closed - shown).count();
    }
    state.counters["resident_per_sample_byte"] = resident / kSampleBytes;
    state.counters["close_ms"] = closing / (double)state.iterations();
}
BENCHMARK(BM_LongStudyOpenToFirstPicture)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

void BM_LongStudyScrollStep(benchmark::State& state)
{
    if (!Prepare()) {
        state.SkipWithError("the study generator failed");
        return;
    }
    RunWindow([&](scloud& w) {
        w.OnZoom100();
        long position = 0;
        const long step = (long)(kSamples / 1000);
        for (auto _ : state) {
            position = (position + step) % (kSamples - 1200);
            w.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, (int)position), 0);
        }
    });
}
BENCHMARK(BM_LongStudyScrollStep)->Unit(benchmark::kMillisecond);

}  // namespace
