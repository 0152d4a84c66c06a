// Four programs saving studies into one database at once, each taking the next operation
// number and retrying when another took it first.
//   BM_ConcurrentStudyInserts: inserts per second over all four (goal: at least 1000, none refused).
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "acquisition/shell/TESTDlgDatabase.h"
#include "bench/db/BenchDatabase.h"
#include "platform/base/MessageHook.h"
#include "platform/base/Path.h"
#include "platform/db/NextNumber.h"

namespace {

constexpr int kSavers = 4;
constexpr int kInsertsEach = 500;

// One saver: kInsertsEach Study rows; exit status 0 when none was refused.
int Saver(const CString& path, int id)
{
    // Runs in a forked child, so the connection is opened here and belongs to this process alone.
    CTESTDlgDatabase db;
    db.m_databasePath = path;
    if (!db.ConnectDatabase())
        return 2;
    try {
        for (int i = 0; i < kInsertsEach; ++i) {
            CString file;
            // Saver 2 names its eighteenth row P2-17.heso, so no two rows of a run share a file
            // name.
            file.Format("P%d-%d.heso", id, i);
            // The insert can run again under another number when the first was taken, so the whole
            // command is built afresh around the number handed in.
            InsertWithNextNumber(g_connection, "Study", "操作编号", 10001, [&](long number) {
                _CommandPtr insert;
                insert.CreateInstance("ADODB.Command");
                insert->PutActiveConnection(g_connection);
                insert->PutCommandText("INSERT INTO Study (病人编号, 操作编号, 操作类型, 数据路径) VALUES (?, ?, ?, ?)");
                ParametersPtr p = insert->GetParameters();
                p->Append(insert->CreateParameter("", adVarChar, adParamInput, 50, _variant_t("P0001")));
                p->Append(insert->CreateParameter("", adInteger, adParamInput, 4, _variant_t(number)));
                p->Append(insert->CreateParameter("", adVarChar, adParamInput, 50, _variant_t("液态-食管测压")));
                p->Append(insert->CreateParameter("", adVarChar, adParamInput, 255, _variant_t(file)));
                insert->Execute(nullptr, nullptr, adCmdText);
            });
        }
    } catch (_com_error&) {
        // The first refused row ends this saver; the parent sees any status but 0 as a failure.
        return 1;
    }
    return 0;
}

void BM_ConcurrentStudyInserts(benchmark::State& state)
{
    // Answers message boxes without a user. It is set before the forks so that the savers inherit
    // it.
    platform::SetMessageBoxHook([](const CString&, const CString&, UINT) { return 1; });
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "manometry-insert-bench";
    for (auto _ : state) {
        // Each iteration starts from a fresh database, and building it stays out of the measured
        // time.
        state.PauseTiming();
        const CString path = CreateBenchDatabase(folder);
        state.ResumeTiming();
        pid_t savers[kSavers];
        for (int i = 0; i < kSavers; ++i)
            if ((savers[i] = fork()) == 0)
                _exit(Saver(path, i));
        // A saver killed by a signal has no exit status, so WIFEXITED is asked first and such a
        // death fails the run too.
        for (pid_t saver : savers) {
            int status = 0;
            waitpid(saver, &status, 0);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
                state.SkipWithError("a saver had a row refused");
        }
    }
    // One iteration is 4 x 500 = 2000 rows, so the three iterations below divide 6000 rows by the
    // elapsed time.
    state.counters["inserts/s"] =
        benchmark::Counter((double)kSavers * kInsertsEach * state.iterations(), benchmark::Counter::kIsRate);
}
// The work happens in child processes, so the rate has to rest on wall-clock time and not on the
// parent's own processor time.
BENCHMARK(BM_ConcurrentStudyInserts)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
