/*
 * Opens the database through ADO and brings its schema up to date: missing columns, tables and
 * indexes are added when a look at the present schema shows they are absent. Queries go through
 * the shared g_connection and g_recordset; OpenQuery connects first, while CountRows, TableExists
 * and Execute use the connection as they find it and need an earlier successful connect.
 * UpgradeSchema drives the whole sequence and ends with the indexes, which rely on columns added
 * before them. ADO failures arrive as _com_error and are mostly turned into a message box and a
 * failure value, so one failed step does not stop the rest.
 */
#include "acquisition/shell/TESTDlgDatabase.h"

#include <vector>

#include "common/DatabaseTables.h"
#include "platform/base/CFile.h"
#include "platform/base/FileSystem.h"
#include "platform/base/MessageHook.h"
#include "platform/base/Path.h"

namespace {

// The format must hold exactly one %s, which takes the description. The temporary string
// Description() returns lives until the end of the Format statement, so the pointer taken from it
// stays valid for the call.
void ShowError(const char* format, const _com_error& e)
{
    CString text;
    text.Format(format, (const char*)e.Description());
    platform::ShowMessageBox(text);
}

// The whole of a small text file; empty when it cannot be read.
CString ReadTextFile(const CString& path)
{
    CFile file;
    if (!PathFileExists(path) || !file.Open(path, CFile::modeRead))
        return CString();
    std::vector<char> bytes((size_t)file.GetLength());
    // An empty file leaves no buffer to read into, so the read is skipped and the length stays 0.
    // The text is built from the count actually read, not from the file length.
    const UINT read = bytes.empty() ? 0 : file.Read(bytes.data(), (UINT)bytes.size());
    file.Close();
    return CString(bytes.data(), (int)read);
}

// Replaces the previous content. A file that cannot be opened is passed over silently; for the
// duplicates marker this means the same warning appears again at the next start.
void WriteTextFile(const CString& path, const CString& text)
{
    CFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite))
        return;
    file.Write((const char*)text, (UINT)text.GetLength());
    file.Close();
}

// ADO raises an error when a closed recordset is closed, and a failed OpenQuery hands back just
// such a recordset, so the state is checked first.
void CloseIfOpen(const _RecordsetPtr& recordset)
{
    if (recordset != nullptr && recordset->GetState() == adStateOpen)
        recordset->Close();
}

} // namespace

CTESTDlgDatabase::CTESTDlgDatabase() : m_databasePath(GetProgramFolder() + "\\Data\\ZI.did")
{
}

// Opens g_connection on the database file; TRUE only when Open went through. Failures come in two
// forms: CreateInstance returns an HRESULT, whereas Open throws.
BOOL CTESTDlgDatabase::ConnectDatabase()
{
    try {
        const HRESULT created = g_connection.CreateInstance("ADODB.Connection");
        CString connect;
        connect.Format("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%s", (const char*)m_databasePath);
        // The file is checked before Open so that a missing database gets its own text instead of
        // a provider error. It also comes before the test of the HRESULT, so this text appears
        // even when the connection object could not be created.
        if (!PathFileExists(m_databasePath)) {
            platform::ShowMessageBox("数据库文件丢失，请联系管理员！");
            return FALSE;
        }
        if (FAILED(created))
            return FALSE;
        g_connection->Open(_bstr_t(connect), "", "", 0);
    } catch (_com_error& e) {
        ShowError("警告:打开连接发生异常，错误信息:%s,请联系售后人员!", e);
        return FALSE;
    }
    return TRUE;
}

// A failed query is reported and leaves the connection open for the next one.
_RecordsetPtr CTESTDlgDatabase::OpenQuery(const CString& sql)
{
    try {
        if (FAILED(g_recordset.CreateInstance("ADODB.Recordset")))
            return g_recordset;
        // When connecting fails, the recordset is returned unopened. Callers therefore judge
        // success by its state rather than by null: GetFieldCount gives 0 for a null or closed
        // recordset, which they treat as a failed query.
        if (ConnectDatabase())
            g_recordset->Open(_variant_t(sql), g_connection, adOpenUnspecified, adLockUnspecified, adCmdUnknown);
    } catch (_com_error& e) {
        ShowError("警告:查询患者信息失败。错误信息:%s", e);
    }
    return g_recordset;
}

int CTESTDlgDatabase::GetFieldCount(const _RecordsetPtr& recordset)
{
    if (recordset == nullptr || recordset->GetState() != adStateOpen)
        return 0;
    return (int)recordset->GetFields()->GetCount();
}

BOOL CTESTDlgDatabase::GetFieldName(const _RecordsetPtr& recordset, int index, CString& name)
{
    // Only the upper bound is checked, so the index must not be negative. On a recordset that is
    // not open the count is 0, and index 0 is already refused.
    if (index >= GetFieldCount(recordset))
        return FALSE;
    name.Format("%s", (const char*)recordset->GetFields()->GetItem((long)index)->GetName());
    return TRUE;
}

// TRUE only when the query opened and none of its fields bears the name. Any failure gives FALSE,
// so that callers do not alter a table whose columns they could not read. The names come from the
// field list, so a table without rows works as well.
BOOL CTESTDlgDatabase::IsColumnMissing(const CString& sql, const CString& column)
{
    try {
        _RecordsetPtr recordset = OpenQuery(sql);
        const int n = GetFieldCount(recordset);
        if (n == 0) {
            platform::ShowMessageBox("数据表字段不存在");
            CloseIfOpen(recordset);
            return FALSE;
        }
        std::vector<CString> names(n);
        for (int i = 0; i < n; ++i)
            GetFieldName(recordset, i, names[i]);
        BOOL found = FALSE;
        for (const CString& name : names)
            found = found || name == column;
        // Closed before returning, because callers go on to alter the same table.
        CloseIfOpen(recordset);
        return !found;
    } catch (_com_error& e) {
        ShowError("警告:数据库升级失败:%s", e);
        return FALSE;
    }
}

// The number of rows, or -1 for an empty statement or a failure. Unlike OpenQuery it does not
// connect, so g_connection must already be open.
int CTESTDlgDatabase::CountRows(const CString& sql)
{
    if (sql.IsEmpty())
        return -1;
    try {
        if (FAILED(g_recordset.CreateInstance("ADODB.Recordset")))
            return -1;
        g_recordset->Open(_variant_t(sql), g_connection, adOpenUnspecified, adLockUnspecified, adCmdUnknown);
        int count = 0;
        // Rows are counted by walking to the end, which does not depend on a cursor type that can
        // report its record count.
        for (; !g_recordset->GetadoEOF(); g_recordset->MoveNext())
            ++count;
        g_recordset->Close();
        return count;
    } catch (_com_error& e) {
        ShowError("警告:数据记录查询信息失败。错误信息:%s", e);
        return -1;
    }
}

// Looks the name up in the system catalogue. A failed count is -1 and so also reads as existing:
// the callers then do not try to create a table they could not look for. The name goes into the
// statement unquoted, so pass plain table names only.
BOOL CTESTDlgDatabase::TableExists(const char* table)
{
    CString sql;
    sql.Format("select * from MSysObjects where name='%s'", table);
    return CountRows(sql) != 0;
}

// Needs an open connection and lets _com_error pass to the caller, so each caller supplies its own
// try block and error text.
void CTESTDlgDatabase::Execute(const CString& statement)
{
    g_connection->Execute(_bstr_t(statement), nullptr, adCmdText);
}

// Catches the error per statement, so the loop in UpgradeSchema carries on with the next column
// after a failure.
BOOL CTESTDlgDatabase::ExecuteUpgrade(const CString& statement, const CString& column)
{
    try {
        Execute(statement);
    } catch (_com_error& e) {
        ShowError("警告:数据库升级失败:%s", e);
        return FALSE;
    }
    platform::ShowMessageBox(column + "数据表信息升级成功");
    return TRUE;
}

// Adds whichever of the columns the table lacks. The statements run one by one: if the third
// fails, the first two stay added and the next run skips them. The counter behind `added` is only
// incremented, so the caller sets it to 0; it may be null.
BOOL CTESTDlgDatabase::UpgradeTable(const char* table, const AddedColumn* columns, int count, int* added)
{
    try {
        _RecordsetPtr recordset = OpenQuery(CString("select * from ") + table);
        const int n = GetFieldCount(recordset);
        if (n == 0) {
            platform::ShowMessageBox("数据表字段不存在");
            CloseIfOpen(recordset);
            return FALSE;
        }
        // One flag per wanted column, set if any field of the table matches. With fields A and B
        // and wanted columns B and C, the flags become true and false, and only C is added.
        std::vector<bool> present(count, false);
        for (int i = 0; i < n; ++i) {
            CString name;
            GetFieldName(recordset, i, name);
            for (int c = 0; c < count; ++c)
                present[c] = present[c] || name == columns[c].name;
        }
        // The query is closed before the ALTER statements, so none of them runs while it still
        // holds the table open.
        CloseIfOpen(recordset);
        for (int c = 0; c < count; ++c) {
            if (present[c])
                continue;
            CString statement;
            statement.Format("ALTER TABLE %s ADD COLUMN %s %s", table, columns[c].name, columns[c].type);
            Execute(statement);
            if (added)
                ++*added;
            if (columns[c].message)
                platform::ShowMessageBox(columns[c].message);
        }
        return TRUE;
    } catch (_com_error& e) {
        ShowError("警告:数据库升级失败:%s", e);
        return FALSE;
    }
}

BOOL CTESTDlgDatabase::UpgradePatientTable()
{
    static const AddedColumn columns[] = {
        {"申请科室", "VARCHAR(50)", nullptr},
        {"床号", "VARCHAR(50)", nullptr},
        {"登记日期", "DATE NOT NULL DEFAULT DATE()", "患者登记数据表信息升级成功"},
        {"病历号", "VARCHAR(50)", nullptr},
        {"就诊卡号", "VARCHAR(50)", nullptr},
        {"身份证号", "VARCHAR(50)", nullptr},
        {"申请单号", "VARCHAR(50)", nullptr},
        {"排队号", "VARCHAR(50)", nullptr},
        {"执行状态", "VARCHAR(50)", nullptr},
        {"申请日期", "VARCHAR(50)", nullptr},
    };
    int added = 0;
    if (!UpgradeTable("Patient", columns, sizeof columns / sizeof columns[0], &added))
        return FALSE;
    // With nothing added the column order has not been disturbed, and the reordering is skipped.
    if (added == 0)
        return TRUE;
    // Added columns go to the end; the lists read Patient by position in its own order.
    try {
        g_connection->ReorderColumns("Patient", std::vector<CString>(CDatabaseTables::kPatientColumns,
                                                                      CDatabaseTables::kPatientColumns +
                                                                          CDatabaseTables::kPatientColumnCount));
    } catch (_com_error& e) {
        ShowError("警告:数据库升级失败:%s", e);
        return FALSE;
    }
    return TRUE;
}

BOOL CTESTDlgDatabase::UpgradeStudyTable()
{
    static const AddedColumn columns[] = {
        {"报告编号", "VARCHAR(50)", nullptr},
        {"报告路径", "VARCHAR(100)", nullptr},
        {"报告日期", "VARCHAR(50)", "患者登记数据表信息升级成功"},
        {"报告状态", "VARCHAR(50)", nullptr},
        {"申请单号", "VARCHAR(50)", nullptr},
        {"导管编号", "VARCHAR(50)", nullptr},
    };
    return UpgradeTable("Study", columns, sizeof columns / sizeof columns[0]);
}

BOOL CTESTDlgDatabase::UpgradePersonTable()
{
    static const AddedColumn columns[] = {{"科室编号", "VARCHAR(50)", nullptr}};
    return UpgradeTable("Person", columns, 1);
}

BOOL CTESTDlgDatabase::UpgradeAnoParaTable()
{
    static const AddedColumn columns[] = {
        {"上限值女", "VARCHAR(50)", nullptr},
        {"下限值女", "VARCHAR(50)", nullptr},
    };
    // The count is a literal here: a further row in the array needs it raised too, or its column
    // is never looked for.
    return UpgradeTable("TAnoPara", columns, 2);
}

// Handles a RequestNote table at any stage: absent, it is created with both field groups; present,
// it receives each group it lacks. A table that has 消息ID but not 检查类型编码 gets only the second
// group.
BOOL CTESTDlgDatabase::UpgradeRequestNoteAndPatient()
{
    try {
        if (IsColumnMissing("select * from Patient", "就诊次数"))
            Execute("ALTER TABLE Patient ADD COLUMN  就诊次数  VARCHAR(50) ");
        // The same text serves CREATE and ALTER, so new and upgraded tables get the same fields.
        // One column stands for the whole group in the check below: a field appended here would
        // never reach a table that already has 消息ID, so a later addition needs a group and a check
        // of its own.
        const CString szFields1 =
            "消息ID VARCHAR(50),消息创建时间 VARCHAR(50),患者姓名 VARCHAR(50),患者性别代码 VARCHAR(50),"
            "患者性别 VARCHAR(50),患者出生年月 VARCHAR(50),患者年龄 VARCHAR(50),病历号 VARCHAR(50),主诉 MEMO,"
            "婚否 VARCHAR(50),床号 VARCHAR(50),身份证号 VARCHAR(50),接受者ID VARCHAR(50),发送者ID VARCHAR(50),"
            "优先等级度 VARCHAR(50),开单医生代码 VARCHAR(50),申请科室代码 VARCHAR(50),审核时间 VARCHAR(50),"
            "审核医生代码 VARCHAR(50),审核医生 VARCHAR(50),门诊流水号 VARCHAR(50),住院号 VARCHAR(50),"
            "住院流水号 VARCHAR(50),就诊类别代码 VARCHAR(50),就诊类别 VARCHAR(50),就诊标识 VARCHAR(50),"
            "医保卡号 VARCHAR(50),住址 VARCHAR(255),联系方式 VARCHAR(50),病房 VARCHAR(50),病区科室代码 VARCHAR(50),"
            "病区科室名称 VARCHAR(50),病区代码 VARCHAR(50),病区 VARCHAR(50),执行医生代码 VARCHAR(50),"
            "执行医生名称 VARCHAR(50),执行科室代码 VARCHAR(50),执行科室名称 VARCHAR(50),门诊次数 VARCHAR(50)";
        const CString szFields2 = "检查类型编码 VARCHAR(50),检查类型名称 VARCHAR(50)";
        if (!TableExists("RequestNote")) {
            g_recordset.CreateInstance("ADODB.Recordset");
            if (!ConnectDatabase())
                return FALSE;
            Execute("Create Table RequestNote (申请单号 VARCHAR(50) PRIMARY KEY,患者号 VARCHAR(50),就诊卡号 VARCHAR(50),"
                    "排队号 VARCHAR(50),申请单开立时间 VARCHAR(50),申请单开立者 VARCHAR(50),申请单开立科室 VARCHAR(50),"
                    "业务活动状态 VARCHAR(50),申请单有效开始时间 VARCHAR(50),申请单有效结束时间 VARCHAR(50),"
                    "申请检查项目代码 VARCHAR(50),申请检查项目 VARCHAR(200),执行开始时间 VARCHAR(50),"
                    "执行结束时间 VARCHAR(50),报告编号 VARCHAR(50),病人类型 VARCHAR(50),就诊流水号 VARCHAR(50),"
                    "医嘱流水号 VARCHAR(50),来源医疗机构编码 VARCHAR(50)," +
                    szFields1 + "," + szFields2 + ")");
            return TRUE;
        }
        if (IsColumnMissing("select * from RequestNote", "消息ID")) {
            Execute("ALTER TABLE RequestNote ADD COLUMN " + szFields1);
            Execute("ALTER TABLE Patient ALTER COLUMN 主要症状 MEMO");
        }
        if (IsColumnMissing("select * from RequestNote", "检查类型编码")) {
            Execute("ALTER TABLE RequestNote ADD COLUMN " + szFields2);
            platform::ShowMessageBox("HIS申请表字段更新成功！");
        }
        return TRUE;
    } catch (_com_error& e) {
        ShowError("警告:数据表创建失败。错误信息:%s", e);
        return FALSE;
    }
}

// FALSE means that no table was created, which includes the case that it already exists;
// UpgradeSchema ignores the result.
BOOL CTESTDlgDatabase::CreateReportTable()
{
    if (TableExists("Report"))
        return FALSE;
    try {
        g_recordset.CreateInstance("ADODB.Recordset");
        if (!ConnectDatabase())
            return FALSE;
        Execute("CREATE TABLE Report (ReportID VARCHAR(50) PRIMARY KEY,StudyID VARCHAR(50),申请单号 VARCHAR(200),"
                "报告日期 VARCHAR(50),报告编号 VARCHAR(50),报告路径 VARCHAR(255),报告状态 VARCHAR(50),"
                "审核医生编号 VARCHAR(50),审核医生姓名 VARCHAR(50),审核时间 VARCHAR(50),创建医生编号 VARCHAR(50),"
                "创建医生姓名 VARCHAR(50),创建时间 VARCHAR(50),测压表现 Memo,诊断结果 Memo,"
                "报告上传路径 VARCHAR(255),报告上传文件名称 VARCHAR(255))");
        return TRUE;
    } catch (_com_error& e) {
        ShowError("警告:数据表创建失败。错误信息:%s", e);
        return FALSE;
    }
}

// Patient numbers and operation numbers are unique by index, so that of two programs that
// insert at once the second is refused and takes the next number; the index on the
// registration date serves the newest-first lists. A database that already holds duplicates
// keeps working without the index; its duplicates are named once, not at every start.
void CTESTDlgDatabase::CreateKeyIndexes()
{
    static const struct {
        const char* statement;
        const char* duplicates;
        const char* title;
    } indexes[] = {
        {"CREATE UNIQUE INDEX IF NOT EXISTS 病人编号唯一 ON Patient (病人编号)",
         "SELECT 病人编号 FROM Patient GROUP BY 病人编号 HAVING COUNT(*) > 1 ORDER BY 病人编号", "病人编号"},
        {"CREATE UNIQUE INDEX IF NOT EXISTS 操作编号唯一 ON Study (操作编号)",
         "SELECT 操作编号 FROM Study GROUP BY 操作编号 HAVING COUNT(*) > 1 ORDER BY 操作编号", "操作编号"},
        {"CREATE INDEX IF NOT EXISTS 登记日期顺序 ON Patient (登记日期, 病人编号)", nullptr, nullptr},
    };
    CString report;
    for (const auto& index : indexes) {
        try {
            Execute(index.statement);
        } catch (_com_error& e) {
            // A refused unique index is explained by looking for duplicates. If none are found, or
            // the index has no duplicates query, the original error is shown at once; otherwise
            // the numbers are gathered for one common message.
            const CString numbers = index.duplicates ? DuplicateKeys(index.duplicates) : CString();
            if (numbers.IsEmpty())
                ShowError("警告:数据库升级失败:%s", e);
            else
                report += CString("重复的") + index.title + ":" + numbers + "\n";
        }
    }
    const CString marker = m_databasePath + ".duplicates";
    if (report.IsEmpty()) {
        // Without duplicates the marker goes away, so the same numbers would be reported again if
        // they came back later.
        DeleteFile(marker);
        return;
    }
    // The whole text is compared. If 7 and 12 were reported, the next start stays silent; once 7
    // is resolved the text differs and the message appears again. The ORDER BY in the queries
    // keeps an unchanged set of duplicates in the same order.
    if (ReadTextFile(marker) == report)
        return;
    platform::ShowMessageBox("警告:数据库中存在重复编号，无法建立唯一索引，请联系管理员处理。\n" + report);
    WriteTextFile(marker, report);
}

// The duplicated values the query lists, comma-separated; empty when the query fails.
CString CTESTDlgDatabase::DuplicateKeys(const char* sql)
{
    CString numbers;
    try {
        // Uses a recordset of its own, leaving g_recordset untouched.
        _RecordsetPtr r = g_connection->Execute(_bstr_t(sql), nullptr, adCmdText);
        for (; !r->GetadoEOF(); r->MoveNext())
            numbers += (numbers.IsEmpty() ? "" : ",") + VariantToText(r->GetCollect(0L));
    } catch (_com_error&) {
        return CString();
    }
    return numbers;
}

// The results are not examined, so every step is tried whatever became of the one before.
// UpgradePatientTable must precede CreateKeyIndexes, whose date index needs the 登记日期 column it
// adds.
void CTESTDlgDatabase::UpgradeSchema()
{
    UpgradePatientTable();
    UpgradeStudyTable();
    UpgradeRequestNoteAndPatient();
    CreateReportTable();
    UpgradePersonTable();
    UpgradeAnoParaTable();
    static const struct {
        const char* table;
        const char* column;
        const char* definition;
    } catheterColumns[] = {
        {"导管主表", "放大系数", "SINGLE NOT NULL DEFAULT 1.0"},
        {"导管主表", "温度基线", "SINGLE NOT NULL DEFAULT 0.0"},
        {"导管主表", "温度线性", "SINGLE NOT NULL DEFAULT 1.0"},
        {"导管主表", "状态", "INT NOT NULL DEFAULT 1"},
        {"导管主表", "3D矩阵列数", "INT NOT NULL DEFAULT 0"},
        {"导管从表", "3D矩阵位置", "TEXT NULL"},
    };
    for (const auto& c : catheterColumns) {
        if (IsColumnMissing(CString("select * from ") + c.table, c.column)) {
            CString statement;
            statement.Format("ALTER TABLE %s ADD COLUMN %s %s", c.table, c.column, c.definition);
            ExecuteUpgrade(statement, c.column);
        }
    }
    CreateKeyIndexes();
}
