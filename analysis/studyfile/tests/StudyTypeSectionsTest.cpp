/*
 * Checks the byte layout and the round trip of the study file sections that depend on the study
 * type. The tests set the study model's globals, write a section with CStudyTypeSectionWriter and
 * compare its size with a sum worked out by hand. Several then change the globals and read the
 * bytes back with CStudyTypeSectionReader. Store and Load pass the bytes through one file on disk,
 * and LoadSection takes the section's tag first, because the reader methods start behind it. In
 * the sums a short string costs one length byte plus its bytes, and a Chinese character counts as
 * two bytes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyfile/StudyTypeSectionReader.h"
#include "analysis/studyfile/StudyTypeSectionWriter.h"
#include "analysis/studyfile/StudyTypeSections.h"
#include "analysis/studyfile/StudyVersion.h"
#include "analysis/studyfile/tests/StartValuesGuard.h"

namespace {

// Returns the bytes that write puts into an archive. sections.bin lies in the working directory
// and is truncated on each call, so two tests must not run there at the same time.
std::vector<BYTE> Store(const std::function<void(CArchive&)>& write) {
    {
        CFile file("sections.bin", CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        write(ar);
        // Closing the archive flushes its buffer into the file, so it has to come before the file
        // is closed and opened again for reading.
        ar.Close();
        file.Close();
    }
    CFile file("sections.bin", CFile::modeRead);
    std::vector<BYTE> bytes(file.GetLength());
    file.Read(bytes.data(), (UINT)bytes.size());
    return bytes;
}

// The reverse of Store: puts the bytes on disk and lets read take them from a loading archive. The
// check at the end makes a reader that takes too few bytes fail, even when the values it did read
// are right.
void Load(const std::vector<BYTE>& bytes, const std::function<void(CArchive&)>& read) {
    {
        CFile file("sections.bin", CFile::modeCreate | CFile::modeWrite);
        file.Write(bytes.data(), (UINT)bytes.size());
        file.Close();
    }
    CFile file("sections.bin", CFile::modeRead);
    CArchive ar(&file, CArchive::load);
    read(ar);
    EXPECT_EQ(ar.BytesLeft(), 0u) << "bytes left behind the sections";
}

// Reads the section's tag, then hands the archive on.
CString LoadSection(const std::vector<BYTE>& bytes, const std::function<void(CArchive&)>& read) {
    CString tag;
    Load(bytes, [&](CArchive& ar) {
        ar >> tag;
        read(ar);
    });
    return tag;
}

// Copies the four bytes instead of casting the pointer, because the offsets used here need not be
// aligned. The caller makes sure that offset + 4 lies within the bytes.
int IntAt(const std::vector<BYTE>& bytes, size_t offset) {
    int v;
    memcpy(&v, bytes.data() + offset, 4);
    return v;
}

class StudyTypeSections : public ::testing::Test {
protected:
    void SetUp() override {
        g_marks.clear();
        g_testType = "食管测压";
        g_pressureSensorCount = 3;
        // The model reaches the landmark lines through pointers, so a section read into
        // g_landmarkLines shows up in m_lines, which starts at zero for each test.
        for (int i = 0; i < kLandmarkLineCount; ++i)
            g_landmarkLines[i] = m_lines[i];
    }
    POINT m_lines[kLandmarkLineCount][4] = {};
    StartValuesGuard m_startValues;
};

} // namespace

TEST_F(StudyTypeSections, LandmarkLinesStoredInFileOrderAndReadBack) {
    for (int i = 0; i < kLandmarkLineCount; ++i)
        for (int k = 0; k < 4; ++k)
            m_lines[i][k] = {i, i * 10 + k};
    g_uesUpperEdge = 17.5f;
    g_lesLowerEdge = 44.0f;
    g_landmarkLinesValid = true;
    std::vector<BYTE> bytes = Store([](CArchive& ar) {
        CStudyTypeSectionWriter(ar, kVersionCurrent).WriteLandmarks("GASTRIC INFORMATION", 30, 700);
    });
    // Tag of 19 characters with its length byte, six 4-byte values, a one-byte flag and the two
    // view limits: 1 + 19 + 24 + 1 + 8 = 53 bytes before the first line.
    const size_t lines = 1 + 19 + 6 * 4 + 1 + 8;
    // An assertion that ends the test, because the loop below reads at offsets that exist only
    // when the size is right.
    ASSERT_EQ(bytes.size(), lines + 13 * 16);
    const int order[] = {2, 0, 1, 3, 4, 5, 6, 7, 11, 8, 10, 12, 9};
    for (int n = 0; n < 13; ++n)
        EXPECT_EQ(IntAt(bytes, lines + n * 16 + 12), order[n] * 10 + 3) << n;

    // Wipes the y values, so that the ones checked below can only come from the file.
    for (auto& line : m_lines)
        for (POINT& pt : line)
            pt.y = -1;
    g_uesUpperEdge = 0;
    g_landmarkLinesValid = false;
    EXPECT_EQ(LoadSection(bytes, [](CArchive& ar) { CStudyTypeSectionReader(ar, "Version 2.0.1.0").ReadLandmarks(true); }),
              "GASTRIC INFORMATION");
    EXPECT_FLOAT_EQ(g_uesUpperEdge, 17.5f);
    EXPECT_FLOAT_EQ(g_lesLowerEdge, 44.0f);
    EXPECT_TRUE(g_landmarkLinesValid);
    EXPECT_EQ(g_landmarkViewTop, 30);
    EXPECT_EQ(g_landmarkViewBottom, 700);
    EXPECT_EQ(m_lines[11][2].y, 112);
    EXPECT_EQ(m_lines[9][0].y, 90);
}

TEST_F(StudyTypeSections, LandmarkLinesOnlyFromTheirVersions) {
    std::vector<BYTE> bytes = Store([](CArchive& ar) {
        CStudyTypeSectionWriter(ar, "Version 1.0.1.5").WriteLandmarks("GASTRIC INFORMATION", 0, 0);
    });
    // At this version the section ends after the tag and the six values, 44 bytes, with no flag,
    // view limits or lines.
    EXPECT_EQ(bytes.size(), 1 + 19 + 6 * 4u);
    struct Case { const char* version; BOOL lines; };
    const Case cases[] = {{"Version 1.0.1.5", FALSE}, {"Version 1.0.0.4", FALSE}, {"Version 1.0.0.5", TRUE},
                          {"Version 2.0.0.4", FALSE}, {"Version 2.0.0.5", TRUE}, {"Version 2.0.1.0", TRUE}};
    for (const Case& c : cases)
        EXPECT_EQ(HasLandmarkLines(c.version), c.lines) << c.version;
}

TEST_F(StudyTypeSections, UesManometryBlockCarriesThePharyngealFields) {
    g_marks.resize(3);
    g_esoResults[0].Reset();
    g_esoResults[0].m_markKind = "UES Manometry";
    g_esoResults[1].Reset();
    g_esoResults[1].m_markKind = "UES";
    g_esoResults[2].Reset();
    g_esoResults[2].m_markKind = "Wet Swallow 5ml";
    // Stores a section with a single record. Tag and block text are the same for the three
    // records, so they cancel out when the sizes are subtracted.
    auto blockSize = [](int record) {
        return Store([record](CArchive& ar) { CStudyTypeSectionWriter(ar, kVersionCurrent).WriteAnalysisMarks({record}); }).size();
    };
    const size_t ues = blockSize(0), shortUes = blockSize(1), wet = blockSize(2);
    // The kind texts have 13, 3 and 15 characters, which gives the differences 13 - 3 = 10 and 15
    // - 3 = 12.
    EXPECT_EQ(ues - shortUes, 40u + 10u);  // ten fields and the longer kind text
    EXPECT_EQ(wet - shortUes, 12u);        // the kind text only
}

TEST_F(StudyTypeSections, EsophagealBlocksRoundTrip) {
    g_marks.resize(2);
    g_pressureSensorCount = 3;
    for (int j = 0; j < 2; ++j) {
        CESOProperty& r = g_esoResults[j];
        r.Reset();
        r.m_windowLength = 600 + j;
        r.m_windowStart = 100 * j;
        r.m_selected = j == 0;
        r.m_cfvLineX1 = 11, r.m_cfvLineY2 = 14;
        r.m_contractionCode = 102;
        r.m_uesAnalysed = true;
        r.m_lesRiseSample2012 = 77;
        // The two kinds differ on purpose: the first block carries the pharyngeal fields and the
        // second does not, so the blocks have different lengths.
        r.m_markKind = j == 0 ? "UES Manometry" : "Wet Swallow 5ml";
        r.m_channelRegion[0] = 101, r.m_channelRegion[2] = 103;
        r.m_markSample = 1234;
        r.m_uesNadirSample = 1250;
        r.m_uesRestPressure = 55.5f;
        r.m_uesResidualPressure = 4.5f;
        r.m_uesRelaxDurationMs = 450;
        r.m_pharynx8Peak = 130.0f;
        r.m_pharynx5PeakSample = 1260;
        r.m_lesPreWindowSeconds = 5.0f;
        r.m_analysisWindowEnd = 1450.0f;
        r.m_uesMarkerSample2 = 1500;
        r.m_note = "备注";
    }
    // Copies, because the records themselves are reset before reading.
    const CESOProperty expected[2] = {g_esoResults[0], g_esoResults[1]};
    std::vector<BYTE> bytes = Store([](CArchive& ar) { CStudyTypeSectionWriter(ar, kVersionCurrent).WriteAnalysisMarks({0, 1}); });
    g_esoResults[0].Reset();
    g_esoResults[1].Reset();
    EXPECT_EQ(LoadSection(bytes,
                          [](CArchive& ar) {
                              // One reader takes both blocks in file order. Misjudging the length
                              // of the first would shift every value of the second.
                              CStudyTypeSectionReader reader(ar, "Version 2.0.1.0");
                              reader.ReadEsophagealBlock(g_esoResults[0]);
                              reader.ReadEsophagealBlock(g_esoResults[1]);
                          }),
              "ANALYSIS MARK");
    for (int j = 0; j < 2; ++j) {
        const CESOProperty& r = g_esoResults[j];
        const CESOProperty& e = expected[j];
        EXPECT_EQ(r.m_windowLength, e.m_windowLength);
        EXPECT_EQ(r.m_windowStart, e.m_windowStart);
        EXPECT_EQ(r.m_selected, e.m_selected);
        EXPECT_EQ(r.m_cfvLineX1, e.m_cfvLineX1);
        EXPECT_EQ(r.m_cfvLineY2, e.m_cfvLineY2);
        EXPECT_EQ(r.m_contractionCode, e.m_contractionCode);
        EXPECT_EQ(r.m_uesAnalysed, e.m_uesAnalysed);
        EXPECT_EQ(r.m_lesRiseSample2012, e.m_lesRiseSample2012);
        EXPECT_EQ(r.m_markKind, e.m_markKind);
        EXPECT_EQ(r.m_channelRegion[0], 101);
        EXPECT_EQ(r.m_channelRegion[2], 103);
        EXPECT_EQ(r.m_markSample, e.m_markSample);
        EXPECT_EQ(r.m_uesNadirSample, e.m_uesNadirSample);
        EXPECT_FLOAT_EQ(r.m_uesRestPressure, e.m_uesRestPressure);
        EXPECT_FLOAT_EQ(r.m_uesResidualPressure, e.m_uesResidualPressure);
        EXPECT_EQ(r.m_uesRelaxDurationMs, e.m_uesRelaxDurationMs);
        EXPECT_FLOAT_EQ(r.m_lesPreWindowSeconds, e.m_lesPreWindowSeconds);
        EXPECT_FLOAT_EQ(r.m_analysisWindowEnd, e.m_analysisWindowEnd);
        EXPECT_EQ(r.m_uesMarkerSample2, e.m_uesMarkerSample2);
        EXPECT_EQ(r.m_note, e.m_note);
    }
    EXPECT_FLOAT_EQ(g_esoResults[0].m_pharynx8Peak, 130.0f);
    EXPECT_EQ(g_esoResults[0].m_pharynx5PeakSample, 1260);
    // This record was given 130 as well, but its kind keeps the field out of the file, so the
    // value left by Reset stands.
    EXPECT_EQ(g_esoResults[1].m_pharynx8Peak, 0.0f);
}

TEST_F(StudyTypeSections, OlderBlocksHaveNoUesPart) {
    g_marks.resize(1);
    CESOProperty& r = g_esoResults[0];
    r.Reset();
    r.m_markKind = "UES Manometry";
    r.m_markSample = 500;
    r.m_uesNadirSample = 510;
    r.m_uesResidualPressure = 7.0f;
    r.m_uesMarkerSample = 9;
    std::vector<BYTE> older = Store([](CArchive& ar) { CStudyTypeSectionWriter(ar, "Version 2.0.0.8").WriteAnalysisMarks({0}); });
    std::vector<BYTE> current = Store([](CArchive& ar) { CStudyTypeSectionWriter(ar, kVersionCurrent).WriteAnalysisMarks({0}); });
    // The older block lacks 13 + 10 four-byte fields, 92 bytes: the UES part and the pharyngeal
    // fields, although the kind is "UES Manometry".
    EXPECT_EQ(current.size() - older.size(), 13 * 4 + 10 * 4u);
    r.Reset();
    LoadSection(older, [](CArchive& ar) { CStudyTypeSectionReader(ar, "Version 2.0.0.8").ReadEsophagealBlock(g_esoResults[0]); });
    EXPECT_EQ(r.m_markSample, 500);
    EXPECT_EQ(r.m_uesNadirSample, 510);
    EXPECT_EQ(r.m_uesMarkerSample, 9);
    // The 7.0 set above is not in the older file, so the field ends at -100, while the marker
    // sample 9 does come back.
    EXPECT_FLOAT_EQ(r.m_uesResidualPressure, -100.0f);
}

TEST_F(StudyTypeSections, FlagBlocksOfEachStudyType) {
    struct Case { const char* testType; const char* text; size_t blockBytes; };
    // Two bytes are the two flags alone. Ten bytes are the flags plus window length and window
    // start at four bytes each.
    const Case cases[] = {{"ODDIS测压", "ODDIS分析参数", 2}, {"十二指肠测压", "十二指肠分析参数", 2},
                          {"肛直肠测压", "肛直肠分析参数", 10}, {"结肠测压", "结肠分析参数", 10}};
    for (const Case& c : cases) {
        g_testType = c.testType;
        g_marks.resize(2);
        // f0 and f1 hold pointers into the result records, so writing through them changes what
        // the writer stores.
        analysisflagfields f0 = AnalysisFlagFields(g_testType, 0), f1 = AnalysisFlagFields(g_testType, 1);
        *f0.m_included = true, *f0.m_reviewed = false;
        *f1.m_included = false, *f1.m_reviewed = true;
        // The window pointers are null for the study types whose blocks hold flags only, so they
        // are tested before use.
        if (f0.m_windowLength)
            *f0.m_windowLength = 600, *f1.m_windowStart = 4321;
        std::vector<BYTE> bytes = Store([](CArchive& ar) { CStudyTypeSectionWriter(ar, kVersionCurrent).WriteAnalysisMarks({0, 1}); });
        // For "ODDIS分析参数", 5 + 8 = 13 bytes long, the head is 28 bytes and the whole section 28 +
        // 2 * 2 = 32.
        const size_t head = 1 + 13 + 1 + CString(c.text).GetLength();
        ASSERT_EQ(bytes.size(), head + 2 * c.blockBytes) << c.testType;

        *f0.m_included = false, *f1.m_included = true, *f1.m_reviewed = false;
        if (f0.m_windowLength)
            *f0.m_windowLength = 0, *f1.m_windowStart = 0;
        // The checked flags now hold the opposite of what was stored. The block text is read here
        // because ReadFlagBlocks starts at the first block.
        LoadSection(bytes, [&](CArchive& ar) {
            CString text;
            ar >> text;
            EXPECT_EQ(text, c.text);
            CStudyTypeSectionReader(ar, "Version 2.0.1.0").ReadFlagBlocks(g_testType, 2);
        });
        EXPECT_TRUE(*f0.m_included) << c.testType;
        EXPECT_FALSE(*f1.m_included) << c.testType;
        EXPECT_TRUE(*f1.m_reviewed) << c.testType;
        if (f0.m_windowLength) {
            EXPECT_EQ(*f0.m_windowLength, 600);
            EXPECT_EQ(*f1.m_windowStart, 4321);
        }
    }
}

// Whether the block text is written depends on g_marks and the study type, not on the list of
// saved records. One mark with an empty list gives tag and text, 29 bytes. No marks at all, or the
// type "生物反馈" even with two records, gives the tag alone, 14 bytes.
TEST_F(StudyTypeSections, BlockTextStandsOnlyWithMarks) {
    g_testType = "肛直肠测压";
    g_marks.resize(1);  // a mark, but none saved
    EXPECT_EQ(Store([](CArchive& ar) { CStudyTypeSectionWriter(ar, kVersionCurrent).WriteAnalysisMarks({}); }).size(),
              1 + 13 + 1 + 14u);
    g_marks.clear();
    EXPECT_EQ(Store([](CArchive& ar) { CStudyTypeSectionWriter(ar, kVersionCurrent).WriteAnalysisMarks({}); }).size(), 14u);
    g_testType = "生物反馈";
    g_marks.resize(2);
    EXPECT_EQ(Store([](CArchive& ar) { CStudyTypeSectionWriter(ar, kVersionCurrent).WriteAnalysisMarks({0, 1}); }).size(), 14u);
}

// What follows the model name depends on the model and the data: 4 bytes for the first catheter,
// and 4 plus three 4-byte values for LQ5107 with its three sensors.
TEST_F(StudyTypeSections, MatrixCatheterForms) {
    g_catheterModel = "AR-3D-36";
    g_matrixSensorCount = 48;
    EXPECT_EQ(Store([](CArchive& ar) { CStudyTypeSectionWriter(ar, kVersionCurrent).WriteMatrixCatheter(); }).size(),
              1 + 17 + 1 + 13 + 1 + 8 + 4u);

    g_catheterModel = "LQ5107";
    g_matrixSensorCount = 3;
    EXPECT_EQ(Store([](CArchive& ar) { CStudyTypeSectionWriter(ar, kVersionCurrent).WriteMatrixCatheter(); }).size(),
              1 + 17 + 1 + 13 + 1 + 6 + 4 + 12u);

    g_catheterModel = "AR-3D-36";
    g_matrixSensorCount = 2;
    g_matrixPointCount = 3;
    // Two rows for two sensors, each with g_matrixPointCount values; the sizes have to agree with
    // the counts set above.
    g_matrixPositions = {{1, 2, 3}, {4, 5, 6}};
    std::vector<BYTE> bytes = Store([](CArchive& ar) { CStudyTypeSectionWriter(ar, kVersionCurrent).WriteMatrixCatheter(); });
    g_matrixPositions.clear();
    g_matrixPointCount = 0;
    CString model;
    LoadSection(bytes, [&](CArchive& ar) { CStudyTypeSectionReader(ar, "Version 2.0.1.0").ReadMatrixCatheter(model); });
    EXPECT_EQ(model, "AR-3D-36");
    EXPECT_EQ(g_matrixPointCount, 3);
    EXPECT_EQ(g_matrixPositions, (std::vector<std::vector<int>>{{1, 2, 3}, {4, 5, 6}}));
}

TEST_F(StudyTypeSections, CountsBeyondTheFileAreFormatErrors) {
    std::vector<BYTE> bytes = Store([](CArchive& ar) {
        // The file ends right after the count 100000000, so no data can stand behind it. There is
        // no section tag, hence Load and not LoadSection.
        ar << CString("Catheter Type") << CString("AR-3D-36") << 4 << 100000000;
    });
    Load(bytes, [](CArchive& ar) {
        CString model;
        try {
            // The reader has to reject the count with badIndex. Load still expects no bytes left
            // afterwards, so both numbers must have been taken before the exception.
            CStudyTypeSectionReader(ar, "Version 2.0.1.0").ReadMatrixCatheter(model);
            ADD_FAILURE() << "no exception";
        } catch (CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::badIndex);
        }
    });

    // The sensor count of this section comes from the model and not from the file. The four floats
    // can be read, but the values of 30000000 sensors cannot follow.
    g_pressureSensorCount = 30000000;
    bytes = Store([](CArchive& ar) { ar << 1.0f << 2.0f << 3.0f << 4.0f; });
    Load(bytes, [](CArchive& ar) {
        EXPECT_THROW(CStudyTypeSectionReader(ar, "Version 2.0.1.0").ReadSolidCatheter(), CArchiveException);
    });
}

TEST_F(StudyTypeSections, SolidCatheterRoundTrip) {
    g_pressureSensorCount = 2;
    g_temperatureLinear = 0.5f;
    g_catheterGain = 2.0f;
    g_zeroOffsetsFile[1] = 700.0f;
    g_solidTempCoef[1] = -3.0f;
    g_solidSensitivity[0] = 1.25f;
    std::vector<BYTE> bytes = Store([](CArchive& ar) { CStudyTypeSectionWriter(ar, kVersionCurrent).WriteSolidCatheter(); });
    // Tag of 26 characters, four 4-byte values, then three 4-byte values for each of the two
    // sensors: 27 + 16 + 24 = 67 bytes.
    ASSERT_EQ(bytes.size(), 1 + 26 + 16 + 24u);
    // g_zeroOffsets is cleared too, because reading has to fill both it and g_zeroOffsetsFile from
    // the one stored offset.
    g_temperatureLinear = 0, g_catheterGain = 0, g_zeroOffsetsFile[1] = 0, g_zeroOffsets[1] = 0;
    g_solidTempCoef[1] = 0, g_solidSensitivity[0] = 0;
    LoadSection(bytes, [](CArchive& ar) { CStudyTypeSectionReader(ar, "Version 2.0.1.0").ReadSolidCatheter(); });
    EXPECT_FLOAT_EQ(g_temperatureLinear, 0.5f);
    EXPECT_FLOAT_EQ(g_catheterGain, 2.0f);
    EXPECT_FLOAT_EQ(g_zeroOffsetsFile[1], 700.0f);
    EXPECT_FLOAT_EQ(g_zeroOffsets[1], 700.0f);
    EXPECT_FLOAT_EQ(g_solidTempCoef[1], -3.0f);
    EXPECT_FLOAT_EQ(g_solidSensitivity[0], 1.25f);
}
