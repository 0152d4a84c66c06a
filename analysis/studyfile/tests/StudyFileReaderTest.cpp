/*
 * Checks CStudyFileReader against files put together byte by byte, so the expected layout does not
 * depend on the writer. Fixture says which sections and faults a file has, Build lays it out for
 * the given version, and ReadBytes saves and reads it. Results arrive partly in the study globals
 * and partly in the reader, where m_message gives the cause of a failure and m_tag the last tag
 * reached. The last test instead goes through CStudyFileWriter and back. No fixture class resets
 * the globals, so they carry over from one read to the next.
 */
#include <gtest/gtest.h>

#include "analysis/studyfile/StudyFileReader.h"
#include "analysis/studyfile/StudyFileWriter.h"
#include "analysis/studyfile/StudyVersion.h"
#include "analysis/studyfile/tests/StudyFixtures.h"

namespace {

// A hand-made file of two sensors and three samples, common sections only.
struct Fixture {
    std::string version = "Version 2.0.1.0";
    int temperatureSensors = 0;
    // Without temperature sensors the tag is written with nothing behind it.
    bool temperatureTag = true;
    bool otherData = true;
    bool operationTime = true;
    int markCount = 0;
    int markRecords = -1;  // records present, -1: markCount
    int negativeMark = -1; // index of a record whose annotation sample is negative
    bool catheterDeep = true;
};

// Lays out the sections in file order and leaves out what the version does not have. Versions are
// compared as text, which puts them in the right order as long as each number has one digit.
Bytes Build(const Fixture& f) {
    const std::string& v = f.version;
    Bytes b;
    b.Text(v).Int(101);
    b.Text("PATIENT INFORMATION").Text("P7").Text("李四").Text("女").Text("60").Text("胸痛").Text("2020-01-02");
    b.Text("FILE DATA INFORMATION").Text("20").Int(2);
    b.Text("CATHETER INFORMATION");
    if (v >= "Version 1.0.0.3")
        b.Text("固态");
    b.Int(2);
    for (int i = 0; i < 2; ++i) {
        b.Float(1.0f + i).Text(i ? "LES" : "UES");
        // Marks the first sensor as shown and the second as hidden; older versions have no such
        // flag.
        if (v >= "Version 1.0.0.8")
            b.Bool(i == 0);
    }
    b.Int(0).Int(0).Int(f.temperatureSensors);
    for (int i = 0; i < f.temperatureSensors; ++i)
        b.Float(3.0f).Text("T");
    // Three samples per sensor, stored one sensor after the other: 10, 20, 40 and then -1, 0, 1.
    b.Text("PRESSURE DATA INFORMATION").Int(3).Int(10).Int(20).Int(40).Int(-1).Int(0).Int(1);
    b.Text("IMPEDANCE DATA INFORMATION").Int(0);
    if (f.temperatureTag) {
        b.Text("TEMPERATURE DATA INFORMATION");
        if (f.temperatureSensors > 0) {
            bool second = v >= "Version 1.0.1.3" && v != "Version 2.0.0.5";
            if (second)
                b.Int(f.temperatureSensors);
            b.Int(2);
            for (int s = 0; s < 2; ++s) {
                b.Float(36.0f + s);
                if (second)
                    b.Float(5.0f + s);
            }
        }
    }
    if (f.otherData) {
        // The 12 numbers form four series of three, so the last one is 9, 10, 11.
        b.Text("OTHER DATA INFORMATION").Text("液态");
        for (int k = 0; k < 12; ++k)
            b.Int(k);
    }
    if (f.operationTime)
        b.Text("OPERATION TIME").Time(1600000000);
    b.Text("EVENT OPERATION INFORMATION").Int(f.markCount);
    const int records = f.markRecords < 0 ? f.markCount : f.markRecords;
    for (int i = 0; i < records; ++i) {
        b.Int(10 + i).Int(1).Int(2).Int(1);
        if (v >= "Version 1.0.0.6")
            b.Text("");
        b.Int(i == f.negativeMark ? -4 : 10 + i).Int(0).Int(0).Int(0).Text("Wet Swallow 5ml").Int(44).Int(16).Int(1);
        // The oldest version is the one without an ordinal.
        if (v != "Version 1.0.0.0")
            b.Int(i + 1);
        if (v == "Version 1.0.0.5" || v >= "Version 2.0.0.5")
            b.Bool(i % 2 == 0);
    }
    if (f.catheterDeep && v >= "Version 1.0.0.2") {
        b.Text("CATHETER DEEP");
        if (v >= "Version 1.0.0.7") {
            for (int k = 0; k < kDepthTableSize; ++k)
                b.Int(k < 3 ? k + 1 : 0).Float(k < 3 ? 30.0f + k : 0.0f);
        } else {
            b.Float(42.0f);
        }
    }
    b.Text("VELCORA SAVE FINISH");
    return b;
}

int ReadBytes(CStudyFileReader& reader, const Bytes& bytes, const char* path = "fixture.heso") {
    WriteFileBytes(path, bytes.str());
    // Set before each read, because what the reader takes from the marks depends on the test type.
    g_testType = "食管测压";
    return reader.Read(path);
}

} // namespace

TEST(StudyFileReader, ReadsEveryCommonSectionOfTheCurrentVersion) {
    Fixture f;
    f.temperatureSensors = 1;
    f.markCount = 2;
    CStudyFileReader reader;
    ASSERT_EQ(ReadBytes(reader, Build(f)), 1) << reader.m_message;
    EXPECT_EQ(reader.m_message, "");
    EXPECT_EQ(g_fileVersion, "Version 2.0.1.0");
    EXPECT_EQ(g_fileTestCode, 101);
    EXPECT_EQ(g_patientName, "李四");
    EXPECT_EQ(g_studyDate, "2020-01-02");
    // The text from the file is kept in the reader, while the global type comes from the number of
    // channels; here the two differ.
    EXPECT_EQ(reader.m_perfusionText, "固态");
    EXPECT_EQ(g_perfusionType, "液态");  // 2 channels
    EXPECT_EQ(g_pressureSensorPositions[1], "LES");
    EXPECT_EQ(g_sensorShown, (std::vector<bool>{true, false}));
    EXPECT_EQ(g_pressureData, (std::vector<std::vector<int>>{{10, 20, 40}, {-1, 0, 1}}));
    EXPECT_EQ(g_temperatureSeries, (std::vector<float>{5.0f, 6.0f}));
    ASSERT_EQ(g_otherSeries.size(), 4u);
    EXPECT_EQ(g_otherSeries[3], (std::vector<int>{9, 10, 11}));
    EXPECT_EQ(g_operationTime.GetTime(), 1600000000);
    ASSERT_EQ(g_marks.size(), 2u);
    EXPECT_EQ(g_marks[1].m_annotations.back().m_ordinal, 2);
    EXPECT_EQ(reader.m_markAnalysed, (std::vector<bool>{true, false}));
    // The depth of the last entry in use, the third, is taken.
    EXPECT_FLOAT_EQ(g_catheterDepth, 32.0f);
    EXPECT_EQ(reader.m_tag, "VELCORA SAVE FINISH");
}

TEST(StudyFileReader, OptionalSectionsAndVersionGates) {
    struct Case {
        const char* name;
        Fixture f;
    } cases[] = {
        {"none at all", {.temperatureTag = false, .otherData = false, .operationTime = false}},
        {"temperature tag alone", {.otherData = false, .operationTime = false}},
        {"1.0.1.0 temperature then marks", {.version = "Version 1.0.1.0", .temperatureSensors = 1,
                                            .otherData = false, .operationTime = false}},
        {"2.0.0.5 single temperature", {.version = "Version 2.0.0.5", .temperatureSensors = 1}},
        {"1.0.0.0 no ordinal, no depth", {.version = "Version 1.0.0.0", .otherData = false,
                                           .operationTime = false, .markCount = 1}},
        {"1.0.0.1 marks then trailer", {.version = "Version 1.0.0.1", .otherData = false,
                                         .operationTime = false, .markCount = 2}},
        {"1.0.0.6 one depth", {.version = "Version 1.0.0.6", .otherData = false, .operationTime = false,
                               .markCount = 1}},
        {"no marks, then depth", {.markCount = 0}},
    };
    // A wrong version gate would shift all that follows, so reaching the trailer tag shows that
    // each section was read at its right length.
    for (const Case& c : cases) {
        CStudyFileReader reader;
        g_catheterDepthSelected = 0.0f;
        ASSERT_EQ(ReadBytes(reader, Build(c.f)), 1) << c.name << ": " << reader.m_message;
        EXPECT_EQ(reader.m_tag, "VELCORA SAVE FINISH") << c.name;
        EXPECT_EQ((int)g_marks.size(), c.f.markCount) << c.name;
        // Cases with and without this section alternate, so the series of an earlier case must be
        // gone when the file has none.
        EXPECT_EQ(g_otherSeries.empty(), !c.f.otherData) << c.name;
        if (c.f.temperatureSensors > 0) {
            EXPECT_EQ(g_catheterTemperature, (std::vector<float>{36.0f, 37.0f})) << c.name;
        }
    }
    EXPECT_FLOAT_EQ(g_catheterDepth, 30.0f + 2);  // the last case's table
}

TEST(StudyFileReader, MarkLimitNegativeSamplesAndMovedStudies) {
    Fixture many;
    many.markCount = 150;
    CStudyFileReader reader;
    // Going over the limit is a warning: Read returns 1 and sets the message as well.
    EXPECT_EQ(ReadBytes(reader, Build(many)), 1);
    EXPECT_EQ(reader.m_message, "标记超过规定上限100，上限部分标记将无法显示");
    EXPECT_EQ(g_marks.size(), 100u);
    EXPECT_EQ(reader.m_skippedMarks, 50);
    EXPECT_EQ(reader.m_tag, "VELCORA SAVE FINISH");  // read on behind the surplus marks

    Fixture dropped;
    dropped.markCount = 3;
    dropped.negativeMark = 1;
    EXPECT_EQ(ReadBytes(reader, Build(dropped)), 1);
    ASSERT_EQ(g_marks.size(), 2u);
    // Record 2, with sample 12, takes the place of the dropped record 1. Its analysed flag moves
    // with it, which is why both flags left are true.
    EXPECT_EQ(g_marks[1].m_sample, 12);
    EXPECT_EQ(reader.m_markAnalysed, (std::vector<bool>{true, true}));
    EXPECT_EQ(reader.m_droppedMarks, 1);

    g_patientName = "王五";
    g_patientGender = "男";
    // With this file name the patient data already in the globals wins over that in the file.
    EXPECT_EQ(ReadBytes(reader, Build(Fixture()), "study-M-1.heso"), 1);
    EXPECT_EQ(g_patientName, "王五");
    EXPECT_EQ(g_patientGender, "男");
}

TEST(StudyFileReader, EarlyEndsAndCorruptCountsNeverCrash) {
    Fixture f;
    f.temperatureSensors = 1;
    f.markCount = 3;
    const std::string whole = Build(f).str();
    const size_t pressureTag = whole.find("PRESSURE DATA INFORMATION");
    // End of the samples: 25 bytes of tag, 4 of count, then two sensors with three samples of 4
    // bytes, 53 bytes in all.
    const size_t pressureEnd = pressureTag + 25 + 4 + 2 * 3 * 4;
    // Tries each possible length, starting with an empty file.
    for (size_t n = 0; n < whole.size(); ++n) {
        WriteFileBytes("cut.heso", whole.substr(0, n));
        CStudyFileReader reader;
        const int result = reader.Read("cut.heso");
        // Before the samples an early end is a format error, after them a read of what is there.
        EXPECT_EQ(result, n >= pressureEnd ? 1 : 0) << n;
        EXPECT_EQ(reader.m_message, n >= pressureEnd ? "" : "文件格式错误") << n;
    }

    // Each offset leads to a count just behind its tag. For the sensors that is 20 bytes of tag
    // and 5 of stored perfusion text; for the temperature samples the 4 bytes of the sensor count
    // come in between.
    struct Case {
        const char* field;
        size_t offset;
        int value;
        int result;
    } cases[] = {
        {"sensors", whole.find("CATHETER INFORMATION") + 20 + 5, 101, 0},
        {"sensors", whole.find("CATHETER INFORMATION") + 20 + 5, 0x7FFFFFFF, 0},
        {"samples", pressureTag + 25, -1, 0},
        {"samples", pressureTag + 25, 99999, 0},
        {"samples", pressureTag + 25, 0x7FFFFFFF, 0},
        {"temperature sensors", whole.find("TEMPERATURE DATA INFORMATION") + 28, -1, 0},
        {"temperature samples", whole.find("TEMPERATURE DATA INFORMATION") + 28 + 4, -1, 0},
        // A block that runs past the end is the file's early end.
        {"temperature samples", whole.find("TEMPERATURE DATA INFORMATION") + 28 + 4, 0x7FFFFFFF, 1},
        {"marks", whole.find("EVENT OPERATION INFORMATION") + 27, 0x7FFFFFFF, 1},
    };
    for (const Case& c : cases) {
        std::string broken = whole;
        // Overwrites the four bytes in place, so the rest of the file keeps its position and the
        // count is the one fault.
        std::memcpy(&broken[c.offset], &c.value, 4);
        WriteFileBytes("bad.heso", broken);
        CStudyFileReader reader;
        EXPECT_EQ(reader.Read("bad.heso"), c.result) << c.field << " " << c.value;
        EXPECT_EQ(reader.m_message, c.result ? "" : "文件格式错误") << c.field << " " << c.value;
    }
}

TEST(StudyFileReader, FailuresNameTheirCause) {
    // One reader serves all these reads, so each must replace the message of the one before.
    CStudyFileReader reader;
    EXPECT_EQ(reader.Read(""), 0);
    EXPECT_EQ(reader.m_message, "数据路径不存在");
    EXPECT_EQ(reader.Read("missing.heso"), 0);
    EXPECT_FALSE(reader.m_message.IsEmpty());

    std::string wrongTag = Build(Fixture()).str();
    // The message names the tag that was expected, not the text found in its place.
    wrongTag.replace(wrongTag.find("FILE DATA"), 4, "FILM");
    WriteFileBytes("tag.heso", wrongTag);
    EXPECT_EQ(reader.Read("tag.heso"), 0);
    EXPECT_EQ(reader.m_message, "FILE DATA INFORMATION ERROR");

    std::string noSensors = Build(Fixture()).str();
    int zero = 0;
    std::memcpy(&noSensors[noSensors.find("CATHETER INFORMATION") + 20 + 5], &zero, 4);
    WriteFileBytes("zero.heso", noSensors);
    EXPECT_EQ(reader.Read("zero.heso"), 0);
    // With no handler set by the test, a count of zero ends the read and leaves the question as
    // the message.
    EXPECT_EQ(reader.m_message, "读取数据文件中的压力传感数出错,要继续读取文件吗?");
    reader.m_confirmBadSensorCount = [](const char*) { return TRUE; };
    EXPECT_EQ(reader.Read("zero.heso"), 0);  // the two sensor records now stand where counts belong
    EXPECT_EQ(reader.m_message, "文件格式错误");
}

// Writes a study, reads it and writes it again: equal bytes show that the reader keeps all that
// the writer stores, including globals not compared one by one.
TEST(StudyFileReader, WrittenStudyReadsBackAndWritesTheSameBytes) {
    for (const char* type : {"食管测压", "肛直肠测压", "结肠测压"}) {
        SetUpStudy(4, 50);
        g_testType = type;
        // Each count must agree with its arrays, here two impedance series of 50 values.
        g_impedanceChannelCount = 2;
        g_impedanceSpacing = 1.5f;
        g_impedanceSensorSpacing = {1.0f, 2.0f};
        g_impedanceSampleCount = 50;
        g_impedanceSeries.assign(2, std::vector<float>(50, 0.25f));
        g_phSensorCount = 1;
        g_phSensorSpacing = {4.0f};
        g_phSensorPositions[0] = "胃";
        g_temperatureSensorCount = 1;
        g_temperatureSensorSpacing = {2.0f};
        g_temperatureSampleCount = 3;
        g_catheterTemperature = {36.0f, 36.1f, 36.2f};
        g_temperatureSeries = {1.0f, 1.1f, 1.2f};
        g_otherSeries.assign(4, std::vector<int>(50, 3));
        g_marks = {MakeMark(10, "Wet Swallow 5ml", 1), MakeMark(20, "RAIR", 1)};
        // Set for each test type, though the reader must report it for the anorectal one alone.
        g_anoResults[1].m_excluded = 1;
        {
            CStudyFileWriter file("first.hano", kVersionCurrent);
            file.Sections().WriteCommonSections(0, 50, 0, 50, 0);
            file.Sections().WriteTrailer();
            file.Close();
        }
        const auto data = g_pressureData;
        // Emptied so that samples and marks have to come from the file.
        g_pressureData.clear();
        g_marks.clear();
        CStudyFileReader reader;
        ASSERT_EQ(reader.Read("first.hano"), 1) << type << reader.m_message;
        EXPECT_EQ(g_pressureData, data) << type;
        ASSERT_EQ(g_marks.size(), 2u) << type;
        EXPECT_EQ(g_marks[1].m_annotations.back().m_kind, "RAIR");
        EXPECT_EQ(reader.m_markExcluded[1], g_testType == "肛直肠测压" ? 1 : 0) << type;
        {
            CStudyFileWriter file("second.hano", kVersionCurrent);
            file.Sections().WriteCommonSections(0, 50, 0, 50, 0);
            file.Sections().WriteTrailer();
            file.Close();
        }
        EXPECT_EQ(ReadFileBytes("first.hano"), ReadFileBytes("second.hano")) << type;
    }
}
