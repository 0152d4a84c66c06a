// The two study-file writers of the acquisition window.
#include <algorithm>

#include "acquisition/device/DeviceState.h"
#include "acquisition/device/RecordingFiles.h"
#include "acquisition/device/RecordingState.h"
#include "acquisition/device/StudyState.h"
#include "platform/base/CFile.h"

namespace {

// Writes the current recording state as a study file, in a general or a matrix form that share one
// sequence of sections. WriteStudyFile stamps the version, then calls the helpers for catheter,
// samples, marks and study type in the order the readers expect, and ends with the trailer.
// Helpers replace missing entries with neutral values, so the number of records matches the count
// written before them. The version text and the test type decide the layout, so a change of layout
// here needs the matching version gate in the reader.
float EntryOf(const std::vector<float>& values, int i) { return i < (int)values.size() ? values[i] : 0.0f; }

// A sensor past the label array gets an empty text, so its record still has all its fields.
CString LabelOf(const CString* labels, int i) { return i < kSensorLabels ? labels[i] : CString(); }

void WriteSensorRecords(CArchive& ar, int count, const std::vector<float>& spacing, const CString* labels)
{
    for (int i = 0; i < count; ++i)
        ar << EntryOf(spacing, i) << LabelOf(labels, i);
}

// Samples [0, count) of store row c; rows beyond the store are written as 0.
template <typename T, int Rows>
void WriteRow(CArchive& ar, const T (&store)[Rows][kStoreSamples], int c, int count)
{
    // The clamp keeps the block write inside the store row, and a negative count writes nothing.
    count = std::clamp(count, 0, kStoreSamples);
    if (c < Rows) {
        ar.Write(store[c], (UINT)(count * sizeof(T)));
        return;
    }
    // The cast keeps the element size, so a zero row takes as many bytes as a stored one and later
    // sections do not shift.
    for (int j = 0; j < count; ++j)
        ar << (T)0;
}

// Mark records: layout A (esophageal kinds), B (anorectal and colonic), or none.
enum class MarkLayout { none, esophageal, lowerGut };

// The reader takes the layout from the function called, the writer from g_testType, so the two
// must agree for one kind of study. A matrix file has marks only for the anorectal type.
MarkLayout MarkLayoutFor(bool matrix)
{
    if (matrix)
        return g_testType == "肛直肠测压" ? MarkLayout::lowerGut : MarkLayout::none;
    if (g_testType == "食管测压" || g_testType == "ODDIS测压" || g_testType == "十二指肠测压")
        return MarkLayout::esophageal;
    if (g_testType == "肛直肠测压" || g_testType == "结肠测压")
        return MarkLayout::lowerGut;
    return MarkLayout::none;
}

} // namespace

bool CRecordingFiles::WriteRecordingFile(const CString& path) { return WriteStudyFile(path, false); }

bool CRecordingFiles::WriteCacheFile(const CString& path) { return WriteStudyFile(path, true); }

bool CRecordingFiles::WriteStudyFile(const CString& path, bool matrix)
{
    g_fileVersion = matrix ? "Version 1.0.0.0" : "Version 1.0.1.5";
    try {
        // The file is written whole and replaces the old one at Close: an older, longer file
        // keeps no tail, and a failure leaves it as it was.
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store, 4096);
        ar << g_fileVersion << g_fileTestCode;
        ar << CString("PATIENT INFORMATION") << g_patientId << g_patientName << g_patientGender << g_patientAge
           << g_patientComplaint << g_studyDate;
        ar << CString("FILE DATA INFORMATION") << g_sampleRateText << g_recordedChannelCount;
        WriteCatheter(ar, matrix);
        WriteSamples(ar, matrix);
        ar << CString("OPERATION TIME") << g_operationTime;
        WriteMarks(ar, matrix);
        ar << CString("CATHETER DEEP");
        // The whole table is written, empty entries included, because the reader loops over its
        // own table and expects no count.
        for (const auto& e : m_catheterDepthTable)
            ar << e.sample << e.depth;
        WriteStudyTypeSections(ar, matrix);
        ar << CString("VELCORA SAVE FINISH");
        // The archive buffers up to 4096 bytes, so it must be closed before the file or the tail
        // would be missing. An error in either close lands in the catch and returns false.
        ar.Close();
        file.Close();
        return true;
    } catch (CException&) {
        return false;
    }
}

void CRecordingFiles::WriteCatheter(CArchive& ar, bool matrix)
{
    ar << CString("CATHETER INFORMATION") << g_perfusionType;
    // A general file must not go out without sensors, so the recorded channel count steps in, and
    // it stays in the shared count afterwards.
    if (!matrix && g_pressureSensorCount < 1)
        g_pressureSensorCount = g_recordedChannelCount;
    const int n = g_pressureSensorCount;
    ar << n;
    for (int i = 0; i < n; ++i)
        ar << EntryOf(g_sensorSpacing, i) << LabelOf(g_pressureSensorPositions, i)
           << (i < (int)g_sensorShown.size() ? (bool)g_sensorShown[i] : true);
    ar << g_impedanceChannelCount;
    // The common spacing appears only with impedance channels: a count of 0 is followed directly
    // by the pH count.
    if (g_impedanceChannelCount > 0)
        ar << g_impedanceSpacing;
    WriteSensorRecords(ar, g_impedanceChannelCount, g_impedanceSensorSpacing, g_impedanceSensorPositions);
    ar << g_phSensorCount;
    WriteSensorRecords(ar, g_phSensorCount, g_phSensorSpacing, g_phSensorPositions);
    ar << g_temperatureSensorCount;
    WriteSensorRecords(ar, g_temperatureSensorCount, g_temperatureSensorSpacing, g_temperatureSensorPositions);
}

void CRecordingFiles::WriteSamples(CArchive& ar, bool matrix)
{
    const int s = g_sampleCount;
    ar << CString("PRESSURE DATA INFORMATION") << s;
    // The row count is not stored in a matrix file; the reader derives it again from the perfusion
    // type.
    const int channels = matrix ? (g_perfusionType == "固态" ? 36 : 24) : g_recordedChannelCount;
    for (int c = 0; c < channels; ++c)
        WriteRow(ar, g_pressureStore, c, s);

    const int k = g_impedanceSampleCount;
    // The count is written even when it is 0, since the reader expects it behind the tag.
    ar << CString("IMPEDANCE DATA INFORMATION") << k;
    if (k > 0)
        for (int c = 0; c < g_impedanceChannelCount; ++c)
            WriteRow(ar, g_impedanceSeries, c, k);

    ar << CString("TEMPERATURE DATA INFORMATION");
    if (g_temperatureSensorCount > 0) {
        // General files repeat the sensor count and then give two values per sample; matrix files
        // give the sample count and one value. The reader tells them apart by its matrix flag and
        // the version.
        if (!matrix)
            ar << g_temperatureSensorCount;
        ar << s;
        for (int j = 0; j < s; ++j) {
            ar << g_catheterTemperature[j];
            if (!matrix)
                ar << g_temperatureSeries[j];
        }
    }

    ar << CString("OTHER DATA INFORMATION") << g_perfusionType;
    // The same rule decides in ReadOptionalSections whether to read the series, so both conditions
    // have to change together.
    if (s > 0 && (!matrix || g_perfusionType == "液态"))
        for (int k2 = 0; k2 < kOtherSeriesCount; ++k2)
            WriteRow(ar, g_otherSeries, k2, s);
}

void CRecordingFiles::WriteMarks(CArchive& ar, bool matrix)
{
    const MarkLayout layout = MarkLayoutFor(matrix);
    const int slots = std::min(g_eventCount, (int)g_eventSlots.size());
    int used = 0;
    if (layout != MarkLayout::none)
        for (int i = 0; i < slots; ++i)
            used += g_eventSlots[i].used ? 1 : 0;
    // A type without mark records stores none, so the count matches the records that follow.
    ar << CString("EVENT OPERATION INFORMATION") << used;
    if (layout == MarkLayout::none)
        return;
    for (int i = 0; i < slots; ++i) {
        const eventslot& e = g_eventSlots[i];
        if (!e.used)
            continue;
        // The three constants fill places the reader skips; they keep each record at its fixed
        // length.
        ar << e.sample << 0 << 0 << 1;
        // Two further values exist only in this layout, and ReadMarks expects them exactly when
        // its lowerGut argument is set.
        if (layout == MarkLayout::lowerGut)
            ar << e.value << e.resultCode;
        ar << e.text;
        ar << e.sample << e.seconds << e.labelRow << 0 << e.name << e.labelWidth << e.labelHeight << 0
           << e.ordinal;
    }
}

void CRecordingFiles::WriteStudyTypeSections(CArchive& ar, bool matrix)
{
    if (matrix) {
        ar << CString("ANORECTAL INFORMATION") << CString("3D MatrixCatheter") << CString("Catheter Type")
           << g_catheterModel;
        const int n = g_pressureSensorCount;
        ar << n;
        // More than 36 sensors have no position table, so the section ends after the count, and
        // the reader stops at the same point.
        if (n > 36)
            return;
        if (g_catheterModel == "LQ5107") {
            for (int i = 0; i < n; ++i)
                ar << 0;
            return;
        }
        ar << g_matrixColumnCount;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < g_matrixColumnCount; ++j)
                ar << (i < (int)g_matrixPositions.size() && j < (int)g_matrixPositions[i].size()
                           ? g_matrixPositions[i][j] : 0);
        return;
    }
    const MarkLayout layout = MarkLayoutFor(false);
    if (layout == MarkLayout::esophageal)
        ar << CString("GASTRIC INFORMATION") << g_uesUpperEdge << g_uesLowerEdge << g_tzPosition << g_pipPosition
           << g_lesUpperEdge << g_lesLowerEdge;
    else if (layout == MarkLayout::lowerGut)
        ar << CString("ANORECTAL INFORMATION");
    // The section depends on amplifier and catheter as well as on 固态. The reader goes by the tag
    // alone, so leaving it out is harmless there.
    if (g_perfusionType == "固态" && (g_amplifierModel == "TRAVX" || g_amplifierModel == "KVT-64C") &&
        g_solidCatheterMake == 1) {
        ar << CString("SOLID CATHETER INFORMATION") << g_temperatureLinear << g_temperatureBaseline << g_catheterGain
           << g_solidCalTemperature;
        for (int i = 0; i < g_pressureSensorCount; ++i) {
            // Sensors past kSensorLimit have no calibration entry and get three zeros, which keeps
            // the 12 bytes per sensor that the reader checks for.
            const bool known = i < kSensorLimit;
            ar << (known ? g_zeroOffsets[i] : 0.0f) << (known ? g_solidTempCoef[i] : 0.0f)
               << (known ? g_solidSensitivity[i] : 0.0f);
        }
    }
}
