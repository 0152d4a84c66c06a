// Building the oesophageal report of a 10-swallow study, pictures included (goal: under
// 300 ms): up to the call of the picture report library, and through the library itself up
// to the composed report window.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/reports/tests/AnalysedStudy.h"
#include "analysis/reports/tests/ScratchDatabase.h"
#include "analysis/render/RenderSettings.h"
#include "analysis/render/topography_engine.h"
#include "analysis/reports/EsoReport.h"
#include "analysis/studyfile/ReportPrintSettings.h"
#include "analysis/studyfile/StudyModel.h"
#include "common/CloudPalette.h"
#include "libraries/picturereport/tests/PictureReportScript.h"
#include "platform/base/Path.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/UiScript.h"
#include "tools/studygen/SyntheticStudy.h"

namespace {

// A program folder holding the library, an analysed 10-swallow study and the full-width
// engine of a 1920-pixel window over its 36 sensors, 12 rows apart.
class ReportSetup {
public:
    // A folder of its own for each library: a library stays loaded under its path.
    ReportSetup(const char* library, const char* folderName)
    {
        AfxEnsureApplication();
        UiScript::Begin();
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / folderName;
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "Data");
        std::filesystem::copy_file(library, folder / "Imbrelot.so");
        g_exeDir = SystemPath(folder.string());

        AnalysedReportStudy(10);
        const int n = g_pressureSensorCount;
        for (int c = 0; c < kCloudSensorRowCount; ++c)
            g_cloudSensorRows[c] = (float)(12 * std::min(c, n - 1));
        BuildCloudPalette(m_palette, 600);
        m_shown.assign(n, 1);
        m_refs = cloudrefs{m_levels, &m_row, &m_row, &m_row, m_bands, nullptr};
        const int rows = 12 * (n - 1) + 1;
        m_engine = std::make_unique<CCloudImage>(CRect(0, 0, 1920, rows + 5), g_pressureVectors.data(), 1920, rows, n,
                                                 600, 1920, 1080, &m_refs, 0, m_shown.data());
        m_engine->m_palette = m_palette.data();
        m_dc.CreateCompatibleDC(nullptr);
    }
    ~ReportSetup() { UiScript::End(); }

    void Build() { CEsoReport::CreateEsoReport(*m_engine, &m_dc, g_marks, 150, -5, "", ""); }

private:
    std::vector<COLORREF> m_palette;
    std::vector<int> m_shown;
    int m_levels[8] = {}, m_bands[kBandTableSize] = {}, m_row = 0;
    cloudrefs m_refs{};
    std::unique_ptr<CCloudImage> m_engine;
    CDC m_dc;
};

void EsoReport(benchmark::State& state)
{
#ifndef REPORT_LIBRARY_PROBE
    state.SkipWithError("the stand-in report library is not built");
#else
    ReportSetup setup(REPORT_LIBRARY_PROBE, "reports_bench_probe");
    for (auto _ : state)
        setup.Build();
    if (!UiScript::MessageBoxes().empty())
        state.SkipWithError("the report showed a message");
#endif
}

// From the report command to the report window composed of the first picture: the picture
// store, the selection window, its two background documents and the composition.
void EsoReportComposed(benchmark::State& state)
{
#ifndef PICTURE_REPORT_LIBRARY
    state.SkipWithError("the picture report library is not built");
#else
    ReportSetup setup(PICTURE_REPORT_LIBRARY, "reports_bench_library");
    OpenScratchDatabase();
    g_connection->Execute("CREATE TABLE PImage (图片名 VARCHAR(255), 患者ID VARCHAR(50), 操作者ID VARCHAR(50), "
                          "描述 VARCHAR(255), 主诉 VARCHAR(255))",
                          nullptr, adCmdText);
    g_patientId = "B1";
    g_patientName = "测试";

    using clock = std::chrono::steady_clock;
    bool failed = false;
    for (auto _ : state) {
        // Each run stores the patient's pictures afresh, as for a patient reported first.
        std::filesystem::remove_all(LibraryFolder() + "/PImag");
        g_connection->Execute("DELETE FROM PImage", nullptr, adCmdText);
        const clock::time_point start = clock::now();
        clock::time_point composed{};
        UiScript::OnDialog(IDD_DIALOG2, [&](CDialog& frame) {
            CDialog* pictures = PictureWindow(frame);
            bool answerLeft = false;
            if (pictures) {
                ClickThumbnail(*pictures, 0);
                UiScript::OnDialog(IDD_REPORTFORM, [&](CDialog& report) {
                    UiScript::Tick(1000);  // the composition passes
                    composed = clock::now();
                    report.SendMessage(WM_CLOSE);
                });
                // The documents are built by threads in real time; until both are done the
                // frame answers with a message instead of the report.
                for (int i = 0; i < 5000 && composed == clock::time_point{}; ++i) {
                    const size_t boxes = UiScript::MessageBoxes().size();
                    UiScript::AnswerMessageBox(IDYES);
                    frame.ClickButton(IDC_BROWSE_REPORT);
                    answerLeft = UiScript::MessageBoxes().size() == boxes;
                    if (composed == clock::time_point{})
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
            }
            if (!answerLeft)
                UiScript::AnswerMessageBox(IDYES);  // 确定要退出吗？
            frame.SendMessage(WM_CLOSE);
        });
        setup.Build();
        failed = failed || composed == clock::time_point{};
        state.SetIterationTime(std::chrono::duration<double>(composed - start).count());
    }
    g_recordset = nullptr;
    g_connection = nullptr;
    if (failed)
        state.SkipWithError("the report window was not composed");
#endif
}

} // namespace

BENCHMARK(EsoReport)->Unit(benchmark::kMillisecond);
BENCHMARK(EsoReportComposed)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
