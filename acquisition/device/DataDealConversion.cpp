/*
 * Converts byte pairs from the receive ring into pressures, temperatures and impedances and writes
 * them to the global sample stores. The pressure routines fill the slot at g_sampleCount for the
 * channels of a device sample and then advance the count, so whatever belongs to that sample must
 * be written before the advance. The same loops feed the calibration capture and the zeroing,
 * which ends after 100 counted samples. Zeroing has two forms: stepping the offsets towards the
 * first reading, or averaging readings taken back to their raw form.
 */
#include <algorithm>
#include <cmath>

#include "acquisition/device/DataDeal.h"
#include "acquisition/device/DeviceState.h"

namespace {

// Older solid parameters with 20 sensors: the factor of each channel.
const double kTwentySensorFactors[20] = {
    0.986164385, 0.924880507, 0.994429685, 0.98049748,  0.973355587, 0.993931,    0.991415693,
    0.976469377, 0.977988716, 0.985352418, 0.979228516, 0.988309511, 0.931488829, 0.988140212,
    0.987274145, 1.03828236,  0.971569509, 0.990298592, 0.974620416, 0.977465937};

int Raw(const int* ring, int i)
{
    return ring[i] * 256 + ring[i + 1];
}

// Truncation toward zero, kept inside the int range.
int Truncate(double value)
{
    // NaN is the one value unequal to itself. It must be caught before the cast, as must values
    // outside the int range, because converting those is undefined.
    if (!(value == value))
        return 0;
    return (int)std::clamp(value, -2.0e9, 2.0e9);
}

bool AnorectalOrColonic()
{
    return g_testType == "肛直肠测压" || g_testType == "结肠测压";
}

float CatheterTemperatureNow()
{
    // The count equals kStoreSamples once the store is full, so the index is held at the last
    // slot. Otherwise this reads the slot of the sample being built, which ConvertTemperature
    // fills.
    int i = std::clamp(g_sampleCount, 0, kStoreSamples - 1);
    return g_catheterTemperature[i];
}

} // namespace

bool CDataDeal::IsThreeDCatheter()
{
    // The comparison with 0 requires some text in front of "-3D".
    return g_catheterModel.Find("-3D") > 0;
}

bool CDataDeal::HasV11Parameters()
{
    // This is a text comparison: "V1.0" ranks below and "V2.0" above. An empty version means that
    // no parameters are loaded.
    return !g_catheterParamVersion.IsEmpty() && g_catheterParamVersion.Compare("V1.1") >= 0;
}

int CDataDeal::ThreeDSensorCount() const
{
    // With 2 leads, ring end 10, ring width 8 and 12 recorded channels this gives 7 * 8 + 2 + 2 +
    // 1 = 61.
    int n = (g_matrixRingEnd - g_matrixLeadCount - 1) * g_matrixRingWidth + g_matrixLeadCount
            + (g_recordedChannelCount - g_matrixRingEnd) + 1;
    if (g_catheterModel.Find("KT7702-02-3D") >= 0 || g_catheterModel.Find("KT7702-03-3D") >= 0)
        n += 2;
    return n;
}

// Writes the value to consecutive slots from g_sampleCount without moving the count. Channels out
// of range are dropped, which callers with reversed numbering rely on.
void CDataDeal::StorePressure(int channel, float value, int copies)
{
    if (channel < 0 || channel >= kStoreChannels || g_sampleCount < 0)
        return;
    for (int c = 0; c < copies; ++c)
        if (g_sampleCount + c < kStoreSamples)
            g_pressureStore[channel][g_sampleCount + c] = Truncate(value);
}

bool CDataDeal::UsesPxqFormula()
{
    return g_amplifierSerial == "PXQ-C7-232R" || g_companyText.Find("Wexmoor") > 0;
}

// Subtracts the offsets in pressure units before dividing by the gain. In the first form raw 23155
// is 9355 / 93.55 = 100; in the other, raw 27700 at scale 1 is also 100.
float CDataDeal::WaterPressure(int raw, int channel, float offset, bool pxq)
{
    if (pxq) {
        float gain = g_channelGains[channel];
        if (channel < 24) {
            g_lastRawLevels[channel] = raw;
            // The gain is nudged according to the side of the idle level: a reading of 100 at gain
            // 1 becomes about 99.7 above it and 100.3 at or below it.
            gain += raw > g_idleRawLevels[channel] ? 0.003f : -0.003f;
        }
        return (float)(((raw - 13800) / 93.55 - offset - g_zeroOffsets[channel]) / gain);
    }
    return (float)(((raw - 17000) / 107.0 * g_waterScale - offset - g_zeroOffsets[channel]) / g_channelGains[channel]);
}

// True only for the call that closes the zeroing; later calls find the flag cleared.
bool CDataDeal::ZeroingEnds()
{
    if (!g_zeroingActive || g_zeroSampleCount < 100)
        return false;
    g_zeroingActive = 0;
    g_zeroDone = 1;
    return true;
}

// Spreads the correction over 100 counted samples. A first reading of 12 gives a step of 0.12;
// with step 2, fifty calls add 0.24 each, so the offset has grown by 12. The sample count moves
// only after the channels of a sample are done, so each of them sees count 0 and sets its own
// step.
void CDataDeal::StepZero(int channel, float value, int step)
{
    if (ZeroingEnds() || !g_zeroingActive)
        return;
    if (g_zeroSampleCount == 0)
        g_zeroStep[channel] = value / 100.0f;
    g_zeroOffsets[channel] += step * g_zeroStep[channel];
}

// Called once per complete device sample, after its channels and other series are stored, since
// those writes use the old count.
void CDataDeal::CountSample(int step, bool capturing)
{
    // At 48 hours the store is full: later samples are no longer stored.
    g_sampleCount = std::min(g_sampleCount + step, kStoreSamples);
    if (g_zeroingActive)
        g_zeroSampleCount += step;
    if (capturing && g_calibrationCaptureCount < 100)
        g_calibrationCaptureCount += step;
}

void CDataDeal::ConvertWaterSamples(int* ring, int from, int to)
{
    bool reversed = g_perfusionType == "液态" && g_testType == "肛直肠测压";
    // With a step of 1 the next sample overwrites the second copy; with 2 both copies stay.
    int step = g_amplifierSerial == "PXQ-C7-232R" ? 1 : 2;
    bool pxq = UsesPxqFormula();
    int k = 0;
    for (int i = from; i + 1 <= to; i += 2) {
        // With 8 sensors, reversal sends the first pair to channel 7 and the last to channel 0.
        int channel = reversed ? g_pressureSensorCount - 1 - k : k;
        if (channel >= 0 && channel < kSensorLimit) {
            ZeroingEnds();
            float p = WaterPressure(Raw(ring, i), channel, 0.0f, pxq);
            StorePressure(channel, p, 2);
            g_livePressure[channel] = p;
            if (g_calibrationCaptureActive && g_calibrationCaptureCount < 100 && channel < 24) {
                g_calibrationCapture[channel][g_calibrationCaptureCount] = p;
                g_calibrationCapture[channel][g_calibrationCaptureCount + 1] = p;
            }
            StepZero(channel, p, step);
        }
        // Positions are counted even for skipped channels, which keeps the following pairs on
        // their own channels. An incomplete group at the end of the range does not advance the
        // count.
        if (++k == 8) {
            StoreOtherSeries();
            CountSample(step, g_calibrationCaptureActive);
            k = 0;
        }
    }
    g_lastSampleIndex = g_sampleCount - 1;
}

// A non-zero storing argument selects the 24-channel water layout; zero selects solid frames
// holding one sample each.
void CDataDeal::ConvertSamples(const int* ring, int from, int to, int storing)
{
    if (storing) {
        // The 24-channel water amplifiers: 24 channels per device sample, each stored twice.
        bool reversed = AnorectalOrColonic();
        bool threeD = IsThreeDCatheter();
        int sensors = threeD ? ThreeDSensorCount() : g_recordedChannelCount;
        int step = g_amplifierSerial == "PXQ-C7-232R" ? 1 : 2;
        bool pxq = UsesPxqFormula();
        // Decided once per device sample and renewed after the count moves, so the channels of one
        // sample are captured together or not at all.
        bool capture = (g_calibrationCaptureActive || g_autoPrepStep == 6) && g_calibrationCaptureCount < 100;
        int k = 0;
        for (int i = from; i + 1 <= to; i += 2) {
            int channel = reversed ? sensors - 1 - k : k;
            if (channel >= 0 && channel < kSensorLimit) {
                ZeroingEnds();
                int raw = Raw(ring, i);
                float p = g_rawSampleMode ? (float)raw : WaterPressure(raw, channel, g_channelOffsets[channel], pxq);
                StorePressure(channel, p, 2);
                if (!(reversed && threeD))
                    g_livePressure[channel] = p;
                if (capture && channel < 24) {
                    g_calibrationCapture[channel][g_calibrationCaptureCount] = p;
                    g_calibrationCapture[channel][g_calibrationCaptureCount + 1] = p;
                }
                StepZero(channel, p, step);
            }
            if (++k == 24) {
                StoreOtherSeries();
                CountSample(step, g_calibrationCaptureActive || g_autoPrepStep == 6);
                capture = (g_calibrationCaptureActive || g_autoPrepStep == 6) && g_calibrationCaptureCount < 100;
                k = 0;
            }
        }
        g_lastSampleIndex = g_sampleCount - 1;
        return;
    }

    // Multi-channel solid frames: one sample per frame.
    if (g_catheterParamVersion.IsEmpty())
        return;
    bool v11 = HasV11Parameters();
    bool threeD = IsThreeDCatheter();
    int physical = threeD ? ThreeDSensorCount() : 0;
    int recorded = g_recordedChannelCount;
    // Fixed for the whole frame, since the sample count does not move inside the loop.
    float temperature = CatheterTemperatureNow();
    int k = 0;
    for (int i = from; i + 1 <= to; i += 2, ++k) {
        if (!threeD && k >= recorded)
            break;
        // Continues instead of stopping because k must still reach the recorded count for the
        // completeness test after the loop.
        if (k >= kSensorLimit)
            continue;
        int raw = Raw(ring, i);
        // Without V1.1 parameters the first make scales by 1.764 / 16, so raw 1000 is 110.25
        // before offset and gain. The other make is centred on 32768, so raw 33768 is 74.
        float value;
        if (g_rawSampleMode)
            value = (float)raw;
        else if (g_solidCatheterMake == 1 && v11)
            value = SolidPressureFromRaw(i, k, ring);
        else if (g_solidCatheterMake == 1)
            value = (float)((raw * 1.4 * 1.2 * 1.05 / 16.0 - g_zeroOffsets[k]) / g_channelGains[k]);
        else
            value = (float)(((raw - 32768) * 0.074 - g_zeroOffsets[k]) / g_channelGains[k]);

        if (v11) {
            if (threeD)
                StorePressure(physical - 1 - k, value, 1);
            else {
                StorePressure(k, value, 1);
                g_livePressure[k] = value;
            }
        } else if (g_perfusionType == "固态") {
            if (threeD) {
                // Pairs beyond the recorded channels give a negative channel here, which
                // StorePressure ignores.
                StorePressure(recorded - 1 - k, value, 1);
            } else {
                // Twenty sensors use the fixed factors and eight use the value unchanged. Other
                // counts use the loaded sensitivity, with the temperature term added only when a
                // calibration temperature has been set.
                double stored = value;
                if (recorded == 20)
                    stored = value * kTwentySensorFactors[k];
                else if (recorded != 8 && g_solidParamsLoaded)
                    stored = g_solidCalTemperature != 0.0f
                                 ? value * g_solidSensitivity[k] + g_currentTemperature * g_solidTempCoef[k]
                                 : value * g_solidSensitivity[k];
                StorePressure(k, (float)stored, 1);
                g_livePressure[k] = (float)stored;
            }
        }

        if (g_zeroingActive) {
            if (v11) {
                if (g_solidCatheterMake == 2)
                    AccumulateZeroOffset(k, value);
                else
                    AccumulateSolidZero(k, value);
            } else {
                // The temperature is stepped like the offsets: the first channel of the first
                // sample takes a hundredth, and the last channel of the hundredth sample adds the
                // whole amount, for example 0.365 * 100 = 36.5.
                if (g_zeroSampleCount == 0 && k == 0 && g_temperatureSensorCount > 0 && g_solidCatheterMake == 1)
                    g_zeroTemperatureStep = g_sampleCount == 0 ? 0.0f : temperature / 100.0f;
                if (g_zeroSampleCount == 99 && k == recorded - 1)
                    g_solidCalTemperature += g_zeroTemperatureStep * 100.0f;
                StepZero(k, value, 1);
            }
        }
    }
    // The other series belong to this sample and the next, as in the water families.
    if (k > 0 && (threeD || k >= recorded)) {
        // A frame with fewer pairs than recorded channels is not counted, so the next frame reuses
        // its slot.
        StoreOtherSeries();
        CountSample(1, g_calibrationCaptureActive);
    }
    g_lastSampleIndex = g_sampleCount - 1;
}

// Removes the zero offset and the temperature drift, then multiplies by a temperature-dependent
// sensitivity. At gain 1.1, raw 1000 gives 113.69; with an offset of 13.69, both temperatures at
// 21 and sensitivity 1 the result is 100.
float CDataDeal::SolidPressureFromRaw(int position, int channel, const int* ring)
{
    // The replacement is written to the global, so it also holds for later conversions.
    if (g_catheterGain <= 1.0f)
        g_catheterGain = 1.1f;
    if (channel < 0 || channel >= kSensorLimit)
        return 0.0f;
    long double raw = Raw(ring, position);
    long double t = CatheterTemperatureNow();
    long double t0 = g_solidCalTemperature;
    long double p = (raw * 0.103359f * g_catheterGain - g_zeroOffsets[channel] - (t - t0) * g_solidTempCoef[channel])
                    * ((t - 21.0f) * 0.001711f + g_solidSensitivity[channel]);
    return (float)p;
}

void CDataDeal::ConvertSolidUsbSamples(int* ring, int from, int to)
{
    int sensors = std::min(g_pressureSensorCount, kSensorLimit);
    if (sensors <= 0)
        return;
    bool keepLast = g_amplifierModel == "USB RNX-31C" || (g_amplifierModel == "TRAVX" && g_perfusionType == "固态");
    int k = 0;
    for (int i = from; i + 1 <= to; i += 2) {
        // Clears the top bit of the high byte, 133 becoming 5. The ring itself is changed, because
        // SolidPressureFromRaw reads the pair from there.
        if (ring[i] >= 128)
            ring[i] -= 128;
        float p = SolidPressureFromRaw(i, k, ring);
        StorePressure(k, p, 1);
        g_livePressure[k] = p;
        // ResyncUsbSolid repeats these values when bytes are lost.
        if (keepLast)
            g_lastSolidSample[k] = Truncate(p);
        if (g_calibrationCaptureActive && g_calibrationCaptureCount < 100 && k < 24)
            g_calibrationCapture[k][g_calibrationCaptureCount] = (float)Truncate(p);
        if (g_zeroingActive) {
            if (g_solidCatheterMake == 2)
                AccumulateZeroOffset(k, p);
            else
                AccumulateSolidZero(k, p);
        }
        if (++k == sensors) {
            CountSample(1, g_calibrationCaptureActive);
            k = 0;
        }
    }
    g_lastSampleIndex = g_sampleCount - 1;
}

// Four or more bytes hold two temperatures in tenths, the second going to its own series; two or
// three bytes hold one, made from the first and last byte. Fewer change nothing. Both stores use
// the current sample count, so this must run before that count advances for the readings to belong
// to the same sample.
bool CDataDeal::ConvertTemperature(const int* ring, int from, int to)
{
    int n = to - from + 1;
    float t1;
    if (n >= 4) {
        t1 = (float)(Raw(ring, from) / 10.0);
        float t2 = (float)(Raw(ring, from + 2) / 10.0);
        if (g_sampleCount >= 0 && g_sampleCount < kStoreSamples)
            g_temperatureSeries[g_sampleCount] = t2;
        g_secondTemperature = t2;
    } else if (n >= 2) {
        t1 = (float)((ring[from] * 256 + ring[to]) / 10.0);
    } else {
        return true;
    }
    // With V1.1 parameters, a raw 365 at baseline 0.5 and factor 1 gives 36.0. Older parameters
    // yield the difference from the calibration temperature.
    float t = HasV11Parameters() ? (t1 - g_temperatureBaseline) * g_temperatureLinear : t1 - g_solidCalTemperature;
    g_currentTemperature = t;
    if (g_sampleCount >= 0 && g_sampleCount < kStoreSamples)
        g_catheterTemperature[g_sampleCount] = t;
    return true;
}

void CDataDeal::ConvertImpedance(const int* ring, int from, int to)
{
    int channels = std::min(g_impedanceChannelCount, kImpedanceChannels);
    if (channels <= 0)
        return;
    // Starts at the sample counted last, so the pressures of the frame must be converted first.
    // Before the first sample the index is -1 and that row is not stored.
    g_impedanceSampleCount = g_sampleCount - 1;
    int c = 0;
    for (int i = from; i + 1 <= to; i += 2) {
        if (g_impedanceSampleCount >= 0 && g_impedanceSampleCount < kStoreSamples)
            g_impedanceSeries[c][g_impedanceSampleCount] = (float)Raw(ring, i);
        if (++c == channels) {
            c = 0;
            ++g_impedanceSampleCount;
        }
    }
}

// Both slots are filled so that a water sample counted as two has no gap; where the count moves by
// one, the next sample overwrites the second slot. Other perfusion types store nothing.
void CDataDeal::StoreOtherSeries()
{
    if (g_sampleCount < 0)
        return;
    int values[kOtherSeriesCount];
    if (g_perfusionType == "液态") {
        values[0] = g_tankPressure[1];
        values[1] = g_reservoirPressure;
        values[2] = g_valveStates[0];
        values[3] = g_valveStates[1];
    } else if (g_perfusionType == "固态") {
        values[0] = g_calibrationAuxPressure;
        values[1] = Truncate(g_chamberPressure);
        values[2] = values[3] = 0;
    } else {
        return;
    }
    for (int s = 0; s < kOtherSeriesCount; ++s)
        for (int c = 0; c < 2; ++c)
            if (g_sampleCount + c < kStoreSamples)
                g_otherSeries[s][g_sampleCount + c] = values[s];
}

// StepZero does not check the channel itself, so the range is tested here.
void CDataDeal::AccumulateZeroOffset(int channel, float value)
{
    if (channel >= 0 && channel < kSensorLimit)
        StepZero(channel, value, 1);
}

// Reverses SolidPressureFromRaw to get what is left above the present offset, and averages it per
// channel. Offsets and calibration temperature stay unchanged until the end, so the collected
// readings share one reference.
void CDataDeal::AccumulateSolidZero(int channel, float value)
{
    int sensors = std::min(IsThreeDCatheter() ? ThreeDSensorCount() : g_pressureSensorCount, kSensorLimit);
    if (!g_zeroingActive || channel < 0 || channel >= sensors)
        return;
    if (g_zeroSampleCount >= 100) {
        // The first sample sets the sums without counting calls. With 8 sensors the other 99
        // samples make 792 calls, and 792 / 8 + 1 = 100 readings per channel.
        int perChannel = m_zeroCallCount / sensors + 1;
        for (int k = 0; k < sensors; ++k)
            g_zeroOffsets[k] += m_zeroSums[k] / perChannel;
        g_solidCalTemperature = m_zeroTemperatureSum / (m_zeroCallCount + 1);
        g_zeroingActive = 0;
        g_zeroDone = 1;
        g_tankVented = 1;
        return;
    }
    float t = CatheterTemperatureNow();
    float t0 = g_solidCalTemperature;
    float sensitivity = (t - 21.0f) * 0.001711f + g_solidSensitivity[channel];
    // A sensor without sensitivity cannot be taken back to its raw form.
    float v = sensitivity != 0.0f ? value / sensitivity + (t - t0) * g_solidTempCoef[channel] : 0.0f;
    if (g_zeroSampleCount == 0) {
        m_zeroSums[channel] = v;
        // Each channel of the first sample overwrites this, leaving one reading, which matches the
        // divisor of call count plus one.
        m_zeroTemperatureSum = t;
        m_zeroCallCount = 0;
    } else {
        m_zeroSums[channel] += v;
        m_zeroTemperatureSum += t;
        ++m_zeroCallCount;
    }
}
