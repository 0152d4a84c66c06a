/*
 * Drives simulated FTDI devices through the D2XX calls the host program uses, and checks the reply
 * bytes, the error codes and the device's own state against each other. A typical test plugs a
 * device into the SimulatedBus, opens it by description, writes a command frame, moves the
 * platform clock and reads what is waiting. Samples, pressure ramps and the transmitter scan
 * follow that clock, so the order of writing, advancing and reading decides what a reply holds.
 * The bus is shared by the whole process, which is why tests that loop over models or run without
 * the fixture clear or switch it themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/usb/tests/SimulatedUsbTest.h"

namespace {

TEST_F(SimulatedUsb, ListsPluggedDevicesWithDescriptionAndSerial)
{
    // The order of plugging matters: the list entries are checked by index below.
    SimulatedBus::Plug(SimulatedModel::Water24, "", "A1");
    SimulatedBus::Plug(SimulatedModel::Controller, "", "B2");
    DWORD count = 0;
    ASSERT_EQ(FT_OK, FT_CreateDeviceInfoList(&count));
    ASSERT_EQ(2u, count);
    std::vector<FT_DEVICE_LIST_INFO_NODE> list(count);
    ASSERT_EQ(FT_OK, FT_GetDeviceInfoList(list.data(), &count));
    EXPECT_STREQ("KVT-52C", list[0].Description);
    EXPECT_STREQ("A1", list[0].SerialNumber);
    EXPECT_STREQ("TPLUX", list[1].Description);
    EXPECT_EQ(nullptr, list[1].ftHandle);
}

TEST_F(SimulatedUsb, NoDeviceAndEnumerationFaults)
{
    // Starts at a value that cannot be the answer, so the zero below proves that the call wrote
    // it.
    DWORD count = 7;
    ASSERT_EQ(FT_OK, FT_CreateDeviceInfoList(&count));
    EXPECT_EQ(0u, count);
    FT_HANDLE h = nullptr;
    EXPECT_EQ(FT_DEVICE_NOT_FOUND, FT_OpenEx("KVT-52C", FT_OPEN_BY_DESCRIPTION, &h));
    EXPECT_EQ(nullptr, h);

    // With a device plugged in, a zero count can only come from the failing enumeration and not
    // from an empty bus.
    SimulatedBus::Plug(SimulatedModel::Water24);
    SimulatedBus::FailEnumeration(true);
    EXPECT_NE(FT_OK, FT_CreateDeviceInfoList(&count));
    EXPECT_EQ(0u, count);
}

TEST_F(SimulatedUsb, OpensOnceByDescriptionOrSerial)
{
    SimulatedBus::Plug(SimulatedModel::Water8, "", "S8");
    FT_HANDLE a = OpenByDescription("KVT-31C");
    FT_HANDLE b = nullptr;
    // The device is already open under its description, so asking for it by serial number must
    // fail too: the open is exclusive per device, not per search key.
    EXPECT_EQ(FT_DEVICE_NOT_OPENED, FT_OpenEx("S8", FT_OPEN_BY_SERIAL_NUMBER, &b));
    EXPECT_EQ(FT_OK, FT_Close(a));
    EXPECT_EQ(FT_OK, FT_OpenEx("S8", FT_OPEN_BY_SERIAL_NUMBER, &b));
    EXPECT_EQ(FT_OK, FT_SetBaudRate(b, 115200));
    EXPECT_EQ(FT_OK, FT_SetDataCharacteristics(b, FT_BITS_8, FT_STOP_BITS_1, FT_PARITY_NONE));
    EXPECT_EQ(FT_OK, FT_SetTimeouts(b, 500, 1000));
    EXPECT_EQ(FT_OK, FT_Purge(b, FT_PURGE_RX | FT_PURGE_TX));
    EXPECT_EQ(FT_OK, FT_Close(b));
}

TEST_F(SimulatedUsb, UnknownAndClosedHandlesAreRefused)
{
    SimulatedBus::Plug(SimulatedModel::Water24);
    FT_HANDLE h = OpenByDescription("KVT-52C");
    ASSERT_EQ(FT_OK, FT_Close(h));
    BYTE frame[11] = {};
    DWORD n = 0;
    // A handle that was once valid, a null one and one that was never issued must get the same
    // refusal.
    for (FT_HANDLE bad : {h, (FT_HANDLE)nullptr, (FT_HANDLE)0x12345}) {
        EXPECT_EQ(FT_INVALID_HANDLE, FT_Write(bad, frame, 11, &n));
        EXPECT_EQ(FT_INVALID_HANDLE, FT_GetStatus(bad, &n, nullptr, nullptr));
        EXPECT_EQ(FT_INVALID_HANDLE, FT_Read(bad, frame, 11, &n));
        EXPECT_EQ(FT_INVALID_HANDLE, FT_CyclePort(bad));
        EXPECT_EQ(FT_INVALID_HANDLE, FT_Close(bad));
    }
}

TEST_F(SimulatedUsb, WaterAmplifierAnswersSampleRequestsAsTimePasses)
{
    auto device = SimulatedBus::Plug(SimulatedModel::Water8);
    FT_HANDLE h = OpenByDescription("KVT-31C");
    // Nothing is answered, but this request starts the stream. Without it the next request would
    // be the first one and would get only the newest sample instead of both.
    Write(h, {0x55, 0x55, 0x05, 0, 0, 0, 0xAA, 0xAA});
    EXPECT_TRUE(ReadWaiting(h).empty()) << "no sample is complete yet";

    // At 100 ms a sample, 250 ms complete two samples; the half-finished third must not be sent.
    platform::AdvanceClock(250);
    Write(h, {0x55, 0x55, 0x05, 0, 0, 0, 0xAA, 0xAA});
    std::vector<BYTE> f = ReadWaiting(h);
    ASSERT_EQ(73u, f.size());
    EXPECT_EQ(0x05, f[2]);
    // Payload length in bytes: 2 samples * 8 channels * 2 bytes = 32.
    EXPECT_EQ(32, f[6]) << "two device samples of eight channels";
    int raw = f[7] * 256 + f[8];
    // Values travel high byte first, with an offset of 17000 and 107 counts per mmHg: 5 mmHg is
    // 17000 + 535 = 17535.
    EXPECT_EQ(17000 + 107 * device->WaterPressureAt(0, 0), raw);
    EXPECT_EQ(0xAA, f[71]);
    EXPECT_EQ(0xAA, f[72]);
    EXPECT_EQ(2, device->SamplesSent());
    FT_Close(h);
}

// However long the device waited for its first request, the purge or the pause before one, the
// request gets the sample of the moment; requests 50 ms apart get every sample taken between.
TEST_F(SimulatedUsb, ARequestIsAnsweredWithTheSamplesTakenSinceThePreviousOne)
{
    const struct {
        SimulatedModel model;
        std::vector<BYTE> request;
        size_t frameBytes;
    } cases[] = {
        {SimulatedModel::Water8, {0x55, 0x55, 0x05, 0, 0, 0, 0xAA, 0xAA}, 73},
        {SimulatedModel::Water24, {0x55, 0x55, 0x04, 0, 0, 0, 0, 0, 0, 0xAA, 0xAA}, 105},
        {SimulatedModel::Solid36, {0x55, 0x55, 0x04, 0, 0, 0, 0, 0, 0, 0xAA, 0xAA}, 85},
    };
    for (const auto& c : cases) {
        SimulatedBus::Clear();
        SimulatedBus::Activate();
        auto device = SimulatedBus::Plug(c.model);
        SCOPED_TRACE(device->Description());
        FT_HANDLE h = OpenByDescription(device->Description().c_str());
        const long period = device->SamplePeriodMs();
        long sent = 0;
        // Asks after the given pause: the samples answered, and the bytes they came in.
        auto ask = [&](int64_t pauseMs) {
            platform::AdvanceClock(pauseMs);
            Write(h, c.request);
            // Reading here also empties the receive queue, so the next call counts the bytes of
            // its own answer only.
            const size_t bytes = ReadWaiting(h).size();
            const long answered = device->SamplesSent() - sent;
            sent = device->SamplesSent();
            return std::pair{answered, bytes};
        };
        const int64_t waited = 60000;
        // By now 600 samples (water, 100 ms) or 1200 (solid, 50 ms) have passed, yet a single one
        // is sent: a new stream carries no backlog.
        EXPECT_EQ((std::pair{1L, c.frameBytes}), ask(waited)) << "a minute after the opening";
        // Indices count from zero, so after 60000 ms the newest complete sample is 599 at 100 ms
        // and 1199 at 50 ms.
        EXPECT_EQ(waited / period - 1, device->NewestSampleSent());
        long during = 0;
        // At 10 Hz a 50 ms tick completes a sample only every other time, so the sum over the
        // ticks is checked rather than each answer: 20 samples for water, 40 for solid.
        for (int tick = 0; tick < 40; ++tick)
            during += ask(50).first;
        EXPECT_EQ(2000 / period, during);
        EXPECT_EQ((waited + 2000) / period - 1, device->NewestSampleSent());

        // Lets a backlog of three water or six solid samples build up for the purge to drop.
        platform::AdvanceClock(300);
        ASSERT_EQ(FT_OK, FT_Purge(h, FT_PURGE_RX | FT_PURGE_TX));
        // For the solid model 100 ms span two samples; one answer shows that the purge ended the
        // stream and did not merely empty the queue.
        EXPECT_EQ(1, ask(100).first) << "after a purge";
        // Just 50 ms beyond the limit, so the 30 water or 61 solid samples taken meanwhile are
        // skipped except the newest.
        EXPECT_EQ(1, ask(SimulatedDevice::kStreamPauseMs + 50).first) << "after a pause";
        // The previous request began a stream again, so both samples taken since are delivered.
        EXPECT_EQ(2, ask(2 * period).first) << "the stream goes on";
        FT_Close(h);
    }
}

TEST_F(SimulatedUsb, WriteStatusAndUnplugFaults)
{
    auto device = SimulatedBus::Plug(SimulatedModel::Water24);
    FT_HANDLE h = OpenByDescription("KVT-52C");
    BYTE status[11] = {0x55, 0x55, 0x05, 0, 0, 0, 0, 0, 0, 0xAA, 0xAA};
    DWORD n = 0;
    // The injected fault counts calls: exactly one write fails and the next goes through.
    device->FailWrites(1);
    EXPECT_EQ(FT_IO_ERROR, FT_Write(h, status, 11, &n));
    EXPECT_EQ(0u, n);
    EXPECT_EQ(FT_OK, FT_Write(h, status, 11, &n));
    device->FailStatus(1);
    EXPECT_EQ(FT_IO_ERROR, FT_GetStatus(h, &n, nullptr, nullptr));
    EXPECT_EQ(FT_OK, FT_GetStatus(h, &n, nullptr, nullptr));
    // One reply of 11 bytes waits. Had the failed write reached the device there would be 22, and
    // had the failed status call lost data there would be none.
    EXPECT_EQ(11u, n);

    SimulatedBus::Unplug(device);
    // An unplugged device's handle is still known, so the error is FT_IO_ERROR, not the
    // FT_INVALID_HANDLE of a closed one.
    EXPECT_EQ(FT_IO_ERROR, FT_Write(h, status, 11, &n));
    EXPECT_EQ(FT_IO_ERROR, FT_GetStatus(h, &n, nullptr, nullptr));
    EXPECT_EQ(FT_IO_ERROR, FT_CyclePort(h));
    DWORD count = 9;
    FT_CreateDeviceInfoList(&count);
    EXPECT_EQ(0u, count);

    SimulatedBus::Replug(device);
    EXPECT_EQ(FT_IO_ERROR, FT_Write(h, status, 11, &n)) << "the old handle stays dead";
    FT_HANDLE again = OpenByDescription("KVT-52C");
    EXPECT_EQ(FT_OK, FT_Write(again, status, 11, &n));
    // Repeated now that the device is open again: the stale handle must not reach it through the
    // new open. The device's generation counter exists to tell the two apart.
    EXPECT_EQ(FT_IO_ERROR, FT_Write(h, status, 11, &n));
    FT_Close(h);
    EXPECT_EQ(FT_OK, FT_Write(again, status, 11, &n)) << "closing the stale handle leaves the new open alone";
    FT_Close(again);
}

TEST_F(SimulatedUsb, SplitReadsGarbageAndBadTrailers)
{
    auto device = SimulatedBus::Plug(SimulatedModel::Water24);
    FT_HANDLE h = OpenByDescription("KVT-52C");
    // These unasked bytes queue ahead of the reply, and the lone 0x55 among them looks like the
    // start of a header.
    device->InjectBytes({0x13, 0x55, 0x00});
    device->CorruptTrailers(1);
    device->SplitReads(5);
    Write(h, {0x55, 0x55, 0x05, 0, 0, 0, 0, 0, 0, 0xAA, 0xAA});
    std::vector<BYTE> all;
    // The 3 stray bytes and the 11-byte reply make 14, which arrive as 5 + 5 + 4 because each
    // status call reveals at most five more.
    for (int poll = 0; poll < 3; ++poll) {
        std::vector<BYTE> part = ReadWaiting(h);
        EXPECT_LE(part.size(), 5u);
        all.insert(all.end(), part.begin(), part.end());
    }
    ASSERT_EQ(14u, all.size());
    EXPECT_EQ(0x13, all[0]);
    // The frame starts at index 3, so its type byte (offset 2) is at 5 and its two trailer bytes
    // (offsets 9 and 10) are at 12 and 13.
    EXPECT_EQ(0x05, all[5]);
    EXPECT_EQ(0xAA, all[12]);
    EXPECT_NE(0xAA, all[13]) << "the corrupted trailer";
    FT_Close(h);
}

TEST_F(SimulatedUsb, ControllerRampsHoldsAndVents)
{
    auto device = SimulatedBus::Plug(SimulatedModel::Controller);
    FT_HANDLE h = OpenByDescription("TPLUX");
    Write(h, {0x55, 0x55, 0x01, 0, 0, 0, 0, 0, 80, 0xAA, 0xAA});
    ReadWaiting(h);
    // The pump adds 20 kPa/s, so 80 kPa take four seconds: one second is too short, and the ten in
    // all leave a margin.
    platform::AdvanceClock(1000);
    EXPECT_LT(device->TankPressure(), 80) << "ramps, does not jump";
    platform::AdvanceClock(9000);
    Write(h, {0x55, 0x55, 0x05, 0, 0, 0, 0, 0, 0, 0xAA, 0xAA});
    std::vector<BYTE> f = ReadWaiting(h);
    ASSERT_EQ(11u, f.size());
    EXPECT_EQ(80, f[3] * 256 + f[4]);

    // Chamber to 15.0 kPa: held within 0.2 kPa once reached.
    Write(h, {0x55, 0x55, 0x0B, 0, 0, 0, 1, 0, 0x96, 0xAA, 0xAA});
    // The command carries tenths of a kPa: 0x96 is 150, that is 15.0 kPa.
    platform::AdvanceClock(3000);
    for (int i = 0; i < 20; ++i) {
        platform::AdvanceClock(50);
        EXPECT_NEAR(15.0, device->ChamberPressure(), 0.2);
    }
    // The 1 in the seventh byte addresses the chamber. The same command with 0 there vents the
    // tank and the reservoir, as the next test does.
    Write(h, {0x55, 0x55, 0x0A, 0, 0, 0, 1, 0, 0, 0xAA, 0xAA});
    platform::AdvanceClock(100);
    // The limit lies well outside the 0.2 kPa band of the holding, so only a real release of
    // pressure passes.
    EXPECT_LT(device->ChamberPressure(), 14.5);
    platform::AdvanceClock(1000);
    // Discards earlier replies, so that the frame read next is the answer to the chamber query
    // alone.
    ReadWaiting(h);
    Write(h, {0x55, 0x55, 0x0C, 0, 0, 0, 1, 0, 0, 0xAA, 0xAA});
    f = ReadWaiting(h);
    ASSERT_EQ(11u, f.size());
    EXPECT_EQ(12, f[2]);
    EXPECT_EQ(0, f[7] * 256 + f[8]);
    FT_Close(h);
}

// The vent frame opens the tank's and the reservoir's vent valves, as the venting check of the
// performance test expects (reservoir below 10 kPa); the next pressure command refills both.
TEST_F(SimulatedUsb, VentFrameEmptiesTankAndReservoirUntilTheNextPressure)
{
    for (SimulatedModel model : {SimulatedModel::Controller, SimulatedModel::Water24}) {
        SimulatedBus::Clear();
        SimulatedBus::Activate();
        SimulatedBus::Plug(model);
        FT_HANDLE h = OpenByDescription(model == SimulatedModel::Controller ? "TPLUX" : "KVT-52C");
        // Returns tank and reservoir pressure in kPa. Old replies are drained first, and a reply
        // of the wrong size yields a pair of zeros so that the indexing never runs past its end.
        auto status = [&] {
            ReadWaiting(h);
            Write(h, {0x55, 0x55, 0x05, 0, 0, 0, 0, 0, 0, 0xAA, 0xAA});
            std::vector<BYTE> f = ReadWaiting(h);
            EXPECT_EQ(11u, f.size());
            return f.size() == 11 ? std::pair<int, int>(f[3] * 256 + f[4], f[5] * 256 + f[6]) : std::pair<int, int>();
        };
        Write(h, {0x55, 0x55, 0x01, 0, 0, 0, 0, 0, 80, 0xAA, 0xAA});
        platform::AdvanceClock(10000);
        EXPECT_GE(status().second, 100) << "the reservoir is charged";
        Write(h, {0x55, 0x55, 0x0A, 0, 0, 0, 0, 0, 0, 0xAA, 0xAA});
        // The tank falls at 60 kPa/s and is empty after about 1.3 s; the reservoir falls from at
        // most 180 kPa at 15 kPa/s and needs up to 12 s.
        platform::AdvanceClock(30000);
        const auto vented = status();
        EXPECT_EQ(0, vented.first);
        EXPECT_LT(vented.second, 10);
        // With its valve closed the reservoir would pass 100 kPa well within this minute, so a low
        // reading proves that the vent stays open.
        platform::AdvanceClock(60000);
        EXPECT_LT(status().second, 10) << "stays empty while vented";
        Write(h, {0x55, 0x55, 0x01, 0, 0, 0, 0, 0, 80, 0xAA, 0xAA});
        // The reservoir gains nothing while the tank rises for 4 s, then 10 kPa/s up to 120 kPa,
        // so it passes 100 kPa after about 14 s.
        platform::AdvanceClock(60000);
        EXPECT_GE(status().second, 100) << "refilled";
        FT_Close(h);
    }
}

// A device this user may not open (no udev rule) is not listed and cannot be opened; the
// enumeration says so, so the program can tell it from a missing one.
TEST_F(SimulatedUsb, ADeviceRefusingAccessIsReportedByTheEnumeration)
{
    auto amplifier = SimulatedBus::Plug(SimulatedModel::Water24);
    SimulatedBus::Plug(SimulatedModel::Controller);
    DWORD count = 0;
    ASSERT_EQ(FT_OK, FT_CreateDeviceInfoList(&count));
    EXPECT_EQ(2u, count);
    EXPECT_FALSE(FT_AccessRefused());
    amplifier->RefuseAccess(true);
    ASSERT_EQ(FT_OK, FT_CreateDeviceInfoList(&count));
    EXPECT_EQ(1u, count);
    EXPECT_TRUE(FT_AccessRefused());
    FT_HANDLE h = nullptr;
    // The code differs from the FT_DEVICE_NOT_FOUND that an absent device gives.
    EXPECT_EQ(FT_DEVICE_NOT_OPENED, FT_OpenEx("KVT-52C", FT_OPEN_BY_DESCRIPTION, &h));
    amplifier->RefuseAccess(false);
    ASSERT_EQ(FT_OK, FT_CreateDeviceInfoList(&count));
    EXPECT_FALSE(FT_AccessRefused());
    h = OpenByDescription("KVT-52C");
    FT_Close(h);
}

TEST_F(SimulatedUsb, SolidAmplifierSendsItsCatheterRecord)
{
    SimulatedBus::Plug(SimulatedModel::SolidUsb8);
    FT_HANDLE h = OpenByDescription("USB RNX-31C");
    Write(h, {0x55, 0x55, 0x16, 0, 0, 0, 0, 0x01, 0x17, 0xAA, 0xAA});
    std::vector<BYTE> f = ReadWaiting(h);
    ASSERT_EQ(7u * 8 + 17 + 8, f.size());
    EXPECT_EQ(0x16, f[2]);
    // The length field counts the payload, 7 * 8 + 17 = 73; the other 8 of the 81 bytes frame it.
    EXPECT_EQ(73, f[3] * 256 + f[4]);
    EXPECT_EQ(8, f[5]);
    FT_Close(h);
}

TEST_F(SimulatedUsb, WirelessReceiverReportsTheTransmittersAfterItsScan)
{
    SimulatedBus::Plug(SimulatedModel::Wireless);
    FT_HANDLE h = OpenByDescription("TRAVX");
    Write(h, {0x55, 0x55, 0x06, 0, 0, 0, 0, 0x01, 0x07, 0xAA, 0xAA});
    // The scan takes 5000 ms of platform time; the two steps of 4900 and 100 ms stop just before
    // its end and exactly on it.
    platform::AdvanceClock(4900);
    EXPECT_TRUE(ReadWaiting(h).empty()) << "still scanning";
    platform::AdvanceClock(100);
    std::vector<BYTE> f = ReadWaiting(h);
    ASSERT_EQ(17u, f.size());
    EXPECT_EQ(0x06, f[2]);
    // Number of transmitters found; their names follow as five characters each, without a
    // separator.
    EXPECT_EQ(2, f[3]);
    EXPECT_EQ(std::string("QV001QV002"), std::string(f.begin() + 4, f.begin() + 14));
    EXPECT_TRUE(ReadWaiting(h).empty()) << "reported once";
    FT_Close(h);
}

// Identified for the standard solid frames (mode 2) the receiver answers the sampling-mode command
// as the wired amplifier does; in the wireless configuration (mode 1) with its link, mode and
// battery, which it also reports on the identification's follow-up.
TEST_F(SimulatedUsb, WirelessReceiverSpeaksTheFramesOfItsConfiguration)
{
    SimulatedBus::Plug(SimulatedModel::Wireless);
    FT_HANDLE h = OpenByDescription("TRAVX");
    const std::vector<BYTE> sampling = {0x55, 0x55, 0x1E, 0x04, 0x01, 0, 0, 0x01, 0x24, 0xAA, 0xAA};
    // Pairs of identification mode and the number of 11-byte frames expected for the sampling-mode
    // command. Both modes run on one open handle, so the second identification must replace the
    // first.
    for (auto [mode, frames] : {std::pair{2, 1u}, std::pair{1, 4u}}) {
        // The ninth byte is the low byte of the sum of the six before it: 0xFF + 2 = 0x101 gives
        // 1, and 0xFF + 1 = 0x100 gives 0.
        Write(h, {0x55, 0x55, 0xFF, (BYTE)mode, 0, 0, 0, 0, (BYTE)(mode == 1 ? 0 : 1), 0xAA, 0xAA});
        // Drops whatever the identification itself answered, so that the follow-up's reply is
        // measured alone.
        ReadWaiting(h);
        Write(h, {0x55, 0x55, 0x00, 0, 0, 0, 0, 0, 0, 0xAA, 0xAA});
        EXPECT_EQ(mode == 1 ? 44u : 0u, ReadWaiting(h).size()) << mode;
        Write(h, sampling);
        const std::vector<BYTE> f = ReadWaiting(h);
        ASSERT_EQ(11 * frames, f.size()) << mode;
        EXPECT_EQ(0x00, f[2]) << "the status frame first";
    }
    FT_Close(h);
}

TEST_F(SimulatedUsb, OneThreadWritesWhileAnotherReads)
{
    SimulatedBus::Plug(SimulatedModel::Water24);
    FT_HANDLE h = OpenByDescription("KVT-52C");
    const int frames = 2000;
    std::thread writer([h] {
        BYTE status[11] = {0x55, 0x55, 0x05, 0, 0, 0, 0, 0, 0, 0xAA, 0xAA};
        DWORD n = 0;
        for (int i = 0; i < frames; ++i)
            ASSERT_EQ(FT_OK, FT_Write(h, status, 11, &n));
    });
    std::vector<BYTE> all;
    // The poll limit turns lost bytes into a failed size check instead of an endless loop.
    for (int polls = 0; all.size() < frames * 11u && polls < 1000000; ++polls) {
        std::vector<BYTE> part = ReadWaiting(h);
        all.insert(all.end(), part.begin(), part.end());
    }
    // Must come before the assertions: a fatal one returns from the test, and destroying a thread
    // that is still joinable ends the process.
    writer.join();
    ASSERT_EQ(frames * 11u, all.size());
    // Checks header, type and trailer at each 11-byte boundary; replies torn or mixed between the
    // threads would shift these positions even with the total size right.
    for (size_t i = 0; i < all.size(); i += 11)
        ASSERT_TRUE(all[i] == 0x55 && all[i + 2] == 0x05 && all[i + 10] == 0xAA) << i;
    FT_Close(h);
}

TEST(RealUsb, WithoutDevicesNothingOpens)
{
    // Switches the simulation off, so the calls below go to the real D2XX side.
    SimulatedBus::Activate(false);
    DWORD count = 99;
    FT_STATUS status = FT_CreateDeviceInfoList(&count);
    // A failing enumeration is accepted too; the count is meaningful only when the call succeeds.
    if (status == FT_OK) {
        EXPECT_EQ(0u, count) << "no FTDI device on a test machine";
    }
    FT_HANDLE h = nullptr;
    EXPECT_NE(FT_OK, FT_OpenEx("KVT-52C", FT_OPEN_BY_DESCRIPTION, &h));
    EXPECT_EQ(nullptr, h);
}

} // namespace

TEST(SimulatedDemonstration, PlugsOneSetOfTheSecondGenerationOnceWithItsCathetersOutside)
{
    SimulatedBus::Clear();
    SimulatedBus::PlugDemonstrationDevices();
    // The second call must add nothing, which the exact list of three descriptions below verifies.
    SimulatedBus::PlugDemonstrationDevices();
    std::vector<std::string> descriptions;
    for (const auto& device : SimulatedBus::Devices()) {
        descriptions.push_back(device->Description());
        EXPECT_FALSE(device->CatheterInserted()) << device->Description();
    }
    EXPECT_EQ(descriptions, (std::vector<std::string>{"KVT-52C", "TRAVX", "TPLUX"}));
    // No fixture cleans up here, so the devices are removed by hand before later tests use the
    // shared bus.
    SimulatedBus::Clear();
    SimulatedBus::Activate(false);
}
