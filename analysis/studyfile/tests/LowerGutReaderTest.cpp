/*
 * Tests how anorectal and colonic studies are read, from files made in two ways: saved by the
 * program's own writers, or built byte by byte by lowergutfile for versions and layouts chosen by
 * the test. Load puts the file through the loader, which fills the global study model, and the
 * tests compare that model with copies or literals. Since saving and loading share those globals,
 * a test copies what it wants to compare before loading and clears or changes values that must be
 * seen to come from the file. Message boxes are scripted, so an answer has to be queued before
 * each one expected.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/studyfile/AnalysisSetupRecord.h"
#include "analysis/studyfile/StudyFileLoader.h"
#include "analysis/studyfile/StudyFileSaver.h"
#include "analysis/studyfile/StudyFileWriter.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyfile/StudySectionWriter.h"
#include "analysis/studyfile/StudyTypeSectionWriter.h"
#include "analysis/studyfile/tests/LowerGutFixtures.h"
#include "analysis/studyfile/tests/StartValuesGuard.h"
#include "platform/ui/UiScript.h"
#include "platform/ui/WinDefs.h"

namespace {

class LowerGutReaderTest : public ::testing::Test {
protected:
    // The handler does nothing, so a script failure does not stop the test at once; TearDown
    // checks the collected failures instead.
    void SetUp() override {
        UiScript::Begin();
        UiScript::SetFailureHandler([](const CString&) {});
        g_catheterModel.Empty();
        // The expert-diagnosis settings the lower-gut readers and writers take.
        g_analysisSetup = analysissetup();
        g_analysisSetup.colonBaseline = "10";
    }
    void TearDown() override {
        EXPECT_TRUE(UiScript::Failures().empty());
        UiScript::End();
        ReleaseStudyArrays();
        // Both record arrays are globals that ReleaseStudyArrays is not relied on to reset, and
        // old windows or flags would leak into the next test.
        for (CANOProperty& r : g_anoResults)
            r = CANOProperty();
        for (CCOLProperty& r : g_colResults)
            r = CCOLProperty();
    }

    // Saves the whole study. The one queued answer is used up by the save's own message, so a
    // message expected from a later load needs its own.
    void Save(const char* path) {
        UiScript::AnswerMessageBox(IDOK);
        m_saver.WriteStudyFile(path, 0, g_sampleCount, 0, g_impedanceSampleCount, "保存数据");
    }

    // With a file description the file is built and written first; without one, the bytes already
    // on disk are read. The extension is passed on apart from the path and must suit the study
    // type. Returns the loader's result, 1 for a study taken in and 0 for a refused one.
    int Load(const char* path, const char* extension, const lowergutfile* file = nullptr) {
        if (file)
            WriteFileBytes(path, file->Build());
        ReleaseStudyArrays();
        return m_loader.LoadStudyFile(path, extension, 0);
    }

    StartValuesGuard m_startValues;
    CStudyFileLoader m_loader;
    CStudyFileSaver m_saver;
};

} // namespace

TEST_F(LowerGutReaderTest, AnorectalStudyWrittenBySaveLoadsBackEqual) {
    SetUpLowerGutStudy("肛直肠测压", 8, 300);
    g_perfusionType = "固态";
    g_impedanceChannelCount = 2;  // stored with the spacing float every writer puts there
    g_impedanceSpacing = 2.0f;
    g_impedanceSensorSpacing.assign(2, 1.5f);
    g_impedanceSampleCount = 300;
    g_impedanceSeries.assign(2, std::vector<float>(300, 812.5f));
    g_solidTempCoef[7] = -2.5f;
    m_saver.m_viewTop = 12, m_saver.m_viewBottom = 480;
    Save("round.hano");
    // Copies, since Load empties and refills the globals they are taken from.
    const std::vector<std::vector<int>> samples = g_pressureData;
    const std::vector<markitem> marks = g_marks;
    // Records, edge and coefficient are cleared after saving, so the values checked below can only
    // come from the file.
    for (CANOProperty& r : g_anoResults)
        r = CANOProperty();
    g_lesUpperEdge = 0;
    g_solidTempCoef[7] = 0;
    g_catheterModel = "KT7702-02-3D";  // chosen in the main window; the study is not 3-D

    ASSERT_EQ(Load("round.hano", "hano"), 1);
    EXPECT_TRUE(UiScript::MessageBoxes().size() == 1);  // the save's own message
    EXPECT_EQ(g_studyLoaded, 1);
    EXPECT_EQ(g_testType, "肛直肠测压");
    EXPECT_EQ(g_fileVersion, "Version 2.0.1.0");
    EXPECT_EQ(g_catheterModel, "");
    EXPECT_EQ(g_perfusionType, "固态");
    EXPECT_EQ(g_pressureData, samples);
    EXPECT_EQ(g_pressureVectors, samples);  // no smoothing for these types
    EXPECT_EQ(m_loader.m_channelCount, 8);
    EXPECT_EQ(g_impedanceChannelCount, 2);
    EXPECT_FLOAT_EQ(g_impedanceSpacing, 2.0f);
    // Two impedance channels are stored and read, yet the flag stays false for this type.
    EXPECT_FALSE(g_hasImpedance);
    EXPECT_FLOAT_EQ(g_solidTempCoef[7], -2.5f);
    EXPECT_FLOAT_EQ(g_lesUpperEdge, 3.5f);
    EXPECT_TRUE(g_landmarkLinesValid);
    EXPECT_EQ(g_landmarkViewBottom, 480);
    ASSERT_EQ(g_marks.size(), marks.size());
    for (size_t i = 0; i < marks.size(); ++i) {
        EXPECT_EQ(g_marks[i].m_sample, marks[i].m_sample);
        EXPECT_EQ(g_marks[i].m_volume, 40);
        EXPECT_EQ(g_marks[i].m_valueKind, 10);
        EXPECT_EQ(g_marks[i].m_text, "备注");
        EXPECT_EQ(g_marks[i].m_annotations.back().m_kind, marks[i].m_annotations.back().m_kind);
        const CANOProperty& r = g_anoResults[i];
        // The kinds alone would give other windows, 200 for "Rest Pressure" against the 100 stored
        // here, so this shows that the analysis block overrides them.
        EXPECT_EQ(r.m_windowLength, 100 + (int)i) << i;  // the analysis block's values
        EXPECT_EQ(r.m_windowStart, 10 + (int)i) << i;
        EXPECT_EQ(r.m_included, i != 1) << i;
        EXPECT_EQ(r.m_reviewed, i == 2) << i;
        EXPECT_EQ(r.m_excluded, i == 2 ? 1 : 0) << i;
        EXPECT_EQ(r.m_kind, marks[i].m_annotations.back().m_kind);
    }
}

// A colonic sample is saved less the baseline and gets the current baseline added on loading.
// Sensor 3 at sample 7 is 3002: saved with 10 it becomes 2992, which a load with baseline 0 shows
// as it is and a load with 10 turns back into 3002.
TEST_F(LowerGutReaderTest, ColonicSamplesAreStoredBelowTheBaseline) {
    SetUpLowerGutStudy("结肠测压", 20, 50);
    g_perfusionType = "液态";
    g_colResults[4].m_included = false;
    // A blank and a plus sign in front of the number must not spoil its reading as 10.
    g_analysisSetup.colonBaseline = " +10";
    Save("colon.hcol");
    const std::vector<std::vector<int>> samples = g_pressureData;

    g_analysisSetup.colonBaseline = "0";
    ASSERT_EQ(Load("colon.hcol", "hcol"), 1);
    EXPECT_EQ(g_pressureData[3][7], samples[3][7] - 10);
    EXPECT_EQ(g_perfusionType, "固态");  // 20 channels, whatever the stored text says

    g_analysisSetup.colonBaseline = "10";
    ASSERT_EQ(Load("colon.hcol", "hcol"), 1);
    EXPECT_EQ(g_pressureData, samples);
    EXPECT_EQ(g_marks.size(), 5u);
    EXPECT_EQ(g_colResults[3].m_windowLength, 103);
    EXPECT_FALSE(g_colResults[4].m_included);
    EXPECT_TRUE(g_colResults[2].m_reviewed);
    EXPECT_EQ(g_markLimit, 1000);

    // A colonic block tagged as an anorectal one reads the same.
    std::string bytes = ReadFileBytes("colon.hcol");
    // The tag is searched for together with its length prefix, so replacing it by the longer
    // anorectal tag keeps the prefix right and the rest of the file in step.
    const std::string colonTag = Bytes().Text("结肠分析参数").str();
    ASSERT_NE(bytes.find(colonTag), std::string::npos);
    bytes.replace(bytes.find(colonTag), colonTag.size(), Bytes().Text("肛直肠分析参数").str());
    WriteFileBytes("retagged.hcol", bytes);
    // Zeroed so that the 103 must come from the retagged block.
    g_colResults[3].m_windowLength = 0;
    ASSERT_EQ(Load("retagged.hcol", "hcol"), 1);
    EXPECT_EQ(g_colResults[3].m_windowLength, 103);

    SetUpLowerGutStudy("结肠测压", 24, 50);
    // Text that is no number must act alike in saving and loading, so the samples come back equal.
    // The 24 channels read as 液态, where 20 gave 固态.
    g_analysisSetup.colonBaseline = "abc";
    Save("plain.hcol");
    const std::vector<std::vector<int>> plain = g_pressureData;
    g_analysisSetup.colonBaseline = "abc";
    ASSERT_EQ(Load("plain.hcol", "hcol"), 1);
    EXPECT_EQ(g_pressureData, plain);
    EXPECT_EQ(g_perfusionType, "液态");
}

TEST_F(LowerGutReaderTest, MarkKindsGiveTheirWindows) {
    lowergutfile file;
    file.marks = {{20, "Rest Pressure"}, {40, "Cough strong"}, {60, "cough"}, {80, "Long Contraction"}, {100, "Squeeze"}};
    // Without an analysis block the window follows the kind. "Cough strong" gets 60 but "cough"
    // 400, so the capital matters and further text does not; "cough" gets the same 400 as
    // "Squeeze".
    const int anorectal[] = {200, 60, 400, 600, 400};
    ASSERT_EQ(Load("kinds.hano", "hano", &file), 1);
    for (int i = 0; i < 5; ++i) {
        // The window starts at the mark's own sample: 20, 40, 60, 80 and 100.
        EXPECT_EQ(g_anoResults[i].m_windowLength, anorectal[i]) << i;
        EXPECT_EQ(g_anoResults[i].m_windowStart, 20 * (i + 1)) << i;
    }
    file.examCode = 601;
    ASSERT_EQ(Load("kinds.hcol", "hcol", &file), 1);
    // The same "Long Contraction" mark has 600 in an anorectal study and 400 in a colonic one.
    EXPECT_EQ(g_colResults[3].m_windowLength, 400);
    EXPECT_EQ(g_colResults[1].m_kind, "Cough strong");
    EXPECT_TRUE(UiScript::MessageBoxes().empty());
}

TEST_F(LowerGutReaderTest, FlagsBehindTheMarksFollowTheVersion) {
    // One file version with what it stores behind each mark, and what records 0 and 1 must then
    // hold.
    struct Case {
        const char* version;
        bool flag, excluded;
        int ageMode;
        bool included1;      // record 1 (stored false when the file holds the flag)
        int rairExcluded;    // record 0, a "RAIR" mark stored with 0 excluded
        int rairLikeExcluded;  // record 1, a "RAIR2" mark
    };
    const Case cases[] = {
        {"Version 1.0.0.6", false, false, 3, true, 1, 0},
        {"Version 1.0.0.5", true, false, 3, false, 1, 0},
        {"Version 2.0.0.6", true, false, 3, false, 1, 0},
        {"Version 2.0.0.6", true, false, 1, false, 0, 0},
        {"Version 2.0.0.7", true, true, 3, false, 0, 0},
    };
    for (const Case& c : cases) {
        lowergutfile file;
        file.version = c.version;
        file.markFlag = c.flag;
        file.markExcluded = c.excluded;
        file.marks = {{20, "RAIR", true, 0}, {40, "RAIR2", false, 0}};
        // From this version on the reader expects more before the trailer: six floats, a bool and
        // two ints, then 13 x 4 x 4 = 208 bytes, then the analysis tag. Leaving a part out would
        // shift what follows, and the trailer would not be found.
        if (VersionAtLeast(c.version, "Version 2.0.0.5"))
            file.afterMarks = Bytes().Float(0).Float(0).Float(0).Float(0).Float(2).Float(1).Bool(false).Int(0).Int(0).str() +
                              std::string(13 * 4 * 4, '\0') + Bytes().Text("ANALYSIS MARK").str();
        g_analysisSetup.ageMode = c.ageMode;
        ASSERT_EQ(Load("flags.hano", "hano", &file), 1) << c.version;
        EXPECT_EQ(g_anoResults[1].m_included, c.included1) << c.version;
        EXPECT_EQ(g_anoResults[0].m_excluded, c.rairExcluded) << c.version << c.ageMode;
        EXPECT_EQ(g_anoResults[1].m_excluded, c.rairLikeExcluded) << c.version;
    }
    EXPECT_TRUE(UiScript::MessageBoxes().empty());
}

TEST_F(LowerGutReaderTest, OlderFilesTakeThePerfusionFromTheChannelCount) {
    struct Case { int channels; const char* model; const char* perfusion; };
    const Case cases[] = {{12, "", "固态"}, {36, "", "固态"}, {24, "", "液态"}, {8, "KT3105", "液态"}, {8, "", "固态"}};
    for (const Case& c : cases) {
        lowergutfile file;
        file.version = "Version 1.0.0.2";
        file.channels = c.channels;
        // Mark text, other data, operation time and catheter depths are left out, as this old
        // version is read without them.
        file.markText = false;
        file.otherData = file.operationTime = false;
        file.catheterDeep = false;
        file.marks = {{20, "Squeeze"}};
        g_catheterModel = c.model;
        ASSERT_EQ(Load("old.hano", "hano", &file), 1) << c.channels;
        EXPECT_EQ(g_perfusionType, c.perfusion) << c.channels << c.model;
        EXPECT_EQ(g_marks.size(), 1u);
    }
    lowergutfile stored;
    stored.version = "Version 1.0.0.3";
    stored.channels = 36;
    stored.perfusion = "液态";
    ASSERT_EQ(Load("stored.hano", "hano", &stored), 1);
    EXPECT_EQ(g_perfusionType, "液态");
}

TEST_F(LowerGutReaderTest, TemperatureCountOfTwoOrLessIsFollowedByTheSampleCount) {
    lowergutfile file;
    file.version = "Version 1.0.1.0";
    file.temperatureSensors = 1;
    // The first int is 1, not above 2, so the next int, 3, is the number of samples.
    file.temperature = {1, 3, 0x42000000, 0x42040000, 0x42080000};  // 32, 33, 34 as floats
    ASSERT_EQ(Load("temp.hano", "hano", &file), 1);
    EXPECT_EQ(g_temperatureSampleCount, 3);
    ASSERT_EQ(g_catheterTemperature.size(), 3u);
    EXPECT_FLOAT_EQ(g_catheterTemperature[2], 34.0f);

    // Here the first int is 3, above 2, so it is itself the number of samples and the values
    // follow at once.
    file.temperature = {3, 0x42000000, 0x42040000, 0x42080000};
    ASSERT_EQ(Load("temp.hano", "hano", &file), 1);
    EXPECT_EQ(g_temperatureSampleCount, 3);
    EXPECT_FLOAT_EQ(g_catheterTemperature[0], 32.0f);
}

TEST_F(LowerGutReaderTest, AcquisitionFileWithSolidCalibrationEndsAtItsTrailer) {
    lowergutfile file;
    file.channels = 36;
    file.perfusion = "固态";
    file.marks = {{20, "Squeeze"}};
    Bytes solid;
    solid.Text("SOLID CATHETER INFORMATION").Float(1).Float(2).Float(3).Float(4);
    // Each channel has three floats, and the first is its zero offset: 600 + 35 = 635 for the last
    // channel. The gain checked below is the third of the four floats in front.
    for (int i = 0; i < 36; ++i)
        solid.Float(600.0f + i).Float(-1).Float(1);
    file.afterMarks = solid.str();
    ASSERT_EQ(Load("solid.hano", "hano", &file), 1);
    EXPECT_FLOAT_EQ(g_zeroOffsets[35], 635.0f);
    EXPECT_FLOAT_EQ(g_catheterGain, 3.0f);
    // The depth comes from the first pair of the CATHETER DEEP block, an int 1 with the float 6.
    EXPECT_FLOAT_EQ(g_catheterDepth, 6.0f);
    EXPECT_EQ(g_pressureData[35][0], file.Sample(35, 0));
    EXPECT_EQ((int)g_otherSeries.size(), 4);
    EXPECT_TRUE(UiScript::MessageBoxes().empty());
}

TEST_F(LowerGutReaderTest, MarksBeyondTheLimitAreSkippedAndTheRestReads) {
    SetUpLowerGutStudy("肛直肠测压", 4, 4000);
    // 96 copies of the last mark, 30 samples apart, end at 160 + 96 x 30 = 3040, inside the 4000
    // samples, so none is lost to the saved range. The annotation's sample is moved along with the
    // mark.
    while (g_marks.size() < 101) {
        markitem mark = g_marks.back();
        mark.m_sample += 30;
        mark.m_annotations.back().m_sample = mark.m_sample;
        g_marks.push_back(mark);
    }
    // Record 99 belongs to the last mark kept. It and the edge stand behind the marks in the file,
    // so they read rightly only if the bytes of mark 101 are passed over and not left unread.
    g_anoResults[99].m_windowLength = 77;
    Save("many.hano");
    g_anoResults[99].m_windowLength = 0;
    g_lesUpperEdge = 0;
    UiScript::AnswerMessageBox(IDOK);
    ASSERT_EQ(Load("many.hano", "hano"), 1);
    EXPECT_EQ(ShownTexts().back(), "标记超过规定上限100，上限部分标记将无法显示");
    EXPECT_EQ(g_marks.size(), 100u);
    EXPECT_EQ(g_anoResults[99].m_windowLength, 77);
    EXPECT_FLOAT_EQ(g_lesUpperEdge, 3.5f);

    SetUpLowerGutStudy("结肠测压", 4, 40000);
    // 996 copies end at 160 + 996 x 30 = 30040, which is why this study needs 40000 samples.
    while (g_marks.size() < 1001) {
        markitem mark = g_marks.back();
        mark.m_sample += 30;
        g_marks.push_back(mark);
    }
    Save("many.hcol");
    UiScript::AnswerMessageBox(IDOK);
    ASSERT_EQ(Load("many.hcol", "hcol"), 1);
    EXPECT_EQ(ShownTexts().back(), "标记超过规定上限1000，上限部分标记将无法显示");
    EXPECT_EQ(g_marks.size(), 1000u);
    UiScript::AnswerMessageBox(IDOK);
    ASSERT_EQ(Load("many.hano", "hano"), 1);
    EXPECT_EQ(ShownTexts().back(), "标记超过规定上限100，上限部分标记将无法显示");  // the limit follows the type again
    EXPECT_EQ(g_markLimit, 100);
}

TEST_F(LowerGutReaderTest, FailuresShowTheirMessages) {
    SetUpLowerGutStudy("肛直肠测压", 4, 100);
    Save("good.hano");
    const std::string good = ReadFileBytes("good.hano");
    std::string badTag = good;
    // Tags are overwritten at equal length, so their length prefix stays true and only the text
    // comparison can fail.
    badTag.replace(badTag.find("CATHETER INFORMATION"), 8, "CATHETEX");
    std::string badTrailer = good;
    badTrailer.replace(badTrailer.rfind("VELCORA SAVE FINISH"), 7, "VELCORX");
    std::string badCount = good;
    // The count follows the 25 letters of the tag, lowest byte first. Setting its fourth byte to
    // 0x7F turns 100 into more than two billion samples.
    badCount[badCount.find("PRESSURE DATA INFORMATION") + 25 + 3] = 0x7F;
    std::string badChannels = good;
    // Behind the 21 letters of the tag come three bytes for the text "20", its length and two
    // digits; the last + 3 is the top byte of N.
    badChannels[badChannels.find("FILE DATA INFORMATION") + 21 + 3 + 3] = 0x7F;  // N far beyond any amplifier
    std::string emptyImpedance = good;  // no impedance channel, yet a billion samples
    // The four bytes are 0x40000000, 1073741824 samples. With no channel they take up no room in
    // the file, so the count has to be refused by itself.
    emptyImpedance.replace(emptyImpedance.find("IMPEDANCE DATA INFORMATION") + 26, 4, std::string("\0\0\0\x40", 4));
    // 60 bytes from the start of the tag is 27 of tag, 4 of count and 29 of the first mark, so the
    // file ends inside that mark.
    const std::string early = good.substr(0, good.find("EVENT OPERATION INFORMATION") + 60);
    struct Case { const char* name; std::string bytes; const char* text; int result; };
    // An end behind the samples is accepted: the load returns 1 without a message. An end before
    // them is a format error, as are counts the file cannot hold, while a wrong tag is named in
    // its own message.
    const Case cases[] = {
        {"tag", badTag, "CATHETER INFORMATION ERROR", 0},
        {"trailer", badTrailer, "VELCORA SAVE FINISH ERROR", 0},
        {"count", badCount, "文件格式错误", 0},
        {"channels", badChannels, "文件格式错误", 0},
        {"empty impedance block", emptyImpedance, "文件格式错误", 0},
        {"early end", early, nullptr, 1},
        {"before the samples", good.substr(0, 40), "文件格式错误", 0},
    };
    for (const Case& c : cases) {
        WriteFileBytes("bad.hano", c.bytes);
        const size_t before = UiScript::MessageBoxes().size();
        if (c.text)
            UiScript::AnswerMessageBox(IDOK);
        EXPECT_EQ(Load("bad.hano", "hano"), c.result) << c.name;
        // Exactly one message for a refused file, and none for the one cut short.
        ASSERT_EQ(UiScript::MessageBoxes().size(), before + (c.text ? 1 : 0)) << c.name;
        if (c.text) {
            EXPECT_EQ(UiScript::MessageBoxes().back().text, c.text) << c.name;
        }
    }
    UiScript::AnswerMessageBox(IDOK);
    EXPECT_EQ(m_loader.LoadStudyFile("", "hcol", 0), 0);
    EXPECT_EQ(ShownTexts().back(), "数据路径不存在");
}

TEST_F(LowerGutReaderTest, VersionOneZeroZeroFiveKeepsItsLandmarks) {
    SetUpLowerGutStudy("结肠测压", 4, 60);
    g_colResults[1].m_included = false;
    {
        // Puts an older version together from the section writers, in the order the reader takes
        // them: common sections, type sections, trailer. The last argument, 10, equals the
        // baseline set in SetUp, and the samples come back equal. Close comes before the load, so
        // the file is complete when it is read.
        CStudyFileWriter writer("older.hcol", "Version 1.0.0.5");
        writer.Sections().WriteCommonSections(0, g_sampleCount, 0, 0, 10);
        CStudyTypeSectionWriter(writer.Archive(), "Version 1.0.0.5").WriteStudyTypeSections(SavedMarkIndices(0), 0, 300, false);
        writer.Sections().WriteTrailer();
        writer.Close();
    }
    const std::vector<std::vector<int>> samples = g_pressureData;
    // Edge and flag are changed after writing, so 1.25 and false must come from the file.
    g_lesLowerEdge = 0;
    g_colResults[1].m_included = true;
    ASSERT_EQ(Load("older.hcol", "hcol"), 1);
    EXPECT_EQ(g_pressureData, samples);
    EXPECT_FLOAT_EQ(g_lesLowerEdge, 1.25f);
    EXPECT_EQ(g_landmarkViewBottom, 300);
    EXPECT_FALSE(g_colResults[1].m_included);
    // The model held 100 for this record, but no analysis block was written, so the 200 is the
    // window of a "Rest Pressure" mark.
    EXPECT_EQ(g_colResults[0].m_windowLength, 200);
    EXPECT_TRUE(UiScript::MessageBoxes().empty());
}
