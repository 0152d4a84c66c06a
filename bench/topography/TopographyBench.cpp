// The topography window at 1920 x 1080 on a 2-hour 36-channel study: a full repaint (topography,
// isobars, overlays, legend, mark bar), one scroll step, and opening the study to the first
// painted picture. Goals: repaint under 10 ms, scroll step under 8 ms, open under 150 ms.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyfile/StudyVersion.h"
#include "analysis/topography/scloud.h"
#include "bench/topography/TopographyBenchSupport.h"
#include "tools/studygen/SyntheticStudy.h"

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

void* operator new(std::size_t size)
{
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

CString g_studyPath;

// A program folder with stored settings and a 2-hour 36-channel study, once.
void Prepare()
{
    if (!g_studyPath.IsEmpty())
        return;
    PrepareBenchFolder("topography_bench");
    CSyntheticStudy study;
    study.m_channels = 36;
    study.m_minutes = 120;
    study.m_swallows = 30;
    study.Build();
    g_studyPath = g_exeDir + "\\bench.heso";
    CSyntheticStudy::Write(g_studyPath, kVersionCurrent, true);
}

void RunWindow(const std::function<void(scloud&)>& script) { RunTopographyWindow(g_studyPath, script); }

void BM_FullRepaint(benchmark::State& state)
{
    Prepare();
    RunWindow([&](scloud& w) {
        w.OnZoom100();
        const long before = g_allocations;
        for (auto _ : state) {
            w.RedrawDiagramCloud();
            w.DrawLegend();
            w.DrawMarks();
        }
        state.counters["allocations_per_repaint"] =
            benchmark::Counter((double)(g_allocations - before), benchmark::Counter::kAvgIterations);
    });
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

void BM_ScrollStep(benchmark::State& state)
{
    Prepare();
    RunWindow([&](scloud& w) {
        w.OnZoom100();
        int position = 0;
        for (auto _ : state) {
            position = (position + 10) % 30000;
            w.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, position), 0);
        }
    });
}
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMillisecond);

void BM_OpenToFirstPicture(benchmark::State& state)
{
    Prepare();
    for (auto _ : state)
        RunWindow([](scloud& w) { benchmark::DoNotOptimize(w.m_displayReady); });
}
BENCHMARK(BM_OpenToFirstPicture)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
