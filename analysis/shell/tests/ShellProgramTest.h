#pragma once
// A database and a program folder of its own for each test that runs the analysis program's
// main window. Paths that end the process run in a child process (a death test that re-runs
// the test program), which reports its checks on the error stream.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/Path.h"
#include "platform/db/Ado.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/tests/UiTestFixture.h"

namespace shelltest {

namespace fs = std::filesystem;

inline const char* U8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

inline void Execute(const _ConnectionPtr& connection, const char* sql, const std::vector<_variant_t>& values = {})
{
    _CommandPtr command("ADODB.Command");
    command->PutActiveConnection(connection);
    command->PutCommandText(sql);
    for (const _variant_t& value : values)
        command->GetParameters()->Append(command->CreateParameter("", adVariant, adParamInput, 0, value));
    command->Execute();
}

// A database at the level the acquisition program leaves it, with three patients: P2 newest,
// P3 with nothing but its number and date, P1 oldest with two studies and one row without a type.
inline void CreateDatabase(const CString& path)
{
    const CString connect = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path;
    _CatalogPtr catalog;
    catalog.CreateInstance(ADOX::Catalog::ProgId);
    catalog->Create(_bstr_t(connect));
    _ConnectionPtr c("ADODB.Connection");
    c->Open(_bstr_t(connect), "", "", adConnectUnspecified);
    Execute(c, "CREATE TABLE Patient (病人编号 VARCHAR(50), 病人名称 VARCHAR(50), 性别 VARCHAR(10), 年龄 INT, "
               "联系方式 VARCHAR(50), 住址 VARCHAR(255), 主要症状 VARCHAR(255), 备注 VARCHAR(255), 住院号 VARCHAR(50), "
               "就诊卡号 VARCHAR(50), 身高 VARCHAR(20), 体重 VARCHAR(20), 出生年月 VARCHAR(20), 登记日期 DATE, "
               "婚否 VARCHAR(10), 申请科室 VARCHAR(50), 床号 VARCHAR(50), 病历号 VARCHAR(50), 身份证号 VARCHAR(50), "
               "申请单号 VARCHAR(50), 排队号 VARCHAR(50), 执行状态 VARCHAR(50), 申请日期 VARCHAR(50), 就诊次数 VARCHAR(50))");
    Execute(c, "CREATE TABLE Study (病人编号 VARCHAR(50), 操作编号 INT, 操作类型 VARCHAR(50), 数据路径 VARCHAR(255), "
               "医生 VARCHAR(50), 操作者 VARCHAR(50), 日期 DATE, 分析 VARCHAR(50), 打印 VARCHAR(50), 报告编号 VARCHAR(50), "
               "报告路径 VARCHAR(100), 报告日期 VARCHAR(50), 报告状态 VARCHAR(50), 申请单号 VARCHAR(50))");
    // The report-picture store, emptied whenever a topography window opens.
    Execute(c, "CREATE TABLE PImage (图片名 VARCHAR(255), 患者ID VARCHAR(50), 操作者ID VARCHAR(50), 描述 VARCHAR(255), "
               "主诉 VARCHAR(255))");
    const char* insertPatient = "INSERT INTO Patient (病人编号, 病人名称, 性别, 年龄, 住址, 登记日期) VALUES (?, ?, ?, ?, ?, ?)";
    Execute(c, insertPatient, {"P1", "张三", "男", 45, "北京", "2024-01-10"});
    Execute(c, insertPatient, {"P2", "李四", "女", 30, "上海", "2024-03-01"});
    Execute(c, "INSERT INTO Patient (病人编号, 登记日期) VALUES (?, ?)", {"P3", "2024-02-01"});
    const char* insertStudy = "INSERT INTO Study (病人编号, 操作编号, 操作类型, 数据路径, 操作者, 日期, 分析, 打印) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
    Execute(c, insertStudy, {"P1", 10002, "液态-食管测压", "b.heso", "王医生", "2024-01-11", "否", "否"});
    Execute(c, insertStudy, {"P1", 10001, "液态-食管测压", "a.heso", "王医生", "2024-01-10", "是", "否"});
    Execute(c, insertStudy, {"P1", 10003, _variant_t::Null(), "c.heso", "王医生", "2024-01-12", "否", "否"});
    Execute(c, "UPDATE Study SET 报告编号 = ?, 报告路径 = ?, 报告日期 = ?, 报告状态 = ?, 申请单号 = ? WHERE 操作编号 = ?",
            {"R1", "r1.doc", "2024-01-12", "已审核", "A7", 10002});
    c->Close();
}

// Every run has a program folder of its own in the scratch folder and its own lock folder,
// so a running analysis program on the machine does not count as a first instance.
class ShellProgramTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        const char* work = std::getenv("MANOMETRY_TEST_WORK");
        const fs::path scratch = work ? fs::path(work) : fs::temp_directory_path();
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        m_folder = scratch / ("program-" + name);
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        fs::create_directories(scratch / "locks");
        fs::permissions(scratch / "locks", fs::perms::owner_all, fs::perm_options::replace);
        setenv("XDG_RUNTIME_DIR", (scratch / "locks").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_folder / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_folder / "share").c_str(), 1);
        SetProgramFolder(SystemPath(m_folder.string()));
    }

    CString Folder() const { return SystemPath(m_folder.string()); }

    // In a child process: each box is printed as it is shown, since the child never returns.
    static void PrintBoxes()
    {
        UiScript::SetFailureHandler([](const CString& what) { std::fprintf(stderr, "%s\n", ToUtf8(what).c_str()); });
    }

    // In a child process: the checks' failures go where the parent reads them.
    static void ReportChecks(const char* what)
    {
        const ::testing::TestResult* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
        for (int i = 0; i < result->total_part_count(); ++i)
            std::fprintf(stderr, "%s:%d: %s\n", result->GetTestPartResult(i).file_name(),
                         result->GetTestPartResult(i).line_number(), result->GetTestPartResult(i).summary());
        std::fprintf(stderr, "%s checks %s\n", what, ::testing::Test::HasFailure() ? "failed" : "passed");
    }

    // Runs the checks in a child process, so the windows they show start no threads here.
    template <typename Checks>
    void InChild(const char* what, Checks checks)
    {
        EXPECT_EXIT(
            {
                checks();
                for (const CString& failure : failures)
                    ADD_FAILURE() << ToUtf8(failure);
                ReportChecks(what);
                std::fflush(stderr);
                std::_Exit(0);
            },
            ::testing::ExitedWithCode(0), std::string(what) + " checks passed\n$");
    }

    // Runs the checks inside the main window's modal run, in a child process (the window
    // ends the process when it closes).
    template <typename Window, typename Checks>
    static void InMainWindow(UINT templateId, const char* what, Checks checks)
    {
        EXPECT_EXIT(
            {
                PrintBoxes();
                for (int i = 0; i < 4; ++i)  // the first-use messages of the settings files, each once
                    UiScript::AnswerMessageBox(IDOK);
                UiScript::OnDialog(templateId, [&](CDialog& d) {
                    checks(static_cast<Window&>(d));
                    ReportChecks(what);
                    std::fflush(stderr);
                    std::_Exit(0);
                });
                Window dlg;
                dlg.DoModal();
            },
            ::testing::ExitedWithCode(0), std::string(what) + " checks passed\n$");
    }

    fs::path m_folder;
};

} // namespace shelltest
