/*
 * Checks what the file writer leaves on disk after a full write, after an exception halfway and
 * when the file cannot be created, by comparing whole files byte for byte.
 */
#include <gtest/gtest.h>

#include "analysis/studyfile/StudyFileWriter.h"
#include "analysis/studyfile/StudyVersion.h"
#include "analysis/studyfile/tests/StudyFixtures.h"

namespace {

// Close comes last: a writer destroyed without it, as in the failure test below, leaves the former
// file in place.
void WriteStudy(const char* path) {
    CStudyFileWriter file(path, kVersionCurrent);
    file.Sections().WriteCommonSections(0, g_sampleCount, 0, 0, 0);
    file.Sections().WriteTrailer();
    file.Close();
}

} // namespace

TEST(StudyFileWriter, ShorterStudyLeavesNoTailOfTheFormerFile) {
    SetUpStudy(4, 400);
    // An older version in the model must give way to the version handed to the writer.
    g_fileVersion = "Version 1.0.1.5";
    WriteStudy("long.heso");
    EXPECT_EQ(g_fileVersion, kVersionCurrent);
    SetUpStudy(2, 10);
    WriteStudy("short.heso");
    // Now 2 channels of 10 samples replace 4 of 400; any leftover bytes would make this file
    // longer than short.heso.
    WriteStudy("long.heso");
    EXPECT_EQ(ReadFileBytes("long.heso"), ReadFileBytes("short.heso"));
}

TEST(StudyFileWriter, FailureMidWriteKeepsTheFormerFile) {
    SetUpStudy(2, 10);
    WriteStudy("kept.heso");
    const std::string before = ReadFileBytes("kept.heso");
    SetUpStudy(3, 5000);
    try {
        CStudyFileWriter file("kept.heso", kVersionCurrent);
        file.Sections().WriteHeader(101);
        file.Sections().WritePressure(0, 5000, 0);
        throw CFileException(CFileException::diskFull, "kept.heso");
    } catch (CFileException&) {
    }
    EXPECT_EQ(ReadFileBytes("kept.heso"), before);
}

TEST(StudyFileWriter, UncreatableFileThrows) {
    EXPECT_THROW(CStudyFileWriter("no-such-folder\\x.heso", kVersionCurrent), CFileException);
}
