// The topography window on a 48-hour 36-channel study (about 500 MB of samples, written once
// by the study generator into the temporary folder): loading plus the first painted picture,
// with the resident memory against the sample bytes, and one scroll step over the whole study.
// Goals: open under 0.25 s, resident memory at most 2.0 x the sample bytes while open and back
// within 10 % of the start figure after the window closed, scroll step under 3 ms.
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
CString g_shortStudyPath;  // ten minutes: the window shown once before the start figure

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
    const std::filesystem::path shortStudy = study.parent_path() / "short.heso";
    for (const auto& [path, minutes] : {std::pair{study, 2880}, std::pair{shortStudy, 10}}) {
        if (std::filesystem::exists(path))
            continue;
        const std::string command = std::string(STUDYGEN_PATH) + " '" + path.string() + "' --channels 36 --minutes " +
                                    std::to_string(minutes) + " --swallows " + (minutes > 10 ? "100" : "5") +
                                    " >/dev/null";
        if (std::system(command.c_str()) != 0)
            return false;
    }
    g_studyPath = SystemPath(study.string());
    g_shortStudyPath = SystemPath(shortStudy.string());
    return true;
}

void RunWindow(const std::function<void(scloud&)>& script) { RunTopographyWindow(g_studyPath, script); }

void BM_LongStudyOpenToFirstPicture(benchmark::State& state)
{
    if (!Prepare()) {
        state.SkipWithError("the study generator failed");
        return;
    }
    // Timed from the load to the first picture; closing the window is counted apart. The start
    // figure is taken after a window on a short study was shown and closed, as a program that
    // has shown its windows once.
    RunTopographyWindow(g_shortStudyPath, [](scloud&) {});
    const double start = ResidentBytes();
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
    state.counters["resident_closed_over_start"] = ResidentBytes() / start;
    state.counters["resident_start_MB"] = start / 1e6;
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
