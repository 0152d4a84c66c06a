#include <memory>

#include "acquisition/device/tests/RecordingFilesSupport.h"

namespace {

void SetWriteTime(const CString& path, int secondsAgo)
{
    std::filesystem::last_write_time(NativePath(path),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::seconds(secondsAgo));
}

} // namespace

// Backups alternate between the two files; fewer than 2400 samples write nothing.
TEST_F(RecordingFilesTest, BackupsAlternate)
{
    EXPECT_TRUE(m_files.SaveTempFiles(2399, 0, 0));
    EXPECT_FALSE(PathFileExists(Backup(1, ".heso")));
    EXPECT_EQ(m_files.m_backupToggle, 0);

    ASSERT_TRUE(m_files.SaveTempFiles(2401, 0, 3));
    EXPECT_TRUE(PathFileExists(Backup(1, ".heso")));
    EXPECT_FALSE(PathFileExists(Backup(2, ".heso")));
    g_sampleCount = 4802;
    ASSERT_TRUE(m_files.SaveTempFiles(4802, 0, 3));
    EXPECT_TRUE(PathFileExists(Backup(2, ".heso")));
    EXPECT_EQ(m_files.m_backupToggle, 0);
    EXPECT_GT(FileBytes(Backup(2, ".heso")).size(), FileBytes(Backup(1, ".heso")).size());

    // A "-3D" anorectal catheter backs up in the matrix layout under its own extension.
    MakeAnorectal("A-3D");
    ASSERT_TRUE(m_files.SaveTempFiles(4802, 0, 3));
    EXPECT_EQ(g_fileTestCode, 201);
    EXPECT_EQ(FileBytes(Backup(1, ".3dhano")).substr(1, 15), "Version 1.0.0.0");
}

// A backup that cannot be written leaves the toggle and the other file as they were.
TEST_F(RecordingFilesTest, FailedBackupKeepsTheOtherFile)
{
    ASSERT_TRUE(m_files.SaveTempFiles(2401, 0, 0));
    const std::string first = FileBytes(Backup(1, ".heso"));
    g_exeDir = m_work + "\\gone";
    EXPECT_FALSE(m_files.SaveTempFiles(2401, 0, 0));
    EXPECT_EQ(m_files.m_backupToggle, 1);
    EXPECT_EQ(FileBytes(Backup(1, ".heso")), first);
}

// The stop writes the flag alone: only the first four bytes change.
TEST_F(RecordingFilesTest, StopKeepsTheStoredParameters)
{
    const CString path = m_work + "\\iniPara\\BaselineCP.0";
    g_zeroOffsets[1] = 2.5f;
    g_channelGains[2] = 1.25f;
    m_files.SerializeBaselineState(false, 0, true);
    EXPECT_EQ(g_lastRecordingStopped, 0);
    const std::string written = FileBytes(path);
    ASSERT_EQ(written.size(), 4 + 19 + 9 + 4 + 4 * 4 + 20 + 4 + 8 * 4 + 4u);

    g_zeroOffsets[1] = 0.0f;
    m_files.SerializeBaselineState(false, 1, false);
    const std::string stopped = FileBytes(path);
    EXPECT_EQ(g_lastRecordingStopped, 1);
    EXPECT_EQ(stopped.substr(0, 4), std::string("\x01\0\0\0", 4));
    EXPECT_EQ(stopped.substr(4), written.substr(4));

    // Nothing is written without channels.
    g_recordedChannelCount = 0;
    m_files.SerializeBaselineState(false, 0, true);
    EXPECT_EQ(FileBytes(path), stopped);
}

// A pending recording: the parameters come back and the newer backup is restored into the
// window's buffers.
TEST_F(RecordingFilesTest, PendingRecordingIsRestoredFromTheNewerBackup)
{
    g_zeroOffsets[0] = 4.0f;
    g_channelGains[1] = 2.0f;
    g_channelOffsets[1] = 0.5f;
    g_solidCalTemperature = 33.0f;
    m_files.SerializeBaselineState(false, 0, true);
    ASSERT_TRUE(m_files.WriteRecordingFile(Backup(1, ".heso")));
    g_sampleCount = 3000;
    ASSERT_TRUE(m_files.WriteRecordingFile(Backup(2, ".heso")));
    SetWriteTime(Backup(1, ".heso"), 60);
    ForgetRecording();
    g_zeroOffsets[0] = 0.0f;
    g_channelGains[1] = 1.0f;
    g_channelOffsets[1] = 0.0f;
    g_solidCalTemperature = 0.0f;
    m_files.m_displayChannelCount = 4;
    m_files.m_visibleSpan = 600;
    m_files.m_displayBuffers.assign(4, std::vector<int>());
    m_files.m_loadedSamples.assign(4, std::vector<int>());
    // The window computes the posture offsets of the restored marks at the restored position.
    int postureRead = -1;
    m_files.m_hooks.computePostureOffsets = [&] { postureRead = m_files.m_readPos; };

    m_files.SerializeBaselineState(true, 0, false);
    EXPECT_EQ(postureRead, 3000);
    EXPECT_EQ(g_zeroOffsets[0], 4.0f);
    EXPECT_EQ(g_channelGains[1], 2.0f);
    EXPECT_EQ(g_channelOffsets[1], 0.5f);
    EXPECT_EQ(g_solidCalTemperature, 33.0f);
    EXPECT_EQ(g_recoveryFileName, "tempfile2.heso");
    EXPECT_EQ(g_recordingRestored, 1);
    EXPECT_EQ(g_lastRecordingStopped, 0);
    EXPECT_EQ(g_sampleCount, 3000);
    ASSERT_EQ(m_files.m_displayBuffers.size(), 4u);
    EXPECT_EQ(m_files.m_displayBuffers[3].size(), 3000u);
    EXPECT_EQ(m_files.m_displayBuffers[3][2999], g_pressureStore[3][2999]);
    EXPECT_EQ(m_files.m_readPos, 3000);
    EXPECT_EQ(g_lastDrawnSample, 2400);
    EXPECT_EQ(g_eventCount, 2);
}

// What the baseline file and the window say decides whether anything is restored.
TEST_F(RecordingFilesTest, RestoreHappensOnlyForAPendingRecordingOfTheStudy)
{
    struct {
        const char* what;
        void (*before)(CRecordingFiles&);
        BYTE stoppedAfter;
        bool restored;
    } cases[] = {
        {"stopped", [](CRecordingFiles& f) { f.SerializeBaselineState(false, 1, false); }, 1, false},
        {"other study type", [](CRecordingFiles&) { g_testType = "肛直肠测压"; }, 0, false},
        {"other channel count", [](CRecordingFiles&) { g_recordedChannelCount = 5; }, 0, false},
        {"ODDI study", [](CRecordingFiles&) { g_testCode = 4; }, 1, false},
        {"window shows samples", [](CRecordingFiles& f) { f.m_displayBuffers = {{1, 2}}; }, 0, false},
        {"no backup", [](CRecordingFiles&) { DeleteFile(g_exeDir + "\\Qorfd\\tempfile1.heso"); }, 1, false},
        {"pending", [](CRecordingFiles&) {}, 0, true},
    };
    for (const auto& c : cases) {
        RecordEsophagealStudy(4, 2401);
        auto files = std::make_unique<CRecordingFiles>();
        files->m_displayChannelCount = 4;
        files->SerializeBaselineState(false, 0, true);
        ASSERT_TRUE(files->WriteRecordingFile(Backup(1, ".heso")));
        g_recordingRestored = 0;
        ForgetRecording();
        c.before(*files);
        files->SerializeBaselineState(true, 0, false);
        EXPECT_EQ(g_lastRecordingStopped, c.stoppedAfter) << c.what;
        EXPECT_EQ(g_recordingRestored, c.restored ? 1 : 0) << c.what;
        EXPECT_EQ(g_sampleCount, c.restored ? 2401 : 0) << c.what;
    }
}

// A damaged baseline file ends the load silently; a gain of 0 is no divisor and is not taken.
TEST_F(RecordingFilesTest, DamagedBaselineFile)
{
    const CString path = m_work + "\\iniPara\\BaselineCP.0";
    g_channelGains[0] = 0.0f;
    g_channelGains[1] = 3.0f;
    m_files.SerializeBaselineState(false, 0, true);
    g_channelGains[0] = g_channelGains[1] = 1.5f;
    m_files.m_displayBuffers = {{1}};
    m_files.SerializeBaselineState(true, 0, false);
    EXPECT_EQ(g_channelGains[0], 1.5f);
    EXPECT_EQ(g_channelGains[1], 3.0f);

    const std::string whole = FileBytes(path);
    for (size_t cut : {2u, 10u, 40u, (unsigned)whole.size() - 2}) {
        WriteBytes(path, whole.substr(0, cut));
        g_channelGains[1] = 1.5f;
        m_files.SerializeBaselineState(true, 0, false);
        EXPECT_EQ(g_channelGains[1], 1.5f) << cut;
        EXPECT_TRUE(ShownMessages().empty());
    }
}

// The one-second timer of the recording: 2400 new samples make no backup, 2401 do; the first
// backup of a recording writes the baseline file with the pending flag first.
TEST_F(RecordingFilesTest, TimerBacksUpThroughTheFiles)
{
    const CString baseline = m_work + "\\iniPara\\BaselineCP.0";
    m_files.m_recording = 1;
    g_sampleCount = 2400;
    m_files.OnTimer(2);
    EXPECT_FALSE(PathFileExists(baseline));
    EXPECT_FALSE(PathFileExists(Backup(1, ".heso")));

    g_sampleCount = 2401;
    m_files.OnTimer(2);
    EXPECT_EQ(FileBytes(baseline).substr(0, 4), std::string(4, '\0'));
    EXPECT_EQ(g_lastRecordingStopped, 0);
    EXPECT_TRUE(PathFileExists(Backup(1, ".heso")));

    m_files.SerializeBaselineState(false, 1, false);
    g_sampleCount = 4802;
    m_files.OnTimer(2);
    EXPECT_TRUE(PathFileExists(Backup(2, ".heso")));
    EXPECT_EQ(FileBytes(baseline).substr(0, 4), std::string("\x01\0\0\0", 4));  // only the first backup writes it
}

// The stop clears the backup counters before its save, whose boxes keep the one-second timer
// running: no backup is written and the baseline keeps its stopped flag until the save is done,
// so that a crash during the boxes leaves no "recording" to restore.
TEST_F(RecordingFilesTest, TheStopsSaveWritesNoBackupAndKeepsTheStoppedFlag)
{
    const CString baseline = m_work + "\\iniPara\\BaselineCP.0";
    m_files.m_recording = 1;
    m_files.m_recordingUnsaved = 1;
    m_files.m_saveOnStop = 1;
    g_sampleCount = 2401;
    m_files.OnTimer(2);
    ASSERT_TRUE(PathFileExists(Backup(1, ".heso")));
    // A zeroing during the recording stores its parameters; the recording stays pending.
    m_files.StoreBaselineParameters();
    EXPECT_EQ(FileBytes(baseline).substr(0, 4), std::string(4, '\0'));
    const std::string before = FileBytes(baseline);
    g_sampleCount = 4000;
    int boxes = 0;
    m_files.m_hooks.saveRecording = [&] {
        for (int second = 0; second < 5; ++second)
            m_files.OnTimer(2);
        EXPECT_FALSE(PathFileExists(Backup(2, ".heso")));
        EXPECT_EQ(FileBytes(baseline), before);
        ++boxes;
    };
    m_files.OnStop();
    EXPECT_EQ(boxes, 1);
    EXPECT_TRUE(ShownMessages().empty());
    m_files.OnTimer(2);
    EXPECT_FALSE(PathFileExists(Backup(2, ".heso")));

    // 2400 samples or fewer are not saved, and the stop says so.
    m_files.m_recording = 1;
    g_sampleCount = 2400;
    m_files.OnStop();
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(ShownMessages(), std::vector<CString>{"当前数据小于2分钟，无法保存!"});
    // A stop of no recording says nothing.
    m_files.OnStop();
    EXPECT_EQ(ShownMessages().size(), 1u);
}
