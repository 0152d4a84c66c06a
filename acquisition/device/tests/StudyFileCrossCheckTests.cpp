// Recordings written by the acquisition window's writers, loaded by the analysis program's
// study-file loader (the studydump tool prints what the loader obtained).
#include <cstdio>
#include <map>
#include <sstream>

#include "acquisition/device/tests/RecordingFilesSupport.h"
#include "platform/base/Gbk.h"

namespace {

// Runs the dump tool on one file and turns its "key: value" lines into a map. Error output is
// merged in, a nonzero exit status fails the test, and a tool that cannot be started gives an
// empty map. The path is put in single quotes for the shell, so it must not contain one itself.
std::map<std::string, std::string> Load(const CString& path)
{
    std::string output;
    FILE* pipe = popen((std::string(STUDYDUMP_PROGRAM) + " '" + NativePath(path) + "' 2>&1").c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    if (!pipe)
        return {};
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0);
    std::map<std::string, std::string> values;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        // Splits at the first separator, so a value may contain ": " itself. Lines without one are
        // skipped, and a repeated key keeps its last value.
        const size_t colon = line.find(": ");
        if (colon != std::string::npos)
            values[line.substr(0, colon)] = line.substr(colon + 2);
    }
    return values;
}

std::string Utf8(const char* gbk) { return GbkToUtf8(gbk); }

// Adds up a channel in memory and returns decimal text, ready to compare with the tool's line. The
// 64-bit total leaves room for long recordings.
std::string Sum(int channel, int samples)
{
    long long sum = 0;
    for (int j = 0; j < samples; ++j)
        sum += g_pressureStore[channel][j];
    return std::to_string(sum);
}

} // namespace

TEST_F(RecordingFilesTest, AnalysisProgramLoadsAnEsophagealRecording)
{
    // These globals are part of what is written, so they must be set before the call. Impedance
    // gets as many samples as pressure, 2401.
    g_impedanceChannelCount = 1;
    g_impedanceSpacing = 2.0f;
    g_impedanceSensorSpacing = {1.0f};
    g_impedanceSampleCount = 2401;
    g_temperatureSensorCount = 1;
    g_temperatureSensorSpacing = {0.5f};
    m_files.m_catheterDepthTable[0] = {40, 38.0f};
    const CString path = m_work + "\\Qorfd\\P001-10001.heso";
    ASSERT_TRUE(m_files.WriteRecordingFile(path));

    auto v = Load(path);
    // The result is checked first because looking up a key the tool did not print gives an empty
    // string, just like an empty message.
    EXPECT_EQ(v["result"], "1");
    EXPECT_EQ(v["message"], "");
    EXPECT_EQ(v["version"], "Version 1.0.1.5");
    EXPECT_EQ(v["exam_code"], "101");
    EXPECT_EQ(v["patient_name"], Utf8("张三"));
    EXPECT_EQ(v["perfusion"], Utf8("液态"));
    EXPECT_EQ(v["pressure_sensors"], "4");
    EXPECT_EQ(v["sample_count"], "2401");
    EXPECT_EQ(v["impedance_channels"], "1");
    EXPECT_EQ(v["temperature_sensors"], "1");
    EXPECT_EQ(v["marks"], "2");
    EXPECT_EQ(v["mark.1"], "2000 Wet Swallow 5ml");
    // Channel 3 is the last of four, so a wrong length in an earlier channel would shift the data
    // and change this sum.
    EXPECT_EQ(v["channel.3.sum"], Sum(3, 2401));
    EXPECT_EQ(v["label.2"], "P3");
    EXPECT_EQ(v["depth.0"], "40 38");
    EXPECT_EQ(v["landmark.ues_upper"], "18.5");
    EXPECT_EQ(v["landmark.les_lower"], "42");
}

TEST_F(RecordingFilesTest, AnalysisProgramLoadsAnAnorectalRecording)
{
    MakeAnorectal("");
    g_perfusionType = "固态";
    g_amplifierModel = "TRAVX";
    g_solidCatheterMake = 1;
    const CString path = m_work + "\\Qorfd\\P001-10002.hano";
    ASSERT_TRUE(m_files.WriteRecordingFile(path));

    auto v = Load(path);
    EXPECT_EQ(v["result"], "1");
    EXPECT_EQ(v["message"], "");
    EXPECT_EQ(v["sample_count"], "2401");
    EXPECT_EQ(v["marks"], "2");
    EXPECT_EQ(v["mark.0"], "100 Wet Swallow 5ml");
    EXPECT_EQ(v["channel.1.sum"], Sum(1, 2401));
}

TEST_F(RecordingFilesTest, AnalysisProgramLoadsAMatrixRecording)
{
    MakeAnorectal("A-3D");
    // One row for each of the four pressure sensors.
    g_matrixPositions = {{1}, {2}, {3}, {4}};
    const CString path = m_work + "\\Qorfd\\P001-10003.3dhano";
    ASSERT_TRUE(m_files.WriteCacheFile(path));

    auto v = Load(path);
    EXPECT_EQ(v["result"], "1");
    EXPECT_EQ(v["message"], "");
    EXPECT_EQ(v["version"], "Version 1.0.0.0");
    EXPECT_EQ(v["catheter_model"], "A-3D");
    EXPECT_EQ(v["pressure_sensors"], "4");
    EXPECT_EQ(v["sample_count"], "2401");
    EXPECT_EQ(v["marks"], "2");
    EXPECT_EQ(v["mark.1"], "2000 Wet Swallow 5ml");
}
