// The demonstration catheter on the simulated devices: the patient's swallows and rests, the
// water column of a raised catheter, the catheter outside the patient until it is inserted, the
// calibration chamber and the sensor faults.
#include <cmath>

#include "platform/base/MessageHook.h"
#include "platform/usb/SimulatedChamber.h"
#include "platform/usb/SimulatedPatient.h"
#include "platform/usb/SimulatedPhysiology.h"
#include "platform/usb/SimulatedTechnician.h"
#include "platform/usb/tests/SimulatedUsbTest.h"

namespace {

const char kHighPrompt[] = "请把导管放在高位(50cm)或高压状态,并保持5秒钟。";

// Whether every sensor of the patient stays at rest from `from` to `to` seconds.
bool Still(SimulatedPatient& patient, int channels, double from, double to)
{
    for (long i = std::lround(from * 20); i < std::lround(to * 20); ++i)
        for (int k = 0; k < channels; ++k)
            if (std::fabs(patient.Pressure(k, channels, i / 20.0) - SimulatedPhysiology::InCycle(k, channels, -1)) > 0.5)
                return false;
    return true;
}

// Whether the patient gives the fixed schedule's pressures from `from` to `to` seconds.
bool AsScheduled(SimulatedPatient& patient, int channels, double from, double to)
{
    for (long i = std::lround(from * 20); i < std::lround(to * 20); ++i)
        for (int k = 0; k < channels; ++k)
            if (patient.Pressure(k, channels, i / 20.0) != SimulatedPhysiology::Pressure(k, channels, i / 20.0))
                return false;
    return true;
}

TEST(SimulatedPatient, SwallowsOnTheFixedScheduleUnlessAskedToRest)
{
    for (int channels : {8, 24, 36}) {
        SimulatedPatient patient;
        EXPECT_TRUE(AsScheduled(patient, channels, 0.0, 400.0)) << channels;
        EXPECT_TRUE(Still(patient, channels, 0.0, 25.0)) << "the first swallow at 30 s";
        EXPECT_FALSE(Still(patient, channels, 25.0, 35.0));
    }
}

TEST(SimulatedPatient, ARestPostponesTheNextSwallowAndLetsOneUnderWayEnd)
{
    const double rest = SimulatedPatient::kRestSeconds;
    // Before the first swallow shows: it waits until the rest is over.
    SimulatedPatient early;
    early.Rest(10.0);
    EXPECT_TRUE(Still(early, 24, 0.0, 10.0 + rest));
    EXPECT_FALSE(Still(early, 24, 10.0 + rest, 10.0 + rest + 10.0));
    // During a swallow: it goes on as it was, and the next one waits for the rest's end.
    SimulatedPatient during;
    during.Rest(31.0);
    EXPECT_TRUE(AsScheduled(during, 24, 0.0, 51.0));
    EXPECT_TRUE(Still(during, 24, 45.0, 31.0 + rest));
    EXPECT_FALSE(Still(during, 24, 31.0 + rest, 31.0 + rest + 10.0));
    // Asked again and again, the patient stays still until the last request's rest is over.
    SimulatedPatient repeated;
    for (double t = 5.0; t < 100.0; t += 20.0)
        repeated.Rest(t);
    EXPECT_TRUE(Still(repeated, 36, 0.0, 85.0 + rest));
}

// The water amplifier's raw words of every channel, sample after sample, since the last request.
// The bytes a device answers the request with.
std::vector<BYTE> Ask(FT_HANDLE h, std::vector<BYTE> request)
{
    DWORD count = 0, tx = 0, events = 0;
    FT_Write(h, request.data(), (DWORD)request.size(), &count);
    FT_GetStatus(h, &count, &tx, &events);
    std::vector<BYTE> bytes(count);
    FT_Read(h, bytes.data(), count, &count);
    bytes.resize(count);
    return bytes;
}

std::vector<std::vector<int>> WaterSamples(FT_HANDLE h)
{
    const std::vector<BYTE> bytes = Ask(h, {0x55, 0x55, 0x05, 0, 0, 0, 0xAA, 0xAA});
    std::vector<std::vector<int>> samples;
    for (size_t f = 0; f + 73 <= bytes.size(); f += 73)
        for (int s = 0; s < bytes[f + 6] / 16; ++s) {
            std::vector<int> words;
            for (int k = 0; k < 8; ++k)
                words.push_back(bytes[f + 7 + 2 * (8 * s + k)] * 256 + bytes[f + 8 + 2 * (8 * s + k)]);
            samples.push_back(words);
        }
    return samples;
}

// mmHg of the newest sample of each channel above the patient's own pressure.
std::vector<double> AbovePatient(SimulatedDevice& device, FT_HANDLE h)
{
    const std::vector<std::vector<int>> samples = WaterSamples(h);
    std::vector<double> above;
    if (samples.empty())
        return above;
    const long newest = device.NewestSampleSent();
    for (int k = 0; k < 8; ++k)
        above.push_back((samples.back()[k] - 17000) / 107.0 - device.WaterPressureAt(k, newest));
    return above;
}

TEST_F(SimulatedUsb, TheTechnicianHoldsAWaterCatheterHighWhileTheHighPositionIsAskedFor)
{
    auto device = SimulatedBus::Plug(SimulatedModel::Water8);
    FT_HANDLE h = OpenByDescription("KVT-31C");
    platform::AdvanceClock(1000);
    EXPECT_NEAR(0.0, AbovePatient(*device, h)[0], 0.01);

    // Raised while the box asks, before it is answered; cancelled, lowered.
    SimulatedTechnician::Read(kHighPrompt, platform::kBoxShown);
    platform::AdvanceClock(1000);
    for (double mmHg : AbovePatient(*device, h))
        EXPECT_NEAR(SimulatedTechnician::kWaterColumnMmHg, mmHg, 0.01);
    SimulatedTechnician::Read(kHighPrompt, 2);
    platform::AdvanceClock(1000);
    EXPECT_NEAR(0.0, AbovePatient(*device, h)[0], 0.01) << "cancelled";

    SimulatedTechnician::Read(kHighPrompt, platform::kBoxShown);
    SimulatedTechnician::Read(kHighPrompt, 1);
    platform::AdvanceClock(1000);
    const std::vector<double> raised = AbovePatient(*device, h);
    for (double mmHg : raised)
        EXPECT_NEAR(SimulatedTechnician::kWaterColumnMmHg, mmHg, 0.01);
    platform::AdvanceClock(1000);
    EXPECT_NEAR(SimulatedTechnician::kWaterColumnMmHg, AbovePatient(*device, h)[7], 0.01) << "held";

    // The next box, the result, lowers it again as soon as it shows.
    SimulatedTechnician::Read("系统校准成功！", platform::kBoxShown);
    platform::AdvanceClock(1000);
    EXPECT_NEAR(0.0, AbovePatient(*device, h)[0], 0.01);
    SimulatedTechnician::Read("系统校准成功！", 1);
    FT_Close(h);
}

TEST_F(SimulatedUsb, ZeroingAndCalibrationBoxesKeepThePatientStill)
{
    auto device = SimulatedBus::Plug(SimulatedModel::Water8);
    FT_HANDLE h = OpenByDescription("KVT-31C");
    const int pharynx = 7;
    // The swallow at 30 s shows at the pharynx (10 Hz device samples); a box of another kind
    // changes nothing.
    platform::AdvanceClock(20000);
    SimulatedTechnician::Read("数据保存成功", 1);
    EXPECT_GT(device->WaterPressureAt(pharynx, 302), 50);
    for (const char* text : {"基线调整完毕", "第3通道压力不稳定，建议进行置零操作！", "确定要进行压力校准?将要恢复导管出厂状态",
                             "请把导管放在低位状态,并保持5秒钟"}) {
        SimulatedBus::Clear();
        SimulatedBus::Activate();
        device = SimulatedBus::Plug(SimulatedModel::Water8);
        h = OpenByDescription("KVT-31C");
        platform::AdvanceClock(20000);
        SimulatedTechnician::Read(text, 1);
        EXPECT_EQ(0, device->WaterPressureAt(pharynx, 302)) << text;
        EXPECT_GT(device->WaterPressureAt(pharynx, 552), 50) << text << ": it swallows again 30 s later";
    }
    FT_Close(h);
}

// Pressures of the 8-channel solid amplifier (the other make's encoding: mmHg = (raw - 32768) *
// 0.074) of the samples since the last request.
std::vector<std::vector<double>> SolidSamples(FT_HANDLE h)
{
    const std::vector<BYTE> bytes = Ask(h, {0x55, 0x55, 0x04, 0, 0, 0, 0, 0, 0x04, 0xAA, 0xAA});
    std::vector<std::vector<double>> samples;
    for (size_t f = 0; f + 23 <= bytes.size(); ++f) {
        if (bytes[f] != 0x55 || bytes[f + 1] != 0x55 || bytes[f + 2] != 0x04 || bytes[f + 3] != 16)
            continue;
        std::vector<double> mmHg;
        for (int k = 0; k < 8; ++k)
            mmHg.push_back((bytes[f + 4 + 2 * k] * 256 + bytes[f + 5 + 2 * k] - 32768) * 0.074);
        samples.push_back(mmHg);
        f += 22;
    }
    return samples;
}

TEST_F(SimulatedUsb, ASolidCatheterReadsTheChamberFromItsFirstPressureUntilVentedAndEmpty)
{
    auto device = SimulatedBus::Plug(SimulatedModel::SolidUsb8);
    device->UseOtherMakeEncoding(true);
    FT_HANDLE h = OpenByDescription("USB RNX-31C");
    platform::AdvanceClock(1000);
    const int sphincter = 5;  // at rest 60 mmHg, in the upper sphincter of the patient
    EXPECT_NEAR(60.0, SolidSamples(h).back()[sphincter], 1.0);

    for (auto [tenths, mmHg] : {std::pair{100, 75.0}, std::pair{150, 112.5}}) {
        Write(h, {0x55, 0x55, 0x0B, 0, 0, 0, 0, (BYTE)(tenths >> 8), (BYTE)tenths, 0xAA, 0xAA});
        platform::AdvanceClock(3000);
        const std::vector<double> newest = SolidSamples(h).back();
        for (double v : newest)
            EXPECT_NEAR(mmHg, v, 1.5) << tenths;
    }
    Write(h, {0x55, 0x55, 0x0A, 0, 0, 0, 0, 0, 0, 0xAA, 0xAA});
    platform::AdvanceClock(100);
    EXPECT_GT(SolidSamples(h).back()[0], 50.0) << "still in the emptying chamber";
    platform::AdvanceClock(3000);
    const std::vector<double> patient = SolidSamples(h).back();
    EXPECT_NEAR(60.0, patient[sphincter], 1.0) << "back in the patient";
    EXPECT_NEAR(SimulatedPhysiology::kGastric, patient[0], 1.0);
    FT_Close(h);
}

// The newest raw word of every channel of the 8-channel water amplifier.
std::vector<int> NewestWords(FT_HANDLE h)
{
    const std::vector<std::vector<int>> samples = WaterSamples(h);
    return samples.empty() ? std::vector<int>() : samples.back();
}

TEST_F(SimulatedUsb, ADemonstrationCatheterReadsTheAirUntilItsDepthIsConfirmed)
{
    auto device = SimulatedBus::Plug(SimulatedModel::Water8);
    device->LeaveCatheterOutsideAtOpen();
    FT_HANDLE h = OpenByDescription("KVT-31C");
    const std::vector<int> air(8, 17000);
    for (auto [caption, result] : {std::pair{"", 1}, std::pair{"导管位置设置", 2}, std::pair{"导管深度", 1}}) {
        SimulatedTechnician::ReadDialog(caption, result);
        platform::AdvanceClock(1000);
        EXPECT_EQ(air, NewestWords(h)) << caption << " " << result;
    }
    SimulatedTechnician::ReadDialog("导管位置设置", 1);
    EXPECT_TRUE(device->CatheterInserted());
    platform::AdvanceClock(1000);
    for (double mmHg : AbovePatient(*device, h))
        EXPECT_NEAR(0.0, mmHg, 0.01) << "in the patient";
    // The next examination's catheter lies outside again.
    FT_Close(h);
    h = OpenByDescription("KVT-31C");
    platform::AdvanceClock(1000);
    EXPECT_EQ(air, NewestWords(h));
    FT_Close(h);

    // A solid catheter outside reads the chamber, which holds the air when vented.
    auto solid = SimulatedBus::Plug(SimulatedModel::SolidUsb8);
    solid->UseOtherMakeEncoding(true);
    solid->LeaveCatheterOutsideAtOpen();
    h = OpenByDescription("USB RNX-31C");
    platform::AdvanceClock(1000);
    const int sphincter = 5;
    EXPECT_NEAR(0.0, SolidSamples(h).back()[sphincter], 1.0);
    Write(h, {0x55, 0x55, 0x0B, 0, 0, 0, 0, 0, 100, 0xAA, 0xAA});
    platform::AdvanceClock(3000);
    EXPECT_NEAR(75.0, SolidSamples(h).back()[sphincter], 1.5);
    Write(h, {0x55, 0x55, 0x0A, 0, 0, 0, 0, 0, 0, 0xAA, 0xAA});
    platform::AdvanceClock(3000);
    EXPECT_NEAR(0.0, SolidSamples(h).back()[sphincter], 1.0);
    SimulatedTechnician::ReadDialog("导管位置设置", 1);
    platform::AdvanceClock(1000);
    EXPECT_NEAR(60.0, SolidSamples(h).back()[sphincter], 1.0);
    FT_Close(h);
}

TEST_F(SimulatedUsb, SensorFaultsAndAStalledChamber)
{
    auto water = SimulatedBus::Plug(SimulatedModel::Water8);
    water->SetSensorFaults("drift,weak");
    FT_HANDLE h = OpenByDescription("KVT-31C");
    platform::AdvanceClock(10000);
    std::vector<double> above = AbovePatient(*water, h);
    EXPECT_NEAR(20.0, above[SimulatedDevice::kDriftingChannel], 0.2) << "2 mmHg a second";
    EXPECT_NEAR(0.0, above[0], 0.01);
    SimulatedTechnician::Read(kHighPrompt, 1);
    platform::AdvanceClock(1000);
    above = AbovePatient(*water, h);
    EXPECT_NEAR(SimulatedTechnician::kWaterColumnMmHg / 2, above[SimulatedDevice::kWeakChannel], 0.01);
    EXPECT_NEAR(SimulatedTechnician::kWaterColumnMmHg, above[0], 0.01);
    SimulatedTechnician::Read("系统校准成功！", 1);
    FT_Close(h);

    auto solid = SimulatedBus::Plug(SimulatedModel::SolidUsb8);
    solid->UseOtherMakeEncoding(true);
    solid->SetSensorFaults("weak");
    SimulatedChamber::Bench().SetStalled(true);
    h = OpenByDescription("USB RNX-31C");
    Write(h, {0x55, 0x55, 0x0B, 0, 0, 0, 0, 0, 100, 0xAA, 0xAA});
    platform::AdvanceClock(3000);
    Write(h, {0x55, 0x55, 0x0B, 0, 0, 0, 0, 0, 150, 0xAA, 0xAA});
    platform::AdvanceClock(3000);
    EXPECT_NEAR(10.0, solid->ChamberPressure(), 0.2) << "the stalled chamber keeps its first pressure";
    const std::vector<double> chamber = SolidSamples(h).back();
    EXPECT_NEAR(75.0, chamber[0], 1.5);
    EXPECT_NEAR(37.5, chamber[SimulatedDevice::kWeakChannel], 1.5);
    FT_Close(h);
}

} // namespace
