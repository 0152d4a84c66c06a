// The two background documents of the picture report, built through the word-processor
// layer and written as rich text: the part of the report that the report window waits for.
#include <benchmark/benchmark.h>

#include <QDir>

#include "libraries/picturereport/ImbrelotGlobals.h"
#include "libraries/picturereport/ReportDocuments.h"
#include "platform/base/Path.h"

namespace {

void FillRecords() {
    g_reportPatient = {"P001", "张三", "男", "45", "170", "ZY9", "2026-12-20", "吞咽困难"};
    g_referenceTexts.pressureUnit = "mmHg";
    g_referenceTexts.lengthUnit = "cm";
    g_esoReportResult.hiatalHernia = "NO";
    for (int r = 0; r < kSwallowRowCount; ++r)
        for (int c = 0; c < kReportSwallowCount; ++c)
            g_esoReportResult.swallowTable[r][c] = 10.0f * r + c;
}

template <void (*Build)(Word::Application&, const CString&)>
void BM_Document(benchmark::State& state) {
    FillRecords();
    const CString path = SystemPath(QDir::tempPath().toStdString()) + "\\picturereport-bench.rtf";
    for (auto _ : state) {
        WordSession session;
        session.Start();
        Build(session.App(), path);
        session.Quit();
    }
}

BENCHMARK(BM_Document<BuildReferenceDocument>)->Name("ReferenceTableDocument")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Document<BuildMeasuredValueDocument>)->Name("MeasuredValueDocument")->Unit(benchmark::kMillisecond);

} // namespace
