#pragma once
// One simulated FTDI device: the amplifiers, the constant-pressure controller and the
// solid-state amplifiers, answering the host's command frames with their reply frames
// byte for byte. The device samples on the platform clock from the moment it was opened, and a
// sample request is answered with the samples taken since the previous request: the first
// request after the opening, after a purge or after a pause in the requests starts a new stream
// with the sample of the moment, so no backlog ever reaches the host. The samples carry the
// pressures of the demonstration patient (SimulatedPatient) once the catheter is inserted, the
// air's (zero) before; a solid catheter in the calibration chamber reads the chamber's pressure
// instead, and a water catheter raised above the transducers reads its water column on top.
// Faults can be injected.
#include <deque>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Types.h"
#include "platform/usb/Ftd2xx.h"
#include "platform/usb/SimulatedPatient.h"
#include "platform/usb/SimulatedTank.h"

enum class SimulatedModel {
    Water8,     // "KVT-31C", "USB <-> Serial": short frames, 8 channels, 73-byte sample frames
    Water24,    // "KVT-52C": long frames, 24 channels, 105-byte sample frames
    Solid36,    // "KVT-64C": 36-channel solid-state frames beginning EA FE
    SolidUsb8,  // "USB RNX-31C": 23-byte sample frames
    Wireless,   // "TRAVX": standard solid frames, or the wireless anorectal ones after identification mode 1
    Controller, // "TPLUX": tank and calibration-chamber controller
};

class SimulatedDevice {
public:
    SimulatedDevice(SimulatedModel model, const std::string& description, const std::string& serial);

    SimulatedModel Model() const { return m_model; }
    const std::string& Description() const { return m_description; }
    const std::string& Serial() const { return m_serial; }
    int Channels() const;
    // Sample period of the device in milliseconds (the water amplifiers sample at 10 Hz and
    // the host stores every value twice; the solid ones at 20 Hz).
    int SamplePeriodMs() const;

    // The patient's pressure in whole mmHg at device sample i, as the water amplifiers send it.
    int WaterPressureAt(int channel, long sample) const;
    // Samples sent since the opening, and the device sample index of the newest of them.
    long SamplesSent() const;
    long NewestSampleSent() const;

    // A request after a pause longer than this starts a new stream: about what the device's
    // receive buffer holds, longer than a loaded host stalls during a recording, shorter than a
    // person takes to start the next.
    static constexpr int64_t kStreamPauseMs = 3000;

    // What the person at the catheter does: the patient lies still for a while (no swallow
    // begins), and a water catheter's holes are held mmHg of water above the transducers (0: level
    // with them), from now on.
    void RestPatient();
    void RaiseCatheter(double mmHg);
    // Where the catheter lies: a device plugged for a test carries it in the patient; the
    // demonstration's lie outside it (in the air, or in the calibration chamber) from every open
    // until the technician inserts them.
    void LeaveCatheterOutsideAtOpen();
    void InsertCatheter();
    bool CatheterInserted() const;

    // Faults.
    void SetUnplugged(bool unplugged);
    bool IsUnplugged() const;
    void FailOpen(bool fail);
    // The system refuses this user access (no udev rule): not listed, and an open fails.
    void RefuseAccess(bool refuse);
    bool AccessRefused() const;
    void FailWrites(int count);       // the next count writes fail with FT_IO_ERROR
    void FailStatus(int count);       // the next count status calls fail
    void InjectBytes(const std::vector<BYTE>& bytes); // bytes the device sends unasked
    void SplitReads(int maxBytes);    // at most maxBytes more bytes become visible per status call
    void CorruptTrailers(int frames); // the next frames go out with a bad trailer
    // Encode solid pressures for the other make ((raw - 32768) * 0.074) instead of the own.
    void UseOtherMakeEncoding(bool other);
    // Faults of the sensors by name, comma-separated: "drift" (channel 3 creeps up 2 mmHg a
    // second), "weak" (channel 5 follows a calibration pressure, the chamber's or a water column,
    // by half).
    void SetSensorFaults(const std::string& names);
    static constexpr int kDriftingChannel = 2;
    static constexpr int kWeakChannel = 4;

    // What the host wrote, one entry per write call.
    std::vector<std::vector<BYTE>> SentFrames() const;
    void ClearSentFrames();
    int TankTarget() const;
    int TankPressure() const;
    double ChamberPressure() const;

    // The host side, called by the D2XX layer.
    FT_STATUS Open();
    void Close();
    bool IsOpen() const;
    // Counts the opens, so that a handle of an earlier open is told from the current one.
    int Generation() const;
    FT_STATUS Write(const BYTE* data, DWORD count, DWORD* written);
    FT_STATUS Status(DWORD* rxBytes);
    FT_STATUS Read(BYTE* buffer, DWORD count, DWORD* read, DWORD timeoutMs);
    FT_STATUS Purge(ULONG mask);
    FT_STATUS Reset();
    FT_STATUS Cycle();

private:
    void AdvanceLocked();
    void HandleFrame(const std::vector<BYTE>& f);
    void SetTank(int kPa);
    bool AnswerTank(const std::vector<BYTE>& f, BYTE valve1, BYTE valve2);
    bool AnswerChamber(const std::vector<BYTE>& f);
    void AnswerWater8(const std::vector<BYTE>& f);
    void AnswerWater24(const std::vector<BYTE>& f);
    void AnswerController(const std::vector<BYTE>& f);
    void AnswerSolid(const std::vector<BYTE>& f);
    // The receiver in its wireless configuration (identification mode 1).
    bool Wireless() const;
    void ReportState();
    void SendSamples();
    void SendCatheterRecord();
    void Emit(std::vector<BYTE> frame);
    void Emit11(BYTE type, BYTE d3, BYTE d4 = 0, BYTE d5 = 0, BYTE d6 = 0, BYTE d7 = 0, BYTE d8 = 0);
    void Emit8(BYTE type, BYTE d3, BYTE d4 = 0, BYTE d5 = 0);
    WORD SolidRaw(double mmHg) const;
    int SolidChannels() const;
    double Seconds(long sample) const;
    // What sensor k of `channels` reads of the patient: its pressure once the catheter is in,
    // the air's before.
    double Patient(int channel, int channels, double seconds) const;
    // What sensor k reads besides the patient or the chamber: its drift and, on a water
    // catheter, the water column at that time.
    double Additions(int channel, double seconds) const;
    double WeakFactor(int channel) const;

    SimulatedModel m_model;
    std::string m_description;
    std::string m_serial;

    mutable std::mutex m_lock;
    bool m_open = false;
    int m_generation = 0;
    bool m_unplugged = false;
    bool m_failOpen = false;
    bool m_accessRefused = false;
    int m_failWrites = 0;
    int m_failStatus = 0;
    int m_splitBytes = 0;
    int m_corruptFrames = 0;
    bool m_otherMake = false;

    std::deque<BYTE> m_rx;       // bytes on their way to the host
    size_t m_visible = 0;        // of which the host can see this many
    std::vector<BYTE> m_hostBytes; // an incomplete host frame
    std::vector<std::vector<BYTE>> m_sent;

    int64_t m_startMs = 0;
    long m_nextSample = 0;         // the first sample not yet sent nor dropped
    long m_samplesSent = 0;
    bool m_streaming = false;      // requests come, each within kStreamPauseMs of the last
    int64_t m_lastRequestMs = 0;
    bool m_outsideAtOpen = false;
    bool m_inserted = true;
    int m_tankTarget = 0;
    int m_wirelessMode = 2;      // identification mode: 1 wireless anorectal frames
    int64_t m_macSearchEndMs = 0; // a Bluetooth search under way ends then
    bool m_impedance = false;
    SimulatedTank m_tank;
    mutable SimulatedPatient m_patient;
    std::vector<std::pair<double, double>> m_columns; // from seconds on, the water column in mmHg
    bool m_drift = false;
    bool m_weak = false;
};
