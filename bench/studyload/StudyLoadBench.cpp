// Loading a synthetic 2-hour, 36-channel oesophageal study with 30 marks through the study
// loader, smoothing and the view copy included.
#include <benchmark/benchmark.h>

#include <cstdlib>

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
    for (auto _ : state) {
        if (loader.LoadStudyFile(path, "heso", 0) != 1)
            state.SkipWithError("the study did not load");
        g_studyLoaded = 0;
    }
    state.SetBytesProcessed(state.iterations() * 36LL * 120 * 1200 * 4);
    UiScript::End();
}

} // namespace

BENCHMARK(BM_LoadStudy)->Unit(benchmark::kMillisecond);
