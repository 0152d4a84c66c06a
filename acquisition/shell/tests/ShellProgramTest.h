#pragma once
// A program folder of its own for each test that runs the acquisition program's main window.
// Every run of the window ends the process, so it runs in a child process (a death test that
// re-runs the test program) and reports its checks on the error stream.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "common/DatabaseTables.h"
#include "platform/base/Path.h"
#include "platform/db/AdoPtrs.h"
#include "platform/ui/tests/UiTestFixture.h"

namespace shelltest {

namespace fs = std::filesystem;

inline const char* U8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// Three patients registered today, numbers P1 to P3; P1 has two studies and a row without type.
inline void CreateDatabase(const CString& path)
{
    CDatabaseTables::CreateBaseDatabase(path);
    _ConnectionPtr c("ADODB.Connection");
    c->Open(_bstr_t("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path), "", "", adConnectUnspecified);
    for (const char* sql :
         {"INSERT INTO Patient (病人编号, 病人名称, 性别, 年龄, 主要症状) VALUES ('P1', '张三', '男', 45, '吞咽困难')",
          "INSERT INTO Patient (病人编号, 病人名称, 性别, 年龄) VALUES ('P2', '李四', '女', 30)",
          "INSERT INTO Patient (病人编号) VALUES ('P3')",
          "INSERT INTO Study (病人编号, 操作编号, 操作类型, 数据路径, 操作者) VALUES ('P1', 10002, '液态-食管测压', 'b.heso', '王医生')",
          "INSERT INTO Study (病人编号, 操作编号, 操作类型, 数据路径, 操作者) VALUES ('P1', 10001, '液态-食管测压', 'a.heso', '王医生')",
          "INSERT INTO Study (病人编号, 操作编号, 数据路径) VALUES ('P1', 10003, 'c.heso')",
          "INSERT INTO Study (病人编号, 操作编号, 操作类型, 数据路径) VALUES ('P2', 10004, '液态-肛直肠测压', 'd.hano')"})
        c->Execute(sql, nullptr, adCmdText);
    c->Close();
}

// Each run has a program folder of its own in the scratch folder, and its own lock folder,
// so a running acquisition program on the machine does not count as a first instance.
class ShellProgramTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        const char* work = std::getenv("MANOMETRY_TEST_WORK");
        const fs::path scratch = work ? fs::path(work) : fs::temp_directory_path();
        m_folder = scratch / ("program-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        fs::create_directories(scratch / "locks");
        fs::permissions(scratch / "locks", fs::perms::owner_all, fs::perm_options::replace);
        setenv("XDG_RUNTIME_DIR", (scratch / "locks").c_str(), 1);
        SetProgramFolder(SystemPath(m_folder.string()));
    }

    CString Folder() const { return SystemPath(m_folder.string()); }

    // In the child: every box is printed as it is shown, since the child never returns.
    static void PrintBoxes()
    {
        UiScript::SetFailureHandler([](const CString& what) { std::fprintf(stderr, "%s\n", ToUtf8(what).c_str()); });
    }

    // In the child: the failed checks go where the parent reads them.
    static void ReportChecks()
    {
        const ::testing::TestResult* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
        for (int i = 0; i < result->total_part_count(); ++i)
            std::fprintf(stderr, "%s:%d: %s\n", result->GetTestPartResult(i).file_name(),
                         result->GetTestPartResult(i).line_number(), result->GetTestPartResult(i).summary());
        std::fprintf(stderr, "checks %s\n", ::testing::Test::HasFailure() ? "failed" : "passed");
    }

    fs::path m_folder;
};

} // namespace shelltest
