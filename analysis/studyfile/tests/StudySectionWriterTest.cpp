/*
 * Writes single sections of a study file from the global model and compares them byte for byte
 * with sequences spelled out by hand. Each test sets up the model, changes the fields that matter
 * and passes Written a version and the section call to make. The versions are chosen on both sides
 * of a layout change, so a field that is written too early or too late shifts the bytes and fails
 * the comparison.
 */
#include <gtest/gtest.h>

#include <functional>

#include "analysis/studyfile/StudyFileWriter.h"
#include "analysis/studyfile/StudyVersion.h"
#include "analysis/studyfile/tests/StudyFixtures.h"

namespace {

// Makes a file holding just what the callback writes. It is closed before it is read, and the same
// path serves every call because a new write replaces the former contents.
std::string Written(const char* version, const std::function<void(CStudySectionWriter&)>& write) {
    const char* path = "sections.bin";
    CStudyFileWriter file(path, version);
    write(file.Sections());
    file.Close();
    return ReadFileBytes(path);
}

// The count, then spacing, position and shown flag for each sensor, matching what SetUpStudy(2,
// ...) puts into the model.
Bytes SensorRecords() {
    Bytes b;
    b.Int(2).Float(1.0f).Text("LES").Bool(true).Float(1.0f).Text("食管体部").Bool(true);
    return b;
}

} // namespace

TEST(StudySectionWriter, CatheterImpedanceSpacingOnlyWithImpedanceChannels) {
    SetUpStudy(2, 3);
    Bytes none;
    none.Text("CATHETER INFORMATION").Text("液态").Append(SensorRecords()).Int(0).Int(0).Int(0);
    EXPECT_EQ(Written(kVersionCurrent, [](CStudySectionWriter& w) { w.WriteCatheter(); }), none.str());

    g_impedanceChannelCount = 1;
    g_impedanceSpacing = 2.5f;
    g_impedanceSensorSpacing.assign(1, 1.5f);
    g_impedanceSensorPositions[0] = "Z1";
    Bytes one;
    one.Text("CATHETER INFORMATION").Text("液态").Append(SensorRecords());
    // With a channel present, the count is followed by the overall spacing 2.5 and the channel's
    // own 1.5 and "Z1". Without one, the zero count is followed at once by the next field.
    one.Int(1).Float(2.5f).Float(1.5f).Text("Z1").Int(0).Int(0);
    EXPECT_EQ(Written(kVersionCurrent, [](CStudySectionWriter& w) { w.WriteCatheter(); }), one.str());
}

TEST(StudySectionWriter, CatheterOfOldVersionsLeavesGatedFieldsOut) {
    SetUpStudy(1, 3);
    g_pressureSensorCount = 0;  // takes N
    Bytes b;
    // In this version the perfusion type after the title and the shown flag of each sensor are
    // absent.
    b.Text("CATHETER INFORMATION").Int(1).Float(1.0f).Text("LES").Int(0).Int(0).Int(0);
    EXPECT_EQ(Written("Version 1.0.0.2", [](CStudySectionWriter& w) { w.WriteCatheter(); }), b.str());
    // The writer stores the count it took back into the model, so later sections use it too.
    EXPECT_EQ(g_pressureSensorCount, 1);
}

TEST(StudySectionWriter, TemperatureGates) {
    struct Case {
        const char* version;
        int sensors;
        bool repeated;
    } cases[] = {
        {"Version 2.0.1.0", 1, true},
        {"Version 1.0.1.3", 1, true},
        {"Version 2.0.0.5", 1, false},
        {"Version 1.0.1.2", 1, false},
        {"Version 2.0.1.0", 0, false},
    };
    for (const Case& c : cases) {
        SetUpStudy(1, 3);
        g_temperatureSensorCount = c.sensors;
        g_temperatureSampleCount = 2;
        g_catheterTemperature = {36.5f, 36.6f};
        g_temperatureSeries = {1.0f, 2.0f};
        Bytes b;
        b.Text("TEMPERATURE DATA INFORMATION");
        // Without sensors nothing follows the title, not even the sample count of 2 set above.
        if (c.sensors > 0) {
            if (c.repeated)
                b.Int(1);
            // The two series are interleaved sample by sample: 36.5, 1.0, 36.6, 2.0. The shorter
            // layout leaves out the second series and the 1 in front.
            b.Int(2).Float(36.5f);
            if (c.repeated)
                b.Float(1.0f);
            b.Float(36.6f);
            if (c.repeated)
                b.Float(2.0f);
        }
        EXPECT_EQ(Written(c.version, [](CStudySectionWriter& w) { w.WriteTemperature(); }), b.str())
            << c.version << " T=" << c.sensors;
    }
}

TEST(StudySectionWriter, PressureRowsOfColonicAndMatrixStudies) {
    SetUpStudy(2, 4);
    g_testType = "结肠测压";
    Bytes colon;
    // The range from 1 to 3 excludes its end, which makes two samples, and the third argument is
    // subtracted from each value: channel 1, sample 1 gives 1001 - 5 - 10 = 986.
    colon.Text("PRESSURE DATA INFORMATION").Int(2);
    for (int c = 0; c < 2; ++c)
        for (int s = 1; s < 3; ++s)
            colon.Int(c * 1000 + s - 5 - 10);
    EXPECT_EQ(Written(kVersionCurrent, [](CStudySectionWriter& w) { w.WritePressure(1, 3, 10); }), colon.str());

    // A 3-D water-perfused catheter stores 24 raw rows from behind the P sensor rows.
    SetUpStudy(2, 2);
    g_catheterModel = "KT7702-02-3D";
    // The added rows hold 9 and the two sensor rows do not, so a writer starting at the wrong row
    // would show at once.
    g_pressureData.resize(2 + 24, std::vector<int>(2, 9));
    Bytes matrix;
    matrix.Text("PRESSURE DATA INFORMATION").Int(2);
    for (int c = 0; c < 24; ++c)
        matrix.Int(9).Int(9);
    EXPECT_EQ(Written(kVersionCurrent, [](CStudySectionWriter& w) { w.WritePressure(0, 2, 0); }), matrix.str());
}

TEST(StudySectionWriter, OtherDataSeriesAreZerosWhenTheStudyHasNone) {
    SetUpStudy(1, 2);
    Bytes b;
    b.Text("OTHER DATA INFORMATION").Text("液态");
    // Four series of two samples each make eight zeros.
    for (int k = 0; k < 8; ++k)
        b.Int(0);
    EXPECT_EQ(Written(kVersionCurrent, [](CStudySectionWriter& w) { w.WriteOtherData(0, 2); }), b.str());

    g_perfusionType = "固态";
    Bytes solid;
    solid.Text("OTHER DATA INFORMATION").Text("固态");
    // This version writes the title and the perfusion type, and no series.
    EXPECT_EQ(Written("Version 2.0.0.5", [](CStudySectionWriter& w) { w.WriteOtherData(0, 2); }), solid.str());
}

TEST(StudySectionWriter, MarkRecordsByLayoutAndVersion) {
    SetUpStudy(1, 100);
    // Saving from sample 10 keeps one mark: the first lies before that sample, the third is taken
    // out of use below, and the one at 30 remains.
    g_marks = {MakeMark(0, "Wet Swallow 5ml", 1), MakeMark(30, "Wet Swallow 5ml", 2),
               MakeMark(50, "RAIR", 1)};
    g_marks[2].m_inUse = 0;
    // Result records share their index with the marks, so this flag belongs to the mark at 30.
    g_esoResults[1].m_selected = true;

    Bytes annotation;  // the mark at 30, saved from sample 10
    // The position is counted from the first saved sample, 30 - 10 = 20, but the seconds stay at
    // the original 30 / 20 = 1.
    annotation.Int(20).Int(1).Int(0).Int(5).Text("Wet Swallow 5ml").Int(44).Int(16).Int(2);
    Bytes eso;
    eso.Text("EVENT OPERATION INFORMATION").Int(1).Int(20).Int(7).Int(-3).Int(1).Text("备注");
    eso.Append(annotation).Int(2).Bool(true);
    EXPECT_EQ(Written(kVersionCurrent, [](CStudySectionWriter& w) { w.WriteMarks(10); }), eso.str());

    Bytes old;  // 1.0.0.0: no text, no ordinal, no flag
    old.Text("EVENT OPERATION INFORMATION").Int(1).Int(20).Int(7).Int(-3).Int(1).Append(annotation);
    EXPECT_EQ(Written("Version 1.0.0.0", [](CStudySectionWriter& w) { w.WriteMarks(10); }), old.str());

    g_testType = "肛直肠测压";
    g_anoResults[1].m_included = false;
    g_anoResults[1].m_excluded = 1;
    Bytes ano;
    // The anorectal layout puts the volume 40 and the value kind 10 before the text, and ends with
    // two flags from the result record.
    ano.Text("EVENT OPERATION INFORMATION").Int(1).Int(20).Int(7).Int(-3).Int(1).Int(40).Int(10);
    ano.Text("备注").Append(annotation).Int(2).Bool(false).Int(1);
    EXPECT_EQ(Written(kVersionCurrent, [](CStudySectionWriter& w) { w.WriteMarks(10); }), ano.str());

    g_testType = "生物反馈";
    Bytes bio;
    // A biofeedback study stores the count of 1 for the mark at 30, with no record behind it.
    bio.Text("EVENT OPERATION INFORMATION").Int(1);
    EXPECT_EQ(Written(kVersionCurrent, [](CStudySectionWriter& w) { w.WriteMarks(0); }), bio.str());
}

TEST(StudySectionWriter, NoMarksGoStraightToCatheterDeep) {
    SetUpStudy(1, 2);
    std::string file = Written(kVersionCurrent, [](CStudySectionWriter& w) {
        w.WriteCommonSections(0, 2, 0, 0, 0);
    });
    Bytes tail;
    // With a count of 0 the next title follows directly. The whole depth table is written, unused
    // entries included, so its length does not depend on how many are filled.
    tail.Text("EVENT OPERATION INFORMATION").Int(0).Text("CATHETER DEEP").Int(1).Float(38.5f).Int(2).Float(40.0f);
    for (int k = 2; k < kDepthTableSize; ++k)
        tail.Int(0).Float(0.0f);
    // The sizes are unsigned: with a shorter file the subtraction below would wrap and substr
    // would throw.
    ASSERT_GE(file.size(), tail.size());
    EXPECT_EQ(file.substr(file.size() - tail.size()), tail.str());

    Bytes single;  // 1.0.0.2 to 1.0.0.6 keep one depth
    g_catheterDepth = 41.0f;
    single.Text("CATHETER DEEP").Float(41.0f);
    EXPECT_EQ(Written("Version 1.0.0.6", [](CStudySectionWriter& w) { w.WriteCatheterDeep(); }), single.str());
    EXPECT_EQ(Written("Version 1.0.0.1", [](CStudySectionWriter& w) { w.WriteCatheterDeep(); }), "");
}

TEST(StudySectionWriter, PressureRowsFollowTheSensorCount) {
    // A model whose N differs from P still gives a file that readers can walk: P rows.
    SetUpStudy(3, 2);
    // The model holds three pressure rows, so a writer going by this count would reach for a
    // fourth that does not exist.
    g_recordedChannelCount = 4;
    Bytes b;
    b.Text("PRESSURE DATA INFORMATION").Int(2);
    for (int c = 0; c < 3; ++c)
        b.Int(c * 1000 - 5).Int(c * 1000 - 4);
    EXPECT_EQ(Written(kVersionCurrent, [](CStudySectionWriter& w) { w.WritePressure(0, 2, 0); }), b.str());
}
