/*
 * Writes the global model as study sections in the layout of the version given to the constructor,
 * which need not be the version the study was read with. A save can be a cut: sample rows run over
 * a range and mark positions are counted from its first sample. Values the model lacks are written
 * as zeros or empty texts, because the reader relies on the counts written ahead of them.
 * WriteCatheter must precede WritePressure, as it may settle the sensor count that gives the
 * number of rows.
 */
#include "analysis/studyfile/StudySectionWriter.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "analysis/studyfile/ReadRowPrints.h"
#include "analysis/studyfile/StudyFingerprintFile.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyfile/StudyTypes.h"
#include "analysis/studyfile/StudyVersion.h"

static_assert(std::endian::native == std::endian::little, "sample blocks are written as they lie in memory");

namespace {

// Values [from, to) of a recorded row minus subtract into out; values the row lacks are 0.
void LoadSamples(const samplerow* row, int from, int to, int subtract, int* out) {
    // Clips the wanted range to what the row holds; a null row holds nothing. For a row of 100
    // values and the range 90 to 110, ten values are loaded and the last ten of out become 0.
    const int heldFrom = std::max(from, 0);
    const int heldTo = std::min(to, row ? (int)row->size() : 0);
    if (heldTo <= heldFrom) {
        std::fill(out, out + (to - from), 0);
        return;
    }
    std::fill(out, out + (heldFrom - from), 0);
    std::fill(out + (heldTo - from), out + (to - from), 0);
    row->Load(heldFrom, heldTo - heldFrom, out + (heldFrom - from));
    // Padding is left out of the subtraction, so values the row lacks stay 0 instead of turning
    // into minus the baseline.
    if (subtract != 0)
        for (int s = heldFrom; s < heldTo; ++s)
            out[s - from] -= subtract;
}

// Values [first, end) of each recorded row, minus subtract, row after row, a piece at a time;
// into a fingerprint, all rows produced where it takes them.
void WriteSampleRows(CArchive& ar, std::vector<int>& buffer, const std::vector<const samplerow*>& rows, int first,
                     int end, int subtract) {
    const int kPiece = 1 << 14;
    const int count = std::max(end - first, 0);
    if (auto* print = dynamic_cast<CStudyFingerprintFile*>(ar.GetFile())) {
        // Bytes still buffered in the archive belong ahead of the samples, and the length asked
        // for below has to include them.
        ar.Flush();
        const ULONGLONG bytes = (ULONGLONG)count * sizeof(int) * rows.size();
        // Rows that still hold what was read write the bytes read.
        const auto* known = first == 0 && subtract == 0
                                ? ReadRowSegments(rows, print->GetLength(), (ULONGLONG)count * sizeof(int))
                                : nullptr;
        // The callback can be asked for any byte range, even one that begins inside a value or
        // runs over several rows, so it works out row and sample from the byte offset alone.
        print->WriteProduced(bytes, [&](ULONGLONG at, size_t n, unsigned char* out) {
            int values[kPiece];
            for (size_t done = 0; done < n;) {
                // The whole values of one row that hold bytes [at + done, ...).
                const ULONGLONG byte = at + done;
                // With 1000 values per row, byte 4002 lies in value 1000, which is the first value
                // of row 1, and 2 of its bytes are skipped.
                const ULONGLONG value = byte / sizeof(int);
                const int row = (int)(value / count);
                const int from = first + (int)(value % count);
                // Stopping at the row's end keeps a pass within one row; the next pass begins at
                // the following row.
                const int to = std::min(end, from + kPiece);
                LoadSamples(rows[row], from, to, subtract, values);
                const size_t skip = (size_t)(byte % sizeof(int));
                const size_t take = std::min(n - done, (size_t)(to - from) * sizeof(int) - skip);
                std::memcpy(out + done, reinterpret_cast<const unsigned char*>(values) + skip, take);
                done += take;
            }
        }, known);
        return;
    }
    // The plain path hands over up to 16384 values at a time, so the buffer stays small however
    // long the recording is.
    buffer.resize(kPiece);
    for (const samplerow* row : rows)
        for (int from = first; from < end; from += kPiece) {
            const int to = std::min(end, from + kPiece);
            LoadSamples(row, from, to, subtract, buffer.data());
            ar.Write(buffer.data(), (UINT)((to - from) * sizeof(int)));
        }
}

template <class T>
const std::vector<T>* RowOf(const std::vector<std::vector<T>>& rows, int index) {
    // Null stands for a row the model does not have, which WriteRow turns into a block of zeros.
    return index >= 0 && index < (int)rows.size() ? &rows[index] : nullptr;
}

CString LabelOf(const CString* labels, int index) {
    return index < kMaxSensorLabels ? labels[index] : CString();
}

// Values [first, end) of a row minus subtract, in one block; values the row lacks are 0.
template <class T>
void WriteRow(CArchive& ar, std::vector<T>& buffer, const std::vector<T>* row, int first, int end,
              T subtract) {
    const int count = end - first;
    // A range that lies wholly inside the row and needs no subtraction goes out straight from the
    // row's memory, without the buffer.
    if (row && subtract == 0 && first >= 0 && end <= (int)row->size()) {
        ar.Write(row->data() + first, (UINT)(count * sizeof(T)));
        return;
    }
    buffer.assign(count, T());
    // Each value lands at its distance from first: with first = -3, value 0 of the row goes to
    // buffer[3] and the three before it stay 0.
    for (int s = std::max(first, 0); row && s < end && s < (int)row->size(); ++s)
        buffer[s - first] = (*row)[s] - subtract;
    ar.Write(buffer.data(), (UINT)(count * sizeof(T)));
}

} // namespace

CStudySectionWriter::CStudySectionWriter(CArchive& ar, const CString& version)
    : m_ar(ar), m_version(version) {}

void CStudySectionWriter::WriteHeader(int fileTestCode) { m_ar << m_version << fileTestCode; }

void CStudySectionWriter::WritePatient() {
    m_ar << CString("PATIENT INFORMATION") << g_patientId << g_patientName << g_patientGender
         << g_patientAge << g_patientComplaint << g_studyDate;
}

void CStudySectionWriter::WriteFileData() {
    m_ar << CString("FILE DATA INFORMATION") << g_sampleRateText << g_recordedChannelCount;
}

// Writes exactly count records even when the spacing list is shorter, since the reader loops over
// the count.
void CStudySectionWriter::WriteSensorGroup(int count, const std::vector<float>& spacing,
                                           const CString* labels) {
    m_ar << count;
    for (int i = 0; i < count; ++i)
        m_ar << (i < (int)spacing.size() ? spacing[i] : 0.0f) << LabelOf(labels, i);
}

void CStudySectionWriter::WriteCatheter() {
    m_ar << CString("CATHETER INFORMATION");
    if (HasPerfusionText(m_version))
        m_ar << g_perfusionType;
    // The fallback to the recorded channel count is stored in the model and not just written, so
    // that WritePressure produces as many rows as the file announces sensors.
    if (g_pressureSensorCount <= 0)
        g_pressureSensorCount = g_recordedChannelCount;
    const int p = g_pressureSensorCount;
    m_ar << p;
    for (int i = 0; i < p; ++i) {
        m_ar << (i < (int)g_sensorSpacing.size() ? g_sensorSpacing[i] : 0.0f)
             << LabelOf(g_pressureSensorPositions, i);
        if (HasSensorShown(m_version))
            m_ar << (i < (int)g_sensorShown.size() ? (bool)g_sensorShown[i] : true);
    }
    // Not done through WriteSensorGroup because the common spacing stands between the count and
    // the records, and is present only when there are channels.
    m_ar << g_impedanceChannelCount;
    if (g_impedanceChannelCount > 0)
        m_ar << g_impedanceSpacing;
    for (int i = 0; i < g_impedanceChannelCount; ++i)
        m_ar << (i < (int)g_impedanceSensorSpacing.size() ? g_impedanceSensorSpacing[i] : 0.0f)
             << LabelOf(g_impedanceSensorPositions, i);
    WriteSensorGroup(g_phSensorCount, g_phSensorSpacing, g_phSensorPositions);
    WriteSensorGroup(g_temperatureSensorCount, g_temperatureSensorSpacing, g_temperatureSensorPositions);
}

void CStudySectionWriter::WritePressure(int firstSample, int endSample, int colonBaseline) {
    // A range that ends before it begins gives a count of 0 with no rows behind it.
    const int samples = std::max(endSample - firstSample, 0);
    m_ar << CString("PRESSURE DATA INFORMATION") << samples;
    if (samples == 0)
        return;
    // N rows, N being P for every catheter but the 3-D ones; P rows are what readers take.
    int rows = g_pressureSensorCount > 0 ? g_pressureSensorCount : g_recordedChannelCount;
    int firstRow = 0;
    int subtract = 0;
    if (IsMatrixCatheter(g_catheterModel)) {
        rows = g_perfusionType == "固态" ? 36 : 24;
        // The matrix rows lie behind the P ordinary ones: with P = 10, rows 10 to 45 are written
        // for \"固态\" and rows 10 to 33 otherwise. No baseline is subtracted from them.
        firstRow = g_pressureSensorCount;
    } else if (g_testType == "结肠测压") {
        subtract = colonBaseline;
    }
    // Rows missing from g_pressureData stay null and come out as zeros, which keeps the block at
    // rows times samples values.
    std::vector<const samplerow*> held(std::max(rows, 0), nullptr);
    for (int c = 0; c < rows; ++c)
        if (firstRow + c >= 0 && firstRow + c < (int)g_pressureData.size())
            held[c] = &g_pressureData[firstRow + c];
    WriteSampleRows(m_ar, m_intBuffer, held, firstSample, firstSample + samples, subtract);
}

// Impedance has a sample range of its own, separate from that of the pressure rows.
void CStudySectionWriter::WriteImpedance(int firstSample, int endSample) {
    const int samples = std::max(endSample - firstSample, 0);
    m_ar << CString("IMPEDANCE DATA INFORMATION") << samples;
    if (samples == 0)
        return;
    for (int z = 0; z < g_impedanceChannelCount; ++z)
        WriteRow(m_ar, m_floatBuffer, RowOf(g_impedanceSeries, z), firstSample, firstSample + samples, 0.0f);
}

// Written whole, as no range is passed in. The tag goes out even without sensors, and
// ReadTemperatureData then likewise expects nothing behind it.
void CStudySectionWriter::WriteTemperature() {
    m_ar << CString("TEMPERATURE DATA INFORMATION");
    if (g_temperatureSensorCount <= 0)
        return;
    const bool second = HasSecondTemperature(m_version);
    if (second)
        m_ar << g_temperatureSensorCount;
    m_ar << g_temperatureSampleCount;
    // With a second series the two values of a sample stand side by side, the order in which
    // ReadTemperatureSamples takes the pairs apart.
    for (int s = 0; s < g_temperatureSampleCount; ++s) {
        m_ar << (s < (int)g_catheterTemperature.size() ? g_catheterTemperature[s] : 0.0f);
        if (second)
            m_ar << (s < (int)g_temperatureSeries.size() ? g_temperatureSeries[s] : 0.0f);
    }
}

void CStudySectionWriter::WriteOtherData(int firstSample, int endSample) {
    m_ar << CString("OTHER DATA INFORMATION") << g_perfusionType;
    // No count is written here. ReadOtherData uses the one from the pressure section, so both
    // sections need the same range.
    const int samples = std::max(endSample - firstSample, 0);
    if (g_sampleCount <= 0 || samples == 0)
        return;
    // The same test as in ReadOtherData, made on the text just written, so that writer and reader
    // agree on whether series follow.
    if (g_perfusionType != "液态" && !HasSolidOtherSeries(m_version))
        return;
    for (int k = 0; k < kOtherSeriesCount; ++k)
        WriteRow(m_ar, m_intBuffer, RowOf(g_otherSeries, k), firstSample, firstSample + samples, 0);
}

void CStudySectionWriter::WriteOperationTime() { m_ar << CString("OPERATION TIME") << g_operationTime; }

void CStudySectionWriter::WriteMarkRecord(const markitem& mark, int firstSample, bool analysed,
                                          const int* excluded) {
    const bool lowerGut = IsLowerGutLayout(g_testType);
    // Positions are relative to the cut: a mark at sample 5000 saved from sample 2000 on is
    // written as 3000.
    m_ar << (mark.m_sample - firstSample) << mark.m_value1 << mark.m_value2 << mark.m_annotationCount;
    if (lowerGut)
        m_ar << mark.m_volume << mark.m_valueKind;
    if (lowerGut ? HasLowerGutMarkText(m_version) : HasEsophagealMarkText(m_version))
        m_ar << mark.m_text;
    // The last annotation is the one saved. A mark without annotations writes a default entry, so
    // that the record keeps its full set of fields.
    markstruct entry;
    if (!mark.m_annotations.empty())
        entry = mark.m_annotations.back();
    m_ar << (entry.m_sample - firstSample) << entry.m_seconds << entry.m_index << entry.m_value
         << entry.m_kind << entry.m_labelWidth << entry.m_labelHeight << entry.m_channel;
    if (HasAnnotationOrdinal(m_version))
        m_ar << entry.m_ordinal;
    // The excluded int can stand only behind the flag; a null pointer means that the test type has
    // none.
    if (HasAnalysedFlagWritten(m_version)) {
        m_ar << analysed;
        if (excluded)
            m_ar << *excluded;
    }
}

void CStudySectionWriter::WriteMarks(int firstSample) {
    std::vector<int> saved = SavedMarkIndices(firstSample);
    m_ar << CString("EVENT OPERATION INFORMATION") << (int)saved.size();
    if (g_testType == "生物反馈")
        return;
    const int notExcluded = 0;
    // i is the index in g_marks and in the result tables alike, whereas the file numbers the
    // records consecutively: saved marks 0, 2 and 5 come back as records 0, 1 and 2.
    for (int i : saved) {
        bool analysed = false;
        const int* excluded = nullptr;
        // The index is tested before the result table is used, because there can be more marks
        // than result records. Marks past the table are written as not analysed.
        if (i < kMarkRecordCount && g_testType == "食管测压")
            analysed = g_esoResults[i].m_selected;
        else if (i < kMarkRecordCount && g_testType == "ODDIS测压")
            analysed = g_oddiResults[i].m_included;
        else if (i < kMarkRecordCount && g_testType == "十二指肠测压")
            analysed = g_duoResults[i].m_included;
        else if (g_testType == "肛直肠测压") {
            // Every anorectal record carries the int, also those of marks without a record.
            analysed = i < kMarkRecordCount && g_anoResults[i].m_included;
            excluded = i < kMarkRecordCount ? &g_anoResults[i].m_excluded : &notExcluded;
        } else if (i < kColonMarkRecordCount && g_testType == "结肠测压")
            analysed = g_colResults[i].m_included;
        WriteMarkRecord(g_marks[i], firstSample, analysed, excluded);
    }
}

void CStudySectionWriter::WriteCatheterDeep() {
    if (!HasCatheterDeep(m_version))
        return;
    m_ar << CString("CATHETER DEEP");
    if (!HasDepthTable(m_version)) {
        m_ar << g_catheterDepth;
        return;
    }
    // Unused entries are written too: the table has no count in the file, and ReadCatheterDeep
    // fills every entry.
    for (const depthentry& e : g_catheterDepthTable)
        m_ar << e.m_key << e.m_depth;
}

void CStudySectionWriter::WriteTrailer() { m_ar << CString("VELCORA SAVE FINISH"); }

// The call order is the file layout. The trailer is left to the caller, as WriteTrailer is not
// called from here.
void CStudySectionWriter::WriteCommonSections(int firstSample, int endSample, int firstImpedanceSample,
                                              int endImpedanceSample, int colonBaseline) {
    WriteHeader(g_fileTestCode);
    WritePatient();
    WriteFileData();
    WriteCatheter();
    WritePressure(firstSample, endSample, colonBaseline);
    WriteImpedance(firstImpedanceSample, endImpedanceSample);
    WriteTemperature();
    if (HasOtherData(m_version))
        WriteOtherData(firstSample, endSample);
    if (HasOperationTime(m_version))
        WriteOperationTime();
    WriteMarks(firstSample);
    WriteCatheterDeep();
}

// The comparison is strict, so with a first sample of 2000 a mark at 2000 is dropped and one at
// 2001 is kept, written as position 1. WriteMarks takes both the count and the records from this
// one list.
std::vector<int> SavedMarkIndices(int firstSample) {
    std::vector<int> saved;
    for (int i = 0; i < (int)g_marks.size(); ++i)
        if (g_marks[i].m_inUse && g_marks[i].m_sample > firstSample)
            saved.push_back(i);
    return saved;
}
