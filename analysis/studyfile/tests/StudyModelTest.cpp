/*
 * Checks the global study model at two moments: as the program starts, and after its arrays are
 * released. The start values are compared in a child process, because tests sharing this process
 * may already have changed the globals.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "analysis/studyfile/StudyModel.h"

namespace {

void CheckStartValues() {
    EXPECT_EQ(g_fileVersion, "Version 1.0.0.3");
    EXPECT_EQ(g_sampleRateText, "20");
    EXPECT_EQ(g_markLimit, 100);
    EXPECT_EQ(g_recordedChannelCount, 24);
    EXPECT_EQ(g_restPressureWindow, 20);
    EXPECT_EQ(g_studyDate, CTime::GetCurrentTime().Format("%Y-%m-%d"));
    EXPECT_FLOAT_EQ(g_temperatureLinear, 0.9662f);
    EXPECT_FLOAT_EQ(g_temperatureBaseline, -0.93f);
    EXPECT_FLOAT_EQ(g_catheterGain, 1.1f);
    EXPECT_FLOAT_EQ(g_solidCalTemperature, 28.1f);

    const float offsets[] = {619, 631, 593, 598};
    const float coef[] = {-4.041f, -1.81f, -6.71f, -6.057f};
    const float sensitivity[] = {1.0386f, 1.0503f, 0.9785f, 1.0418f};
    // The offsets kept for the file and those in use must start out equal.
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(g_zeroOffsetsFile[i], offsets[i]);
        EXPECT_FLOAT_EQ(g_zeroOffsets[i], offsets[i]);
        EXPECT_FLOAT_EQ(g_solidTempCoef[i], coef[i]);
        EXPECT_FLOAT_EQ(g_solidSensitivity[i], sensitivity[i]);
    }
}

} // namespace

// Other tests change the model, so the start values are checked in a fresh run of the program.
TEST(StudyModel, StartValues) {
    // In this style the child runs the test program anew, so its globals are freshly initialised;
    // a plain fork would inherit the changed ones.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            CheckStartValues();
            std::exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(StudyModel, ReleaseEmptiesArraysAndMarks) {
    // Filled first, so that the emptiness below is the work of the release.
    g_pressureData.assign(3, std::vector<int>(10, 1));
    g_otherSeries.assign(4, std::vector<int>(10));
    g_sensorShown.assign(3, true);
    g_marks.resize(2);
    ReleaseStudyArrays();
    EXPECT_TRUE(g_pressureData.empty());
    EXPECT_TRUE(g_otherSeries.empty());
    EXPECT_TRUE(g_sensorShown.empty());
    EXPECT_TRUE(g_marks.empty());
}
