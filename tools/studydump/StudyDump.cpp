// studydump FILE: reads a study file with the project's readers and prints what they
// obtained, one "key: value" per line, texts in UTF-8.
#include <cstdio>
#include <exception>

#include "analysis/studyfile/StudyFileReader.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyfile/StudyPaths.h"
#include "analysis/studyfile/StudyTypes.h"
#include "platform/base/Gbk.h"
#include "platform/base/Path.h"

namespace {

void Line(const char* key, const CString& value) {
    std::printf("%s: %s\n", key, GbkToUtf8(value.str()).c_str());
}

void Line(const char* key, long long value) { std::printf("%s: %lld\n", key, value); }

void Dump(int result, const CString& message) {
    Line("result", result);
    Line("message", message);
    Line("version", g_fileVersion);
    Line("exam_code", g_fileTestCode);
    Line("patient_id", g_patientId);
    Line("patient_name", g_patientName);
    Line("perfusion", g_perfusionType);
    Line("pressure_sensors", g_pressureSensorCount);
    Line("sample_count", g_sampleCount);
    Line("impedance_channels", g_impedanceChannelCount);
    Line("temperature_sensors", g_temperatureSensorCount);
    Line("marks", (long long)g_marks.size());
    for (size_t i = 0; i < g_marks.size(); ++i) {
        const markitem& m = g_marks[i];
        CString kind = m.m_annotations.empty() ? CString() : m.m_annotations.back().m_kind;
        std::printf("mark.%zu: %d %s\n", i, m.m_sample, GbkToUtf8(kind.str()).c_str());
    }
    for (size_t c = 0; c < g_pressureData.size(); ++c) {
        const std::vector<int>& row = g_pressureData[c];
        long long sum = 0;
        for (int v : row)
            sum += v;
        std::printf("channel.%zu.first: %d\n", c, row.empty() ? 0 : row.front());
        std::printf("channel.%zu.last: %d\n", c, row.empty() ? 0 : row.back());
        std::printf("channel.%zu.sum: %lld\n", c, sum);
    }
    for (int c = 0; c < g_pressureSensorCount && c < kMaxSensorLabels; ++c)
        std::printf("label.%d: %s\n", c, GbkToUtf8(g_pressureSensorPositions[c].str()).c_str());
    for (int k = 0; k < kDepthTableSize; ++k)
        std::printf("depth.%d: %d %g\n", k, g_catheterDepthTable[k].m_key, g_catheterDepthTable[k].m_depth);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: studydump FILE\n");
        return 2;
    }
    const CString path = SystemPath(argv[1]);
    CString extension;
    GetFileBaseName(path, extension);
    const studytype* type = FindStudyTypeByExtension(extension);
    g_testType = type ? type->m_testType : "食管测压";
    g_testCode = type ? type->m_testCode : 1;

    int result = 0;
    CString message;
    try {
        CStudyFileReader reader;
        result = reader.Read(path);
        message = reader.m_message;
    } catch (std::exception&) {
        result = 0;
        message = "读取数据发生未知错误";
    }
    Dump(result, message);
    return 0;
}
