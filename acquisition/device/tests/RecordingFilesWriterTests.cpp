/*
 * Writes the fixture's recording with WriteRecordingFile or WriteCacheFile and checks the result
 * by walking the stored bytes. Each layout test changes a few globals, writes, and then reads in
 * storage order, so one field too many or too few shifts all later reads and fails at the
 * following tags. Values under test are made distinct, while fields of no interest are read and
 * dropped to keep the position right. The last tests compare file sizes and look at the fallbacks
 * for absent sensor data.
 */
#include "acquisition/device/tests/RecordingFilesSupport.h"

// The general layout of a water-perfused oesophageal recording, field by field.
TEST_F(RecordingFilesTest, RecordingFileHoldsTheGeneralLayout)
{
    const CString path = m_work + "\\Qorfd\\layout.heso";
    m_files.m_catheterDepthTable[0] = {40, 38.0f};
    ASSERT_TRUE(m_files.WriteRecordingFile(path));
    // The version is expected in the global after the write as well as in the first text of the
    // file.
    EXPECT_EQ(g_fileVersion, "Version 1.0.1.5");

    FileWalk f(path);
    EXPECT_EQ(f.Text(), "Version 1.0.1.5");
    // This is g_fileTestCode, not g_testCode, which is 1 for the same study.
    EXPECT_EQ(f.Int(), 101);
    EXPECT_EQ(f.Text(), "PATIENT INFORMATION");
    for (const char* text : {"P001", "张三", "男", "45", "吞咽困难", "2026-12-21"})
        EXPECT_EQ(f.Text(), text);
    EXPECT_EQ(f.Text(), "FILE DATA INFORMATION");
    EXPECT_EQ(f.Text(), "20");
    EXPECT_EQ(f.Int(), 4);
    EXPECT_EQ(f.Text(), "CATHETER INFORMATION");
    EXPECT_EQ(f.Text(), "液态");
    EXPECT_EQ(f.Int(), 4);
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(f.Float(), 1.0f);
        EXPECT_EQ(f.Text(), g_pressureSensorPositions[c]);
        EXPECT_TRUE(f.Bool());
    }
    // No impedance: the count alone, without the common spacing.
    EXPECT_EQ(f.Int(), 0);
    // The pH count and then the temperature count; with no sensors, neither is followed by sensor
    // entries.
    EXPECT_EQ(f.Int(), 0);
    EXPECT_EQ(f.Int(), 0);
    EXPECT_EQ(f.Text(), "PRESSURE DATA INFORMATION");
    EXPECT_EQ(f.Int(), 2401);
    // Pressure is stored channel by channel: all 2401 samples of one channel come before the next
    // channel starts.
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(f.Ints(2401), std::vector<int>(g_pressureStore[c], g_pressureStore[c] + 2401)) << c;
    EXPECT_EQ(f.Text(), "IMPEDANCE DATA INFORMATION");
    EXPECT_EQ(f.Int(), 0);
    // No temperature sensors: the next tag follows at once.
    EXPECT_EQ(f.Text(), "TEMPERATURE DATA INFORMATION");
    EXPECT_EQ(f.Text(), "OTHER DATA INFORMATION");
    EXPECT_EQ(f.Text(), "液态");
    for (int k = 0; k < kOtherSeriesCount; ++k)
        EXPECT_EQ(f.Ints(2401), std::vector<int>(g_otherSeries[k], g_otherSeries[k] + 2401));
    EXPECT_EQ(f.Text(), "OPERATION TIME");
    // The constant does not fit a positive int, so the cast gives the same negative value that
    // Int() reads from those four bytes.
    EXPECT_EQ(f.Int(), (int)0x8000000A);
    EXPECT_EQ(f.Int(), 1700000000);
    EXPECT_EQ(f.Int(), 0);
    EXPECT_EQ(f.Text(), "EVENT OPERATION INFORMATION");
    EXPECT_EQ(f.Int(), 2);  // the deleted slot is left out
    // Layout A: sample, 0, 0, 1, text, then the annotation block.
    EXPECT_EQ(f.Ints(4), (std::vector<int>{100, 0, 0, 1}));
    EXPECT_EQ(f.Text(), "备注");
    // The annotation block repeats the sample and adds its second: 100 / 20 = 5 here, 2000 / 20 =
    // 100 for the next mark.
    EXPECT_EQ(f.Ints(4), (std::vector<int>{100, 5, 0, 0}));
    EXPECT_EQ(f.Text(), "Wet Swallow 5ml");
    EXPECT_EQ(f.Ints(4), (std::vector<int>{60, 14, 0, 1}));
    EXPECT_EQ(f.Ints(4), (std::vector<int>{2000, 0, 0, 1}));
    EXPECT_EQ(f.Text(), "备注");
    EXPECT_EQ(f.Ints(4), (std::vector<int>{2000, 100, 0, 0}));
    EXPECT_EQ(f.Text(), "Wet Swallow 5ml");
    // The last number is the ordinal: it rises to 2 for the second mark, while the result code of
    // both marks is 1.
    EXPECT_EQ(f.Ints(4), (std::vector<int>{60, 14, 0, 2}));
    EXPECT_EQ(f.Text(), "CATHETER DEEP");
    EXPECT_EQ(f.Int(), 40);
    EXPECT_EQ(f.Float(), 38.0f);
    // The depth table has a fixed length of 20 pairs, and unused entries are stored as zeros
    // rather than left out.
    for (int k = 1; k < 20; ++k) {
        EXPECT_EQ(f.Int(), 0);
        EXPECT_EQ(f.Float(), 0.0f);
    }
    EXPECT_EQ(f.Text(), "GASTRIC INFORMATION");
    // Six numbers with the upper edge first and the lower edge last; the four between them are
    // zero in this study.
    EXPECT_EQ(f.Float(), 18.5f);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(f.Float(), 0.0f);
    EXPECT_EQ(f.Float(), 42.0f);
    EXPECT_EQ(f.Text(), "VELCORA SAVE FINISH");
    // With nothing left behind the closing tag, every byte of the file has been accounted for.
    EXPECT_EQ(f.Left(), 0u);
}

// Impedance and temperature channels, the solid-state constants of an own-make catheter and
// the anorectal mark layout B.
TEST_F(RecordingFilesTest, RecordingFileCarriesImpedanceTemperatureAndSolidConstants)
{
    // Set directly instead of through MakeAnorectal, so the matrix column count stays 0 and no
    // matrix block is expected.
    g_testType = "肛直肠测压";
    g_perfusionType = "固态";
    g_amplifierModel = "TRAVX";
    g_solidCatheterMake = 1;
    g_impedanceChannelCount = 2;
    g_impedanceSpacing = 2.5f;
    g_impedanceSensorSpacing = {1.0f, 2.0f};
    // Differs from the 2 pressure samples on purpose of the check: the impedance block must follow
    // its own count.
    g_impedanceSampleCount = 3;
    g_impedanceSeries[1][2] = 7.5f;
    g_temperatureSensorCount = 1;
    g_temperatureSensorSpacing = {0.5f};
    // Shortens the series but not the marks; both live marks, at samples 100 and 2000, are still
    // expected in the file.
    g_sampleCount = 2;
    g_catheterTemperature[1] = 36.5f;
    g_temperatureSeries[1] = 37.0f;
    g_zeroOffsets[3] = 1.25f;
    const CString path = m_work + "\\Qorfd\\solid.hano";
    ASSERT_TRUE(m_files.WriteRecordingFile(path));

    FileWalk f(path);
    f.SeekTag("CATHETER INFORMATION");
    EXPECT_EQ(f.Text(), "固态");
    EXPECT_EQ(f.Int(), 4);
    // The comma operator runs its operands from left to right, so these reads follow the storage
    // order, which function arguments would not guarantee.
    for (int c = 0; c < 4; ++c)
        f.Float(), f.Text(), f.Bool();
    EXPECT_EQ(f.Int(), 2);
    EXPECT_EQ(f.Float(), 2.5f);  // the common spacing
    EXPECT_EQ(f.Float(), 1.0f);
    f.Text();
    EXPECT_EQ(f.Float(), 2.0f);
    f.Text();
    EXPECT_EQ(f.Int(), 0);
    EXPECT_EQ(f.Int(), 1);
    EXPECT_EQ(f.Float(), 0.5f);
    f.Text();
    EXPECT_EQ(f.Text(), "PRESSURE DATA INFORMATION");
    EXPECT_EQ(f.Int(), 2);
    f.Ints(8);
    EXPECT_EQ(f.Text(), "IMPEDANCE DATA INFORMATION");
    EXPECT_EQ(f.Int(), 3);
    // Skips the three samples of channel 0 and the first two of channel 1, so the next float is
    // g_impedanceSeries[1][2].
    for (int j = 0; j < 5; ++j)
        f.Float();
    EXPECT_EQ(f.Float(), 7.5f);
    EXPECT_EQ(f.Text(), "TEMPERATURE DATA INFORMATION");
    EXPECT_EQ(f.Int(), 1);
    EXPECT_EQ(f.Int(), 2);
    // The two temperatures are interleaved by sample: the pair of sample 0 is skipped, then
    // catheter temperature 36.5 and series value 37.0 of sample 1 follow.
    f.Float(), f.Float();
    EXPECT_EQ(f.Float(), 36.5f);
    EXPECT_EQ(f.Float(), 37.0f);
    EXPECT_EQ(f.Text(), "OTHER DATA INFORMATION");
    EXPECT_EQ(f.Text(), "固态");
    f.Ints(8);
    EXPECT_EQ(f.Text(), "OPERATION TIME");
    f.Ints(3);
    EXPECT_EQ(f.Text(), "EVENT OPERATION INFORMATION");
    EXPECT_EQ(f.Int(), 2);
    // Layout B: sample, 0, 0, 1, value, result code, text.
    EXPECT_EQ(f.Ints(6), (std::vector<int>{100, 0, 0, 1, 30, 1}));
    EXPECT_EQ(f.Text(), "备注");
    // Finishes the first mark with its annotation block; the next line skips the second mark,
    // whose head has six numbers in this layout.
    f.Ints(4), f.Text(), f.Ints(4);
    f.Ints(6), f.Text(), f.Ints(4), f.Text(), f.Ints(4);
    EXPECT_EQ(f.Text(), "CATHETER DEEP");
    for (int k = 0; k < 20; ++k)
        f.Int(), f.Float();
    EXPECT_EQ(f.Text(), "ANORECTAL INFORMATION");
    EXPECT_EQ(f.Text(), "SOLID CATHETER INFORMATION");
    for (int k = 0; k < 4; ++k)
        f.Float();
    // Each channel has three constants, the zero offset first. Setting channel 3 alone to 1.25
    // shows that the offsets go to the right channel.
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(f.Float(), c == 3 ? 1.25f : 0.0f);
        f.Float(), f.Float();
    }
    EXPECT_EQ(f.Text(), "VELCORA SAVE FINISH");
    EXPECT_EQ(f.Left(), 0u);
}

// A 3-D anorectal recording with 24 water channels: the matrix layout, whatever the device's
// channel count says.
TEST_F(RecordingFilesTest, CacheFileOfAMatrixCatheter)
{
    MakeAnorectal("A-3D");
    // Deliberately unlike the 24 channels expected below, so a writer that used this count would
    // miss the next tag.
    g_recordedChannelCount = 8;
    g_matrixColumnCount = 2;
    // Four rows of two columns, numbered so that the order of storage can be told from the values.
    g_matrixPositions = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
    g_temperatureSensorCount = 1;
    g_catheterTemperature[0] = 35.0f;
    for (int k = 0; k < 3; ++k)
        m_files.m_catheterDepthTable[k] = {10 * (k + 1), 30.0f + k};
    const CString path = m_work + "\\Qorfd\\matrix.3dhano";
    ASSERT_TRUE(m_files.WriteCacheFile(path));
    EXPECT_EQ(g_fileVersion, "Version 1.0.0.0");

    FileWalk f(path);
    EXPECT_EQ(f.Text(), "Version 1.0.0.0");
    f.SeekTag("PRESSURE DATA INFORMATION");
    EXPECT_EQ(f.Int(), 2401);
    // Channels from 4 on are not filled by the fixture; they are compared with whatever the store
    // holds at this moment.
    for (int c = 0; c < 24; ++c)
        EXPECT_EQ(f.Ints(2401), std::vector<int>(g_pressureStore[c], g_pressureStore[c] + 2401)) << c;
    EXPECT_EQ(f.Text(), "IMPEDANCE DATA INFORMATION");
    EXPECT_EQ(f.Int(), 0);
    // One temperature series, without the repeated sensor count.
    EXPECT_EQ(f.Text(), "TEMPERATURE DATA INFORMATION");
    EXPECT_EQ(f.Int(), 2401);
    EXPECT_EQ(f.Float(), 35.0f);
    // One float per sample: the first was checked above, and the other 2400 are skipped.
    for (int j = 1; j < 2401; ++j)
        f.Float();
    EXPECT_EQ(f.Text(), "OTHER DATA INFORMATION");
    EXPECT_EQ(f.Text(), "液态");
    f.Ints(4 * 2401);
    EXPECT_EQ(f.Text(), "OPERATION TIME");
    f.Ints(3);
    EXPECT_EQ(f.Text(), "EVENT OPERATION INFORMATION");
    EXPECT_EQ(f.Int(), 2);
    for (int m = 0; m < 2; ++m)
        f.Ints(6), f.Text(), f.Ints(4), f.Text(), f.Ints(4);
    EXPECT_EQ(f.Text(), "CATHETER DEEP");
    for (int k = 0; k < 20; ++k) {
        // The three entries set above are 10, 20 and 30 with depths 30, 31 and 32; the remaining
        // 17 are zeros.
        EXPECT_EQ(f.Int(), k < 3 ? 10 * (k + 1) : 0);
        EXPECT_EQ(f.Float(), k < 3 ? 30.0f + k : 0.0f);
    }
    EXPECT_EQ(f.Text(), "ANORECTAL INFORMATION");
    EXPECT_EQ(f.Text(), "3D MatrixCatheter");
    EXPECT_EQ(f.Text(), "Catheter Type");
    EXPECT_EQ(f.Text(), "A-3D");
    EXPECT_EQ(f.Int(), 4);
    EXPECT_EQ(f.Int(), 2);
    // The matrix is stored row by row; by columns it would read 1, 3, 5, 7, 2, 4, 6, 8.
    EXPECT_EQ(f.Ints(8), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(f.Text(), "VELCORA SAVE FINISH");
    EXPECT_EQ(f.Left(), 0u);
}

// Types whose layout has no mark records store a count of 0, so the file stays readable.
TEST_F(RecordingFilesTest, TypesWithoutMarkRecordsStoreNoCount)
{
    // The matrix flag picks the writer: WriteCacheFile when true, WriteRecordingFile when false.
    // The fixture's two live marks remain set, so a 0 comes from the study type and not from an
    // empty list.
    struct {
        const char* type;
        bool matrix;
    } cases[] = {{"生物反馈", false}, {"结肠测压", true}};
    for (const auto& c : cases) {
        g_testType = c.type;
        const CString path = m_work + "\\Qorfd\\nomarks.study";
        ASSERT_TRUE(c.matrix ? m_files.WriteCacheFile(path) : m_files.WriteRecordingFile(path));
        FileWalk f(path);
        f.SeekTag("EVENT OPERATION INFORMATION");
        EXPECT_EQ(f.Int(), 0) << c.type;
        EXPECT_EQ(f.Text(), "CATHETER DEEP") << c.type;
    }
}

// A file that cannot be created gives false and leaves the former file whole; a shorter
// recording written over a longer file keeps none of its tail.
TEST_F(RecordingFilesTest, WriteFailuresAndShorterFiles)
{
    // The parent folder does not exist, and the write is expected to fail rather than create it.
    EXPECT_FALSE(m_files.WriteRecordingFile(m_work + "\\missing\\x.heso"));

    const CString path = m_work + "\\Qorfd\\again.heso";
    ASSERT_TRUE(m_files.WriteRecordingFile(path));
    const auto longer = std::filesystem::file_size(NativePath(path));
    g_sampleCount = 2400;
    ASSERT_TRUE(m_files.WriteRecordingFile(path));
    // One sample less shortens four pressure channels and four other series by one 4-byte int
    // each, so the file loses 32 bytes.
    EXPECT_EQ(std::filesystem::file_size(NativePath(path)), longer - 8 * 4);
}

// A sensor count below 1 takes the device's channel count; the arrays it lacks give defaults.
TEST_F(RecordingFilesTest, MissingSensorCountTakesTheChannelCount)
{
    g_pressureSensorCount = 0;
    g_sensorSpacing.clear();
    g_sensorShown.clear();
    const CString path = m_work + "\\Qorfd\\sensors.heso";
    ASSERT_TRUE(m_files.WriteRecordingFile(path));
    // The write also puts the replaced count back into the global, so later code sees 4 sensors.
    EXPECT_EQ(g_pressureSensorCount, 4);
    FileWalk f(path);
    f.SeekTag("CATHETER INFORMATION");
    f.Text();
    EXPECT_EQ(f.Int(), 4);
    // Without its arrays a sensor gets spacing 0 and counts as shown; its position text is still
    // there and is stored as usual.
    EXPECT_EQ(f.Float(), 0.0f);
    EXPECT_EQ(f.Text(), "P1");
    EXPECT_TRUE(f.Bool());
}
