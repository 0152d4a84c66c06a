/*
 * Exercises the reading and writing of the settings files by CDataDeal against the global settings
 * they fill. The tests follow one pattern: set globals or write a file by hand, call a Serialize
 * method with TRUE to read or FALSE to write, then compare globals, file bytes and message boxes.
 * Between a write and a read the globals are changed, so that a value found afterwards must come
 * from the file. The fixture deletes the files and resets the shared settings before each test,
 * because both outlive a single test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/engine/DataDeal.h"
#include "analysis/engine/tests/MessageBoxes.h"
#include "analysis/studyfile/StudyModel.h"
#include "common/FirstUseMessages.h"
#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Path.h"

namespace {

// A program folder of its own with an empty "iniPara" folder for every test.
class SettingsFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* work = std::getenv("MANOMETRY_TEST_WORK");
        const CString root = SystemPath(work ? work : ".");
        g_exeDir = root + "\\settings";
        CreateDirectory(g_exeDir);
        CreateDirectory(g_exeDir + "\\iniPara");
        // The folder is reused from test to test and is not emptied, so each settings file is
        // deleted by name. A new settings file has to be added to this list, or its contents carry
        // over into the next test.
        for (const char* name : {"IsoBarRHM0001.0", "GeneralRHM0001.0", "AnalysisParaRHM0001.0", "Diasetup0001.1",
                                 "QorHISSetup.0", "QorCatheterScanSetup.0"})
            DeleteFile(Path(name));
        g_analysisSetup = analysissetup();
        g_irpUpperLimit = 15.0f;  // the limits of a program that has read no diagnosis file
        g_distalLatencyLimit = 4.5f;
        boxes.Begin();
    }
    void TearDown() override { boxes.End(); }

    static CString Path(const char* name) { return g_exeDir + "\\iniPara\\" + name; }

    // Binary mode keeps the bytes as stored, without line-end translation. A missing file gives an
    // empty string.
    static std::string Bytes(const char* name)
    {
        std::ifstream in(NativePath(Path(name)), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    static void WriteBytes(const char* name, const std::string& bytes)
    {
        std::ofstream out(NativePath(Path(name)), std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    // An archive file written by the test itself.
    template <class F>
    static void WriteArchive(const char* name, F items)
    {
        CFile file(Path(name), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        items(ar);
        // The archive is closed before its file because closing writes out what the archive still
        // buffers.
        ar.Close();
        file.Close();
    }

    // The nine texts in the order of the diagnosis file: the UES range comes first, the LES range
    // second and the paradoxical percentage last. The caller writes the version text before them.
    static void WriteNineTexts(CArchive& ar)
    {
        for (const char* text : {"46-81", "15-45", "180", "30", "20", "50", "45", "40", "20"})
            ar << CString(text);
    }

    MessageBoxes boxes;
    CDataDeal deal;
};

}  // namespace

TEST_F(SettingsFiles, LimitsBeforeAnyDiagnosisFileAreThoseOfTheOlderStandards)
{
    EXPECT_FLOAT_EQ(g_irpUpperLimit, 15.0f);
    EXPECT_FLOAT_EQ(g_distalLatencyLimit, 4.5f);
}

TEST_F(SettingsFiles, MissingFilesShowTheirFirstUseMessage)
{
    // The methods share one signature, so a pointer to member lets a single loop run all six
    // readers.
    struct Case { BOOL (CDataDeal::*read)(BOOL); const char* message; };
    const Case cases[] = {
        {&CDataDeal::SerializeIsoBarParams, "初次未使用云图等值线参数未设置，请设置！"},
        {&CDataDeal::SerializeGeneralParams, "初次未使用常规参数未设置，请设置！"},
        {&CDataDeal::SerializeAnalysisParams, "初次未使用分析参数未设置，请设置！"},
        {&CDataDeal::SerializeDiagnosisParams, "初次未使用RHM设置，请设置RHM！"},
        {&CDataDeal::SerializeHisSettings, kHisSetupFirstUse},
        {&CDataDeal::SerializeCatheterScanSettings, "初次使用前，请配置导管扫描录入方式，请设置系统配置！"},
    };
    // A value that is not the default; it must survive the failed reads, which shows that a
    // missing file does not touch the analysis settings.
    g_analysisSetup.waveDuration = 33;
    for (const Case& c : cases) {
        // Shown once per run of the program: a second read of the missing file is silent.
        for (int attempt = 0; attempt < 2; ++attempt) {
            // Allows one box on the first attempt and none on the second, where a repeated box
            // would fail the test.
            boxes.Allow(1 - attempt);
            EXPECT_FALSE((deal.*c.read)(TRUE));
            EXPECT_EQ(boxes.Take(), attempt == 0 ? std::vector<CString>{c.message} : std::vector<CString>{});
        }
    }
    EXPECT_EQ(g_analysisSetup.waveDuration, 33);
}

TEST_F(SettingsFiles, FirstStartStoresTheDiagnosisDefaults)
{
    boxes.Allow(1);
    EXPECT_FALSE(deal.SerializeDiagnosisParams(TRUE));
    // The texts are dropped unchecked, because the message comes once per run and an earlier test
    // in the same process may already have used it up.
    boxes.Take();
    // The failed read has put the defaults into memory and this call stores them. The reset that
    // follows makes sure the checks see the file's contents.
    ASSERT_TRUE(deal.SerializeDiagnosisParams(FALSE));
    g_analysisSetup = analysissetup();
    ASSERT_TRUE(deal.SerializeDiagnosisParams(TRUE));
    const analysissetup& s = g_analysisSetup;
    EXPECT_EQ(s.diagnosisStandard, 2014);
    EXPECT_EQ(s.dciOption, 1);
    EXPECT_EQ(s.uesNormalRange, "46-81");
    EXPECT_EQ(s.lesNormalRange, "15-45");
    EXPECT_EQ(s.paradoxicalPercent, "20");
    EXPECT_EQ(s.colonBaseline, "10");
    EXPECT_TRUE(s.showNormSource);
    EXPECT_FLOAT_EQ(g_irpUpperLimit, 15.0f);

    // Settings made in this run are not replaced when the file has gone.
    DeleteFile(Path("Diasetup0001.1"));
    // Here the standard is already set, unlike on the first start, so the failed read must leave
    // these values instead of loading the defaults again.
    g_analysisSetup.diagnosisStandard = 2022;
    g_analysisSetup.uesNormalRange = "1-2";
    boxes.Allow(1);
    EXPECT_FALSE(deal.SerializeDiagnosisParams(TRUE));
    boxes.Take();
    EXPECT_EQ(g_analysisSetup.diagnosisStandard, 2022);
    EXPECT_EQ(g_analysisSetup.uesNormalRange, "1-2");
}

TEST_F(SettingsFiles, GeneralFileOfTwoBytesKeepsTheNewerFlagsAndIsWrittenWithFour)
{
    // The length is given explicitly because such strings may hold zero bytes, at which a plain
    // character pointer would end. A two-byte file sets the first two flags and leaves the others
    // as they are.
    WriteBytes("GeneralRHM0001.0", std::string("\x01\x01", 2));
    g_analysisMarksOption = g_mouseTrackLine = false;
    g_showTemperatureLine = true;
    g_drawTemperatureLine = false;
    g_showMarkWindow = true;
    ASSERT_TRUE(deal.SerializeGeneralParams(TRUE));
    EXPECT_TRUE(g_analysisMarksOption);
    EXPECT_TRUE(g_mouseTrackLine);
    EXPECT_TRUE(g_showTemperatureLine);
    EXPECT_FALSE(g_drawTemperatureLine);
    EXPECT_TRUE(g_showMarkWindow);

    g_mouseTrackLine = false;
    ASSERT_TRUE(deal.SerializeGeneralParams(FALSE));
    EXPECT_EQ(Bytes("GeneralRHM0001.0"), std::string("\x01\x00\x01\x01", 4));
    // Writing also brings the drawing flag into line with the shown flag; it was false until this
    // call.
    EXPECT_TRUE(g_drawTemperatureLine);

    // With three bytes the temperature line is read as well and the drawing flag follows it, while
    // the mark window keeps its value.
    WriteBytes("GeneralRHM0001.0", std::string("\x00\x00\x00", 3));
    ASSERT_TRUE(deal.SerializeGeneralParams(TRUE));
    EXPECT_FALSE(g_showTemperatureLine);
    EXPECT_FALSE(g_drawTemperatureLine);
    EXPECT_TRUE(g_showMarkWindow);
    EXPECT_TRUE(boxes.Take().empty());
}

TEST_F(SettingsFiles, IsoBarAndSwitchFilesRoundTripByteForByte)
{
    g_dciColor = RGB(1, 2, 3);
    g_showIsobar30 = 1;
    g_showIsobar20 = 0;
    ASSERT_TRUE(deal.SerializeIsoBarParams(FALSE));
    // Three little-endian values of four bytes each: RGB(1, 2, 3) is stored as 01 02 03 00, then
    // the switch for 30 as 1 and the switch for 20 as 0.
    EXPECT_EQ(Bytes("IsoBarRHM0001.0"), std::string("\x01\x02\x03\x00\x01\x00\x00\x00\x00\x00\x00\x00", 12));
    g_dciColor = 0;
    // 5 is neither of the stored switch values, so a switch that was not read would show.
    g_showIsobar30 = 5;
    g_showIsobar20 = 5;
    ASSERT_TRUE(deal.SerializeIsoBarParams(TRUE));
    EXPECT_EQ(g_dciColor, RGB(1, 2, 3));
    EXPECT_EQ(g_showIsobar30, 1);
    EXPECT_EQ(g_showIsobar20, 0);

    g_hisSetup.hisMode = 1;
    g_catheterScanSetup.scanMode = 1;
    ASSERT_TRUE(deal.SerializeHisSettings(FALSE));
    ASSERT_TRUE(deal.SerializeCatheterScanSettings(FALSE));
    EXPECT_EQ(Bytes("QorHISSetup.0"), std::string("\x01", 1));
    EXPECT_EQ(Bytes("QorCatheterScanSetup.0"), std::string("\x01", 1));
    g_hisSetup.hisMode = 0;
    g_catheterScanSetup.scanMode = 0;
    ASSERT_TRUE(deal.SerializeHisSettings(TRUE));
    ASSERT_TRUE(deal.SerializeCatheterScanSettings(TRUE));
    EXPECT_EQ(g_hisSetup.hisMode, 1);
    EXPECT_EQ(g_catheterScanSetup.scanMode, 1);
    EXPECT_TRUE(boxes.Take().empty());
}

TEST_F(SettingsFiles, TruncatedIsoBarFileFailsWithTheArchiveMessage)
{
    // Eight bytes hold the colour and the first switch; the second switch is missing.
    WriteBytes("IsoBarRHM0001.0", std::string("\x01\x02\x03\x00\x01\x00\x00\x00", 8));
    g_showIsobar20 = 7;
    boxes.Allow(1);
    EXPECT_FALSE(deal.SerializeIsoBarParams(TRUE));
    EXPECT_EQ(boxes.Take().size(), 1u);
    // What was read before the end of the file stays applied and is not rolled back: the first
    // switch becomes 1, the second keeps its 7.
    EXPECT_EQ(g_showIsobar30, 1);
    EXPECT_EQ(g_showIsobar20, 7);
}

TEST_F(SettingsFiles, AnalysisFileHoldsTheChannelMethodSeventh)
{
    deal.SetDefaultAnalysisParams();
    const analysissetup& s = g_analysisSetup;
    const int defaults[] = {s.baselinePercent, s.baselineWindow, s.peakStartPercent, s.peakEndPercent,
                            s.minAmplitude,    s.waveDuration,   s.maxChannelMethod, s.wetSwallow5ml,
                            s.wetSwallow15ml,  s.solidSwallow,   s.gelSwallow};
    const int expected[] = {20, 20, 20, 20, 20, 9, 1, 1, 0, 0, 0};
    for (int k = 0; k < 11; ++k)
        EXPECT_EQ(defaults[k], expected[k]) << k;

    // 6 and 7 occur nowhere among the defaults, so their places in the file can be recognised.
    g_analysisSetup.maxChannelMethod = 7;
    g_analysisSetup.waveDuration = 6;
    ASSERT_TRUE(deal.SerializeAnalysisParams(FALSE));
    const std::string bytes = Bytes("AnalysisParaRHM0001.0");
    // Eleven integers of four bytes make 44. The low byte of the sixth is at offset 20 and that of
    // the seventh at offset 24, so the wave duration comes before the channel method.
    ASSERT_EQ(bytes.size(), 44u);
    EXPECT_EQ(bytes[5 * 4], 6);
    EXPECT_EQ(bytes[6 * 4], 7);

    g_analysisSetup = analysissetup();
    ASSERT_TRUE(deal.SerializeAnalysisParams(TRUE));
    EXPECT_EQ(g_analysisSetup.maxChannelMethod, 7);
    EXPECT_EQ(g_analysisSetup.waveDuration, 6);
    EXPECT_EQ(g_analysisSetup.baselinePercent, 20);
}

TEST_F(SettingsFiles, DiagnosisVersion101ReadsTheDciOptionAndReportModeZero)
{
    WriteArchive("Diasetup0001.1", [](CArchive& ar) {
        ar << CString("V1.0.1");
        WriteNineTexts(ar);
        ar << 2014 << 2;
    });
    // Values set beforehand show what this version does with items its file lacks: the report mode
    // is forced to 0, the age mode and a colonic text that is already filled stay, and the other
    // colonic texts get their defaults.
    g_analysisSetup.reportMode = 2;
    g_analysisSetup.ageMode = 3;
    g_analysisSetup.lapcSpeed = "8";
    ASSERT_TRUE(deal.SerializeDiagnosisParams(TRUE));
    const analysissetup& s = g_analysisSetup;
    EXPECT_EQ(s.uesNormalRange, "46-81");
    EXPECT_EQ(s.lesNormalRange, "15-45");
    EXPECT_EQ(s.paradoxicalPercent, "20");
    EXPECT_EQ(s.diagnosisStandard, 2014);
    EXPECT_EQ(s.dciOption, 2);
    EXPECT_EQ(s.reportMode, 0);
    EXPECT_EQ(s.ageMode, 3);
    EXPECT_EQ(s.hapcChannels, "6");
    EXPECT_EQ(s.hapcDistance, "30");
    EXPECT_EQ(s.lapcChannels, "6");
    EXPECT_EQ(s.lapcSpeed, "8");
    EXPECT_EQ(s.colonBaseline, "10");
    EXPECT_TRUE(boxes.Take().empty());
}

TEST_F(SettingsFiles, DiagnosisVersionsBeforeTheDciOptionReadTextsAndStandardOnly)
{
    for (const char* version : {"", "V1.0.0"}) {
        WriteArchive("Diasetup0001.1", [version](CArchive& ar) {
            ar << CString(version);
            WriteNineTexts(ar);
            // The 3 stands where later versions hold the DCI option. These versions must not read
            // it, so the option stays at 1.
            ar << 2012 << 3;
        });
        g_analysisSetup.dciOption = 1;
        g_analysisSetup.reportMode = 2;
        ASSERT_TRUE(deal.SerializeDiagnosisParams(TRUE)) << version;
        EXPECT_EQ(g_analysisSetup.diagnosisStandard, 2012);
        EXPECT_EQ(g_analysisSetup.dciOption, 1) << version;
        EXPECT_EQ(g_analysisSetup.reportMode, 0) << version;
    }
}

TEST_F(SettingsFiles, AcquisitionFileOfTenItemsStopsAtTheStandard)
{
    g_analysisSetup.diagnosisStandard = 2022;
    g_analysisSetup.dciOption = 1;
    // Writing with 2022 sets the limits to 13 and 4.6, which gives the failed read below something
    // recognisable to leave alone.
    ASSERT_TRUE(deal.SerializeDiagnosisParams(FALSE));
    ASSERT_FLOAT_EQ(g_irpUpperLimit, 13.0f);

    // The version and nine texts make ten items, and the file ends where the standard should
    // follow.
    WriteArchive("Diasetup0001.1", [](CArchive& ar) {
        ar << CString("Version 1.0.1.5");
        for (const char* text : {"50-90", "10-40", "1", "2", "3", "4", "5", "6", "7"})
            ar << CString(text);
    });
    boxes.Allow(1);
    EXPECT_FALSE(deal.SerializeDiagnosisParams(TRUE));
    EXPECT_EQ(boxes.Take().size(), 1u);
    // The texts read before the end are kept, whereas the standard, the DCI option and both limits
    // stay as they were.
    EXPECT_EQ(g_analysisSetup.uesNormalRange, "50-90");
    EXPECT_EQ(g_analysisSetup.paradoxicalPercent, "7");
    EXPECT_EQ(g_analysisSetup.diagnosisStandard, 2022);
    EXPECT_EQ(g_analysisSetup.dciOption, 1);
    EXPECT_FLOAT_EQ(g_irpUpperLimit, 13.0f);
    EXPECT_FLOAT_EQ(g_distalLatencyLimit, 4.6f);
}

TEST_F(SettingsFiles, CurrentDiagnosisFileRoundTripsAndFillsEmptyColonicTexts)
{
    // A reference to the global, so the assignment of a fresh analysissetup further down resets
    // the shared settings themselves.
    analysissetup& s = g_analysisSetup;
    s.uesNormalRange = "46-81";
    s.lesNormalRange = "15-45";
    s.diagnosisStandard = 2022;
    s.dciOption = 3;
    s.reportMode = 2;
    s.ageMode = 1;
    s.showNormSource = true;
    ASSERT_TRUE(deal.SerializeDiagnosisParams(FALSE));
    // The archive stores a short text as a length byte and its characters: 6 and then "V1.0.6",
    // seven bytes in all.
    EXPECT_EQ(Bytes("Diasetup0001.1").substr(0, 7), std::string("\x06V1.0.6"));

    s = analysissetup();
    ASSERT_TRUE(deal.SerializeDiagnosisParams(TRUE));
    EXPECT_EQ(s.uesNormalRange, "46-81");
    EXPECT_EQ(s.lesNormalRange, "15-45");
    EXPECT_EQ(s.dciOption, 3);
    EXPECT_EQ(s.reportMode, 2);
    EXPECT_EQ(s.ageMode, 1);
    EXPECT_TRUE(s.showNormSource);
    // The test never sets these five, so they went into the file empty and the read fills in their
    // defaults.
    const CString colonic[] = {s.hapcChannels, s.hapcDistance, s.lapcChannels, s.lapcSpeed, s.colonBaseline};
    const char* defaults[] = {"6", "30", "6", "5", "10"};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(colonic[k], defaults[k]) << k;
}

TEST_F(SettingsFiles, StandardSetsTheNormalLimits)
{
    struct Case { int standard; float irp; float latency; };
    // 1999 stands for a standard the code does not know; it gets the same limits as 2012 and 2014.
    const Case cases[] = {{2022, 13.0f, 4.6f}, {2012, 15.0f, 4.5f}, {2014, 15.0f, 4.5f}, {1999, 15.0f, 4.5f}};
    for (const Case& c : cases) {
        g_analysisSetup.diagnosisStandard = c.standard;
        // Zeroed before the write and again before the read, which proves that each of the two
        // calls sets the limits by itself.
        g_irpUpperLimit = g_distalLatencyLimit = 0;
        ASSERT_TRUE(deal.SerializeDiagnosisParams(FALSE));
        EXPECT_FLOAT_EQ(g_irpUpperLimit, c.irp) << c.standard;
        EXPECT_FLOAT_EQ(g_distalLatencyLimit, c.latency) << c.standard;
        g_irpUpperLimit = g_distalLatencyLimit = 0;
        ASSERT_TRUE(deal.SerializeDiagnosisParams(TRUE));
        EXPECT_FLOAT_EQ(g_irpUpperLimit, c.irp) << c.standard;
        EXPECT_FLOAT_EQ(g_distalLatencyLimit, c.latency) << c.standard;
    }
}

TEST_F(SettingsFiles, ShorterDiagnosisFileReplacesALongerOneWhole)
{
    g_analysisSetup.uesNormalRange = CString('x', 300);
    ASSERT_TRUE(deal.SerializeDiagnosisParams(FALSE));
    const size_t longer = Bytes("Diasetup0001.1").size();
    g_analysisSetup.uesNormalRange = "46-81";
    ASSERT_TRUE(deal.SerializeDiagnosisParams(FALSE));
    // The two texts alone differ by 300 - 5 = 295 characters, so the new file must be more than
    // 290 bytes shorter. A tail left over from the longer file would fail this check.
    EXPECT_LT(Bytes("Diasetup0001.1").size(), longer - 290);
    g_analysisSetup = analysissetup();
    ASSERT_TRUE(deal.SerializeDiagnosisParams(TRUE));
    EXPECT_EQ(g_analysisSetup.uesNormalRange, "46-81");
}
