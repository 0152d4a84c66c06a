// The topography window at 1920 x 1080 on a 2-hour 36-channel study: a full repaint (topography,
// isobars, overlays, legend, mark bar), one scroll step, and opening the study to the first
// painted picture. Goals: repaint under 10 ms, scroll step under 8 ms, open under 150 ms, no
// allocation per repaint or scroll step (the counters give the heap allocations per repaint and
// per step; a step allocates only where it draws a character at a place of its label for the
// first time).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/render/RenderSettings.h"
#include "analysis/studyfile/StudyVersion.h"
#include "analysis/topography/scloud.h"
#include "bench/support/HeapAllocations.h"
#include "bench/topography/TopographyBenchSupport.h"
#include "tools/studygen/SyntheticStudy.h"

namespace {

CString g_studyPath;

// A program folder with stored settings and a 2-hour 36-channel study, once.
void Prepare()
{
    if (g_studyPath.IsEmpty())
        g_studyPath = PrepareBenchStudy("topography_bench", "bench.heso");
}

void RunWindow(const std::function<void(scloud&)>& script) { RunTopographyWindow(g_studyPath, script); }

// Full repaints of the window at 100 %, after `prepare` has set up the view.
void MeasureRepaints(benchmark::State& state, const std::function<void(scloud&)>& prepare)
{
    Prepare();
    RunWindow([&](scloud& w) {
        w.OnZoom100();
        prepare(w);
        const long before = HeapAllocations();
        for (auto _ : state) {
            w.RedrawDiagramCloud();
            w.DrawLegend();
            w.DrawMarks();
        }
        state.counters["allocations_per_repaint"] =
            benchmark::Counter((double)(HeapAllocations() - before), benchmark::Counter::kAvgIterations);
    });
}

void BM_FullRepaint(benchmark::State& state)
{
    MeasureRepaints(state, [](scloud&) {});
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

// The same on the analysed study with the first mark's analysis frame active and its 30 mmHg
// isobar shown, the heaviest repaint of the window.
void BM_FullRepaintAnalysed(benchmark::State& state)
{
    MeasureRepaints(state, [](scloud& w) {
        w.OnAutoAnalysis();
        g_analysed = true;
        g_showIsobar30 = 1;
        g_markAnalysisActive[0] = true;
    });
    g_showIsobar30 = 0;
    g_markAnalysisActive[0] = false;
}
BENCHMARK(BM_FullRepaintAnalysed)->Unit(benchmark::kMillisecond);

// Arg 0: steps through the study's first minutes, each showing time labels not drawn before,
// once the characters of such labels have been drawn in another part of the study (00:50 to
// 01:10); the counters give the allocations of a first-pass step and of a step of that first
// pass over the other part, where the characters are drawn for the first time. Arg 1: steps
// back and forth over the first minutes once they have been shown.
void BM_ScrollStep(benchmark::State& state)
{
    Prepare();
    const int span = state.range(0) ? 2000 : 6000;
    RunWindow([&](scloud& w) {
        w.OnZoom100();
        int position = 0;
        auto step = [&](int at) { w.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, at), 0); };
        if (state.range(0)) {
            for (int warm = 0; warm < span / 10; ++warm)
                step(warm * 10);
        } else {
            const int rate = 20;  // samples a second
            const int from = 50 * 60 * rate, to = 70 * 60 * rate;
            const long cold = HeapAllocations();
            for (int at = from; at < to; at += 10)
                step(at);
            state.counters["allocations_per_step_cold"] = (double)(HeapAllocations() - cold) / ((to - from) / 10);
            step(0);
        }
        const long before = HeapAllocations();
        for (auto _ : state) {
            position = (position + 10) % span;
            step(position);
        }
        state.counters["allocations_per_step"] =
            benchmark::Counter((double)(HeapAllocations() - before), benchmark::Counter::kAvgIterations);
    });
}
BENCHMARK(BM_ScrollStep)->ArgName("shown_before")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_OpenToFirstPicture(benchmark::State& state)
{
    Prepare();
    for (auto _ : state)
        RunWindow([](scloud& w) { benchmark::DoNotOptimize(w.m_displayReady); });
}
BENCHMARK(BM_OpenToFirstPicture)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
