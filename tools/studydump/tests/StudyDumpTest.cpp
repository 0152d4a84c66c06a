/*
 * Runs the studydump program on small study files and looks for expected lines in the text it
 * prints. The study model lives in globals: a test fills them by hand or through CSyntheticStudy,
 * writes them to a file and hands the path to Dump, so the file is the link between the two
 * programs. Other cases feed files that cannot be loaded and check how the failure is printed.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "analysis/studyfile/StudyFileWriter.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyfile/StudyVersion.h"
#include "platform/base/Gbk.h"
#include "tools/ToolOutput.h"
#include "tools/studygen/SyntheticStudy.h"

namespace {

std::string Dump(const std::string& path) {
    int status = 0;
    // Stderr is merged into the text so that messages printed there can be matched too. Exit
    // status 0 is expected even for unreadable files: failure shows as "result: 0" in the text.
    const std::string output = ToolOutput(std::string(STUDYDUMP_PROGRAM) + " '" + path + "' 2>&1", &status);
    EXPECT_EQ(status, 0) << path;
    return output;
}

} // namespace

TEST(StudyDump, PrintsTheStableForm) {
    ReleaseStudyArrays();
    g_testType = "食管测压";
    g_fileTestCode = 101;
    g_patientId = "P9";
    g_patientName = "张三";
    g_perfusionType = "液态";
    g_recordedChannelCount = g_pressureSensorCount = 2;
    g_sensorSpacing = {1.0f, 1.0f};
    g_pressureSensorPositions[0] = "UES";
    g_pressureSensorPositions[1] = "食管体部";
    g_sampleCount = 3;
    // One row per channel: channel 1 gives first -4, last 10 and sum -4 + 0 + 10 = 6 below.
    g_pressureData = {{1, 2, 3}, {-4, 0, 10}};
    markitem mark;
    mark.m_inUse = 1;
    mark.m_sample = 2;
    mark.m_annotations.resize(1);
    mark.m_annotations[0].m_sample = 2;
    mark.m_annotations[0].m_kind = "Wet Swallow 5ml";
    g_marks = {mark};
    g_catheterDepthTable[0] = {1, 38.5f};
    {
        CStudyFileWriter file("dump.heso", kVersionCurrent);
        file.Sections().WriteCommonSections(0, 3, 0, 0, 0);
        file.Sections().WriteTrailer();
        // The file must be complete before Dump starts, because another process reads it.
        file.Close();
    }
    const std::string out = Dump("dump.heso");
    const char* expected[] = {
        "result: 1\nmessage: \nversion: Version 2.0.1.0\nexam_code: 101\npatient_id: P9\n"
        "patient_name: 张三\nperfusion: 液态\npressure_sensors: 2\nsample_count: 3\n"
        "impedance_channels: 0\ntemperature_sensors: 0\nmarks: 1\nmark.0: 2 Wet Swallow 5ml\n",
        "channel.1.first: -4\nchannel.1.last: 10\nchannel.1.sum: 6\n",
        "label.1: 食管体部\n",
        "depth.0: 1 38.5\n",
    };
    for (const char* part : expected)  // literals are GBK, the output UTF-8
        EXPECT_NE(out.find(GbkToUtf8(part)), std::string::npos) << GbkToUtf8(part) << "--- in ---\n" << out;
}

TEST(StudyDump, BadFilesGiveResultZero) {
    // The temporary stream closes the file at the end of this statement, before Dump opens it.
    std::ofstream("garbage.heso", std::ios::binary) << std::string("\x05Versi\xFF\xFF\xFF\xFF", 10);
    for (const char* path : {"garbage.heso", "absent.heso"}) {
        const std::string out = Dump(path);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(out.rfind("result: 0\nmessage: ", 0), 0u) << out;
        EXPECT_EQ(out.find("message: \n"), std::string::npos) << out;
    }
}

TEST(StudyDump, PrintsWhatTheLoaderLoads) {
    CSyntheticStudy study;
    study.m_channels = 12;
    study.m_swallows = 2;
    study.m_hiddenChannels = {4};
    study.Build();
    // Set after Build, which replaces the samples. Channel 4 is position 12 - 1 - 4 = 7, the first
    // of the LES, so its neighbours rest at 30 (LES) and 3 (body).
    g_pressureData[4].assign(g_sampleCount, 99);  // hidden: the views get (30 + 3) / 2
    CSyntheticStudy::Write("loaded.heso", kVersionCurrent, true);
    const std::string out = Dump("loaded.heso");
    // The transition zone is position 5 + 2 / 3 = 5, at 15 + 5 = 20 cm; the second swallow comes
    // at (30 + 30) * 20 = 1200 samples.
    for (const char* part : {"result: 1\n", "test_type: 食管测压\n", "catheter_model: \n", "landmark.tz: 20\n",
                             "landmark.les_upper: 21.5\n", "analysis.1: 600 1200 1 0 1200 Wet Swallow 5ml\n",
                             "channel.4.first: 99\n", "view.4.first: 16\n"})
        EXPECT_NE(out.find(GbkToUtf8(part)), std::string::npos) << GbkToUtf8(part) << "--- in ---\n" << out;

    // The loader's refusals and messages.
    std::ofstream("refused.hbio", std::ios::binary) << "x";
    EXPECT_EQ(Dump("refused.hbio").rfind("result: 0\nmessage: \n", 0), 0u);
}

TEST(StudyDump, PrintsTheAnorectalRecords) {
    CSyntheticStudy study;
    study.m_testType = "肛直肠测压";
    study.m_channels = 8;
    study.m_swallows = 2;
    study.Build();
    // CSyntheticStudy::Build fills no anorectal records, so the second mark's record is set by
    // hand.
    g_anoResults[1].m_windowLength = 400, g_anoResults[1].m_windowStart = 1200;
    g_anoResults[1].m_included = true, g_anoResults[1].m_excluded = 1;
    CSyntheticStudy::Write("loaded.hano", kVersionCurrent, true);
    const std::string out = Dump("loaded.hano");
    for (const char* part : {"result: 1\n", "test_type: 肛直肠测压\n", "analysis.1: 400 1200 1 0 1 Wet Swallow 5ml\n"})
        EXPECT_NE(out.find(GbkToUtf8(part)), std::string::npos) << GbkToUtf8(part) << "--- in ---\n" << out;
}
