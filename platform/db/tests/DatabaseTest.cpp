/*
 * Tests the ADO-style connection, command and recordset objects against a real SQLite file. For
 * each test the fixture makes an empty database and opens m_connection, and its helpers run SQL
 * through that connection. Results are mostly compared as text, with NULL given a marker of its
 * own. The last tests add a second connection and threads to check reading and writing at the same
 * time, and there the order of taking the lock, signalling and joining matters.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/base/CTime.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Path.h"
#include "platform/db/Ado.h"
#include "platform/db/DateText.h"
#include "platform/db/SqliteDatabase.h"

namespace {

// Files go to the directory named by MANOMETRY_TEST_WORK, or to the current one when it is not
// set.
CString Scratch(const char* name)
{
    const char* work = std::getenv("MANOMETRY_TEST_WORK");
    return CString(work ? work : ".") + "\\" + name;
}

CString ConnectionString(const CString& path)
{
    CString s;
    s.Format("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%s", (const char*)path);
    return s;
}

CString Today()
{
    return CTime::GetCurrentTime().Format("%Y-%m-%d");
}

// Converting NULL to _bstr_t raises, so NULL gets a visible marker that also keeps it apart from
// empty text.
CString Text(const _variant_t& v)
{
    return v.vt == VT_NULL ? CString("<NULL>") : CString((const char*)_bstr_t(v));
}

// Gives each test its own empty database; the tests reuse table names such as t and Patient and
// would otherwise collide.
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_path = Scratch("test.did");
        // The log and shared memory files go with the database, so that nothing of an earlier test
        // is read into the new file.
        DeleteFile(m_path);
        DeleteFile(m_path + "-wal");
        DeleteFile(m_path + "-shm");
        sqlite3* db = nullptr;
        // SQLite creates the file here, because a connection refuses to open one that does not
        // exist.
        ASSERT_EQ(sqlite3_open(NativePath(m_path).c_str(), &db), SQLITE_OK);
        sqlite3_close(db);
        m_connection = Open();
    }

    // Returns a separate connection to the same file on each call, which lets a test play a second
    // program.
    _ConnectionPtr Open()
    {
        _ConnectionPtr c;
        EXPECT_EQ(c.CreateInstance("ADODB.Connection"), S_OK);
        c->Open(_bstr_t(ConnectionString(m_path)), "", "", adModeUnknown);
        return c;
    }

    void Exec(const char* sql) { m_connection->Execute(sql, nullptr, adCmdText); }

    // With the default arguments the recordset is forward-only, as the record count of -1 below
    // shows; tests that need a count or editing pass a cursor and a lock.
    _RecordsetPtr Query(const char* sql, CursorTypeEnum cursor = adOpenUnspecified,
                        LockTypeEnum lock = adLockUnspecified)
    {
        _RecordsetPtr r;
        r.CreateInstance("ADODB.Recordset");
        r->Open(sql, m_connection, cursor, lock, adCmdUnknown);
        return r;
    }

    // Every row of a one-column query, as text.
    std::vector<CString> Column(const char* sql)
    {
        std::vector<CString> out;
        // Only the first field is read, so a query with more columns loses the rest.
        for (_RecordsetPtr r = Query(sql); !r->GetadoEOF(); r->MoveNext())
            out.push_back(Text(r->GetCollect((long)0)));
        return out;
    }

    _CommandPtr Command(const char* sql)
    {
        _CommandPtr c;
        c.CreateInstance("ADODB.Command");
        c->PutActiveConnection(m_connection);
        c->PutCommandText(sql);
        return c;
    }

    CString m_path;
    _ConnectionPtr m_connection;
};

TEST_F(DatabaseTest, OpenFailsClearlyForAMissingFileAndForAFileThatIsNoDatabase)
{
    _ConnectionPtr c;
    c.CreateInstance("ADODB.Connection");
    try {
        c->Open(_bstr_t(ConnectionString(Scratch("none.did"))), "", "", 0);
        // Reached only when Open did not raise, which would itself be the failure.
        FAIL();
    } catch (_com_error& e) {
        // Find gives -1 when the text is absent, so this demands that the message names the file.
        EXPECT_NE(CString((const char*)e.Description()).Find("none.did"), -1);
    }
    EXPECT_EQ(c->GetState(), adStateClosed);

    const CString garbage = Scratch("garbage.did");
    // The file exists but has no SQLite header, so this covers a different failure from the
    // missing file. The same connection object is used again, which shows that a failed open
    // leaves it ready for another try.
    std::ofstream(NativePath(garbage)) << std::string(4096, 'x');
    EXPECT_THROW(c->Open(_bstr_t(ConnectionString(garbage)), "", "", 0), _com_error);
    EXPECT_EQ(c->GetState(), adStateClosed);
    // The key is found in any case and with spaces around it, and the quotes are removed from the
    // value while the space inside it stays.
    EXPECT_EQ(ADODB::Connection::DataSource("Provider=X; data source = \"a b.did\" ;User ID="), "a b.did");
}

TEST_F(DatabaseTest, TheFileIsInWalModeAndAnErrorLeavesTheConnectionUsable)
{
    EXPECT_EQ(Column("PRAGMA journal_mode"), std::vector<CString>{"wal"});
    // One statement fails on a missing table and the other on its syntax; the query after them
    // shows that neither closed the connection.
    EXPECT_THROW(Query("select * from TAnoPara"), _com_error);
    EXPECT_THROW(Exec("selec nonsense"), _com_error);
    EXPECT_EQ(m_connection->GetState(), adStateOpen);
    EXPECT_EQ(Column("select 1+1"), std::vector<CString>{"2"});
}

TEST_F(DatabaseTest, FieldsInTableOrderByIndexAndByNameWithNullDistinctFromEmpty)
{
    Exec("CREATE TABLE Patient (病人编号 VARCHAR(50), 病人名称 VARCHAR(50), 年龄 INT, 备注 MEMO)");
    // The first row stores empty text in the last column; the second names one column and leaves
    // the other three NULL.
    Exec("INSERT INTO Patient VALUES ('P1', '张三', 40, '')");
    Exec("INSERT INTO Patient (病人编号) VALUES ('P2')");
    _RecordsetPtr r = Query("select * from Patient");
    FieldsPtr fields = r->GetFields();
    ASSERT_EQ(fields->GetCount(), 4);
    const char* names[] = {"病人编号", "病人名称", "年龄", "备注"};
    for (long i = 0; i < 4; ++i)
        EXPECT_EQ(CString((const char*)fields->GetItem(i)->GetName()), names[i]);
    EXPECT_EQ(Text(r->GetCollect("病人名称")), "张三");
    // The declared type INT decides the kind of the variant, here VT_I4.
    EXPECT_EQ(r->GetCollect("年龄").vt, VT_I4);
    // Positions count from 0, so 2 is the third column and 4 is already past the end of four
    // columns.
    EXPECT_EQ((long)r->GetCollect(2L), 40);
    EXPECT_EQ(r->GetCollect("备注").vt, VT_BSTR);
    EXPECT_EQ(Text(r->GetCollect("备注")), "");
    EXPECT_THROW(r->GetCollect("没有"), _com_error);
    EXPECT_THROW(r->GetCollect(4L), _com_error);
    r->MoveNext();
    EXPECT_EQ(r->GetCollect("病人名称").vt, VT_NULL);
    // NULL must not pass silently as empty text, so the conversion raises.
    EXPECT_THROW(_bstr_t(r->GetCollect("病人名称")), _com_error);
    r->MoveNext();
    // Past the last row the recordset reports its end, and both another move and a read raise.
    EXPECT_TRUE(r->GetadoEOF());
    EXPECT_THROW(r->MoveNext(), _com_error);
    EXPECT_THROW(r->GetCollect(0L), _com_error);
    // A forward-only cursor has not counted its rows, so the count is -1 and not 2.
    EXPECT_EQ(r->GetRecordCount(), -1);
    // A forward-only cursor starts again by running its query again.
    r->MoveFirst();
    EXPECT_EQ(Text(r->GetCollect(0L)), "P1");

    // An empty static result is at its beginning and its end at once, has a known count of 0 and
    // still describes its four columns.
    _RecordsetPtr s = Query("select * from Patient where 1=0", adOpenStatic, adLockReadOnly);
    EXPECT_TRUE(s->GetadoEOF());
    EXPECT_TRUE(s->GetBOF());
    EXPECT_EQ(s->GetRecordCount(), 0);
    EXPECT_EQ(s->GetFields()->GetCount(), 4);
}

TEST_F(DatabaseTest, MaxOfAnEmptyTableIsNullAndNumbersOrderAsNumbers)
{
    Exec("CREATE TABLE Study (病人编号 VARCHAR(50), 操作编号 INT)");
    // MAX over no rows still returns one row, and it holds NULL; code that takes the next number
    // has to handle that.
    EXPECT_EQ(Column("SELECT MAX(操作编号) FROM Study"), std::vector<CString>{"<NULL>"});
    _CommandPtr insert = Command("INSERT INTO Study (病人编号, 操作编号) VALUES (?, ?)");
    insert->GetParameters()->Append(insert->CreateParameter("p", adVarChar, adParamInput, 50, "P1"));
    // The choice of numbers matters: as text "9999" is greater than "10500", so the maximum comes
    // out right only if the INT column stores them as numbers.
    _ParameterPtr number = insert->CreateParameter("n", adVarChar, adParamInput, 50, "9999");
    insert->GetParameters()->Append(number);
    insert->Execute(nullptr, nullptr, adCmdText);
    // The numbers come as text, as the study writers bind them.
    number->PutValue("10500");
    _variant_t affected;
    // The command runs a second time with just the number replaced; the first parameter keeps
    // "P1".
    insert->Execute(&affected, nullptr, adCmdText);
    EXPECT_EQ((long)affected, 1);
    EXPECT_EQ(Column("SELECT MAX(操作编号) FROM Study"), std::vector<CString>{"10500"});
    // TOP is Jet syntax that SQLite does not have, so this also checks that the statement is
    // translated.
    EXPECT_EQ(Column("SELECT top 1 操作编号 FROM Study order by 操作编号"), std::vector<CString>{"9999"});
}

TEST_F(DatabaseTest, TextComparesAndSortsWithoutCaseAndLikeMatchesPercent)
{
    Exec("CREATE TABLE t (a VARCHAR(20))");
    Exec("INSERT INTO t VALUES ('b'), ('A'), ('液态-食管测压'), ('固态-肛直肠测压')");
    // The lower-case 'a' in the query finds the stored 'A'.
    EXPECT_EQ(Column("select a from t where a = 'a'"), std::vector<CString>{"A"});
    // The two Chinese texts sort after 'c' and stay out of the result.
    EXPECT_EQ(Column("select a from t where a < 'c' order by a"), (std::vector<CString>{"A", "b"}));
    EXPECT_EQ(Column("select a from t where a like '%食管测压%'"), std::vector<CString>{"液态-食管测压"});
}

TEST_F(DatabaseTest, BoundParametersOfEveryTypeRoundTripAndStayValues)
{
    Exec("CREATE TABLE v (t VARCHAR(50), i INT, r DOUBLE, s SINGLE, d DATE, b LONGBINARY, y BIT)");
    _CommandPtr insert = Command("INSERT INTO v VALUES (?, ?, ?, ?, ?, ?, ?)");
    ParametersPtr p = insert->GetParameters();
    // Spliced into the SQL, this text would close the literal and drop the table; as a bound value
    // it has to come back character for character.
    const CString hostile = "x'); DROP TABLE v; --";
    p->Append(insert->CreateParameter("t", adVarChar, adParamInput, 50, _variant_t(hostile)));
    p->Append(insert->CreateParameter("i", adInteger, adParamInput, 4, _variant_t(-7)));
    p->Append(insert->CreateParameter("r", adDouble, adParamInput, 8, _variant_t(2.5)));
    p->Append(insert->CreateParameter("s", adSingle, adParamInput, 4, _variant_t(1.25f)));
    // The date is given as text with slashes and single digits, and reads back below as
    // 2024-03-07.
    p->Append(insert->CreateParameter("d", adDBDate, adParamInput, 0, "2024/3/7"));
    // The zero byte would cut the value short if it were handled as a C string, and the read below
    // expects all three bytes.
    p->Append(insert->CreateParameter("b", adLongVarBinary, adParamInput, 3,
                                      _variant_t(std::vector<BYTE>{0, 0xFF, 0x41})));
    p->Append(insert->CreateParameter("y", adBoolean, adParamInput, 1, _variant_t(true)));
    insert->Execute(nullptr, nullptr, adCmdText);

    _RecordsetPtr r = Query("select * from v");
    EXPECT_EQ(Text(r->GetCollect("t")), hostile);
    EXPECT_EQ((long)r->GetCollect("i"), -7);
    EXPECT_EQ((double)r->GetCollect("r"), 2.5);
    // The column was declared SINGLE, so the value comes back as a float and not as a double; DATE
    // and BIT choose their kinds below in the same way.
    EXPECT_EQ(r->GetCollect("s").vt, VT_R4);
    EXPECT_EQ(r->GetCollect("d").vt, VT_DATE);
    EXPECT_EQ(Text(r->GetCollect("d")), "2024-03-07");
    EXPECT_EQ(r->GetCollect("b").GetBytes(), (std::vector<BYTE>{0, 0xFF, 0x41}));
    EXPECT_EQ(r->GetCollect("y").vt, VT_BOOL);
    // An automation true is -1 as a number and as text, not 1.
    EXPECT_EQ((long)r->GetCollect("y"), -1);
    EXPECT_EQ(Text(r->GetCollect("y")), "-1");
    r->Close();

    _CommandPtr bad = Command("INSERT INTO v (i) VALUES (?)");
    // "abc" has no integer form, so the bind raises and no row is written.
    bad->GetParameters()->Append(bad->CreateParameter("i", adInteger, adParamInput, 4, "abc"));
    EXPECT_THROW(bad->Execute(nullptr, nullptr, adCmdText), _com_error);
    // A mark without a value, and a second statement pasted after the first, are refused.
    EXPECT_THROW(Exec("delete from v where t = ?"), _com_error);
    EXPECT_THROW(Exec("delete from v; drop table v"), _com_error);
    // Still the one row from the first insert: none of the three refused statements had a partial
    // effect.
    EXPECT_EQ(Column("select count(*) from v"), std::vector<CString>{"1"});
}

TEST_F(DatabaseTest, DatesAreIsoTextForBetweenOrderAndFormat)
{
    Exec("CREATE TABLE Study (日期 DATE)");
    _CommandPtr insert = Command("INSERT INTO Study VALUES (?)");
    // Created without a value; the loop fills it in before each run of the command.
    _ParameterPtr date = insert->CreateParameter("d", adDate, adParamInput, 0);
    insert->GetParameters()->Append(date);
    // A day with a time, a day without one and the last second of the year before, inserted out of
    // order.
    for (const char* d : {"2024-03-07 09:05:00", "2024-03-01", "2023-12-31 23:59:59"}) {
        DATE value;
        ASSERT_TRUE(dbdate::Parse(d, value));
        date->PutValue(_variant_t(value, VT_DATE));
        insert->Execute(nullptr, nullptr, adCmdText);
    }
    // ISO text puts year, month and day first with fixed widths, so sorting the text sorts the
    // dates. A value without a time part reads back as the day alone.
    EXPECT_EQ(Column("select 日期 from Study order by 日期 desc"),
              (std::vector<CString>{"2024-03-07 09:05:00", "2024-03-01", "2023-12-31 23:59:59"}));
    // Format cuts off the time before the comparison. Unformatted, "2024-03-07 09:05:00" is
    // greater than "2024-03-07" and would fall outside the range.
    _CommandPtr range = Command("select Format(日期,'yyyy-MM-dd') from Study where Format(日期,'yyyy-MM-dd') "
                                "between ? and ? order by 日期");
    range->GetParameters()->Append(range->CreateParameter("a", adVarChar, adParamInput, 10, "2024-03-01"));
    range->GetParameters()->Append(range->CreateParameter("b", adVarChar, adParamInput, 10, "2024-03-07"));
    _RecordsetPtr r;
    r.CreateInstance("ADODB.Recordset");
    // The command brings its own connection, so the connection argument is left out with
    // vtMissing.
    r->Open(range, vtMissing, adOpenStatic, adLockReadOnly, adCmdUnspecified);
    ASSERT_EQ(r->GetRecordCount(), 2);
    EXPECT_EQ(Text(r->GetCollect(0L)), "2024-03-01");
    r->MoveNext();
    EXPECT_EQ(Text(r->GetCollect(0L)), "2024-03-07");
}

TEST_F(DatabaseTest, AnAddedDateColumnDefaultsToTodayAndKeepsTheTableWhole)
{
    Exec("CREATE TABLE Patient (病人编号 VARCHAR(50), 病人名称 VARCHAR(50))");
    Exec("CREATE UNIQUE INDEX UX_Patient ON Patient (病人编号)");
    // The view depends on the table by name, so it shows whether the table can be dropped and
    // replaced without breaking it.
    Exec("CREATE VIEW 患者名单 AS SELECT 病人名称 FROM Patient");
    Exec("INSERT INTO Patient VALUES ('P1', '甲')");
    // SQLite cannot add a column with a non-constant default to a table that has rows, and P1 is
    // already there, so the table has to be rebuilt.
    Exec("ALTER TABLE Patient ADD COLUMN 登记日期 DATE NOT NULL DEFAULT DATE()");
    Exec("ALTER TABLE Patient ADD COLUMN 床号 VARCHAR(50)");
    Exec("INSERT INTO Patient (病人编号, 病人名称) VALUES ('P2', '乙')");
    // P1 existed before the column and P2 came after it; both must carry today's date.
    EXPECT_EQ(Column("select 登记日期 from Patient"), (std::vector<CString>{Today(), Today()}));
    // The unique index ignores case as well, so 'p1' collides with 'P1'.
    EXPECT_THROW(Exec("INSERT INTO Patient (病人编号) VALUES ('p1')"), _com_error);
    try {
        Exec("INSERT INTO Patient (病人编号) VALUES ('P2')");
        FAIL();
    } catch (_com_error& e) {
        // A duplicate has its own error code, which lets callers tell it from other failures.
        EXPECT_EQ(e.Error(), DB_E_INTEGRITYVIOLATION);
    }
    // Two of the four columns are named; the others follow in their old order, giving 病人编号, 登记日期,
    // 病人名称, 床号.
    m_connection->ReorderColumns("Patient", {"病人编号", "登记日期"});
    _RecordsetPtr r = Query("select * from Patient");
    EXPECT_EQ(CString((const char*)r->GetFields()->GetItem(1L)->GetName()), "登记日期");
    EXPECT_EQ(CString((const char*)r->GetFields()->GetItem(3L)->GetName()), "床号");
    r->Close();
    // The unique index must have been created again after the reorder, or this duplicate would be
    // accepted.
    EXPECT_THROW(Exec("INSERT INTO Patient (病人编号) VALUES ('P1')"), _com_error);
    EXPECT_EQ(Column("PRAGMA integrity_check"), std::vector<CString>{"ok"});
    // MSysObjects is the Jet catalog; the table is listed once and is found by its lower-case
    // name.
    EXPECT_EQ(Column("select count(*) from MSysObjects where name='patient'"), std::vector<CString>{"1"});
    // The view still reads the table through its name, with both rows intact.
    EXPECT_EQ(Column("select 病人名称 from 患者名单"), (std::vector<CString>{"甲", "乙"}));
}

TEST_F(DatabaseTest, AnUpdatableRecordsetChangesAndAddsRows)
{
    Exec("CREATE TABLE 导管主表 (导管编号 INT, 导管型号 VARCHAR(50), 导管图片 LONGBINARY, 状态 INT NOT NULL DEFAULT 1)");
    Exec("INSERT INTO 导管主表 (导管编号, 导管型号) VALUES (1, 'A'), (2, 'B')");
    _CommandPtr find = Command("select * from 导管主表 where 导管编号 = ?");
    // The recordset comes from a command with a parameter, so editing must also work for a query
    // that was filtered by a bound value.
    find->GetParameters()->Append(find->CreateParameter("n", adInteger, adParamInput, 4, _variant_t(2)));
    _RecordsetPtr r;
    r.CreateInstance("ADODB.Recordset");
    r->Open(find, vtMissing, adOpenStatic, adLockOptimistic, adCmdUnspecified);
    r->GetFields()->GetItem("导管图片")->PutValue(_variant_t(std::vector<BYTE>{1, 2, 3}));
    r->Update();
    EXPECT_EQ(r->GetFields()->GetItem("导管图片")->GetActualSize(), 3);
    r->AddNew();
    // Only the number is set for the new row; the other columns are left to their defaults.
    r->PutCollect("导管编号", _variant_t(3));
    r->Update();
    // The default 1 is filled in by the database, so the recordset must show the row as stored,
    // not just the values it was given.
    EXPECT_EQ((long)r->GetCollect("状态"), 1);
    // The picture went to row 2 alone; rows 1 and 3 have NULL, whose length is NULL too.
    EXPECT_EQ(Column("select length(导管图片) from 导管主表 order by 导管编号"),
              (std::vector<CString>{"<NULL>", "3", "<NULL>"}));

    _RecordsetPtr readOnly = Query("select * from 导管主表", adOpenStatic, adLockReadOnly);
    // The refusal comes on setting the value, before any Update.
    EXPECT_THROW(readOnly->PutCollect("状态", _variant_t(0)), _com_error);
}

TEST_F(DatabaseTest, TwoProgramsWorkOnTheFileAtOnce)
{
    Exec("CREATE TABLE t (a INT)");
    Exec("INSERT INTO t VALUES (1), (2)");
    // Stays open on its first row, so the insert of the other connection has to succeed while a
    // read is in progress.
    _RecordsetPtr reading = Query("select a from t");
    _ConnectionPtr other = Open();
    other->Execute("INSERT INTO t VALUES (3)", nullptr, adCmdText);
    // The reader must be able to go on after the other connection has written.
    reading->MoveNext();
    // A new query sees the committed third row.
    EXPECT_EQ(Column("select count(*) from t"), std::vector<CString>{"3"});
    // A write of the other program makes this one wait, not fail.
    std::atomic<bool> begun{false};
    std::thread writer([&] {
        // BEGIN IMMEDIATE takes the write lock at once. The flag is set after it, so the main
        // thread cannot insert before the lock is held.
        other->Execute("BEGIN IMMEDIATE", nullptr, adCmdText);
        other->Execute("INSERT INTO t VALUES (4)", nullptr, adCmdText);
        begun = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other->Execute("COMMIT", nullptr, adCmdText);
    });
    while (!begun)
        std::this_thread::yield();
    EXPECT_NO_THROW(Exec("INSERT INTO t VALUES (5)"));
    // Joined before counting, so that both writes are finished: three rows plus 4 and 5.
    writer.join();
    EXPECT_EQ(Column("select count(*) from t"), std::vector<CString>{"5"});
    // A closed connection refuses work instead of crashing; the others go on.
    other->Close();
    EXPECT_THROW(other->Execute("select 1", nullptr, adCmdText), _com_error);
    // A pointer without an object raises an error that can be caught, where a plain null pointer
    // would crash.
    _ConnectionPtr empty;
    EXPECT_THROW(empty->Close(), _com_error);
}

// Another program holding the write lock longer than one busy timeout: every kind of write
// waits it out, none is refused.
TEST_F(DatabaseTest, AWriteWaitsOutALockHeldLongerThanOneBusyTimeout)
{
    Exec("CREATE TABLE t (a INT)");
    Exec("INSERT INTO t VALUES (1)");
    _ConnectionPtr other = Open();
    // The extra 700 ms outlast a single busy timeout, so a write that gave up after one would fail
    // here.
    const auto hold = std::chrono::milliseconds(SqliteDatabase::kBusyTimeoutMs + 700);
    // Starts a thread that holds the write lock and returns it still running. The wait for begun
    // ensures the lock is taken before the caller goes on, and since the thread does not touch the
    // flag after setting it, the local may end with the lambda.
    const auto holdLock = [&] {
        std::atomic<bool> begun{false};
        std::thread holder([&] {
            other->BeginTrans();
            begun = true;
            std::this_thread::sleep_for(hold);
            other->CommitTrans();
        });
        while (!begun)
            std::this_thread::yield();
        return holder;
    };
    std::thread holder = holdLock();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_NO_THROW(Exec("INSERT INTO t VALUES (2)"));
    // The clock starts slightly after the lock was taken, so the measured wait may fall a little
    // short of the hold; 100 ms allow for that.
    EXPECT_GE(std::chrono::steady_clock::now() - start, hold - std::chrono::milliseconds(100));
    // A thread object must be joined before it is assigned again, or the program is terminated.
    holder.join();

    // An explicit transaction and a change through an editable recordset wait alike.
    holder = holdLock();
    EXPECT_NO_THROW({
        m_connection->BeginTrans();
        Exec("INSERT INTO t VALUES (3)");
        m_connection->CommitTrans();
    });
    holder.join();
    // Opened before the lock is taken, so that the wait being tested is that of the update and not
    // of the query.
    _RecordsetPtr r = Query("select a from t where a = 1", adOpenStatic, adLockOptimistic);
    holder = holdLock();
    // The new value is only held in the recordset here; Update does the writing and has to wait.
    r->PutCollect("a", _variant_t(4));
    EXPECT_NO_THROW(r->Update());
    holder.join();
    // Row 1 became 4, and 2 and 3 came from the two inserts that waited.
    EXPECT_EQ(Column("select a from t order by a"), (std::vector<CString>{"2", "3", "4"}));
}

} // namespace
