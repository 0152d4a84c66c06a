// The main window's settings files, the system and customer dialogs and the registration of
// the study-file types, called directly on a program folder in the scratch folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <tuple>

#include "analysis/engine/AnalysisSetup.h"
#include "analysis/engine/DataDeal.h"
#include "analysis/shell/FirstUseSettings.h"
#include "analysis/shell/GlobalObjects.h"
#include "analysis/shell/HRMSetup.h"
#include "analysis/shell/HospitalInfo.h"
#include "analysis/shell/ShellSettings.h"
#include "analysis/shell/SystemSetup.h"
#include "analysis/shell/TESTDlg.h"
#include "analysis/studyfile/StudyModel.h"
#include "common/FirstUseMessages.h"
#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"
#include "platform/base/Path.h"
#include "platform/base/Registry.h"
#include "platform/ui/CButton.h"
#include "platform/ui/tests/UiTestFixture.h"
#include "resources/Velcora/resource.h"

namespace {

namespace fs = std::filesystem;

// Checks how the program's settings are written to iniPara files, read back and edited in their
// dialogs, and how study-file types are registered. The values live in globals such as
// g_hrmDisplay, g_showMarkWindow and g_linkType; the Serialize calls load them with TRUE and store
// them with FALSE. Tests therefore change a global between storing and loading, to show that the
// value came from the file. Bytes, Write and WriteBytes bypass the settings code to inspect files
// or to plant older and damaged ones. UiScript supplies the answers to message boxes and the
// actions inside dialogs.
auto Fields(const hrmdisplaystruct& h)
{
    // std::tie holds references, so comparing two results compares the present fields of both
    // structures without copying them. The mark-window flag is not among them: it is a separate
    // global and needs its own check.
    return std::tie(h.maximumPressure, h.baseline, h.timeLines, h.catheterShown, h.catheterLiveValues,
                    h.pressureSchematic, h.pressureCurve, h.pressureColourBand, h.colourWord, h.dciShown, h.ciShown,
                    h.evenSpacing, h.view3D, h.anoContinuous, h.impedanceMaximum, h.impedanceBaseline);
}

class SettingsTest : public UiTest {
protected:
    // The tests may share one process, so the folder and the globals are reset for each of them.
    // The folder carries the test's name, which keeps tests apart.
    void SetUp() override
    {
        UiTest::SetUp();
        const char* work = std::getenv("MANOMETRY_TEST_WORK");
        m_folder = (work ? fs::path(work) : fs::temp_directory_path()) /
                   ("settings-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "iniPara");
        // The registry store and the desktop's files are kept under these two folders, so pointing
        // them into the scratch folder keeps the user's own settings untouched.
        setenv("XDG_CONFIG_HOME", (m_folder / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_folder / "share").c_str(), 1);
        g_exeDir = SystemPath(m_folder.string());
        g_hrmDisplay = hrmdisplaystruct();
        g_showMarkWindow = true;
        g_linkType = 1001;
        g_valveMode = 1;
        g_showClockTime = 0;
    }

    // Reads in binary, so zero bytes and line ends come back unchanged. A missing file gives an
    // empty string.
    std::string Bytes(const char* name) const
    {
        std::ifstream in(m_folder / "iniPara" / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Writes through the same archive class as the program, so the C++ type of each value sets its
    // size: an int takes four bytes, a BYTE one, and a short CString a length byte plus its text.
    void Write(const char* name, const std::function<void(CArchive&)>& fill) const
    {
        CFile file(g_exeDir + "\\iniPara\\" + name, CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        fill(ar);
        // The archive is closed before the file because closing it flushes its buffer into the
        // file.
        ar.Close();
        file.Close();
    }

    // Replaces the whole file. The temporary stream closes at the end of the statement, so the
    // bytes are on disk before the next read.
    void WriteBytes(const char* name, const std::string& bytes) const
    {
        std::ofstream(m_folder / "iniPara" / name, std::ios::binary) << bytes;
    }

    // Returns a key's default value. A key that cannot be opened gives "(none)", which keeps it
    // apart from a key whose default value is empty.
    static CString RegistryValue(const char* key)
    {
        HKEY k = nullptr;
        if (RegOpenKeyEx(HKEY_CLASSES_ROOT, key, 0, KEY_READ, &k))
            return "(none)";
        char value[500] = {};
        // Passed in as the buffer's size; the zeroed buffer leaves an empty text if the query
        // stores nothing.
        DWORD size = sizeof value;
        RegQueryValueEx(k, "", nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size);
        RegCloseKey(k);
        return value;
    }

    fs::path m_folder;
};

TEST_F(SettingsTest, DisplaySettingsStoreTheDefaultsInFileOrderAndReadBack)
{
    CTESTDlg dlg;
    // The file does not exist yet, so the load shows the first-use box and returns false.
    UiScript::AnswerMessageBox(IDOK);
    EXPECT_FALSE(dlg.SerializeRhmSettings(TRUE));
    ASSERT_EQ(UiScript::MessageBoxes().size(), 1u);
    EXPECT_EQ(UiScript::MessageBoxes()[0].text, "初次未使用RHM设置，请设置RHM！");

    // Turned off first, so that the check below proves the defaults turn it on.
    g_showMarkWindow = false;
    dlg.SetDefaultDisplaySettings();
    EXPECT_TRUE(g_showMarkWindow);
    ASSERT_TRUE(dlg.SerializeRhmSettings(FALSE));
    // version, 150, 0, time lines 0, schematic, curve, band, catheter, live values 1,
    // colour word, DCI 1, CI 0, even spacing 0, mark window 1, 3-D 0, 500, 10, anorectal 1
    EXPECT_EQ(Bytes("RHM0001.0"), std::string("\x0a"
                                              "2019.04.01"
                                              "\x96\0\0\0\0\0\0\0"
                                              "\0\1\1\1\1\1"
                                              "\xff\xff\xff\0"
                                              "\1\0\0\1\0"
                                              "\xf4\1\0\0\x0a\0\0\0"
                                              "\1",
                                              43));

    // Each value differs from the stored defaults, and the negative baseline also tests the sign.
    g_hrmDisplay.maximumPressure = 222;
    g_hrmDisplay.baseline = -20;
    g_hrmDisplay.timeLines = true;
    g_hrmDisplay.pressureCurve = false;
    g_hrmDisplay.colourWord = 0;
    g_hrmDisplay.anoContinuous = false;
    g_hrmDisplay.impedanceMaximum = 2000;
    g_showMarkWindow = false;
    ASSERT_TRUE(dlg.SerializeRhmSettings(FALSE));
    // Copied before the defaults overwrite the global. The defaults also turn the mark window on,
    // so the false found after loading must come from the file.
    const hrmdisplaystruct stored = g_hrmDisplay;
    dlg.SetDefaultDisplaySettings();
    ASSERT_TRUE(dlg.SerializeRhmSettings(TRUE));
    EXPECT_TRUE(Fields(stored) == Fields(g_hrmDisplay));
    EXPECT_FALSE(g_showMarkWindow);
}

// A folder given the first-use settings: the general file carries the mark-window flag of the
// display defaults, whatever the flag was before; an existing display file's flag is the one
// stored, and existing files are left alone.
TEST_F(SettingsTest, FirstUseSettingsStoreTheDisplayDefaultsBeforeTheGeneralFile)
{
    CDataDeal deal;
    g_showMarkWindow = false;
    ASSERT_TRUE(StoreFirstUseSettings(deal));
    EXPECT_TRUE(g_showMarkWindow);
    for (const char* name : {"RHM0001.0", "QorHISSetup.0", "AnalysisParaRHM0001.0", "Diasetup0001.1", "IsoBarRHM0001.0"})
        EXPECT_TRUE(fs::exists(m_folder / "iniPara" / name)) << name;
    // Four bytes, of which the last is the mark-window flag.
    EXPECT_EQ(Bytes("GeneralRHM0001.0"), std::string("\0\0\0\1", 4));

    // A display file that turns the frames off: a general file stored afresh follows it.
    fs::remove(m_folder / "iniPara" / "GeneralRHM0001.0");
    // The display file now says off while the global is set back to on. The new general file must
    // end in 0, so the flag has to be taken from the display file and not from the global.
    g_showMarkWindow = false;
    ASSERT_TRUE(SerializeRhmSettingsFile(FALSE, FALSE));
    const std::string display = Bytes("RHM0001.0");
    g_showMarkWindow = true;
    ASSERT_TRUE(StoreFirstUseSettings(deal));
    EXPECT_EQ(Bytes("GeneralRHM0001.0"), std::string("\0\0\0\0", 4));
    // The existing display file must come through byte for byte.
    EXPECT_EQ(Bytes("RHM0001.0"), display);
}

TEST_F(SettingsTest, DisplaySettingsOfAnotherVersionKeepTheAnorectalFlagAndADamagedFileChangesNothing)
{
    // Has the layout of the current version but an older version text. The types matter here: 300
    // and -5 are written as ints, the flags as single bytes.
    Write("RHM0001.0", [](CArchive& ar) {
        ar << CString("2018.01.01") << 300 << -5;
        for (int i = 0; i < 6; ++i)
            ar << BYTE(2);  // any nonzero byte reads as set
        ar << UINT(7) << BYTE(0) << BYTE(1) << BYTE(1) << BYTE(0) << BYTE(1) << 900 << 20 << BYTE(0);
    });
    CTESTDlg dlg;
    // Set to the opposite of the last byte in the file, so reading that byte would show.
    g_hrmDisplay.anoContinuous = true;
    ASSERT_TRUE(dlg.SerializeRhmSettings(TRUE));
    EXPECT_EQ(g_hrmDisplay.maximumPressure, 300);
    EXPECT_EQ(g_hrmDisplay.baseline, -5);
    EXPECT_TRUE(g_hrmDisplay.timeLines && g_hrmDisplay.catheterLiveValues);
    EXPECT_EQ(g_hrmDisplay.colourWord, 7u);
    EXPECT_TRUE(g_hrmDisplay.ciShown && g_hrmDisplay.evenSpacing && g_hrmDisplay.view3D);
    EXPECT_FALSE(g_showMarkWindow);
    EXPECT_EQ(g_hrmDisplay.impedanceBaseline, 20);
    EXPECT_TRUE(g_hrmDisplay.anoContinuous);  // the 0 after field 17 is not read

    const hrmdisplaystruct before = g_hrmDisplay;
    // Cut to 20 bytes: 11 of version, 8 for the two pressures and the first of the six flags.
    // Loading fails after several values have been read, yet none of them may reach the globals.
    WriteBytes("RHM0001.0", Bytes("RHM0001.0").substr(0, 20));
    UiScript::AnswerMessageBox(IDOK);
    EXPECT_FALSE(dlg.SerializeRhmSettings(TRUE));
    // A single box in total also shows that loading the older version raised none.
    ASSERT_EQ(UiScript::MessageBoxes().size(), 1u);
    EXPECT_EQ(UiScript::MessageBoxes()[0].text, "高清配置参数读取失败");
    EXPECT_EQ(UiScript::MessageBoxes()[0].caption, "Kestivane");
    EXPECT_TRUE(Fields(before) == Fields(g_hrmDisplay));
}

// Opened without a file: the dialog's own defaults, with the DCI and the mark window off.
TEST_F(SettingsTest, DisplayDialogStartsFromItsDefaultsAndOkStoresTheChecksWithTheColourWordCleared)
{
    // The isobar and general files are stored beforehand, so opening the dialog raises just the
    // first-use box of the missing display file, for which one answer is queued.
    g_showIsobar30 = 1;
    g_showIsobar20 = 0;
    CDataDeal().SerializeIsoBarParams(FALSE);
    g_showMarkWindow = true;
    CDataDeal().SerializeGeneralParams(FALSE);
    UiScript::AnswerMessageBox(IDOK);
    UiScript::OnDialog(IDD_HRM_SETUP, [](CDialog& d) {
        auto& dlg = static_cast<CHRMSetup&>(d);
        EXPECT_TRUE(d.IsDlgButtonChecked(IDC_MARK_WINDOW));
        EXPECT_FALSE(d.IsDlgButtonChecked(IDC_SHOW_DCI));
        EXPECT_TRUE(d.IsDlgButtonChecked(IDC_ANO_CONTINUOUS));
        EXPECT_TRUE(d.IsDlgButtonChecked(IDC_REAL_SPACING));
        EXPECT_TRUE(d.IsDlgButtonChecked(IDC_ISOBAR_30));
        EXPECT_FALSE(d.IsDlgButtonChecked(IDC_ISOBAR_20));
        EXPECT_EQ(dlg.m_maxPressureSlider.GetPos(), 150);
        CString text;
        d.GetDlgItemText(IDC_BASELINE_TEXT, text);
        EXPECT_EQ(text, "0");

        dlg.m_maxPressureSlider.SetPos(260);
        // The scroll message is sent by hand because the text beside the slider is refreshed by
        // its handler.
        d.SendMessage(WM_HSCROLL, SB_THUMBTRACK, reinterpret_cast<LPARAM>(&dlg.m_maxPressureSlider));
        d.GetDlgItemText(IDC_MAX_PRESSURE_TEXT, text);
        EXPECT_EQ(text, "260");

        d.CheckDlgButton(IDC_PRESSURE_SCHEMATIC, BST_UNCHECKED);
        // CheckDlgButton changes the mark without telling the dialog, so the command follows to
        // run the handler that disables the colour band and the curve.
        d.SendMessage(WM_COMMAND, IDC_PRESSURE_SCHEMATIC);
        EXPECT_FALSE(d.GetDlgItem(IDC_COLOUR_BAND)->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(IDC_PRESSURE_CURVE)->IsWindowEnabled());
        d.CheckDlgButton(IDC_SHOW_CI, BST_CHECKED);
        d.CheckRadioButton(IDC_EVEN_SPACING, IDC_REAL_SPACING, IDC_EVEN_SPACING);

        // Queued from inside the dialog for the confirmation that the save command shows.
        UiScript::AnswerMessageBox(IDOK);
        d.CheckDlgButton(IDC_ISOBAR_20, BST_CHECKED);
        // The isobars have their own save command, which updates g_showIsobar20 while the dialog
        // is still open.
        d.SendMessage(WM_COMMAND, IDC_SAVE_ISOBARS);
        EXPECT_EQ(UiScript::MessageBoxes().back().text, "云图等压线显示设置成功！");
        EXPECT_EQ(g_showIsobar20, 1);
        d.SendMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(CHRMSetup().DoModal(), IDOK);
    EXPECT_EQ(UiScript::MessageBoxes()[0].text, "初次未使用RHM设置，请设置RHM！");

    // Clears the values left in memory, so the checks below see what OK wrote to the file.
    g_hrmDisplay = hrmdisplaystruct();
    ASSERT_TRUE(SerializeRhmSettingsFile(TRUE, TRUE));
    EXPECT_EQ(g_hrmDisplay.maximumPressure, 260);
    EXPECT_FALSE(g_hrmDisplay.pressureSchematic);
    EXPECT_TRUE(g_hrmDisplay.ciShown);
    EXPECT_FALSE(g_hrmDisplay.dciShown);
    EXPECT_TRUE(g_hrmDisplay.evenSpacing);
    // OK stores 0 here, unlike the main window's defaults, which store 0x00ffffff.
    EXPECT_EQ(g_hrmDisplay.colourWord, 0u);
    EXPECT_EQ(g_hrmDisplay.impedanceMaximum, 500);
}

TEST_F(SettingsTest, DisplayDialogReportsADamagedFileAndCancelKeepsTheFile)
{
    CTESTDlg().SerializeRhmSettings(FALSE);
    const std::string whole = Bytes("RHM0001.0");
    // 30 bytes end just after the DCI flag, so the fields from the CI flag on are absent.
    WriteBytes("RHM0001.0", whole.substr(0, 30));
    for (int i = 0; i < 3; ++i)  // the damaged file, then the isobar and general groups' first use
        UiScript::AnswerMessageBox(IDOK);
    UiScript::OnDialog(IDD_HRM_SETUP, [](CDialog& d) {
        EXPECT_FALSE(d.IsDlgButtonChecked(IDC_SHOW_DCI));  // the dialog defaults
        // A change is made so that Cancel has something to discard.
        d.CheckDlgButton(IDC_SHOW_DCI, BST_CHECKED);
        d.SendMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_EQ(CHRMSetup().DoModal(), IDCANCEL);
    ASSERT_GE(UiScript::MessageBoxes().size(), 1u);
    // The dialog words this failure differently from the main window.
    EXPECT_NE(UiScript::MessageBoxes()[0].text, "高清配置参数读取失败");
    // The damaged file stays as it was: neither opening the dialog nor Cancel rewrites it.
    EXPECT_EQ(Bytes("RHM0001.0"), whole.substr(0, 30));
}

TEST_F(SettingsTest, SystemSettingsReadBackAndADamagedFileIsSilentAtStartButReportedInTheDialog)
{
    CTESTDlg dlg;
    UiScript::AnswerMessageBox(IDOK);
    EXPECT_FALSE(dlg.SerializeSysSetup(TRUE));
    ASSERT_EQ(UiScript::MessageBoxes().size(), 1u);
    EXPECT_EQ(UiScript::MessageBoxes()[0].text, kSystemSetupFirstUse);
    g_linkType = 1002;
    g_valveMode = 2;
    ASSERT_TRUE(dlg.SerializeSysSetup(FALSE));
    // Two little-endian ints: 1002 is 0x3ea, stored as ea 03 00 00, followed by the valve mode 2.
    EXPECT_EQ(Bytes("SysSetup0001.0"), std::string("\xea\x03\0\0\2\0\0\0", 8));
    g_linkType = g_valveMode = 0;
    ASSERT_TRUE(dlg.SerializeSysSetup(TRUE));
    EXPECT_EQ(g_linkType, 1002);
    EXPECT_EQ(g_valveMode, 2);

    // Two bytes are half of the first int. The main window returns false without a box and keeps
    // 1002, so the count stays at 1; the dialog's own load of the same file raises the second box.
    WriteBytes("SysSetup0001.0", "\xe9\x03");
    EXPECT_FALSE(dlg.SerializeSysSetup(TRUE));
    EXPECT_EQ(g_linkType, 1002);
    EXPECT_EQ(UiScript::MessageBoxes().size(), 1u);
    UiScript::AnswerMessageBox(IDOK);
    EXPECT_FALSE(CSystemSetup().SerializeSysSetup(TRUE));
    EXPECT_EQ(UiScript::MessageBoxes().size(), 2u);
}

TEST_F(SettingsTest, SystemSetupDialogShowsTheStoredChoicesAndKeepsAnUnknownLinkType)
{
    // 1003 matches neither link button, so both stay unchecked.
    Write("SysSetup0001.0", [](CArchive& ar) { ar << 1003 << 2; });
    UiScript::OnDialog(IDD_SYSTEM_SETUP, [](CDialog& d) {
        EXPECT_FALSE(d.IsDlgButtonChecked(IDC_LINK_SERIAL));
        EXPECT_FALSE(d.IsDlgButtonChecked(IDC_LINK_USB));
        EXPECT_TRUE(d.IsDlgButtonChecked(IDC_VALVE_TWO));
        d.CheckRadioButton(IDC_VALVE_ONE, IDC_VALVE_TWO, IDC_VALVE_ONE);
        d.SendMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(CSystemSetup().DoModal(), IDOK);
    // The valve changed from 2 to 1, while the link type is still 1003, or 0x3eb: with no button
    // chosen, OK must not replace it with one of the known types.
    EXPECT_EQ(Bytes("SysSetup0001.0"), std::string("\xeb\x03\0\0\1\0\0\0", 8));

    UiScript::OnDialog(IDD_SYSTEM_SETUP, [](CDialog& d) {
        EXPECT_TRUE(d.IsDlgButtonChecked(IDC_VALVE_ONE));
        d.CheckRadioButton(IDC_LINK_SERIAL, IDC_LINK_USB, IDC_LINK_USB);
        d.SendMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_EQ(CSystemSetup().DoModal(), IDCANCEL);
    // The USB choice was cancelled, so the bytes are the same as before.
    EXPECT_EQ(Bytes("SysSetup0001.0"), std::string("\xeb\x03\0\0\1\0\0\0", 8));
}

TEST_F(SettingsTest, SamplingSettingsTakeTheClockFlagFromTheThirdByteOfEveryVersion)
{
    CTESTDlg dlg;
    // Set to on, so that the 0 after the failed load shows the flag was cleared.
    g_showClockTime = 1;
    EXPECT_FALSE(dlg.SerializeSampleParaSet(TRUE, ""));  // missing: clock off, no message
    EXPECT_EQ(g_showClockTime, 0);

    // rest holds the bytes after the version text; fourth and fifth are the flags expected from
    // them, 0 where the file has no such field.
    struct Case {
        const char* version;
        std::string rest;
        BYTE fourth;
        BYTE fifth;
    };
    // The first row ends after three flags and the second after four. The others add a four-byte 5
    // and then the fifth flag, and the "1.2" row has one more byte, which must not disturb the
    // load. Lengths are given because the texts contain zeros.
    const Case cases[] = {
        {"Version 1.0", std::string("\1\0\1", 3), 0, 0},
        {"Version 1.1", std::string("\0\0\1\1", 4), 1, 0},
        {"Version 1.2", std::string("\0\0\1\1\x05\0\0\0\1\x09", 10), 1, 1},  // newer fields follow
        {"Version 2.0", std::string("\0\0\1\0\x05\0\0\0\1", 9), 0, 1},
    };
    for (const Case& c : cases) {
        // Builds the archive form of a string by hand: one length byte, 11 for these versions,
        // then the text.
        WriteBytes("SampleParaSet.0", std::string(1, (char)std::strlen(c.version)) + c.version + c.rest);
        g_showClockTime = 0;
        EXPECT_TRUE(dlg.SerializeSampleParaSet(TRUE, "")) << c.version;
        EXPECT_EQ(g_showClockTime, 1) << c.version;
        EXPECT_EQ(g_sampleParaSet.fourthFlag, c.fourth) << c.version;
        EXPECT_EQ(g_sampleParaSet.fifthFlag, c.fifth) << c.version;
        // Stays 0 in each case, even where the file holds 5 between the fourth and fifth flags.
        EXPECT_EQ(g_sampleParaSet.number, 0) << c.version;
    }

    // 17 bytes: 12 of version, four flags and one byte of the four-byte number. In contrast to a
    // missing file, a file cut short raises a box.
    WriteBytes("SampleParaSet.0", std::string("\x0bVersion 1.2\0\0\1\1\x05", 17));
    UiScript::AnswerMessageBox(IDOK);
    EXPECT_FALSE(dlg.SerializeSampleParaSet(TRUE, ""));
    EXPECT_EQ(UiScript::MessageBoxes().size(), 1u);
    EXPECT_EQ(g_showClockTime, 1);  // a damaged file leaves the values as they were
}

TEST_F(SettingsTest, CustomerDialogStoresItsTextsAndTheCaptionReadsTheHospitalName)
{
    // The version text is stored along with the customer's texts, which the load further down
    // relies on.
    g_fileVersion = "Version 1.0.0.3";
    UiScript::AnswerMessageBox(IDOK);  // first use: the dialog opens empty
    UiScript::OnDialog(IDD_HOSPITAL_INFO, [](CDialog& d) {
        CString text;
        d.GetDlgItemText(IDC_HOSPITAL_NAME, text);
        EXPECT_EQ(text, "");
        d.SetDlgItemText(IDC_HOSPITAL_NAME, "第一医院");
        // The control numbers run on from IDC_HOSPITAL_NAME, so an offset of 12 is the control
        // behind m_texts[12].
        d.SetDlgItemText(IDC_HOSPITAL_NAME + 12, "support@example.org");
        d.SendMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(CHospitalInfo().DoModal(), IDOK);
    ASSERT_EQ(UiScript::MessageBoxes().size(), 1u);

    CHospitalInfo info;
    ASSERT_TRUE(info.SerializeHospitalInfo(TRUE));
    EXPECT_EQ(info.m_texts[0], "第一医院");
    EXPECT_EQ(info.m_texts[12], "support@example.org");
    g_fileVersion = "Version 2.0.1.0";
    CTESTDlg dlg;
    EXPECT_EQ(dlg.LoadHospitalInfo(), "第一医院");
    EXPECT_EQ(g_fileVersion, "Version 1.0.0.3");
    EXPECT_EQ(dlg.GetProgramFileVersion(), "2.1.5.1");

    // A file cut short is reported and read as no customer.
    const std::string whole = Bytes("HospitalInfo0001.0");
    WriteBytes("HospitalInfo0001.0", whole.substr(0, 20));
    UiScript::AnswerMessageBox(IDOK);
    EXPECT_EQ(dlg.LoadHospitalInfo(), "");
    ASSERT_EQ(UiScript::MessageBoxes().size(), 2u);
    EXPECT_EQ(UiScript::MessageBoxes()[1].text, "配置文件读取失败:HospitalInfo0001.0");
    UiScript::AnswerMessageBox(IDOK);
    // A failed load leaves the texts read earlier in place, whereas LoadHospitalInfo above
    // returned an empty name for the same file.
    EXPECT_FALSE(info.SerializeHospitalInfo(TRUE));
    EXPECT_EQ(info.m_texts[0], "第一医院");
}

TEST_F(SettingsTest, FileTypesAreWrittenOnceAndAgainOnlyWhenTheWitnessDiffers)
{
    CTESTDlg dlg;
    // Comes before the command is built, which uses m_programPath.
    dlg.InitPaths();
    const CString command = dlg.m_programPath + " \"%1\"";
    dlg.RegisterFileTypes();
    const char* const types[] = {"heso", "hano", "3dhano", "hods", "hduo", "hcol"};
    for (const char* type : types) {
        EXPECT_EQ(RegistryValue(CString(".") + type), CString(type) + "file");
        EXPECT_EQ(RegistryValue(CString(type) + "file\\Shell\\Opend\\Command"), command);
    }
    EXPECT_EQ(RegistryValue(".hbio"), "(none)");

    // Another program took the anorectal type: the witness still matches, nothing is written.
    dlg.SetRegistryString("hanofile\\Shell\\Opend\\Command", "", "other \"%1\"");
    // Taken after the foreign command is written, so a later time could come only from
    // RegisterFileTypes.
    const auto written = fs::last_write_time(RegistryFilePath());
    dlg.RegisterFileTypes();
    EXPECT_EQ(fs::last_write_time(RegistryFilePath()), written);
    EXPECT_EQ(RegistryValue("hanofile\\Shell\\Opend\\Command"), "other \"%1\"");

    // A witness that differs only in letter case is rewritten, and the others with it.
    CString upper = command;
    upper.MakeUpper();
    dlg.SetRegistryString("hesofile\\Shell\\Opend\\Command", "", upper);
    dlg.RegisterFileTypes();
    EXPECT_EQ(RegistryValue("hesofile\\Shell\\Opend\\Command"), command);
    EXPECT_EQ(RegistryValue("hanofile\\Shell\\Opend\\Command"), command);

    // A store that cannot be written is ignored.
    fs::remove_all(m_folder / "config");
    std::ofstream(m_folder / "config") << "not a folder";
    EXPECT_FALSE(dlg.SetRegistryString(".heso", "", "hesofile"));
    dlg.RegisterFileTypes();
    EXPECT_TRUE(UiScript::MessageBoxes().empty());
}

TEST_F(SettingsTest, TheDesktopOpensStudyFilesWithThisProgram)
{
    fs::create_directories(m_folder / "config");
    // One entry belongs to an unrelated type and must survive; the other gives heso to an older
    // program and must be replaced.
    std::ofstream(m_folder / "config" / "mimeapps.list")
        << "[Default Applications]\ntext/plain=editor.desktop\napplication/x-velcora-heso=old.desktop\n";
    CTESTDlg dlg;
    dlg.InitPaths();
    dlg.RegisterFileTypes();
    auto read = [](const fs::path& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string entry = read(m_folder / "share" / "applications" / "velcora.desktop");
    // The path is quoted so that spaces do not split it, and %f stands for the file being opened.
    EXPECT_NE(entry.find("Exec=\"" + NativePathExact(dlg.m_programPath) + "\" %f\n"), std::string::npos) << entry;
    const std::string mime = read(m_folder / "share" / "mime" / "packages" / "velcora.xml");
    const std::string defaults = read(m_folder / "config" / "mimeapps.list");
    for (const char* type : {"heso", "hano", "3dhano", "hods", "hduo", "hcol"}) {
        const std::string name = std::string("application/x-velcora-") + type;
        EXPECT_NE(entry.find(name + ";"), std::string::npos) << type;
        EXPECT_NE(mime.find("<glob pattern=\"*." + std::string(type) + "\"/>"), std::string::npos) << type;
        EXPECT_NE(defaults.find(name + "=velcora.desktop\n"), std::string::npos) << type;
    }
    EXPECT_NE(defaults.find("text/plain=editor.desktop"), std::string::npos);
    // The old line must be gone, not merely followed by a second entry for the same type.
    EXPECT_EQ(defaults.find("old.desktop"), std::string::npos);
    // The globs2 file is produced by this tool, so it is checked only where the tool is installed.
    if (fs::exists("/usr/bin/update-mime-database")) {
        const std::string globs = read(m_folder / "share" / "mime" / "globs2");
        EXPECT_NE(globs.find("application/x-velcora-hano:*.hano"), std::string::npos) << globs;
    }
    // A second start writes nothing.
    const auto written = fs::last_write_time(m_folder / "share" / "applications" / "velcora.desktop");
    dlg.RegisterFileTypes();
    EXPECT_EQ(fs::last_write_time(m_folder / "share" / "applications" / "velcora.desktop"), written);
}

} // namespace
