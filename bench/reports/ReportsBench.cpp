// Building the oesophageal report of a 10-swallow study, pictures included, up to the call
// of the picture report library (goal: under 300 ms).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/reports/tests/AnalysedStudy.h"
#include "analysis/render/CloudPalette.h"
#include "analysis/render/RenderSettings.h"
#include "analysis/render/topography_engine.h"
#include "analysis/reports/EsoReport.h"
#include "analysis/studyfile/ReportPrintSettings.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/base/Path.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/UiScript.h"
#include "tools/studygen/SyntheticStudy.h"

namespace {

void EsoReport(benchmark::State& state)
{
#ifndef REPORT_LIBRARY_PROBE
    state.SkipWithError("the stand-in report library is not built");
    return;
#else
    AfxEnsureApplication();
    UiScript::Begin();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "reports_bench";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(REPORT_LIBRARY_PROBE, folder / "Imbrelot.so");
    g_exeDir = SystemPath(folder.string());

    AnalysedReportStudy(10);

    // The full-width engine of a 1920-pixel window over 36 sensors 12 rows apart.
    const int n = g_pressureSensorCount;
    for (int c = 0; c < kCloudSensorRowCount; ++c)
        g_cloudSensorRows[c] = (float)(12 * std::min(c, n - 1));
    std::vector<COLORREF> palette;
    BuildCloudPalette(palette, 600);
    std::vector<int> shown(n, 1);
    int levels[8] = {}, bands[kBandTableSize] = {}, row = 0;
    cloudrefs refs{levels, &row, &row, &row, bands, nullptr};
    const int rows = 12 * (n - 1) + 1;
    CCloudImage engine(CRect(0, 0, 1920, rows + 5), g_pressureVectors.data(), 1920, rows, n, 600, 1920, 1080, &refs, 0,
                       shown.data());
    engine.m_palette = palette.data();
    CDC dc;
    dc.CreateCompatibleDC(nullptr);

    for (auto _ : state)
        CEsoReport::CreateEsoReport(engine, &dc, g_marks, 150, -5, "", "");
    if (!UiScript::MessageBoxes().empty())
        state.SkipWithError("the report showed a message");
    UiScript::End();
#endif
}

} // namespace

BENCHMARK(EsoReport)->Unit(benchmark::kMillisecond);
