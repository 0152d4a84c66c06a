/*
 * Feeds hand-made files to the importers and checks the global study, the importer's own sample
 * rows and the messages shown. A legacy .eso file replaces the global study, while a .dat file
 * adds to the importer's rows and leaves the study alone. Each test starts from a known small
 * study, so both a replacement and an unwanted change can be seen. The text table is read into an
 * object of its own.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "analysis/studyfile/StudyImporter.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyfile/TextTable.h"
#include "analysis/studyfile/tests/ScriptedStudyTest.h"
#include "analysis/studyfile/tests/StudyFixtures.h"
#include "platform/ui/UiScript.h"
#include "platform/ui/WinDefs.h"

namespace {

// A ".eso" file: banner, version, 8 header texts, n, rate, then the channels one by one.
std::string EsoFile(const std::string& banner, const std::vector<std::vector<float>>& channels, int n = -1) {
    Bytes b;
    b.Text(banner).Text("V2.3");
    for (int i = 0; i < 8; ++i)
        b.Text("h" + std::to_string(i));
    // A count given in n overrides the real one, which makes a file that claims more samples than
    // it holds; the default of -1 takes the length of the first channel.
    b.Int(n >= 0 ? n : (int)channels[0].size()).Int(10);
    for (const std::vector<float>& channel : channels)
        for (float v : channel)
            b.Float(v);
    return b.str();
}

// The first channel gets the given values, the last one -2.9 and those between 1.5, so that a
// reversed channel order shows at both ends.
std::vector<std::vector<float>> EsoChannels(const std::vector<float>& first) {
    std::vector<std::vector<float>> channels(8, std::vector<float>(first.size(), 1.5f));
    channels[0] = first;
    for (size_t s = 0; s < first.size(); ++s)
        channels[7][s] = -2.9f;
    return channels;
}

class StudyImporterTest : public ScriptedStudyTest {
protected:
    void SetUp() override {
        // The base class goes first, since the script has to be running before a test queues its
        // answers.
        ScriptedStudyTest::SetUp();
        SetUpStudy(4, 10);
    }

    CStudyImporter m_importer;
};

} // namespace

TEST_F(StudyImporterTest, EsoFileBecomesAnEightChannelStudyAtTwiceTheRate) {
    WriteFileBytes("old.eso", EsoFile("Quorvantik version 1.1.0", EsoChannels({10.7f, 20.2f, 40.9f})));
    UiScript::AnswerFileDialog("old.eso");
    ASSERT_TRUE(m_importer.ImportLegacyEsoFile(0));
    EXPECT_EQ(g_studyFilePath, "old.eso");
    EXPECT_EQ(g_fileVersion, "V2.3");
    EXPECT_EQ(g_fileTestCode, 101);
    EXPECT_EQ(g_sampleCount, 6);
    ASSERT_EQ((int)g_pressureData.size(), 8);
    // Three samples become six, interpolated a quarter step to either side of each original and
    // held at the ends: 10.7 + 0.25 * 9.5 = 13.075 gives 13, and 20.2 + 0.75 * 20.7 = 35.725 gives
    // 35. Fractions are cut off, not rounded.
    EXPECT_EQ(g_pressureData[7], (std::vector<int>{10, 13, 17, 25, 35, 40}));  // channel 0, reversed
    // Cutting goes towards zero: -2.9 becomes -2, where rounding down would give -3.
    EXPECT_EQ(g_pressureData[0], (std::vector<int>{-2, -2, -2, -2, -2, -2}));
    EXPECT_EQ(g_pressureVectors, g_pressureData);
    ASSERT_EQ(m_importer.m_studySamples.size(), 8u);
    EXPECT_EQ(m_importer.m_studySamples[7], g_pressureData[7]);
    EXPECT_EQ(m_importer.m_playbackSamples.size(), 8u);
    EXPECT_EQ(m_importer.m_channelCount, 8);
    EXPECT_EQ(g_pressureSensorCount, 8);
    EXPECT_EQ(g_recordedChannelCount, 8);
    EXPECT_EQ(g_sensorSpacing, (std::vector<float>{5, 5, 5, 2, 1, 1, 1, 3}));
    EXPECT_EQ(g_pressureSensorPositions[7], "食管体部");
    // The header texts in the file are h0 to h7, so these patient values are not taken from them.
    EXPECT_EQ(g_patientName, "TestName");
    EXPECT_EQ(g_patientComplaint, "KVT-31C");
    EXPECT_EQ(g_studyDate, "2014.08.23");
    EXPECT_EQ(g_landmarkLines[12][3].y, 0);  // emptied for the imported study
    EXPECT_FALSE(g_landmarkLinesValid);
    EXPECT_TRUE(UiScript::MessageBoxes().empty());
}

// A second banner is accepted as well. Without samples the patient data and the eight sensors are
// still set, while the importer's sample rows stay empty.
TEST_F(StudyImporterTest, EsoFileWithoutSamplesStillSetsTheStudy) {
    WriteFileBytes("empty.eso", EsoFile("VORNAKESTEL ESOPHAGEAL TECHNOLOGY", EsoChannels({})));
    ASSERT_TRUE(m_importer.ReadLegacyEsoFile("empty.eso"));
    EXPECT_EQ(g_sampleCount, 0);
    EXPECT_EQ(g_pressureSensorCount, 8);
    EXPECT_EQ(g_patientId, "1001");
    EXPECT_TRUE(m_importer.m_studySamples.empty());
}

TEST_F(StudyImporterTest, BadEsoFilesLeaveTheStudyAsItWas) {
    const std::string good = EsoFile("Quorvantik", EsoChannels({1, 2, 3}));
    struct Case { const char* name; std::string bytes; const char* message; };
    // The banner check minds upper and lower case. Cutting 3 bytes leaves a partial last float,
    // and 20 bytes end inside the second header text (11 + 5 + 3 bytes come before it). A count of
    // 0x40000000 floats is 2^32 bytes, which wraps to 0 in 32 bits. A NaN has no integer value.
    const Case cases[] = {
        {"banner", EsoFile("quorvantik version 1.1.0", EsoChannels({1, 2})),
         "这不是 TAVO 食管运动数据文件！    \n请再次检查输入数据文件"},
        {"truncated", good.substr(0, good.size() - 3), "文件格式错误"},
        {"count", EsoFile("Quorvantik", EsoChannels({1, 2, 3}), 0x40000000), "文件格式错误"},
        {"header", good.substr(0, 20), "文件格式错误"},
        {"nan", EsoFile("Quorvantik", EsoChannels({1, std::numeric_limits<float>::quiet_NaN()})), "文件格式错误"},
    };
    for (const Case& c : cases) {
        // Rebuilt for each case, so that damage done by one file cannot show up in the next.
        SetUpStudy(4, 10);
        WriteFileBytes("bad.eso", c.bytes);
        const size_t shown = UiScript::MessageBoxes().size();
        UiScript::AnswerMessageBox(IDOK);
        EXPECT_FALSE(m_importer.ReadLegacyEsoFile("bad.eso")) << c.name;
        ASSERT_EQ(UiScript::MessageBoxes().size(), shown + 1) << c.name;
        EXPECT_EQ(ShownTexts().back(), c.message) << c.name;
        EXPECT_EQ(g_sampleCount, 10) << c.name;
        EXPECT_EQ(g_pressureSensorCount, 4) << c.name;
        EXPECT_EQ(g_patientName, "张三") << c.name;
        // The last sample of the fixture, 3004, shows that the pressure rows were kept along with
        // the counts.
        EXPECT_EQ(g_pressureData[3][9], 3000 + 9 - 5) << c.name;
    }
    UiScript::AnswerFileDialog("");
    EXPECT_FALSE(m_importer.ImportLegacyEsoFile(0));
    EXPECT_FALSE(m_importer.ImportLegacyEsoFile(1));  // no data path of a selected study
}

TEST_F(StudyImporterTest, ParseIntTakesDigitsAndMinusSigns) {
    struct Case { const char* text; int value; };
    // A character adds its distance from '0' after a multiplication by ten, with no check for
    // digits: "7a" gives 70 + 49 = 119. A minus sign anywhere makes the result negative, and a
    // second one does not turn it back.
    const Case cases[] = {{"-12", -12}, {"1-2", -12}, {"", 0}, {"7a", 119}, {"--5", -5}, {"0042", 42}};
    for (const Case& c : cases)
        EXPECT_EQ(CStudyImporter::ParseInt(c.text), c.value) << c.text;
    CStudyImporter::ParseInt("99999999999999999999");  // wraps, no overflow
}

TEST_F(StudyImporterTest, DatFileAppendsTheBlankEndedColumns) {
    // The header line and the first column are skipped. In the second row two blanks count as one,
    // and the 99 is dropped because there are three channels.
    WriteFileBytes("a.dat", "time ch1 ch2 ch3\r\n0 12 -3 7 \r\n1 5  6 8 99 \r\n2 1 2 3\r\n");
    m_importer.m_channelCount = 3;
    // The 100 already in each row shows that the import appends and does not replace.
    m_importer.m_studySamples.assign(3, {100});
    UiScript::AnswerFileDialog("a.dat");
    ASSERT_TRUE(m_importer.ImportDatFile());
    EXPECT_EQ(m_importer.m_studySamples[0], (std::vector<int>{100, 12, 5, 1}));
    EXPECT_EQ(m_importer.m_studySamples[1], (std::vector<int>{100, -3, 6, 2}));
    EXPECT_EQ(m_importer.m_studySamples[2], (std::vector<int>{100, 7, 8}));  // "3" has no blank behind it
    EXPECT_EQ(m_importer.m_channelCount, 3);
    EXPECT_EQ(g_sampleCount, 10);  // the study model stays

    UiScript::AnswerFileDialog("");
    EXPECT_FALSE(m_importer.ImportDatFile());
    const size_t shown = UiScript::MessageBoxes().size();
    UiScript::AnswerMessageBox(IDOK);
    EXPECT_FALSE(m_importer.ReadDatFile("no-such.dat"));
    EXPECT_EQ(UiScript::MessageBoxes().size(), shown + 1);
}

// The lines hold 23 values for 24 channels. Channels 0 to 21 take their own columns, while 22 and
// 23 repeat channels 0 and 1, even though the file has a column for channel 22.
TEST_F(StudyImporterTest, DatFileRepeatsTheFirstChannelsBeyondTwentyTwo) {
    std::string text = "header\n";
    for (int s = 0; s < 3; ++s) {
        text += std::to_string(s) + " ";
        for (int c = 0; c < 23; ++c)
            text += std::to_string(c * 10 + s) + " ";
        text += "\n";
    }
    WriteFileBytes("wide.dat", text);
    m_importer.m_channelCount = 24;
    ASSERT_TRUE(m_importer.ReadDatFile("wide.dat"));
    ASSERT_EQ(m_importer.m_studySamples.size(), 24u);
    EXPECT_EQ(m_importer.m_studySamples[21], (std::vector<int>{210, 211, 212}));
    EXPECT_EQ(m_importer.m_studySamples[22], m_importer.m_studySamples[0]);
    EXPECT_EQ(m_importer.m_studySamples[23], m_importer.m_studySamples[1]);
    EXPECT_EQ(m_importer.m_channelCount, 24);
}

TEST_F(StudyImporterTest, TextTableTakesTabEndedFieldsIntoColumnsFromTwo) {
    // The first index of m_values is the field after the skipped leading one, the second is the
    // line plus two, so the first line under the header fills column 2.
    std::string text = "header\n0\t11\t-12\t\t13\t\n1\t21\t22\n";
    for (int i = 3; i <= 120; ++i)
        text += "0\t" + std::to_string(i) + "\t\n";
    WriteFileBytes("table.txt", text);
    CTextTable table;
    // No field of the file lands here, so a zero afterwards shows that reading clears the table
    // first.
    table.m_values[5][5] = 9;
    UiScript::AnswerFileDialog("table.txt");
    table.ReadTextFile();
    EXPECT_EQ(table.m_values[5][5], 0);
    EXPECT_EQ(table.m_values[0][2], 11);
    EXPECT_EQ(table.m_values[1][2], -12);
    EXPECT_EQ(table.m_values[2][2], 13);  // two tabs read as one
    EXPECT_EQ(table.m_values[0][3], 21);
    EXPECT_EQ(table.m_values[1][3], 0);   // "22" has no tab behind it
    // The line made for i lands in column i + 1, so 108 fills column 109 and the lines from 109 to
    // 120 find no room.
    EXPECT_EQ(table.m_values[0][109], 108);  // the last column; later lines are dropped
    EXPECT_EQ(table.m_values[0][0], 0);
}
