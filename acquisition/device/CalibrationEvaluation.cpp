/*
 * Turns samples into channel means, a text for the operator and, after a good high position,
 * channel gains. The low check must run first, since its means stay in m_lowMeans for the high
 * check to subtract or judge. Water checks read the capture buffer and run inside Guarded; solid
 * checks read a window of the pressure store. Success is told through g_calibrationSucceeded, and
 * the solid high check also returns true for a failed calibration, so callers have to read the
 * flag.
 */
#include <cmath>
#include <new>

#include "acquisition/device/Calibration.h"
#include "acquisition/device/DeviceState.h"
#include "platform/base/Exceptions.h"
#include "platform/base/MessageHook.h"

namespace {

// The mean as a whole number: every addition truncated, then whole-number division.
template <class T>
float WholeMean(const T* row, int count)
{
    // Fractions are lost at each addition: 1.6, 1.6 and 1.6 add up to 1, 2 and 3 and give 1, where
    // Mean gives 1.6. The count must not be zero, which the callers check beforehand.
    int sum = 0;
    for (int i = 0; i < count; ++i)
        sum = (int)(sum + row[i]);
    return (float)(sum / count);
}

template <class T>
float Mean(const T* row, int count)
{
    double sum = 0.0;
    for (int i = 0; i < count; ++i)
        sum += row[i];
    return (float)(sum / count);
}

CString Numbered(int channel)
{
    CString text;
    // Operators count channels from 1, so index 0 becomes "1,". The comma lets several numbers be
    // joined.
    text.Format("%d,", channel + 1);
    return text;
}

bool Solid()
{
    return g_perfusionType == "固态";
}

// The stored window must lie inside the samples recorded so far.
bool StoredWindow(int first, int samples)
{
    return samples > 0 && first >= 0 && first <= g_sampleCount - samples;
}

} // namespace

// Holds the count between 0 and kSensorLimit, the size of the per-channel arrays here.
int CCalibration::ChannelCount() const
{
    int count = g_pressureSensorCount < kSensorLimit ? g_pressureSensorCount : kSensorLimit;
    return count > 0 ? count : 0;
}

// Writes text only when every channel is masked; otherwise the caller's text stays as it was.
bool CCalibration::AnyChannelInUse(int channels, CString& text) const
{
    for (int k = 0; k < channels; ++k)
        if (m_channelInUse[k])
            return true;
    text = "所有通道都被屏蔽，未发现使用通道传感器";
    return false;
}

// Runs after the low and the high position. After the low one the high means are still zero or
// from an earlier run, so m_highAverage has meaning only after the high check. Masked channels and
// those beyond the recorded count are left out, and with none left both averages are 0.
void CCalibration::Averages(int channels)
{
    int limit = channels < g_recordedChannelCount ? channels : g_recordedChannelCount;
    double low = 0.0, high = 0.0;
    int used = 0;
    for (int k = 0; k < limit; ++k)
        if (m_channelInUse[k]) {
            low += m_lowMeans[k];
            high += m_highMeans[k];
            ++used;
        }
    m_lowAverage = used ? (float)(low / used) : 0.0f;
    m_highAverage = used ? (float)(high / used) : 0.0f;
}

void CCalibration::SetGain(int channel, float gain)
{
    // A gain that SetChannelGain refuses is replaced by 1, so a failed value does not leave the
    // previous gain in place.
    if (!CDataDeal::SetChannelGain(channel, gain))
        CDataDeal::SetChannelGain(channel, 1.0f);
}

bool CCalibration::CapturedLowMeans(int channels, int samples, float notInUse, CString& text)
{
    // Water checks use at most 24 channels and 150 samples of the capture buffer. A sample count
    // outside 1 to 150 fails without setting a text.
    channels = channels < 24 ? channels : 24;
    if (samples <= 0 || samples > 150 || !AnyChannelInUse(channels, text))
        return false;
    for (int k = 0; k < channels; ++k)
        m_lowMeans[k] = m_channelInUse[k] ? WholeMean(g_calibrationCapture[k], samples) : notInUse;
    return true;
}

bool CCalibration::Guarded(const char* failureText, const std::function<bool()>& check)
{
    // The order of the handlers matters: CMemoryException derives from CException and would
    // otherwise be swallowed by the silent handler. Each caught exception ends in false, like a
    // failed check.
    try {
        return check();
    } catch (const std::bad_alloc& e) {
        platform::ShowMessageBox(CString(e.what()).Left(1024));
    } catch (const CMemoryException& e) {
        platform::ShowMessageBox(e.GetErrorMessage().Left(1024));
    } catch (const CException&) {
    } catch (...) {
        platform::ShowMessageBox(failureText);
    }
    return false;
}

bool CCalibration::EvaluateWaterLowPosition(int channels, int samples, CString& text)
{
    return Guarded(kLowPositionFault, [&] { return CheckWaterLowPosition(channels, samples, text); });
}

bool CCalibration::EvaluateUnattendedLowPosition(int channels, int samples, CString& text)
{
    return Guarded(kLowPositionFault, [&] { return CheckUnattendedLowPosition(channels, samples, text); });
}

bool CCalibration::EvaluateWaterHighPosition(int channels, int samples, CString& text)
{
    return Guarded(kHighPositionFault, [&] { return CheckWaterHighPosition(channels, samples, text); });
}

bool CCalibration::EvaluatePressurisedHighPosition(int channels, int samples, CString& text)
{
    return Guarded(kHighPositionFault, [&] { return CheckPressurisedHighPosition(channels, samples, text); });
}

bool CCalibration::CheckWaterLowPosition(int channels, int samples, CString& text)
{
    if (!CapturedLowMeans(channels, samples, kNotInUseMean, text))
        return false;
    Averages(channels < 24 ? channels : 24);
    text = "请把导管放在高位(50cm)或高压状态,并保持5秒钟。";
    return true;
}

bool CCalibration::CheckUnattendedLowPosition(int channels, int samples, CString& text)
{
    // Differs from the attended check in that masked channels get 0 and success sets no text, as
    // nobody is prompted to move the catheter.
    return CapturedLowMeans(channels, samples, 0.0f, text);
}

bool CCalibration::CheckWaterHighPosition(int channels, int samples, CString& text)
{
    // Both positions are judged by their absolute means: low must lie within -4 to 4, high within
    // 33.5 to 41.5.
    const float nominal = 37.5f, tolerance = 4.0f;
    channels = channels < 24 ? channels : 24;
    if (samples <= 0 || samples > 150 || !AnyChannelInUse(channels, text))
        return false;
    CString lists[4];  // low position low, low position high, high position low, high position high
    bool marked = false;
    for (int k = 0; k < channels; ++k) {
        if (!m_channelInUse[k]) {
            m_highMeans[k] = kNotInUseMean;
            continue;
        }
        m_highMeans[k] = Mean(g_calibrationCapture[k], samples);
        // The four marks share their order with lists, heads and tails below. A channel can stand
        // in two lists: a low mean of 5 and a high mean of 43 put it in the second and the fourth.
        const bool marks[4] = {m_lowMeans[k] < -tolerance, m_lowMeans[k] > tolerance,
                               m_highMeans[k] < nominal - tolerance, m_highMeans[k] > nominal + tolerance};
        for (int i = 0; i < 4; ++i)
            if (marks[i]) {
                lists[i] += Numbered(k);
                marked = true;
            }
    }
    Averages(channels);
    if (marked) {
        const char* heads[4] = {"低位校准时，第", "低位校准时，第", "高位校准时，第", "高位校准时，第"};
        const char* tails[4] = {"通道压力偏低", "通道压力偏高", "通道压力偏低", "通道压力偏高"};
        text = "";
        for (int i = 0; i < 4; ++i) {
            // The line break is added even where a list is empty, so each verdict keeps its own
            // line.
            if (i)
                text += "\n";
            if (!lists[i].IsEmpty())
                text += CString(heads[i]) + lists[i] + tails[i];
        }
        return false;
    }
    text = "系统校准成功！";
    // The old gain is scaled by the measured span over the 50 cm water column: gain 1.0 and a span
    // of 38.6 give about 1.05. Gains change only when no channel was marked.
    for (int k = 0; k < channels; ++k)
        if (m_channelInUse[k])
            SetGain(k, g_channelGains[k] * (m_highMeans[k] - m_lowMeans[k]) / kWaterColumnMmHg);
    m_lastCalibrationOk = 1;
    g_calibrationSucceeded = 1;
    return true;
}

bool CCalibration::CheckPressurisedHighPosition(int channels, int samples, CString& text)
{
    // The limits apply to the rise above the low position, and the lower one is eased while the
    // automatic preparation runs.
    const float minimum = m_window.m_autoPrepRunning ? 18.0f : 37.5f, maximum = 200.0f;
    channels = channels < 24 ? channels : 24;
    if (samples <= 0 || samples > 150 || !AnyChannelInUse(channels, text))
        return false;
    CString low, high;
    for (int k = 0; k < channels; ++k) {
        if (!m_channelInUse[k])
            continue;
        // Here m_highMeans holds the span, not the mean as in the other high checks: a mean of 60
        // over a low mean of 2 is stored as 58.
        m_highMeans[k] = Mean(g_calibrationCapture[k], samples) - m_lowMeans[k];
        if (m_highMeans[k] > maximum)
            high += Numbered(k);
        else if (m_highMeans[k] < minimum)
            low += Numbered(k);
    }
    if (!low.IsEmpty() || !high.IsEmpty()) {
        text = low.IsEmpty() ? CString() : "第" + low + "通道压力偏低";
        if (!high.IsEmpty())
            text += "\n第" + high + "通道压力偏高";
        text += "\n请检查通道并连接后尝试手动校准";
        return false;
    }
    text = "系统校准成功";
    if (g_testType == "食管测压")
        text += "，请做腋中线置零！";
    else if (g_testType == "肛直肠测压")
        text += "，请做肛门口置零！";
    // No gain is derived from the span; existing gains stay, and only a gain of 0 is replaced by
    // 1.
    for (int k = 0; k < channels; ++k)
        if (m_channelInUse[k] && g_channelGains[k] == 0.0f)
            SetGain(k, 1.0f);
    m_lastCalibrationOk = 1;
    g_calibrationSucceeded = 1;
    return true;
}

bool CCalibration::EvaluateSolidLowPosition(int channels, int first, int samples, CString& text)
{
    // The pressure store has a row for every sensor, so the limit is kSensorLimit and not the 24
    // of the water checks.
    channels = channels < kSensorLimit ? channels : kSensorLimit;
    if (!StoredWindow(first, samples) || !AnyChannelInUse(channels, text))
        return false;
    for (int k = 0; k < channels; ++k)
        m_lowMeans[k] = m_channelInUse[k] ? WholeMean(g_pressureStore[k] + first, samples) : kNotInUseMean;
    Averages(channels);
    text = "请把导管放在高位(50cm)或高压状态,并保持5秒钟。";
    return true;
}

bool CCalibration::EvaluateSolidHighPosition(int channels, int first, int samples, CString& text)
{
    channels = channels < kSensorLimit ? channels : kSensorLimit;
    if (!StoredWindow(first, samples) || !AnyChannelInUse(channels, text))
        return false;
    for (int k = 0; k < channels; ++k)
        m_highMeans[k] = m_channelInUse[k] ? Mean(g_pressureStore[k] + first, samples) : kNotInUseMean;
    Averages(channels);
    float chamberSpan = m_highChamberPressure - m_lowChamberPressure;
    // A chamber that rose by less than 1 kPa gives no usable reference, so no channel is judged.
    // The cleared flag makes RunCalibrationStep offer a new attempt, although true is returned.
    if (chamberSpan < 1.0f) {
        g_calibrationSucceeded = 0;
        text = "系统未加压";
        return true;
    }
    bool ownSpan = g_amplifierModel == "USB RNX-31C" || g_calibrationDeviceModel == "TPLUX";
    // One kPa is about 7.5 mmHg. A chamber going from 10.0 to 20.0 kPa gives a nominal span of 75,
    // and channels pass from 70 to 80.
    float nominal = ownSpan ? chamberSpan * 7.5f : 37.5f;
    float tolerance = ownSpan ? 5.0f : 6.0f;
    bool low = false, negative = false, high = false, deviating = false;
    for (int k = 0; k < channels; ++k) {
        if (!m_channelInUse[k])
            continue;
        float span = m_highMeans[k] - m_lowMeans[k];
        // Any text other than "160" counts as a mark when the faulty channels are listed below.
        // With a nominal span of 75 and a tolerance of 5, channel 3 at 82 gets "3=82.0".
        CString& mark = m_window.m_calibrationTexts[k];
        if (span >= 0.0f && span < nominal - tolerance) {
            low = true;
            mark.Format("%d", k);
        } else if (span < 0.0f) {
            negative = true;
            mark.Format("%d", k);
        } else if (span > nominal + tolerance) {
            high = true;
            mark.Format("%d=%.1f", k, span);
        }
        // Also catches a channel whose span is right but whose level lies more than 200 from the
        // average of its position. Its mark replaces the one set above.
        if (std::fabs(m_highMeans[k] - m_highAverage) > 200.0f || std::fabs(m_lowMeans[k] - m_lowAverage) > 200.0f) {
            deviating = true;
            mark.Format("%d", k);
        }
    }
    if (low || negative || high || deviating) {
        text = "请检查传感器第";
        for (int k = 0; k < channels; ++k)
            if (m_channelInUse[k] && m_window.m_calibrationTexts[k] != "160")
                text += Numbered(k);
        text += "导联,";
        if (low && deviating)
            text += Solid() ? "校准失败！" : "通道连接是否正常，或者有存在气泡，或建议查看通道配置是否正确！";
        else if (negative)
            text += Solid() ? "高压校准失败！" : "是否还有气泡！";
        else if (high)
            text += "高位高压超出限定范围，请重新开始！";
        // Gains are not touched on this path, and g_calibrationSucceeded stays at the 0 it got
        // when the run was started.
        m_lastCalibrationOk = 0;
        return true;
    }
    text = "系统校准成功！";
    // The old gain is not multiplied in, as the run began with gains of 1. For USB RNX-31C a span
    // of 78 against a nominal 75 gives 1.04.
    float divisor = g_amplifierModel == "USB RNX-31C" ? nominal : kWaterColumnMmHg;
    for (int k = 0; k < channels; ++k)
        if (m_channelInUse[k])
            SetGain(k, (m_highMeans[k] - m_lowMeans[k]) / divisor);
    if (Solid() && m_window.m_amplifierLinkOk == 1 && g_hardwareLinkType == 1002 && g_amplifierModel != "KVT-31C") {
        static const BYTE kVent[11] = {0x55, 0x55, 0x0A, 0, 0, 0, 0, 0, 0, 0xAA, 0xAA};
        DWORD written = 0;
        // The result of this write is not looked at; the calibration counts as successful either
        // way.
        FT_Write(m_window.m_hAmplifier, kVent, 11, &written);
    }
    g_calibrationSucceeded = 1;
    return true;
}
