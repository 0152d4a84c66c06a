/*
 * Drives CDeviceLink against simulated USB devices and compares the bytes that reach each of them.
 * The fixture plugs an amplifier, a controller and a calibration device and opens one handle to
 * each; two handles live in the link object and the controller's is a global. A table-driven test
 * sends one command per row under a given set of models and global settings, then compares the
 * frames recorded by the three devices. The remaining tests cover checksums, refused commands,
 * failed writes, message texts and the flags that change with the outcome. Device settings are
 * globals, so what a test sets before a call decides which frame is built.
 */
#include <functional>

#include "acquisition/device/DeviceLink.h"
#include "acquisition/device/RecordingState.h"
#include "acquisition/device/tests/DeviceTestSupport.h"
#include "platform/usb/SimulatedBus.h"

namespace {

using Frames = std::vector<std::vector<BYTE>>;

// One row of the frame table: the three model strings, an optional setup step, the call to make
// and the frames expected at each device. The rows use positional initialisation, so a new member
// has to go at the end or be added to each row.
struct FrameCase {
    const char* name;
    const char* amplifier;
    const char* perfusion;
    const char* controller;
    // May be null. It runs after the state reset and after the model strings are assigned, so it
    // can override either.
    std::function<void()> setup;
    std::function<void(CDeviceLink&)> send;
    // The three lists are compared whole, count and order included. An empty list is itself a
    // check: that device must receive nothing.
    Frames toAmplifier;
    Frames toController;
    Frames toCalibrationDevice;
};

// Gives each test three open simulated devices. The frames land in separate lists, so a command
// sent to the wrong handle shows up both as missing in one list and as extra in another.
class CommandFrames : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        SimulatedBus::Clear();
        m_amp = SimulatedBus::Plug(SimulatedModel::Water24, "AMP");
        // Controller and calibration device are the same simulated model, so only the descriptions
        // CTRL and CAL tell them apart when they are opened.
        m_ctrl = SimulatedBus::Plug(SimulatedModel::Controller, "CTRL");
        m_cal = SimulatedBus::Plug(SimulatedModel::Controller, "CAL");
        // ASSERT rather than EXPECT, because the tests are meaningless without open handles.
        ASSERT_EQ(FT_OK, FT_OpenEx("AMP", FT_OPEN_BY_DESCRIPTION, &m_link.m_hAmplifier));
        ASSERT_EQ(FT_OK, FT_OpenEx("CTRL", FT_OPEN_BY_DESCRIPTION, &g_hController));
        ASSERT_EQ(FT_OK, FT_OpenEx("CAL", FT_OPEN_BY_DESCRIPTION, &m_link.m_hCalibrationDevice));
        // The handles are opened here directly and not by the link, so the flag that marks the
        // amplifier connection as working is raised by hand. At 0, a valve command only shows the
        // text asking to check the connection.
        m_link.m_amplifierLinkOk = 1;
    }
    void TearDown() override
    {
        // Closes whatever handles are stored at the end of the test. A test that lets the link
        // replace one of them must close the new handle and put the old one back.
        FT_Close(m_link.m_hAmplifier);
        FT_Close(g_hController);
        FT_Close(m_link.m_hCalibrationDevice);
        SimulatedBus::Clear();
        DeviceTest::TearDown();
    }

    CDeviceLink m_link;
    std::shared_ptr<SimulatedDevice> m_amp, m_ctrl, m_cal;
};

void Solid36() { g_pressureSensorCount = 36; }
// Sensor count, study type and controller generation together select the other identification
// frame: 0x01 in byte 3, where the 36-sensor solid setup gives 0x02.
void WirelessAnorectal()
{
    g_pressureSensorCount = 8;
    g_testType = "肛直肠测压";
    g_controllerGeneration = 2;
}

// Runs the rows one after another on the same link and the same open devices, so the loop below
// has to undo what a row leaves behind.
TEST_F(CommandFrames, EveryFrameByteForByte)
{
    // Two frame lengths occur: 11 bytes, and 8 bytes for the 8-channel water amplifier. Both start
    // with 55 55 and end with AA AA, with the command in byte 2. The byte before the trailer holds
    // a checksum in some frames and a plain value in others: the impedance request has 0x04 + 0x05
    // = 0x09, while a tank pressure of 80 is sent as 0x50.
    const FrameCase cases[] = {
        {"sample request, 24-channel water", "KVT-52C", "液态", "", nullptr, [](CDeviceLink& l) { l.RequestSamples(); },
         {{0x55, 0x55, 0x04, 0, 0, 0, 0, 0, 0x00, 0xAA, 0xAA}}, {}, {}},
        {"sample request, 8-channel water", "KVT-31C", "液态", "", nullptr, [](CDeviceLink& l) { l.RequestSamples(); },
         {{0x55, 0x55, 0x05, 0, 0, 0, 0xAA, 0xAA}}, {}, {}},
        {"sample request, USB solid", "USB RNX-31C", "固态", "", nullptr, [](CDeviceLink& l) { l.RequestSamples(); },
         {{0x55, 0x55, 0x04, 0, 0, 0, 0, 0, 0x04, 0xAA, 0xAA}}, {}, {}},
        {"sample request with impedance", "KVT-64C", "固态", "", [] { g_hasImpedance = 1; Solid36(); },
         [](CDeviceLink& l) { l.RequestSamples(); }, {{0x55, 0x55, 0x04, 0x05, 0, 0, 0, 0, 0x09, 0xAA, 0xAA}}, {}, {}},
        {"identification, standard", "KVT-64C", "固态", "", Solid36,
         [](CDeviceLink& l) { EXPECT_TRUE(l.SendHardwareIdentify()); },
         {{0x55, 0x55, 0xFF, 0x02, 0, 0, 0, 0, 0x01, 0xAA, 0xAA}, {0x55, 0x55, 0, 0, 0, 0, 0, 0, 0, 0xAA, 0xAA}}, {}, {}},
        {"identification, wireless anorectal", "TRAVX", "固态", "", WirelessAnorectal,
         [](CDeviceLink& l) { EXPECT_TRUE(l.SendHardwareIdentify()); },
         {{0x55, 0x55, 0xFF, 0x01, 0, 0, 0, 0, 0x00, 0xAA, 0xAA}, {0x55, 0x55, 0, 0, 0, 0, 0, 0, 0, 0xAA, 0xAA}}, {}, {}},
        {"tank pressure through the controller", "KVT-52C", "液态", "TPLUX", nullptr,
         [](CDeviceLink& l) { l.SetTankPressure(80); }, {}, {{0x55, 0x55, 0x01, 0, 0, 0, 0, 0, 0x50, 0xAA, 0xAA}}, {}},
        {"tank pressure, 8-channel water", "KVT-31C", "液态", "", nullptr, [](CDeviceLink& l) { l.SetTankPressure(80); },
         {{0x55, 0x55, 0x01, 0, 0, 0x50, 0xAA, 0xAA}}, {}, {}},
        {"tank pressure to a given controller handle", "KVT-52C", "液态", "TPLUX", nullptr,
         [](CDeviceLink& l) { l.SetControllerTankPressure(l.m_hCalibrationDevice, 100); }, {}, {},
         {{0x55, 0x55, 0x01, 0, 0, 0, 0, 0, 0x64, 0xAA, 0xAA}}},
        {"vent on closing, 8-channel water alone", "KVT-31C", "液态", "", nullptr, [](CDeviceLink& l) { l.VentTank(1); },
         {{0x55, 0x55, 0x0E, 0, 0, 0, 0xAA, 0xAA}, {0x55, 0x55, 0x0A, 0, 0, 0, 0, 0, 0, 0xAA, 0xAA}}, {}, {}},
        {"vent on closing, calibration device TPLUX", "KVT-64C", "固态", "",
         [] { g_calibrationDeviceModel = "TPLUX"; }, [](CDeviceLink& l) { l.VentTank(1); }, {}, {},
         {{0x55, 0x55, 0x0A, 0, 0, 0, 0, 0, 0, 0xAA, 0xAA}}},
        {"vent of the airtightness test", "KVT-52C", "液态", "TPLUX", nullptr, [](CDeviceLink& l) { l.VentTank(2); }, {},
         {{0x55, 0x55, 0x0A, 0, 0, 0, 0, 0, 0, 0xAA, 0xAA}}, {}},
        {"inlet valve command", "KVT-52C", "液态", "", nullptr, [](CDeviceLink& l) { l.SendCommand08(1); },
         {{0x55, 0x55, 0x08, 0, 0, 0, 0, 0, 0x01, 0xAA, 0xAA}}, {}, {}},
        {"status query", "KVT-52C", "液态", "", nullptr, [](CDeviceLink& l) { l.QueryAmplifierStatus(); },
         {{0x55, 0x55, 0x05, 0, 0, 0, 0, 0, 0, 0xAA, 0xAA}}, {}, {}},
        {"valve state query", "KVT-31C", "液态", "", nullptr, [](CDeviceLink& l) { l.QueryValveState8(); },
         {{0x55, 0x55, 0x09, 0, 0, 0x09, 0xAA, 0xAA}}, {}, {}},
        {"amplifier calibration steps", "USB RNX-31C", "固态", "", nullptr,
         [](CDeviceLink& l) {
             // Steps 1 and 2 share command 0x0B and differ in the value, 0x32 (50) and 0x96 (150).
             // Steps 3 and 4 use commands of their own, 0x0A and 0x0C.
             for (int step = 1; step <= 4; ++step)
                 EXPECT_TRUE(l.SendAmplifierCalibrationCommand(step));
         },
         {{0x55, 0x55, 0x0B, 0, 0, 0, 0, 0, 0x32, 0xAA, 0xAA},
          {0x55, 0x55, 0x0B, 0, 0, 0, 0, 0, 0x96, 0xAA, 0xAA},
          {0x55, 0x55, 0x0A, 0, 0, 0, 0, 0, 0x23, 0xAA, 0xAA},
          {0x55, 0x55, 0x0C, 0, 0, 0, 0, 0, 0x00, 0xAA, 0xAA}},
         {}, {}},
        {"calibration device steps, right chamber", "KVT-64C", "固态", "", nullptr,
         [](CDeviceLink& l) {
             // The second argument, 2, travels in byte 6. The value takes bytes 7 and 8, high byte
             // first: step 5 sends 0x05 0xDC, which is 5 * 256 + 220 = 1500.
             for (int step = 1; step <= 5; ++step)
                 EXPECT_TRUE(l.SendCalibrationDeviceCommand(step, 2, l.m_hCalibrationDevice));
         },
         {}, {},
         {{0x55, 0x55, 0x0B, 0, 0, 0, 2, 0x00, 0x64, 0xAA, 0xAA},
          {0x55, 0x55, 0x0B, 0, 0, 0, 2, 0x00, 0x96, 0xAA, 0xAA},
          {0x55, 0x55, 0x0A, 0, 0, 0, 2, 0x00, 0x00, 0xAA, 0xAA},
          {0x55, 0x55, 0x0C, 0, 0, 0, 2, 0x00, 0x00, 0xAA, 0xAA},
          {0x55, 0x55, 0x0B, 0, 0, 0, 2, 0x05, 0xDC, 0xAA, 0xAA}}},
        {"valves, single-valve 24-channel", "KVT-52C", "液态", "", nullptr,
         [](CDeviceLink& l) {
             // With the default valve mode both frames carry 3 in the value byte; opening is
             // command 0x02 and closing is 0x03.
             l.OnOpenValve1();
             l.OnCloseValve1();
         },
         {{0x55, 0x55, 0x02, 0, 0, 0, 0, 0, 0x03, 0xAA, 0xAA}, {0x55, 0x55, 0x03, 0, 0, 0, 0, 0, 0x03, 0xAA, 0xAA}}, {}, {}},
        {"valves, two-valve 24-channel", "KVT-52C", "液态", "", [] { g_valveMode = 2; },
         [](CDeviceLink& l) {
             // The values run opposite to the valve numbers: valve 1 is sent as 2 and valve 2 as
             // 1.
             l.OnOpenValve1();
             l.OnCloseValve1();
             l.OnOpenValve2();
             l.OnCloseValve2();
         },
         {{0x55, 0x55, 0x02, 0, 0, 0, 0, 0, 0x02, 0xAA, 0xAA},
          {0x55, 0x55, 0x03, 0, 0, 0, 0, 0, 0x02, 0xAA, 0xAA},
          {0x55, 0x55, 0x02, 0, 0, 0, 0, 0, 0x01, 0xAA, 0xAA},
          {0x55, 0x55, 0x03, 0, 0, 0, 0, 0, 0x01, 0xAA, 0xAA}},
         {}, {}},
        {"valve 1, single-valve 8-channel", "KVT-31C", "液态", "", nullptr,
         [](CDeviceLink& l) {
             // Two calls give three frames. Opening sends the 8-byte frame followed by an 11-byte
             // one, while closing sends the 8-byte frame alone.
             l.OnOpenValve1();
             l.OnCloseValve1();
         },
         {{0x55, 0x55, 0x02, 0, 0, 0x01, 0xAA, 0xAA},
          {0x55, 0x55, 0x02, 0, 0, 0, 0, 0, 0x03, 0xAA, 0xAA},
          {0x55, 0x55, 0x03, 0, 0, 0x01, 0xAA, 0xAA}},
         {}, {}},
        {"solid commands", "KVT-64C", "固态", "", nullptr,
         [](CDeviceLink& l) {
             // Byte 8 is the sum of the bytes from the command on. For 0x1E that is 0x1E + 0x04 +
             // 0x01 + 0x01 = 0x24; for 0xF0 it is 0xF0 + 0x01 = 0xF1.
             for (BYTE t : {0x1E, 0x16, 0x06, 0x09, 0xF0})
                 EXPECT_TRUE(l.SendSolidCommand(t));
         },
         {{0x55, 0x55, 0x1E, 0x04, 0x01, 0, 0, 0x01, 0x24, 0xAA, 0xAA},
          {0x55, 0x55, 0x16, 0, 0, 0, 0, 0x01, 0x17, 0xAA, 0xAA},
          {0x55, 0x55, 0x06, 0, 0, 0, 0, 0x01, 0x07, 0xAA, 0xAA},
          {0x55, 0x55, 0x09, 0, 0, 0, 0, 0x01, 0x0A, 0xAA, 0xAA},
          {0x55, 0x55, 0xF0, 0, 0, 0, 0, 0x01, 0xF1, 0xAA, 0xAA}},
         {}, {}},
        {"Bluetooth restarts, address write and version query", "TRAVX", "固态", "", nullptr,
         [](CDeviceLink& l) {
             // Receiver and sender share command 0x08 and differ in byte 3, 2 against 1, which the
             // checksum follows: 0x0A and 0x09.
             l.OnRestartReceiver();
             l.OnRestartSender();
             // The five address bytes fill the frame's whole data area. Checksum: 7 + 1 + 2 + 3 +
             // 4 + 5 = 22 = 0x16.
             const BYTE mac[5] = {1, 2, 3, 4, 5};
             l.WriteBluetoothMac(mac);
         },
         {{0x55, 0x55, 0x08, 0x02, 0, 0, 0, 0, 0x0A, 0xAA, 0xAA},
          {0x55, 0x55, 0x08, 0x01, 0, 0, 0, 0, 0x09, 0xAA, 0xAA},
          {0x55, 0x55, 0x07, 1, 2, 3, 4, 5, 0x16, 0xAA, 0xAA}},
         {}, {}},
        {"Bluetooth configuration restart", "USB RNX-31C", "固态", "", nullptr,
         [](CDeviceLink& l) {
             // Copied first because the call sets the member to null. Closing the copy must then
             // fail, which shows that the link closed the handle and did not merely forget it.
             FT_HANDLE h = l.m_hAmplifier;
             l.OnRestartBluetoothConfig();
             EXPECT_EQ(nullptr, l.m_hAmplifier);
             EXPECT_EQ(FT_INVALID_HANDLE, FT_Close(h)) << "the amplifier handle is closed";
         },
         {{0x55, 0x55, 0x08, 0, 0, 0, 0, 0, 0x08, 0xAA, 0xAA}}, {}, {}},
        {"pump query", "KVT-52C", "液态", "", nullptr, [](CDeviceLink& l) { l.QueryPumpState(); },
         {{0x55, 0x55, 0x0D, 0, 0, 0, 0, 0, 0x0D, 0xAA, 0xAA}}, {}, {}},
        {"pump query through the controller", "KVT-52C", "液态", "TPLUX", nullptr,
         [](CDeviceLink& l) { l.QueryPumpState(); }, {}, {{0x55, 0x55, 0x0F, 0, 0, 0, 0, 0, 0x0F, 0xAA, 0xAA}}, {}},
        {"tank vent and flush", "KVT-52C", "液态", "TPLUX", nullptr,
         [](CDeviceLink& l) {
             // Venting and flushing both use the tank pressure command, with 0 and with 0xDC =
             // 220. The vent is recorded in the link and in a global, and both have to follow.
             l.OnVentTank();
             EXPECT_EQ(1, l.m_tankVented);
             EXPECT_EQ(1, g_tankVented);
             l.FlushAtHighPressure();
             EXPECT_EQ(1, l.m_tankRegulationOff);
         },
         {},
         {{0x55, 0x55, 0x01, 0, 0, 0, 0, 0, 0x00, 0xAA, 0xAA}, {0x55, 0x55, 0x01, 0, 0, 0, 0, 0, 0xDC, 0xAA, 0xAA}},
         {}},
        {"Bluetooth restarts and pairing only on the wireless receiver", "KVT-64C", "固态", "", nullptr,
         [](CDeviceLink& l) {
             // Six calls, no frames. The first three are refused for the amplifier model; the last
             // three have the model TRAVX but 9 sensors, and that count alone is enough to refuse
             // them.
             const BYTE mac[5] = {1, 2, 3, 4, 5};
             l.OnRestartReceiver();
             l.OnRestartSender();
             l.WriteBluetoothMac(mac);
             g_amplifierModel = "TRAVX";
             g_pressureSensorCount = 9;
             l.OnRestartReceiver();
             l.OnRestartSender();
             l.WriteBluetoothMac(mac);
         },
         {}, {}, {}},
        {"settings mode once, search drops the old list", "TRAVX", "固态", "", nullptr,
         [](CDeviceLink& l) {
             // In mode 1 the request only shows the first text below. In mode 3 it sends the 0xF0
             // frame without a text.
             g_solidMode = 1;
             l.OnBluetoothSettingsMode();
             g_solidMode = 3;
             l.OnBluetoothSettingsMode();
             // A stale count of 3 shows that starting a search empties the list; otherwise old
             // addresses could be mistaken for new results.
             g_macCount = 3;
             EXPECT_TRUE(l.OnSearchMac());
             EXPECT_EQ(0, g_macCount);
             EXPECT_EQ((std::vector<CString>{"当前已经为蓝牙设置模式", "设备正在搜索蓝牙MAC，请稍等..."}),
                       ShownMessages());
         },
         {{0x55, 0x55, 0xF0, 0, 0, 0, 0, 0x01, 0xF1, 0xAA, 0xAA}, {0x55, 0x55, 0x06, 0, 0, 0, 0, 0x01, 0x07, 0xAA, 0xAA}},
         {}, {}},
        {"controller chamber query", "KVT-52C", "液态", "TPLUX", nullptr,
         [](CDeviceLink& l) { l.QueryControllerChamber(); }, {}, {{0x55, 0x55, 0x0C, 0, 0, 0, 0, 0, 0, 0xAA, 0xAA}}, {}},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The controller handle is a global, so it is carried across the reset by hand and the
        // device stays open for the next row. The other two handles are members of the link.
        FT_HANDLE controller = g_hController;
        ResetDeviceState();
        g_hController = controller;
        g_amplifierModel = c.amplifier;
        g_perfusionType = c.perfusion;
        g_controllerModel = c.controller;
        // Raised again for each row, since a failed command in an earlier row can lower it.
        m_link.m_amplifierLinkOk = 1;
        if (c.setup)
            c.setup();
        // Cleared after the setup and directly before the call, so the lists hold only what this
        // row sends.
        m_amp->ClearSentFrames();
        m_ctrl->ClearSentFrames();
        m_cal->ClearSentFrames();
        c.send(m_link);
        EXPECT_EQ(c.toAmplifier, m_amp->SentFrames());
        EXPECT_EQ(c.toController, m_ctrl->SentFrames());
        EXPECT_EQ(c.toCalibrationDevice, m_cal->SentFrames());
        // The configuration restart row leaves the amplifier handle null. It is opened again here,
        // because the rows after it and TearDown use it.
        if (!m_link.m_hAmplifier) {
            m_amp->Close();
            ASSERT_EQ(FT_OK, FT_OpenEx("AMP", FT_OPEN_BY_DESCRIPTION, &m_link.m_hAmplifier));
        }
    }
}

// Calls FrameChecksum directly with the checksum byte still 0, as it is before a frame is
// completed.
TEST_F(CommandFrames, Checksums)
{
    // The sum wraps to one byte: 0xFF + 0x02 = 0x101, which leaves 0x01. Header and trailer stay
    // out of it; with them the result would be 0xFF.
    BYTE identify[11] = {0x55, 0x55, 0xFF, 0x02, 0, 0, 0, 0, 0, 0xAA, 0xAA};
    EXPECT_EQ(0x01, CDeviceLink::FrameChecksum(identify, 11));
    BYTE sampling[11] = {0x55, 0x55, 0x1E, 0x04, 0x01, 0, 0, 0x01, 0, 0xAA, 0xAA};
    EXPECT_EQ(0x24, CDeviceLink::FrameChecksum(sampling, 11));
    BYTE record[11] = {0x55, 0x55, 0x16, 0, 0, 0, 0, 0x01, 0, 0xAA, 0xAA};
    EXPECT_EQ(0x17, CDeviceLink::FrameChecksum(record, 11));
}

// The devices are open and the link flag is up, so the silence comes from the link type and not
// from a missing connection.
TEST_F(CommandFrames, SerialLinkSendsNoGuardedFrame)
{
    g_hardwareLinkType = 1001;
    g_amplifierModel = "KVT-31C";
    g_controllerModel = "TPLUX";
    m_link.RequestSamples();
    m_link.SetTankPressure(80);
    m_link.QueryAmplifierStatus();
    m_link.OnOpenValve1();
    m_link.VentTank(1);
    m_link.SendCommand08(1);
    m_link.OnVentTank();
    m_link.FlushAtHighPressure();
    EXPECT_TRUE(m_amp->SentFrames().empty());
    EXPECT_TRUE(m_ctrl->SentFrames().empty());
    // The state flags change only along with a frame that was sent. Setting them earlier would
    // make the program believe in a vent or flush that never reached the tank.
    EXPECT_EQ(0, m_link.m_tankVented) << "a vent not sent is not recorded";
    EXPECT_EQ(0, m_link.m_tankRegulationOff);
}

// Three requests in turn: one held back, one whose write fails and one that succeeds. The first
// two both lower the link flag and count as failures.
TEST_F(CommandFrames, SampleRequestOutcomeMovesTheLinkFlag)
{
    g_perfusionType = "固态";
    g_amplifierModel = "TRAVX";
    WirelessAnorectal();
    g_solidMode = 1;  // Bluetooth settings mode
    m_link.RequestSamples();
    EXPECT_TRUE(m_amp->SentFrames().empty());
    EXPECT_EQ(0, m_link.m_amplifierLinkOk);
    EXPECT_EQ(1, g_sampleRequestFailures);

    // Raised by hand so that the next drop can be put down to the failing write alone.
    m_link.m_amplifierLinkOk = 1;
    g_solidMode = 3;
    m_amp->FailWrites(1);
    m_link.RequestSamples();
    EXPECT_EQ(0, m_link.m_amplifierLinkOk);
    EXPECT_EQ(2, g_sampleRequestFailures);

    // The single injected failure is used up, so this request goes out. The flag stays up and only
    // this request is counted as sent.
    m_link.m_amplifierLinkOk = 1;
    m_link.RequestSamples();
    EXPECT_EQ(1, m_link.m_amplifierLinkOk);
    EXPECT_EQ(1, g_sampleRequestsSent);
}

TEST_F(CommandFrames, ChamberVentIsRepeatedWhileThePressureStaysHigh)
{
    // Nothing in the test lowers the pressure, so the vent step repeats until it gives up: three
    // frames, and still a successful return. At low pressure, as in the frame table, one frame is
    // enough.
    g_chamberPressure = 14.5f;
    EXPECT_TRUE(m_link.SendCalibrationDeviceCommand(3, 1, m_link.m_hCalibrationDevice));
    EXPECT_EQ(3u, m_cal->SentFrames().size());

    m_cal->ClearSentFrames();
    // The first write fails and the repeat succeeds. One recorded frame is expected because the
    // simulated device does not list the failed write.
    m_cal->FailWrites(1);
    g_chamberPressure = 0.0f;
    EXPECT_TRUE(m_link.SendCalibrationDeviceCommand(1, 1, m_link.m_hCalibrationDevice));
    EXPECT_EQ(1u, m_cal->SentFrames().size()) << "a failed write is tried again";
    EXPECT_EQ(1, g_chamberPressurised);
    EXPECT_EQ(0, g_chamberStableTicks);

    // Three failures in a row make the command return false, so no fourth write is attempted.
    m_cal->FailWrites(3);
    EXPECT_FALSE(m_link.SendCalibrationDeviceCommand(2, 1, m_link.m_hCalibrationDevice));
}

// Each refused or failing call adds one text, and the list below gives them in the order of the
// calls.
TEST_F(CommandFrames, RefusalsAndFailureTexts)
{
    // A water amplifier refuses solid commands before anything is written.
    g_perfusionType = "液态";
    g_amplifierModel = "KVT-52C";
    EXPECT_FALSE(m_link.SendSolidCommand(0x1E));
    m_link.OnOpenValve2();
    g_controllerModel = "TPLUX";
    m_ctrl->FailWrites(1);
    m_link.VentTank(1);
    // With the link flag down, closing the valve gives the text about the hardware connection.
    m_link.m_amplifierLinkOk = 0;
    m_link.OnCloseValve1();
    std::vector<CString> expected = {"该配置不支持蓝牙管理", "此系统是单阀控制，无需操作2号阀!", "TPLUX放气失败!",
                                     "请检查硬件连接是否正常？"};
    EXPECT_EQ(expected, ShownMessages());

    // ShownMessages returns the list itself, so clearing it here leaves only the next text to
    // compare.
    ShownMessages().clear();
    g_perfusionType = "固态";
    g_amplifierModel = "KVT-64C";
    // The model is now accepted, so the failure comes from the write and has its own text.
    m_amp->FailWrites(1);
    EXPECT_FALSE(m_link.SendSolidCommand(0x06));
    EXPECT_EQ(std::vector<CString>{"发送蓝牙命令失败，请检查接口"}, ShownMessages());
}

TEST_F(CommandFrames, ZeroCommandStartsZeroingUnlessRefused)
{
    g_tankPressure[1] = 155;
    m_link.OnZero();
    // The tank still stands at 155, yet the second text is about the running examination: the mark
    // is checked before the pressure.
    g_markPlaced = 1;
    m_link.OnZero();
    EXPECT_EQ(0, g_zeroingActive);
    std::vector<CString> expected = {"高压冲水时，不允许调整基线", "正在进行测压检查，不允许置零操作"};
    EXPECT_EQ(expected, ShownMessages());

    g_markPlaced = 0;
    g_tankPressure[1] = 80;
    // Left over from an earlier zeroing. The accepted command has to clear both, or the new run
    // would start with 40 samples already counted.
    g_zeroDone = 1;
    g_zeroSampleCount = 40;
    m_link.OnZero();
    EXPECT_EQ(1, g_zeroingActive);
    EXPECT_EQ(0, g_zeroDone);
    EXPECT_EQ(0, g_zeroSampleCount);
}

TEST_F(CommandFrames, CalibrationDeviceStartsOnTheStudysChamberSide)
{
    g_perfusionType = "固态";
    g_testType = "肛直肠测压";
    // The side for this study type; it must turn up as the 2 in byte 6 of both frames below.
    g_calChamberSideAno = 2;
    // A successful start stores a new handle in the link, so the fixture's own is kept aside and
    // put back at the end for TearDown.
    FT_HANDLE calibration = m_link.m_hCalibrationDevice;
    // The fixture's controllers carry the descriptions CTRL and CAL, and neither is accepted as
    // the calibration device. The start succeeds once a controller with its default description is
    // plugged in.
    EXPECT_FALSE(m_link.StartCalibrationDevice());
    EXPECT_EQ(std::vector<CString>{"校准启动硬件设备失败,请检查硬件TPLUX连接接口"}, ShownMessages());

    auto tplux = SimulatedBus::Plug(SimulatedModel::Controller);
    ASSERT_TRUE(m_link.StartCalibrationDevice());
    // Command 0x00 goes out first, then 0x0B with 0x64 = 100, the same frame as calibration step 1
    // for side 2.
    Frames expected = {{0x55, 0x55, 0x00, 0, 0, 0, 2, 0, 0, 0xAA, 0xAA}, {0x55, 0x55, 0x0B, 0, 0, 0, 2, 0, 0x64, 0xAA, 0xAA}};
    EXPECT_EQ(expected, tplux->SentFrames());
    EXPECT_EQ("TPLUX", g_calibrationDeviceModel);
    EXPECT_EQ(1, m_link.m_calibrationDeviceStarted);
    FT_Close(m_link.m_hCalibrationDevice);
    m_link.m_hCalibrationDevice = calibration;
}

} // namespace
