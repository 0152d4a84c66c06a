// The system settings, hospital-information and About dialogs, each opened through its
// command of the main window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "acquisition/device/DataDeal.h"
#include "acquisition/device/DeviceState.h"
#include "acquisition/device/RecordingState.h"
#include "acquisition/device/StudyState.h"
#include "acquisition/shell/About.h"
#include "acquisition/shell/ShellGlobals.h"
#include "acquisition/shell/TESTDlg.h"
#include "platform/base/MessageHook.h"
#include "platform/base/Path.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/tests/UiTestFixture.h"
#include "resources/Tarnisquesys/resource.h"

namespace {

namespace fs = std::filesystem;

// Opens the settings, hospital and About dialogs by sending commands to the main dialog object,
// then checks controls, message boxes and the files under iniPara. Each test queues its box
// answers and registers a dialog handler first, because the command returns only when the modal
// dialog has closed. The fixture points g_exeDir at an empty folder and resets the global device
// settings, so a test begins like a fresh installation unless it writes files itself. Cases that
// end the program run in a child process.
std::vector<CString> BoxTexts()
{
    std::vector<CString> texts;
    for (const ShownMessageBox& box : UiScript::MessageBoxes())
        texts.push_back(box.text);
    return texts;
}

CString ItemText(CDialog& d, UINT id)
{
    CString text;
    d.GetDlgItemText((int)id, text);
    return text;
}

bool Checked(CDialog& d, UINT id) { return d.IsDlgButtonChecked((int)id) == BST_CHECKED; }

// Answers are queued ahead because the boxes appear while the command is still running. A box that
// finds no answer goes to the script's failure handler, which the switch test uses on purpose.
void Answer(int boxes)
{
    for (int i = 0; i < boxes; ++i)
        UiScript::AnswerMessageBox(IDOK);
}

class SettingsDialogsTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // In this style the child process starts the test again from the beginning, SetUp
        // included, instead of continuing from a fork. The scratch folder is therefore emptied and
        // rebuilt by each child.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        const char* work = std::getenv("MANOMETRY_TEST_WORK");
        m_folder = fs::path(work ? work : ".") / "settings-dialogs";
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "iniPara");
        g_exeDir = SystemPath(m_folder.string());
        // These globals outlive a test, so values loaded by one test would otherwise show up in
        // the next.
        g_hardwareLinkType = 0;
        g_valveMode = 0;
        g_solidLinkType = g_solidCatheterMake = g_controllerGeneration = 0;
        g_calChamberSideEso = g_calChamberSideAno = 0;
        g_hisSetup = acquisitionhissetup();
        g_catheterScanSetup = catheterscanstruct();
        // The engine's settings messages are shown as the program shows them.
        m_previousHook = platform::SetMessageBoxHook(nullptr);
        RouteLowerLayerMessageBoxes();
    }

    void TearDown() override
    {
        // Puts back the hook saved in SetUp, so tests of other fixtures keep their own message
        // handling.
        platform::SetMessageBoxHook(m_previousHook);
        UiTest::TearDown();
    }

    // Reads in binary mode so the comparison is byte for byte. A missing file gives an empty
    // string, which differs from a file holding one zero byte.
    std::string Bytes(const char* name) const
    {
        std::ifstream in(m_folder / "iniPara" / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool Exists(const char* name) const { return fs::exists(m_folder / "iniPara" / name); }
    // SendMessage is synchronous: files and globals can be checked as soon as this returns.
    void Command(UINT id) { m_dlg.SendMessage(WM_COMMAND, id, 0); }

    // The device settings files as the engine writes them.
    void WriteDeviceSettings(int solidLink, int make, int generation, int eso, int ano)
    {
        // The serialize calls take their values from the globals; FALSE stores and TRUE loads. The
        // globals keep these values afterwards, so a test that wants to prove a load must clear
        // them first.
        g_solidLinkType = solidLink;
        g_solidCatheterMake = make;
        g_controllerGeneration = generation;
        g_calChamberSideEso = eso;
        g_calChamberSideAno = ano;
        CDataDeal deal;
        ASSERT_TRUE(deal.SerializeSolidLinkType(FALSE) && deal.SerializeSolidCatheterMake(FALSE) &&
                    deal.SerializeControllerGeneration(FALSE) && deal.SerializeCalChamberSides(FALSE));
    }

    fs::path m_folder;
    platform::MessageBoxHook m_previousHook;
    // Constructed before SetUp runs, so it exists before g_exeDir points at this test's folder.
    CTESTDlg m_dlg;
};

// The cast holds only for a dialog opened as IDD_ABOUT.
CString DeviceText(CDialog& d) { return static_cast<CAbout&>(d).m_deviceText; }

// Two little-endian 32-bit integers: EA 03 00 00 is 1002, the USB link, and 02 00 00 00 is 2, the
// double valve. The length is given because the text contains zero bytes.
const std::string kSysSetupUsbTwoValves("\xEA\x03\0\0\x02\0\0\0", 8);

TEST_F(SettingsDialogsTest, FreshInstallationReportsEachMissingFileAndCancelStoresNothing)
{
    // One answer for each of the five messages expected below.
    Answer(5);
    UiScript::OnDialog(IDD_SYSTEMSETUP, [](CDialog& d) {
        EXPECT_TRUE(Checked(d, IDC_LINK_SERIAL));  // the defaults 1001 and 1
        EXPECT_TRUE(Checked(d, IDC_VALVE_SINGLE));
        // The link choice is hidden, yet it still carries a checked default.
        EXPECT_FALSE(d.GetDlgItem(IDC_LINK_SERIAL)->IsWindowVisible());
        for (UINT id : {IDC_SOLID_WIRELESS, IDC_SOLID_WIRED, IDC_SOLID_WIRELESS_CAL, IDC_MAKE_QUORVANTIK,
                        IDC_MAKE_UNISENSOR, IDC_GENERATION_FIRST, IDC_GENERATION_SECOND, IDC_USE_HIS, IDC_USE_SCAN})
            EXPECT_FALSE(Checked(d, id)) << id;
        d.ClickButton(IDCANCEL);
    });
    Command(ID_SETTINGS);
    const char* const catheterMake = "导管配置文件不存在，请配置固态测压导管选择Quorvantik或UNISENSOR。";
    EXPECT_EQ(BoxTexts(), (std::vector<CString>{"初次未使用设置项进行配置，请设置系统配置！",
                                                 "文件不存在，请配置硬件连接方式。", catheterMake,
                                                 "恒压控制器配置文件不存在，请选择第一代或第二代恒压控制器。",
                                                 "校准腔配置文件不存在，请配置固态测压导管选择Quorvantik或UNISENSOR。"}));
    // The defaults shown in the dialog are not written on Cancel. The two switch files do exist
    // afterwards, each with a single zero byte, the off state; the switch test expects 01 for on.
    EXPECT_FALSE(Exists("SysSetup0001.0"));
    EXPECT_EQ(Bytes("QorHISSetup.0"), std::string(1, '\0'));
    EXPECT_EQ(Bytes("QorCatheterScanSetup.0"), std::string(1, '\0'));
}

TEST_F(SettingsDialogsTest, ShowsTheStoredSettingsAndOkStoresTheLinkAndValves)
{
    // In order: wired link, UNISENSOR, first generation, right side for ESO and left side for ANO,
    // as the checks below read them.
    WriteDeviceSettings(2, 2, 1, 2, 1);
    // Stores link 1001 and valve mode 1, so the values that OK writes later differ from the
    // starting ones. The temporary stream closes at the end of the statement, before the dialog
    // reads the file.
    std::ofstream(m_folder / "iniPara" / "SysSetup0001.0", std::ios::binary).write("\xE9\x03\0\0\x01\0\0\0", 8);
    UiScript::OnDialog(IDD_SYSTEMSETUP, [](CDialog& d) {
        EXPECT_TRUE(Checked(d, IDC_SOLID_WIRED));
        EXPECT_TRUE(Checked(d, IDC_MAKE_UNISENSOR));
        EXPECT_TRUE(Checked(d, IDC_GENERATION_FIRST));
        EXPECT_EQ(ItemText(d, IDC_CHAMBER_ESO), CString("右侧"));
        EXPECT_EQ(ItemText(d, IDC_CHAMBER_ANO), CString("左侧"));
        // Checks the last argument and clears the rest of the range, as a click on a radio button
        // would.
        d.CheckRadioButton(IDC_LINK_SERIAL, IDC_LINK_USB, IDC_LINK_USB);
        d.CheckRadioButton(IDC_VALVE_SINGLE, IDC_VALVE_DOUBLE, IDC_VALVE_DOUBLE);
        d.ClickButton(IDOK);
    });
    Command(ID_SETTINGS);
    // With every settings file present no message may appear, which is why no answer was queued.
    EXPECT_TRUE(UiScript::MessageBoxes().empty());
    EXPECT_EQ(Bytes("SysSetup0001.0"), kSysSetupUsbTwoValves);
    EXPECT_EQ(g_hardwareLinkType, 1002);
    EXPECT_EQ(g_valveMode, 2);
}

TEST_F(SettingsDialogsTest, ApplyButtonsStoreTheirFilesAndCancelKeepsThem)
{
    // All device files exist, so only the missing SysSetup0001.0 causes a message on opening.
    WriteDeviceSettings(1, 1, 1, 1, 1);
    Answer(5);  // the first use, then one success per apply
    UiScript::OnDialog(IDD_SYSTEMSETUP, [](CDialog& d) {
        d.CheckRadioButton(IDC_SOLID_WIRELESS, IDC_SOLID_WIRELESS_CAL, IDC_SOLID_WIRELESS_CAL);
        d.ClickButton(IDC_APPLY_SOLID_LINK);
        d.CheckRadioButton(IDC_MAKE_QUORVANTIK, IDC_MAKE_UNISENSOR, IDC_MAKE_UNISENSOR);
        d.ClickButton(IDC_APPLY_MAKE);
        d.CheckRadioButton(IDC_GENERATION_FIRST, IDC_GENERATION_SECOND, IDC_GENERATION_SECOND);
        d.ClickButton(IDC_APPLY_GENERATION);
        auto* ano = static_cast<CComboBox*>(d.GetDlgItem(IDC_CHAMBER_ANO));
        // Looks the entry up by its text, so the test does not depend on the order of the list.
        ano->SetCurSel(ano->FindStringExact(-1, "右侧"));
        // Selecting from code sends no notification, so the dialog is told of the new side by
        // hand.
        d.SendMessage(WM_COMMAND, MAKELPARAM(IDC_CHAMBER_ANO, CBN_SELCHANGE), 0);
        d.ClickButton(IDC_APPLY_CHAMBER);
        d.ClickButton(IDCANCEL);
    });
    Command(ID_SETTINGS);
    ASSERT_EQ(UiScript::MessageBoxes().size(), 5u);
    for (size_t i = 1; i < 5; ++i)
        EXPECT_EQ(UiScript::MessageBoxes()[i].text, "应用设置成功!");
    // The apply buttons write only their own files; the link and valve file is left to OK.
    EXPECT_FALSE(Exists("SysSetup0001.0"));

    // Cleared so that the values checked below can only come from the files. For example, ANO was
    // written as 1, then applied as 2 (right), while ESO keeps its 1.
    g_solidLinkType = g_solidCatheterMake = g_controllerGeneration = g_calChamberSideEso = g_calChamberSideAno = 0;
    CDataDeal deal;
    ASSERT_TRUE(deal.SerializeSolidLinkType(TRUE) && deal.SerializeSolidCatheterMake(TRUE) &&
                deal.SerializeControllerGeneration(TRUE) && deal.SerializeCalChamberSides(TRUE));
    EXPECT_EQ(g_solidLinkType, 3);
    EXPECT_EQ(g_solidCatheterMake, 2);
    EXPECT_EQ(g_controllerGeneration, 2);
    EXPECT_EQ(g_calChamberSideEso, 1);
    EXPECT_EQ(g_calChamberSideAno, 2);
}

TEST_F(SettingsDialogsTest, ChamberSidesWithEmptyCombosStoreTheLeftSide)
{
    Answer(7);
    UiScript::OnDialog(IDD_SYSTEMSETUP, [](CDialog& d) {
        // No chamber file exists here, so nothing has been chosen in either combo. Applying still
        // stores 1, the left side, for both.
        d.ClickButton(IDC_APPLY_CHAMBER);
        d.ClickButton(IDCANCEL);
    });
    Command(ID_SETTINGS);
    EXPECT_EQ(BoxTexts().back(), "应用设置成功!");
    EXPECT_EQ(Bytes("SetCalChamber.config"), std::string("\x01\0\0\0\x01\0\0\0", 8));
}

TEST_F(SettingsDialogsTest, SwitchesAreStoredAndTheProgramEndsRightAfterTheMessage)
{
    // The restart message is left unanswered, so the child prints it (in UTF-8) when shown.
    const struct {
        // The expected text is UTF-8 because the child prints the message through ToUtf8.
        UINT check, apply;
        const char* file;
        const char8_t* text;
    } cases[] = {
        {IDC_USE_HIS, IDC_APPLY_HIS, "QorHISSetup.0", u8"^message box without an answer: 使用QorHIS系统设置成功，您需要退出程序，重新启动软件\n$"},
        {IDC_USE_SCAN, IDC_APPLY_SCAN, "QorCatheterScanSetup.0",
         u8"^message box without an answer: 使用导管信息扫描录入设置成功,您需要退出程序，重新启动软件!\n$"},
    };
    // Each child starts with an empty folder, so opening the dialog uses up exactly the five
    // queued answers and the restart message is the first box without one.
    for (const auto& c : cases) {
        EXPECT_EXIT(
            {
                UiScript::SetFailureHandler(
                    [](const CString& what) { std::fprintf(stderr, "%s\n", ToUtf8(what).c_str()); });
                Answer(5);
                UiScript::OnDialog(IDD_SYSTEMSETUP, [&c](CDialog& d) {
                    d.CheckDlgButton((int)c.check, BST_CHECKED);
                    d.ClickButton(c.apply);
                    // Reached only if the click returns. The pattern is anchored at both ends, so
                    // this extra line on stderr would fail the match.
                    std::fprintf(stderr, "the dialog stayed open\n");
                });
                Command(ID_SETTINGS);
            },
            ::testing::ExitedWithCode(0), reinterpret_cast<const char*>(c.text))
            << c.file;
        // Checked before the next case, whose child runs SetUp again and deletes this file.
        EXPECT_EQ(Bytes(c.file), std::string(1, '\x01')) << c.file;
    }
}

TEST_F(SettingsDialogsTest, HospitalInfoIsStoredInEditOrderAndShownAgain)
{
    g_fileVersion = "Version 1.0.1.5";
    UiScript::AnswerMessageBox(IDOK);
    UiScript::OnDialog(IDD_HOSPITALINFO, [](CDialog& d) {
        // The edit controls have consecutive ids. Each gets its own text, 字段1 for the first, so
        // two swapped fields would show on reopening.
        for (int i = 0; i < kHospitalFieldCount; ++i) {
            EXPECT_EQ(ItemText(d, IDC_HOSPITAL_FIRST + i), CString(""));
            CString text;
            text.Format("字段%d", i + 1);
            d.SetDlgItemText((int)(IDC_HOSPITAL_FIRST + i), text);
        }
        d.ClickButton(IDOK);
    });
    Command(ID_CUSTOMER_INFO);
    EXPECT_EQ(BoxTexts(), std::vector<CString>{"初次未使用RHM设置，请设置RHM！"});

    // A cancelled run writes nothing over what was stored.
    const std::string stored = Bytes("HospitalInfo0001.0");
    // Cleared so that the later check proves that opening the dialog brings the version back.
    g_fileVersion = "";
    UiScript::Begin();
    UiScript::OnDialog(IDD_HOSPITALINFO, [](CDialog& d) {
        for (int i = 0; i < kHospitalFieldCount; ++i) {
            CString text;
            text.Format("字段%d", i + 1);
            EXPECT_EQ(ItemText(d, IDC_HOSPITAL_FIRST + i), text) << i;
        }
        // The edit is made before Cancel, so an unwanted write would change the bytes compared
        // below.
        d.SetDlgItemText(IDC_HOSPITAL_FIRST, "别的医院");
        d.ClickButton(IDCANCEL);
    });
    Command(ID_CUSTOMER_INFO);
    EXPECT_TRUE(UiScript::MessageBoxes().empty());
    EXPECT_EQ(g_fileVersion, "Version 1.0.1.5");
    EXPECT_EQ(Bytes("HospitalInfo0001.0"), stored);
}

TEST_F(SettingsDialogsTest, AboutShowsDeviceVersionsOnceAndAMissingUpdaterKeepsTheProgram)
{
    // Device version texts are kept in globals and may hold text from earlier code; leftovers
    // would appear in the first tick.
    for (CString& slot : g_amp24VersionTexts)
        slot.Empty();
    for (CString& slot : g_amp8VersionTexts)
        slot.Empty();
    for (CString& slot : g_solidVersionTexts)
        slot.Empty();
    g_controllerVersionText = g_calibrationVersionText = "";
    g_companyText = "公司名称：测试公司";
    // Two answers: one for the question whether to update, one for the message about the missing
    // updater files.
    UiScript::AnswerMessageBox(IDOK);
    UiScript::AnswerMessageBox(IDOK);
    UiScript::OnDialog(IDD_ABOUT, [](CDialog& d) {
        EXPECT_EQ(DeviceText(d), CString("硬件设备版本信息：\n"));
        EXPECT_EQ(ItemText(d, IDC_ABOUT_COMPANY), CString("公司名称：测试公司"));
        EXPECT_EQ(ItemText(d, IDC_ABOUT_VERSION), "版本号：" + g_appVersionText);
        // Filled while the box is open, as if the device had just replied. They are set in a
        // different order from the one displayed: controller, calibration, 8-channel, then solid.
        g_amp8VersionTexts[0] = "8通道A\n";
        g_amp8SamplingMcuText = "S";
        g_amp8CommMcuText = "C";
        g_solidVersionTexts[5] = "固态F\n";
        g_controllerVersionText = "恒压B\n";
        g_calibrationVersionText = "校准C\n";
        UiScript::Tick(1000);
        EXPECT_EQ(DeviceText(d), CString("硬件设备版本信息：\n恒压B\n校准C\n8通道A\nSC固态F\n"));
        // The first tick emptied the texts it showed, so a second one must not add the lines
        // again.
        UiScript::Tick(1000);
        EXPECT_EQ(DeviceText(d), CString("硬件设备版本信息：\n恒压B\n校准C\n8通道A\nSC固态F\n"));
        d.ClickButton(IDC_ABOUT_UPDATE);
        d.ClickButton(IDOK);
    });
    Command(ID_HELP_ABOUT);
    EXPECT_EQ(BoxTexts(), (std::vector<CString>{"确定要现在运行更新程序吗？", "更新系统文件丢失，请联系开发商!"}));
    EXPECT_TRUE(UiScript::ShellOpens().empty());
    EXPECT_TRUE(g_amp8VersionTexts[0].IsEmpty());

    // A reply after the box closed waits for the next opening, which starts with fresh lines.
    g_amp24VersionTexts[1] = "24通道B\n";
    UiScript::Begin();
    UiScript::OnDialog(IDD_ABOUT, [](CDialog& d) {
        // Only the heading shows at first; waiting texts are picked up by the tick, not on
        // opening.
        EXPECT_EQ(DeviceText(d), CString("硬件设备版本信息：\n"));
        UiScript::Tick(1000);
        EXPECT_EQ(DeviceText(d), CString("硬件设备版本信息：\n24通道B\n"));
        d.ClickButton(IDOK);
    });
    // The second opening uses the other About command, which must lead to the same dialog.
    Command(ID_BUTTON_ABOUT);
    EXPECT_TRUE(g_amp24VersionTexts[1].IsEmpty());
}

TEST_F(SettingsDialogsTest, UpdateWithAllUpdaterFilesEndsTheProgram)
{
    const fs::path updater = m_folder / "Skyrrow";
    fs::create_directories(updater);
    // The files only need to exist; their content is a dummy. The child repeats these lines after
    // its own SetUp, so it finds them too.
    for (const char* file : {"Skyrrow", "Skyrrow.exe.config", "ESBasic.so", "ESFramework.so"})
        std::ofstream(updater / file) << "x";
    // The empty pattern demands that nothing reaches stderr, so the line after the click must not
    // run. The answer is queued inside the block and is therefore used in the child alone.
    EXPECT_EXIT(
        {
            UiScript::AnswerMessageBox(IDOK);
            UiScript::OnDialog(IDD_ABOUT, [](CDialog& d) {
                d.ClickButton(IDC_ABOUT_UPDATE);
                std::fprintf(stderr, "the program kept running\n");
            });
            Command(ID_HELP_ABOUT);
        },
        ::testing::ExitedWithCode(0), "^$");

    // Without its last file the update stops at the message.
    fs::remove(updater / "ESFramework.so");
    // The parent continues here after the child has ended, and needs one answer for the question
    // and one for the missing-file message.
    UiScript::AnswerMessageBox(IDOK);
    UiScript::AnswerMessageBox(IDOK);
    UiScript::OnDialog(IDD_ABOUT, [](CDialog& d) {
        d.ClickButton(IDC_ABOUT_UPDATE);
        d.ClickButton(IDOK);
    });
    Command(ID_HELP_ABOUT);
    EXPECT_EQ(BoxTexts().back(), CString("更新系统文件丢失，请联系开发商!"));
}

} // namespace
