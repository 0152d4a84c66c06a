// The acquisition window's live display.
// - One render tick of the live topography, 2000 columns x 36 channels: under 2 ms, nothing
//   allocated per tick.
// - One 50 ms tick of the whole live display (36 channels of a simulated solid amplifier:
//   playback, topography pane, legend and anatomy diagram, device poll): its CPU time as a
//   share of the 50 ms period, goal under 3 % of one core, at 1024x768 and 1920x1080.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "acquisition/device/DeviceState.h"
#include "acquisition/device/RecordingState.h"
#include "acquisition/device/StudyState.h"
#include "acquisition/display/DisplayState.h"
#include "acquisition/display/DrawDlg.h"
#include "acquisition/display/ScrollCloudImage.h"
#include "bench/support/HeapAllocations.h"
#include "common/CloudPalette.h"
#include "platform/base/Path.h"
#include "platform/gdi/GuiApplication.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/UiScript.h"
#include "platform/usb/SimulatedBus.h"
#include "resources/Tarnisquesys/AcquisitionIds.h"

namespace {

void BM_LiveTopographyTick(benchmark::State& state)
{
    AfxEnsureApplication();
    const int channels = 36, width = 2000, rows = 560;
    g_testType = "食管测压";
    for (int i = 0; i <= channels; ++i)
        g_sensorRows[i + 1] = (float)i * (rows - 1) / (channels - 1);
    g_sensorShown.assign(channels, true);
    g_channelNewest.assign(channels, 0);
    g_rowColours.assign(rows, 0);
    BuildCloudPalette(g_cloudPaletteStore, CloudPaletteLength(rows));
    g_cloudPalette = g_cloudPaletteStore.data();
    int maximum = 150, minimum = -5;
    std::vector<std::vector<int>> buffers(channels);
    for (auto& b : buffers)
        b.reserve(200000);
    CScrollCloudImage image(0, 0, width, rows + 40, channels, 1, &buffers, &maximum, &minimum, g_paletteLength, 1920,
                            1080);
    CBackBuffer frame;
    frame.Create(nullptr, width, rows + 40, 0xFFFFFF);
    g_strip.Create(nullptr, image.Width(), image.Rows(), -1);
    int s = 0;
    auto append = [&] {
        for (int ch = 0; ch < channels; ++ch)
            buffers[ch].push_back((int)(60 + 80 * std::sin(0.01 * s + 0.3 * ch)));
        ++s;
    };
    for (int k = 0; k < 2 * width; ++k)
        append();
    g_lastDrawnSample = s;
    const long before = HeapAllocations();
    for (auto _ : state) {
        append();
        image.Draw(&frame.dc, false, 0, 0, nullptr, nullptr, s);
    }
    state.counters["allocations_per_tick"] =
        benchmark::Counter((double)(HeapAllocations() - before), benchmark::Counter::kAvgIterations);
    g_strip.Delete();
}
BENCHMARK(BM_LiveTopographyTick)->Unit(benchmark::kMillisecond);

void BM_LiveDisplayTick(benchmark::State& state)
{
    AfxEnsureApplication();
    UiScript::Begin();
    UiScript::SetFailureHandler([](const CString&) {});
    UiScript::SetClock(1798761600000LL);
    UiScript::SetWorkArea(CRect(0, 0, (int)state.range(0), (int)state.range(1)));
    setenv("MANOMETRY_USB", "sim", 1);
    g_exeDir = SystemPath(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp");
    g_perfusionType = "固态";
    g_testType = "食管测压";
    g_testCode = 1;
    g_hardwareLinkType = 1002;
    g_solidLinkType = 2;
    g_solidCatheterMake = 2;
    g_catheterParamVersion = "V1.0";
    std::fill(std::begin(g_solidSensitivity), std::end(g_solidSensitivity), 1.0f);
    std::fill(std::begin(g_channelGains), std::end(g_channelGains), 1.0f);
    g_pressureSensorCount = g_recordedChannelCount = 36;
    g_sensorSpacing.assign(36, 1.0f);
    ReserveEventSlots();
    SimulatedBus::Clear();
    SimulatedBus::Plug(SimulatedModel::Solid36);
    UiScript::AnswerMessageBox(IDOK);
    UiScript::OnDialog(IDD_DRAWDLG, [&](CDialog& d) {
        auto& w = static_cast<CDrawDlg&>(d);
        w.StopPacingThreads();
        w.OnStartMenu();
        for (int k = 0; k < state.range(2); ++k) {
            w.PlaybackStep();
            w.RenderStep();
            w.CRecordingControl::OnTimer(1);
        }
        double seconds = 0.0;
        for (auto _ : state) {
            const auto start = std::clock();
            w.PlaybackStep();
            w.RenderStep();
            w.CRecordingControl::OnTimer(1);
            seconds += (double)(std::clock() - start) / CLOCKS_PER_SEC;
        }
        state.counters["cpu_share_percent"] = 100.0 * seconds / (state.iterations() * 0.050);
        w.OnStop();
        w.EndDialog(IDCANCEL);
    });
    CDrawDlg window(nullptr);
    window.DoModal();
    SimulatedBus::Clear();
    UiScript::End();
}
// The design resolution and a full-HD screen; the first 10 s of a recording, while the strip is
// still filling, and a recording whose strip is full.
BENCHMARK(BM_LiveDisplayTick)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600)
    ->ArgNames({"width", "height", "warmup"})
    ->Args({1024, 768, 200})
    ->Args({1920, 1080, 200})
    ->Args({1024, 768, 2000})
    ->Args({1920, 1080, 2000});

} // namespace
