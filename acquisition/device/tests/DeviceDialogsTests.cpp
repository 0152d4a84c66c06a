// The control panel on a simulated water amplifier, the recording settings and their file, the
// Bluetooth pairing, and the help and exception texts.
#include <QFontMetrics>
#include <QLabel>

#include "acquisition/device/BlueTooth.h"
#include "acquisition/device/Calibration.h"
#include "acquisition/device/DRAWSYSTEMSET.h"
#include "acquisition/device/DataDeal.h"
#include "acquisition/device/DrawToolBar.h"
#include "acquisition/device/RecordingSettings.h"
#include "acquisition/device/WaterSystem.h"
#include "acquisition/device/tests/UiRecordingTest.h"
#include "acquisition/device/StudyState.h"
#include "platform/base/CFile.h"
#include "platform/base/Gbk.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "resources/Tarnisquesys/DeviceDialogIds.h"

namespace {

// Holds the control panel with the settings, calibration and water system it works on, all built
// on the recording object m_rec of the base fixture. The panel window is created only by tests
// that need it.
class DeviceDialogsTest : public UiRecordingTest {
protected:
    void SetUp() override
    {
        UiRecordingTest::SetUp();
        // Settings files left by an earlier run would change the starting values; the check that a
        // missing file means saving on stop depends on this.
        for (const char* file : {"SampleParaSet.0", "DRAWSYSTEMSET0001.0"})
            DeleteFile(g_exeDir + "\\iniPara\\" + file);
        // A global that outlives the test, so a choice made in one pairing test could otherwise be
        // seen in the next.
        g_pairingResult = 0;
    }
    void TearDown() override
    {
        // The window goes before the base fixture is torn down, since the panel holds references
        // to its recording object.
        m_panel.DestroyWindow();
        UiRecordingTest::TearDown();
    }
    // Call it after the amplifier is plugged and opened: which buttons the panel shows depends on
    // the model and the sensor count.
    void CreatePanel()
    {
        // Replaces the guidance texts with the bare step number. It has to be set before Create,
        // which already shows the text of step 1000.
        m_panel.m_hooks.guidanceText = [](int step) {
            CString text;
            text.Format("步骤%d", step);
            return text;
        };
        ASSERT_TRUE(m_panel.Create(IDD_CONTROL_PANEL, nullptr));
        m_panel.ShowWindow(SW_SHOW);
    }
    bool Enabled(UINT id) { return m_panel.GetDlgItem(id)->IsWindowEnabled(); }
    bool Visible(UINT id) { return m_panel.GetDlgItem(id)->IsWindowVisible(); }
    CString Label(UINT id)
    {
        CString s;
        m_panel.GetDlgItem(id)->GetWindowText(s);
        return s;
    }

    // The order matters: members are constructed in the order of declaration, and each of these
    // takes references to those above it.
    CRecordingSettings m_settings{m_rec};
    CCalibration m_calibration{m_rec};
    CWaterSystem m_water{m_rec, m_settings, m_calibration};
    CDrawToolBar m_panel{nullptr, m_rec, m_calibration, m_water};
};

// The decimals edit sits in the gap of its text, and the text shows whole with the dialog's font.
TEST_F(DeviceDialogsTest, TheDecimalsTextShowsWholeAroundItsEdit)
{
    // The script is registered before DoModal, which blocks until the dialog closes; the checks
    // run inside it while the dialog is laid out.
    UiScript::OnDialog(IDD_RECORDING_SETTINGS, [](CDialog& d) {
        const QString before = QString::fromStdString(GbkToUtf8("压力值输出保留"));
        QLabel* label = nullptr;
        // The label is found by the beginning of its text, because the gap for the edit and the
        // unit follow in the same string.
        for (QLabel* l : d.m_hWnd->findChildren<QLabel*>())
            if (l->text().startsWith(before))
                label = l;
        ASSERT_NE(label, nullptr);
        const QRect edit = d.GetDlgItem(IDC_OUTPUT_DECIMALS)->m_hWnd->geometry();
        const QFontMetrics metrics(label->font());
        const QRect text = label->geometry();
        // The gap runs from the end of the leading words to the start of the trailing unit. Its
        // end is the width of the whole text minus the width of the unit, so both edges follow the
        // font in use.
        const int gapStart = text.left() + metrics.horizontalAdvance(before);
        const int gapEnd = text.left() + metrics.horizontalAdvance(label->text()) -
                           metrics.horizontalAdvance(QString::fromStdString(GbkToUtf8("位小数")));
        EXPECT_LE(metrics.horizontalAdvance(label->text()), text.width());
        EXPECT_LE(metrics.height(), text.height() + 2);
        EXPECT_LT(gapStart, edit.left());
        EXPECT_GT(gapEnd, edit.right());
        d.ClickButton(IDCANCEL);
    });
    DRAWSYSTEMSET dialog(m_settings, 1);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(DeviceDialogsTest, PanelButtonsBeforeTheStartDoNothing)
{
    auto device = PlugAndOpen(SimulatedModel::Water24, 24);
    CreatePanel();
    EXPECT_EQ(m_panel.m_guidanceText, "步骤1000");
    EXPECT_FALSE(Enabled(IDC_PANEL_ZERO));
    EXPECT_TRUE(Enabled(IDC_PANEL_RECORD));
    EXPECT_TRUE(Visible(IDC_PANEL_VALVE2)) << "KVT-52C with 24 sensors";
    EXPECT_FALSE(Visible(IDC_PANEL_ONE_KEY)) << "no automatic preparation";
    device->ClearSentFrames();
    for (UINT id : {IDC_PANEL_ZERO, IDC_PANEL_FLUSH, IDC_PANEL_RESTORE, IDC_PANEL_CALIBRATE, IDC_PANEL_SKIP,
                    IDC_PANEL_DISTANCE, IDC_PANEL_STOP}) {
        // Enabled by force so that the click reaches the handler. This checks the handler's own
        // test for a started recording and not just the greyed button.
        m_panel.GetDlgItem(id)->EnableWindow(TRUE);
        m_panel.ClickButton(id);
    }
    EXPECT_TRUE(device->SentFrames().empty());
    EXPECT_EQ(g_zeroingActive, 0);
    EXPECT_EQ(g_markPlaced, 0);
    EXPECT_TRUE(UiScript::MessageBoxes().empty());
}

// Walks through the preparation in its normal order. The guidance step advances from 1001 to 1004,
// and each command enables the button for the next.
TEST_F(DeviceDialogsTest, RecordZeroFlushRestoreAndStopOnTheWaterAmplifier)
{
    auto device = PlugAndOpen(SimulatedModel::Water24, 24);
    CreatePanel();
    m_panel.ClickButton(IDC_PANEL_RECORD);
    ASSERT_EQ(m_panel.m_recordStarted, 1);
    EXPECT_EQ(Label(IDC_PANEL_RECORD), "重新记录");
    EXPECT_EQ(m_panel.m_guidanceStep, 1001);
    EXPECT_TRUE(Enabled(IDC_PANEL_ZERO));
    EXPECT_FALSE(Enabled(IDC_PANEL_FLUSH));
    Run(20);

    m_panel.ClickButton(IDC_PANEL_ZERO);
    EXPECT_EQ(g_zeroingActive, 1);
    EXPECT_EQ(m_panel.m_guidanceStep, 1002);
    EXPECT_TRUE(Enabled(IDC_PANEL_FLUSH));

    // Answers are queued before the click, because the message box opens and waits inside the
    // click handler.
    UiScript::AnswerMessageBox(IDOK);  // open the valves before flushing
    m_panel.ClickButton(IDC_PANEL_FLUSH);
    EXPECT_EQ(device->TankTarget(), 220);
    EXPECT_EQ(m_panel.m_guidanceStep, 1003);
    EXPECT_TRUE(Enabled(IDC_PANEL_RESTORE));
    // Flushing raised the tank target to 220; restoring brings it back to the working value of 80.
    m_panel.ClickButton(IDC_PANEL_RESTORE);
    EXPECT_EQ(device->TankTarget(), 80);
    EXPECT_EQ(m_panel.m_guidanceStep, 1004);

    // Once the catheter distance is entered the examination has begun: no more zeroing.
    m_panel.ClickButton(IDC_PANEL_DISTANCE);
    EXPECT_EQ(g_markPlaced, 1);
    UiScript::AnswerMessageBox(IDOK);
    m_panel.ClickButton(IDC_PANEL_ZERO);
    UiScript::AnswerMessageBox(IDOK);
    m_panel.ClickButton(IDC_PANEL_FLUSH);
    // The list has grown since the start of the test: the valve reminder from the first flush,
    // then the two refusals.
    EXPECT_EQ(Boxes(), (std::vector<CString>{"如果您确定要高压注水,请开启水阀！", "正在进行测压检查，不允许置零操作",
                                             "正在进行测压检查，不允许高压冲水"}));

    // A second of recording is not saved, and the stop says so.
    UiScript::AnswerMessageBox(IDOK);
    m_panel.ClickButton(IDC_PANEL_STOP);
    EXPECT_EQ(Boxes().back(), "当前数据小于2分钟，无法保存!");
    // The panel returns to its initial state even though the recording was too short to save.
    EXPECT_EQ(m_panel.m_recordStarted, 0);
    EXPECT_EQ(Label(IDC_PANEL_RECORD), "开始记录");
    EXPECT_EQ(m_panel.m_guidanceStep, 1000);
    EXPECT_FALSE(Enabled(IDC_PANEL_ZERO));
    EXPECT_EQ(m_rec.m_recording, 0);
}

TEST_F(DeviceDialogsTest, EightChannelAmplifierKeepsValveTwoOffAndUnstableChannelsStopTheCalibration)
{
    PlugAndOpen(SimulatedModel::Water8, 8);
    // Set before the panel starts, as the missing controller is reported when recording begins.
    g_controllerGeneration = 2;
    CreatePanel();
    UiScript::AnswerMessageBox(IDOK);  // no controller: go on
    m_panel.ClickButton(IDC_PANEL_RECORD);
    ASSERT_EQ(m_panel.m_recordStarted, 1);
    EXPECT_FALSE(Enabled(IDC_PANEL_VALVE2));
    // Starts the script afresh, so the box shown at the start of recording does not appear in the
    // comparison below.
    UiScript::Begin();
    g_recordedChannelCount = 3;
    g_sampleCount = 20;
    // Channel 1 holds 4 and passes; channels 2 and 3 hold 5 and -5 and are named. The limit
    // therefore applies to the size without the sign, and 5 already counts as unstable. The text
    // numbers channels from 1, the array from 0.
    for (int i = 0; i < 20; ++i) {
        g_pressureStore[0][i] = 4;
        g_pressureStore[1][i] = 5;
        g_pressureStore[2][i] = -5;
    }
    UiScript::AnswerMessageBox(IDOK);
    m_panel.ClickButton(IDC_PANEL_CALIBRATE);
    EXPECT_EQ(Boxes(), std::vector<CString>{"第2,3通道压力不稳定，建议进行置零操作！"});
    UiScript::AnswerMessageBox(IDOK);
    m_panel.ClickButton(IDC_PANEL_STOP);
}

TEST_F(DeviceDialogsTest, RecordingSettingsFileAndDialog)
{
    m_settings.m_pauseEnabled = 1;
    m_settings.m_outputDecimals = 2;
    m_rec.m_autoPrepEnabled = 1;
    ASSERT_TRUE(m_settings.SerializeSampleParams(false, "Version 1.3"));
    CFile file(g_exeDir + "\\iniPara\\SampleParaSet.0", CFile::modeRead);
    // The first byte is the length of the version text: "Version 1.3" has 11 characters, 0x0B. The
    // text fills bytes 1 to 11 and the options follow, with the pause flag at 15, the decimals at
    // 16 and automatic preparation in the last byte, 22.
    EXPECT_EQ(file.GetLength(), 23u);
    BYTE head[23] = {};
    file.Read(head, 23);
    file.Close();
    EXPECT_EQ(head[0], 0x0B);
    EXPECT_EQ(head[15], 1);
    EXPECT_EQ(head[16], 2);
    EXPECT_EQ(head[22], 1);

    // An analysis program's "Version 1.2" file: the two newer options are off.
    m_settings.SerializeSampleParams(false, "Version 1.2");
    m_rec.m_autoPrepEnabled = 0;
    {
        CFile cut(g_exeDir + "\\iniPara\\SampleParaSet.0", CFile::modeReadWrite);
        // Cutting the 23 bytes to 21 removes the last two, which hold the newer options, so
        // loading has to cope with a file that ends early.
        cut.SetLength(21);
        cut.Close();
    }
    // Both are set to 1 first, so that the zeros below prove the load switched them off and did
    // not just leave them alone.
    m_rec.m_autoPrepEnabled = m_rec.m_unattendedCalibration = 1;
    ASSERT_TRUE(m_settings.SerializeSampleParams(true));
    EXPECT_EQ(m_rec.m_autoPrepEnabled, 0);
    EXPECT_EQ(m_rec.m_unattendedCalibration, 0);
    EXPECT_EQ(g_pressureDecimals, 2);

    // The preparation flow alone is refused; OK keeps the save-on-stop flag it was given.
    UiScript::AnswerMessageBox(IDOK);
    UiScript::OnDialog(IDD_RECORDING_SETTINGS, [](CDialog& d) {
        d.CheckDlgButton(IDC_AUTO_PREP, BST_CHECKED);
        d.ClickButton(IDOK);
        // The first OK is refused and the dialog must stay open; the second, with both options
        // checked, closes it.
        EXPECT_TRUE(d.IsModalRunning());
        d.CheckDlgButton(IDC_UNATTENDED_CALIBRATION, BST_CHECKED);
        d.SetDlgItemText(IDC_OUTPUT_DECIMALS, "3");
        d.ClickButton(IDOK);
    });
    DRAWSYSTEMSET dialog(m_settings, 1);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(dialog.IsOptionSet());
    EXPECT_EQ(Boxes(), std::vector<CString>{"水灌注前期准备自动化流程已开启，请同时选择高低位校准无人值守模式！"});
    EXPECT_EQ(m_rec.m_autoPrepEnabled, 1);
    EXPECT_EQ(m_settings.m_outputDecimals, 3);
    EXPECT_EQ(g_pressureDecimals, 3) << "the decimals are in force once the dialog is left";

    UiScript::AnswerMessageBox(IDOK);
    EXPECT_EQ(m_settings.LoadSaveOnStopSetting(), 1) << "missing file: saving on";
    // Only the text for code 2 names an examination; code 3 gives an empty string, which callers
    // have to expect.
    g_testCode = 3;
    EXPECT_EQ(CRecordingSettings::ExamItemStatus(), "");
    g_testCode = 2;
    EXPECT_EQ(CRecordingSettings::ExamItemStatus(), "检查项目：液态肛直肠测压");
}

TEST_F(DeviceDialogsTest, PairingWritesTheChosenAddressAndACancelSendsNothing)
{
    g_perfusionType = "固态";
    auto device = PlugWirelessAnorectal();
    g_macCount = 3;
    const char* texts[3] = {"AAAAA", "BBBBB", "CCCCC"};
    for (int i = 0; i < 3; ++i) {
        g_macTexts[i] = texts[i];
        for (int k = 0; k < 5; ++k)
            g_macBytes[i][k] = (BYTE)(0x10 * i + k);
    }
    UiScript::OnDialog(IDD_BLUETOOTH, [](CDialog& d) {
        auto* combo = static_cast<CComboBox*>(d.GetDlgItem(IDC_BLUETOOTH_MAC));
        combo->SetCurSel(2);
        // Selecting an entry from code does not raise the change notification, as in Windows, so
        // it is sent by hand for the dialog to take up the choice.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BLUETOOTH_MAC, CBN_SELCHANGE), 0);
        d.ClickButton(IDOK);
    });
    device->ClearSentFrames();
    m_rec.OnWriteBluetoothMac();
    EXPECT_EQ(g_pairingResult, 2);
    ASSERT_EQ(device->SentFrames().size(), 1u);
    // The checksum is 0x07 + 0x20 + 0x21 + 0x22 + 0x23 + 0x24 = 0xB1.
    EXPECT_EQ(device->SentFrames()[0], (std::vector<BYTE>{0x55, 0x55, 0x07, 0x20, 0x21, 0x22, 0x23, 0x24, 0xB1,
                                                          0xAA, 0xAA}));

    // Cancelled: the previous choice is not repeated.
    device->ClearSentFrames();
    UiScript::AnswerMessageBox(IDOK);
    // The result from the first pairing is still 2 at this point; a cancel must not send that
    // address again.
    UiScript::OnDialog(IDD_BLUETOOTH, [](CDialog& d) { d.ClickButton(IDCANCEL); });
    m_rec.OnWriteBluetoothMac();
    EXPECT_TRUE(device->SentFrames().empty());
    EXPECT_EQ(Boxes(), std::vector<CString>{"未完成蓝牙配对"});

    // Nothing found: the list stays empty and OK gives -2.
    UiScript::Begin();
    g_macCount = 0;
    // Two boxes are expected: one for the empty list and one when OK is pressed without a valid
    // address.
    UiScript::AnswerMessageBox(IDOK);
    UiScript::AnswerMessageBox(IDOK);
    UiScript::OnDialog(IDD_BLUETOOTH, [](CDialog& d) { d.ClickButton(IDOK); });
    m_rec.OnWriteBluetoothMac();
    EXPECT_EQ(g_pairingResult, -2);
    EXPECT_EQ(Boxes(), (std::vector<CString>{"未找到可配对的蓝牙MAC，请尝试再次搜索蓝牙MAC",
                                             "人工录入蓝牙MAC地址长度不正确，请仔细核对蓝牙MAC后，再录入"}));
    EXPECT_TRUE(device->SentFrames().empty());

    // No Bluetooth command while recording.
    UiScript::Begin();
    m_rec.m_recording = 1;
    UiScript::AnswerMessageBox(IDOK);
    EXPECT_FALSE(m_rec.AllowBluetoothCommand());
    // Lowered again because the flag was raised by hand and there is no recording for the teardown
    // to end.
    m_rec.m_recording = 0;
}

TEST_F(DeviceDialogsTest, HelpDocumentAndExceptionTexts)
{
    // With the document missing, the user gets a message and nothing is handed to the shell.
    DeleteFile(g_exeDir + "\\Help.pdf");
    UiScript::AnswerMessageBox(IDOK);
    CDataDeal dataDeal;
    dataDeal.OpenHelpDocument();
    EXPECT_TRUE(UiScript::ShellOpens().empty());
    for (int i = 0; i < 3; ++i)
        UiScript::AnswerMessageBox(IDOK);
    // 0xC0000094 is the Windows code for integer division by zero, and 0xE06D7363 is the one
    // Visual C++ uses for thrown C++ exceptions. Other codes get the general text. The code is
    // printed in lower-case hex without padding, so 0x00000001 appears as 1.
    EXPECT_EQ(CDataDeal::ShowExceptionText(0xC0000094), 1);
    CDataDeal::ShowExceptionText(0xE06D7363);
    CDataDeal::ShowExceptionText(0x00000001);
    EXPECT_EQ(Boxes(), (std::vector<CString>{"找不到系统帮助文档,请联系管理员!", "被0除异常,错误代码:c0000094\n",
                                             "用户自定义软件异常,错误代码:e06d7363\n", "其它异常,错误代码:1\n"}));
}

} // namespace
