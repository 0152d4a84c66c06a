#include "acquisition/device/HardwareDiagnosis.h"
#include "acquisition/device/tests/RecordingFilesSupport.h"
#include "platform/base/Library.h"

namespace {

using HardwareDiagnosisTest = RecordingFilesTest;

TEST_F(HardwareDiagnosisTest, UnreadableFileAndMissingLibraryAreReported)
{
    CHardwareDiagnosis diagnosis(m_files);
    m_files.m_chooseStudyFile = [] { return CString(); };
    diagnosis.OnHardwareDiagnosis();
    ASSERT_EQ(1u, ShownMessages().size());
    EXPECT_EQ(CString("READ DATA FROM FILE FAILED ERROR"), ShownMessages()[0]);

    ASSERT_TRUE(m_files.WriteRecordingFile(m_work + "\\Qorfd\\diagnose.heso"));
    ForgetRecording();
    m_files.m_chooseStudyFile = [] { return g_exeDir + "\\Qorfd\\diagnose.heso"; };
    DeleteFile(m_work + "\\Praxwell.so");
    platform::RecordedLibraryLoads().clear();
    diagnosis.OnHardwareDiagnosis();
    ASSERT_EQ(2u, ShownMessages().size());
    EXPECT_EQ(CString("硬件诊断文件丢失，请联系管理员！"), ShownMessages()[1]);
    EXPECT_TRUE(platform::RecordedLibraryLoads().empty());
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
