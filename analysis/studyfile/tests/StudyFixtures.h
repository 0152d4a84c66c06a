/*
 * Gives the tests two independent ways to a study: Bytes spells out the expected file contents by
 * hand, and SetUpStudy fills the global model that the writers read. A test writes a section from
 * the model, reads the file back and compares it with the hand-made bytes. The values are fixed,
 * so the expected bytes can be worked out from the channel and sample numbers.
 */
#pragma once
// Hand-made study-file bytes and a small study model for the tests.
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "analysis/studyfile/StudyModel.h"
#include "platform/ui/UiScript.h"

class Bytes {
public:
    // Puts the length before the text, in bytes and not characters: one byte below 255, otherwise
    // FF and a 16-bit length. A text of 300 bytes starts with FF 2C 01. The length has to fit into
    // 16 bits.
    Bytes& Text(const std::string& s) {
        if (s.size() < 255) {
            m_data += (char)s.size();
        } else {
            m_data += '\xFF';
            Raw<uint16_t>((uint16_t)s.size());
        }
        m_data += s;
        return *this;
    }
    Bytes& Int(int v) { return Raw(v); }
    Bytes& Float(float v) { return Raw(v); }
    Bytes& Bool(bool v) { m_data += (char)(v ? 1 : 0); return *this; }
    // Takes 12 bytes: a 4-byte marker, then the seconds as 8 bytes.
    Bytes& Time(long long seconds) { Raw<uint32_t>(0x8000000A); return Raw(seconds); }
    Bytes& Append(const Bytes& other) { m_data += other.m_data; return *this; }
    const std::string& str() const { return m_data; }
    size_t size() const { return m_data.size(); }

private:
    // Appends the value as it lies in memory, so the byte order is that of the machine and v must
    // be a plain value without pointers.
    template <class T>
    Bytes& Raw(T v) {
        char b[sizeof(T)];
        std::memcpy(b, &v, sizeof(T));
        m_data.append(b, sizeof(T));
        return *this;
    }
    std::string m_data;
};

inline void WriteFileBytes(const std::string& path, const std::string& data) {
    // The temporary stream is closed at the end of this statement, so the file is complete when
    // the function returns.
    std::ofstream(path, std::ios::binary).write(data.data(), (std::streamsize)data.size());
}

inline std::string ReadFileBytes(const std::string& path) {
    // A file that cannot be opened gives an empty string and no error.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The texts of the message boxes shown so far under the test script.
inline std::vector<CString> ShownTexts() {
    std::vector<CString> texts;
    for (const ShownMessageBox& box : UiScript::MessageBoxes())
        texts.push_back(box.text);
    return texts;
}

inline markitem MakeMark(int sample, const char* kind, int ordinal) {
    markitem m;
    m.m_inUse = 1;
    m.m_sample = sample;
    m.m_value1 = 7;
    m.m_value2 = -3;
    // Has to agree with the one annotation pushed below.
    m.m_annotationCount = 1;
    m.m_volume = 40;
    m.m_valueKind = 10;
    m.m_text = "备注";
    markstruct e;
    e.m_sample = sample;
    // Whole seconds at 20 samples a second: sample 30 gives 1.
    e.m_seconds = sample / 20;
    e.m_index = 0;
    e.m_value = 5;
    e.m_kind = kind;
    e.m_labelWidth = 44;
    e.m_labelHeight = 16;
    e.m_channel = 2;
    e.m_ordinal = ordinal;
    m.m_annotations.push_back(e);
    return m;
}

// An oesophageal study of p sensors and s samples with every common section filled.
inline void SetUpStudy(int p, int s) {
    ReleaseStudyArrays();
    g_testType = "食管测压";
    g_fileTestCode = 101;
    g_catheterModel = "";
    g_patientId = "P0001";
    g_patientName = "张三";
    g_patientGender = "男";
    g_patientAge = "45";
    g_patientComplaint = "吞咽困难";
    g_studyDate = "2024-05-06";
    g_sampleRateText = "20";
    g_recordedChannelCount = p;
    g_perfusionType = "液态";
    g_pressureSensorCount = p;
    g_sensorSpacing.assign(p, 1.0f);
    g_sensorShown.assign(p, true);
    for (int i = 0; i < p; ++i)
        g_pressureSensorPositions[i] = i % 2 ? "食管体部" : "LES";
    g_impedanceChannelCount = 0;
    g_phSensorCount = 0;
    g_temperatureSensorCount = 0;
    g_sampleCount = s;
    g_pressureData.assign(p, std::vector<int>(s));
    // Each value tells its origin: channel 3, sample 9 holds 3004. The first five samples of
    // channel 0 are negative, which covers the sign, and values stay distinct up to 1000 samples.
    for (int c = 0; c < p; ++c)
        for (int i = 0; i < s; ++i)
            g_pressureData[c][i] = c * 1000 + i - 5;
    g_impedanceSampleCount = 0;
    g_temperatureSampleCount = 0;
    g_operationTime = CTime((time_t)1700000000);
    // Emptied first, so that entries from an earlier test cannot reach the file.
    for (int k = 0; k < kDepthTableSize; ++k)
        g_catheterDepthTable[k] = depthentry();
    g_catheterDepthTable[0] = {1, 38.5f};
    g_catheterDepthTable[1] = {2, 40.0f};
}
