// One draw of an anatomy view beside a 1920 x 1080 topography: 36 channels, all landmarks
// shown, the colour band and the profile. The oesophageal view with and without its 3-D
// picture; the anorectal view of a 3-D catheter with its ring pressures, and the colonic view.
// Goal: well within the window's 10 ms repaint.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "analysis/render/AnatomyLink.h"
#include "analysis/render/CAnatomyDiagram.h"
#include "analysis/render/RenderSettings.h"
#include "analysis/studyfile/MatrixLayout.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/gdi/CBitmap.h"

namespace {

const int kChannels = 36, kTop = 60, kBottom = 900, kWidth = 1300;

// A diagram of the study type over a memory context of the diagram's size.
struct Bench {
    explicit Bench(const char* testType)
    {
        g_testType = testType;
        g_sensorSpacing.assign(kChannels, 1.0f);
        g_sensorShown.assign(kChannels, true);
        g_channelVisible.assign(kChannels, 1);
        for (int ch = 0; ch < kChannels; ++ch) {
            g_cloudSensorRows[ch] = (float)ch * (kBottom - kTop) / (kChannels - 1);
            for (int c = 0; c < kColumnSampleColumns; ++c)
                g_columnSamples[ch][c] = (ch * 7 + c) % 160 - 10;
        }
        std::fill(std::begin(link.shown), std::end(link.shown), 1);
        colours.assign((size_t)kWidth * (kBottom - kTop), RGB(200, 40, 40));
        link.state.colorBuffer = colours.data();
        block.rect = CRect(0, 0, 580, 1000);
        block.screenWidth = 1920;
        block.screenHeight = 1080;
        block.pressureTop = block.impedanceTop = kTop;
        block.pressureBottom = block.impedanceBottom = kBottom;
        block.channelCount = kChannels;
        block.imageWidth = kWidth;
        block.imageHeight = kBottom - kTop;
        for (int k = 0; k < kAnatomyShapeCount; ++k)
            block.landmarkShapes[k] = link.shapes[k];
        diagram = std::make_unique<CAnatomyDiagram>(&block);
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(580, 1000, 1, 32, nullptr);
        dc.SelectObject(&bitmap);
    }

    AnatomyLink link;
    std::vector<COLORREF> colours;
    foodstruct block;
    std::unique_ptr<CAnatomyDiagram> diagram;
    CDC dc;
    CBitmap bitmap;
};

// Args: the 3-D picture off or on; the profile's column fixed, or moved on every draw as the
// cursor crossing the topography moves it.
void BM_DrawEsophagusMeasured(benchmark::State& state)
{
    g_hrmDisplay.view3D = state.range(0) != 0;
    const bool moving = state.range(1) != 0;
    Bench bench("食管测压");
    std::vector<int> flags(kChannels, 1);
    int column = 400;
    for (auto _ : state) {
        bench.diagram->DrawEsophagusMeasured(&bench.dc, nullptr, &bench.link.state, 1, column, 0, 0, flags.data());
        if (moving)
            column = column + 1 < kWidth ? column + 1 : 100;
    }
    g_hrmDisplay.view3D = false;
}
BENCHMARK(BM_DrawEsophagusMeasured)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"view3D", "moving"})
    ->Unit(benchmark::kMillisecond);

// Arg 0: anorectal with a 3-D catheter of rings of eight sensors; 1: colonic.
void BM_DrawLowerGutMeasured(benchmark::State& state)
{
    const bool colon = state.range(0) != 0;
    g_catheterModel = colon ? "" : "KT7702-3D";
    g_matrixRingFirst = 4;
    g_matrixRingLast = 24;
    g_matrixRingCount = 8;
    g_matrixRingTable.assign(kChannels, std::vector<int>(8, 25));
    Bench bench(colon ? "结肠测压" : "肛直肠测压");
    for (auto _ : state) {
        if (colon)
            bench.diagram->DrawColonMeasured(&bench.dc, nullptr, &bench.link.state, 1, 400, 0, 0);
        else
            bench.diagram->DrawAnorectumMeasured(&bench.dc, nullptr, &bench.link.state, 1, 400, 0, 0);
    }
    g_catheterModel = "";
    g_matrixRingTable.clear();
}
BENCHMARK(BM_DrawLowerGutMeasured)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
