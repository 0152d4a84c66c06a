// The acquisition window's menu: every item is bound, and the device, water-system, settings
// and Bluetooth items each do their work or say why not.
#include <QAction>
#include <QIcon>
#include <set>

#include "acquisition/device/DRAWSYSTEMSET.h"
#include "acquisition/device/RecordingFiles.h"
#include "acquisition/device/RecordingState.h"
#include "acquisition/display/tests/DrawDlgTestSupport.h"
#include "platform/base/Gbk.h"
#include "platform/ui/ResourceTable.h"
#include "resources/Tarnisquesys/DeviceDialogIds.h"

using namespace drawtest;

namespace {

// Every command item of a menu and its sub-menus.
void CollectItems(const CMenu& menu, std::vector<UINT>& ids)
{
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
        if (CMenu* sub = menu.GetSubMenu(i))
            CollectItems(*sub, ids);
        else if (UINT id = menu.GetMenuItemID(i); id != 0 && id != (UINT)-1)
            ids.push_back(id);
    }
}

// The window's own message map.
struct MapOf : CDrawDlg {
    static const AFX_MSGMAP* Window() { return GetThisMessageMap(); }
};

bool Bound(UINT id)
{
    for (const AFX_MSGMAP_ENTRY* e = MapOf::Window()->lpEntries; e->pfn; ++e)
        if (e->nMessage == WM_COMMAND && e->nCode == CN_COMMAND && id >= e->nID && id <= e->nLastID)
            return true;
    return false;
}

bool Greyed(CDrawDlg& w, UINT id)
{
    return (w.m_mainMenu.GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) != 0;
}

// An earlier solid study of the patient, with the catheter's values of that day: other zero
// offsets and sensitivities, landmarks, labels and catheter depth.
void WriteEarlierStudy(const CString& path)
{
    const CString name = g_patientName;
    const std::vector<float> sensitivity(std::begin(g_solidSensitivity), std::end(g_solidSensitivity));
    const std::vector<CString> labels(std::begin(g_pressureSensorPositions), std::end(g_pressureSensorPositions));
    g_patientName = "李四";
    g_amplifierModel = "KVT-64C";
    g_solidCatheterMake = 1;
    std::fill(std::begin(g_zeroOffsets), std::end(g_zeroOffsets), 10000.0f);
    std::fill(std::begin(g_solidSensitivity), std::end(g_solidSensitivity), 3.0f);
    for (int i = 0; i < g_pressureSensorCount; ++i)
        g_pressureSensorPositions[i] = "X";
    g_uesUpperEdge = 12.5f;
    g_sampleCount = 2401;
    CRecordingFiles earlier;
    earlier.m_catheterDepthTable[0] = {100, 33.0f};
    ASSERT_TRUE(earlier.WriteRecordingFile(path));
    g_sampleCount = 0;
    g_patientName = name;
    g_solidCatheterMake = 2;
    std::copy(sensitivity.begin(), sensitivity.end(), g_solidSensitivity);
    std::copy(labels.begin(), labels.end(), g_pressureSensorPositions);
}

} // namespace

TEST_F(DrawDlgTest, EveryMenuItemIsBoundAndTheDeviceItemsDoTheirWorkOrSaySo)
{
    // The device items of the menu: what each changes is a message, a dialog, a frame to the
    // devices, the item's own check mark or, for zeroing, the zeroing begun.
    const UINT deviceItems[] = {ID_DRAW_ZERO_MENU,         ID_DRAW_CALIBRATE_MENU,     ID_DRAW_CATHETER_INFO,
                                ID_DRAW_WATER_LINE_EXHAUST, ID_DRAW_CONSTANT_PRESSURE,  ID_DRAW_VENT_TANK_MENU,
                                ID_DRAW_FLUSH_MENU,         ID_DRAW_CHECK_PRESSURE_MENU, ID_DRAW_RESPONSE_RATE,
                                ID_DRAW_SYSTEM_SETUP,       ID_DRAW_HARDWARE_DIAGNOSIS, ID_DRAW_AIRTIGHTNESS,
                                ID_DRAW_SYSTEM_AIRTIGHTNESS, ID_DRAW_PERFORMANCE,       ID_DRAW_BT_SETTINGS_MODE,
                                ID_DRAW_BT_SAMPLING_MODE,   ID_DRAW_BT_SEARCH_MAC,      ID_DRAW_BT_WRITE_MAC,
                                ID_DRAW_BT_RESTART_RECEIVER, ID_DRAW_BT_RESTART_SENDER, ID_DRAW_ABOUT,
                                ID_DRAW_ANALYSIS_SETUP,     ID_DRAW_BT_RESTART_CONFIG};
    for (const Study* study : {&kSolidEsophageal, &kWaterAnorectal}) {
        SCOPED_TRACE(study->testType);
        Prepare(*study);
        RunWindow([&](CDrawDlg& w) {
            std::vector<UINT> ids;
            CollectItems(w.m_mainMenu, ids);
            for (UINT id : ids) {
                if (id != ID_DRAW_CONNECT) {
                    EXPECT_TRUE(Bound(id)) << id;
                }
            }
            for (UINT id : deviceItems)
                EXPECT_NE(ids.end(), std::find(ids.begin(), ids.end(), id)) << id;

            // Neither study uses the Bluetooth link; the catheter information is the TRAVX
            // amplifier's; the water-line exhaust is for water catheters.
            for (UINT id : {ID_DRAW_BT_SETTINGS_MODE, ID_DRAW_BT_SAMPLING_MODE, ID_DRAW_BT_SEARCH_MAC,
                            ID_DRAW_BT_WRITE_MAC, ID_DRAW_BT_RESTART_RECEIVER, ID_DRAW_BT_RESTART_SENDER})
                EXPECT_TRUE(Greyed(w, id)) << id;
            EXPECT_EQ(!w.IsCatheterInfoAvailable(), Greyed(w, ID_DRAW_CATHETER_INFO));
            EXPECT_EQ(g_perfusionType != "液态", Greyed(w, ID_DRAW_WATER_LINE_EXHAUST));

            for (UINT id : deviceItems) {
                const size_t boxes = UiScript::MessageBoxes().size() + ShownMessages().size();
                const size_t shown = failures.size();
                const size_t frames = m_device->SentFrames().size();
                const UINT state = w.m_mainMenu.GetMenuState(id, MF_BYCOMMAND);
                g_zeroingActive = 0;
                w.SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
                const bool acted = UiScript::MessageBoxes().size() + ShownMessages().size() > boxes ||
                                   failures.size() > shown || m_device->SentFrames().size() > frames ||
                                   w.m_mainMenu.GetMenuState(id, MF_BYCOMMAND) != state || g_zeroingActive;
                EXPECT_TRUE(acted) << id;
                ASSERT_TRUE(w.IsWindow()) << id;
            }
            // The dialogs the items opened were cancelled by the script as unexpected ones.
            failures.clear();
            w.OnStop();
            g_waterLineExhaustActive = g_responseRateTest = g_hardwareTestRunning = 0;
            g_hardwareTestStep = g_hardwareTestMode = 0;
        });
    }
}

// Each tool-bar button shows a picture of its own (grey when greyed) and tells its text as its
// tip; the buttons without a command of their own show one empty frame and no tip.
TEST_F(DrawDlgTest, ToolBarButtonsHaveTheirPicturesAndTexts)
{
    const std::set<UINT> untold = {ID_DRAW_Y_ZOOM_IN_SOLID, ID_DRAW_Y_ZOOM_OUT_SOLID, ID_DRAW_SPARE_SOLID1,
                                   ID_DRAW_SPARE_SOLID2, ID_DRAW_SPARE_WATER1, ID_DRAW_SPARE_WATER2};
    for (const Study* study : {&kSolidEsophageal, &kWaterAnorectal}) {
        SCOPED_TRACE(study->testType);
        Prepare(*study);
        RunWindow([&](CDrawDlg& w) {
            CTrueColorToolBar& bar = w.m_toolBar;
            const ToolBarTemplate* t =
                ResourceTable::FindToolBar(study->perfusion == CString("固态") ? IDR_DRAW_TOOLBAR_SOLID : IDR_DRAW_TOOLBAR_WATER);
            ASSERT_NE(t, nullptr);
            int buttons = 0;
            for (int i = 0; i < (int)t->commands.size(); ++i) {
                const UINT id = bar.GetItemID(i);
                EXPECT_EQ(id, t->commands[(size_t)i]);
                if (id == 0)
                    continue;
                SCOPED_TRACE(id);
                QAction* action = bar.ActionOf(id);
                ASSERT_NE(action, nullptr);
                EXPECT_FALSE(action->icon().isNull());
                EXPECT_FALSE(action->icon().pixmap(35, 35, QIcon::Disabled).isNull());
                CString text;
                AfxLoadString(id, text);
                EXPECT_EQ(text.IsEmpty(), untold.count(id) == 1);
                EXPECT_EQ(bar.GetToolTipText(i), text);
                ++buttons;
            }
            ASSERT_NE(bar.m_images[0], nullptr);
            ASSERT_NE(bar.m_images[2], nullptr);
            EXPECT_EQ(bar.m_images[0]->GetImageCount(), buttons);
            EXPECT_EQ(bar.m_images[2]->GetImageCount(), buttons);
            // The pictures differ from one another, but for the two empty frames at the end.
            for (int i = 1; i < buttons - 1; ++i)
                EXPECT_NE(bar.m_images[0]->Image(i), bar.m_images[0]->Image(i - 1)) << i;
        });
    }
}

// A biofeedback study keeps the bar's own bitmap: its buttons carry pictures all the same.
TEST_F(DrawDlgTest, TheBiofeedbackToolBarKeepsItsOwnPictures)
{
    Prepare(kWaterEsophageal);
    g_testCode = 3;
    RunWindow([&](CDrawDlg& w) {
        ASSERT_NE(w.m_toolBar.m_images[0], nullptr);
        EXPECT_EQ(w.m_toolBar.m_images[0]->GetImageCount(), 28);
        EXPECT_FALSE(w.m_toolBar.ActionOf(ID_DRAW_VALVE1_OPEN_TIP)->icon().isNull());
    });
}

TEST_F(DrawDlgTest, SystemSetupTakesTheSaveOnStopOptionOnOkOnly)
{
    Prepare(kWaterAnorectal);
    RunWindow([&](CDrawDlg& w) {
        w.m_saveOnStop = 0;
        UiScript::OnDialog(IDD_RECORDING_SETTINGS, [](CDialog& d) {
            static_cast<DRAWSYSTEMSET&>(d).m_saveOnStop = 1;
            d.EndDialog(IDOK);
        });
        w.SendMessage(WM_COMMAND, MAKEWPARAM(ID_DRAW_SYSTEM_SETUP, 0), 0);
        EXPECT_EQ(1, w.m_saveOnStop);
        UiScript::OnDialog(IDD_RECORDING_SETTINGS, [](CDialog& d) {
            static_cast<DRAWSYSTEMSET&>(d).m_saveOnStop = 0;
            d.EndDialog(IDCANCEL);
        });
        w.SendMessage(WM_COMMAND, MAKEWPARAM(ID_DRAW_SYSTEM_SETUP, 0), 0);
        EXPECT_EQ(1, w.m_saveOnStop);
    });
}

TEST_F(DrawDlgTest, BluetoothItemsAreRefusedWhileRecording)
{
    Prepare(kSolidEsophageal);
    RunWindow([&](CDrawDlg& w) {
        w.OnStartMenu();
        ASSERT_TRUE(w.m_recording);
        for (UINT id : {ID_DRAW_BT_SEARCH_MAC, ID_DRAW_BT_RESTART_SENDER}) {
            ShownMessages().clear();
            const size_t frames = m_device->SentFrames().size();
            w.SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
            ASSERT_EQ(1u, ShownMessages().size()) << id;
            EXPECT_EQ("当前正在进行采样记录,不允许进行蓝牙设备相关操作!", ShownMessages().back());
            EXPECT_EQ(frames, m_device->SentFrames().size());
        }
        // Closing the amplifier link would end the recording's samples: refused, and the link
        // stays open.
        ShownMessages().clear();
        w.SendMessage(WM_COMMAND, MAKEWPARAM(ID_DRAW_BT_RESTART_CONFIG, 0), 0);
        ASSERT_EQ(1u, ShownMessages().size());
        EXPECT_EQ("正在采样，不允许进行该操作！", ShownMessages().back());
        EXPECT_NE(nullptr, w.m_hAmplifier);
        EXPECT_TRUE(w.m_amplifierLinkOk);
        w.OnStopMenu();
        // Stopped, the link is closed and the device commands see it closed.
        w.SendMessage(WM_COMMAND, MAKEWPARAM(ID_DRAW_BT_RESTART_CONFIG, 0), 0);
        EXPECT_EQ(nullptr, w.m_hAmplifier);
        EXPECT_FALSE(w.m_amplifierLinkOk);
        ShownMessages().clear();
        w.SendMessage(WM_COMMAND, MAKEWPARAM(ID_DRAW_BT_RESTART_CONFIG, 0), 0);
        ASSERT_EQ(1u, ShownMessages().size());
        EXPECT_EQ("请检查硬件连接端口", ShownMessages().back());
    });
}

TEST_F(DrawDlgTest, StopSetsTheCatheterInformationItemAgain)
{
    Prepare(kSolidEsophageal);
    RunWindow([&](CDrawDlg& w) {
        w.OnStartMenu();
        ASSERT_TRUE(w.m_recording);
        const CString model = g_amplifierModel;
        g_amplifierModel = "TRAVX";
        w.m_mainMenu.EnableMenuItem(ID_DRAW_CATHETER_INFO, MF_BYCOMMAND | MF_GRAYED);
        w.OnStopMenu();
        EXPECT_FALSE(Greyed(w, ID_DRAW_CATHETER_INFO));
        g_amplifierModel = model;
    });
}

// 硬件诊断 between a zeroing and the next 开始记录 reads a study file, and leaves the window
// as it was: the next recording converts with the zeroing's offsets and the catheter's own
// sensitivities, and saves its own patient texts, labels, landmarks and catheter depth.
TEST_F(DrawDlgTest, AHardwareDiagnosisLeavesTheNextRecordingItsOwnValues)
{
    Prepare(kSolidEsophageal);
    const CString earlier = g_exeDir + "\\Qorfd\\earlier.heso";
    WriteEarlierStudy(earlier);
    CString saved, label;
    RunWindow([&](CDrawDlg& w) {
        w.m_controlPanel.OnRecordButton();
        RecordFor(w, 2000);
        w.m_controlPanel.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PANEL_ZERO, BN_CLICKED), 0);
        RecordFor(w, 8000);
        ASSERT_EQ(CString("基线调整完毕"), ShownMessages().back());
        w.m_controlPanel.OnStopButton();
        ASSERT_EQ(CString("当前数据小于2分钟，无法保存!"), ShownMessages().back());
        const std::vector<float> zeroing(std::begin(g_zeroOffsets), std::end(g_zeroOffsets));
        const CString name = g_patientName;
        label = g_pressureSensorPositions[1];
        const float ues = g_uesUpperEdge, depth = g_catheterDepth;

        UiScript::AnswerFileDialog(earlier);
        w.SendMessage(WM_COMMAND, ID_DRAW_HARDWARE_DIAGNOSIS);
        // The file was read: what is said is that the diagnosis library is missing.
        ASSERT_EQ(CString("硬件诊断文件丢失，请联系管理员！"), ShownMessages().back());
        EXPECT_EQ(zeroing, std::vector<float>(std::begin(g_zeroOffsets), std::end(g_zeroOffsets)));
        EXPECT_FLOAT_EQ(1.0f, g_solidSensitivity[0]);
        EXPECT_EQ(name, g_patientName);
        EXPECT_EQ(label, g_pressureSensorPositions[1]);
        EXPECT_FLOAT_EQ(ues, g_uesUpperEdge);
        EXPECT_FLOAT_EQ(depth, g_catheterDepth);
        // Room for the whole store, so that the next recording's appends move nothing.
        EXPECT_GE(w.m_displayBuffers[0].capacity(), (size_t)kStoreSamples);

        w.m_controlPanel.OnRecordButton();
        RecordFor(w, 121000);
        EXPECT_EQ(zeroing, std::vector<float>(std::begin(g_zeroOffsets), std::end(g_zeroOffsets)));
        int lowest = 0;
        for (int c = 0; c < g_recordedChannelCount; ++c)
            lowest = std::min(lowest, *std::min_element(g_pressureStore[c], g_pressureStore[c] + g_sampleCount));
        EXPECT_GT(lowest, -100) << "converted with other offsets";
        w.m_controlPanel.OnStopButton();
        UiScript::AnswerMessageBox(IDOK);
        w.SendMessage(WM_COMMAND, ID_DRAW_SAVE);
        ASSERT_EQ("数据保存成功", UiScript::MessageBoxes().back().text);
        saved = g_exeDir + "\\Qorfd\\esofiles\\" + w.StudyFileName(g_operationNumber);
    });
    auto v = LoadWithAnalysisLoader(saved);
    ASSERT_EQ("1", v["result"]);
    EXPECT_EQ(GbkToUtf8("张三"), v["patient_name"]);
    EXPECT_EQ(std::string(label.GetString()), v["label.1"]);
}
