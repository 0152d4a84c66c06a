// One scroll tick of the study view's scrolling topography strip and scrolling waveform pane
// of a 36-channel study at 1920 x 1080: the strip takes the new sample and is drawn, the
// waveform pane draws its newest window. Goal: under 2 ms together.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "analysis/render/ScrollCloudImage.h"
#include "analysis/render/ScrollWavePane.h"
#include "analysis/render/StudyViewRender.h"
#include "analysis/studyfile/StudyModel.h"
#include "common/CloudPalette.h"
#include "platform/gdi/GuiApplication.h"

namespace {

// Builds the data, palette and drawing surfaces before the timed loop, so that a pass holds only
// the advance of n and the drawing of the panes chosen by the argument.
void BM_ScrollTick(benchmark::State& state) {
    EnsureGuiApplication();
    const int channels = 36, rows = 700, width = 1300, samples = 20 * 60 * 30;
    const int screenWidth = 1920, screenHeight = 1080;
    std::vector<std::vector<int>> data(channels, std::vector<int>(samples));
    for (int ch = 0; ch < channels; ++ch) {
        // Spreads the sensors evenly from row 0 to row 699, so neighbours lie 699 / 35, about
        // 19.97, rows apart.
        g_viewSensorRows[ch] = (float)ch * (rows - 1) / (channels - 1);
        // A sine between -20 and 140 with a period of about 628 samples; each channel runs 0.3 /
        // 0.01 = 30 samples ahead of the one before.
        for (int s = 0; s < samples; ++s)
            data[ch][s] = (int)(60 + 80 * std::sin(0.01 * s + 0.3 * ch));
    }
    g_channelVisible.assign(channels, 1);
    std::vector<int> shown(channels, 1);
    std::vector<COLORREF> palette;
    BuildCloudPalette(palette, CloudPaletteLength(rows));
    g_cloudPalette = palette.data();
    int upper = 150, lower = -5;

    CDC stripDC;
    stripDC.CreateCompatibleDC(nullptr);
    CBitmap stripBitmap;
    stripBitmap.CreateCompatibleBitmap(&stripDC, width, rows);
    // A new memory DC has only a 1 x 1 bitmap, so a full-size one must be selected before anything
    // is drawn into it.
    stripDC.SelectObject(&stripBitmap);
    g_stripMemDC = &stripDC;
    g_stripBitmap = &stripBitmap;

    CDC cloudDC, waveDC;
    CBitmap cloudBitmap, waveBitmap;
    cloudDC.CreateCompatibleDC(nullptr);
    cloudBitmap.CreateCompatibleBitmap(&cloudDC, width, 800);
    cloudDC.SelectObject(&cloudBitmap);
    waveDC.CreateCompatibleDC(nullptr);
    waveBitmap.CreateCompatibleBitmap(&waveDC, screenWidth, 800);
    waveDC.SelectObject(&waveBitmap);

    // The waveform pane is handed bare pointers to the pens and colours, so both vectors get their
    // final size here and have to outlive it.
    std::vector<CPen> pens(channels);
    for (int c = 0; c < channels; ++c)
        pens[c].CreatePen(PS_SOLID, 1, RGB(0, 0, 168));
    std::vector<channelcolor> colors(channels, channelcolor{0, 0, 0, 168, 1});
    std::vector<markitem> marks;

    CScrollCloudImage strip(0, 0, width, 800, channels, 1, &data, &upper, &lower, g_paletteLength, screenWidth,
                            screenHeight, shown.data());
    CScrollWavePane wave(0, 0, screenWidth, 800, &data, screenWidth, screenHeight, channels, pens.data(),
                         colors.data(), 0, shown.data());
    g_stripSampleCount = 0;
    int n = width + 1;
    strip.Interpolate(n);
    for (auto _ : state) {
        // The first pass draws at 1302. After 35,999 the count restarts at 1301, which keeps it
        // below the sample count and above the strip's width.
        ++n;
        if (n >= samples)
            n = width + 1;
        // The argument is a bit mask: 1 selects the strip, 2 the waveform pane, and 3 has both
        // bits set.
        if (state.range(0) & 1)
            strip.Draw(&cloudDC, FALSE, 0, 0, n);
        if (state.range(0) & 2)
            wave.Draw(&waveDC, n, width, marks);
    }
    // These globals point at locals of this function and would dangle once it returns.
    g_stripMemDC = nullptr;
    g_stripBitmap = nullptr;
    g_cloudPalette = nullptr;
}
// 1: the strip alone, 2: the waveform pane alone, 3: both, the goal.
BENCHMARK(BM_ScrollTick)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
