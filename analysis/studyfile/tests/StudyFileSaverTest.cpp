/*
 * Runs the study saver against scripted message boxes and file dialogs, then reads the result back
 * through the loader or as raw bytes. The study itself lives in global variables that the fixture,
 * the saver and the loader share. Round-trip tests therefore release the arrays, and reset other
 * values by hand, between saving and loading, so that what they check can only come from the file.
 * Answers to boxes and dialogs are queued before the call that asks for them, in the order in
 * which they will be asked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "analysis/studyfile/StudyChangeCheck.h"
#include "analysis/studyfile/StudyFileLoader.h"
#include "analysis/studyfile/StudyFileSaver.h"
#include "analysis/studyfile/StudyFingerprintFile.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyfile/StudyVersion.h"
#include "analysis/studyfile/tests/LowerGutFixtures.h"
#include "analysis/studyfile/tests/StartValuesGuard.h"
#include "platform/base/FileSystem.h"
#include "platform/ui/UiScript.h"
#include "platform/ui/WinDefs.h"
#include "tools/studygen/SyntheticStudy.h"

namespace {

class StudyFileSaverTest : public ::testing::Test {
protected:
    // The empty failure handler lets a test run on after a script failure; TearDown then fails the
    // test if the script's list of failures is not empty.
    void SetUp() override {
        UiScript::Begin();
        UiScript::SetFailureHandler([](const CString&) {});
        g_catheterModel.Empty();
        // OnSaveAs stops with a notice while this flag is false, so it starts as true for the
        // tests that want to get further.
        m_saver.m_diagramShown = true;
    }
    void TearDown() override {
        EXPECT_TRUE(UiScript::Failures().empty());
        UiScript::End();
        ReleaseStudyArrays();
        g_catheterModel.Empty();
    }

    StartValuesGuard m_startValues;
    CStudyFileLoader m_loader;
    CStudyFileSaver m_saver;
};

} // namespace

TEST_F(StudyFileSaverTest, ExtensionAndProposedName) {
    struct Case { int code; const char* model; const char* extension; };
    // Code 201 depends on the catheter model too: an empty model gives .hano, while the two models
    // listed give .3dhano. An unknown code such as 999 gives an empty extension.
    const Case cases[] = {{101, "", ".heso"},   {201, "", ".hano"},      {201, "KT7702-02-3D", ".3dhano"},
                          {201, "LQ5107", ".3dhano"}, {301, "", ".hbio"}, {401, "", ".hods"},
                          {501, "", ".hduo"},   {601, "", ".hcol"},      {999, "", ""}};
    for (const Case& c : cases) {
        g_catheterModel = c.model;
        EXPECT_EQ(SaveAsExtension(c.code), c.extension) << c.code << c.model;
    }
    // The folder is dropped, the text from the last point on is cut off, and "A" plus the new
    // extension is added. Both kinds of slash end a folder, and earlier points stay, as in name.x.
    // With an empty extension the point still remains, which gives "xA.".
    EXPECT_EQ(ProposedSaveName("C:\\Qorfd\\esofiles\\study0001.heso", ".heso"), "study0001A.heso");
    EXPECT_EQ(ProposedSaveName("data/a.b\\name.x.hano", ".hano"), "name.xA.hano");
    EXPECT_EQ(ProposedSaveName("C:\\Qorfd\\study", ".heso"), "studyA.heso");  // a name without a point
    EXPECT_EQ(ProposedSaveName("x.heso", ""), "xA.");
}

TEST_F(StudyFileSaverTest, SaveAsAsksAndWritesOnlyWhenConfirmed) {
    SetUpLowerGutStudy("肛直肠测压", 4, 40);
    // A file left by an earlier run would make the later check that nothing was written fail.
    DeleteFile("saved.hano");
    m_saver.m_diagramShown = false;
    UiScript::AnswerMessageBox(IDOK);
    m_saver.OnSaveAs();
    EXPECT_EQ(ShownTexts().back(), "请先打开解剖示意图");

    m_saver.m_diagramShown = true;
    // No file dialog answer is queued here, because declining the question ends the call before a
    // file is asked for.
    UiScript::AnswerMessageBox(IDCANCEL);
    m_saver.OnSaveAs();
    EXPECT_EQ(ShownTexts().back(), "确定要另存为该文件？");
    EXPECT_EQ(UiScript::MessageBoxes().back().caption, "Information");
    UiScript::AnswerMessageBox(IDOK);
    // An empty path means that no file was chosen, so confirming the question alone must not
    // create one.
    UiScript::AnswerFileDialog("");
    m_saver.OnSaveAs();
    EXPECT_FALSE(PathFileExists("saved.hano"));

    // The three answers are used in turn by the question, the file dialog and the success notice.
    UiScript::AnswerMessageBox(IDOK);
    UiScript::AnswerFileDialog("saved.hano");
    UiScript::AnswerMessageBox(IDOK);
    m_saver.OnSaveAs();
    EXPECT_EQ(ShownTexts().back(), "文件另存为成功!");
    EXPECT_EQ(UiScript::MessageBoxes().back().caption, "INFORMATION");
    EXPECT_EQ(m_loader.LoadStudyFile("saved.hano", "hano", 0), 1);
    EXPECT_EQ(g_marks.size(), 5u);

    const size_t shown = UiScript::MessageBoxes().size();
    UiScript::AnswerMessageBox(IDOK);
    UiScript::AnswerFileDialog("no-such-folder\\x.hano");
    UiScript::AnswerMessageBox(IDOK);
    m_saver.OnSaveAs();
    ASSERT_EQ(UiScript::MessageBoxes().size(), shown + 2);  // the question, then the file error
    // A successful save also shows two boxes, so the count above does not prove the failure; the
    // file name in the last text does.
    EXPECT_NE(ShownTexts().back().Find("x.hano"), -1);
}

TEST_F(StudyFileSaverTest, OlderStudySavesInTheNewestLayout) {
    CSyntheticStudy study;
    study.m_channels = 36;
    study.m_swallows = 0;
    study.Build();
    CSyntheticStudy::Write("old.heso", "Version 1.0.1.5", false);
    ReleaseStudyArrays();
    ASSERT_EQ(m_loader.LoadStudyFile("old.heso", "heso", 0), 1);
    ASSERT_EQ(g_perfusionType, "固态");
    // Changed after loading, so old.heso cannot be the source of the 1.25 that is expected back
    // from new.heso.
    g_solidSensitivity[3] = 1.25f;
    m_saver.m_viewBottom = 321;
    UiScript::AnswerMessageBox(IDOK);
    m_saver.WriteStudyFile("new.heso", 0, g_sampleCount, 0, g_impedanceSampleCount, "保存数据");
    EXPECT_EQ(ShownTexts().back(), "保存数据成功!");
    EXPECT_EQ(g_fileVersion, kVersionCurrent);
    // Looking for the section titles in the raw bytes checks the layout without relying on the
    // loader.
    const std::string bytes = ReadFileBytes("new.heso");
    EXPECT_NE(bytes.find("OTHER DATA INFORMATION"), std::string::npos);
    EXPECT_NE(bytes.find("SOLID CATHETER INFORMATION"), std::string::npos);
    EXPECT_NE(bytes.find("ANALYSIS MARK"), std::string::npos);

    ReleaseStudyArrays();
    // Cleared by hand so that the loader has to restore it from the file.
    g_solidSensitivity[3] = 0;
    ASSERT_EQ(m_loader.LoadStudyFile("new.heso", "heso", 0), 1);
    EXPECT_EQ(g_fileVersion, kVersionCurrent);
    ASSERT_EQ((int)g_otherSeries.size(), 4);
    // The save fills the missing series with zeros, one for each sample, so the loaded series has
    // the full sample count and is not empty.
    EXPECT_EQ(g_otherSeries[2], std::vector<int>(g_sampleCount, 0));
    EXPECT_FLOAT_EQ(g_solidSensitivity[3], 1.25f);
    EXPECT_EQ(g_landmarkViewBottom, 321);
}

TEST_F(StudyFileSaverTest, OnlyMarksInUseAfterTheFirstSampleAreSaved) {
    SetUpLowerGutStudy("肛直肠测压", 4, 400);
    // Of the five marks, the first now lies on the first sample and the second is out of use; both
    // are dropped, which leaves three.
    g_marks[0].m_sample = 0;
    g_marks[1].m_inUse = 0;
    UiScript::AnswerMessageBox(IDOK);
    m_saver.WriteStudyFile("some.hano", 0, g_sampleCount, 0, 0, "保存数据");
    // Copied before the release, which empties g_marks, to have the original positions to compare
    // with.
    const std::vector<markitem> marks = g_marks;
    ReleaseStudyArrays();
    // Back to defaults, so that the values checked below must have been read from the file.
    for (CANOProperty& r : g_anoResults)
        r = CANOProperty();
    ASSERT_EQ(m_loader.LoadStudyFile("some.hano", "hano", 0), 1);
    ASSERT_EQ(g_marks.size(), 3u);
    // Old marks 2, 3 and 4 become 0, 1 and 2, and their result records have to move with them to
    // keep the shared index.
    EXPECT_EQ(g_marks[0].m_sample, marks[2].m_sample);
    EXPECT_EQ(g_anoResults[0].m_windowLength, 102);  // the record of the same index as the mark
    EXPECT_EQ(g_anoResults[0].m_excluded, 1);
    EXPECT_EQ(g_anoResults[2].m_windowLength, 104);

    // A part of the study: samples and marks counted from its first sample.
    UiScript::AnswerMessageBox(IDOK);
    // The end is exclusive: samples 100 to 299 make 200. One of the three remaining marks does not
    // lie after sample 100 and is dropped, so old mark 3 comes first, with 100 taken off its
    // position.
    m_saver.WriteStudyFile("part.hano", 100, 300, 0, 0, "保存数据");
    ReleaseStudyArrays();
    ASSERT_EQ(m_loader.LoadStudyFile("part.hano", "hano", 0), 1);
    EXPECT_EQ(g_sampleCount, 200);
    ASSERT_EQ(g_marks.size(), 2u);
    EXPECT_EQ(g_marks[0].m_sample, marks[3].m_sample - 100);
}

// The fingerprint of a study is taken from what a save writes, without a file: the same as the
// fingerprint of the saved file's bytes, however they come in pieces; a sample changed, or the
// signs of two samples, change it.
TEST_F(StudyFileSaverTest, FingerprintIsThatOfTheSavedBytes) {
    CSyntheticStudy study;
    study.m_channels = 12;
    study.m_swallows = 3;
    study.Build();
    m_saver.m_landmarkLinesDrawn = false;
    m_saver.WriteStudy("print.heso", 0, g_sampleCount, 0, g_impedanceSampleCount);
    const std::string bytes = ReadFileBytes("print.heso");
    const uint64_t whole = StudyFingerprint();
    for (const size_t piece : {bytes.size(), (size_t)1, (size_t)63, (size_t)64, (size_t)4099}) {
        CStudyFingerprintFile file;
        // The last piece is cut to the bytes that remain, since most of these sizes need not
        // divide the file evenly.
        for (size_t at = 0; at < bytes.size(); at += piece)
            file.Write(bytes.data() + at, (UINT)std::min(piece, bytes.size() - at));
        EXPECT_EQ(file.Fingerprint(), whole) << piece;
    }
    // Asking again must give the same value, so taking a fingerprint may not alter the study or
    // keep anything from the previous call.
    EXPECT_EQ(StudyFingerprint(), whole);
    // Each change is undone before the next one, so that every comparison is about a single
    // change.
    g_pressureData[3][100] += 1;
    const uint64_t oneSample = StudyFingerprint();
    EXPECT_NE(oneSample, whole);
    g_pressureData[3][100] -= 1;
    // The XOR flips just the top bit. Two samples are flipped because a plain 32-bit sum would
    // miss it: the two changes of 2^31 add up to 2^32, which wraps to 0. A second XOR restores the
    // samples.
    g_pressureData[2][10] ^= INT_MIN;
    g_pressureData[2][12] ^= INT_MIN;
    EXPECT_NE(StudyFingerprint(), whole);
    EXPECT_NE(StudyFingerprint(), oneSample);
    g_pressureData[2][10] ^= INT_MIN;
    g_pressureData[2][12] ^= INT_MIN;
    EXPECT_EQ(StudyFingerprint(), whole);
    CStudyFingerprintFile empty, shorter;
    // A write of no bytes counts as no write at all, whereas a single zero byte must change the
    // fingerprint.
    shorter.Write("", 0);
    EXPECT_EQ(empty.Fingerprint(), shorter.Fingerprint());
    shorter.Write("\0", 1);
    EXPECT_NE(empty.Fingerprint(), shorter.Fingerprint());
}
