// Opening study files from the study view and saving studies with their row and backups.
#include "analysis/engine/AnalysisSetup.h"
#include "analysis/studyfile/DisplayAxis.h"
#include "analysis/studyfile/StudyFileLoader.h"
#include "analysis/studyfile/StudySectionWriter.h"
#include "analysis/studyview/tests/StudyViewTestSupport.h"
#include "platform/base/FileSystem.h"

using namespace studyviewtest;

#include "analysis/topography/scloud.h"
#include "resources/Velcora/TopographyIds.h"

namespace {

// The topography window that the study view hands the study to: what it shows, then closed.
struct shownstudy {
    int samples = -1;
    std::vector<std::vector<int>> vectors;
};

} // namespace

TEST_F(StudyViewTest, OpensAnOesophagealStudyAndHandsItOver) {
    const CString path = WriteStudy("a.heso", 36);
    const std::vector<std::vector<int>> stored = g_pressureData;
    const int samples = g_sampleCount;
    const size_t marks = g_marks.size();
    SetCatheter(24);
    g_perfusionType = "液态";
    UiScript::AnswerFileDialog(path);
    shownstudy shown;
    std::vector<std::vector<int>> buffers;
    RunView([&](CDrawDlg& view) {
        UiScript::OnDialog(IDD_SCLOUD, [&](CDialog& dialog) {
            UiScript::Tick(50);
            shown.samples = g_sampleCount;
            shown.vectors = g_pressureVectors;
            buffers = view.m_channelBuffers;
            dialog.SendMessage(WM_CLOSE);
        });
        view.SendMessage(WM_COMMAND, ID_OPEN_STUDY_FILE);
        // The file's 36 channels are taken over; the views and the model hold the same samples.
        EXPECT_EQ(view.m_channelCount, 36);
        EXPECT_EQ(g_recordedChannelCount, 36);
        EXPECT_EQ(g_perfusionType, CString("液态"));
        EXPECT_FALSE(view.m_scrollCloud);
        // The topography window showed the study view's samples; its close released the study.
        EXPECT_EQ(g_sampleCount, 0);
        EXPECT_TRUE(g_marks.empty());
        // Back in the view, its depth axis and its landmark depths start again from the
        // study's catheter depth, not from the topography window's start depth.
        EXPECT_NE(g_catheterDepth, 60.0f);
        EXPECT_FLOAT_EQ(view.m_catheterDepth, g_catheterDepth);
        EXPECT_FLOAT_EQ(g_displayDepths[0], g_catheterDepth);
        for (int i = 0; i < view.m_channelCount; ++i)
            EXPECT_FLOAT_EQ(g_displayDepths2[i], g_displayDepths[i]) << i;
        EXPECT_LT(g_displayDepths[view.m_channelCount - 1], g_catheterDepth - 20.0f);
    });
    EXPECT_EQ(shown.samples, samples);
    ASSERT_EQ(buffers.size(), 36u);
    EXPECT_EQ(shown.vectors, buffers);
    EXPECT_EQ(buffers[0].size(), stored[0].size());
    (void)marks;
    for (const CString& text : BoxTexts())
        ADD_FAILURE() << ToUtf8(text);
    for (const CString& text : failures)
        ADD_FAILURE() << ToUtf8(text);
}

TEST_F(StudyViewTest, MarkPastTheSamplesIsSkippedAndTheRestRead) {
    const CString path = g_exeDir + "\\late.heso";
    CSyntheticStudy study;
    study.m_channels = 24;
    study.m_swallows = 3;
    study.Build();
    ASSERT_EQ(g_marks.size(), 3u);
    g_marks[1].m_sample = g_sampleCount + 50;  // the second mark lies past the samples
    g_marks[1].m_annotations.back().m_sample = g_sampleCount + 50;
    const int third = g_marks[2].m_sample;
    const float depth = g_catheterDepth;
    CSyntheticStudy::Write(path, "Version 2.0.1.0", false);
    SetCatheter(24);
    UiScript::AnswerFileDialog(path);
    size_t marks = 0;
    int secondSample = -1;
    RunView([&](CDrawDlg& view) {
        UiScript::OnDialog(IDD_SCLOUD, [&](CDialog& dialog) {
            marks = g_marks.size();
            secondSample = marks > 1 ? g_marks[1].m_sample : -1;
            dialog.SendMessage(WM_CLOSE);
        });
        view.SendMessage(WM_COMMAND, ID_OPEN_STUDY_FILE);
        EXPECT_EQ(marks, 2u);
        EXPECT_EQ(secondSample, third);
        EXPECT_FLOAT_EQ(view.m_catheterDepth, depth);
        EXPECT_FLOAT_EQ(g_catheterDepth, depth);
    });
}

TEST_F(StudyViewTest, OtherStudyTypesOpenNothing) {
    g_testType = "结肠测压";
    g_testCode = 6;
    RunView([](CDrawDlg& view) {
        view.SendMessage(WM_COMMAND, ID_OPEN_STUDY_FILE);
        view.SendMessage(WM_COMMAND, ID_OPEN_LEGACY_DATA);
    });
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(StudyViewTest, CancelledDialogOpensNothing) {
    UiScript::AnswerFileDialog("");
    RunView([](CDrawDlg& view) {
        EXPECT_FALSE(view.ReadEsophagealStudyFile());
        EXPECT_EQ(g_sampleCount, 0);
    });
}

// With a 3-D catheter chosen the open command takes only ".3dhano" files and says so; a
// cancelled dialog says nothing.
TEST_F(StudyViewTest, ThreeDimensionalOpenChecksTheExtension) {
    const CString path = WriteStudy("c.hano", 24);
    g_testType = "肛直肠测压";
    g_testCode = 2;
    g_catheterModel = "LQ5107";
    UiScript::AnswerFileDialog(path);
    UiScript::AnswerMessageBox(IDOK);
    UiScript::AnswerFileDialog("");
    RunView([](CDrawDlg& view) {
        view.SendMessage(WM_COMMAND, ID_OPEN_STUDY_FILE);
        view.SendMessage(WM_COMMAND, ID_OPEN_STUDY_FILE);
    });
    EXPECT_EQ(BoxTexts(), std::vector<CString>{"该文件不是Zefra3D肛直肠测压数据，请重新查找"});
    EXPECT_EQ(g_studyLoaded, 0);
    g_catheterModel.Empty();
}

TEST_F(StudyViewTest, AnorectalFileMustFitTheChosenCatheter) {
    const CString path = WriteStudy("b.hano", 24);
    g_testType = "肛直肠测压";
    g_testCode = 2;
    SetCatheter(36);
    UiScript::AnswerMessageBox(IDOK);
    RunView([&](CDrawDlg& view) { EXPECT_FALSE(view.ReadAnorectalStudyPath(path)); });
    EXPECT_EQ(BoxTexts(), std::vector<CString>{"数据分析和测压导管选择不一致,请正确选择导管类型!"});
}

// A study in the model, saved from the study view: one file of the patient's next number,
// one row, a backup; a second save rewrites the file and adds no row; the file reads back.
TEST_F(StudyViewTest, SaveWritesTheShortLayoutOneRowAndABackup) {
    WriteStudy("c.heso", 24, 3);
    const std::vector<std::vector<int>> samples = g_pressureData;
    const int count = g_sampleCount;
    ASSERT_GE(count, 2400);
    const int rowsBefore = StudyRows("P1");
    RunView([&](CDrawDlg& view) {
        // The study view's start empties the model; the study comes back as a reader leaves it.
        g_pressureData = samples;
        g_sampleCount = count;
        CSyntheticStudy again;
        again.m_channels = 24;
        again.m_swallows = 3;
        again.m_minutes = 3;
        again.Build();
        SetCatheter(24);
        g_patientId = "P1";
        g_perfusionType = "液态";
        view.m_catheterDepth = 48.0f;
        UiScript::AnswerMessageBox(IDOK);
        view.SendMessage(WM_COMMAND, ID_FILE_SAVE_STUDY);
        UiScript::AnswerMessageBox(IDOK);
        view.OnSaveStudy();
    });
    EXPECT_EQ(BoxTexts(), (std::vector<CString>{"数据保存成功 ):", "数据保存成功 ):"}));
    EXPECT_EQ(StudyRows("P1"), rowsBefore + 1);
    const CString saved = g_exeDir + "\\Qorfd\\P1-10004.heso";
    ASSERT_TRUE(PathFileExists(saved));
    EXPECT_TRUE(PathFileExists(g_exeDir + "\\Qorfd\\tempfile1.heso"));
    EXPECT_TRUE(PathFileExists(g_exeDir + "\\Qorfd\\tempfile2.heso"));
    _RecordsetPtr rs = g_connection->Execute(
        _bstr_t("SELECT 操作类型, 数据路径 FROM Study WHERE 操作编号 = 10004"), nullptr, adCmdText);
    EXPECT_EQ(VariantToText(rs->GetCollect(_variant_t(0))), CString("液态-食管测压"));
    EXPECT_EQ(VariantToText(rs->GetCollect(_variant_t(1))), CString("P1-10004.heso"));

    const std::vector<markitem> marks = g_marks;
    g_pressureData.clear();
    g_marks.clear();
    CStudyFileLoader loader;
    ASSERT_EQ(loader.LoadStudyFile(saved, "heso", 0), 1);
    EXPECT_EQ(g_fileVersion, CString("Version 1.0.0.4"));
    EXPECT_EQ(g_sampleCount, count);
    EXPECT_EQ(g_pressureData, samples);
    EXPECT_FLOAT_EQ(g_catheterDepth, 48.0f);
    ASSERT_EQ(g_marks.size(), marks.size());
    for (size_t i = 0; i < marks.size(); ++i) {
        EXPECT_EQ(g_marks[i].m_sample, marks[i].m_sample);
        EXPECT_EQ(g_marks[i].m_annotations.back().m_kind, marks[i].m_annotations.back().m_kind);
    }
}

TEST_F(StudyViewTest, SaveRefusesShortStudiesAndKeepsNoFileWithoutItsRow) {
    RunView([&](CDrawDlg& view) {
        g_sampleCount = 2399;
        UiScript::AnswerMessageBox(IDOK);
        view.OnSaveStudy();
        g_sampleCount = 2400;
        g_pressureData.assign(24, std::vector<int>(2400, 7));
        SetCatheter(24);
        // The table refuses every row: the file written goes again, the connection stays.
        shelltest::Execute(g_connection, "CREATE TRIGGER refuse BEFORE INSERT ON Study BEGIN SELECT RAISE(ABORT, 'no'); END");
        UiScript::AnswerMessageBox(IDOK);
        view.OnSaveStudy();
    });
    const std::vector<CString> texts = BoxTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], CString("当前数据小于2分钟，无法保存!"));
    EXPECT_EQ(texts[1].Left(21), CString("警告:登记检查记录失败"));
    EXPECT_FALSE(PathFileExists(g_exeDir + "\\Qorfd\\P1-10004.heso"));
    EXPECT_TRUE(g_connection->GetState() == adStateOpen);
    EXPECT_EQ(StudyRows("P1"), 3);
}

TEST_F(StudyViewTest, BackupsAlternateAndShortOnesAreRefused) {
    RunView([&](CDrawDlg& view) {
        g_pressureData.assign(24, std::vector<int>(2400, 3));
        g_sampleCount = 2400;
        SetCatheter(24);
        EXPECT_FALSE(view.SaveTempFiles(2399, 0));
        EXPECT_FALSE(PathFileExists(g_exeDir + "\\Qorfd\\tempfile1.heso"));
        EXPECT_TRUE(view.SaveTempFiles(2400, 0));
        EXPECT_TRUE(PathFileExists(g_exeDir + "\\Qorfd\\tempfile1.heso"));
        EXPECT_FALSE(PathFileExists(g_exeDir + "\\Qorfd\\tempfile2.heso"));
        EXPECT_TRUE(view.SaveTempFiles(2400, 0));
        EXPECT_TRUE(PathFileExists(g_exeDir + "\\Qorfd\\tempfile2.heso"));
    });
}

TEST_F(StudyViewTest, RawImpedanceFileIsCheckedBeforeItIsRead) {
    RunView([&](CDrawDlg& view) {
        EXPECT_FALSE(view.LoadRawDataFile());  // no file
        {
            CFile file(g_exeDir + "\\1.data", CFile::modeCreate | CFile::modeWrite);
            CArchive ar(&file, CArchive::store);
            ar << (DWORD)2;
            for (int k = 0; k < 36; ++k)
                ar << (float)k;
            ar.Close();
        }
        g_impedanceSeries.assign(3, {});  // fewer series and samples than the file holds
        EXPECT_TRUE(view.LoadRawDataFile());
        ASSERT_EQ(g_impedanceSeries.size(), 18u);
        EXPECT_FLOAT_EQ(g_impedanceSeries[17][0], 0.0f);
        EXPECT_FLOAT_EQ(g_impedanceSeries[0][1], 35.0f);
        EXPECT_EQ(g_impedanceSampleCount, 2);
        {
            CFile file(g_exeDir + "\\1.data", CFile::modeCreate | CFile::modeWrite);
            CArchive ar(&file, CArchive::store);
            ar << (DWORD)1000000;  // more than the file holds
            ar.Close();
        }
        EXPECT_FALSE(view.LoadRawDataFile());
    });
}

// Colonic samples are stored minus the colonic baseline, so they read back as they were.
TEST_F(StudyViewTest, ColonicShortLayoutReadsBackUnraised) {
    g_testType = "结肠测压";
    g_testCode = 6;
    g_analysisSetup.colonBaseline = "10";
    RunView([&](CDrawDlg& view) {
        g_pressureData.assign(24, std::vector<int>(2400, 30));
        g_sampleCount = 2400;
        SetCatheter(24);
        UiScript::AnswerMessageBox(IDOK);
        view.OnSaveStudy();
    });
    const CString saved = g_exeDir + "\\Qorfd\\P1-10004.hcol";
    ASSERT_TRUE(PathFileExists(saved));
    g_pressureData.clear();
    CStudyFileLoader loader;
    ASSERT_EQ(loader.LoadStudyFile(saved, "hcol", 0), 1);
    ASSERT_EQ(g_pressureData.size(), 24u);
    EXPECT_EQ(g_pressureData[5][100], 30);
}

// A second study opened in the same window keeps nothing of the first one's records.
TEST_F(StudyViewTest, OpeningAStudyResetsThePreviousRecords) {
    CSyntheticStudy study;
    study.m_channels = 24;
    study.m_swallows = 8;
    study.Build();
    const CString first = g_exeDir + "\\first.heso";
    CSyntheticStudy::Write(first, "Version 2.0.1.0", false);
    const CString second = WriteStudy("second.heso", 24);
    SetCatheter(24);
    RunView([&](CDrawDlg& view) {
        ASSERT_TRUE(view.ReadEsophagealStudyPath(first));
        const size_t firstMarks = g_marks.size();
        ASSERT_TRUE(view.ReadEsophagealStudyPath(second));
        const size_t past = g_marks.size();  // the first record the second study does not fill
        ASSERT_LT(past, firstMarks);
        EXPECT_EQ(g_esoResults[past].m_windowStart, 0);
        EXPECT_TRUE(g_esoResults[past].m_markKind.IsEmpty());
        EXPECT_EQ(view.m_channelBuffers, g_pressureVectors);
    });
}

// A study analysed in the topography window that the study view handed it to is asked about
// once, when that window closes; the study view, which the window's close leaves without a
// study, then closes without a question.
TEST_F(StudyViewTest, AnalysedStudyIsAskedAboutWhenTheTopographyWindowCloses) {
    const CString path = WriteStudy("a.heso", 24);
    SetCatheter(24);
    g_perfusionType = "液态";
    UiScript::AnswerFileDialog(path);
    UiScript::AnswerMessageBox(IDNO);  // 数据已修改，是否保存？
    RunView([&](CDrawDlg& view) {
        UiScript::OnDialog(IDD_SCLOUD, [&](CDialog& dialog) {
            UiScript::Tick(50);
            static_cast<scloud&>(dialog).OnAutoAnalysis();
            dialog.SendMessage(WM_CLOSE);
        });
        view.SendMessage(WM_COMMAND, ID_OPEN_STUDY_FILE);
    });
    EXPECT_EQ(BoxTexts(), std::vector<CString>{"数据已修改，是否保存？"});
    for (const CString& text : failures)
        ADD_FAILURE() << ToUtf8(text);
}
