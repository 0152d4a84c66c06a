/*
 * Writes studies with the legacy writer and reads them back through the ordinary loader, so the
 * two must agree on the layout. A test fills the global model, lets the writer save a range of it
 * or its impedance, then calls Load, which refills the same globals from the file. Expected values
 * are therefore literals or worked out by formula. Where a section must be absent or stand last,
 * the raw bytes are searched instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/studyfile/AnalysisSetupRecord.h"
#include "analysis/studyfile/LegacyStudyWriter.h"
#include "analysis/studyfile/StudyFileLoader.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyfile/tests/LowerGutFixtures.h"
#include "analysis/studyfile/tests/ScriptedStudyTest.h"
#include "platform/base/FileSystem.h"
#include "platform/ui/UiScript.h"
#include "platform/ui/WinDefs.h"

namespace {

class LegacyStudyWriterTest : public ScriptedStudyTest {
protected:
    void SetUp() override {
        ScriptedStudyTest::SetUp();
        // The model name is a global that outlives a test, and one test below sets a 3-D model, so
        // it is cleared before and after each.
        g_catheterModel.Empty();
        // The expert-diagnosis settings the lower-gut readers and writers take.
        g_analysisSetup = analysissetup();
        g_analysisSetup.colonBaseline = "10";
    }
    void TearDown() override {
        g_catheterModel.Empty();
        ScriptedStudyTest::TearDown();
    }

    // Channel z holds 1000z + s + 0.5 at sample s; the half makes a lost fraction show.
    void AddImpedance(int channels, int samples) {
        g_impedanceChannelCount = channels;
        g_impedanceSpacing = 2.0f;
        g_impedanceSensorSpacing.assign(channels, 2.0f);
        for (int z = 0; z < channels; ++z)
            g_impedanceSensorPositions[z] = "食管体部";
        g_impedanceSampleCount = samples;
        g_impedanceSeries.assign(channels, std::vector<float>(samples));
        for (int z = 0; z < channels; ++z)
            for (int s = 0; s < samples; ++s)
                g_impedanceSeries[z][s] = 1000.0f * z + s + 0.5f;
    }

    void Load(const char* path, const char* extension) {
        // The arrays are emptied first, so samples found afterwards come from the file. A failed
        // ASSERT leaves only this helper, and the calling test goes on.
        ReleaseStudyArrays();
        ASSERT_EQ(m_loader.LoadStudyFile(path, extension, 0), 1) << path;
    }

    CStudyFileLoader m_loader;
    CLegacyStudyWriter m_writer;
};

} // namespace

TEST_F(LegacyStudyWriterTest, ScreenExportOfAnOesophagealStudyReadsBack) {
    SetUpStudy(4, 400);
    AddImpedance(2, 400);
    g_marks.push_back(MakeMark(50, "Wet Swallow", 1));
    g_marks.push_back(MakeMark(150, "Wet Swallow", 2));
    g_marks.push_back(MakeMark(250, "Wet Swallow", 3));
    g_esoResults[1].m_selected = true;
    g_esoResults[2].m_selected = false;
    UiScript::AnswerMessageBox(IDOK);
    // The end is exclusive: 100 to 300 gives 200 samples. The mark at 50 falls out, those at 150
    // and 250 move to 50 and 150, and their records 1 and 2 become 0 and 1.
    m_writer.WriteLegacyStudyFile("screen.heso", 100, 300, 0, g_impedanceSampleCount);
    EXPECT_EQ(ShownTexts().back(), "文件另存为成功!");
    EXPECT_EQ(g_fileVersion, "Version 1.0.0.5");
    const std::string bytes = ReadFileBytes("screen.heso");
    EXPECT_EQ(bytes.find("TEMPERATURE DATA INFORMATION"), std::string::npos);
    EXPECT_EQ(bytes.find("OPERATION TIME"), std::string::npos);
    EXPECT_EQ(bytes.find("ANALYSIS MARK"), std::string::npos);

    Load("screen.heso", "heso");
    EXPECT_EQ(g_fileVersion, "Version 1.0.0.5");
    EXPECT_EQ(g_sampleCount, 200);
    // Sample 100 of sensor 2, 2000 + 100 - 5 = 2095, is now the first one.
    EXPECT_EQ(g_pressureData[2][0], 2000 + 100 - 5);
    EXPECT_EQ(g_impedanceSampleCount, 400);  // written whole
    EXPECT_FLOAT_EQ(g_impedanceSeries[1][399], 1399.5f);
    ASSERT_EQ(g_marks.size(), 2u);
    EXPECT_EQ(g_marks[0].m_sample, 50);
    EXPECT_TRUE(g_esoResults[0].m_selected);
    EXPECT_FALSE(g_esoResults[1].m_selected);
    EXPECT_EQ(g_patientName, "张三");
}

TEST_F(LegacyStudyWriterTest, ScreenExportOfAnAnorectalStudyReadsBackWithoutTheExcludedInt) {
    for (const char* type : {"肛直肠测压", "结肠测压"}) {
        SetUpLowerGutStudy(type, 4, 400);
        const bool colon = CString(type) == "结肠测压";
        g_analysisSetup.colonBaseline = "10";
        UiScript::AnswerMessageBox(IDOK);
        m_writer.m_viewBottom = 222;
        m_writer.WriteLegacyStudyFile(colon ? "screen.hcol" : "screen.hano", 0, 400, 0, 0);
        // The records still hold what was saved, so they are reset before loading. Records 1 and 2
        // are expected to differ, which no single default could satisfy.
        for (CANOProperty& r : g_anoResults)
            r = CANOProperty();
        for (int i = 0; i < 5; ++i)
            g_colResults[i] = CCOLProperty();
        Load(colon ? "screen.hcol" : "screen.hano", colon ? "hcol" : "hano");
        EXPECT_EQ(g_testType, type);
        ASSERT_EQ(g_marks.size(), 5u) << type;
        EXPECT_EQ(g_marks[4].m_annotations.back().m_kind, "Cough 1");
        EXPECT_EQ(g_marks[4].m_text, "备注");
        EXPECT_FLOAT_EQ(g_lesLowerEdge, 1.25f);
        EXPECT_EQ(g_landmarkViewBottom, 222);
        EXPECT_EQ(g_pressureData[3][399], 3000 + 399 - 5);  // read back as held, not raised by the baseline
        if (colon) {
            EXPECT_FALSE(g_colResults[1].m_included);
            EXPECT_TRUE(g_colResults[2].m_included);
        } else {
            EXPECT_FALSE(g_anoResults[1].m_included);
            EXPECT_TRUE(g_anoResults[2].m_included);
        }
    }
}

TEST_F(LegacyStudyWriterTest, ScreenRangeFollowsTheWindowAndIsClamped) {
    SetUpStudy(2, 1000);
    m_writer.m_scrollPosition = 0;
    m_writer.m_drawWidth = 500;
    m_writer.m_plotWidth = 1000;
    m_writer.m_spanSamples = 1000;
    int first = -1, end = -1;
    // 1000 samples over a plot of 1000 make one sample per unit of width, so a window of 500 shows
    // 0 to 500. The -1 start values show that both results are set.
    m_writer.VisibleRange(first, end);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(end, 500);
    m_writer.m_scrollPosition = 333;
    m_writer.m_spanSamples = 999;
    m_writer.VisibleRange(first, end);
    EXPECT_EQ(first, 332);  // 333 / 1000 x 999, truncated
    // The end is worked from the right edge, 833 / 1000 x 999 = 832.17, and truncated once. A
    // truncated start plus a truncated width, 332 + 499, would give 831.
    EXPECT_EQ(end, 832);
    m_writer.m_plotWidth = 0;  // no plot yet: the whole study
    m_writer.VisibleRange(first, end);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(end, 1000);

    // A range beyond the samples is cut to them, never padded.
    UiScript::AnswerMessageBox(IDOK);
    // The study has 1000 samples, so 900 to 1400 leaves 100.
    m_writer.WriteLegacyStudyFile("tail.heso", 900, 1400, 0, 0);
    Load("tail.heso", "heso");
    EXPECT_EQ(g_sampleCount, 100);
}

TEST_F(LegacyStudyWriterTest, ScreenExportCommandAsksAndProposesTheStudyPath) {
    SetUpLowerGutStudy("肛直肠测压", 4, 100);
    g_catheterModel = "KT7702-02-3D";
    g_studyFilePath = "C:\\Qorfd\\anofiles\\s1.3dhano";
    // A file left by an earlier run would spoil the check below that a cancelled export writes
    // none.
    DeleteFile("cmd.3dhano");
    // Cancelling the question ends the command, so no file name is queued for it.
    UiScript::AnswerMessageBox(IDCANCEL);
    m_writer.OnExportScreenData();
    EXPECT_EQ(ShownTexts().back(), "确定要导出该屏幕数据存储吗？");
    UiScript::AnswerMessageBox(IDOK);
    UiScript::AnswerFileDialog("");
    m_writer.OnExportScreenData();
    EXPECT_FALSE(PathFileExists("cmd.3dhano"));

    // The answers follow the order of the command: the question, the file name, the success
    // message.
    UiScript::AnswerMessageBox(IDOK);
    UiScript::AnswerFileDialog("cmd.3dhano");
    UiScript::AnswerMessageBox(IDOK);
    m_writer.OnExportScreenData();
    EXPECT_EQ(ShownTexts().back(), "文件另存为成功!");
    const std::string bytes = ReadFileBytes("cmd.3dhano");
    // The 3-D tag stays out although both the catheter model and the extension are 3-D.
    EXPECT_EQ(bytes.find("3D MatrixCatheter"), std::string::npos);
}

TEST_F(LegacyStudyWriterTest, ImpedanceStudyHoldsTheImpedanceAsPressure) {
    SetUpStudy(3, 40);
    AddImpedance(2, 30);
    // Impedance is stored as a tenth, cut toward 0: 253.78 becomes 253 and -1.57 becomes -1, where
    // rounding down would give -2.
    g_impedanceSeries[0][0] = 2537.8f;
    g_impedanceSeries[1][0] = -15.7f;
    g_marks.push_back(MakeMark(0, "Wet Swallow", 1));
    g_marks.push_back(MakeMark(10, "Wet Swallow", 2));
    // Record 1 belongs to the mark at sample 10. The mark at 0 is dropped with its record, so the
    // 77 must come back in record 0.
    g_esoResults[1].m_selected = true;
    g_esoResults[1].m_windowStart = 77;
    g_studyFilePath = "C:\\Qorfd\\esofiles\\study0001.heso";
    UiScript::AnswerMessageBox(IDOK);
    UiScript::AnswerFileDialog("imp.heso");
    UiScript::AnswerMessageBox(IDOK);
    m_writer.OnSaveAsBinary();
    EXPECT_EQ(ShownTexts().back(), "文件另存为成功!");

    // The folder is dropped and the Z goes in before the extension; a path without an extension
    // takes the one passed in.
    EXPECT_EQ(ProposedImpedanceName(g_studyFilePath, ".heso"), "study0001Z.heso");
    EXPECT_EQ(ProposedImpedanceName("C:\\Qorfd\\study", ".hano"), "studyZ.hano");
    for (CESOProperty& r : g_esoResults)
        r = CESOProperty();
    Load("imp.heso", "heso");
    // The length follows the 30 impedance samples, not the 40 pressure samples, while the sensor
    // count stays 3 and the sensor without an impedance channel reads as zeros.
    EXPECT_EQ(g_sampleCount, 30);
    EXPECT_EQ(g_impedanceChannelCount, 0);
    EXPECT_EQ(g_impedanceSampleCount, 0);
    ASSERT_EQ((int)g_pressureData.size(), 3);
    EXPECT_EQ(g_pressureData[0][0], 253);
    EXPECT_EQ(g_pressureData[1][0], -1);
    // The sample is 1029.5, and a tenth of it, 102.95, is cut to 102.
    EXPECT_EQ(g_pressureData[1][29], (1000 + 29) / 10);
    EXPECT_EQ(g_pressureData[2][5], 0);  // no impedance channel 2
    ASSERT_EQ(g_marks.size(), 1u);  // the mark at sample 0 is not saved
    EXPECT_TRUE(g_esoResults[0].m_selected);
    EXPECT_EQ(g_esoResults[0].m_windowStart, 77);
}

TEST_F(LegacyStudyWriterTest, ImpedanceStudyOfAnAnorectalStudyEndsBehindTheAnalysisTag) {
    SetUpLowerGutStudy("肛直肠测压", 4, 40);
    // With no sensors in the model the writer puts 36 into the global itself, not just into the
    // file.
    g_pressureSensorCount = 0;
    m_writer.WriteImpedanceStudy("imp.hano");
    EXPECT_EQ(g_pressureSensorCount, 36);
    const std::string bytes = ReadFileBytes("imp.hano");
    // The trailer follows the analysis tag directly, with no records between them.
    const std::string tail = Bytes().Text("ANALYSIS MARK").Text("VELCORA SAVE FINISH").str();
    ASSERT_GE(bytes.size(), tail.size());
    EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail);
    Load("imp.hano", "hano");
    // The study has no impedance, so no samples are stored, yet its five marks are.
    EXPECT_EQ(g_sampleCount, 0);
    EXPECT_EQ(g_marks.size(), 5u);
    EXPECT_FALSE(g_anoResults[1].m_included);
}
