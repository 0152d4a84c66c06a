// Several programs numbering rows in one database at once: none refused, none lost, none twice.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <set>

#include "platform/base/FileSystem.h"
#include "platform/base/Path.h"
#include "platform/db/Ado.h"
#include "platform/db/NextNumber.h"

namespace {

constexpr int kProcesses = 4;
// Four processes with 150 rounds each give 600 rows per table.
constexpr int kRowsEach = 150;

// Built with a backslash; NativePath turns it into a system path where SQLite itself is called.
CString DatabasePath()
{
    const char* work = std::getenv("MANOMETRY_TEST_WORK");
    return CString(work ? work : ".") + "\\concurrent.did";
}

_ConnectionPtr Open(const CString& path)
{
    _ConnectionPtr c;
    c.CreateInstance("ADODB.Connection");
    c->Open(_bstr_t((const char*)(CString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + path)), "", "",
            adModeUnknown);
    return c;
}

void Insert(const _ConnectionPtr& c, const char* sql, long number, const CString& text)
{
    // Parameters are matched to the question marks by position, so the number must be appended
    // before the text.
    _CommandPtr command;
    command.CreateInstance("ADODB.Command");
    command->PutActiveConnection(c);
    command->PutCommandText(sql);
    command->GetParameters()->Append(command->CreateParameter("", adInteger, adParamInput, 4, _variant_t(number)));
    command->GetParameters()->Append(command->CreateParameter("", adVarWChar, adParamInput, 50, _variant_t(text)));
    command->Execute(nullptr, nullptr, adCmdText);
}

// One saving program: a patient and a study per round; exit status 0 when nothing was refused.
int Saver(const CString& path, int id)
{
    try {
        _ConnectionPtr c = Open(path);
        for (int i = 0; i < kRowsEach; ++i) {
            CString name;
            // Process and round make the name unique, such as "P2-17", so a lost row shows up as a
            // missing file name.
            name.Format("P%d-%d", id, i);
            InsertWithNextNumber(c, "Patient", "病人编号", 1, [&](long n) {
                Insert(c, "INSERT INTO Patient (病人编号, 病人名称) VALUES (?, ?)", n, name);
            });
            InsertWithNextNumber(c, "Study", "操作编号", 10001, [&](long n) {
                Insert(c, "INSERT INTO Study (操作编号, 数据路径) VALUES (?, ?)", n, name + ".heso");
            });
        }
    } catch (_com_error&) {
        // An exception must not leave the child; the parent learns of a refused row through the
        // exit status.
        return 1;
    }
    return 0;
}

TEST(ConcurrentInsertTest, FourSaversGetEveryRowOnceWithConsecutiveNumbers)
{
    const CString path = DatabasePath();
    // A log left over from an earlier run must not be paired with the new database file.
    for (const char* suffix : {"", "-wal", "-shm"})
        DeleteFile(path + suffix);
    {
        // Opening with SQLite directly creates the empty file, since the connection refuses a
        // missing one.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(NativePath(path).c_str(), &db), SQLITE_OK);
        sqlite3_close(db);
        _ConnectionPtr c = Open(path);
        c->Execute("CREATE TABLE Patient (病人编号 INT, 病人名称 VARCHAR(50))", nullptr, adCmdText);
        c->Execute("CREATE TABLE Study (操作编号 INT, 数据路径 VARCHAR(50))", nullptr, adCmdText);
        // With unique indexes a number given out twice is refused, which makes that saver fail.
        c->Execute("CREATE UNIQUE INDEX p ON Patient (病人编号)", nullptr, adCmdText);
        c->Execute("CREATE UNIQUE INDEX s ON Study (操作编号)", nullptr, adCmdText);
    }
    // The setup connection went out of scope above, because an SQLite connection must not be
    // carried across fork.
    pid_t children[kProcesses];
    for (int i = 0; i < kProcesses; ++i) {
        children[i] = fork();
        ASSERT_GE(children[i], 0);
        // _exit ends the child without running the parent's exit handlers or flushing its copied
        // output buffers; returning would continue the test in the child.
        if (children[i] == 0)
            _exit(Saver(path, i));
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // WIFEXITED comes first because the exit status means nothing for a child killed by a
        // signal.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a saver had a row refused";
    }

    _ConnectionPtr c = Open(path);
    std::set<long> numbers;
    std::set<CString> files;
    for (_RecordsetPtr r = c->Execute("SELECT 操作编号, 数据路径 FROM Study", nullptr, adCmdText); !r->GetadoEOF();
         r->MoveNext()) {
        numbers.insert((long)r->GetCollect(_variant_t(0)));
        files.insert(CString((const char*)_bstr_t(r->GetCollect(_variant_t(1)))));
    }
    EXPECT_EQ(files.size(), (size_t)kProcesses * kRowsEach);
    // The distinct numbers are counted first; 600 of them, with 10001 the lowest and 10600 the
    // highest, leave no room for a gap.
    ASSERT_EQ(numbers.size(), (size_t)kProcesses * kRowsEach);
    EXPECT_EQ(*numbers.begin(), 10001);
    EXPECT_EQ(*numbers.rbegin(), 10000 + kProcesses * kRowsEach);
    _RecordsetPtr check = c->Execute("PRAGMA integrity_check", nullptr, adCmdText);
    EXPECT_EQ(CString((const char*)_bstr_t(check->GetCollect(_variant_t(0)))), "ok");
}

} // namespace
