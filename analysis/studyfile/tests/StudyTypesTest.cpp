/*
 * Pins down the lookups of the study type table, the version gates of the file format, the
 * splitting of study paths and the deletion of folders. The first three groups only compare
 * results with fixed values. The folder test builds a real tree with a link in the working
 * directory and looks at what is left on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "analysis/studyfile/StudyPaths.h"
#include "analysis/studyfile/StudyTypes.h"
#include "analysis/studyfile/StudyVersion.h"
#include "platform/base/FileSystem.h"

TEST(StudyTypes, TableLookups) {
    const studytype* ano = FindStudyTypeByExtension("3dhano");
    // Stops the test here on null, because the next checks go through the pointer.
    ASSERT_NE(ano, nullptr);
    EXPECT_STREQ(ano->m_testType, "肛直肠测压");
    EXPECT_EQ(ano->m_testCode, 2);
    EXPECT_EQ(ano->m_fileTestCode, 201);
    EXPECT_STREQ(ano->m_folder, "anofiles");
    // Both extensions lead to the same table row, so the pointers themselves are equal.
    EXPECT_EQ(FindStudyTypeByExtension("hano"), ano);
    // The lookup minds case and takes the extension without its point, although m_extension holds
    // it with one.
    EXPECT_EQ(FindStudyTypeByExtension("HESO"), nullptr);
    EXPECT_EQ(FindStudyTypeByExtension(".heso"), nullptr);
    EXPECT_EQ(FindStudyTypeByFileTestCode(601), FindStudyTypeByText("结肠测压"));
    EXPECT_STREQ(FindStudyTypeByCode(4)->m_extension, ".hods");
    // Code 3 has a row with an empty folder, while the unknown code 7 has no row and gives null.
    EXPECT_STREQ(FindStudyTypeByCode(3)->m_folder, "");
    EXPECT_EQ(FindStudyTypeByCode(7), nullptr);
    EXPECT_EQ(MarkLimitFor("结肠测压"), 1000);
    EXPECT_EQ(MarkLimitFor("肛直肠测压"), 100);
}

TEST(StudyTypes, MatrixCatheters) {
    // A model counts when it is exactly LQ5107 or has text before a closing "-3D"; case matters.
    for (const char* model : {"LQ5107", "KT7702-02-3D", "A-3D", "导管-3D"})
        EXPECT_TRUE(IsMatrixCatheter(model)) << model;
    for (const char* model : {"", "-3D", "LQ5107A", "KT31-2", "-3", "lq5107"})
        EXPECT_FALSE(IsMatrixCatheter(model)) << model;
}

TEST(StudyVersion, Gates) {
    EXPECT_FALSE(HasAnnotationOrdinal("Version 1.0.0.0"));
    EXPECT_TRUE(HasAnnotationOrdinal("Version 1.0.0.1"));
    EXPECT_TRUE(HasAnalysedFlagRead("Version 1.0.0.5"));
    EXPECT_FALSE(HasAnalysedFlagRead("Version 1.0.1.5"));
    EXPECT_TRUE(HasAnalysedFlagRead("Version 2.0.0.5"));
    EXPECT_TRUE(HasAnalysedFlagWritten("Version 1.0.1.5"));
    EXPECT_TRUE(HasSecondTemperature("Version 1.0.1.3"));
    EXPECT_FALSE(HasSecondTemperature("Version 2.0.0.5"));
    EXPECT_TRUE(HasSecondTemperature("Version 2.0.0.6"));
    EXPECT_FALSE(HasSolidOtherSeries("Version 1.0.1.4"));
    EXPECT_TRUE(HasSolidOtherSeries("Version 1.0.1.5"));
    EXPECT_FALSE(HasSolidOtherSeries("Version 2.0.0.9"));
    EXPECT_TRUE(HasSolidOtherSeries(kVersionCurrent));
    EXPECT_FALSE(HasCatheterDeep("Version 1.0.0.1"));
    EXPECT_FALSE(HasDepthTable("Version 1.0.0.6"));
    EXPECT_TRUE(HasDepthTable("Version 1.0.0.7"));
}

TEST(StudyPaths, BaseNameAndMovedStudies) {
    CString ext;
    EXPECT_EQ(GetFileBaseName("C:\\Qorfd\\esofiles\\study0001.heso", ext), "study0001");
    EXPECT_EQ(ext, "heso");
    // Only the last point after the last separator splits the name, so the point in the folder
    // name is ignored.
    EXPECT_EQ(GetFileBaseName("dir.v2/a.b.hano", ext), "a.b");
    EXPECT_EQ(ext, "hano");
    EXPECT_EQ(GetFileBaseName("\\Qorfd\\noext", ext), "noext");  // a name without a point is whole
    EXPECT_EQ(ext, "noext");
    EXPECT_TRUE(IsMovedStudyFile("\\Qorfd\\P1-M-0002.heso"));
    // The capital M between the hyphens is what counts.
    EXPECT_FALSE(IsMovedStudyFile("\\Qorfd\\P1-m-0002.heso"));
}

TEST(StudyPaths, DeleteFolderRemovesTheTreeButNotWhatLinksPointAt) {
    namespace fs = std::filesystem;
    // Clears what an earlier run may have left behind.
    fs::remove_all("tree");
    fs::create_directories("outside");
    std::ofstream("outside/keep.txt") << "x";
    fs::create_directories("tree/sub/deeper");
    std::ofstream("tree/a.heso") << "a";
    std::ofstream("tree/sub/b.txt") << "b";
    std::ofstream("tree/sub/deeper/c") << "c";
    // The target is absolute because a relative one would be resolved from tree/sub. If deletion
    // followed the link, keep.txt would be lost.
    fs::create_directory_symlink(fs::absolute("outside"), "tree/sub/link");
    DeleteFolder("tree");
    EXPECT_FALSE(fs::exists("tree"));
    EXPECT_TRUE(fs::exists("outside/keep.txt"));
    DeleteFolder("tree");  // absent: nothing happens
}
