/*
 * Checks the text and binary exports of a study held in globals against literal lines and bytes.
 * The fixture fills the study model before each test, the exporter reads those globals, and the
 * dialogs and message boxes it raises are answered from a script. Answers must be queued before
 * the command that uses them, in the order in which it asks. Sensor c holds 1000c + s - 5 at
 * sample s, so an expected number tells which sensor and sample it came from.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/studyfile/DataExporter.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyfile/tests/ScriptedStudyTest.h"
#include "analysis/studyfile/tests/StudyFixtures.h"
#include "platform/base/FileSystem.h"
#include "platform/ui/UiScript.h"
#include "platform/ui/WinDefs.h"

namespace {

class DataExporterTest : public ScriptedStudyTest {
protected:
    void SetUp() override {
        ScriptedStudyTest::SetUp();
        // Two pressure sensors with samples 0 to 40; at the 20 samples a second printed in the
        // header this reaches second 2.
        SetUpStudy(2, 41);
    }

    // Both series are filled whatever the sensor count, so that count alone decides whether the
    // 37.25 column is printed.
    void AddTemperatures(int sensors, int samples) {
        g_temperatureSensorCount = sensors;
        g_temperatureSampleCount = samples;
        g_catheterTemperature.assign(samples, 36.5f);
        g_temperatureSeries.assign(samples, 37.25f);
    }

    // Line i of a CR LF text, without its end.
    static std::string Line(const std::string& text, int i) {
        // Each pass jumps behind one CR LF, so i must not exceed the number of line ends in the
        // text. With i equal to it, start is the text's size and the result is empty.
        size_t start = 0;
        for (int k = 0; k < i; ++k)
            start = text.find("\r\n", start) + 2;
        return text.substr(start, text.find("\r\n", start) - start);
    }

    CDataExporter m_exporter;
};

} // namespace

TEST_F(DataExporterTest, EsophagealTableHasHeaderTemperaturesAndTimes) {
    AddTemperatures(2, 41);
    const std::string text = CDataExporter::EsophagealText().str();
    const std::string header =
        "Esophageal Motility, Quorvantik Inc.\r\nVersion 1.00\r\nDATALENGTH=41\tFrequency=20\r\n2\r\n[DATA]\r\n";
    EXPECT_EQ(text.substr(0, header.size()), header);
    EXPECT_EQ(Line(text, 5), "    -5\t   995\t36.50\t\t 37.25\t00:00:00\t0");
    EXPECT_EQ(Line(text, 24), "    14\t  1014\t36.50\t\t 37.25\t00:00:00\t19");
    EXPECT_EQ(Line(text, 25), "    15\t  1015\t36.50\t\t 37.25\t00:00:01\t20");
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    EXPECT_EQ(text.find("\n\n"), std::string::npos);

    AddTemperatures(1, 41);
    // With one sensor the 37.25 column goes together with the tab behind it; the two tabs behind
    // 36.50 stay.
    EXPECT_EQ(Line(CDataExporter::EsophagealText().str(), 5), "    -5\t   995\t36.50\t\t00:00:00\t0");
    EXPECT_EQ(FormatSampleTime(65), "00:01:05");
    EXPECT_EQ(FormatSampleTime(3 * 3600 + 59), "03:00:59");
}

TEST_F(DataExporterTest, AnorectalTableHasOneTemperatureWhileThereAreSamples) {
    AddTemperatures(2, 3);
    const std::string text = CDataExporter::AnorectalText().str();
    EXPECT_EQ(Line(text, 0), "Anorectal Motility, Quorvantik Inc.");
    EXPECT_EQ(Line(text, 3), "2");
    EXPECT_EQ(Line(text, 5), "    -5\t   995\t36.50\t0");
    EXPECT_EQ(Line(text, 8), "    -2\t   998\t3");
}

TEST_F(DataExporterTest, OtherTableStopsAtTheShorterImpedanceSeries) {
    g_testType = "生物反馈";
    g_impedanceChannelCount = 1;
    g_impedanceSampleCount = 3;
    g_impedanceSeries.assign(1, {1234.56f, 2.0f, 3.0f});
    const std::string text = CDataExporter::OtherText().str();
    EXPECT_EQ(Line(text, 2), "DATALENGTH=41\tFrequency=20");
    EXPECT_EQ(Line(text, 3), "2\t1");
    EXPECT_EQ(Line(text, 5), "    -5\t   995\t1234.6\t0");
    EXPECT_EQ(Line(text, 7), "    -3\t   997\t  3.0\t2");
    EXPECT_EQ(Line(text, 8), "");
    EXPECT_EQ(g_sampleCount, 41);

    // Only a message answer is queued, no file name, because the command refuses before it asks
    // for one.
    g_impedanceSampleCount = 0;
    UiScript::AnswerMessageBox(IDOK);
    m_exporter.OnExportAsciiText();
    EXPECT_EQ(ShownTexts().back(), "请首先输入食管运动数据文件!!  ");
}

TEST_F(DataExporterTest, AsciiExportCommandWritesTheChosenFile) {
    // An empty answer stands for a cancelled dialog. The older content must survive it, so the
    // file may not be opened for writing before a name is chosen.
    WriteFileBytes("ESOExport.txt", "older");
    UiScript::AnswerFileDialog("");
    m_exporter.OnExportAsciiText();
    EXPECT_EQ(ReadFileBytes("ESOExport.txt"), "older");

    UiScript::AnswerFileDialog("ESOExport.txt");
    UiScript::AnswerMessageBox(IDOK);
    m_exporter.OnExportAsciiText();
    EXPECT_EQ(ShownTexts().back(), "食管动力数据导出成功!");
    EXPECT_EQ(ReadFileBytes("ESOExport.txt"), CDataExporter::EsophagealText().str());

    UiScript::AnswerFileDialog("no-such-folder\\x.txt");
    UiScript::AnswerMessageBox(IDOK);
    m_exporter.OnExportAsciiText();
    EXPECT_EQ(ShownTexts().back(), "请检查 ASCII 数据文件!!  ");

    // The refusal of an empty study is worded by test type: a colonic one gets the lower-gut text.
    g_testType = "结肠测压";
    g_sampleCount = 0;
    UiScript::AnswerMessageBox(IDOK);
    m_exporter.OnExportAsciiText();
    EXPECT_EQ(ShownTexts().back(), "请首先输入肛直肠运动数据文件!!  ");
}

TEST_F(DataExporterTest, BinaryExportHoldsHeaderAndSampleBlocks) {
    g_studyFilePath = "study.heso";
    m_exporter.m_operationNumber = "OP7";
    UiScript::AnswerFileDialog("out.heso");
    // The values stand sensor by sensor: samples 39 and 40 give 34 and 35 for sensor 0, then 1034
    // and 1035 for sensor 1.
    m_exporter.ExportBinary(1, 2, 39, 45);
    Bytes expected;
    expected.Text("[Quorvantik Inc,Velcora-Manometry BINARY EXPORT]")
        .Text("Patient Name:\t\t张三")
        .Text("Patient ID:\t\tP0001")
        .Text("Date of Birth:\t\t2024-05-06")
        .Text("Study ID:\t\tOP7")
        .Text("Study Protocol:\t\tEsophagealManometry")
        .Text("Comments")
        .Text("20")
        .Int(2)
        .Int(0)
        .Int(2)  // samples 39 and 40: the range stops at the last sample
        .Int(34).Int(35).Int(1034).Int(1035);
    EXPECT_EQ(ReadFileBytes("out.heso"), expected.str());

    g_impedanceChannelCount = 1;
    g_impedanceSeries.assign(1, std::vector<float>(41, 1.5f));
    // Both ends belong to the range, so 0 to 0 is one sample. The last 16 bytes are the count, two
    // pressures as ints and the impedance as a float. For type 9 no protocol name is written, so
    // "Comments" follows the label at once.
    CDataExporter::WriteBinaryExport("z.bin", 9, 0, 0, "");
    const std::string bytes = ReadFileBytes("z.bin");
    EXPECT_NE(bytes.find(Bytes().Text("Study Protocol:\t\t").Text("Comments").str()), std::string::npos);
    EXPECT_EQ(bytes.substr(bytes.size() - 16), Bytes().Int(1).Int(-5).Int(995).Float(1.5f).str());

    int redraws = 0;
    m_exporter.m_redrawForPicture = [&] { ++redraws; };
    m_exporter.OnExportJpg();
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(m_exporter.ExportBinary(1, 7, 0, 1), 1);
}
