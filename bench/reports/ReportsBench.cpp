// Building the oesophageal report of a 10-swallow study, pictures included: up to the call of
// the picture report library, through the library itself up to the composed report window,
// and its export to a Word document.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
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
#include "platform/base/Gbk.h"
#include "platform/base/Path.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/UiScript.h"
#include "platform/word/OfficeConverter.h"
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

#ifdef PICTURE_REPORT_LIBRARY
// The report command through the picture report library: the picture store, the selection
// window with `thumbnails` pictures chosen, its two background documents and the report
// window, handed to `inReport` once composed. False when the report window was not composed.
bool RunReportWindow(ReportSetup& setup, int thumbnails, const std::function<void(CDialog&)>& inReport)
{
    bool composed = false, waiting = true;
    // Until the documents are done the frame tells to wait ("正在生成报表文件，请稍等"), as
    // often as it is asked; nothing else may go unanswered.
    UiScript::SetFailureHandler([&](const CString& what) {
        if (!waiting || what.Find("message box without an answer") != 0) {
            std::fprintf(stderr, "unexpected in scripted run: %s\n", GbkToUtf8(what.str()).c_str());
            std::abort();
        }
    });
    UiScript::OnDialog(IDD_DIALOG2, [&](CDialog& frame) {
        if (CDialog* pictures = PictureWindow(frame)) {
            for (int k = 0; k < thumbnails; ++k)
                ClickThumbnail(*pictures, k);
            UiScript::OnDialog(IDD_REPORTFORM, [&](CDialog& report) {
                waiting = false;
                UiScript::Tick(1000);  // the composition passes
                composed = true;
                inReport(report);
                report.SendMessage(WM_CLOSE);
            });
            // The documents are built by threads in real time.
            for (int i = 0; i < 5000 && !composed; ++i) {
                frame.ClickButton(IDC_BROWSE_REPORT);
                if (!composed)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        waiting = false;
        UiScript::AnswerMessageBox(IDYES);  // 确定要退出吗？
        frame.SendMessage(WM_CLOSE);
    });
    setup.Build();
    UiScript::SetFailureHandler(nullptr);
    return composed;
}

// Each run stores the patient's pictures afresh, as for a patient reported first.
void EmptyPictureStore()
{
    std::filesystem::remove_all(LibraryFolder() + "/PImag");
    g_connection->Execute("DELETE FROM PImage", nullptr, adCmdText);
}

void OpenPictureStore()
{
    OpenScratchDatabase();
    g_connection->Execute("CREATE TABLE PImage (图片名 VARCHAR(255), 患者ID VARCHAR(50), 操作者ID VARCHAR(50), "
                          "描述 VARCHAR(255), 主诉 VARCHAR(255))",
                          nullptr, adCmdText);
    g_patientId = "B1";
    g_patientName = "测试";
}
#endif

using Clock = std::chrono::steady_clock;

// From the report command to the report window composed of the first picture.
void EsoReportComposed(benchmark::State& state)
{
#ifndef PICTURE_REPORT_LIBRARY
    state.SkipWithError("the picture report library is not built");
#else
    ReportSetup setup(PICTURE_REPORT_LIBRARY, "reports_bench_library");
    OpenPictureStore();
    bool failed = false;
    for (auto _ : state) {
        EmptyPictureStore();
        const Clock::time_point start = Clock::now();
        Clock::time_point composed{};
        failed = !RunReportWindow(setup, 1, [&](CDialog&) { composed = Clock::now(); }) || failed;
        state.SetIterationTime(std::chrono::duration<double>(composed - start).count());
    }
    g_recordset = nullptr;
    g_connection = nullptr;
    if (failed)
        state.SkipWithError("the report window was not composed");
#endif
}

// "导出至WORD" of the report window of a 10-swallow study, three typical pictures and all
// feature pictures: from the click to "导出完成！", the Word document written by LibreOffice.
// The first export of the process (templates written, office started) is timed apart.
// Argument 1: through the office kept running (the program's way); 0: LibreOffice started
// for each conversion, for comparison.
void WordExport(benchmark::State& state)
{
    if (state.range(0) == 0)
        setenv("MANOMETRY_OFFICE_KEPT", "none", 1);
    else
        unsetenv("MANOMETRY_OFFICE_KEPT");
#ifndef PICTURE_REPORT_LIBRARY
    state.SkipWithError("the picture report library is not built");
#else
    if (Word::OfficeProgram().empty()) {
        state.SkipWithError("LibreOffice (soffice) is not installed: no Word export to time");
        return;
    }
    ReportSetup setup(PICTURE_REPORT_LIBRARY, state.range(0) ? "reports_bench_word" : "reports_bench_word_each");
    OpenPictureStore();
    std::filesystem::remove_all(LibraryFolder() + "/Report");
    const std::string output = LibraryFolder() + "/exported.doc";
    std::string failure;
    double first = 0;
    auto exportOnce = [&](CDialog& report) {
        std::filesystem::remove(output);
        const size_t boxes = UiScript::MessageBoxes().size();
        UiScript::AnswerFileDialog(SystemPath(output));
        UiScript::AnswerMessageBox(IDOK);  // 导出完成！
        const Clock::time_point start = Clock::now();
        report.ClickButton(IDC_EXPORT_WORD);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        const std::vector<ShownMessageBox>& shown = UiScript::MessageBoxes();
        if (shown.size() != boxes + 1 || shown.back().text != "导出完成！")
            failure = "the export did not end with 导出完成！";
        std::ifstream written(output, std::ios::binary);
        char magic[4] = {};
        if (!written.read(magic, 4) || std::string(magic, 4) != "\xD0\xCF\x11\xE0")
            failure = "no Word document was written";
        return seconds;
    };
    for (auto _ : state) {
        EmptyPictureStore();
        double seconds = 0;
        const bool composed = RunReportWindow(setup, 3, [&](CDialog& report) {
            if (first == 0)
                first = exportOnce(report);
            seconds = exportOnce(report);
        });
        if (!composed)
            failure = "the report window was not composed";
        state.SetIterationTime(seconds);
    }
    state.counters["first_export_s"] = first;
    unsetenv("MANOMETRY_OFFICE_KEPT");
    g_recordset = nullptr;
    g_connection = nullptr;
    if (!failure.empty())
        state.SkipWithError(failure.c_str());
#endif
}

} // namespace

BENCHMARK(EsoReport)->Unit(benchmark::kMillisecond);
BENCHMARK(EsoReportComposed)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(WordExport)->Arg(1)->Arg(0)->ArgName("kept")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
