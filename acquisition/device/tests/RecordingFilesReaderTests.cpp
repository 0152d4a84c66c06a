#include "acquisition/device/tests/RecordingFilesSupport.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/UiScript.h"

#include <climits>

#include "platform/base/CMemFile.h"

namespace {

// Writes the current recording as the backup that recovery reads.
CString WriteBackup(CRecordingFiles& files, const char* name)
{
    g_recoveryFileName = name;
    const CString path = g_exeDir + "\\Qorfd\\" + name;
    EXPECT_TRUE(files.WriteRecordingFile(path));
    return path;
}

} // namespace

// An oesophageal backup with impedance channels: the common spacing after the count is
// taken, and everything behind it lines up.
TEST_F(RecordingFilesTest, EsophagealBackupReadsBack)
{
    g_impedanceChannelCount = 2;
    g_impedanceSpacing = 2.0f;
    g_impedanceSensorSpacing = {1.5f, 2.5f};
    g_impedanceSensorPositions[1] = "Z2";
    g_impedanceSampleCount = 2401;
    g_impedanceSeries[1][2400] = 9.5f;
    m_files.m_catheterDepthTable[1] = {80, 39.5f};
    WriteBackup(m_files, "tempfile1.heso");
    ForgetRecording();
    g_impedanceSeries[1][2400] = 0.0f;
    g_impedanceSensorPositions[1] = "";
    m_files.m_displayChannelCount = 4;

    ASSERT_TRUE(m_files.ReadEsophagealStudyFile(true));
    EXPECT_EQ(m_files.m_studyFileLoaded, 1);
    EXPECT_EQ(g_fileVersion, "Version 1.0.1.5");
    EXPECT_EQ(g_patientName, "张三");
    EXPECT_EQ(g_sampleCount, 2401);
    EXPECT_EQ(g_pressureStore[3][2400], 3000 + 2400 % 97 - 5);
    ASSERT_EQ(m_files.m_loadedSamples.size(), 4u);
    EXPECT_EQ(m_files.m_loadedSamples[2], std::vector<int>(g_pressureStore[2], g_pressureStore[2] + 2401));
    EXPECT_EQ(m_files.m_displayBuffers.size(), 4u);
    EXPECT_EQ(g_impedanceSpacing, 2.0f);
    EXPECT_EQ(g_impedanceSensorPositions[1], "Z2");
    EXPECT_EQ(g_impedanceSeries[1][2400], 9.5f);
    EXPECT_EQ(g_impedanceSampleCount, 2401);
    EXPECT_EQ(g_operationTime.GetTime(), 1700000000);
    ASSERT_EQ(g_eventCount, 2);
    EXPECT_EQ(g_eventSlots[1].sample, 2000);
    EXPECT_EQ(g_eventSlots[1].ordinal, 2);
    EXPECT_EQ(g_eventSlots[1].text, "备注");
    EXPECT_EQ(g_esoResults[1].m_windowLength, 400);
    EXPECT_EQ(g_esoResults[1].m_windowStart, 2000);
    EXPECT_EQ(g_esoResults[1].m_markKind, "Wet Swallow 5ml");
    EXPECT_EQ(m_files.m_catheterDepthTable[1].depth, 39.5f);
    EXPECT_EQ(m_files.m_catheterDepthSet, 1);
    EXPECT_EQ(g_uesUpperEdge, 18.5f);
    EXPECT_EQ(g_lesLowerEdge, 42.0f);
    EXPECT_TRUE(ShownMessages().empty());
}

// Only a file of the current study is taken, without a message; the patient texts of the
// same patient may already be taken when the catheter does not match.
TEST_F(RecordingFilesTest, BackupOfAnotherStudyIsRefused)
{
    WriteBackup(m_files, "tempfile1.heso");
    struct {
        const char* what;
        void (*change)();
    } cases[] = {
        {"perfusion", [] { g_perfusionType = "固态"; }},
        {"sensor count", [] { g_pressureSensorCount = 5; }},
        {"patient", [] { g_patientId = "P002", g_patientName = "李四"; }},
    };
    for (const auto& c : cases) {
        RecordEsophagealStudy(4, 2401);
        g_sampleCount = 7;
        c.change();
        EXPECT_FALSE(m_files.ReadEsophagealStudyFile(true)) << c.what;
        EXPECT_EQ(g_sampleCount, 7) << c.what;
    }
    EXPECT_EQ(g_patientName, "李四");
    EXPECT_TRUE(ShownMessages().empty());
    g_recoveryFileName = "";
    EXPECT_FALSE(m_files.ReadEsophagealStudyFile(true));
}

// 150 marks: one message; marks 0 to 99 are kept and the sections behind all 150 still load.
TEST_F(RecordingFilesTest, MarksBeyondTheLimitAreDropped)
{
    g_eventSlots.assign(150, eventslot());
    g_eventCount = 150;
    for (int i = 0; i < 150; ++i)
        SetSlot(i, 10 * i, i == 7 ? "Rest Pressure" : "Dry Swallow", i + 1);
    WriteBackup(m_files, "tempfile1.heso");
    ForgetRecording();

    ASSERT_TRUE(m_files.ReadEsophagealStudyFile(true));
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0], "标记超过规定上限100，上限部分标记将无法显示");
    EXPECT_EQ(g_eventCount, 100);
    EXPECT_EQ(g_eventSlots[99].sample, 990);
    EXPECT_EQ(g_esoResults[7].m_windowLength, 200);
    EXPECT_EQ(g_uesUpperEdge, 18.5f);
}

// An own-make solid catheter: the file ends with the solid-state constants and the trailer.
TEST_F(RecordingFilesTest, SolidConstantsBeforeTheTrailer)
{
    g_perfusionType = "固态";
    g_amplifierModel = "KVT-64C";
    g_solidCatheterMake = 1;
    g_catheterGain = 1.5f;
    g_solidSensitivity[2] = 0.25f;
    WriteBackup(m_files, "tempfile1.heso");
    g_catheterGain = 0.0f;
    g_solidSensitivity[2] = 0.0f;
    ASSERT_TRUE(m_files.ReadEsophagealStudyFile(true));
    EXPECT_EQ(g_catheterGain, 1.5f);
    EXPECT_EQ(g_solidSensitivity[2], 0.25f);
}

// An anorectal backup: layout B, the mark values and results, and impedance channels whose
// common spacing the writers store.
TEST_F(RecordingFilesTest, AnorectalBackupReadsBack)
{
    MakeAnorectal("");
    g_impedanceChannelCount = 1;
    g_impedanceSpacing = 3.0f;
    g_impedanceSensorSpacing = {1.0f};
    g_eventSlots[2].name = "Cough1";
    WriteBackup(m_files, "tempfile2.hano");
    ForgetRecording();

    ASSERT_TRUE(m_files.ReadAnorectalStudyFile(true));
    ASSERT_EQ(g_eventCount, 2);
    EXPECT_EQ(g_eventSlots[0].value, 30);
    EXPECT_EQ(g_eventSlots[0].resultCode, 1);
    EXPECT_EQ(g_anoResults[0].m_windowLength, 400);
    EXPECT_EQ(g_anoResults[1].m_windowLength, 60);
    EXPECT_EQ(g_anoResults[1].m_kind, "Cough1");
    EXPECT_EQ(g_sampleCount, 2401);
}

// The 3-D layout: patient and sensor count come from the file, the mark texts are read,
// the matrix description ends it.
TEST_F(RecordingFilesTest, MatrixBackupReadsBack)
{
    MakeAnorectal("A-3D");
    g_pressureSensorCount = 3;
    g_matrixColumnCount = 2;
    g_matrixPositions = {{1, 2}, {3, 4}, {5, 6}};
    m_files.m_catheterDepthTable[0] = {20, 33.0f};
    m_files.m_catheterDepthTable[1] = {40, 35.0f};
    const CString path = m_work + "\\Qorfd\\tempfile1.3dhano";
    ASSERT_TRUE(m_files.WriteCacheFile(path));
    ForgetRecording();
    g_patientId = "other";
    g_pressureSensorCount = 9;
    g_catheterModel = "";
    g_matrixPositions.clear();

    ASSERT_TRUE(m_files.ReadRecordingFile(path, 0));
    EXPECT_EQ(g_patientId, "P001");
    EXPECT_EQ(g_pressureSensorCount, 3);
    EXPECT_EQ(m_files.m_displayChannelCount, 3);
    EXPECT_EQ(g_channelShownFlags, std::vector<int>(3, 1));
    EXPECT_EQ(g_sampleCount, 2401);
    EXPECT_EQ(g_pressureStore[3][5], 3000);
    EXPECT_EQ(g_eventCount, 2);
    EXPECT_EQ(g_eventSlots[0].text, "备注");
    EXPECT_EQ(g_catheterDepth, 35.0f);
    EXPECT_EQ(g_catheterModel, "A-3D");
    EXPECT_EQ(g_matrixColumnCount, 2);
    EXPECT_EQ(g_matrixPositions, (std::vector<std::vector<int>>{{1, 2}, {3, 4}, {5, 6}}));
    EXPECT_EQ(g_studyFilePath, path);

    EXPECT_FALSE(m_files.ReadRecordingFile("", 0));
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0], "数据路径不存在");
}

// A wrong mandatory tag names itself; the reader gives false whatever the answer.
TEST_F(RecordingFilesTest, WrongTagIsNamed)
{
    const CString path = WriteBackup(m_files, "tempfile1.heso");
    std::string bytes = FileBytes(path);
    bytes.replace(bytes.find("PRESSURE DATA"), 8, "PRESSURX");
    WriteBytes(path, bytes);
    EXPECT_FALSE(m_files.ReadEsophagealStudyFile(true));
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0], "PRESSURE DATA INFORMATION ERROR");
}

// Truncated files and counts that no store holds end the read with false, before anything
// is allocated or written past the stores.
TEST_F(RecordingFilesTest, DamagedBackupsAreRefused)
{
    const CString path = WriteBackup(m_files, "tempfile1.heso");
    const std::string good = FileBytes(path);
    auto at = [&](const char* tag) { return good.find(tag) + std::strlen(tag); };
    auto patch = [&](size_t offset, int value) {
        std::string bytes = good;
        std::memcpy(bytes.data() + offset, &value, 4);
        return bytes;
    };
    const size_t fileData = at("FILE DATA INFORMATION") + 3;  // behind the rate text "20"
    struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"cut in the samples", good.substr(0, at("PRESSURE DATA INFORMATION") + 1000)},
        {"cut in the marks", good.substr(0, at("EVENT OPERATION INFORMATION") + 30)},
        {"cut before the trailer", good.substr(0, good.size() - 5)},
        {"channel count beyond the store", patch(fileData, 53)},
        {"sample count beyond the store", patch(at("PRESSURE DATA INFORMATION"), kStoreSamples + 1)},
        {"sample count beyond the file", patch(at("PRESSURE DATA INFORMATION"), 100000)},
        {"negative sample count", patch(at("PRESSURE DATA INFORMATION"), -1)},
        {"impedance count beyond the file", patch(at("IMPEDANCE DATA INFORMATION"), 1 << 30)},
        {"negative mark count", patch(at("EVENT OPERATION INFORMATION"), -5)},
        {"mark count beyond the file", patch(at("EVENT OPERATION INFORMATION"), 1 << 20)},
    };
    for (const auto& c : cases) {
        WriteBytes(path, c.bytes);
        EXPECT_FALSE(m_files.ReadEsophagealStudyFile(true)) << c.what;
    }
}

// The readers take an open memory file in place of the path's file and read it alike: the same
// answer and the same samples, for a whole file and for files cut short.
TEST_F(RecordingFilesTest, FilesFromMemoryReadAsFromDisk)
{
    const CString path = WriteBackup(m_files, "tempfile1.heso");
    const std::string good = FileBytes(path);
    for (const size_t cut : {good.size(), good.size() - 5, good.find("EVENT OPERATION INFORMATION") + 40,
                             good.find("PRESSURE DATA INFORMATION") + 1000}) {
        const std::string bytes = good.substr(0, cut);
        WriteBytes(path, bytes);
        g_sampleCount = 0;
        m_files.m_loadedSamples.clear();
        const bool fromDisk = m_files.ReadEsophagealStudyFile(true);
        const int samples = g_sampleCount;
        const std::vector<std::vector<int>> loaded = m_files.m_loadedSamples;
        const int events = g_eventCount;
        g_sampleCount = 0;
        m_files.m_loadedSamples.clear();
        CMemFile file(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
        m_files.m_openFile = &file;
        EXPECT_EQ(m_files.ReadEsophagealStudyFile(true), fromDisk) << cut;
        m_files.m_openFile = nullptr;
        EXPECT_EQ(g_sampleCount, samples) << cut;
        EXPECT_EQ(m_files.m_loadedSamples, loaded) << cut;
        EXPECT_EQ(g_eventCount, events) << cut;
    }
}

// The samples of a study file go to the main window's hidden-channel repair once they are
// read (the repair itself is the main window's); without it they stay as stored.
TEST_F(RecordingFilesTest, HiddenChannelsAreRepairedByTheMainWindowOnceTheSamplesAreRead)
{
    MakeAnorectal("A-3D");
    g_sensorShown = {false, true, false, true};
    g_pressureStore[2][50] = 7;
    const CString path = m_work + "\\Qorfd\\hidden.3dhano";
    ASSERT_TRUE(m_files.WriteCacheFile(path));

    ASSERT_TRUE(m_files.ReadRecordingFile(path, 0));
    EXPECT_EQ(g_pressureStore[2][50], 7);

    int repairs = 0;
    int seen = 0;
    m_files.m_repairHiddenChannels = [&] {
        ++repairs;
        seen = g_pressureStore[2][50];
    };
    ASSERT_TRUE(m_files.ReadRecordingFile(path, 0));
    EXPECT_EQ(repairs, 1);
    EXPECT_EQ(seen, 7);  // the samples of the file are there when it runs
    m_files.m_repairHiddenChannels = nullptr;
}

// A matrix description of no columns gives rows without positions.
TEST_F(RecordingFilesTest, MatrixOfNoColumns)
{
    MakeAnorectal("A-3D");
    g_matrixColumnCount = 0;
    g_matrixPositions.assign(g_pressureSensorCount, std::vector<int>());
    const CString path = m_work + "\\Qorfd\\nocolumns.3dhano";
    ASSERT_TRUE(m_files.WriteCacheFile(path));
    g_matrixColumnCount = 5;

    ASSERT_TRUE(m_files.ReadRecordingFile(path, 0));
    EXPECT_EQ(g_matrixColumnCount, 0);
    EXPECT_EQ(g_matrixPositions, std::vector<std::vector<int>>(4));
}

// A matrix of no rows and a huge column count allocates nothing and reads on.
TEST_F(RecordingFilesTest, MatrixOfNoRowsAndHugeColumnCount)
{
    MakeAnorectal("A-3D");
    const CString path = m_work + "\\Qorfd\\norows.3dhano";
    ASSERT_TRUE(m_files.WriteCacheFile(path));
    std::string bytes = FileBytes(path);
    const std::string model = "\x04" "A-3D";
    const size_t rows = bytes.rfind(model) + model.size();
    const int counts[2] = {0, 1 << 30};
    bytes.replace(rows, 8 + 4 * 4, std::string((const char*)counts, 8));  // 4 rows of 1 column gone
    WriteBytes(path, bytes);

    ASSERT_TRUE(m_files.ReadRecordingFile(path, 0));
    EXPECT_TRUE(g_matrixPositions.empty());
    // Saved again, the recording holds no columns for its sensors.
    ASSERT_EQ(g_matrixColumnCount, 0);
    const CString again = m_work + "\\Qorfd\\again.3dhano";
    ASSERT_TRUE(m_files.WriteCacheFile(again));
    EXPECT_LT(FileBytes(again).size(), 2 * bytes.size());
}

// A 3-D file without pressure sensors asks whether to go on; Cancel gives false, OK reads
// the file without per-sensor data.
TEST_F(RecordingFilesTest, MissingSensorCountAsksWhetherToGoOn)
{
    MakeAnorectal("A-3D");
    g_pressureSensorCount = 0;
    const CString path = m_work + "\\Qorfd\\nosensors.3dhano";
    ASSERT_TRUE(m_files.WriteCacheFile(path));
    for (int answer : {IDCANCEL, IDOK}) {
        std::vector<CString> captions;
        platform::SetMessageBoxHook([&](const CString& text, const CString& caption, UINT type) {
            EXPECT_EQ(text, "读取数据文件中的压力传感数出错,要继续读取文件吗?");
            EXPECT_EQ(type, MB_OKCANCEL | MB_ICONINFORMATION);
            captions.push_back(caption);
            return answer;
        });
        g_sampleCount = 0;
        EXPECT_EQ(m_files.ReadRecordingFile(path, 0), answer == IDOK);
        EXPECT_EQ(captions, std::vector<CString>{"Information"});
        EXPECT_EQ(g_sampleCount, answer == IDOK ? 2401 : 0);
    }
}

// Outside recovery the window's open-file dialog names the file; Cancel reads nothing.
TEST_F(RecordingFilesTest, EsophagealFileFromTheDialog)
{
    ASSERT_TRUE(m_files.WriteRecordingFile(m_work + "\\Qorfd\\picked.heso"));
    ForgetRecording();
    AfxEnsureApplication();
    UiScript::Begin();
    UiScript::AnswerFileDialog("");
    EXPECT_FALSE(m_files.ReadEsophagealStudyFile(false));
    EXPECT_EQ(g_sampleCount, 0);
    UiScript::AnswerFileDialog(g_exeDir + "\\Qorfd\\picked.heso");
    ASSERT_TRUE(m_files.ReadEsophagealStudyFile(false));
    EXPECT_EQ(g_studyFilePath, m_work + "\\Qorfd\\picked.heso");
    EXPECT_EQ(g_sampleCount, 2401);
    ASSERT_EQ(UiScript::FileDialogs().size(), 2u);
    EXPECT_EQ(UiScript::FileDialogs()[0].defaultExtension, ".heso");
    EXPECT_EQ(UiScript::FileDialogs()[0].filter, ".heso文件(*.heso)|*.heso|所有文件(*.*)|*.*||");
    EXPECT_TRUE(UiScript::Failures().empty());
    UiScript::End();
}
