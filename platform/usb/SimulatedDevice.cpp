/*
 * Plays the amplifiers, the solid receiver and the controller at the byte level. Write cuts the
 * host's bytes into frames, HandleFrame picks the answering method for the model, and the replies
 * go through Emit into m_rx, from which Status and Read serve the host. There is no thread: the
 * tank catches up when a call comes in, and samples are made when the host asks for them, from the
 * time since Open. m_lock guards the state; helpers such as Emit, Patient, SolidRaw and the Answer
 * methods take no lock and rely on the caller's.
 */
#include "platform/usb/SimulatedDevice.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Clock.h"
#include "platform/usb/SimulatedChamber.h"
#include "platform/usb/SimulatedPhysiology.h"

namespace {

const BYTE kSync = 0x55;
const BYTE kTrailer = 0xAA;

// Catheter-record constants of the simulated solid catheters.
const WORD kBaselineWord = 200;      // pressure baseline per sensor
const WORD kLinearityWord = 42494;   // (42494 - 32768) / 10000 = 0.9726
const WORD kTempCoefWord = 42768;    // (42768 - 32768) / 1000 - 10 = 0.0
// The value that kLinearityWord encodes: SolidRaw scales the samples with it, so the two have to
// change together.
const double kSensitivity = 0.9726;
const double kGain = 1.1;            // the host's gain for a catheter without a table value
const double kMmHgPerKPa = 7.50062;
const int64_t kMacSearchMs = 5000;    // the receiver scans this long for transmitters
const double kDriftPerSecond = 2.0;  // mmHg

// High byte first, limited to 16 bits: 17107 becomes 0x42 0xD3, and 70000 becomes 0xFF 0xFF.
void PutWord(std::vector<BYTE>& f, int value)
{
    value = std::clamp(value, 0, 0xFFFF);
    f.push_back((BYTE)(value >> 8));
    f.push_back((BYTE)(value & 0xFF));
}

} // namespace

SimulatedDevice::SimulatedDevice(SimulatedModel model, const std::string& description, const std::string& serial)
    : m_model(model), m_description(description), m_serial(serial)
{
}

int SimulatedDevice::Channels() const
{
    switch (m_model) {
    case SimulatedModel::Water8:
    case SimulatedModel::SolidUsb8:
        return 8;
    case SimulatedModel::Water24:
        return 24;
    case SimulatedModel::Solid36:
        return 36;
    // The wireless model sends 8 or 36 channels according to the mode that command 0xFF sets.
    case SimulatedModel::Wireless:
        return m_wirelessMode == 1 ? 8 : 36;
    case SimulatedModel::Controller:
        return 0;
    }
    return 0;
}

int SimulatedDevice::SolidChannels() const { return Channels(); }

int SimulatedDevice::SamplePeriodMs() const
{
    return (m_model == SimulatedModel::Water8 || m_model == SimulatedModel::Water24) ? 100 : 50;
}

double SimulatedDevice::Seconds(long sample) const
{
    return sample * SamplePeriodMs() / 1000.0;
}

int SimulatedDevice::WaterPressureAt(int channel, long sample) const
{
    std::lock_guard<std::mutex> g(m_lock);
    return (int)std::lround(m_patient.Pressure(channel, Channels(), Seconds(sample)));
}

void SimulatedDevice::RestPatient()
{
    std::lock_guard<std::mutex> g(m_lock);
    m_patient.Rest((GetTickCount64() - m_startMs) / 1000.0);
}

// Notes the new column height with its time, so samples taken before it keep the old one even if
// they are sent later. Models other than the two water ones ignore the call.
void SimulatedDevice::RaiseCatheter(double mmHg)
{
    std::lock_guard<std::mutex> g(m_lock);
    if (m_model == SimulatedModel::Water8 || m_model == SimulatedModel::Water24)
        m_columns.emplace_back((GetTickCount64() - m_startMs) / 1000.0, mmHg);
}

void SimulatedDevice::LeaveCatheterOutsideAtOpen()
{
    std::lock_guard<std::mutex> g(m_lock);
    // Also kept for later opens: a successful Open puts the catheter outside again, whatever
    // InsertCatheter did before.
    m_outsideAtOpen = true;
    m_inserted = false;
}

void SimulatedDevice::InsertCatheter()
{
    std::lock_guard<std::mutex> g(m_lock);
    m_inserted = true;
}

bool SimulatedDevice::CatheterInserted() const
{
    std::lock_guard<std::mutex> g(m_lock);
    return m_inserted;
}

double SimulatedDevice::Patient(int channel, int channels, double seconds) const
{
    return m_inserted ? m_patient.Pressure(channel, channels, seconds) : 0.0;
}

void SimulatedDevice::SetSensorFaults(const std::string& names)
{
    std::lock_guard<std::mutex> g(m_lock);
    // The added commas make whole names match: "drifting" does not switch on drift. Both flags are
    // set afresh, so a fault that is not named goes off.
    const std::string list = "," + names + ",";
    m_drift = list.find(",drift,") != std::string::npos;
    m_weak = list.find(",weak,") != std::string::npos;
}

double SimulatedDevice::WeakFactor(int channel) const
{
    return m_weak && channel == kWeakChannel ? 0.5 : 1.0;
}

// The latest column height whose time has come replaces the earlier ones; it is not a sum. With 10
// mmHg set at 5 s and 0 at 8 s, a sample at 6 s gets 10 and one at 9 s gets 0. Drift comes on top,
// 60 mmHg after 30 s, and is not scaled by WeakFactor.
double SimulatedDevice::Additions(int channel, double seconds) const
{
    double column = 0.0;
    for (const auto& [from, mmHg] : m_columns)
        if (from <= seconds)
            column = mmHg;
    double v = column * WeakFactor(channel);
    if (m_drift && channel == kDriftingChannel)
        v += kDriftPerSecond * seconds;
    return v;
}

long SimulatedDevice::SamplesSent() const
{
    std::lock_guard<std::mutex> g(m_lock);
    return m_samplesSent;
}

// An index on the sample clock, -1 before the first sample. It can run ahead of SamplesSent once a
// new stream has skipped samples.
long SimulatedDevice::NewestSampleSent() const
{
    std::lock_guard<std::mutex> g(m_lock);
    return m_nextSample - 1;
}

void SimulatedDevice::SetUnplugged(bool unplugged)
{
    std::lock_guard<std::mutex> g(m_lock);
    m_unplugged = unplugged;
    // Pulling the cable closes the device and loses unread bytes. Plugging it in again only clears
    // the flag, so the host has to open it anew.
    if (unplugged) {
        m_open = false;
        m_rx.clear();
        m_visible = 0;
    }
}

bool SimulatedDevice::IsUnplugged() const
{
    std::lock_guard<std::mutex> g(m_lock);
    return m_unplugged;
}

void SimulatedDevice::FailOpen(bool fail) { std::lock_guard<std::mutex> g(m_lock); m_failOpen = fail; }
void SimulatedDevice::RefuseAccess(bool refuse) { std::lock_guard<std::mutex> g(m_lock); m_accessRefused = refuse; }
bool SimulatedDevice::AccessRefused() const { std::lock_guard<std::mutex> g(m_lock); return m_accessRefused; }
void SimulatedDevice::FailWrites(int count) { std::lock_guard<std::mutex> g(m_lock); m_failWrites = count; }
void SimulatedDevice::FailStatus(int count) { std::lock_guard<std::mutex> g(m_lock); m_failStatus = count; }
void SimulatedDevice::SplitReads(int maxBytes) { std::lock_guard<std::mutex> g(m_lock); m_splitBytes = maxBytes; }
void SimulatedDevice::CorruptTrailers(int frames) { std::lock_guard<std::mutex> g(m_lock); m_corruptFrames = frames; }
void SimulatedDevice::UseOtherMakeEncoding(bool other) { std::lock_guard<std::mutex> g(m_lock); m_otherMake = other; }

void SimulatedDevice::InjectBytes(const std::vector<BYTE>& bytes)
{
    std::lock_guard<std::mutex> g(m_lock);
    m_rx.insert(m_rx.end(), bytes.begin(), bytes.end());
}

std::vector<std::vector<BYTE>> SimulatedDevice::SentFrames() const
{
    std::lock_guard<std::mutex> g(m_lock);
    return m_sent;
}

void SimulatedDevice::ClearSentFrames() { std::lock_guard<std::mutex> g(m_lock); m_sent.clear(); }
int SimulatedDevice::TankTarget() const { std::lock_guard<std::mutex> g(m_lock); return m_tankTarget; }

int SimulatedDevice::TankPressure() const
{
    std::lock_guard<std::mutex> g(m_lock);
    // The tank model has to catch up with the clock before it is read, which changes state inside
    // a const method.
    const_cast<SimulatedDevice*>(this)->AdvanceLocked();
    return m_tank.TankPressure();
}

double SimulatedDevice::ChamberPressure() const
{
    return SimulatedChamber::Bench().Tenths((int64_t)GetTickCount64()) / 10.0;
}

FT_STATUS SimulatedDevice::Open()
{
    std::lock_guard<std::mutex> g(m_lock);
    // Unplugged and failing devices look absent, while a refused or already open one is found but
    // not opened.
    if (m_unplugged || m_failOpen)
        return FT_DEVICE_NOT_FOUND;
    if (m_accessRefused)
        return FT_DEVICE_NOT_OPENED;
    if (m_open)
        return FT_DEVICE_NOT_OPENED;
    m_open = true;
    ++m_generation;
    // Zero point of the sample clock: sample numbers, column times and the patient's rest are
    // counted from here.
    m_startMs = (int64_t)GetTickCount64();
    m_nextSample = 0;
    m_samplesSent = 0;
    m_streaming = false;
    m_inserted = !m_outsideAtOpen;
    m_rx.clear();
    m_visible = 0;
    m_hostBytes.clear();
    m_tank.Advance(m_startMs);
    m_patient.Reset();
    m_columns.clear();
    m_macSearchEndMs = 0;
    return FT_OK;
}

void SimulatedDevice::Close()
{
    std::lock_guard<std::mutex> g(m_lock);
    m_open = false;
}

bool SimulatedDevice::IsOpen() const
{
    std::lock_guard<std::mutex> g(m_lock);
    return m_open;
}

int SimulatedDevice::Generation() const
{
    std::lock_guard<std::mutex> g(m_lock);
    return m_generation;
}

void SimulatedDevice::AdvanceLocked()
{
    m_tank.Advance((int64_t)GetTickCount64());
}

FT_STATUS SimulatedDevice::Write(const BYTE* data, DWORD count, DWORD* written)
{
    std::lock_guard<std::mutex> g(m_lock);
    if (written)
        *written = 0;
    if (m_unplugged || !m_open)
        return FT_IO_ERROR;
    if (m_failWrites > 0) {
        --m_failWrites;
        return FT_IO_ERROR;
    }
    AdvanceLocked();
    m_sent.emplace_back(data, data + count);
    m_hostBytes.insert(m_hostBytes.end(), data, data + count);
    size_t length = m_model == SimulatedModel::Water8 ? 8 : 11;
    size_t i = 0;
    // Searches for a frame byte by byte, so the stream finds its place again after stray bytes.
    // With 3 stray bytes before an 11-byte frame, i goes 0, 1, 2, 3, the frame is handled and 14
    // bytes are dropped. An unfinished tail shorter than a frame waits for the next Write.
    while (m_hostBytes.size() - i >= length) {
        if (m_hostBytes[i] == kSync && m_hostBytes[i + 1] == kSync
            && m_hostBytes[i + length - 2] == kTrailer && m_hostBytes[i + length - 1] == kTrailer) {
            std::vector<BYTE> f(m_hostBytes.begin() + i, m_hostBytes.begin() + i + length);
            HandleFrame(f);
            i += length;
        } else {
            ++i;
        }
    }
    m_hostBytes.erase(m_hostBytes.begin(), m_hostBytes.begin() + i);
    if (written)
        *written = count;
    return FT_OK;
}

FT_STATUS SimulatedDevice::Status(DWORD* rxBytes)
{
    std::lock_guard<std::mutex> g(m_lock);
    if (m_unplugged || !m_open)
        return FT_IO_ERROR;
    if (m_failStatus > 0) {
        --m_failStatus;
        return FT_IO_ERROR;
    }
    AdvanceLocked();
    // The answer to a transmitter search is produced here, at the first successful Status call
    // after the time is up; 0 means that no search is running.
    if (m_macSearchEndMs && (int64_t)GetTickCount64() >= m_macSearchEndMs) {
        // The search has found two transmitters in reach.
        m_macSearchEndMs = 0;
        Emit({kSync, kSync, 0x06, 2, 'Q', 'V', '0', '0', '1', 'Q', 'V', '0', '0', '2', 0, kTrailer, kTrailer});
    }
    // Each Status call uncovers at most m_splitBytes more: with 5, and 17 bytes waiting unread,
    // the host sees 5, 10, 15, then 17.
    if (m_splitBytes > 0)
        m_visible = std::min(m_rx.size(), m_visible + (size_t)m_splitBytes);
    else
        m_visible = m_rx.size();
    if (rxBytes)
        *rxBytes = (DWORD)m_visible;
    return FT_OK;
}

FT_STATUS SimulatedDevice::Read(BYTE* buffer, DWORD count, DWORD* read, DWORD timeoutMs)
{
    std::unique_lock<std::mutex> g(m_lock);
    if (read)
        *read = 0;
    if (m_unplugged || !m_open)
        return FT_IO_ERROR;
    if (m_splitBytes <= 0)
        m_visible = m_rx.size();
    // Like the driver, wait up to the time-out for bytes that are not there yet.
    for (DWORD waited = 0; m_visible < count && waited < timeoutMs; ++waited) {
        // The lock is released while sleeping so that another thread can write or pull the cable,
        // which is why the state is checked again afterwards.
        g.unlock();
        Sleep(1);
        g.lock();
        if (m_unplugged || !m_open)
            return FT_IO_ERROR;
        if (m_splitBytes <= 0)
            m_visible = m_rx.size();
    }
    // A time-out is not an error: fewer bytes, or none, come back with FT_OK. In split mode only
    // bytes uncovered by Status count.
    DWORD n = (DWORD)std::min<size_t>(count, m_visible);
    std::copy(m_rx.begin(), m_rx.begin() + n, buffer);
    m_rx.erase(m_rx.begin(), m_rx.begin() + n);
    m_visible -= n;
    if (read)
        *read = n;
    return FT_OK;
}

FT_STATUS SimulatedDevice::Purge(ULONG mask)
{
    std::lock_guard<std::mutex> g(m_lock);
    if (m_unplugged || !m_open)
        return FT_IO_ERROR;
    if (mask & FT_PURGE_RX) {
        // What the device took since the last request goes too.
        m_rx.clear();
        m_visible = 0;
        m_streaming = false;
    }
    if (mask & FT_PURGE_TX)
        m_hostBytes.clear();
    return FT_OK;
}

FT_STATUS SimulatedDevice::Reset()
{
    // Purge takes the lock itself; holding it here would deadlock, as std::mutex is not recursive.
    return Purge(FT_PURGE_RX | FT_PURGE_TX);
}

FT_STATUS SimulatedDevice::Cycle()
{
    std::lock_guard<std::mutex> g(m_lock);
    if (m_unplugged)
        return FT_IO_ERROR;
    // Only the buffers are lost: m_open, the sample clock and the stream go on, so the handle
    // stays usable.
    m_rx.clear();
    m_visible = 0;
    m_hostBytes.clear();
    return FT_OK;
}

void SimulatedDevice::Emit(std::vector<BYTE> frame)
{
    // Damages one frame per count by zeroing its last byte, which is a trailer byte in the frames
    // that have one.
    if (m_corruptFrames > 0 && !frame.empty()) {
        --m_corruptFrames;
        frame.back() = 0x00;
    }
    m_rx.insert(m_rx.end(), frame.begin(), frame.end());
}

void SimulatedDevice::Emit11(BYTE type, BYTE d3, BYTE d4, BYTE d5, BYTE d6, BYTE d7, BYTE d8)
{
    Emit({kSync, kSync, type, d3, d4, d5, d6, d7, d8, kTrailer, kTrailer});
}

void SimulatedDevice::Emit8(BYTE type, BYTE d3, BYTE d4, BYTE d5)
{
    Emit({kSync, kSync, type, d3, d4, d5, kTrailer, kTrailer});
}

void SimulatedDevice::HandleFrame(const std::vector<BYTE>& f)
{
    switch (m_model) {
    case SimulatedModel::Water8: AnswerWater8(f); break;
    case SimulatedModel::Water24: AnswerWater24(f); break;
    case SimulatedModel::Controller: AnswerController(f); break;
    default: AnswerSolid(f); break;
    }
}

// f[2] is the command and f[5] the last data byte of the 8-byte frame. Commands without a case get
// no reply.
void SimulatedDevice::AnswerWater8(const std::vector<BYTE>& f)
{
    switch (f[2]) {
    case 0x01:
        SetTank(f[5]);
        Emit8(0x01, 0, 0, f[5]);
        break;
    case 0x02:
    case 0x03:
        Emit8(f[2], 0, 0, f[5]);
        break;
    case 0x05:
        SendSamples();
        break;
    case 0x06:
        Emit8(0x06, 0, (BYTE)(m_tank.TankPressure() >> 8), (BYTE)m_tank.TankPressure());
        Emit8(0x07, 0, (BYTE)(m_tank.ReservoirPressure() >> 8), (BYTE)m_tank.ReservoirPressure());
        break;
    case 0x08:
        Emit8(0x08, 12, 4, 0);
        Emit8(0x08, 11, 5, 0);
        break;
    case 0x09:
        Emit8(0x09, 0, 1, 0);
        break;
    case 0x0E:
        SetTank(0);
        m_tank.Vent();
        Emit8(0x0E, 0, 0, 0);
        break;
    case 0x17:
        Emit8(0x17, 24, 3, 18);
        break;
    default:
        break;
    }
}

void SimulatedDevice::SetTank(int kPa)
{
    m_tankTarget = kPa;
    m_tank.SetTankTarget(kPa);
}

// True when the command was one of the tank's and has been answered, so the caller stops there.
// Pressures go out high byte first.
bool SimulatedDevice::AnswerTank(const std::vector<BYTE>& f, BYTE valve1, BYTE valve2)
{
    int tank = m_tank.TankPressure();
    int reservoir = m_tank.ReservoirPressure();
    switch (f[2]) {
    case 0x01:
        SetTank(f[8]);
        Emit11(0x01, 0, 0, 0, 0, 0, f[8]);
        return true;
    case 0x05:
        Emit11(0x05, (BYTE)(tank >> 8), (BYTE)tank, (BYTE)(reservoir >> 8), (BYTE)reservoir, valve1, valve2);
        return true;
    default:
        return false;
    }
}

bool SimulatedDevice::AnswerChamber(const std::vector<BYTE>& f)
{
    SimulatedChamber& bench = SimulatedChamber::Bench();
    const int64_t now = (int64_t)GetTickCount64();
    int chamber = bench.Tenths(now);
    switch (f[2]) {
    case 0x0A:
        bench.Command(0, now);
        Emit11(0x0A, 0, 0, 0, 0, 0, 0);
        return true;
    case 0x0B:
        // Target in tenths of a kPa, high byte first: 1 and 144 give 400, which is 40.0 kPa.
        bench.Command(f[7] * 256 + f[8], now);
        Emit11(0x0B, 0, 0, 0, f[6], f[7], f[8]);
        return true;
    case 0x0C:
        Emit11(0x0C, 0, 0, 0, 0, (BYTE)(chamber >> 8), (BYTE)chamber);
        return true;
    default:
        return false;
    }
}

void SimulatedDevice::AnswerWater24(const std::vector<BYTE>& f)
{
    // Valve masks: valve 1 open, valve 2 closed.
    if (AnswerTank(f, 0x02, 0x01))
        return;
    switch (f[2]) {
    case 0x02:
    case 0x03:
    case 0x08:
        Emit11(f[2], 0, 0, 0, 0, 0, f[8]);
        break;
    case 0x04:
        SendSamples();
        break;
    case 0x0A:
        SetTank(0);
        m_tank.Vent();
        Emit11(0x0A, 0, 0, 0, 0, 0, 0);
        break;
    case 0x0D:
        Emit11(0x0D, 0, 0, 0, 0, 0, 0);
        break;
    case 0x17:
        for (BYTE board = 1; board <= 3; ++board)
            Emit11(0x17, 24, 3, 18, 0x12, board, 0);
        break;
    default:
        break;
    }
}

void SimulatedDevice::AnswerController(const std::vector<BYTE>& f)
{
    // Handled ahead of AnswerChamber, which also takes 0x0A: it then vents the chamber and sends
    // the only reply. A chamber's vent thus sets the tank's target to 0 without the tank's own
    // Vent call.
    if (f[2] == 0x0A) {
        SetTank(0);
        if (f[6] == 0)  // not a chamber's vent
            m_tank.Vent();
    }
    if (AnswerTank(f, 0, 0) || AnswerChamber(f))
        return;
    if (f[2] == 0x0F)
        Emit11(0x07, 0, 0, 0, 0, 0, 2);
    else if (f[2] == 0x17)
        Emit11(0x17, 24, 3, 18, 0x11, 6, 0);
}

void SimulatedDevice::AnswerSolid(const std::vector<BYTE>& f)
{
    if (AnswerChamber(f))
        return;
    switch (f[2]) {
    case 0x04:
        // Chosen anew with every sample request; it only matters to the 36-channel frames.
        m_impedance = f[3] == 0x05;
        SendSamples();
        break;
    case 0x07:
        Emit11(0x07, f[3], f[4], f[5], f[6], f[7], 0);
        break;
    case 0x08:
        Emit11(0x08, f[3], 0, 0, 0, 0, 0);
        break;
    case 0x06:
        m_macSearchEndMs = (int64_t)GetTickCount64() + kMacSearchMs;
        break;
    case 0x16:
        SendCatheterRecord();
        break;
    case 0x17:
        for (BYTE part = 10; part <= 12; ++part)
            Emit11(0x17, 24, 3, 18, 0x12, part, 0);
        break;
    case 0x00:
        // The identification's follow-up: identified for the wireless configuration, the receiver
        // reports its state, so the host knows the mode before its first recording.
        if (Wireless())
            ReportState();
        break;
    case 0x1E:
        ReportState();
        break;
    case 0xF0:
        Emit11(0xF0, 0, 0, 0, 0, 0, 0);
        break;
    case 0xFF:
        // Mode 1 is the wireless anorectal configuration, which the reply reports as 2.
        m_wirelessMode = f[3] == 1 ? 1 : 2;
        Emit11(0xFF, m_wirelessMode == 1 ? 2 : 1, 0, 0, 0, 0, 0);
        break;
    default:
        break;
    }
}

bool SimulatedDevice::Wireless() const
{
    return m_model == SimulatedModel::Wireless && m_wirelessMode == 1;
}

void SimulatedDevice::ReportState()
{
    // Sampling mode, catheter connected; in the wireless configuration also Bluetooth running
    // and connected, the user mode and the battery.
    Emit11(0x00, 0, 0, 0x06, 0, 0x0E, 0);
    if (Wireless()) {
        Emit11(0x1E, 4, 1, 0, 0, 0, 0);
        Emit11(0x05, 2, 0, 0, 0, 0, 0);
        Emit11(0x09, 80, 0, 0, 0, 0, 0);
    }
}

// Turns a pressure into the sensor word by running the host's decoding backwards. At 21.0 degrees,
// 20 mmHg becomes 20.25, and (20.25 / 0.9726 + 200) / (0.103359 * 1.1) rounds to 1942; decoded
// again that is about 20.23, which truncates to 20. The temperature is that of sample
// m_nextSample, so the index may move on only after the words of a sample are made.
WORD SimulatedDevice::SolidRaw(double mmHg) const
{
    // Whole mmHg as the water amplifiers send them, a quarter above: the host truncates what it
    // decodes, and the rounding of the raw word must not take a sample one mmHg lower.
    mmHg = (double)std::lround(mmHg) + 0.25;
    // The other encoding has its zero at 32768: 20.25 mmHg gives 33042.
    if (m_otherMake)
        return (WORD)std::clamp(std::lround(32768 + mmHg / 0.074), 0L, 65535L);
    double temperature = SimulatedPhysiology::Temperature(m_nextSample * SamplePeriodMs() / 1000.0);
    double sensitivity = (temperature - 21.0) * 0.001711 + kSensitivity;
    double raw = (mmHg / sensitivity + kBaselineWord) / (0.103359 * kGain);
    return (WORD)std::clamp(std::lround(raw), 0L, 0x7FFFL);
}

void SimulatedDevice::SendSamples()
{
    int64_t now = (int64_t)GetTickCount64();
    // Whole sample periods since Open. On a water model a first request at 1250 ms gives 12, so
    // only sample 11 goes out; one at 1550 ms then sends 12, 13 and 14 if the gap is within
    // kStreamPauseMs, otherwise 14 alone. During the first period nothing is ready and nothing is
    // sent.
    long ready = (long)((now - m_startMs) / SamplePeriodMs());
    // The samples taken since the previous request; a new stream begins with the newest.
    if (!m_streaming || now - m_lastRequestMs > kStreamPauseMs)
        m_nextSample = std::max(m_nextSample, ready - 1);
    m_streaming = true;
    m_lastRequestMs = now;
    int channels = Channels();
    bool water = m_model == SimulatedModel::Water8 || m_model == SimulatedModel::Water24;
    // A solid catheter in the calibration chamber reads the chamber, not the patient.
    SimulatedChamber& bench = SimulatedChamber::Bench();
    const bool inChamber = !water && bench.HoldsCatheter(now);
    const double chamberMmHg = inChamber ? bench.Tenths(now) / 10.0 * kMmHgPerKPa : 0.0;
    // In the chamber the sensors share one pressure, halved on the weak one: 40.0 kPa reads as
    // about 300 mmHg, or 150. Drift is added there too.
    auto solid = [&](int k, int count, double seconds) {
        const double sensed = inChamber ? chamberMmHg * WeakFactor(k) : Patient(k, count, seconds);
        return SolidRaw(sensed + Additions(k, seconds));
    };
    while (m_nextSample < ready) {
        if (water) {
            bool eight = m_model == SimulatedModel::Water8;
            // A full frame is 7 header bytes, the samples and 2 trailer bytes: 7 + 4 * 8 * 2 + 2 =
            // 73 for 8 channels, 7 + 2 * 24 * 2 + 2 = 105 for 24.
            int perFrame = eight ? 4 : 2;
            int length = eight ? 73 : 105;
            int n = (int)std::min<long>(perFrame, ready - m_nextSample);
            // The last header byte counts the sample bytes in use, since a short frame is still
            // sent at full length: one 24-channel sample gives 48, and zeros fill the rest.
            std::vector<BYTE> f = {kSync, kSync, (BYTE)(eight ? 0x05 : 0x04), 0, 0, 0, (BYTE)(n * channels * 2)};
            for (int s = 0; s < n; ++s, ++m_nextSample, ++m_samplesSent) {
                const double seconds = Seconds(m_nextSample);
                // Zero pressure is 17000 and each mmHg adds 107, so 20 mmHg is sent as 19140. The
                // patient's part is rounded to whole mmHg, the additions only to whole counts.
                for (int k = 0; k < channels; ++k)
                    PutWord(f, 17000 + 107 * (int)std::lround(Patient(k, channels, seconds))
                                   + (int)std::lround(107 * Additions(k, seconds)));
            }
            f.resize(length - 2, 0);
            f.push_back(kTrailer);
            f.push_back(kTrailer);
            Emit(f);
            continue;
        }
        double seconds = Seconds(m_nextSample);
        int tenths = (int)std::lround(SimulatedPhysiology::Temperature(seconds) * 10.0);
        std::vector<BYTE> f;
        if (m_model == SimulatedModel::SolidUsb8) {
            f = {kSync, kSync, 0x04, 16};
            for (int k = 0; k < 8; ++k)
                PutWord(f, solid(k, 8, seconds));
            f.push_back(0);
            f.push_back(kTrailer);
            f.push_back(kTrailer);
        } else if (Wireless()) {
            f = {kSync, kSync, 0x04, 18};
            for (int k = 0; k < 8; ++k)
                PutWord(f, solid(k, 8, seconds));
            PutWord(f, tenths);
            f.push_back(0);
            f.push_back(kTrailer);
            f.push_back(kTrailer);
        } else {
            int length = channels * 2;
            // This frame has its own header and no trailer. For 36 channels length is 72 and the
            // frame 7 + 72 + 2 + 4 = 85 bytes, so byte 4 holds 85 - 6 = 79.
            f = {0xEA, 0xFE, 0, 0x44, (BYTE)(length + 13 - 6), 0, (BYTE)length};
            for (int k = 0; k < channels; ++k)
                PutWord(f, solid(k, channels, seconds));
            f.push_back(1);
            f.push_back(12);
            PutWord(f, tenths);
            PutWord(f, tenths);
            if (m_impedance) {
                // Goes out ahead of the pressure frame of the same sample: 16 words in a frame
                // padded to 84 bytes.
                std::vector<BYTE> z = {kSync, kSync, 0x05, 0, 0, 0, 32};
                for (int k = 0; k < 16; ++k)
                    PutWord(z, 1500 + 40 * k);
                z.resize(82, 0);
                z.push_back(kTrailer);
                z.push_back(kTrailer);
                Emit(z);
            }
        }
        ++m_nextSample;
        ++m_samplesSent;
        Emit(f);
    }
}

// Sensor values are grouped by kind, not by sensor: the baselines of all sensors, then their
// linearities, and so on.
void SimulatedDevice::SendCatheterRecord()
{
    int p = SolidChannels();
    std::vector<BYTE> r = {(BYTE)p, 1, 0};
    for (int k = 0; k < p; ++k)
        PutWord(r, kBaselineWord);
    for (int k = 0; k < p; ++k)
        PutWord(r, kLinearityWord);
    for (int k = 0; k < p; ++k)
        PutWord(r, kTempCoefWord);
    for (int k = 0; k < p; ++k)
        r.push_back((BYTE)(k + 1));
    for (BYTE b : {0x41, 1, 2, 3, 0x01, 0x02})
        r.push_back(b);
    PutWord(r, 12);     // use count
    PutWord(r, 3);      // customer count
    PutWord(r, 500);    // temperature zero baseline: 0.0
    r.push_back(0xA7);  // temperature linearity: ((0xA7 - 128) * 256 + 0x10) / 10000 = 1.0
    r.push_back(0x10);
    // For 36 sensors the record has 269 bytes, more than one byte can count, so the length goes
    // out as 1 and 13.
    std::vector<BYTE> f = {kSync, kSync, 0x16, (BYTE)(r.size() >> 8), (BYTE)r.size()};
    f.insert(f.end(), r.begin(), r.end());
    f.push_back(0);
    f.push_back(kTrailer);
    f.push_back(kTrailer);
    Emit(f);
}
