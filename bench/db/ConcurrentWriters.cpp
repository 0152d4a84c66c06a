// Several programs writing one database at once for a while, each adding patients, changing
// them through an editable recordset and saving studies under the next operation number:
//
//   concurrent_writers [PROCESSES] [SECONDS]      (8 and 60 unless given)
//
// Prints the rows each writer wrote and what was refused, lost or written twice; the exit
// status is 0 only when nothing was.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "acquisition/shell/TESTDlgDatabase.h"
#include "bench/db/BenchDatabase.h"
#include "platform/base/MessageHook.h"
#include "platform/db/NextNumber.h"

namespace {

// Counts of one writer, sent through the pipe as raw bytes. Both ends are the same program, so the
// layout agrees; it must stay free of pointers and strings.
struct Tally {
    long patients = 0;
    long changes = 0;
    long studies = 0;
    long refused = 0;
};

// Binds the values to the question marks by position, so their order must follow the SQL. Each is
// passed as text of up to 255 characters, numbers and dates included.
_CommandPtr MakeCommand(const char* sql, const std::vector<_variant_t>& values)
{
    _CommandPtr c;
    c.CreateInstance("ADODB.Command");
    c->PutActiveConnection(g_connection);
    c->PutCommandText(sql);
    for (const _variant_t& value : values)
        c->GetParameters()->Append(c->CreateParameter("", adVarChar, adParamInput, 255, value));
    return c;
}

void AddPatient(const CString& id)
{
    MakeCommand("INSERT INTO Patient (病人编号, 病人名称, 性别, 年龄, 登记日期) VALUES (?, ?, ?, ?, ?)",
                {_variant_t(id), _variant_t("测试"), _variant_t("男"), _variant_t("40"), _variant_t("2024-05-01")})
        ->Execute(nullptr, nullptr, adCmdText);
}

// Changes the row through a recordset instead of an UPDATE statement. A patient that cannot be
// found again raises an error, which the caller counts as refused. The symptom written here is the
// text main later searches for to count the changes.
void ChangePatient(const CString& id)
{
    _RecordsetPtr r;
    r.CreateInstance("ADODB.Recordset");
    r->Open(MakeCommand("SELECT 病人编号, 主要症状 FROM Patient WHERE 病人编号 = ?", {_variant_t(id)}), vtMissing,
            adOpenStatic, adLockOptimistic, adCmdText);
    if (r->GetadoEOF())
        throw _com_error(E_FAIL, "找不到刚写入的病人");
    r->PutCollect("主要症状", _variant_t("吞咽困难"));
    r->Update();
    r->Close();
}

void SaveStudy(const CString& id)
{
    // The number is fetched and the insert repeated as needed inside this call, so a number taken
    // by another writer is not in itself a refusal.
    InsertWithNextNumber(g_connection, "Study", "操作编号", 10001, [&](long number) {
        CString text;
        text.Format("%ld", number);
        MakeCommand("INSERT INTO Study (病人编号, 操作编号, 操作类型, 数据路径) VALUES (?, ?, ?, ?)",
                    {_variant_t(id), _variant_t(text), _variant_t("液态-食管测压"), _variant_t(id + ".heso")})
            ->Execute(nullptr, nullptr, adCmdText);
    });
}

// One writer until the deadline; what it wrote goes to the pipe.
int Writer(const CString& path, int writer, std::chrono::steady_clock::time_point deadline, int pipe)
{
    CTESTDlgDatabase db;
    db.m_databasePath = path;
    if (!db.ConnectDatabase())
        return 2;
    Tally tally;
    // The deadline is looked at only between rounds, so a round once begun still tries its
    // remaining steps.
    for (int i = 0; std::chrono::steady_clock::now() < deadline; ++i) {
        CString id;
        // Writer 3 calls its eighteenth patient W3-17; the leading W is what the closing queries
        // select by.
        id.Format("W%d-%d", writer, i);
        // Each step counts once it is in; a refused one is counted and the writer goes on.
        const auto step = [&](void (*write)(const CString&), long& done) {
            try {
                write(id);
                ++done;
                return true;
            } catch (_com_error& e) {
                std::fprintf(stderr, "writer %d: %s\n", writer, (const char*)e.Description());
                ++tally.refused;
                return false;
            }
        };
        // The change and the study both belong to the patient just added, so they are skipped when
        // it was refused. A refused change does not hold back the study.
        if (step(AddPatient, tally.patients)) {
            step(ChangePatient, tally.changes);
            step(SaveStudy, tally.studies);
        }
    }
    g_connection = nullptr;
    // The tally is far smaller than PIPE_BUF, so writers finishing together cannot mix their bytes
    // in the shared pipe.
    return write(pipe, &tally, sizeof tally) == (ssize_t)sizeof tally ? 0 : 3;
}

// Reads the first column of every row as text over g_connection, which must be open.
std::vector<CString> Column(const char* sql)
{
    std::vector<CString> values;
    for (_RecordsetPtr r = g_connection->Execute(sql, nullptr, adCmdText); !r->GetadoEOF(); r->MoveNext())
        values.push_back(CString((const char*)_bstr_t(r->GetCollect(_variant_t(0)))));
    return values;
}

} // namespace

int main(int argc, char** argv)
{
    const int processes = argc > 1 ? std::atoi(argv[1]) : 8;
    const double seconds = argc > 2 ? std::atof(argv[2]) : 60;
    // Text that is not a number converts to 0 and so ends here as well.
    if (processes < 1 || seconds <= 0) {
        std::fprintf(stderr, "usage: concurrent_writers [PROCESSES] [SECONDS]\n");
        return 2;
    }
    // The schema upgrade reports each new table; a refused write is printed where it fails.
    platform::SetMessageBoxHook([](const CString&, const CString&, UINT) { return 1; });
    // The process number in the folder name keeps two runs at the same time apart.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("manometry-writers-" + std::to_string(getpid()));
    const CString path = CreateBenchDatabase(folder);

    int pipes[2];
    if (pipe(pipes) != 0)
        return 2;
    // Fixed before the first fork, so all writers stop at the same moment however late they were
    // started.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds((long long)(seconds * 1000));
    std::vector<pid_t> writers;
    for (int w = 0; w < processes; ++w) {
        const pid_t pid = fork();
        if (pid == 0) {
            close(pipes[0]);
            _exit(Writer(path, w, deadline, pipes[1]));
        }
        writers.push_back(pid);
    }
    // The reading loop below ends only when no write end is left open, the parent's own included.
    close(pipes[1]);
    bool failed = false;
    for (pid_t pid : writers) {
        int status = 0;
        waitpid(pid, &status, 0);
        failed |= !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    }
    Tally all;
    for (Tally t; read(pipes[0], &t, sizeof t) == (ssize_t)sizeof t;) {
        all.patients += t.patients;
        all.changes += t.changes;
        all.studies += t.studies;
        all.refused += t.refused;
    }
    close(pipes[0]);

    // Opened only after the writers have ended, so the parent has no connection during the forks
    // and counts the final state.
    CTESTDlgDatabase db;
    db.m_databasePath = path;
    db.ConnectDatabase();
    const std::vector<CString> patients = Column("SELECT 病人编号 FROM Patient WHERE 病人编号 LIKE 'W%'");
    const std::vector<CString> changed = Column("SELECT 病人编号 FROM Patient WHERE 主要症状 = '吞咽困难'");
    const std::vector<CString> files = Column("SELECT 数据路径 FROM Study WHERE 数据路径 LIKE 'W%'");
    const std::vector<CString> numbers = Column("SELECT 操作编号 FROM Study");
    // Counts the surplus copies: five values of which three are distinct give 2.
    const auto twice = [](const std::vector<CString>& values) {
        return (long)(values.size() - std::set<CString>(values.begin(), values.end()).size());
    };
    const long duplicated = twice(patients) + twice(files) + twice(numbers);
    // Compares what the writers believe they wrote with what is found: 100 patients tallied and 99
    // read back make 1 lost.
    const long lost = (all.patients - (long)patients.size()) + (all.changes - (long)changed.size()) +
                      (all.studies - (long)files.size());
    const long written = all.patients + all.changes + all.studies;
    std::printf("%d writers, %.0f s: %ld patients, %ld changes, %ld studies (%.0f writes/s); "
                "%ld refused, %ld lost, %ld duplicated\n",
                processes, seconds, all.patients, all.changes, all.studies, written / seconds, all.refused, lost,
                duplicated);
    // Let go of the database before its folder is deleted.
    g_connection = nullptr;
    std::filesystem::remove_all(folder);
    // A run that wrote nothing would show no losses either, so it counts as failed.
    return failed || all.refused != 0 || lost != 0 || duplicated != 0 || written == 0 ? 1 : 0;
}
