/*
 * Cuts a catheter record out of the receive ring, checks its length and trailer, and decodes it
 * into the global calibration values and a readable text. The framing step copies the ring's
 * integers into a byte buffer before decoding. The globals change only once the record's counts
 * have passed their checks, so a refused record leaves the earlier calibration in force.
 */
#include <vector>

#include "acquisition/device/DataDeal.h"
#include "acquisition/device/DeviceState.h"

namespace {

// High byte first and unsigned: bytes 18 and 52 give 4660.
int Word(const BYTE* b, int offset)
{
    return b[offset] * 256 + b[offset + 1];
}

} // namespace

// A whole record leaves its text: the decoded record, "NULL" for a bad trailer or the refusal;
// no text while the record is incomplete or the bytes are no record.
bool CDataDeal::ReadCatheterRecord(const int* r, int& index, int count, CString& text)
{
    text.Empty();
    int i = index;
    // Too few bytes leaves the index where it was, so the caller can try again when more have
    // arrived.
    if (count - i < 5)
        return false;
    int length = r[i + 3] * 256 + r[i + 4];
    if (length > CDataDeal::kLongestCatheterRecord) {
        // Not a record frame: move past its first byte.
        index = i + 1;
        return false;
    }
    // The 8 extra bytes are five before the record, one after it that is not examined, and the two
    // trailer bytes.
    int total = length + 8;
    if (count - i < total)
        return false;
    bool decoded = false;
    text = "NULL";
    if (r[i + total - 2] == 0xAA && r[i + total - 1] == 0xAA) {
        std::vector<BYTE> record(length);
        for (int k = 0; k < length; ++k)
            record[k] = (BYTE)r[i + 5 + k];
        decoded = DecodeCatheterRecord(record.data(), length, text);
    }
    // The index passes the whole record even when the trailer or the content was refused.
    index = i + total;
    return decoded;
}

// For p pressure sensors the layout is three counts, p words each of baseline, sensitivity and
// temperature coefficient, p channel numbers, a six-byte id and four words: 7p + 17 bytes, or 73
// for p = 8.
bool CDataDeal::DecodeCatheterRecord(const BYTE* b, int length, CString& text)
{
    if (length < 3 || b[0] > kSensorLimit) {
        text = "导管压力传感器数、温度传感器数、阻抗传感器数未创建，请创建后再读取";
        return false;
    }
    int p = b[0];
    // The counts must fit the record and the impedance store.
    if (length < 7 * p + 17 || b[2] > kImpedanceChannels) {
        text = "NULL";
        return false;
    }
    int t = b[1];
    int z = b[2];
    g_temperatureSensorCount = t;
    g_impedanceChannelCount = z;

    CString baselines, linearities, coefficients, channels, item;
    for (int k = 0; k < p; ++k) {
        g_zeroOffsets[k] = (float)Word(b, 3 + 2 * k);
        // Signed values are stored around 32768: the word 42768 gives a sensitivity of 1.0, and as
        // a temperature coefficient 10 - 10 = 0.
        g_solidSensitivity[k] = (float)((Word(b, 3 + 2 * p + 2 * k) - 32768) / 10000.0);
        g_solidTempCoef[k] = (float)((Word(b, 3 + 4 * p + 2 * k) - 32768) / 1000.0 - 10.0);
        item.Format("\t%.2f", g_zeroOffsets[k]);
        baselines += item;
        item.Format("\t%.4f", g_solidSensitivity[k]);
        linearities += item;
        item.Format("\t%.4f", g_solidTempCoef[k]);
        coefficients += item;
        item.Format("\t%d", b[3 + 6 * p + k]);
        channels += item;
    }
    CString id;
    FormatCatheterId(b + 3 + 7 * p, id);
    int uses = Word(b, 9 + 7 * p);
    int customers = Word(b, 11 + 7 * p);
    // A word of 4200 gives a baseline of 37.0. The next line is the same offset-32768 coding taken
    // bytewise: 167 and 16 give 1.0.
    g_temperatureBaseline = (float)((Word(b, 13 + 7 * p) - 500) / 100.0);
    g_temperatureLinear = (float)(((b[15 + 7 * p] - 128) * 256 + b[16 + 7 * p]) / 10000.0);
    // This text makes HasV11Parameters true, which switches the conversions to the values just
    // decoded.
    g_catheterParamVersion = "V1.1";

    text.Format("压力传感器数:%d\n温度传感器数:%d\n阻抗传感器数:%d", p, t, z);
    text += "\n压力基线:" + baselines + "\n压力线性系数:" + linearities + "\n压力通道温度校准参数:" + coefficients
            + "\n压力通道编号:" + channels + "\n导管编号:" + id;
    item.Format("\n导管使用次数:%d\n导管客户次数:%d\n温度零位基线值:%.6f\n温度线性系数:%.6f", uses, customers,
                g_temperatureBaseline, g_temperatureLinear);
    text += item;
    return true;
}

// Bytes 65, 23, 4, 7, 1, 44 become "SA23040700300"; the last two form one number, 300, padded to
// five digits.
void CDataDeal::FormatCatheterId(const BYTE* b, CString& text)
{
    text.Format("S%c%.2d%.2d%.2d%.5d", (char)b[0], b[1], b[2], b[3], b[4] * 256 + b[5]);
}
