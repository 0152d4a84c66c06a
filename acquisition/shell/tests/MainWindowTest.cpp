// The main window's members that work without its window: the repair of hidden channels,
// the display settings file and the keys it swallows.
#include <gtest/gtest.h>

#include <climits>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "acquisition/device/AcquisitionStore.h"
#include "acquisition/device/DeviceState.h"
#include "acquisition/device/StudyState.h"
#include "acquisition/display/DrawDlg.h"
#include "acquisition/shell/ShellGlobals.h"
#include "acquisition/shell/TESTDlg.h"
#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"
#include "platform/base/Path.h"
#include "platform/ui/tests/UiTestFixture.h"

namespace {

namespace fs = std::filesystem;

// One row of the repair table: version, flags and readings go into the globals, and the outcome is
// compared channel by channel. The three lists need the same length.
struct HiddenChannelCase {
    // Appears in failure messages, to tell which row broke.
    const char* name;
    const char* version;
    std::vector<bool> shown;
    std::vector<int> first;     // sample 0 of each channel as read
    std::vector<int> expected;  // sample 0 after the repair
};

// Uses a main window object that is never opened; its methods work on the globals, which SetUp
// resets together with the folder.
class MainWindowTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        const char* work = std::getenv("MANOMETRY_TEST_WORK");
        m_folder = fs::path(work ? work : ".") / "mainwindow";
        // Clears what earlier tests wrote, so that a settings file is there only if the test
        // itself writes it.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "iniPara");
        g_exeDir = SystemPath(m_folder.string());
        g_hrmDisplay = hrmdisplaystruct();
    }

    void WriteRhm(const std::function<void(CArchive&)>& write)
    {
        CFile file(g_exeDir + "\\iniPara\\RHM0001.0", CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        write(ar);
        // The archive buffers its output, so it is closed before the file; the other order would
        // lose the tail.
        ar.Close();
        file.Close();
    }

    // The fields up to the five BYTEs, as the display settings dialog writes them.
    static void WriteDialogFields(CArchive& ar, const char* version)
    {
        // The order and width of the fields are the file format. The casts pick the one-byte and
        // unsigned operators; without them the values would be written as four-byte integers and
        // shift what follows.
        ar << CString(version) << 150 << 5;
        ar << (BYTE)1 << (BYTE)2 << (BYTE)3 << (BYTE)4 << (BYTE)5 << (BYTE)6;
        ar << (UINT)0x00FFFFFF << (BYTE)7 << (BYTE)8 << (BYTE)9 << (BYTE)10 << (BYTE)11;
    }

    fs::path m_folder;
    CTESTDlg m_dlg;
};

TEST_F(MainWindowTest, HiddenChannelsTakeTheMeanOfTheirNeighboursInFilesThatCarryShownFlags)
{
    // In the second row channel 2 becomes (10 + 70) / 2 = 40, still using the hidden neighbour's
    // raw 70, and channel 3 then (40 + 30) / 2 = 35 from the repaired value. Truncation gives (-3
    // + 0) / 2 = -1, and the INT_MAX row needs a sum wider than int.
    const HiddenChannelCase cases[] = {
        {"old file unchanged", "Version 1.0.0.3", {1, 0, 1}, {10, 99, 20}, {10, 99, 20}},
        {"two inner channels in order", "Version 1.0.0.8", {1, 1, 0, 0, 1, 1, 1, 1},
         {0, 10, 50, 70, 30, 0, 0, 0}, {0, 10, 40, 35, 30, 0, 0, 0}},
        {"first and last become zero", "Version 2.0.1.0", {0, 1, 0}, {5, 6, 7}, {0, 6, 0}},
        {"mean truncates toward zero", "Version 1.0.1.2", {1, 0, 1}, {-3, 8, 0}, {-3, -1, 0}},
        {"all shown unchanged", "Version 1.0.1.2", {1, 1, 1}, {1, 2, 3}, {1, 2, 3}},
        {"extreme neighbours without overflow", "Version 1.0.0.9", {1, 0, 1}, {INT_MAX, 0, INT_MAX},
         {INT_MAX, INT_MAX, INT_MAX}},
    };
    for (const HiddenChannelCase& c : cases) {
        const int n = (int)c.first.size();
        g_fileVersion = c.version;
        g_pressureSensorCount = n;
        // Two samples with equal readings show that the repair goes over the samples, not just the
        // first.
        g_sampleCount = 2;
        g_sensorShown = c.shown;
        for (int i = 0; i < n; ++i)
            g_pressureStore[i][0] = g_pressureStore[i][1] = c.first[i];
        m_dlg.InterpolateHiddenChannels();
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(g_pressureStore[i][0], c.expected[i]) << c.name << ", channel " << i;
            EXPECT_EQ(g_pressureStore[i][1], c.expected[i]) << c.name << ", channel " << i;
        }
    }
}

TEST_F(MainWindowTest, TheAcquisitionWindowsStudyFilesGetTheMainWindowsRepair)
{
    // Constructing it with the main window as parent is enough to have the repair function set; no
    // window is opened.
    CDrawDlg window(&m_dlg);
    ASSERT_TRUE(window.m_repairHiddenChannels);
    g_fileVersion = "Version 1.0.1.5";
    g_pressureSensorCount = 3;
    g_sampleCount = 1;
    g_sensorShown = {1, 0, 1};
    g_pressureStore[0][0] = 4;
    g_pressureStore[1][0] = 99;
    g_pressureStore[2][0] = 8;
    window.m_repairHiddenChannels();
    EXPECT_EQ(g_pressureStore[1][0], 6);
}

TEST_F(MainWindowTest, AChannelCountBeyondTheShownFlagsRepairsOnlyTheFlaggedChannels)
{
    g_fileVersion = "Version 1.0.1.5";
    // The count claims 1000 channels while the flags cover three, so the flags have to bound the
    // loop. Channel 2 becomes 0 and not (4 + 8) / 2 = 6, because channel 3 lies beyond them.
    g_pressureSensorCount = 1000;
    g_sampleCount = 1;
    g_sensorShown = {1, 1, 0};
    g_pressureStore[1][0] = 4;
    g_pressureStore[2][0] = 9;
    g_pressureStore[3][0] = 8;
    m_dlg.InterpolateHiddenChannels();
    EXPECT_EQ(g_pressureStore[2][0], 0);  // the last channel the flags know, so an end channel
    EXPECT_EQ(g_pressureStore[3][0], 8);
}

TEST_F(MainWindowTest, DisplaySettingsReadTheFileOrderIntoTheRecordAndTheLastFlagOnlyForTheCurrentLayout)
{
    WriteRhm([](CArchive& ar) {
        WriteDialogFields(ar, "2019.04.01");
        // Two integers and a flag follow the dialog's fields; they end up in furtherValue1,
        // furtherValue2 and furtherFlag.
        ar << 500 << 10 << (BYTE)1;
    });
    EXPECT_TRUE(m_dlg.LoadRhmSettings(TRUE));
    const hrmdisplaystruct& h = g_hrmDisplay;
    EXPECT_EQ(h.maximumPressure, 150);
    EXPECT_EQ(h.baseline, 5);
    // File order: time lines, schematic, curves, colour band, catheter, live values.
    EXPECT_EQ((std::vector<int>{h.timeLines, h.pressureSchematic, h.pressureCurves, h.pressureColourBand,
                                h.catheterShown, h.catheterLiveValues}),
              (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(h.isobarColour, 0x00FFFFFFu);
    EXPECT_EQ(h.esophagealView3D, 11);
    EXPECT_EQ(h.furtherValue2, 10);
    EXPECT_EQ(h.furtherFlag, 1);

    // Emptied so that the second load cannot pass on values kept from the first.
    g_hrmDisplay = hrmdisplaystruct();
    WriteRhm([](CArchive& ar) {
        WriteDialogFields(ar, "2018.01.01");
        ar << 500 << 10 << (BYTE)1;
    });
    EXPECT_TRUE(m_dlg.LoadRhmSettings(TRUE));
    EXPECT_EQ(g_hrmDisplay.furtherValue1, 500);
    // The byte 1 is in the file, but with this version text it is not taken over; the integers
    // before it are.
    EXPECT_EQ(g_hrmDisplay.furtherFlag, 0);
}

TEST_F(MainWindowTest, ADisplaySettingsFileOfTheDialogKeepsWhatItHoldsAndStartUpGoesOn)
{
    // The file ends before this field, so 77 has to survive: a short file overwrites just what it
    // contains and still counts as loaded.
    g_hrmDisplay.furtherValue1 = 77;
    WriteRhm([](CArchive& ar) { WriteDialogFields(ar, "2019.04.01"); });
    EXPECT_TRUE(m_dlg.LoadRhmSettings(TRUE));
    EXPECT_EQ(g_hrmDisplay.maximumPressure, 150);
    EXPECT_EQ(g_hrmDisplay.esophagealView3D, 11);
    EXPECT_EQ(g_hrmDisplay.furtherValue1, 77);
    EXPECT_TRUE(UiScript::MessageBoxes().empty());
}

TEST_F(MainWindowTest, EnterAndEscapeNeverReachTheWindow)
{
    for (UINT key : {VK_RETURN, VK_ESCAPE}) {
        MSG msg{};
        msg.message = WM_KEYDOWN;
        msg.wParam = key;
        // True means the message is used up, so the dialog's default handling, where Enter and
        // Escape would close the window, does not see it.
        EXPECT_TRUE(m_dlg.PreTranslateMessage(&msg)) << key;
    }
}

} // namespace
