#pragma once
// A scratch database in the program folder holding the anorectal reference table, and the
// standard file beside it.
#include <filesystem>
#include <fstream>

#include "analysis/reports/tests/ScratchDatabase.h"

namespace reftest {

// Opens g_connection on a new database with an empty TAnoPara.
inline void CreateReferenceTable()
{
    OpenScratchDatabase();
    g_connection->Execute("CREATE TABLE TAnoPara (序号 INT, 参数名称 VARCHAR(50), 上限值 VARCHAR(50), "
                          "下限值 VARCHAR(50), 状态 VARCHAR(10), 参数类型 VARCHAR(10), 上限值女 VARCHAR(50), "
                          "下限值女 VARCHAR(50))",
                          nullptr, adCmdText);
}

// Rows 1..count named "参数n" with the range 40~70; row n is enabled when enabled(n).
template <class Enabled>
void AddReferenceRows(int count, Enabled enabled)
{
    for (int n = 1; n <= count; ++n) {
        _CommandPtr command("ADODB.Command");
        command->PutActiveConnection(g_connection);
        command->PutCommandText("INSERT INTO TAnoPara (序号, 参数名称, 上限值, 下限值, 状态, 参数类型) "
                                "VALUES (?, ?, ?, ?, ?, ?)");
        CString name;
        name.Format("参数%d", n);
        const _variant_t values[] = {n, (const char*)name, "70", "40", enabled(n) ? "True" : "False", n % 3};
        for (const _variant_t& value : values)
            command->GetParameters()->Append(command->CreateParameter("", adVariant, adParamInput, 0, value));
        command->Execute();
    }
}

inline void WriteStandard(const std::filesystem::path& programFolder, const char* text)
{
    std::ofstream(programFolder / "iniPara" / "AnoBZType.ini") << text;
}

} // namespace reftest
