/*
 * Runs the database upgrade on real SQLite files and checks the resulting columns, the message
 * boxes and the reporting of failures. Before a test the fixture writes a fresh base database and
 * installs a hook that collects message texts in m_boxes. A test may alter that file directly with
 * Sql, then connects, calls UpgradeSchema and reads the result back through the database layer
 * itself. Connecting has to come before Execute, which works on the shared g_connection; TearDown
 * releases that connection again.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "acquisition/shell/TESTDlgDatabase.h"
#include "common/DatabaseTables.h"
#include "platform/base/CTime.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Gbk.h"
#include "platform/base/MessageHook.h"
#include "platform/base/Path.h"

namespace {

using Names = std::vector<CString>;

// The tables and columns every database has after the upgrade, in table order.
const struct {
    const char* table;
    // Compared as a whole list, so the order counts as much as the names: a column added in a
    // different place fails the test.
    Names columns;
} kTables[] = {
    {"Patient", Names(CDatabaseTables::kPatientColumns,
                      CDatabaseTables::kPatientColumns + CDatabaseTables::kPatientColumnCount)},
    {"Study", {"病人编号", "操作编号", "操作类型", "数据路径", "医生", "操作者", "日期", "分析", "打印", "报告编号",
               "报告路径", "报告日期", "报告状态", "申请单号", "导管编号"}},
    {"Person", {"医生姓名", "科室编号"}},
    {"导管主表", {"导管编号", "导管名称", "导管型号", "Pressure传感器数", "Impedance传感器数", "pH传感器数",
                  "Temperature传感器数", "导管图片", "比例", "单位", "测压方式", "放大系数", "温度基线", "温度线性",
                  "状态", "3D矩阵列数"}},
    {"导管从表", {"导管编号", "序号", "传感器类型", "通道名称", "传感器位置", "间距", "备用", "颜色", "3D矩阵位置"}},
    {"TAnoPara", {"序号", "参数名称", "上限值", "下限值", "状态", "参数类型", "上限值女", "下限值女"}},
    {"PImage", {"图片名", "患者ID", "操作者ID", "描述", "主诉"}},
    {"Report", {"ReportID", "StudyID", "申请单号", "报告日期", "报告编号", "报告路径", "报告状态", "审核医生编号",
                "审核医生姓名", "审核时间", "创建医生编号", "创建医生姓名", "创建时间", "测压表现", "诊断结果",
                "报告上传路径", "报告上传文件名称"}},
};

// The patient text stands twice because two boxes with the same words appear. The whole list is
// compared, so an extra, missing or moved box fails.
const Names kFirstRunBoxes = {
    "患者登记数据表信息升级成功", "患者登记数据表信息升级成功", "放大系数数据表信息升级成功",
    "温度基线数据表信息升级成功", "温度线性数据表信息升级成功", "状态数据表信息升级成功",
    "3D矩阵列数数据表信息升级成功", "3D矩阵位置数据表信息升级成功",
};

class DatabaseUpgradeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* work = std::getenv("MANOMETRY_TEST_WORK");
        m_folder = CString(work ? work : ".") + "\\Data";
        CreateDirectory(m_folder);
        m_db.m_databasePath = m_folder + "\\ZI.did";
        // SQLite keeps its write-ahead log and shared memory in the -wal and -shm files. They go
        // together with the database so that nothing left beside it by an earlier test is applied
        // to the new one.
        for (const char* suffix : {"", "-wal", "-shm", ".duplicates"})
            DeleteFile(m_db.m_databasePath + suffix);
        CDatabaseTables::CreateBaseDatabase(m_db.m_databasePath);
        // Answers 1 (IDOK) without showing anything. The lambda holds this fixture's address, so
        // TearDown has to put the previous hook back before the fixture is destroyed.
        m_previousHook = platform::SetMessageBoxHook([this](const CString& text, const CString&, UINT) {
            m_boxes.push_back(text);
            return 1;
        });
    }

    void TearDown() override
    {
        platform::SetMessageBoxHook(m_previousHook);
        g_recordset = nullptr;
        g_connection = nullptr;
    }

    // Statements straight on the file, past the layer under test.
    void Sql(const char* gbkSql)
    {
        // SQLite takes UTF-8, hence the conversion of the GBK statement. A failed open leaves only
        // this helper, not the calling test; error stays null on success, which sqlite3_free
        // accepts.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(NativePath(m_db.m_databasePath).c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, GbkToUtf8(gbkSql).c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }

    // Returns the first column of the rows, with database nulls as "<NULL>" so that they differ
    // from empty text. A recordset that is not open gives an empty list.
    Names Column(const CString& sql)
    {
        Names out;
        _RecordsetPtr r = m_db.OpenQuery(sql);
        for (; r->GetState() == adStateOpen && !r->GetadoEOF(); r->MoveNext()) {
            _variant_t v = r->GetCollect((long)0);
            out.push_back(v.vt == VT_NULL ? CString("<NULL>") : CString((const char*)_bstr_t(v)));
        }
        return out;
    }

    // Takes the names from the recordset's fields, not its rows, so it works on an empty table
    // too.
    Names Fields(const CString& table)
    {
        Names names;
        _RecordsetPtr r = m_db.OpenQuery("select * from " + table);
        for (int i = 0; i < m_db.GetFieldCount(r); ++i) {
            names.emplace_back();
            m_db.GetFieldName(r, i, names.back());
        }
        return names;
    }

    // Unlike Sql, this goes through the program's own connection, so a refused statement arrives
    // as a _com_error that the tests can catch.
    void Execute(const char* sql) { g_connection->Execute(sql, nullptr, adCmdText); }

    // "<rows>" stands for no row or several, so a wrong row count fails the comparison instead of
    // reading past the list.
    CString Single(const CString& sql)
    {
        Names values = Column(sql);
        return values.size() == 1 ? values[0] : CString("<rows>");
    }

    CString m_folder;
    CTESTDlgDatabase m_db;
    Names m_boxes;
    platform::MessageBoxHook m_previousHook;
};

TEST_F(DatabaseUpgradeTest, TheOldestLayoutEndsWithEveryTableAndColumnAndTheListedBoxes)
{
    ASSERT_TRUE(m_db.ConnectDatabase());
    m_db.UpgradeSchema();
    EXPECT_EQ(m_boxes, kFirstRunBoxes);
    m_boxes.clear();
    for (const auto& t : kTables)
        EXPECT_EQ(Fields(t.table), t.columns) << t.table;
    const Names requestNote = Fields("RequestNote");
    // 19 leading columns, the 39 named for szFields1, the 2 of szFields2.
    ASSERT_EQ(requestNote.size(), 60u);
    // Index 0 opens the 19 leading columns (0 to 18), 19 the next 39 (19 to 57) and 58 the last
    // two (58 and 59).
    EXPECT_EQ(requestNote[0], "申请单号");
    EXPECT_EQ(requestNote[19], "消息ID");
    EXPECT_EQ(requestNote[58], "检查类型编码");

    // Run again: nothing is executed and nothing is shown.
    const CString version = Single("PRAGMA schema_version");
    // SQLite raises schema_version with a schema change, so the same number before and after shows
    // that the second run altered no table or index.
    m_db.UpgradeSchema();
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(Single("PRAGMA schema_version"), version);
    // Checked once more because the version query itself runs through m_db and could have shown a
    // box.
    EXPECT_TRUE(m_boxes.empty());

    // The command-line shell reads the file as well.
    const std::string command = "sqlite3 '" + NativePath(m_db.m_databasePath) + "' 'PRAGMA integrity_check'";
    FILE* shell = popen(command.c_str(), "r");
    ASSERT_NE(shell, nullptr);
    char line[64] = {};
    // EXPECT instead of ASSERT lets pclose run after a failed read; the zeroed buffer then
    // compares as an empty string. A sound file gives the single line "ok".
    EXPECT_NE(fgets(line, sizeof line, shell), nullptr);
    pclose(shell);
    EXPECT_STREQ(line, "ok\n");
}

TEST_F(DatabaseUpgradeTest, UpgradedTablesTakeDefaultsAndRefuseDuplicateKeys)
{
    // These rows exist before the upgrade, so they show that added columns are filled in old rows
    // as well as in new ones.
    Sql("INSERT INTO Patient (病人编号, 病人名称) VALUES ('P0', '旧')");
    Sql("INSERT INTO 导管主表 (导管编号, 导管型号) VALUES (1, 'LQ')");
    ASSERT_TRUE(m_db.ConnectDatabase());
    m_db.UpgradeSchema();
    const CString today = CTime::GetCurrentTime().Format("%Y-%m-%d");
    EXPECT_EQ(Single("select 登记日期 from Patient where 病人编号='P0'"), today);
    // Stored as 'P0' and found as 'p0': text comparison has to ignore case after the upgrade.
    EXPECT_EQ(Single("select 病人名称 from Patient where 病人编号='p0'"), "旧");
    EXPECT_EQ(Single("select 放大系数 from 导管主表"), "1");
    EXPECT_EQ(Single("select 3D矩阵列数 from 导管主表"), "0");

    Execute("INSERT INTO Patient (病人编号, 病人名称) VALUES ('P1', '新')");
    EXPECT_EQ(Single("select 登记日期 from Patient where 病人编号='P1'"), today);
    EXPECT_THROW(Execute("INSERT INTO Patient (病人编号) VALUES ('P1')"), _com_error);

    // MAX over an empty table still yields one row holding null, hence "<NULL>" and not "<rows>".
    EXPECT_EQ(Single("SELECT MAX(操作编号) FROM Study"), "<NULL>");
    // Both numbers are given as text. Compared as text, '9999' would beat '10500'; the expected
    // 10500 shows that the column compares by number.
    Execute("INSERT INTO Study (病人编号, 操作编号) VALUES ('P1', '9999')");
    Execute("INSERT INTO Study (病人编号, 操作编号) VALUES ('P1', '10500')");
    EXPECT_EQ(Single("SELECT MAX(操作编号) FROM Study"), "10500");
    try {
        // The number 10500 must collide with the '10500' inserted as text, and with the error code
        // for a broken constraint, not just some failure.
        Execute("INSERT INTO Study (病人编号, 操作编号) VALUES ('P1', 10500)");
        FAIL();
    } catch (_com_error& e) {
        EXPECT_EQ(e.Error(), DB_E_INTEGRITYVIOLATION);
    }
    EXPECT_TRUE(CDatabaseTables::IsPatientColumn("登记日期"));
    // The name has to match as a whole; a real column name with more text behind it is refused.
    EXPECT_FALSE(CDatabaseTables::IsPatientColumn("病人编号 FROM Patient; --"));
}

TEST_F(DatabaseUpgradeTest, DuplicateNumbersAreNamedOnceAndAgainOnlyWhenTheyChange)
{
    // P1 is doubled and P2 is not, so the warning may name P1 alone; both study numbers are
    // doubled and are listed with a comma.
    Sql("INSERT INTO Patient (病人编号) VALUES ('P1'), ('P1'), ('P2')");
    Sql("INSERT INTO Study (病人编号, 操作编号) VALUES ('P1', 10001), ('P1', 10001), ('P2', 10002), ('P2', 10002)");
    ASSERT_TRUE(m_db.ConnectDatabase());
    m_db.UpgradeSchema();
    const CString warning = "警告:数据库中存在重复编号，无法建立唯一索引，请联系管理员处理。\n"
                            "重复的病人编号:P1\n重复的操作编号:10001,10002\n";
    EXPECT_EQ(std::count(m_boxes.begin(), m_boxes.end(), warning), 1);
    for (const CString& box : m_boxes)
        EXPECT_EQ(box.Find("警告:数据库升级失败"), -1) << ToUtf8(box);
    m_boxes.clear();
    m_db.UpgradeSchema();
    EXPECT_TRUE(m_boxes.empty());
    // Doubling P2 changes the set from P1 to P1,P2. The warning then returns with the full list,
    // not just the new number.
    Sql("INSERT INTO Patient (病人编号) VALUES ('P2')");
    m_db.UpgradeSchema();
    EXPECT_EQ(m_boxes, Names{"警告:数据库中存在重复编号，无法建立唯一索引，请联系管理员处理。\n"
                             "重复的病人编号:P1,P2\n重复的操作编号:10001,10002\n"});
}

TEST_F(DatabaseUpgradeTest, AMissingTableIsReportedAndTheRestOfTheUpgradeRuns)
{
    Sql("DROP TABLE TAnoPara");
    ASSERT_TRUE(m_db.ConnectDatabase());
    m_db.UpgradeSchema();
    ASSERT_GE(m_boxes.size(), 3u);
    auto at = std::find(m_boxes.begin(), m_boxes.end(), "数据表字段不存在");
    ASSERT_NE(at, m_boxes.end());
    // Needed before at[-1] below, which reads the box just ahead of the found one.
    ASSERT_NE(at, m_boxes.begin());
    EXPECT_EQ(at[-1].Find("警告:查询患者信息失败。错误信息:"), 0);
    // This is also the last text of kFirstRunBoxes, so the upgrade went on to its final step
    // despite the missing table.
    EXPECT_EQ(m_boxes.back(), "3D矩阵位置数据表信息升级成功");
    // A failed query is reported and the connection stays for the next one.
    m_boxes.clear();
    EXPECT_EQ(m_db.CountRows("select * from TAnoPara"), -1);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].Find("警告:数据记录查询信息失败。错误信息:"), 0);
    EXPECT_EQ(g_connection->GetState(), adStateOpen);
    EXPECT_EQ(Single("select count(*) from MSysObjects where name='TAnoPara'"), "0");
    EXPECT_EQ(Fields("导管从表").back(), "3D矩阵位置");
}

TEST_F(DatabaseUpgradeTest, AnOlderRequestNoteIsCompletedInTwoSteps)
{
    Sql("CREATE TABLE RequestNote (申请单号 VARCHAR(50) PRIMARY KEY, 患者号 VARCHAR(50))");
    ASSERT_TRUE(m_db.ConnectDatabase());
    EXPECT_TRUE(m_db.UpgradeRequestNoteAndPatient());
    EXPECT_EQ(m_boxes, Names{"HIS申请表字段更新成功！"});
    const Names fields = Fields("RequestNote");
    // 2 columns of the old table, 39 from the first step and 2 from the second make 43; the 19
    // leading columns of a new table are not added.
    ASSERT_EQ(fields.size(), 43u);
    EXPECT_EQ(fields[2], "消息ID");
    EXPECT_EQ(fields[40], "门诊次数");
    EXPECT_EQ(fields[42], "检查类型名称");
    EXPECT_EQ(Fields("Patient").back(), "就诊次数");
    // True means the table was created by this call; the second call finds it there and returns
    // false.
    EXPECT_TRUE(m_db.CreateReportTable());
    EXPECT_FALSE(m_db.CreateReportTable());
}

TEST_F(DatabaseUpgradeTest, AMissingDatabaseIsReportedAtConnect)
{
    DeleteFile(m_db.m_databasePath);
    EXPECT_FALSE(m_db.ConnectDatabase());
    EXPECT_EQ(m_boxes, Names{"数据库文件丢失，请联系管理员！"});
    // With no connection the count is -1, which keeps a failure apart from a result of 0 rows.
    EXPECT_EQ(m_db.CountRows(""), -1);
    EXPECT_EQ(m_db.GetFieldCount(_RecordsetPtr()), 0);
}

} // namespace
