// The database under the load of a large laboratory: 100,000 patients.
//   BM_NewestPatients: the main window's list of the newest 50 (goal: under 5 ms).
//   BM_InsertStudy: one new Study row, in WAL mode (goal: under 2 ms).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

#include "acquisition/shell/TESTDlgDatabase.h"
#include "common/DatabaseTables.h"
#include "platform/base/FileSystem.h"
#include "platform/base/MessageHook.h"
#include "platform/base/Path.h"

namespace {

// Both benchmarks call PrepareDatabase before their timed loops. It fills a database in a
// temporary folder, and all later SQL runs on the shared g_connection that ConnectDatabase sets
// up. MakeCommand ties a statement to that connection, so it can only be used once the connection
// exists. The inserts reuse one command and replace its parameter values by position before each
// Execute, so a loop pays for running the statement and not for building it.
const int kPatients = 100000;

_CommandPtr MakeCommand(const char* sql)
{
    _CommandPtr c;
    c.CreateInstance("ADODB.Command");
    c->PutActiveConnection(g_connection);
    c->PutCommandText(sql);
    return c;
}

// A database of kPatients patients, made once per run.
void PrepareDatabase()
{
    // Google Benchmark may call a benchmark function several times while it settles the iteration
    // count, so without this flag the 100,000 rows would be built again on each call.
    static bool ready = false;
    if (ready)
        return;
    ready = true;
    // Answers every message box with 1 (IDOK), so the unattended run does not wait for a click.
    platform::SetMessageBoxHook([](const CString&, const CString&, UINT) { return 1; });
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "manometry-db-bench";
    // A folder left by an earlier run would already hold patients with these same numbers.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    CTESTDlgDatabase db;
    db.m_databasePath = SystemPath((folder / "ZI.did").string());
    CDatabaseTables::CreateBaseDatabase(db.m_databasePath);
    db.ConnectDatabase();
    db.UpgradeSchema();

    // One transaction around all the inserts spares a separate commit for each row.
    g_connection->Execute("BEGIN", nullptr, adCmdText);
    _CommandPtr insert = MakeCommand("INSERT INTO Patient (病人编号, 病人名称, 性别, 年龄, 登记日期) VALUES (?, ?, ?, ?, ?)");
    ParametersPtr p = insert->GetParameters();
    for (const char* name : {"id", "name", "gender"})
        p->Append(insert->CreateParameter(name, adVarChar, adParamInput, 50));
    p->Append(insert->CreateParameter("age", adInteger, adParamInput, 4));
    p->Append(insert->CreateParameter("date", adDBDate, adParamInput, 0));
    for (int i = 0; i < kPatients; ++i) {
        CString id, name, date;
        id.Format("P%06d", i);
        name.Format("患者%d", i);
        // Days stop at 28, so every month accepts them. The three remainders repeat together every
        // 420 patients, so each date is shared by about 238 of them.
        date.Format("%04d-%02d-%02d", 2015 + i % 10, 1 + i % 12, 1 + i % 28);
        p->GetItem(0L)->PutValue(_variant_t(id));
        p->GetItem(1L)->PutValue(_variant_t(name));
        p->GetItem(2L)->PutValue(i % 2 ? "男" : "女");
        p->GetItem(3L)->PutValue(_variant_t(20 + i % 60));
        p->GetItem(4L)->PutValue(_variant_t(date));
        insert->Execute(nullptr, nullptr, adCmdText);
    }
    g_connection->Execute("COMMIT", nullptr, adCmdText);
}

void BM_NewestPatients(benchmark::State& state)
{
    PrepareDatabase();
    for (auto _ : state) {
        _RecordsetPtr r;
        r.CreateInstance("ADODB.Recordset");
        // The newest date, 2024-12-28, belongs to 238 patients (i = 419, 839, ...), so all 50 rows
        // tie on it and the patient number decides their order.
        r->Open("SELECT top 50 病人编号,病人名称,性别,年龄,联系方式,住址,主要症状,备注,住院号,就诊卡号,身高,体重,"
                "出生年月,登记日期,婚否,申请科室,床号 FROM Patient order by 登记日期 desc,病人编号 desc",
                g_connection, adOpenUnspecified, adLockUnspecified, adCmdUnknown);
        int rows = 0;
        for (; !r->GetadoEOF(); r->MoveNext(), ++rows) {
            // The bound must match the 17 selected columns; reading each value puts its conversion
            // inside the measured time.
            for (long i = 0; i < 17; ++i)
                benchmark::DoNotOptimize(r->GetCollect(i));
        }
        if (rows != 50)
            state.SkipWithError("not 50 rows");
    }
}
BENCHMARK(BM_NewestPatients)->Unit(benchmark::kMillisecond);

void BM_InsertStudy(benchmark::State& state)
{
    PrepareDatabase();
    _CommandPtr insert = MakeCommand("INSERT INTO Study (病人编号, 操作编号, 操作类型, 数据路径, 医生, 操作者, 日期, 分析, 打印) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    ParametersPtr p = insert->GetParameters();
    // All nine parameters start as empty strings; positions 7 and 8 are not set again and stay
    // empty.
    for (int i = 0; i < 9; ++i)
        p->Append(insert->CreateParameter("v", adVarChar, adParamInput, 255, ""));
    p->GetItem(0L)->PutValue("P000001");
    p->GetItem(2L)->PutValue("液态-食管测压");
    p->GetItem(4L)->PutValue("医生");
    p->GetItem(5L)->PutValue("医生");
    p->GetItem(6L)->PutValue("2024-03-07 09:05:00");
    // Static, so that numbers go on rising when the benchmark function is called again and no
    // study number is repeated in the shared table.
    static int number = 10001;
    for (auto _ : state) {
        CString text;
        text.Format("%d", number);
        p->GetItem(1L)->PutValue(_variant_t(text));
        p->GetItem(3L)->PutValue(_variant_t("P000001-" + text + ".heso"));
        insert->Execute(nullptr, nullptr, adCmdText);
        ++number;
    }
}
BENCHMARK(BM_InsertStudy)->Unit(benchmark::kMillisecond);

} // namespace
