/*
 * Runs the hardware diagnosis command with scripted file dialogs and checks the message it ends in
 * and what it leaves untouched. UiScript::Begin comes before the answers are queued, and
 * UiScript::End closes each script. The tests set the recording flags and the sample count
 * directly, since these decide whether the command goes ahead. The last test checks the copy of
 * the pressure store on its own, without the command.
 */
#include "acquisition/device/HardwareDiagnosis.h"
#include "acquisition/device/RecordingState.h"
#include "acquisition/device/tests/RecordingFilesSupport.h"
#include "platform/base/Library.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/UiScript.h"

namespace {

using HardwareDiagnosisTest = RecordingFilesTest;

// The file comes from the window's open-file dialog; Cancel is a file that cannot be read.
TEST_F(HardwareDiagnosisTest, UnreadableFileAndMissingLibraryAreReported)
{
    CHardwareDiagnosis diagnosis(m_files);
    AfxEnsureApplication();
    UiScript::Begin();
    UiScript::AnswerFileDialog("");
    diagnosis.OnHardwareDiagnosis();
    ASSERT_EQ(1u, ShownMessages().size());
    EXPECT_EQ(CString("READ DATA FROM FILE FAILED ERROR"), ShownMessages()[0]);
    EXPECT_EQ(1u, UiScript::FileDialogs().size());

    // A readable recording takes the command past the first error and on to the library check.
    ASSERT_TRUE(m_files.WriteRecordingFile(m_work + "\\Qorfd\\diagnose.heso"));
    ForgetRecording();
    UiScript::AnswerFileDialog(g_exeDir + "\\Qorfd\\diagnose.heso");
    DeleteFile(m_work + "\\Praxwell.so");
    // The load log is emptied here, so its being empty afterwards shows that the missing library
    // was noticed before a load was tried.
    platform::RecordedLibraryLoads().clear();
    diagnosis.OnHardwareDiagnosis();
    ASSERT_EQ(2u, ShownMessages().size());
    EXPECT_EQ(CString("硬件诊断文件丢失，请联系管理员！"), ShownMessages()[1]);
    EXPECT_TRUE(platform::RecordedLibraryLoads().empty());
    EXPECT_TRUE(UiScript::Failures().empty());
    UiScript::End();
}

// The file would be read into the recording's own store: while a recording runs, waits for
// its save or was restored at window start, the command refuses before its file dialog and
// leaves the recording as it was. A stopped recording too short to save is no such recording.
TEST_F(HardwareDiagnosisTest, ARecordingThatWouldBeOverwrittenIsKeptAndTheCommandRefused)
{
    const CString refusal = "当前记录尚未保存，硬件诊断会覆盖记录数据！请先停止并保存记录，再进行硬件诊断。";
    struct Case {
        const char* what;
        BYTE recording, unsaved, restored, stopped;
        int samples;
        bool refused;
    };
    // An unsaved, stopped recording blocks the command at 2401 samples but not at 2399, while a
    // running one blocks it even at 100. The restored flag counts only as long as no recording has
    // been stopped since.
    const Case cases[] = {
        {"recording", 1, 1, 0, 1, 2401, true},
        {"paused early in a recording", 1, 1, 0, 1, 100, true},
        {"stopped, not saved", 0, 1, 0, 1, 2401, true},
        {"restored at window start", 0, 0, 1, 0, 2401, true},
        {"stopped, too short to save", 0, 1, 0, 1, 2399, false},
        {"saved", 0, 0, 0, 1, 2401, false},
        {"restored, then stopped and saved", 0, 0, 1, 1, 2401, false},
    };
    AfxEnsureApplication();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiScript::Begin();
        ShownMessages().clear();
        m_files.m_recording = c.recording;
        m_files.m_recordingUnsaved = c.unsaved;
        g_recordingRestored = c.restored;
        g_lastRecordingStopped = c.stopped;
        g_sampleCount = c.samples;
        // An answer is queued for refused rows too; the number of dialogs, 0 or 1, then tells
        // whether the command got as far as asking.
        UiScript::AnswerFileDialog("");
        CHardwareDiagnosis(m_files).OnHardwareDiagnosis();
        ASSERT_EQ(1u, ShownMessages().size());
        EXPECT_EQ(c.refused ? refusal : CString("READ DATA FROM FILE FAILED ERROR"), ShownMessages()[0]);
        EXPECT_EQ(c.refused ? 0u : 1u, UiScript::FileDialogs().size());
        // The sample and event counts have to survive both outcomes, a refusal as well as a file
        // that cannot be read.
        EXPECT_EQ(c.samples, g_sampleCount);
        EXPECT_EQ(3, g_eventCount);
        UiScript::End();
    }
    // The last row leaves g_recordingRestored at 1, so the shared flags are put back for later
    // tests.
    m_files.m_recording = 0;
    g_recordingRestored = 0;
    g_lastRecordingStopped = 1;
}

TEST_F(HardwareDiagnosisTest, CopyKeepsChannelOrderWithinTheStore)
{
    std::vector<std::vector<int>> copy = CHardwareDiagnosis::CopyPressureMatrix();
    ASSERT_EQ(4u, copy.size());
    ASSERT_EQ(2401u, copy[3].size());
    // Channel 3 at sample 50 is 3000 + 50 - 5 = 3045, so a swapped channel or sample index would
    // show.
    EXPECT_EQ(3000 + 50 % 97 - 5, copy[3][50]);

    // Both counts are out of range: 400 channels are cut to kStoreChannels and -3 samples to none,
    // so the copy never reads outside the store.
    g_recordedChannelCount = 400;
    g_sampleCount = -3;
    copy = CHardwareDiagnosis::CopyPressureMatrix();
    EXPECT_EQ((size_t)kStoreChannels, copy.size());
    EXPECT_TRUE(copy[0].empty());
}

} // namespace
