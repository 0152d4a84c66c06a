/*
 * Saves synthetic studies to disk, loads them through CStudyFileLoader and compares the global
 * study model with what was saved. CSyntheticStudy::Build fills the globals and the static Write
 * saves from them, so a test edits the globals between the two calls to shape the file. Because
 * the loader fills the same globals, a test first copies what it will compare, then releases or
 * overwrites the model so that old values cannot pass for loaded ones. Message boxes are answered
 * in advance through UiScript and counted afterwards. Damaged files are made by patching or
 * cutting the bytes of a good one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "analysis/studyfile/ReportPrintSettings.h"
#include "analysis/studyfile/StudyFileLoader.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyfile/StudyVersion.h"
#include "analysis/studyfile/tests/StartValuesGuard.h"
#include "analysis/studyfile/tests/StudyFixtures.h"
#include "platform/base/CMemFile.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Path.h"
#include "platform/ui/UiScript.h"
#include "platform/ui/WinDefs.h"
#include "tools/studygen/SyntheticStudy.h"

namespace {

// Each test gets a new loader and guard. The guard is constructed before SetUp and destroyed after
// TearDown, so the start values come back once ReleaseStudyArrays has run.
class StudyFileLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        UiScript::Begin();
        // Takes the work folder from the environment, or the current directory when the variable
        // is not set.
        SetProgramFolder(SystemPath(std::getenv("MANOMETRY_TEST_WORK") ? std::getenv("MANOMETRY_TEST_WORK") : "."));
        g_catheterModel.Empty();
        // Changed after the guard took its copy, so the former value still returns at the end of
        // the test.
        g_restPressureWindow = 20;
    }
    void TearDown() override {
        EXPECT_TRUE(UiScript::Failures().empty());
        UiScript::End();
        ReleaseStudyArrays();
    }

    // Builds and writes a synthetic study, then empties the model as a closing view does.
    void WriteStudy(const CString& path, CSyntheticStudy study = CSyntheticStudy(),
                    const CString& version = kVersionCurrent, bool analysisMarks = true) {
        // The study is passed by value, so the caller's object stays unbuilt; what was built is
        // found in the globals, where OlderVersionsLoad picks up its samples and g_tzPosition.
        study.Build();
        CSyntheticStudy::Write(path, version, analysisMarks);
    }

    StartValuesGuard m_startValues;
    CStudyFileLoader m_loader;
};

} // namespace

// The file on disk is a good study, so a refusal can come from the extension alone. "hbio" still
// sets the test type and code before returning 0, while an unknown extension leaves them as they
// are. "HESO" is refused too: the match depends on case. None of these refusals shows a message.
TEST_F(StudyFileLoaderTest, DispatchRefusesBiofeedbackAndUnknownExtensions) {
    WriteStudy("study.heso");
    g_testType = "食管测压";
    EXPECT_EQ(m_loader.LoadStudyFile("study.heso", "hbio", 0), 0);
    EXPECT_EQ(g_testType, "生物反馈");
    EXPECT_EQ(g_testCode, 3);
    EXPECT_EQ(m_loader.LoadStudyFile("study.heso", "xyz", 0), 0);
    EXPECT_EQ(m_loader.LoadStudyFile("study.heso", "HESO", 0), 0);
    EXPECT_EQ(g_testType, "生物反馈");
    EXPECT_TRUE(UiScript::MessageBoxes().empty());
}

TEST_F(StudyFileLoaderTest, WrittenStudyLoadsBackEqual) {
    CSyntheticStudy study;
    study.Build();
    // Gives three result records values of their own, so the later checks show that each block
    // returns to its own index and not just that defaults match defaults.
    g_esoResults[3].m_selected = false;
    g_esoResults[4].m_markKind = "UES Manometry";
    g_esoResults[4].m_pharynx8Peak = 140.0f;
    g_esoResults[4].m_uesResidualPressure = 6.5f;
    g_esoResults[5].m_note = "第六次";
    CSyntheticStudy::Write("whole.heso", kVersionCurrent, true);
    // Taken before the release below, as the globals hold the sole copy of the built study.
    const std::vector<std::vector<int>> samples = g_pressureData;
    const std::vector<markitem> marks = g_marks;
    const float landmarks[] = {g_uesUpperEdge, g_uesLowerEdge, g_tzPosition, g_pipPosition, g_lesUpperEdge,
                               g_lesLowerEdge};

    ReleaseStudyArrays();
    g_patientName = "别人";
    g_studyLoaded = 0;
    // Without the reset the edited records would still hold the expected values and the checks
    // would pass even if the blocks were not read.
    for (CESOProperty& r : g_esoResults)
        r.Reset();
    ASSERT_EQ(m_loader.LoadStudyFile("whole.heso", "heso", 0), 1);
    EXPECT_TRUE(UiScript::MessageBoxes().empty());
    EXPECT_EQ(g_studyLoaded, 1);
    EXPECT_EQ(g_testType, "食管测压");
    EXPECT_EQ(g_fileVersion, "Version 2.0.1.0");
    EXPECT_EQ(g_fileTestCode, 101);
    EXPECT_EQ(g_patientName, "测试患者");
    EXPECT_EQ(g_studyDate, "2024-03-07");
    EXPECT_EQ(g_perfusionType, "固态");
    EXPECT_EQ(g_pressureSensorCount, 36);
    EXPECT_EQ(m_loader.m_channelCount, 36);
    EXPECT_EQ(g_pressureSensorPositions[20], "食管体部");
    EXPECT_EQ(g_pressureData, samples);  // stored samples as written: nothing smoothed in place
    EXPECT_EQ(g_operationTime.GetTime(), CTime(2024, 3, 7, 9, 30, 0).GetTime());
    // The catheter depth is that of the last sensor, index 35 of 36.
    EXPECT_FLOAT_EQ(g_catheterDepth, CSyntheticStudy::DepthOf(35));
    const float read[] = {g_uesUpperEdge, g_uesLowerEdge, g_tzPosition, g_pipPosition, g_lesUpperEdge,
                          g_lesLowerEdge};
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(read[i], landmarks[i]) << i;
    EXPECT_EQ(g_patientGender, "男");
    EXPECT_EQ(g_patientAge, "45");
    EXPECT_EQ(g_patientComplaint, "吞咽困难");
    EXPECT_EQ(g_sampleRateText, "20");
    EXPECT_EQ(g_recordedChannelCount, 36);
    EXPECT_EQ(g_sensorSpacing, std::vector<float>(36, 1.0f));
    EXPECT_EQ(g_sensorShown, std::vector<bool>(36, true));
    EXPECT_EQ(g_channelVisible, std::vector<int>(36, 1));
    EXPECT_EQ(g_impedanceChannelCount, 0);
    EXPECT_EQ(g_temperatureSensorCount, 0);
    EXPECT_EQ(g_sampleCount, (int)samples[0].size());
    // One entry of the depth table is in use; a key of 0 marks the next as empty.
    EXPECT_EQ(g_catheterDepthTable[0].m_key, 1);
    EXPECT_EQ(g_catheterDepthTable[1].m_key, 0);
    EXPECT_FALSE(g_landmarkLinesValid);
    ASSERT_EQ(g_marks.size(), marks.size());
    for (size_t i = 0; i < marks.size(); ++i) {
        EXPECT_EQ(g_marks[i].m_sample, marks[i].m_sample);
        EXPECT_EQ(g_marks[i].m_annotations.back().m_kind, marks[i].m_annotations.back().m_kind);
        // Ordinals count from 1 while the marks are indexed from 0.
        EXPECT_EQ(g_marks[i].m_annotations.back().m_ordinal, (int)i + 1);
        EXPECT_EQ(g_esoResults[i].m_windowStart, marks[i].m_sample);
        EXPECT_EQ(g_esoResults[i].m_markSample, marks[i].m_sample);
        EXPECT_EQ(g_eventRegions[i].m_regionLabels[3], "UES");
    }
    EXPECT_FALSE(g_esoResults[3].m_selected);
    EXPECT_TRUE(g_esoResults[2].m_selected);
    EXPECT_EQ(g_esoResults[4].m_markKind, "UES Manometry");
    EXPECT_FLOAT_EQ(g_esoResults[4].m_pharynx8Peak, 140.0f);
    EXPECT_FLOAT_EQ(g_esoResults[4].m_uesResidualPressure, 6.5f);
    EXPECT_EQ(g_esoResults[5].m_note, "第六次");
    // The lines belong to the study model, not to the loader that read them.
    const POINT* first = g_landmarkLines[0];
    { CStudyFileLoader other; }
    EXPECT_EQ(g_landmarkLines[0], first);
}

// A file without analysis blocks, as the acquisition program writes them: its marks take the
// study's position labels, nothing of the study read before.
TEST_F(StudyFileLoaderTest, MarksOfAFileWithoutAnalysisBlocksTakeItsPositionLabels) {
    WriteStudy("unanalysed.heso", CSyntheticStudy(), kVersionCurrent, false);
    // Puts a label of another kind of study into the regions, so one left over from before the
    // load would differ from the sensor positions checked below.
    for (CRegionProperty& region : g_eventRegions)
        std::fill(std::begin(region.m_regionLabels), std::end(region.m_regionLabels), CString("直肠"));
    ASSERT_EQ(m_loader.LoadStudyFile("unanalysed.heso", "heso", 0), 1);
    ASSERT_FALSE(g_marks.empty());
    for (size_t i = 0; i < g_marks.size(); ++i)
        for (int c = 0; c < g_pressureSensorCount; ++c)
            ASSERT_EQ(g_eventRegions[i].m_regionLabels[c], g_pressureSensorPositions[c]) << i << " " << c;
    EXPECT_EQ(g_eventRegions[0].m_regionLabels[3], "UES");
}

TEST_F(StudyFileLoaderTest, OlderVersionsLoad) {
    // The acquisition program's layouts hold mark records without the analysed flag; the
    // writer adds it from "Version 1.0.0.5", so those versions are written without marks.
    struct Case { const char* version; int swallows; bool analysisMarks; };
    const Case cases[] = {{"Version 1.0.1.5", 0, false}, {"Version 1.0.1.0", 0, false},
                          {"Version 1.0.0.4", 10, false}, {"Version 1.0.0.5", 10, true},
                          {"Version 2.0.0.8", 10, true}};
    for (const Case& c : cases) {
        CSyntheticStudy study;
        study.m_channels = 24;
        study.m_swallows = c.swallows;
        WriteStudy("older.heso", study, c.version, c.analysisMarks);
        const float tz = g_tzPosition;
        const std::vector<std::vector<int>> samples = g_pressureData;
        ReleaseStudyArrays();
        // Cleared by hand so that the comparison below needs the value from the file.
        g_tzPosition = 0;
        ASSERT_EQ(m_loader.LoadStudyFile("older.heso", "heso", 0), 1) << c.version;
        EXPECT_EQ(g_fileVersion, c.version);
        EXPECT_EQ(g_marks.size(), (size_t)c.swallows) << c.version;
        // The type follows the channel count: 24 channels give this one, the 36 of
        // WrittenStudyLoadsBackEqual the other.
        EXPECT_EQ(g_perfusionType, "液态") << c.version;
        EXPECT_EQ(g_pressureData, samples) << c.version;
        EXPECT_FLOAT_EQ(g_tzPosition, tz) << c.version;
        EXPECT_FLOAT_EQ(g_catheterDepth, CSyntheticStudy::DepthOf(23)) << c.version;
    }
    EXPECT_TRUE(UiScript::MessageBoxes().empty());
}

// Checks both steps that turn recorded rows into view rows. Shown rows get a running mean of three
// samples, and hidden rows are filled from the nearest shown rows on either side. The recorded
// rows in g_pressureData must stay as stored.
TEST_F(StudyFileLoaderTest, ViewsGetSmoothedAndInterpolatedCopy) {
    CSyntheticStudy study;
    study.m_channels = 12;
    study.m_swallows = 1;
    // Covers the three positions a hidden channel can have here: at the edge (0), two side by side
    // (3 and 4) and a single one between shown rows (7).
    study.m_hiddenChannels = {0, 3, 4, 7};
    study.Build();
    // Starts from zeros so that the expected numbers depend on nothing but the samples set below.
    for (samplerow& row : g_pressureData)
        std::fill(row.begin(), row.end(), 0);
    g_pressureData[1][0] = 10, g_pressureData[1][1] = 20, g_pressureData[1][2] = 40;
    for (int s = 0; s < g_sampleCount; ++s) {
        // A value for a hidden row that must not reach the views; rows 2, 5, 6 and 8 are constant,
        // so smoothing leaves them unchanged and the interpolated numbers stay easy to follow.
        g_pressureData[0][s] = 77;
        g_pressureData[2][s] = 10;
        g_pressureData[5][s] = 40;
        g_pressureData[6][s] = 7;
        g_pressureData[8][s] = 10;
    }
    CSyntheticStudy::Write("hidden.heso", kVersionCurrent, true);
    const std::vector<std::vector<int>> stored = g_pressureData;
    ReleaseStudyArrays();
    ASSERT_EQ(m_loader.LoadStudyFile("hidden.heso", "heso", 0), 1);
    EXPECT_EQ(g_pressureData, stored);
    ASSERT_EQ(g_pressureVectors.size(), 12u);
    // The first sample has no left neighbour and is kept as recorded.
    EXPECT_EQ(g_pressureVectors[1][0], 10);
    EXPECT_EQ(g_pressureVectors[1][1], 23);  // (10 + 20 + 40) / 3
    EXPECT_EQ(g_pressureVectors[1][2], 21);  // (23 + 40 + 0) / 3: the left neighbour already smoothed
    EXPECT_EQ(g_pressureVectors[3][100], 20);  // 10 + (40 - 10) / 3
    EXPECT_EQ(g_pressureVectors[4][100], 30);  // 10 + 2 (40 - 10) / 3
    EXPECT_EQ(g_pressureVectors[7][100], 8);   // (7 + 10) / 2
    // Channel 0 has no shown row before it to interpolate from, so its view row is zero and not
    // the recorded 77.
    for (int v : g_pressureVectors[0])
        EXPECT_EQ(v, 0);
}

// The rows are copied and smoothed in parallel: every row must equal the serial smoothing of
// its own recorded row, whatever its neighbours hold.
TEST_F(StudyFileLoaderTest, ViewRowsEqualTheSerialSmoothingOfTheirOwnRow) {
    CSyntheticStudy study;
    study.m_channels = 30;
    study.m_swallows = 1;
    study.Build();
    // A fixed seed gives the same samples on each run, so a failure can be repeated.
    unsigned seed = 12345;
    for (samplerow& row : g_pressureData)
        for (samplerow::reference v : row) {
            // The unsigned arithmetic wraps by definition. The shift leaves at most 24 bits, so
            // the cast is not negative, the remainder lies in 0 to 4000 and the sample in -2000 to
            // 2000.
            seed = seed * 1103515245u + 12345u;
            v = (int)(seed >> 8) % 4001 - 2000;
        }
    CSyntheticStudy::Write("shown.heso", kVersionCurrent, true);
    std::vector<std::vector<int>> expected = g_pressureData;
    // Smooths a copy one row after another; with no channel hidden, no view row is interpolated
    // and all 30 can be compared directly.
    for (std::vector<int>& row : expected)
        CStudyFileLoader::SmoothViewRow(row);
    ReleaseStudyArrays();
    ASSERT_EQ(m_loader.LoadStudyFile("shown.heso", "heso", 0), 1);
    EXPECT_EQ(g_pressureVectors, expected);
}

// The view rows are made a chunk at a time from the recorded rows: for short rows, rows that end
// at and next to a chunk's edge, groups side by side and the rest, and samples at the ends of the
// int range, each must equal its recorded row copied and smoothed in place.
TEST_F(StudyFileLoaderTest, ChunkedViewRowsEqualTheInPlaceSmoothing) {
    for (const int samples : {1, 2, 3, 4, 2049, 2050, 2051, 4097, 6000}) {
        CSyntheticStudy study;
        study.m_channels = 6;
        study.m_swallows = 0;
        study.Build();
        // No mark may be left pointing past the rows, which are cut to as little as one sample
        // below.
        g_marks.clear();
        // The count and the length of each row have to change together, as both describe the same
        // samples.
        g_sampleCount = samples;
        // Each length gets a sequence of its own.
        unsigned seed = 777u + (unsigned)samples;
        for (samplerow& row : g_pressureData) {
            row.resize(samples);
            for (samplerow::reference v : row) {
                seed = seed * 1103515245u + 12345u;
                // The top three bits choose the kind: 0 gives INT_MAX and 1 gives INT_MIN, about
                // one sample in eight each. For the rest, seed >> 4 lies between 2^26 and 2^28 -
                // 1, so the sample lies between -2^26 and 2^27 - 1. Three extremes in a row add up
                // to more than an int can hold, and both ways of smoothing must agree there too.
                v = (seed >> 29) == 0 ? INT_MAX : (seed >> 29) == 1 ? INT_MIN : (int)(seed >> 4) - (1 << 27);
            }
        }
        CSyntheticStudy::Write("chunks.heso", kVersionCurrent, true);
        std::vector<std::vector<int>> expected = g_pressureData;
        for (std::vector<int>& row : expected)
            CStudyFileLoader::SmoothViewRow(row);
        ReleaseStudyArrays();
        ASSERT_EQ(m_loader.LoadStudyFile("chunks.heso", "heso", 0), 1) << samples;
        EXPECT_EQ(g_pressureVectors, expected) << samples;
    }
}

// A study read from a memory file leaves the model as the same study read from its path does,
// and so does a file cut inside its marks (the samples read, then the early end).
TEST_F(StudyFileLoaderTest, StudyFromMemoryLoadsAsFromItsPath) {
    CSyntheticStudy study;
    study.m_channels = 10;
    study.m_swallows = 3;
    WriteStudy("memory.heso", study);
    std::ifstream in(NativePath("memory.heso"), std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The first pass uses the whole file, the second one lacks its last 40 bytes.
    for (const size_t cut : {whole.size(), whole.size() - 40}) {
        const std::string bytes = whole.substr(0, cut);
        {
            // The block closes the stream, so the bytes are on disk before the loader opens the
            // file.
            std::ofstream out(NativePath("memory.heso"), std::ios::binary | std::ios::trunc);
            out << bytes;
        }
        ReleaseStudyArrays();
        const size_t before = ShownTexts().size();
        const int fromPath = m_loader.LoadStudyFile("memory.heso", "heso", 0);
        const auto rows = g_pressureData;
        const auto views = g_pressureVectors;
        const auto marks = g_marks.size();
        // Counts what the load from the path showed. The load from memory must show as many again,
        // hence twice this number at the end; for a silent load both are 0.
        const size_t shown = ShownTexts().size() - before;
        ReleaseStudyArrays();
        // Handed the bytes of the string, which is declared outside and outlives both the memory
        // file and the loader.
        CMemFile file(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
        CStudyFileLoader loader;
        // With an open file set, the path passed to LoadStudyFile still ends up in
        // g_studyFilePath.
        loader.m_openFile = &file;
        EXPECT_EQ(loader.LoadStudyFile("memory.heso", "heso", 0), fromPath) << cut;
        EXPECT_EQ(g_pressureData, rows) << cut;
        EXPECT_EQ(g_pressureVectors, views) << cut;
        EXPECT_EQ(g_marks.size(), marks) << cut;
        EXPECT_EQ(g_studyFilePath, "memory.heso");
        EXPECT_EQ(ShownTexts().size() - before, 2 * shown) << cut;
    }
}

TEST_F(StudyFileLoaderTest, MarksBeyondTheLimitAreSkippedAndTheRestReads) {
    CSyntheticStudy study;
    study.m_channels = 12;
    study.m_swallows = 2;
    study.m_minutes = 10;
    study.Build();
    // Adds 148 marks to the two that were built, each 40 samples after the last, so they reach
    // 5920 samples further; the longer study gives them room.
    while (g_marks.size() < 150) {
        markitem mark = g_marks.back();
        mark.m_sample += 40;
        mark.m_annotations.back().m_sample = mark.m_sample;
        g_marks.push_back(mark);
        // There are more marks than result records, so the index is checked before a record is
        // written.
        if (g_marks.size() <= kMarkRecordCount)
            g_esoResults[g_marks.size() - 1].m_markSample = mark.m_sample;
    }
    // Index 99 belongs to the hundredth mark, the last one within the limit.
    g_esoResults[99].m_note = "第一百";
    g_tzPosition = 23.5f;
    CSyntheticStudy::Write("many.heso", kVersionCurrent, true);
    ReleaseStudyArrays();
    g_tzPosition = 0;
    g_esoResults[99].Reset();
    // The answer is queued before the load, because the box opens while LoadStudyFile is running.
    UiScript::AnswerMessageBox(IDOK);
    ASSERT_EQ(m_loader.LoadStudyFile("many.heso", "heso", 0), 1);
    EXPECT_EQ(ShownTexts(), std::vector<CString>{"标记超过规定上限100，上限部分标记将无法显示"});
    EXPECT_EQ(g_marks.size(), 100u);
    EXPECT_FLOAT_EQ(g_tzPosition, 23.5f);        // landmarks behind the marks still read
    EXPECT_EQ(g_esoResults[99].m_note, "第一百");  // and the analysis blocks
}

TEST_F(StudyFileLoaderTest, NegativeAnnotationDropsTheMark) {
    CSyntheticStudy study;
    study.m_channels = 12;
    study.m_swallows = 4;
    study.Build();
    // The negative value goes into the annotation, while the mark's own sample stays valid; that
    // is enough to drop the mark.
    g_marks[1].m_annotations.back().m_sample = -5;
    CSyntheticStudy::Write("negative.heso", "Version 1.0.0.4", false);
    const int third = g_marks[2].m_sample;
    ReleaseStudyArrays();
    ASSERT_EQ(m_loader.LoadStudyFile("negative.heso", "heso", 0), 1);
    ASSERT_EQ(g_marks.size(), 3u);
    // Later marks move up: of marks 0 to 3 the second is dropped, and the third now stands at
    // index 1. The result records must follow the same shift, or they would describe the wrong
    // swallow.
    EXPECT_EQ(g_marks[1].m_sample, third);
    EXPECT_EQ(g_esoResults[1].m_windowStart, third);
    EXPECT_EQ(g_esoResults[1].m_windowLength, 400);
}

TEST_F(StudyFileLoaderTest, OddiAndDuodenalFlagBlocksReadBack) {
    struct Case { const char* extension; const char* testType; };
    for (const Case& c : {Case{"hods", "ODDIS测压"}, Case{"hduo", "十二指肠测压"}}) {
        CSyntheticStudy study;
        study.m_channels = 12;
        study.m_swallows = 3;
        study.m_testType = c.testType;
        study.Build();
        // Both result arrays are handled through CODDIProperty, so one set of checks serves both
        // kinds of study.
        CODDIProperty* records = c.extension == std::string("hods") ? (CODDIProperty*)g_oddiResults
                                                                    : (CODDIProperty*)g_duoResults;
        // Uses different flag pairs, so swapped flags or records would show in the checks below.
        records[0].m_included = true, records[0].m_reviewed = true;
        records[1].m_included = false, records[1].m_reviewed = false;
        records[2].m_included = true, records[2].m_reviewed = false;
        CSyntheticStudy::Write("flags.study", kVersionCurrent, true);
        ReleaseStudyArrays();
        // Cleared so that the true expected below has to come from the file.
        records[0].m_reviewed = false;
        // The name ends in ".study", so the kind of study is taken from the extension argument and
        // not from the path.
        ASSERT_EQ(m_loader.LoadStudyFile("flags.study", c.extension, 0), 1) << c.testType;
        EXPECT_EQ(g_testType, c.testType);
        EXPECT_EQ(g_marks.size(), 3u);
        EXPECT_TRUE(records[0].m_included && records[0].m_reviewed) << c.testType;
        EXPECT_FALSE(records[1].m_included) << c.testType;
        // An excluded record also clears the selection in the oesophageal record of the same
        // index.
        EXPECT_FALSE(g_esoResults[1].m_selected) << c.testType;
        EXPECT_TRUE(records[2].m_included && !records[2].m_reviewed) << c.testType;
    }
}

TEST_F(StudyFileLoaderTest, ReportPrintSettingsRefreshedForOesophagealStudies) {
    WriteStudy("print.heso");
    CreateDirectory(GetProgramFolder() + "\\iniPara");
    const CString settings = GetProgramFolder() + "\\iniPara\\RptPtset0001.1";
    DeleteFile(settings);
    // A value that neither outcome produces, so the 0 expected after loading without a settings
    // file shows that the flag was really set anew.
    g_reportPrintSettings.m_reportFlag = 5;
    EXPECT_EQ(m_loader.LoadStudyFile("print.heso", "heso", 0), 1);
    EXPECT_EQ(g_reportPrintSettings.m_reportFlag, 0);

    // A complete settings file: two texts, eight values, a number, the extra text and the report
    // flag at the end. The eighth value is 8, which is what m_values[7] must hold.
    Bytes full;
    full.Text("a").Text("b");
    for (int i = 0; i < 8; ++i)
        full.Int(i + 1);
    full.Int(9).Text("页眉").Int(1);
    WriteFileBytes(NativePath(settings), full.str());
    EXPECT_EQ(m_loader.LoadStudyFile("print.heso", "heso", 0), 1);
    EXPECT_EQ(g_reportPrintSettings.m_reportFlag, 1);
    EXPECT_EQ(g_reportPrintSettings.m_values[7], 8);
    EXPECT_EQ(g_reportPrintSettings.m_extraText, "页眉");

    // This file ends after the eight values. The flag was 1 from the load before and must fall
    // back to 0.
    Bytes noFlag;
    noFlag.Text("a").Text("b");
    for (int i = 0; i < 8; ++i)
        noFlag.Int(0);
    WriteFileBytes(NativePath(settings), noFlag.str());
    EXPECT_EQ(m_loader.LoadStudyFile("print.heso", "heso", 0), 1);
    EXPECT_EQ(g_reportPrintSettings.m_reportFlag, 0);
    // Removed so that later loads of oesophageal studies do not find it.
    DeleteFile(settings);
}

TEST_F(StudyFileLoaderTest, FailuresShowTheirMessages) {
    WriteStudy("good.heso");
    const std::string good = ReadFileBytes(NativePath("good.heso"));

    // A null text means that no box may appear, a null caption that the caption is not compared.
    struct Case { const char* name; std::string bytes; const char* text; const char* caption; int result; };
    std::string badTag = good;
    // The replacement has the same length, so everything behind it keeps its offset and the tag is
    // the single fault.
    badTag.replace(badTag.find("PATIENT"), 7, "PATIEXT");
    std::string badTrailer = good;
    badTrailer.replace(badTrailer.rfind("VELCORA SAVE FINISH"), 7, "VELCORX");
    std::string badCount = good;
    // The tag is 25 characters long and the sample count follows it directly. Byte 3 is the
    // highest of the little-endian count, so 0x7F raises it to more than two thousand million.
    const size_t pressure = badCount.find("PRESSURE DATA INFORMATION") + 25;
    badCount[pressure + 3] = 0x7F;  // S far beyond the file
    // The tag takes 27 bytes and the mark count 4, so the cut falls 9 bytes into the first mark.
    // The samples are complete by then, and the load succeeds without a message.
    const std::string truncated = good.substr(0, good.find("EVENT OPERATION INFORMATION") + 40);
    const Case cases[] = {
        {"tag", badTag, "PATIENT INFORMATION ERROR", "ERROR", 0},
        {"trailer", badTrailer, "VELCORA SAVE FINISH ERROR", "ERROR", 0},
        {"count", badCount, "文件格式错误", nullptr, 0},
        {"early end", truncated, nullptr, nullptr, 1},
        {"empty", std::string(), "文件格式错误", nullptr, 0},
    };
    for (const Case& c : cases) {
        WriteFileBytes(NativePath("bad.heso"), c.bytes);
        const size_t before = UiScript::MessageBoxes().size();
        if (c.text)
            UiScript::AnswerMessageBox(IDOK);
        // Cleared for each case, so the value checked below was set by this load.
        g_studyLoaded = 0;
        EXPECT_EQ(m_loader.LoadStudyFile("bad.heso", "heso", 0), c.result) << c.name;
        EXPECT_EQ(g_studyLoaded, c.result) << c.name;
        // Stops the test on a wrong count, since the checks below look at the last box.
        ASSERT_EQ(UiScript::MessageBoxes().size(), before + (c.text ? 1 : 0)) << c.name;
        if (c.text) {
            EXPECT_EQ(UiScript::MessageBoxes().back().text, c.text) << c.name;
            if (c.caption) {
                EXPECT_EQ(UiScript::MessageBoxes().back().caption, c.caption) << c.name;
            }
        }
    }

    UiScript::AnswerMessageBox(IDOK);
    EXPECT_EQ(m_loader.LoadStudyFile("", "heso", 0), 0);
    EXPECT_EQ(UiScript::MessageBoxes().back().text, "数据路径不存在");
    UiScript::AnswerMessageBox(IDOK);
    EXPECT_EQ(m_loader.LoadStudyFile("missing.heso", "heso", 0), 0);
    EXPECT_NE(UiScript::MessageBoxes().back().text.Find("missing.heso"), -1);
}

TEST_F(StudyFileLoaderTest, AFailedLoadLeavesNoStudyBehind) {
    WriteStudy("good.heso");
    ASSERT_EQ(m_loader.LoadStudyFile("good.heso", "heso", 0), 1);
    ASSERT_GT(g_sampleCount, 0);
    ASSERT_FALSE(g_marks.empty());
    std::string bad = ReadFileBytes(NativePath("good.heso"));
    // Damages the trailer, the last thing read, so the load fails when the other sections have
    // already been read. Neither these nor the study loaded before may remain.
    bad.replace(bad.rfind("VELCORA SAVE FINISH"), 7, "VELCORX");
    WriteFileBytes(NativePath("bad.heso"), bad);
    UiScript::AnswerMessageBox(IDOK);
    EXPECT_EQ(m_loader.LoadStudyFile("bad.heso", "heso", 0), 0);
    EXPECT_EQ(g_studyLoaded, 0);
    EXPECT_EQ(g_sampleCount, 0);
    EXPECT_EQ(g_pressureSensorCount, 0);
    EXPECT_TRUE(g_pressureData.empty());
    EXPECT_TRUE(g_marks.empty());
}
