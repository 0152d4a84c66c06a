/*
 * Checks how the raw sensor rows of a matrix catheter become pressure channels, and how such
 * studies come back through saving, loading and the file dialog. g_pressureData holds the channels
 * first and the raw rows behind them; the ring globals decide which raw rows a channel takes, and
 * g_matrixRingTable receives the single values. Some tests fill these globals by hand and call
 * Build3DCatheterChannels, others derive the layout from g_matrixPositions or load it from a file.
 * As the state is global, the fixture prepares it before each test and clears it afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/studyfile/AnalysisSetupRecord.h"
#include "analysis/studyfile/MatrixLayout.h"
#include "analysis/studyfile/Read3DAnorectalStudy.h"
#include "analysis/studyfile/StudyFileLoader.h"
#include "analysis/studyfile/StudyFileSaver.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyfile/tests/LowerGutFixtures.h"
#include "analysis/studyfile/tests/StartValuesGuard.h"
#include "platform/base/FileSystem.h"
#include "platform/ui/UiScript.h"
#include "platform/ui/WinDefs.h"

namespace {

// Generic layout of four channels: two leading, one ring of four raw sensors, one trailing.
const std::vector<std::vector<int>> kPositions = {{1, 0, 0, 0}, {1, 2, 3, 4}, {1, 2, 3, 4}, {1, 0, 0, 0}};

class MatrixStudyTest : public ::testing::Test {
protected:
    void SetUp() override {
        UiScript::Begin();
        // The empty handler gives a scripted dialog failure no immediate effect; TearDown still
        // fails the test if the list of failures is not empty.
        UiScript::SetFailureHandler([](const CString&) {});
        g_catheterModel.Empty();
        g_exeDir = ".";
        // The expert-diagnosis settings the lower-gut readers and writers take.
        g_analysisSetup = analysissetup();
        g_analysisSetup.colonBaseline = "10";
    }
    void TearDown() override {
        EXPECT_TRUE(UiScript::Failures().empty());
        UiScript::End();
        ReleaseStudyArrays();
        g_catheterModel.Empty();
        // A load writes into these entries, m_excluded for example, so they return to their
        // defaults before the next test.
        for (CANOProperty& r : g_anoResults)
            r = CANOProperty();
    }

    // One sample of raw values behind p empty pressure channels, ring layout f, l, g.
    void SetUpRaw(int p, const std::vector<int>& raw, const char* model, const char* perfusion, int f, int l, int g) {
        // Raw sensor k ends up at g_pressureData[p + k]. The channels start at -999, which tells a
        // channel left alone from one that was built.
        g_pressureSensorCount = p;
        g_sampleCount = 1;
        g_pressureData.assign(p, std::vector<int>(1, -999));
        for (int v : raw)
            g_pressureData.push_back({v});
        g_catheterModel = model;
        g_perfusionType = perfusion;
        g_matrixSensorCount = p;
        // For the generic model f and l are exclusive bounds: with 1 and 3 only channel 2 averages
        // g raw sensors, and channels 0, 1 and 3 take one each.
        g_matrixRingFirst = f, g_matrixRingLast = l, g_matrixRingCount = g;
        g_matrixRingTable.assign(p, std::vector<int>(g, 0));
        m_loader.m_channelCount = p;
    }

    int Channel(int c) const { return g_pressureData[c][0]; }

    StartValuesGuard m_startValues;
    CStudyFileLoader m_loader;
};

} // namespace

TEST_F(MatrixStudyTest, RingMeanTakesTheValidRawValues) {
    struct Case { const char* perfusion; std::vector<int> ring; int mean; };
    // The perfusion type sets the accepted range. For 液态, 451 and -60 drop out and (100 + 200) / 2
    // gives 150; for 固态, 451 stays and 751 / 3 truncates to 250. With no valid value left the mean
    // is 0. Limits count as valid: -50, 450, 450, -50 gives 800 / 4 = 200, and 600 passes in 1201
    // / 4 = 300.
    const Case cases[] = {
        {"液态", {100, 200, 451, -60}, 150},
        {"固态", {100, 200, 451, -60}, 250},
        {"固态", {-51, -60, 601, 700}, 0},
        {"液态", {-50, 450, 450, -50}, 200},
        {"固态", {600, 600, 0, 1}, 300},
    };
    for (const Case& c : cases) {
        std::vector<int> raw = {5, 6};
        raw.insert(raw.end(), c.ring.begin(), c.ring.end());
        raw.push_back(9);
        SetUpRaw(4, raw, "ABC-3D", c.perfusion, 1, 3, 4);
        m_loader.Build3DCatheterChannels();
        EXPECT_EQ(Channel(2), c.mean) << c.perfusion << c.ring[0];
        EXPECT_EQ(Channel(0), 5);
        EXPECT_EQ(Channel(1), 6);
        EXPECT_EQ(Channel(3), 9);
        EXPECT_EQ(g_pressureData[4][0], 5);  // the raw rows stay
    }
    // The table holds the ring in reverse order and keeps the values the mean rejects, here 451
    // and -60. A channel with one sensor repeats its value in every column.
    const std::vector<int> reversed = {-60, 451, 200, 100};
    SetUpRaw(4, {5, 6, 100, 200, 451, -60, 9}, "ABC-3D", "液态", 1, 3, 4);
    m_loader.Build3DCatheterChannels();
    EXPECT_EQ(g_matrixRingTable[2], reversed);
    EXPECT_EQ(g_matrixRingTable[0], std::vector<int>(4, 5));
    EXPECT_EQ(g_matrixRingTable[3], std::vector<int>(4, 9));
}

TEST_F(MatrixStudyTest, PairedLeadingSensorsAndTurnedRing) {
    // Leading channels 0 and 1 take raw pairs 0-1 and 2-3; the ring starts two further on.
    SetUpRaw(4, {-3, -4, 7, 8, 0, 0, 10, 20, 30, 40, 55}, "KT7702-02-3D", "液态", 1, 3, 4);
    m_loader.Build3DCatheterChannels();
    // The pair's mean truncates toward zero: -7 / 2 gives -3, and 15 / 2 below gives 7.
    EXPECT_EQ(Channel(0), -3);
    EXPECT_EQ(Channel(1), 7);
    EXPECT_EQ(Channel(2), 7);   // raw 4 to 7: 0, 0, 10, 20
    EXPECT_EQ(g_matrixRingTable[2], (std::vector<int>{20, 0, 0, 10}));
    EXPECT_EQ(Channel(3), 30);  // raw 3 + 1 x 3 + 2
    // The table keeps the two sensors of a pair apart, although the channel holds only their mean.
    EXPECT_EQ(g_matrixRingTable[0][0], -3);
    EXPECT_EQ(g_matrixRingTable[0][3], -4);

    // With three channels instead of four, row 1 of the table is already the ring and takes raw 3
    // to 6: 20, 30, 40, 55.
    SetUpRaw(3, {0, 0, 10, 20, 30, 40, 55}, "KT7702-02-3D", "液态", 1, 3, 4);
    m_loader.Build3DCatheterChannels();
    EXPECT_EQ(g_matrixRingTable[1], (std::vector<int>{55, 20, 30, 40}));  // a b c d give d a b c
}

TEST_F(MatrixStudyTest, SingleAndTripleLeadingSensors) {
    SetUpRaw(4, {4, 3, 5, 9, 1, 1, 1, 1, 77}, "KT7702-03-3D", "液态", 1, 3, 6);
    // The table stays six columns wide while the ring has four raw sensors, so leading values must
    // be spread by the table's width.
    g_matrixRingCount = 4;
    m_loader.Build3DCatheterChannels();
    EXPECT_EQ(Channel(0), 4);
    EXPECT_EQ(Channel(1), (3 + 5 + 9) / 3);
    // Three sensors over six columns fill two columns each, the last sensor first.
    EXPECT_EQ(g_matrixRingTable[1], (std::vector<int>{9, 9, 3, 3, 5, 5}));
    EXPECT_EQ(g_matrixRingTable[0], std::vector<int>(6, 4));
}

TEST_F(MatrixStudyTest, FaultyLayoutReadsNoRawValueOutsideTheFile) {
    SetUpRaw(4, {1, 2, 3}, "ABC-3D", "液态", 0, 1, 40);
    m_loader.Build3DCatheterChannels();
    EXPECT_EQ(Channel(0), 1);
    // This channel's raw sensor lies past the three present, so it becomes 0 instead of keeping
    // -999.
    EXPECT_EQ(Channel(3), 0);

    SetUpRaw(4, {1, 2, 3}, "ABC-3D", "液态", 1, 3, 4);
    // Three matrix sensors against four channels: the build reports the mismatch and leaves the
    // channels as they were.
    g_matrixSensorCount = 3;
    UiScript::AnswerMessageBox(IDOK);
    m_loader.Build3DCatheterChannels();
    EXPECT_EQ(ShownTexts().back(), "固态3D测压导管通道数异常，请确认!");
    EXPECT_EQ(Channel(0), -999);
}

TEST_F(MatrixStudyTest, RingLayoutFromTheMatrixPositions) {
    g_matrixSensorCount = 4;
    g_matrixPositions = kPositions;
    DeriveMatrixRingLayout("ABC-3D");
    // Rows 1 and 2 both have four positions, yet with the bounds 1 and 3 the build averages only
    // channel 2.
    EXPECT_EQ(g_matrixRingFirst, 1);
    EXPECT_EQ(g_matrixRingLast, 3);
    EXPECT_EQ(g_matrixRingCount, 4);
    EXPECT_EQ(g_matrixColumnCount, 4);
    EXPECT_EQ(g_matrixRingTable, std::vector<std::vector<int>>(4, std::vector<int>(4)));

    g_matrixPositions = {{1, 2, 0, 0}, {0, 0, 0, 0}, {1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3, 4}};
    g_matrixSensorCount = 5;
    DeriveMatrixRingLayout("KT7702-02-3D");
    EXPECT_EQ(g_matrixRingFirst, 1);  // a pair leads; the empty row changes nothing
    EXPECT_EQ(g_matrixRingLast, 4);
    // The same positions under another model name: the first row with its two positions no longer
    // moves the start of the ring.
    DeriveMatrixRingLayout("ABC-3D");
    EXPECT_EQ(g_matrixRingFirst, 0);
}

TEST_F(MatrixStudyTest, SavedStudyLoadsBackWithItsChannelsBuilt) {
    SetUpLowerGutStudy("肛直肠测压", 4, 50);
    g_catheterModel = "ABC-3D";
    g_perfusionType = "液态";
    // Each raw row is constant at ten times its number, so an expected value shows which raw rows
    // a channel took.
    for (int k = 0; k < 24; ++k)
        g_pressureData.push_back(std::vector<int>(50, 10 * k));
    g_matrixSensorCount = 4;
    g_matrixPointCount = 4;
    g_matrixPositions = kPositions;
    CStudyFileSaver saver;
    UiScript::AnswerMessageBox(IDOK);
    saver.WriteStudyFile("round.3dhano", 0, g_sampleCount, 0, 0, "保存数据");
    const std::vector<std::vector<int>> raw(g_pressureData.begin() + 4, g_pressureData.end());
    // The arrays, the model and the positions are cleared so that leftovers of the saved study
    // cannot satisfy the checks after the load.
    ReleaseStudyArrays();
    g_catheterModel.Empty();
    g_matrixPositions.clear();
    g_matrixPointCount = 0;

    ASSERT_EQ(m_loader.LoadStudyFile("round.3dhano", "3dhano", 0), 1);
    // The one text comes from the save; the load adds none.
    EXPECT_EQ(ShownTexts().size(), 1u);
    EXPECT_EQ(g_catheterModel, "ABC-3D");
    EXPECT_EQ(g_fileVersion, "Version 2.0.1.0");
    ASSERT_EQ(g_pressureData.size(), 28u);
    EXPECT_EQ(std::vector<std::vector<int>>(g_pressureData.begin() + 4, g_pressureData.end()), raw);
    EXPECT_EQ(g_pressureData[0][7], 0);
    EXPECT_EQ(g_pressureData[1][7], 10);
    EXPECT_EQ(g_pressureData[2][7], 35);  // (20 + 30 + 40 + 50) / 4
    // Raw 6, the first one behind two leading and four ring sensors.
    EXPECT_EQ(g_pressureData[3][7], 60);
    ASSERT_EQ(g_pressureVectors.size(), 4u);
    EXPECT_EQ(g_pressureVectors[2], g_pressureData[2]);
    EXPECT_EQ(g_matrixPointCount, 4);
    EXPECT_EQ(m_loader.m_channelCount, 4);
    EXPECT_EQ(g_marks.size(), 5u);
    EXPECT_EQ(g_anoResults[2].m_excluded, 1);
    EXPECT_EQ(g_anoResults[3].m_windowLength, 103);
    EXPECT_FLOAT_EQ(g_lesUpperEdge, 3.5f);
    EXPECT_EQ(SaveAsExtension(201), ".3dhano");

    // The layout of the catheter tables wins; a failing query leaves the file's.
    m_loader.m_loadMatrixLayout = [] {
        g_matrixSensorCount = 4;
        // No channel lies strictly between 0 and 1, so nothing is averaged.
        g_matrixRingFirst = 0, g_matrixRingLast = 1, g_matrixRingCount = 0;
    };
    ASSERT_EQ(m_loader.LoadStudyFile("round.3dhano", "3dhano", 0), 1);
    EXPECT_EQ(g_pressureData[2][7], 20);  // every channel a single raw sensor
    m_loader.m_loadMatrixLayout = [] { throw CException(); };
    ASSERT_EQ(m_loader.LoadStudyFile("round.3dhano", "3dhano", 0), 1);
    // The earlier load left 0, 1, 0 in the ring globals, so 35 shows that the layout was taken
    // from the file again and that the exception did not end the load.
    EXPECT_EQ(g_pressureData[2][7], 35);
}

TEST_F(MatrixStudyTest, AcquisitionFileOfVersionOneLoads) {
    lowergutfile file;
    file.version = "Version 1.0.0.0";
    file.matrixFields = true;
    file.channels = 4;
    file.rawRows = 24;
    file.marks = {{20, "RAIR"}, {40, "Squeeze"}};
    Bytes matrix;
    matrix.Text("3D MatrixCatheter").Text("Catheter Type").Text("ABC-3D").Int(4).Int(4);
    for (const std::vector<int>& row : kPositions)
        for (int v : row)
            matrix.Int(v);
    file.afterMarks = matrix.str();
    g_analysisSetup.ageMode = 3;
    // A copy left in the working folder by an earlier run would let this load succeed.
    DeleteFile("missing.3dhano");
    ASSERT_EQ(m_loader.LoadStudyFile("missing.3dhano", "3dhano", 0), 0);  // no message
    WriteFileBytes("acq.3dhano", file.Build());
    CreateDirectory(".\\3DPicture");
    // CreateDirectory makes one level at a time, so the parent comes first. The load must remove
    // this folder even though it holds a file.
    CreateDirectory(".\\3DPicture\\Temp");
    WriteFileBytes("3DPicture/Temp/old.jpg", "x");
    ASSERT_EQ(m_loader.LoadStudyFile("acq.3dhano", "3dhano", 0), 1);
    EXPECT_FALSE(PathIsDirectory(".\\3DPicture\\Temp"));
    EXPECT_EQ(g_fileVersion, "Version 1.0.0.0");
    EXPECT_EQ(g_catheterModel, "ABC-3D");
    EXPECT_EQ(g_perfusionType, "液态");
    EXPECT_EQ(g_marks.size(), 2u);
    EXPECT_EQ(g_marks[0].m_text, "值");
    EXPECT_EQ(g_anoResults[0].m_excluded, 1);  // child mode and "RAIR"
    // The same age mode keeps the squeeze mark, so the mode alone does not exclude a result.
    EXPECT_EQ(g_anoResults[1].m_excluded, 0);
    EXPECT_FLOAT_EQ(g_catheterDepth, 6.0f);
    EXPECT_EQ((int)g_otherSeries.size(), 4);
    EXPECT_EQ(g_pressureData[4][3], file.Sample(0, 3));
    EXPECT_EQ(g_pressureData[3][3], file.Sample(6, 3));
    EXPECT_TRUE(UiScript::MessageBoxes().empty());

    const std::string whole = file.Build();
    // Whether half the file or only three bytes are missing, the load returns 0 and shows nothing.
    for (size_t cut : {whole.size() / 2, whole.size() - 3, whole.size() - 30}) {
        WriteFileBytes("cut.3dhano", whole.substr(0, cut));
        EXPECT_EQ(m_loader.LoadStudyFile("cut.3dhano", "3dhano", 0), 0) << cut;
    }
    EXPECT_TRUE(UiScript::MessageBoxes().empty());
}

TEST_F(MatrixStudyTest, StudyViewOpensOnlyThreeDimensionalFiles) {
    lowergutfile file;
    file.version = "Version 1.0.0.0";
    file.matrixFields = true;
    file.rawRows = 24;
    file.afterMarks = Bytes().Text("3D MatrixCatheter").Text("Catheter Type").Text("LQ5107").Int(4).Int(0).Int(0).Int(0).Int(0).str();
    WriteFileBytes("view.3dhano", file.Build());
    // The two empty rows act as a marker: the size is still 2 after the refused attempts, so only
    // a successful read replaces them.
    std::vector<std::vector<int>> samples(2);
    UiScript::AnswerFileDialog("");
    EXPECT_FALSE(Read3DAnorectalStudyFromDialog(m_loader, samples, nullptr));
    // The extension is compared with its case, so view.3DHANO is refused although it differs from
    // the accepted name only in that.
    for (const char* name : {"view.hano", "view.3DHANO"}) {
        UiScript::AnswerFileDialog(name);
        UiScript::AnswerMessageBox(IDOK);
        EXPECT_FALSE(Read3DAnorectalStudyFromDialog(m_loader, samples, nullptr)) << name;
        EXPECT_EQ(ShownTexts().back(), "该文件不是Zefra3D肛直肠测压数据，请重新查找");
    }
    EXPECT_EQ(samples.size(), 2u);
    UiScript::AnswerFileDialog("view.3dhano");
    ASSERT_TRUE(Read3DAnorectalStudyFromDialog(m_loader, samples, nullptr));
    EXPECT_EQ(samples, g_pressureVectors);
    EXPECT_EQ(g_studyFilePath, "view.3dhano");
    EXPECT_EQ(g_catheterModel, "LQ5107");
    // The matrix numbers written above are a 4 and zeros, so this 16 is not a value copied from
    // them.
    EXPECT_EQ(g_matrixPointCount, 16);
    EXPECT_EQ(g_pressureData[3][5], file.Sample(3, 5));  // no layout in the file: one raw sensor each
}
