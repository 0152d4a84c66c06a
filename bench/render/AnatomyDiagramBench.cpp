// One draw of the oesophageal anatomy beside a 1920 x 1080 topography: 36 channels, all
// landmarks shown, the colour band, the profile of every channel and the 3-D picture.
// Goal: well within the window's 10 ms repaint.
#include <benchmark/benchmark.h>

#include <vector>

#include "analysis/render/AnatomyLink.h"
#include "analysis/render/CAnatomyDiagram.h"
#include "analysis/render/RenderSettings.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/gdi/CBitmap.h"

namespace {

void BM_DrawEsophagusMeasured(benchmark::State& state) {
    const int channels = 36, top = 60, bottom = 900, width = 1300;
    g_testType = "食管测压";
    g_sensorSpacing.assign(channels, 1.0f);
    g_sensorShown.assign(channels, true);
    g_channelVisible.assign(channels, 1);
    g_hrmDisplay.view3D = state.range(0) != 0;
    for (int ch = 0; ch < channels; ++ch) {
        g_cloudSensorRows[ch] = (float)ch * (bottom - top) / (channels - 1);
        for (int c = 0; c < kColumnSampleColumns; ++c)
            g_columnSamples[ch][c] = (ch * 7 + c) % 160 - 10;
    }
    AnatomyLink link;
    std::fill(std::begin(link.shown), std::end(link.shown), 1);
    std::vector<COLORREF> colours((size_t)width * (bottom - top), RGB(200, 40, 40));
    link.state.colorBuffer = colours.data();
    foodstruct block;
    block.rect = CRect(0, 0, 580, 1000);
    block.screenWidth = 1920;
    block.screenHeight = 1080;
    block.pressureTop = block.impedanceTop = top;
    block.pressureBottom = block.impedanceBottom = bottom;
    block.channelCount = channels;
    block.imageWidth = width;
    block.imageHeight = bottom - top;
    for (int k = 0; k < kAnatomyShapeCount; ++k)
        block.landmarkShapes[k] = link.shapes[k];
    CAnatomyDiagram diagram(&block);
    std::vector<int> flags(channels, 1);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(580, 1000, 1, 32, nullptr);
    dc.SelectObject(&bitmap);
    for (auto _ : state)
        diagram.DrawEsophagusMeasured(&dc, nullptr, &link.state, 1, 400, 0, 0, flags.data());
}
BENCHMARK(BM_DrawEsophagusMeasured)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
