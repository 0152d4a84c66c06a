#pragma once
// The acquisition program's device decoder: cuts the receive ring into device frames,
// converts the sample frames to mmHg, temperature and impedance, decodes the solid-state
// status frames and the catheter record, and keeps the device settings files. One instance
// lives in the acquisition window; everything runs on the UI thread.
#include "platform/base/CString.h"
#include "platform/base/Types.h"

class CDataDeal {
public:
    // The longest record a one-byte sensor count can describe; a longer length is no record.
    static constexpr int kLongestCatheterRecord = 7 * 255 + 17;

    CDataDeal();

    // Device settings files in iniPara (load non-zero: read; 0: store).
    BOOL SerializeControllerGeneration(BOOL load);
    BOOL SerializeCalChamberSides(BOOL load);
    BOOL SerializeSolidCatheterMake(BOOL load);
    BOOL SerializeSolidLinkType(BOOL load);
    BOOL SerializeHisSettings(BOOL load);
    BOOL SerializeCatheterScanSettings(BOOL load);
    // The four hardware settings above that exist, without a word for a missing one (the
    // program's start; the acquisition window reports what is missing when it opens).
    void LoadStoredHardwareSettings();
    // The acquisition window's start: the four in their order, a missing file's message once
    // per run.
    void LoadHardwareSettingsAtStart();
    // All four stored from the variables; whether every file was written.
    BOOL StoreHardwareSettings();

    // The user manual Help.pdf of the program folder, or the message that it is missing.
    void OpenHelpDocument();
    // The message of a structured-exception code; 1, so the caller's handler runs.
    static int ShowExceptionText(unsigned int code);

    // A channel gain from the calibration; a gain of 0 (or one that is not finite) is refused.
    static BOOL SetChannelGain(int channel, float gain);

    // Frame parser over the receive ring (isWater 1 for "液态", 0 for "固态").
    void ParseFrames(int isWater, int* ring, int count);
    void ResyncUsbSolid(const int* ring, int from, int end, int& index);
    void ResyncWater8(const int* ring, int from, int end, int& index);
    void ResyncWater24(const int* ring, int from, int end, int& index);
    void ParseSolidFrames(int start, int* ring, int count);
    void ParseSolidAnorectalFrames(int start, int* ring, int count);

    // Status texts from the five status bytes (frame bytes 3 to 7).
    CString FormatModeStatus(const int* status);
    CString FormatBluetoothStatus(const int* status);
    CString FormatCatheterErrors(const int* status);

    // Catheter record.
    bool ReadCatheterRecord(const int* ring, int& index, int count, CString& text);
    bool DecodeCatheterRecord(const BYTE* record, int length, CString& text);
    void FormatCatheterId(const BYTE* id, CString& text);

    // Sample conversions over the inclusive range [from, to] of the ring, read in pairs.
    void ConvertWaterSamples(int* ring, int from, int to);
    void ConvertSamples(const int* ring, int from, int to, int storing);
    void ConvertSolidUsbSamples(int* ring, int from, int to);
    float SolidPressureFromRaw(int position, int channel, const int* ring);
    bool ConvertTemperature(const int* ring, int from, int to);
    void ConvertImpedance(const int* ring, int from, int to);
    void StoreOtherSeries();
    void AccumulateSolidZero(int channel, float value);
    void AccumulateZeroOffset(int channel, float value);

    // Texts and values of the solid frames, shown by the acquisition timer.
    CString m_linkStatusText;
    CString m_catheterErrorText;
    CString m_catheterStateText;
    CString m_bluetoothStateText;
    CString m_catheterRecordText;
    BYTE m_macListReceived = 0;
    int m_batteryLevel = 0;
    int m_linkKind = 0;
    int m_lastFrame[261] = {};
    int m_keptImpedance[32] = {};
    bool m_impedanceKept = false;

    float m_zeroSums[36] = {};
    float m_zeroTemperatureSum = 0.0f;
    int m_zeroCallCount = 0;

private:
    int ParseUsbSolidLoop(int* ring, int start, int count);
    int ParseWater8Loop(int* ring, int start, int count);
    int ParseWater11Loop(int* ring, int start, int count);
    void ParseVersionReport(const int* frame);
    int ResyncAfterBadFrame(int position, int found) const { return found == position ? position + 1 : found; }

    static bool UsesPxqFormula();
    float WaterPressure(int raw, int channel, float offset, bool pxq);
    void StepZero(int channel, float value, int step);
    bool ZeroingEnds();
    void CountSample(int step, bool capturing);
    void StorePressure(int channel, float value, int copies);
    int ThreeDSensorCount() const;
    static bool IsThreeDCatheter();
    static bool HasV11Parameters();

    BOOL LoadInts(const char* name, int** values, int count, const char* missingText);
    BOOL StoreInts(const char* name, int** values, int count);
    BOOL SerializeSwitch(const char* name, BYTE& value, BOOL load);
};
