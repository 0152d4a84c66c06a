/*
 * Cuts the byte stream of the solid-state devices, held one byte per int, into frames and turns
 * them into samples, status texts and device globals. ParseSolidFrames handles 0xEA 0xFE pressure
 * frames and 0x55 0x55 frames, ParseSolidAnorectalFrames the wireless anorectal protocol; both
 * hand type 23 frames to ParseVersionReport. Each walks from start towards count, steps over bytes
 * that begin no frame and stops at one that has not fully arrived. The index reached is left in
 * g_parseIndex, so that parsing can go on from there once more bytes are in.
 */
#include <algorithm>

#include "acquisition/device/DataDeal.h"
#include "acquisition/device/DeviceState.h"
#include "platform/base/MessageHook.h"

namespace {

// Reads two elements, so i + 1 must lie below the count; the loop conditions of both parsers
// ensure that.
bool Sync(const int* r, int i)
{
    return r[i] == 0x55 && r[i + 1] == 0x55;
}

bool Trailer(const int* r, int i)
{
    return r[i] == 0xAA && r[i + 1] == 0xAA;
}

bool Bit(int value, int bit)
{
    return (value >> bit) & 1;
}

// The length of a wireless anorectal frame from its type, 0 for a type without frames.
int WirelessFrameLength(const int* r, int i, int count, bool& known)
{
    // Needs three elements from i. A result of -1 means that the length bytes have not arrived, so
    // the caller waits; known = false makes it step on by one byte.
    int type = r[i + 2];
    known = true;
    switch (type) {
    case 0: case 2: case 3: case 5: case 7: case 8: case 9: case 13: case 23: case 30: case 240: case 255:
        return 11;
    case 22:
        if (count - i < 5)
            return -1;
        // A length no catheter record can have is no frame start.
        known = r[i + 3] * 256 + r[i + 4] <= CDataDeal::kLongestCatheterRecord;
        // Two length bytes, high byte first: 1 and 4 give 260 data bytes and, with the 8 others, a
        // frame of 268.
        return r[i + 3] * 256 + r[i + 4] + 8;
    case 4:
        // Four leading bytes, the data, one more byte and the trailer: 18 data bytes make 25, with
        // the trailer at offsets 23 and 24.
        return count - i >= 4 ? r[i + 3] + 7 : -1;
    case 6:
        return count - i >= 4 ? 5 * r[i + 3] + 7 : -1;
    default:
        known = false;
        return 0;
    }
}

} // namespace

void CDataDeal::ParseVersionReport(const int* f)
{
    static const char* const labels[] = {
        "多通道固态信号处理器主板通讯MCU版本", "多通道固态信号处理器从板蓝牙MCU版本", "蓝牙发送处理器主板MCU版本",
        "固态食管放大器主板采样MCU版本",       "固态食管放大器从板采样MCU版本",     "固态食管放大器通讯MCU"};
    // Numbers 7 to 12 pick label and slot 0 to 5. Another number sets the failure text and leaves
    // the stored versions alone.
    int which = f[7];
    if (which < 7 || which > 12) {
        g_solidVersionFailText = "多通道固态信号处理器或固态食管放大器或蓝牙发送处理器版本获取失败!\n";
        return;
    }
    CString date;
    // The version byte holds two numbers in its halves: 0x23 is 35, shown as V=2.3.
    date.Format("日期:%d年%d月%d日,版本号:V=%d.%d\n", f[3], f[4], f[5], f[6] / 16, f[6] % 16);
    g_solidVersionTexts[which - 7] = CString(labels[which - 7]) + date;
}

// count is the end index of the valid elements in r, not a length measured from start.
void CDataDeal::ParseSolidFrames(int start, int* r, int count)
{
    int i = start;
    // Eleven is the length of the short frames, so their fields and the trailer at offsets 9 and
    // 10 can be read without further checks; longer frames test for their own length.
    while (count - i >= 11) {
        if (r[i] == 0xEA && r[i + 1] == 0xFE) {
            // The frame is handled once one element beyond its end has arrived; until then the
            // loop ends with i still on its first byte.
            int total = r[i + 4] + 6;
            if (count - i < total + 1)
                break;
            // length counts the pressure bytes from offset 7, and the kind byte follows them. With
            // length 72 the kind is at offset 79, the temperatures end at 84, and total must be at
            // least 85.
            int length = r[i + 6];
            int kind = length + 7 < total ? r[i + length + 7] : 0;
            // The pressures, kind, count and temperatures must lie inside the frame.
            bool fits = length + 13 <= total && length / 2 <= kSensorLimit;
            if (fits && kind == 1) {
                // Kept because a frame of kind 2 is served by converting these stored values
                // again.
                std::copy(r + i, r + i + total, m_lastFrame);
                if (g_temperatureSensorCount > 0 && g_solidCatheterMake == 1)
                    ConvertTemperature(r, i + length + 9, i + length + 12);
                ConvertSamples(r, i + 7, i + 6 + length, 0);
                i += total;
            } else if (fits && kind == 2) {
                ConvertSamples(m_lastFrame, 7, 85, 0);
                i += total;
            } else {
                int found;
                ResyncWater24(r, i, count - 1, found);
                i = ResyncAfterBadFrame(i, found);
            }
            continue;
        }
        // Moving one byte instead of a whole frame keeps a real start that lies just behind a
        // chance 0x55 0x55.
        if (!Sync(r, i) || r[i + 2] > 23) {
            ++i;
            continue;
        }
        int type = r[i + 2];
        bool good = Trailer(r, i + 9);
        switch (type) {
        case 0:
            if (good)
                m_linkStatusText = FormatModeStatus(r + i + 3);
            break;
        case 2:
            if (good && (r[i + 3] == 1 || r[i + 3] == 2))
                m_catheterStateText = r[i + 3] == 1 ? "导管ON" : "导管OFF";
            break;
        case 5: {
            // A plain break would leave just the switch, and the step of 11 would cut into an
            // impedance frame that is still arriving.
            if (count - i < 84)
                goto stop;
            if (Trailer(r, i + 82)) {
                // Values are taken when byte 6 is a multiple of 32: 64 passes, 40 does not. The
                // frame is skipped whole either way.
                if (r[i + 6] % 32 == 0) {
                    g_deviceStatusText.Format("%d", r[i + 6]);
                    ConvertImpedance(r, i + 7, i + 38);
                    // The end of the copy is exclusive, that of ConvertImpedance inclusive; both
                    // cover the 32 values at offsets 7 to 38.
                    std::copy(r + i + 7, r + i + 39, m_keptImpedance);
                    m_impedanceKept = true;
                }
                i += 84;
            } else {
                // A lost impedance frame repeats the kept values once.
                if (m_impedanceKept)
                    ConvertImpedance(m_keptImpedance, 0, 31);
                int found;
                ResyncWater24(r, i, count, found);
                i = ResyncAfterBadFrame(i, found);
            }
            continue;
        }
        case 6:
            // One decimal digit per byte: 1, 2, 3, 4 give 1234.
            if (good)
                g_deviceStatusText.Format("硬件编号:%d", r[i + 5] * 1000 + r[i + 6] * 100 + r[i + 7] * 10 + r[i + 8]);
            break;
        case 12:
            g_calibrationAuxPressure = r[i + 5] * 256 + r[i + 6];
            // The value comes in tenths, high byte first: bytes 1 and 244 give 500, stored as 50.0
            // and shown as 50.00kPa.
            g_chamberPressure = (float)((r[i + 7] * 256 + r[i + 8]) / 10.0);
            g_chamberPressureTenths = g_chamberPressure * 10.0f;
            g_calibrationStatusText.Format("校准腔压力:%.2fkPa", g_chamberPressure);
            break;
        case 16:
            break;
        case 22: {
            int before = i;
            CString text;
            bool decoded = ReadCatheterRecord(r, i, count, text);
            // A refused record or a bad trailer tells the user so.
            if (!text.IsEmpty())
                m_catheterRecordText = text;
            // ReadCatheterRecord moves i itself. If it neither decodes nor moves, the record stays
            // in place for a later call; otherwise the loop goes on without the step of 11.
            if (decoded)
                g_catheterRecordReceived = 1;
            else if (i == before)
                goto stop;
            continue;
        }
        case 23:
            if (good)
                ParseVersionReport(r + i);
            break;
        default:
            ++i;
            continue;
        }
        i += 11;
    }
stop:
    g_parseIndex = i;
}

void CDataDeal::ParseSolidAnorectalFrames(int start, int* r, int count)
{
    // In another configuration nothing is read and g_parseIndex keeps its value.
    if (!(g_amplifierModel == "TRAVX" && g_pressureSensorCount <= 8 && g_perfusionType == "固态"
          && g_controllerGeneration == 2 && g_testType == "肛直肠测压"))
        return;
    int i = start;
    while (count - i >= 3) {
        if (!Sync(r, i)) {
            ++i;
            continue;
        }
        bool known;
        int length = WirelessFrameLength(r, i, count, known);
        if (!known) {
            ++i;
            continue;
        }
        // An incomplete frame ends the pass, so the cases below can read up to the end of the
        // frame.
        if (length < 0 || count - i < length)
            break;
        int type = r[i + 2];
        // The length test comes first and keeps longer frames from being judged at offset 9; types
        // 4 and 6 check their own trailer.
        bool good = length == 11 && Trailer(r, i + 9);
        switch (type) {
        case 0:
            if (good)
                m_linkStatusText = FormatBluetoothStatus(r + i + 3);
            break;
        case 2:
            if (good && (r[i + 3] == 1 || r[i + 3] == 2))
                m_catheterStateText = r[i + 3] == 1 ? "导管ON" : "导管OFF";
            break;
        case 3:
            if (good)
                m_catheterErrorText = FormatCatheterErrors(r + i + 3);
            break;
        case 4: {
            int dataLength = r[i + 3];
            int sensors = std::min(g_pressureSensorCount, 8);
            if (!Trailer(r, i + dataLength + 5)) {
                int found;
                ResyncUsbSolid(r, i, count, found);
                i = ResyncAfterBadFrame(i, found);
                continue;
            }
            // The pressures (and the temperature word after them) must lie inside the data.
            if (sensors > 0 && g_temperatureSensorCount > 0 && g_solidCatheterMake == 1 && dataLength >= 2 * sensors + 2)
                ConvertTemperature(r, i + 4 + 2 * sensors, i + 5 + 2 * sensors);
            // A sample holds one word per pressure and temperature sensor. With 8 and 1 that is 18
            // bytes, so 36 data bytes pass and 40 are refused. The range handed on ends at i + 19,
            // the last pressure byte of the first sample.
            int perSample = 2 * (sensors + g_temperatureSensorCount);
            if (sensors > 0 && perSample > 0 && dataLength % perSample == 0 && dataLength >= 2 * sensors) {
                g_deviceStatusText.Format("%d", dataLength);
                ConvertSolidUsbSamples(r, i + 4, i + 3 + 2 * sensors);
            }
            break;
        }
        case 5:
            if (good) {
                int state = r[i + 3];
                if (state == 1)
                    m_bluetoothStateText = "蓝牙连接中...";
                else if (state == 2)
                    m_bluetoothStateText = "蓝牙ON";
                else if (state == 0)
                    m_bluetoothStateText = "蓝牙OFF";
            }
            break;
        case 6: {
            int n = r[i + 3];
            g_macCount = n;
            int stored = 0;
            // At most five addresses are stored. n = 7 makes a frame of 42 bytes and ends with
            // g_macCount 5; a wrong trailer ends with 0, so old entries no longer count.
            if (Trailer(r, i + 5 * n + 5)) {
                if (n == 0)
                    platform::ShowMessageBox("蓝牙MAC查找失败,返回蓝牙MAC为空！");
                for (int k = 0; k < std::min(n, 5); ++k) {
                    char text[5];
                    for (int b = 0; b < 5; ++b) {
                        g_macBytes[k][b] = (BYTE)r[i + 4 + 5 * k + b];
                        text[b] = (char)g_macBytes[k][b];
                    }
                    // The five characters have no terminating zero, hence the explicit length.
                    g_macTexts[k] = CString(text, 5);
                    ++stored;
                }
            }
            g_macCount = stored;
            m_macListReceived = 1;
            break;
        }
        case 7: {
            CString mac;
            if (good) {
                char text[5];
                for (int b = 0; b < 5; ++b)
                    text[b] = (char)r[i + 3 + b];
                mac = CString(text, 5);
            }
            m_linkStatusText = CString("蓝牙MAC配对成功:") + mac;
            break;
        }
        case 8:
            if (good) {
                int source = r[i + 3];
                m_linkStatusText = source == 1 ? "蓝牙发送器端重启成功" : source == 2 ? "蓝牙接收器端重启成功" : "蓝牙连接断开";
                g_solidMode = 3;
            }
            break;
        case 9:
            if (good)
                m_batteryLevel = r[i + 3];
            break;
        case 22: {
            CString text;
            if (ReadCatheterRecord(r, i, count, text))
                g_catheterRecordReceived = 1;
            if (!text.IsEmpty())
                m_catheterRecordText = text;
            continue;
        }
        case 23:
            if (good)
                ParseVersionReport(r + i);
            break;
        case 30:
            // Bytes 4 and 1 are the pair SendSolidCommand puts into its 0x1E frame, and 0x1E is
            // type 30.
            if (good && r[i + 3] == 4) {
                if (r[i + 4] == 2) {
                    m_linkStatusText = "参数配置模式";
                    g_solidMode = 2;
                } else if (r[i + 4] == 1) {
                    m_linkStatusText = "用户使用模式";
                    g_solidMode = 3;
                }
            }
            break;
        case 240:
            if (good) {
                m_linkStatusText = "蓝牙设置模式";
                g_solidMode = 1;
            }
            break;
        case 255:
            if (good)
                g_amplifierWorkText = r[i + 3] == 1 ? "RNX31工作" : r[i + 3] == 2 ? "固态蓝牙肛直肠测压工作" : "";
            break;
        // Type 13 has a length but no case, so it is skipped whole from here.
        default:
            break;
        }
        i += length;
    }
    g_parseIndex = i;
}

// s points at frame offset 3, so s[2] is the byte at offset 5.
CString CDataDeal::FormatModeStatus(const int* s)
{
    CString text = Bit(s[2], 1) ? ",采样模式" : ",设置模式";
    text += Bit(s[2], 2) ? ",导管连接正常" : ",导管连接异常";
    return text;
}

// Besides building the text it updates the link kind, the Bluetooth flags, g_solidMode and
// g_catheterCStatus, so pass it a frame whose trailer matched. Byte 5 = 0x06 with byte 7 = 0x0E
// means Bluetooth started and connected, mode 3, C normal and ready.
CString CDataDeal::FormatBluetoothStatus(const int* s)
{
    int byte5 = s[2];
    int byte7 = s[4];
    CString text;
    if (Bit(byte7, 1)) {
        text = "蓝牙传输";
        m_linkKind = 1;
        g_btTransport = 1;
        g_btStarted = Bit(byte7, 2);
        text += g_btStarted ? ",蓝牙启动" : ",蓝牙未启动";
        g_btConnected = Bit(byte7, 3);
        text += g_btConnected ? ",蓝牙已连接" : ",蓝牙未连接";
    } else {
        text = "有线传输";
        m_linkKind = 2;
        g_btTransport = 0;
    }
    // The settings bit wins over the sampling bit: byte 7 = 0x10 gives mode 1 whatever byte 5
    // says.
    if (Bit(byte7, 4)) {
        text += ",蓝牙设置模式";
        g_solidMode = 1;
    } else if (Bit(byte5, 1)) {
        text += ",采样模式";
        g_solidMode = 3;
    } else {
        text += ",设置模式";
        g_solidMode = 2;
    }
    g_catheterCStatus = Bit(byte5, 2);
    text += g_catheterCStatus ? ",C正常" : ",C异常";
    text += Bit(byte5, 3) ? ",导管ID号不一致" : ",正常就绪";
    return text;
}

// Each set bit adds its text: s[1] = 0x05 adds entries 0 and 2. Without set bits the result is
// empty, which clears the caller's earlier error text.
CString CDataDeal::FormatCatheterErrors(const int* s)
{
    static const char* const byte4Texts[8] = {
        ",温度传感器校准参数未创建", ",客户使用次数未初始化",   ",导管编号未创建",
        ",通道编号参数未创建",       ",通道温度校准参数未创建", ",通道压力线性参数未创建",
        ",通道压力基线参数未创建",   ",传感器、温度传感器、阻抗传感器数未初始化"};
    CString text;
    if (Bit(s[0], 0))
        text = "温度传感器异常";
    if (Bit(s[0], 1))
        text += ",导管断开连接";
    if (Bit(s[0], 2))
        text += ",EEPROM读写错误";
    for (int bit = 0; bit < 8; ++bit)
        if (Bit(s[1], bit))
            text += byte4Texts[bit];
    return text;
}
