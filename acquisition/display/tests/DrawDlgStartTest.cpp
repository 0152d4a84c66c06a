// The acquisition window's start on its settings files, and its ways out: each closes the
// devices, so that a second examination of the same run opens them again.
#include "acquisition/device/DeviceDiscovery.h"
#include "acquisition/device/RecordingSettings.h"
#include "acquisition/device/WaterSystem.h"
#include "acquisition/display/tests/DrawDlgTestSupport.h"
#include "platform/base/Gbk.h"

using namespace drawtest;

namespace {

bool Shown(const char* text)
{
    for (const CString& m : ShownMessages())
        if (m == text)
            return true;
    return false;
}

// The newest tank-pressure frame (55 55 01 .. p AA AA) that the device received; -1 when none.
int LastTankPressure(const SimulatedDevice& device)
{
    int pressure = -1;
    for (const std::vector<BYTE>& f : device.SentFrames())
        if (f.size() == 11 && f[2] == 0x01)
            pressure = f[8];
    return pressure;
}

} // namespace

class DrawDlgStartTest : public DrawDlgTest {
protected:
    // The water amplifier with its second-generation controller, as the demonstration folder
    // has them; the settings files hold what a user stored, the variables stale values.
    void PrepareWaterSystem()
    {
        Prepare(kWaterEsophageal);
        m_controller = SimulatedBus::Plug(SimulatedModel::Controller);
        g_controllerGeneration = 2;
        g_solidLinkType = 2;
        g_solidCatheterMake = 1;
        g_calChamberSideEso = 2;
        g_calChamberSideAno = 1;
        ASSERT_TRUE(CDataDeal().StoreHardwareSettings());
        g_controllerGeneration = 1;
        g_solidCatheterMake = 0;
        g_calChamberSideEso = 0;
        m_ownSettings = true;
    }

    std::shared_ptr<SimulatedDevice> m_controller;
};

TEST_F(DrawDlgStartTest, TheWindowStartsOnTheStoredSettingsAndRecordsAtOnce)
{
    PrepareWaterSystem();
    WriteInt("PreSetup0001.0", 55);
    // "Version 1.3" with pausing off: the pause state of an earlier window goes.
    const char options[] = "\x0bVersion 1.3\x01\x00\x00\x00\x02\x00\x00\x00\x00\x00\x00";
    std::ofstream(m_folder / "iniPara" / "SampleParaSet.0", std::ios::binary).write(options, sizeof options - 1);
    g_pauseState = 1;
    g_diagnosisParams[4] = 80;
    for (CESOProperty& r : g_esoResults)
        r.m_selected = false;
    RunWindow([&](CDrawDlg& w) {
        EXPECT_EQ(2, g_controllerGeneration);
        EXPECT_EQ(1, g_solidCatheterMake);
        EXPECT_EQ(2, g_calChamberSideEso);
        EXPECT_EQ(55, g_diagnosisParams[4]);
        EXPECT_EQ(0, g_pauseState);
        EXPECT_EQ(1, w.m_recordingSettings.m_lowCheckPressureWarning);
        EXPECT_EQ(2, g_pressureDecimals);
        EXPECT_TRUE(g_esoResults[99].m_selected);
        // No DRAWSYSTEMSET0001.0: its first-use message, and the stop saves.
        EXPECT_TRUE(Shown("初次未使用设置项进行配置，请设置系统配置！"));
        EXPECT_EQ(1, w.m_saveOnStop);
        ShownMessages().clear();

        w.SendMessage(WM_COMMAND, ID_DRAW_START_RECORD);
        for (const CString& m : ShownMessages())
            ADD_FAILURE() << ToUtf8(m);
        ASSERT_TRUE(w.m_recording);
        EXPECT_EQ(55, LastTankPressure(*m_controller));
        EXPECT_EQ(CString("检查项目：液态食管测压"), w.m_statusBar.GetPaneText(1));
        RecordFor(w, 130000);
        UiScript::AnswerMessageBox(IDOK);  // 数据保存成功
        w.SendMessage(WM_COMMAND, ID_DRAW_STOP);
        EXPECT_EQ(1, StudyRows());
        EXPECT_EQ(CString("检查项目：液态食管测压"), w.m_statusBar.GetPaneText(1));
    });
}

TEST_F(DrawDlgStartTest, MissingSettingsFilesAreNamedWhereTheyAreSet)
{
    Prepare(kWaterEsophageal);
    m_ownSettings = true;
    WriteInt("DRAWSYSTEMSET0001.0", 0);
    g_controllerGeneration = 2;
    g_diagnosisParams[4] = 60;
    RunWindow([&](CDrawDlg& w) {
        // The defaults of the start, each missing file with its own text.
        EXPECT_EQ(1, g_controllerGeneration);
        EXPECT_EQ(80, g_diagnosisParams[4]);
        EXPECT_EQ(0, w.m_saveOnStop);
        EXPECT_TRUE(Shown(CWaterSystem::kPreSetupFirstUse));
        EXPECT_TRUE(Shown("恒压控制器配置文件不存在，请选择第一代或第二代恒压控制器。"));
        int makeTexts = 0;
        for (const CString& m : ShownMessages())
            makeTexts += m.Find("请配置固态测压导管选择Quorvantik或UNISENSOR") >= 0 && m.Find("校准腔") < 0;
        EXPECT_EQ(1, makeTexts);
    });
    // The next examination of the run does not repeat the first-use messages.
    ShownMessages().clear();
    RunWindow([&](CDrawDlg&) {
        for (const CString& m : ShownMessages())
            ADD_FAILURE() << ToUtf8(m);
    });
}

TEST_F(DrawDlgStartTest, EveryWayOutClosesTheDevicesAndTheNextExaminationRecords)
{
    PrepareWaterSystem();
    WriteInt("PreSetup0001.0", 80);
    WriteInt("DRAWSYSTEMSET0001.0", 0);
    const struct {
        const char* way;
        std::function<void(CDrawDlg&)> leave;
    } ways[] = {
        {"文件 › 关闭", [](CDrawDlg& w) { w.SendMessage(WM_COMMAND, ID_DRAW_CLOSE); }},
        {"close box", [](CDrawDlg& w) { w.SendMessage(WM_CLOSE); }},
        {"the caller's end", [](CDrawDlg& w) { w.EndDialog(IDCANCEL); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        bool recorded = false;
        RunWindow([&](CDrawDlg& w) {
            EXPECT_EQ(1, w.m_usbOk);
            EXPECT_TRUE(m_device->IsOpen());
            EXPECT_TRUE(m_controller->IsOpen());
            w.SendMessage(WM_COMMAND, ID_DRAW_START_RECORD);
            RecordFor(w, 2000);
            recorded = g_sampleCount > 30;
            w.SendMessage(WM_COMMAND, ID_DRAW_STOP);
            way.leave(w);
        });
        EXPECT_TRUE(recorded);
        EXPECT_FALSE(m_device->IsOpen());
        EXPECT_FALSE(m_controller->IsOpen());
        EXPECT_EQ(nullptr, g_hController);
    }
}

TEST_F(DrawDlgStartTest, AFailedStartClosesWhatItOpened)
{
    // A solid study whose catheter record never arrives ends the window after opening the amplifier.
    Prepare(kSolidEsophageal);
    g_solidCatheterMake = 1;
    m_device->FailWrites(1000);
    RunWindow([&](CDrawDlg&) { ADD_FAILURE() << "the window opened"; });
    EXPECT_FALSE(m_device->IsOpen());
}

TEST_F(DrawDlgStartTest, ADeviceThatMayNotBeOpenedIsReportedAsRefusedNotMissing)
{
    Prepare(kWaterEsophageal);
    m_device->RefuseAccess(true);
    RunWindow([&](CDrawDlg& w) {
        EXPECT_EQ(0, w.m_usbOk);
        EXPECT_EQ(CString("状态:USB设备访问被拒绝..."), w.m_statusBar.GetPaneText(0));
        EXPECT_TRUE(Shown(CDeviceDiscovery::kAccessRefusedText));
        ShownMessages().clear();
        w.SendMessage(WM_COMMAND, ID_DRAW_START_RECORD);
        EXPECT_FALSE(w.m_recording);
        EXPECT_TRUE(Shown(CDeviceDiscovery::kAccessRefusedText));
    });
}
