/*
 * Checks how the device settings are loaded from and stored to small binary files in the iniPara
 * folder, with TRUE meaning load and FALSE store. Tests write exact bytes or set a global, call
 * one Serialize method, and then compare the global, the file's bytes and the messages shown to
 * the user. Missing, damaged and overlong files are treated differently, and the return value, the
 * message and the kept values tell them apart.
 */
#include <fstream>
#include <iterator>

#include "acquisition/device/tests/DeviceTestSupport.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Path.h"

namespace {

class SettingsFiles : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        m_folder = g_exeDir + "\\iniPara";
        // The files outlive a test, so they are removed up front; otherwise a file left by an
        // earlier test would hide the first-start behaviour.
        for (const char* name : {"SetAmpVersion.config", "SetCalChamber.config", "SetCatheterAmpStyle.config",
                                 "SetHardwareLinkType.config", "QorHISSetup.0", "QorCatheterScanSetup.0"})
            DeleteFile(m_folder + "\\" + name);
        CreateDirectory(m_folder);
    }

    std::string Native(const char* name) { return NativePath(m_folder + "\\" + name); }

    void WriteBytes(const char* name, const std::vector<unsigned char>& bytes)
    {
        std::ofstream out(Native(name), std::ios::binary);
        out.write((const char*)bytes.data(), (std::streamsize)bytes.size());
    }

    std::vector<unsigned char> ReadBytes(const char* name)
    {
        // A file that cannot be opened gives an empty vector, the same as an empty file.
        std::ifstream in(Native(name), std::ios::binary);
        return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
    }

    CString m_folder;
};

TEST_F(SettingsFiles, FirstStartShowsTheFourMessagesInLoadOrderAndKeepsDefaults)
{
    // Both are set to known values so that a failed load that touched them would show.
    g_solidCatheterMake = 0;
    g_controllerGeneration = 1;
    EXPECT_FALSE(m_dataDeal.SerializeSolidLinkType(TRUE));
    EXPECT_FALSE(m_dataDeal.SerializeSolidCatheterMake(TRUE));
    EXPECT_FALSE(m_dataDeal.SerializeControllerGeneration(TRUE));
    EXPECT_FALSE(m_dataDeal.SerializeCalChamberSides(TRUE));
    std::vector<CString> expected = {"文件不存在，请配置硬件连接方式。",
                                     "导管配置文件不存在，请配置固态测压导管选择Quorvantik或UNISENSOR。",
                                     "恒压控制器配置文件不存在，请选择第一代或第二代恒压控制器。",
                                     "校准腔配置文件不存在，请配置固态测压导管选择Quorvantik或UNISENSOR。"};
    EXPECT_EQ(expected, ShownMessages());
    EXPECT_EQ(1, g_controllerGeneration);
    EXPECT_EQ(0, g_solidCatheterMake);
    EXPECT_EQ(0, g_calChamberSideEso);
}

TEST_F(SettingsFiles, ValuesFollowOneAnotherWithoutHeader)
{
    // Two four-byte integers, low byte first: 2 for the first side, 1 for the second.
    WriteBytes("SetCalChamber.config", {2, 0, 0, 0, 1, 0, 0, 0});
    ASSERT_TRUE(m_dataDeal.SerializeCalChamberSides(TRUE));
    EXPECT_EQ(2, g_calChamberSideEso);
    EXPECT_EQ(1, g_calChamberSideAno);

    g_solidLinkType = 3;
    ASSERT_TRUE(m_dataDeal.SerializeSolidLinkType(FALSE));
    EXPECT_EQ((std::vector<unsigned char>{3, 0, 0, 0}), ReadBytes("SetHardwareLinkType.config"));
    // Cleared so that the 3 checked below can have come from the file alone.
    g_solidLinkType = 0;
    ASSERT_TRUE(m_dataDeal.SerializeSolidLinkType(TRUE));
    EXPECT_EQ(3, g_solidLinkType);
    EXPECT_TRUE(ShownMessages().empty());
}

TEST_F(SettingsFiles, StoringOverALongerFileKeepsItsTail)
{
    // Storing writes four bytes in place without truncating, so 9, 8, 7 survive, and loading has
    // to accept the surplus.
    WriteBytes("SetAmpVersion.config", {1, 0, 0, 0, 9, 8, 7});
    g_controllerGeneration = 2;
    ASSERT_TRUE(m_dataDeal.SerializeControllerGeneration(FALSE));
    EXPECT_EQ((std::vector<unsigned char>{2, 0, 0, 0, 9, 8, 7}), ReadBytes("SetAmpVersion.config"));
    g_controllerGeneration = 1;
    ASSERT_TRUE(m_dataDeal.SerializeControllerGeneration(TRUE));
    EXPECT_EQ(2, g_controllerGeneration);
}

TEST_F(SettingsFiles, MissingSwitchFilesAreCreatedOff)
{
    g_hisSetup.hisMode = 1;
    // The first load returns FALSE although it creates the file and sets the switch off; the
    // second finds the file and succeeds.
    EXPECT_FALSE(m_dataDeal.SerializeHisSettings(TRUE));
    EXPECT_EQ(0, g_hisSetup.hisMode);
    EXPECT_EQ((std::vector<unsigned char>{0}), ReadBytes("QorHISSetup.0"));
    EXPECT_TRUE(m_dataDeal.SerializeHisSettings(TRUE));
    EXPECT_EQ(0, g_hisSetup.hisMode);
    EXPECT_TRUE(ShownMessages().empty());

    // Any nonzero byte is meant to count as on: 5 is loaded as 1.
    WriteBytes("QorCatheterScanSetup.0", {5});
    EXPECT_TRUE(m_dataDeal.SerializeCatheterScanSettings(TRUE));
    EXPECT_EQ(1, g_catheterScanSetup.scanMode);
}

TEST_F(SettingsFiles, DamagedFileIsReportedAndChangesNothing)
{
    // The first value is complete, the second has one byte of four. Neither global may change, so
    // both must be read before either is assigned.
    WriteBytes("SetCalChamber.config", {2, 0, 0, 0, 1});
    g_calChamberSideEso = 7;
    g_calChamberSideAno = 8;
    EXPECT_FALSE(m_dataDeal.SerializeCalChamberSides(TRUE));
    EXPECT_EQ(7, g_calChamberSideEso);
    EXPECT_EQ(8, g_calChamberSideAno);
    EXPECT_EQ(std::vector<CString>{"配置文件读取失败:SetCalChamber.config"}, ShownMessages());

    // An empty file counts as damaged, not as missing: the switch keeps its 1 instead of being
    // reset to off.
    WriteBytes("QorHISSetup.0", {});
    g_hisSetup.hisMode = 1;
    EXPECT_FALSE(m_dataDeal.SerializeHisSettings(TRUE));
    EXPECT_EQ(1, g_hisSetup.hisMode);
}

} // namespace
