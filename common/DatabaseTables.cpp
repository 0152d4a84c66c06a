/*
 * Holds the Patient column list and creates a new database file with the base tables.
 * CreateBaseDatabase runs the statements of kBaseTables through ADO on a temporary file, then
 * renames it to the requested path.
 */
#include "common/DatabaseTables.h"

#include "platform/base/FileSystem.h"
#include "platform/db/Ado.h"

const char* const CDatabaseTables::kPatientColumns[] = {
    "病人编号", "病人名称", "性别", "年龄", "联系方式", "住址", "主要症状", "备注",
    "住院号", "就诊卡号", "身高", "体重", "出生年月", "登记日期", "婚否", "申请科室",
    "床号", "病历号", "身份证号", "申请单号", "排队号", "执行状态", "申请日期", "就诊次数",
};
const int CDatabaseTables::kPatientColumnCount = sizeof kPatientColumns / sizeof kPatientColumns[0];

namespace {

// Patient starts here with 13 of the 24 names in kPatientColumns, so IsPatientColumn accepts names
// such as 床号 that a newly created database does not have yet.
const char* const kBaseTables[] = {
    "CREATE TABLE Patient (病人编号 VARCHAR(50), 病人名称 VARCHAR(50), 性别 VARCHAR(10), 年龄 INT, "
    "联系方式 VARCHAR(50), 住址 VARCHAR(255), 主要症状 VARCHAR(255), 备注 VARCHAR(255), 住院号 VARCHAR(50), "
    "身高 VARCHAR(20), 体重 VARCHAR(20), 出生年月 VARCHAR(20), 婚否 VARCHAR(10))",
    "CREATE TABLE Study (病人编号 VARCHAR(50), 操作编号 INT, 操作类型 VARCHAR(50), 数据路径 VARCHAR(255), "
    "医生 VARCHAR(50), 操作者 VARCHAR(50), 日期 DATE, 分析 VARCHAR(50), 打印 VARCHAR(50))",
    "CREATE TABLE Person (医生姓名 VARCHAR(50))",
    "CREATE TABLE 导管主表 (导管编号 INT, 导管名称 VARCHAR(50), 导管型号 VARCHAR(50), Pressure传感器数 INT, "
    "Impedance传感器数 INT, pH传感器数 INT, Temperature传感器数 INT, 导管图片 LONGBINARY, 比例 INT, "
    "单位 VARCHAR(20), 测压方式 VARCHAR(20))",
    "CREATE TABLE 导管从表 (导管编号 INT, 序号 INT, 传感器类型 VARCHAR(50), 通道名称 VARCHAR(20), "
    "传感器位置 VARCHAR(50), 间距 DOUBLE, 备用 VARCHAR(50), 颜色 INT)",
    "CREATE TABLE TAnoPara (序号 INT, 参数名称 VARCHAR(50), 上限值 VARCHAR(50), 下限值 VARCHAR(50), "
    "状态 VARCHAR(10), 参数类型 VARCHAR(10))",
    "CREATE TABLE PImage (图片名 VARCHAR(255), 患者ID VARCHAR(50), 操作者ID VARCHAR(50), 描述 VARCHAR(255), "
    "主诉 VARCHAR(255))",
};

} // namespace

// Linear search that ignores letter case; an empty name matches nothing and gives FALSE.
BOOL CDatabaseTables::IsPatientColumn(const CString& name)
{
    for (const char* column : kPatientColumns)
        if (name.CompareNoCase(column) == 0)
            return TRUE;
    return FALSE;
}

void CDatabaseTables::CreateBaseDatabase(const CString& path)
{
    // Built beside the target and renamed over it, so that a failure leaves no half database.
    const CString building = path + ".new";
    // A run that raised an error midway can leave its .new file behind; it is removed here so that
    // Create starts without it.
    DeleteFile(building);
    CString connect;
    connect.Format("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%s", (const char*)building);
    _CatalogPtr catalog;
    catalog.CreateInstance(ADOX::Catalog::ProgId);
    catalog->Create(_bstr_t(connect));
    _ConnectionPtr connection;
    connection.CreateInstance(ADODB::Connection::ProgId);
    connection->Open(_bstr_t(connect), "", "", adConnectUnspecified);
    for (const char* statement : kBaseTables)
        connection->Execute(statement, nullptr, adCmdText);
    // Jet holds the file while this connection is open, so it is closed before the rename.
    connection->Close();
    // MoveFile fails when the target exists, so an existing database is kept; the new file is then
    // deleted and the failure raised as _com_error.
    if (!MoveFile(building, path)) {
        DeleteFile(building);
        throw _com_error(E_FAIL, _bstr_t(CString("无法创建数据库文件 ") + path));
    }
}
