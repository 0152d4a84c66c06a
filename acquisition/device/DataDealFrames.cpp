/*
 * Scans the receive ring for frames that open with two sync bytes and close with two trailer
 * bytes, using a loop chosen by amplifier model and perfusion type. Short frames update status
 * texts, valve states and pressures; sample frames go to the conversion methods. A loop stops at
 * an incomplete frame, and the saved parse index lets the next call resume there. When a sample
 * frame has a bad trailer, a resync scan looks for the next position that has a frame's shape.
 */
#include <algorithm>

#include "acquisition/device/DataDeal.h"
#include "acquisition/device/DeviceState.h"

namespace {

const int kSync = 0x55;
const int kTrailer = 0xAA;

// Reads two elements, so the caller must have checked that i + 1 is inside the data.
bool Sync(const int* r, int i)
{
    return r[i] == kSync && r[i + 1] == kSync;
}

bool Trailer(const int* r, int i)
{
    return r[i] == kTrailer && r[i + 1] == kTrailer;
}

CString Decimal(int value)
{
    CString text;
    text.Format("%d", value);
    return text;
}

} // namespace

void CDataDeal::ParseFrames(int isWater, int* ring, int count)
{
    count = std::clamp(count, 0, kRawRingSize);
    // The reset request works once: it sends this call to the start of the ring and is then
    // cleared.
    int start = g_parserReset ? 0 : g_parseIndex;
    g_parserReset = 0;
    // The saved index can lie beyond a count that has become smaller.
    start = std::clamp(start, 0, count);

    if (g_amplifierModel == "USB RNX-31C") {
        g_parseIndex = ParseUsbSolidLoop(ring, start, count);
        return;
    }
    // Colonic studies on the wireless receiver are identified in the standard mode, so their
    // frames are the solid parser's.
    if (g_amplifierModel == "TRAVX" && g_pressureSensorCount <= 8 && g_perfusionType == "固态"
        && g_testType == "肛直肠测压" && g_controllerGeneration == 2) {
        ParseSolidAnorectalFrames(start, ring, count);
        return;
    }
    if (g_amplifierModel == "KVT-31C") {
        g_parseIndex = std::min(ParseWater8Loop(ring, start, count), count);
        return;
    }
    // The water flag matters only when none of the amplifier models above has claimed the data.
    // This loop saves the parse index itself, so its result is not used.
    if (isWater == 1) {
        ParseWater11Loop(ring, start, count);
        return;
    }
    ParseSolidFrames(start, ring, count);
}

int CDataDeal::ParseUsbSolidLoop(int* r, int i, int count)
{
    while (count - i >= 23) {
        if (!Sync(r, i)) {
            ++i;
            continue;
        }
        switch (r[i + 2]) {
        case 1:
        case 10:
        case 11:
            i += 11;
            break;
        case 4: {
            int length = r[i + 3];
            // A data length of 16 makes a 23-byte frame with its trailer at bytes 21 and 22, the
            // place ResyncUsbSolid checks. Returning here keeps the index on the frame's first
            // byte.
            if (count - i < std::max(length + 7, 24))
                return i;
            if (Trailer(r, i + length + 5)) {
                // The data must be whole groups of two bytes per pressure and temperature sensor;
                // the test for zero comes first to avoid a division by zero.
                int perSample = 2 * (g_pressureSensorCount + g_temperatureSensorCount);
                if (perSample > 0 && length % perSample == 0) {
                    g_deviceStatusText = Decimal(length);
                    ConvertSolidUsbSamples(r, i + 4, i + 3 + length);
                }
                i += 23;
            } else {
                int found;
                ResyncUsbSolid(r, i, count, found);
                // The scan starts at the bad frame and may find that same position again; the
                // helper then moves on by one byte, without which the loop would not end.
                i = ResyncAfterBadFrame(i, found);
            }
            break;
        }
        case 8:
            if (Trailer(r, i + 9)) {
                int source = r[i + 3];
                m_linkStatusText = source == 1 ? "蓝牙发送器端重启成功" : source == 2 ? "蓝牙接收器端重启成功" : "蓝牙连接断开";
            }
            i += 11;
            break;
        case 12:
            if (Trailer(r, i + 9)) {
                g_chamberPressureTenths = (float)(r[i + 7] * 256 + r[i + 8]);
                g_deviceStatusText.Format("校准腔压力:%.1f", g_chamberPressureTenths);
            }
            i += 11;
            break;
        default:
            // An unknown type may mean that the sync bytes were ordinary data, so only one byte is
            // given up.
            ++i;
            break;
        }
    }
    return i;
}

// Frames have 8 bytes with the trailer at bytes 6 and 7, except type 5, which has 73. A short
// frame with a bad trailer is still passed whole, but its content is ignored apart from the
// failure text of type 23.
int CDataDeal::ParseWater8Loop(int* r, int i, int count)
{
    while (count - i >= 8) {
        if (!Sync(r, i)) {
            ++i;
            continue;
        }
        int type = r[i + 2];
        bool good = Trailer(r, i + 6);
        switch (type) {
        case 1:
        case 14:
            break;
        case 2:
        case 3:
            if (good && r[i + 4] == 0)
                g_deviceStatusText.Format(type == 2 ? "成功开启水阀编号:%d" : "成功关闭水阀编号:%d", r[i + 5]);
            break;
        case 5: {
            if (count - i < 73)
                return i;
            if (!Trailer(r, i + 71)) {
                int found;
                ResyncWater8(r, i, count, found);
                i = ResyncAfterBadFrame(i, found);
                continue;
            }
            // Data bytes 7 to 70: a length beyond them is not a frame of this amplifier.
            int length = r[i + 6];
            // One sample is 8 channels of two bytes, so a frame carries up to four samples of 16
            // bytes.
            if (length % 16 == 0 && length <= 64) {
                g_deviceStatusText = Decimal(length);
                ConvertWaterSamples(r, i + 7, i + 6 + length);
            }
            i += 73;
            continue;
        }
        case 6:
            if (good)
                g_tankPressure[1] = r[i + 4] * 256 + r[i + 5];
            break;
        case 7:
            if (good)
                g_reservoirPressure = r[i + 4] * 256 + r[i + 5];
            break;
        case 8:
            if (good) {
                // The version byte is in tenths: 23 is shown as V=2.3.
                if (r[i + 4] == 4)
                    g_amp8SamplingMcuText.Format(",采样MCU版本号:V=%.1f", r[i + 3] / 10.0);
                else if (r[i + 4] == 5)
                    g_amp8CommMcuText.Format(",通讯MCU版本号:V=%.1f", r[i + 3] / 10.0);
                else
                    g_amp8SamplingMcuText = ",8通道电子放大器采样MCU或通讯MCU版本号获取异常\n";
            }
            break;
        case 9:
            // The two bytes must contradict each other: 1 and 0 give state 1, 0 and 1 give state
            // 0, and other pairs give -1.
            if (good)
                g_valve1State = (r[i + 4] == 1 && r[i + 5] == 0) ? 1 : (r[i + 4] == 0 && r[i + 5] == 1) ? 0 : -1;
            break;
        case 23:
            if (good) {
                CString date;
                date.Format("日期:%d年%d月%d日", r[i + 3], r[i + 4], r[i + 5]);
                g_amp8VersionTexts[0] = CString("8通道电子放大器MCU版本") + date;
            } else {
                g_amp8VersionTexts[1] = "8通道电子放大器版本日期获取失败!";
            }
            break;
        default:
            ++i;
            continue;
        }
        i += 8;
    }
    return i;
}

// Frames have 11 bytes with the trailer at bytes 9 and 10; type 4 has 105. The parse index is
// saved after each step, not just at the end.
int CDataDeal::ParseWater11Loop(int* r, int i, int count)
{
    while (count - i >= 11) {
        if (!Sync(r, i)) {
            g_parseIndex = ++i;
            continue;
        }
        int type = r[i + 2];
        bool good = Trailer(r, i + 9);
        int advance = 11;
        switch (type) {
        case 1:
        case 7:
        case 8:
        case 9:
        case 10:
        case 13:
        case 16:
            break;
        case 2:
        case 3:
            if (good && r[i + 8] >= 1 && r[i + 8] <= 3)
                g_deviceStatusText = CString(type == 2 ? "成功开启水阀编号:" : "成功关闭水阀编号:") + Decimal(r[i + 8]);
            break;
        case 4: {
            if (count - i < 105) {
                g_parseIndex = i;
                return i;
            }
            if (!Trailer(r, i + 103)) {
                int found;
                ResyncWater24(r, i, count, found);
                // The helper returns a position, while the common step below adds a distance,
                // hence the subtraction.
                advance = ResyncAfterBadFrame(i, found) - i;
                break;
            }
            // Data bytes 7 to 102.
            int length = r[i + 6];
            // A sample is 24 channels of two bytes, so 96 data bytes hold two samples.
            if (length % 48 == 0 && length <= 96) {
                g_deviceStatusText = Decimal(length);
                ConvertSamples(r, i + 7, i + 6 + length, 1);
            }
            advance = 105;
            break;
        }
        case 5:
            if (good) {
                // Only generation 1 takes the two pressures from this frame; the valve states are
                // taken for every generation.
                if (g_controllerGeneration == 1) {
                    g_reservoirPressure = r[i + 5] * 256 + r[i + 6];
                    g_tankPressure[1] = r[i + 3] * 256 + r[i + 4];
                }
                g_valve1State = r[i + 7];
                g_valve2State = r[i + 8];
            }
            break;
        case 6:
            // The four bytes are decimal digits: 1, 2, 3, 4 read as 1234.
            if (good)
                g_deviceStatusText = CString("硬件编号-") + Decimal(r[i + 5] * 1000 + r[i + 6] * 100 + r[i + 7] * 10 + r[i + 8]);
            break;
        case 23:
            if (good) {
                static const char* const labels[] = {"KVT-52C主板采样MCU版本", "KVT-52C主板通讯MCU版本", "KVT-52C从板采样MCU版本"};
                // Reports 1, 2 and 3 go to text slots 0, 1 and 3. The version byte holds two
                // half-byte numbers, so 18 is shown as V=1.2.
                static const int slots[] = {0, 1, 3};
                int which = r[i + 7];
                if (which >= 1 && which <= 3) {
                    CString date;
                    date.Format("日期:%d年%d月%d日,版本号:V=%d.%d\n", r[i + 3], r[i + 4], r[i + 5], r[i + 6] / 16,
                                r[i + 6] % 16);
                    g_amp24VersionTexts[slots[which - 1]] = CString(labels[which - 1]) + date;
                } else {
                    g_amp24VersionFailText = "KVT-52C版本获取失败!\n";
                }
            }
            break;
        default:
            advance = 1;
            break;
        }
        i += advance;
        g_parseIndex = std::min(i, count);
    }
    return i;
}

// Finds the next 23-byte frame, or sets the index to the end. The skip counter is not cleared
// here, so losses add up across calls.
void CDataDeal::ResyncUsbSolid(const int* r, int from, int end, int& index)
{
    for (int k = from; k < end; ++k) {
        if (k + 22 < end && Sync(r, k) && r[k + 2] < 50 && Trailer(r, k + 21)) {
            index = k;
            return;
        }
        // Every 23 skipped bytes stand for one lost frame: repeat the last sample.
        if (++g_resyncSkipCount % 23 == 0 && g_sampleCount >= 0 && g_sampleCount < kStoreSamples) {
            // The repeated sample keeps later samples near their place in time. It covers the
            // recorded channels and is counted directly, without advancing zeroing or capture.
            int channels = std::min(g_recordedChannelCount, kSensorLimit);
            for (int c = 0; c < channels; ++c)
                g_pressureStore[c][g_sampleCount] = g_lastSolidSample[c];
            ++g_sampleCount;
        }
    }
    index = end;
}

// Tests for the 73-byte sample frame. The bound comes first in the condition so that the trailer
// is not read beyond the end.
void CDataDeal::ResyncWater8(const int* r, int from, int end, int& index)
{
    for (int k = from; k < end; ++k) {
        if (k + 72 < end && Sync(r, k) && r[k + 2] < 50 && Trailer(r, k + 71)) {
            index = k;
            return;
        }
    }
    index = end;
}

// Accepts three shapes: an 81-byte block opened by 0xEA 0xFE and closed by 1 and 12, the 105-byte
// water frame, and an 84-byte frame with sync and trailer. Each has its own bound, so a short
// block near the end can still be found where a water frame would no longer fit.
void CDataDeal::ResyncWater24(const int* r, int from, int end, int& index)
{
    for (int k = from; k < end; ++k) {
        bool solid = k + 80 < end && r[k] == 0xEA && r[k + 1] == 0xFE && r[k + 79] == 1 && r[k + 80] == 12;
        bool water = k + 104 < end && Sync(r, k) && r[k + 2] < 50 && Trailer(r, k + 103);
        bool impedance = k + 83 < end && Sync(r, k) && Trailer(r, k + 82);
        if (solid || water || impedance) {
            index = k;
            return;
        }
    }
    index = end;
}
