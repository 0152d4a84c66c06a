// studydump FILE: loads a study file as a double click in the study list does and prints
// what the study model obtained, one "key: value" per line, texts in UTF-8. Message boxes
// are not shown: they take their default button, and the last one is printed as message.
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "analysis/studyfile/StudyFileLoader.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyfile/StudyPaths.h"
#include "platform/base/Gbk.h"
#include "platform/base/Path.h"
#include "platform/ui/UiScript.h"

namespace {

void Line(const char* key, const CString& value) {
    std::printf("%s: %s\n", key, GbkToUtf8(value.str()).c_str());
}

// Also takes the int values, since overload resolution prefers a standard conversion to building a
// CString.
void Line(const char* key, long long value) { std::printf("%s: %lld\n", key, value); }

void Number(const char* key, float value) { std::printf("%s: %g\n", key, value); }

// Reduces each row to its first value, last value and sum, so long recordings stay comparable in a
// few lines: {3, 5, 4} gives 3, 4 and 12. The sum is 64-bit because many int samples could
// overflow an int. An empty row prints three zeros.
void Rows(const char* name, const std::vector<std::vector<int>>& rows) {
    for (size_t c = 0; c < rows.size(); ++c) {
        const std::vector<int>& row = rows[c];
        long long sum = 0;
        for (int v : row)
            sum += v;
        std::printf("%s.%zu.first: %d\n", name, c, row.empty() ? 0 : row.front());
        std::printf("%s.%zu.last: %d\n", name, c, row.empty() ? 0 : row.back());
        std::printf("%s.%zu.sum: %lld\n", name, c, sum);
    }
}

// The records the analysis-mark section fills, one line per kept mark.
void AnalysisMarks() {
    // Anorectal and colon studies keep their mark results in arrays of their own; the remaining
    // types go through g_esoResults below.
    if (g_testType == "肛直肠测压" || g_testType == "结肠测压") {
        const bool colon = g_testType == "结肠测压";
        // Bounded by the record array as well as by the marks, since there can be more marks than
        // records.
        for (size_t i = 0; i < g_marks.size() && i < (size_t)(colon ? kColonMarkRecordCount : kMarkRecordCount); ++i) {
            // Exactly one of the two pointers is set, so testing c in the print below chooses the
            // record and never reads through the null one. Colon lines print 0 in the fifth column
            // to keep the layout of the anorectal ones.
            const CCOLProperty* c = colon ? &g_colResults[i] : nullptr;
            const CANOProperty* a = colon ? nullptr : &g_anoResults[i];
            std::printf("analysis.%zu: %d %d %d %d %d %s\n", i, c ? c->m_windowLength : a->m_windowLength,
                        c ? c->m_windowStart : a->m_windowStart, (int)(c ? c->m_included : a->m_included),
                        (int)(c ? c->m_reviewed : a->m_reviewed), c ? 0 : a->m_excluded,
                        GbkToUtf8((c ? c->m_kind : a->m_kind).str()).c_str());
        }
        // Without this return, these types would be printed a second time from g_esoResults.
        return;
    }
    // These two types print their main fields from g_esoResults like the others and add a line of
    // flags from their own arrays.
    const bool flags = g_testType == "ODDIS测压" || g_testType == "十二指肠测压";
    for (size_t i = 0; i < g_marks.size() && i < (size_t)kMarkRecordCount; ++i) {
        const CESOProperty& r = g_esoResults[i];
        // Same number of columns as the anorectal line, but the last three numbers differ:
        // selected, contraction code and mark sample.
        std::printf("analysis.%zu: %d %d %d %d %d %s\n", i, r.m_windowLength, r.m_windowStart, (int)r.m_selected,
                    r.m_contractionCode, r.m_markSample, GbkToUtf8(r.m_markKind.str()).c_str());
        // The region code the analysis gave each channel.
        std::printf("analysis.%zu.regions:", i);
        for (int c = 0; c < g_pressureSensorCount && c < CESOProperty::kChannels; ++c)
            std::printf(" %d", r.m_channelRegion[c]);
        std::printf("\n");
        // The IRP window and the contraction-front line (samples and view rows).
        std::printf("analysis.%zu.lines: irp %d %d front %d %d %d %d\n", i, r.m_uesMarkerSample, r.m_uesMarkerSample2,
                    r.m_cfvLineX1, r.m_cfvLineY1, r.m_cfvLineX2, r.m_cfvLineY2);
        if (flags) {
            // The cast gives both branches a common type, so one reference serves either array
            // without copying the record.
            const CODDIProperty& o = g_testType == "ODDIS测压" ? (const CODDIProperty&)g_oddiResults[i] : g_duoResults[i];
            std::printf("analysis.%zu.flags: %d %d\n", i, (int)o.m_included, (int)o.m_reviewed);
        }
    }
}

// Reads the study model's globals, so it must run after the load. After a failed load it prints
// whatever the globals hold at that moment.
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
        // The last annotation names the mark. A mark without annotations prints an empty kind, as
        // back() must not be called on an empty list.
        CString kind = m.m_annotations.empty() ? CString() : m.m_annotations.back().m_kind;
        std::printf("mark.%zu: %d %s\n", i, m.m_sample, GbkToUtf8(kind.str()).c_str());
    }
    Rows("channel", g_pressureData);
    // Stops at the end of the label array even if the file declares more sensors.
    for (int c = 0; c < g_pressureSensorCount && c < kMaxSensorLabels; ++c)
        std::printf("label.%d: %s\n", c, GbkToUtf8(g_pressureSensorPositions[c].str()).c_str());
    for (int k = 0; k < kDepthTableSize; ++k)
        std::printf("depth.%d: %d %g\n", k, g_catheterDepthTable[k].m_key, g_catheterDepthTable[k].m_depth);
    Line("test_type", g_testType);
    Line("catheter_model", g_catheterModel);
    Number("landmark.ues_upper", g_uesUpperEdge);
    Number("landmark.ues_lower", g_uesLowerEdge);
    Number("landmark.tz", g_tzPosition);
    Number("landmark.pip", g_pipPosition);
    Number("landmark.les_upper", g_lesUpperEdge);
    Number("landmark.les_lower", g_lesLowerEdge);
    Line("landmark.lines_valid", (long long)g_landmarkLinesValid);
    AnalysisMarks();
    Rows("view", g_pressureVectors);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: studydump FILE\n");
        return 2;
    }
    // The final 0 keeps a value the caller has already set. Both variables must be in place before
    // Qt starts; the offscreen platform lets the tool run without a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_LOGGING_RULES", "default.warning=false", 0);
    // Recording starts before the load so that the boxes it raises can be read back afterwards.
    UiScript::Begin();
    UiScript::SetFailureHandler([](const CString&) {});
    const CString path = SystemPath(argv[1]);
    CString extension;
    // Called for the extension it fills in, which the loader takes as a separate argument; the
    // returned name is not used.
    GetFileBaseName(path, extension);

    int result = 0;
    CString message;
    try {
        CStudyFileLoader loader;
        result = loader.LoadStudyFile(path, extension, 0);
    } catch (std::exception&) {
        // An exception becomes result 0 with a fixed text, and the dump is still printed.
        result = 0;
        message = "读取数据发生未知错误";
    }
    // The exception's text takes precedence; otherwise the last box shown supplies the message,
    // and with no box it stays empty.
    if (message.IsEmpty() && !UiScript::MessageBoxes().empty())
        message = UiScript::MessageBoxes().back().text;
    Dump(result, message);
    UiScript::End();
    // The status only says that a dump was printed; the outcome of the load is in the result line.
    return 0;
}
