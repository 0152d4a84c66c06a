/*
 * Plugs simulated devices into SimulatedBus and checks which of them CDeviceDiscovery opens for a
 * study type and solid link type. The results are read from shared globals such as
 * g_amplifierModel and g_hController, and from m_rec, on which the discovery object works. The
 * study globals and the plugged devices have to be in place before OpenDevices or OpenAtStartup
 * walks the bus. Several tests go on to use the opened handle and compare the frames the device
 * recorded through SentFrames. What the user would see is checked through ShownMessages and the
 * port status text.
 */
#include "acquisition/device/DeviceDiscovery.h"
#include "acquisition/device/tests/RecordingTestSupport.h"

namespace {

class DeviceDiscoveryTest : public RecordingTest {
protected:
    void SetUp() override
    {
        RecordingTest::SetUp();
        SimulatedBus::Activate();
        // Set after the base set-up: the reset state in DeviceTestSupport.h names a KVT-31C, which
        // a test could mistake for an amplifier found by the walk.
        g_amplifierModel = "";
        m_rec.m_amplifierLinkOk = 0;
    }

    // Built from the base fixture's m_rec, which is constructed first, so a handle opened here
    // shows up in m_rec.m_hAmplifier.
    CDeviceDiscovery m_discovery{m_rec};
};

// One row of the table: the study and link type, the devices in the order they are plugged, then
// the expected result and model names. An empty model name also means that its handle has to stay
// null.
struct OpenCase {
    const char* perfusion;
    int solidLink;
    std::vector<std::pair<SimulatedModel, std::string>> plugged;
    bool opened;
    const char* amplifier;
    const char* controller;
};

TEST_F(DeviceDiscoveryTest, DeviceTableOpensWhatTheStudyAndLinkTypeAllow)
{
    // The link type decides between the wired solid amplifiers: Solid36 opens with 2 but not with
    // 1, SolidUsb8 with 1 and 3 but not with 2, and Wireless with both 1 and 2. The lower-case
    // "kvt-52c" row expects the description to be compared with regard to case.
    const OpenCase cases[] = {
        {"液态", 0, {{SimulatedModel::Controller, ""}, {SimulatedModel::Water24, ""}}, true, "KVT-52C", "TPLUX"},
        {"液态", 0, {{SimulatedModel::Water24, ""}}, true, "KVT-52C", ""},
        {"液态", 0, {{SimulatedModel::Water8, "KVT-31C"}}, true, "KVT-31C", ""},
        // Only the older amplifier: the walk opens nothing, the fallback opens it.
        {"液态", 0, {{SimulatedModel::Water8, "USB <-> Serial"}}, true, "KVT-31C", ""},
        // A controller alone counts as opened; the fallback finds no amplifier.
        {"液态", 0, {{SimulatedModel::Controller, ""}}, true, "", "TPLUX"},
        {"液态", 0, {{SimulatedModel::Water24, "kvt-52c"}}, false, "", ""},
        {"液态", 0, {{SimulatedModel::Solid36, ""}}, false, "", ""},
        {"固态", 1, {{SimulatedModel::Solid36, ""}}, false, "", ""},
        {"固态", 2, {{SimulatedModel::Solid36, ""}}, true, "KVT-64C", ""},
        {"固态", 2, {{SimulatedModel::SolidUsb8, ""}}, false, "", ""},
        {"固态", 1, {{SimulatedModel::SolidUsb8, ""}}, true, "USB RNX-31C", ""},
        {"固态", 3, {{SimulatedModel::SolidUsb8, ""}}, true, "USB RNX-31C", ""},
        {"固态", 1, {{SimulatedModel::Wireless, ""}}, true, "TRAVX", ""},
        {"固态", 2, {{SimulatedModel::Wireless, ""}}, true, "TRAVX", ""},
        // A controller is not opened for a solid study by the walk.
        {"固态", 2, {{SimulatedModel::Controller, ""}}, false, "", ""},
        {"液态", 0, {}, false, "", ""},
    };
    for (const OpenCase& c : cases) {
        SimulatedBus::Clear();
        SimulatedBus::Activate();
        // The previous row closed its handles but left their old values, so without this reset a
        // row that opens nothing would still see non-null handles.
        for (FT_HANDLE* h : {&m_rec.m_hAmplifier, &g_hController})
            *h = nullptr;
        g_perfusionType = c.perfusion;
        g_solidLinkType = c.solidLink;
        for (const auto& [model, description] : c.plugged)
            SimulatedBus::Plug(model, description, "SN1");
        SCOPED_TRACE(std::string(c.perfusion) + " " + std::to_string(c.solidLink) + " " + c.amplifier);
        EXPECT_EQ(c.opened, m_discovery.OpenDevices());
        // The model names are not reset between rows. The second row expects no controller after
        // the first found a TPLUX, so OpenDevices has to clear the old names itself.
        EXPECT_EQ(CString(c.amplifier), g_amplifierModel);
        EXPECT_EQ(CString(c.controller), g_controllerModel);
        EXPECT_EQ(*c.amplifier != 0, m_rec.m_hAmplifier != nullptr);
        EXPECT_EQ(*c.controller != 0, g_hController != nullptr);
        for (FT_HANDLE* h : {&m_rec.m_hAmplifier, &g_hController})
            if (*h)
                FT_Close(*h);
    }
    // FT_Close takes the handle by value and cannot null it, so the closed handles are cleared
    // here before anything else picks them up.
    m_rec.m_hAmplifier = nullptr;
    g_hController = nullptr;
}

TEST_F(DeviceDiscoveryTest, OpenedSolidAmplifierIsIdentifiedOverItsHandle)
{
    g_perfusionType = "固态";
    g_solidLinkType = 2;
    g_pressureSensorCount = 36;
    // The serial given here has to come back in g_amplifierSerial once OpenAtStartup has opened
    // the device.
    auto device = SimulatedBus::Plug(SimulatedModel::Solid36, "", "S64");
    ASSERT_TRUE(m_discovery.OpenAtStartup());
    EXPECT_EQ(CString("S64"), g_amplifierSerial);
    ASSERT_TRUE(m_rec.SendHardwareIdentify());
    std::vector<std::vector<BYTE>> sent = device->SentFrames();
    ASSERT_FALSE(sent.empty());
    // Eleven bytes framed by 0x55 0x55 and 0xAA 0xAA. Only the first frame sent is compared;
    // others may follow it.
    std::vector<BYTE> expected = {0x55, 0x55, 0xFF, 0x02, 0, 0, 0, 0, 0x01, 0xAA, 0xAA};
    EXPECT_EQ(expected, sent[0]);
}

TEST_F(DeviceDiscoveryTest, ReopenWithTheLinkUpClosesTheHeldHandleFirst)
{
    auto device = SimulatedBus::Plug(SimulatedModel::Water24);
    ASSERT_TRUE(m_discovery.OpenDevices());
    FT_HANDLE first = m_rec.m_hAmplifier;
    // Marks the link as up by hand, the state in which the second OpenDevices has to release the
    // handle it already holds.
    m_rec.m_amplifierLinkOk = 1;
    ASSERT_TRUE(m_discovery.OpenDevices());
    EXPECT_NE(first, m_rec.m_hAmplifier);
    EXPECT_TRUE(device->IsOpen());
    // The device being open does not prove that the old handle was released, so the old handle is
    // queried as well and has to be rejected.
    DWORD waiting = 0;
    EXPECT_NE(FT_OK, FT_GetQueueStatus(first, &waiting));
}

// The wireless receiver and the wired amplifier both listed: the later serves the study and the
// earlier's port is closed, so that the next window can open it; a later device that does not
// open leaves the earlier in place.
TEST_F(DeviceDiscoveryTest, TheLaterOfTwoAmplifiersServesAndTheEarlierIsClosed)
{
    g_perfusionType = "固态";
    g_solidLinkType = 2;
    // The plug order is what makes the wired amplifier the later of the two.
    auto receiver = SimulatedBus::Plug(SimulatedModel::Wireless);
    auto wired = SimulatedBus::Plug(SimulatedModel::Solid36);
    ASSERT_TRUE(m_discovery.OpenDevices());
    EXPECT_EQ(CString("KVT-64C"), g_amplifierModel);
    EXPECT_TRUE(wired->IsOpen());
    EXPECT_FALSE(receiver->IsOpen());
    FT_Close(m_rec.m_hAmplifier);

    // The wired device stays on the bus but refuses to open, so the walk reaches it after the
    // receiver and has to keep the receiver's handle.
    wired->FailOpen(true);
    ASSERT_TRUE(m_discovery.OpenDevices());
    EXPECT_EQ(CString("TRAVX"), g_amplifierModel);
    EXPECT_TRUE(receiver->IsOpen());
    DWORD waiting = 0;
    // A successful query shows that m_hAmplifier still holds the receiver's live handle and was
    // not overwritten by the failed open.
    EXPECT_EQ(FT_OK, FT_GetQueueStatus(m_rec.m_hAmplifier, &waiting));
    FT_Close(m_rec.m_hAmplifier);
    m_rec.m_hAmplifier = nullptr;
}

// With nothing plugged, a water study starts anyway and reports the fault in the status text
// alone, while a solid study gets false and a message box with the same text.
TEST_F(DeviceDiscoveryTest, StartupWithoutDevicesKeepsAWaterStudyAndClosesASolidOne)
{
    ASSERT_TRUE(m_discovery.OpenAtStartup());
    EXPECT_EQ(CString("状态:USB端口工作异常..."), m_rec.m_portStatusText);
    EXPECT_EQ(0, m_rec.m_amplifierLinkOk);
    EXPECT_TRUE(ShownMessages().empty());

    g_perfusionType = "固态";
    EXPECT_FALSE(m_discovery.OpenAtStartup());
    ASSERT_EQ(1u, ShownMessages().size());
    EXPECT_EQ(CString("状态:USB端口工作异常..."), ShownMessages()[0]);

    SimulatedBus::Plug(SimulatedModel::Wireless);
    // Drops the message of the failed start so that the last check sees only what the successful
    // start shows.
    ShownMessages().clear();
    EXPECT_TRUE(m_discovery.OpenAtStartup());
    EXPECT_EQ(CString("状态:USB端口工作正常..."), m_rec.m_portStatusText);
    EXPECT_EQ(1, m_rec.m_amplifierLinkOk);
    EXPECT_TRUE(ShownMessages().empty());
}

// Own-make solid catheters on the wired 36-channel amplifier: the window start reads the
// catheter record, without which no sample converts; a send that fails ends the window.
TEST_F(DeviceDiscoveryTest, StartupReadsTheOwnMakeSolidCatheterRecord)
{
    g_perfusionType = "固态";
    g_testType = "食管测压";
    g_solidLinkType = 2;
    g_solidCatheterMake = 1;
    g_temperatureSensorCount = 1;
    g_pressureSensorCount = g_recordedChannelCount = 36;
    auto device = SimulatedBus::Plug(SimulatedModel::Solid36);
    ASSERT_TRUE(m_discovery.OpenAtStartup());
    EXPECT_EQ("KVT-64C", g_amplifierModel);
    g_catheterRecordReceived = 1;  // from an earlier window
    EXPECT_TRUE(m_rec.IdentifySolidHardware());
    EXPECT_EQ(1, g_catheterRecordReceived);
    EXPECT_TRUE(ShownMessages().empty());
    // The received flag was already 1 before the call, so it cannot show that a request went out.
    // The recorded frames are searched for one whose third byte is 0x16; the size test guards that
    // index.
    bool asked = false;
    for (const auto& frame : device->SentFrames())
        asked |= frame.size() > 2 && frame[2] == 0x16;
    EXPECT_TRUE(asked);

    // Another make needs no record.
    g_solidCatheterMake = 2;
    g_catheterRecordReceived = 0;
    // Forgets the frames of the first identification, so that the empty list below speaks for this
    // call alone.
    device->ClearSentFrames();
    EXPECT_TRUE(m_rec.IdentifySolidHardware());
    EXPECT_TRUE(device->SentFrames().empty());

    g_solidCatheterMake = 1;
    device->FailWrites(2);  // the identification's two frames
    EXPECT_FALSE(m_rec.IdentifySolidHardware());
    // Both writes fail, yet the user gets one message, not one for each frame.
    ASSERT_EQ(1u, ShownMessages().size());
    EXPECT_EQ(CString("固态食管测压TRAVX发送硬件识别KVT-64C命令失败!"), ShownMessages()[0]);
}

// The fallback does not look at the study: with a solid study and link type 2, the device
// described as "USB <-> Serial" is still opened as a KVT-31C.
TEST_F(DeviceDiscoveryTest, StartupFallsBackToTheOlderAmplifierForAnyStudy)
{
    g_perfusionType = "固态";
    g_solidLinkType = 2;
    SimulatedBus::Plug(SimulatedModel::Water8, "USB <-> Serial");
    EXPECT_TRUE(m_discovery.OpenAtStartup());
    EXPECT_EQ(CString("KVT-31C"), g_amplifierModel);
}

TEST_F(DeviceDiscoveryTest, EnumerationFailureOpensNothing)
{
    // A device that would otherwise open is plugged in, so the refusals can come only from the
    // failing enumeration.
    SimulatedBus::Plug(SimulatedModel::Water24);
    SimulatedBus::FailEnumeration(true);
    EXPECT_FALSE(m_discovery.OpenDevices());
    EXPECT_FALSE(m_discovery.OpenCalibrationController());
    // The switch belongs to the bus and not to this fixture, so it is put back by hand.
    SimulatedBus::FailEnumeration(false);
}

TEST_F(DeviceDiscoveryTest, CalibrationOpenersTakeTheirDeviceOnlyForSolidStudies)
{
    SimulatedBus::Plug(SimulatedModel::Wireless, "", "W1");
    SimulatedBus::Plug(SimulatedModel::Controller, "", "C7");
    // The opener returns false but still leaves a model name behind, so a filled
    // g_calibrationDeviceModel is no sign of success; callers have to use the return value.
    EXPECT_FALSE(m_discovery.OpenCalibrationController());  // water study
    EXPECT_EQ(CString("TPLUX"), g_calibrationDeviceModel);  // the last node examined

    g_perfusionType = "固态";
    // The receiver is on the bus, yet the amplifier opener does not take it and leaves the
    // calibration handle null.
    EXPECT_FALSE(m_discovery.OpenCalibrationAmplifier());
    EXPECT_EQ(nullptr, m_rec.m_hCalibrationDevice);
    ASSERT_TRUE(m_discovery.OpenCalibrationController());
    EXPECT_NE(nullptr, m_rec.m_hCalibrationDevice);
    EXPECT_EQ(CString("C7"), m_discovery.m_calibrationSerial);
    EXPECT_TRUE(ShownMessages().empty());
}

TEST_F(DeviceDiscoveryTest, VersionQueryWritesOnlyWithASecondGenerationController)
{
    auto device = SimulatedBus::Plug(SimulatedModel::Water8, "KVT-31C");
    ASSERT_TRUE(m_discovery.OpenDevices());
    m_rec.m_amplifierLinkOk = 1;
    int shown = 0;
    g_controllerGeneration = 1;
    // The callback runs whether or not anything is written, so the version display does not depend
    // on the controller generation.
    m_discovery.OnQueryVersions([&] { ++shown; });
    EXPECT_EQ(1, shown);
    EXPECT_TRUE(device->SentFrames().empty());

    g_controllerGeneration = 2;
    m_discovery.OnQueryVersions([&] { ++shown; });
    EXPECT_EQ(2, shown);
    // Generation 2 sends two eight-byte queries, type 0x17 before type 0x08, and the comparison
    // fixes that order.
    std::vector<std::vector<BYTE>> expected = {{0x55, 0x55, 0x17, 0, 0, 0, 0xAA, 0xAA},
                                               {0x55, 0x55, 0x08, 0, 0, 0, 0xAA, 0xAA}};
    EXPECT_EQ(expected, device->SentFrames());
}

} // namespace
