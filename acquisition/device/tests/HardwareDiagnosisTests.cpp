#include "acquisition/device/HardwareDiagnosis.h"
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

    ASSERT_TRUE(m_files.WriteRecordingFile(m_work + "\\Qorfd\\diagnose.heso"));
    ForgetRecording();
    UiScript::AnswerFileDialog(g_exeDir + "\\Qorfd\\diagnose.heso");
    DeleteFile(m_work + "\\Praxwell.so");
    platform::RecordedLibraryLoads().clear();
    diagnosis.OnHardwareDiagnosis();
    ASSERT_EQ(2u, ShownMessages().size());
    EXPECT_EQ(CString("硬件诊断文件丢失，请联系管理员！"), ShownMessages()[1]);
    EXPECT_TRUE(platform::RecordedLibraryLoads().empty());
    EXPECT_TRUE(UiScript::Failures().empty());
    UiScript::End();
}

TEST_F(HardwareDiagnosisTest, CopyKeepsChannelOrderWithinTheStore)
{
    std::vector<std::vector<int>> copy = CHardwareDiagnosis::CopyPressureMatrix();
    ASSERT_EQ(4u, copy.size());
    ASSERT_EQ(2401u, copy[3].size());
    EXPECT_EQ(3000 + 50 % 97 - 5, copy[3][50]);

    g_recordedChannelCount = 400;
    g_sampleCount = -3;
    copy = CHardwareDiagnosis::CopyPressureMatrix();
    EXPECT_EQ((size_t)kStoreChannels, copy.size());
    EXPECT_TRUE(copy[0].empty());
}

} // namespace
