// demodata PROGRAM_FOLDER STUDY_FILE_NAME [EXAM]: registers the synthetic patient of
// tools/studygen and one study row of the exam (default "液态-食管测压") for the file in the
// program folder's Data\ZI.did, after bringing the tables to the level that the acquisition
// program leaves them at; adds a doctor and the catheters of the simulated amplifiers and the
// acquisition program's settings for them, so the acquisition program can record at once, and
// the anorectal reference ranges, so the anorectal reports have their norms. Running it again
// adds nothing.
#include <cstdio>

#include "acquisition/shell/DatabaseObjects.h"
#include "acquisition/shell/TESTDlgDatabase.h"
#include "tools/demodata/AcquisitionSettings.h"
#include "libraries/catheters/CatheterGlobals.h"
#include "libraries/catheters/CatheterRows.h"
#include "platform/base/CTime.h"
#include "platform/base/Gbk.h"
#include "platform/base/MessageHook.h"
#include "platform/base/Path.h"
#include "platform/db/NextNumber.h"

namespace {

// The patient written into every synthetic study.
const char kPatientId[] = "P0001";

_RecordsetPtr Run(const char* sql, const std::vector<_variant_t>& values)
{
    _CommandPtr command("ADODB.Command");
    command->PutActiveConnection(g_connection);
    command->PutCommandText(sql);
    for (const _variant_t& value : values)
        command->GetParameters()->Append(command->CreateParameter("", adVariant, adParamInput, 0, value));
    return command->Execute();
}

bool Exists(const char* sql, const std::vector<_variant_t>& values)
{
    _RecordsetPtr rows = Run(sql, values);
    return rows->GetState() == adStateOpen && !rows->GetadoEOF();
}

const char kDoctor[] = "演示医生";

// The catheters of the simulated amplifiers: the 36-channel solid one, the 24-channel water
// one, the 8-channel and 24-channel water ones of anorectal studies, and the 8-channel solid
// one of anorectal studies on the wireless receiver.
const struct {
    int number;
    const char* name;
    const char* model;
    int pressure;
    int temperature;
    const char* mode;
} kDemoCatheters[] = {
    {1, "食管测压", "KT7702-36", 36, 1, "固态"},
    {2, "食管测压", "KW24", 24, 0, "液态"},
    {3, "肛直肠测压", "KA8", 8, 0, "液态"},
    {4, "肛直肠测压", "KA24", 24, 0, "液态"},
    {5, "肛直肠测压", "KT7702-08W", 8, 1, "固态"},
};

void AddDemoCatheters()
{
    g_pConnection = g_connection;
    for (const auto& c : kDemoCatheters) {
        if (CCatheterRows::MasterRowByNumber(c.number).HasRows())
            continue;
        Run("INSERT INTO 导管主表 (导管编号, 导管名称, 导管型号, Pressure传感器数, Impedance传感器数, pH传感器数, "
            "Temperature传感器数, 比例, 单位, 测压方式) VALUES (?, ?, ?, ?, 0, 0, ?, 100, 'mmHg', ?)",
            {_variant_t(c.number), _variant_t(c.name), _variant_t(c.model), _variant_t(c.pressure),
             _variant_t(c.temperature), _variant_t(c.mode)});
        const CString region = CCatheterRows::RegionLabel(c.name);
        int serial = 0;
        for (int i = 1; i <= c.pressure; ++i)
            CCatheterRows::SensorRowInsert(c.number, ++serial, kPressureKind, CCatheterRows::ChannelName('P', c.pressure, i),
                                           region, 1.0, "")
                .Execute();
        for (int i = 1; i <= c.temperature; ++i)
            CCatheterRows::SensorRowInsert(c.number, ++serial, kTemperatureKind,
                                           CCatheterRows::ChannelName('T', c.temperature, i), region, 1.0, "")
                .Execute();
    }
    g_pConnection = nullptr;
}

// The anorectal reference ranges a laboratory keeps in TAnoPara (序号 1 to 22 in the order the
// reports address them), with the rows the reports leave out by default switched off.
const struct {
    const char* name;
    const char* upper;
    const char* lower;
    int enabled;
} kAnorectalNorms[] = {
    {"括约肌长度", "4.0", "2.0", 1},          {"括约肌有效长度", "4.5", "2.0", 1},
    {"括约肌静息压", "110", "45", 1},         {"直肠静息压", "20", "-", 1},
    {"最大缩榨压", "250", "80", 1},           {"缩榨持续时间", "-", "10", 1},
    {"排便直肠压力增加", "-", "45", 1},       {"排便括约肌压力", "-", "-", 1},
    {"矛盾收缩百分比", "30", "-", 0},         {"松弛模式", "-", "-", 0},
    {"括约肌松弛率", "-", "20", 1},           {"排便指数", "-", "1.5", 0},
    {"直肠肛管压力梯度", "-", "-", 1},        {"持续时间", "-", "-", 0},
    {"初始感觉容量", "60", "10", 1},          {"初始便意容量", "150", "50", 1},
    {"排便窘迫感容量", "250", "100", 1},      {"最大耐受容量", "300", "150", 1},
    {"直肠顺应性", "6", "2", 1},              {"冲击性最低有感扩张", "30", "-", 0},
    {"诱发RAIR最小容积", "40", "-", 1},       {"咳嗽压力", "-", "-", 1},
};

void AddAnorectalNorms()
{
    if (Exists("SELECT 序号 FROM TAnoPara", {}))
        return;
    int number = 0;
    for (const auto& row : kAnorectalNorms)
        Run("INSERT INTO TAnoPara (序号, 参数名称, 上限值, 下限值, 状态, 参数类型) VALUES (?, ?, ?, ?, ?, 0)",
            {_variant_t(++number), _variant_t(row.name), _variant_t(row.upper), _variant_t(row.lower),
             _variant_t(row.enabled)});
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: demodata PROGRAM_FOLDER STUDY_FILE_NAME [EXAM]\n");
        return 2;
    }
    SetProgramFolder(SystemPath(argv[1]));
    const CString fileName = FromUtf8(argv[2]);
    const CString exam = argc == 4 ? FromUtf8(argv[3]) : CString("液态-食管测压");
    CString lastMessage;
    platform::SetMessageBoxHook([&lastMessage](const CString& text, const CString&, UINT) {
        lastMessage = text;
        return 1;
    });
    CTESTDlgDatabase database;
    if (!database.ConnectDatabase()) {
        std::fprintf(stderr, "demodata: %s\n", GbkToUtf8(lastMessage.str()).c_str());
        return 1;
    }
    database.UpgradeSchema();
    if (!WriteAcquisitionSettings(SystemPath(argv[1]))) {
        std::fprintf(stderr, "demodata: the acquisition settings cannot be written in %s\\iniPara\n", argv[1]);
        return 1;
    }
    try {
        if (!Exists("SELECT 病人编号 FROM Patient WHERE 病人编号 = ?", {_variant_t(kPatientId)}))
            Run("INSERT INTO Patient (病人编号, 病人名称, 性别, 年龄, 主要症状) VALUES (?, ?, ?, ?, ?)",
                {_variant_t(kPatientId), _variant_t("测试患者"), _variant_t("男"), _variant_t(45),
                 _variant_t("吞咽困难")});
        if (!Exists("SELECT 医生姓名 FROM Person WHERE 医生姓名 = ?", {_variant_t(kDoctor)}))
            Run("INSERT INTO Person (医生姓名) VALUES (?)", {_variant_t(kDoctor)});
        AddDemoCatheters();
        AddAnorectalNorms();
        if (Exists("SELECT 数据路径 FROM Study WHERE 数据路径 = ?", {_variant_t(fileName)}))
            return 0;
        const long number = InsertWithNextNumber(g_connection, "Study", "操作编号", 10001, [&](long next) {
            Run("INSERT INTO Study (病人编号, 操作编号, 操作类型, 数据路径, 医生, 操作者, 日期, 分析, 打印) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {_variant_t(kPatientId), _variant_t((int)next), _variant_t(exam), _variant_t(fileName),
                 _variant_t(kDoctor), _variant_t(kDoctor),
                 _variant_t(CTime::GetCurrentTime().Format("%Y-%m-%d")), _variant_t("否"), _variant_t("否")});
        });
        std::printf("demodata: study %ld registered for %s\n", number, argv[2]);
    } catch (_com_error& e) {
        std::fprintf(stderr, "demodata: %s\n", GbkToUtf8((const char*)e.Description()).c_str());
        return 1;
    }
    return 0;
}
