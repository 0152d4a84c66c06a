/*
 * Moves a study from one archive into the global model, section by section, in the order the
 * sections stand in the file. ReadHeader has to come first because g_fileVersion decides which
 * fields the later calls expect. Counts carry over between sections: the sensor counts of the
 * catheter part steer the impedance and temperature reads, and the pressure sample count sizes the
 * other-data series. Damage is reported by exception, a wrong tag by FALSE with a message. Globals
 * are set as the read goes on, so a failure leaves the model partly filled.
 */
#include "analysis/studyfile/StudySectionReader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

#include "analysis/studyfile/ReadRowPrints.h"
#include "analysis/studyfile/StudyFingerprintFile.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyfile/StudyTypes.h"
#include "analysis/studyfile/StudyVersion.h"

static_assert(std::endian::native == std::endian::little, "sample blocks are read as they lie in memory");

namespace {

void FailFormat() { throw CArchiveException(CArchiveException::badIndex); }

// Zero passes, since a group may be absent; the upper limit keeps later loops within the label
// arrays.
int SensorCount(int count) {
    if (count < 0 || count > kMaxSensorLabels)
        FailFormat();
    return count;
}

} // namespace

// Fields a branch does not set keep the defaults of markform, so a lower-gut form still expects
// the ordinal and an oesophageal form expects no excluded int. The result has to agree field by
// field with what WriteMarkRecord puts out, since records carry no length.
markform MarkFormFor(const CString& version, const CString& testType) {
    markform form;
    form.m_lowerGut = IsLowerGutLayout(testType);
    form.m_hasAnalysed = HasAnalysedFlagRead(version);
    if (form.m_lowerGut) {
        form.m_hasText = HasLowerGutMarkText(version);
        form.m_hasExcluded = testType == "肛直肠测压" && VersionAtLeast(version, "Version 2.0.0.7");
    } else {
        form.m_hasText = HasEsophagealMarkText(version);
        form.m_hasOrdinal = HasAnnotationOrdinal(version);
    }
    return form;
}

BOOL CheckSectionTag(const CString& tag, const char* expected, CString& message) {
    if (tag == expected)
        return TRUE;
    message = CString(expected) + " ERROR";
    return FALSE;
}

// Compares what a block needs with what the archive still holds: 1000 items of 8 bytes pass only
// with 8000 bytes left. The negative test comes first because the cast to unsigned would turn such
// a count into a huge one. A count of 0 passes.
void CStudySectionReader::CheckBlock(long long count, long long bytesEach, BOOL beyondEndIsEarlyEnd) {
    if (count < 0)
        FailFormat();
    if (count > 0 && (unsigned long long)count * bytesEach > m_ar.BytesLeft()) {
        if (beyondEndIsEarlyEnd)
            throw CArchiveException(CArchiveException::endOfFile);
        FailFormat();
    }
}

CString CStudySectionReader::ReadText() {
    CString text;
    m_ar >> text;
    return text;
}

int CStudySectionReader::ReadInt() {
    int value;
    m_ar >> value;
    return value;
}

void CStudySectionReader::ReadHeader() {
    g_fileVersion = ReadText();
    g_fileTestCode = ReadInt();
}

// All six texts are taken from the archive even for a moved study; stopping earlier would leave
// the next tag read in the middle of the patient data.
void CStudySectionReader::ReadPatient(BOOL moved) {
    CString texts[6];
    for (CString& t : texts)
        t = ReadText();
    if (moved)
        return;
    g_patientId = texts[0];
    g_patientName = texts[1];
    if (!texts[2].IsEmpty())
        g_patientGender = texts[2];
    g_patientAge = texts[3];
    g_patientComplaint = texts[4];
    g_studyDate = texts[5];
}

void CStudySectionReader::ReadFileData() {
    g_sampleRateText = ReadText();
    // N sizes the views' copy of the samples.
    g_recordedChannelCount = SensorCount(ReadInt());
}

// On success the tag of the catheter section is already consumed, so the caller goes on with
// ReadPerfusionText. On FALSE the mismatching text is consumed as well and message names the
// expected tag.
BOOL CStudySectionReader::ReadPatientAndFileData(BOOL moved, CString& message) {
    if (!CheckSectionTag(ReadText(), "PATIENT INFORMATION", message))
        return FALSE;
    ReadPatient(moved);
    if (!CheckSectionTag(ReadText(), "FILE DATA INFORMATION", message))
        return FALSE;
    ReadFileData();
    return CheckSectionTag(ReadText(), "CATHETER INFORMATION", message);
}

CString CStudySectionReader::ReadPerfusionText() {
    return HasPerfusionText(g_fileVersion) ? ReadText() : CString();
}

// Checks the upper limit alone: a zero or negative P is stored and returned, so that
// ReadPressureSensorGroup can ask whether to go on.
int CStudySectionReader::ReadPressureSensorCount() {
    int p = ReadInt();
    if (p > kMaxSensorLabels)
        FailFormat();
    g_pressureSensorCount = p;
    return p;
}

void CStudySectionReader::ReadPressureSensors() {
    const int p = g_pressureSensorCount;
    const bool shown = HasSensorShown(g_fileVersion);
    // The smallest possible record is a 4-byte spacing and a 1-byte empty text, plus 1 byte for
    // the flag where the version has it. Ten sensors with flags thus need at least 60 bytes. A
    // negative P ends here with badIndex.
    CheckBlock(p, shown ? 6 : 5, FALSE);
    g_sensorSpacing.assign(p, 0.0f);
    g_channelVisible.assign(p, 1);
    // Left empty when the version has no flags; WriteCatheter takes a missing entry as shown.
    g_sensorShown.assign(shown ? p : 0, true);
    for (int i = 0; i < p; ++i) {
        m_ar >> g_sensorSpacing[i] >> g_pressureSensorPositions[i];
        if (shown) {
            bool flag;
            m_ar >> flag;
            g_sensorShown[i] = flag;
        }
    }
}

BOOL CStudySectionReader::ReadPressureSensorGroup(BOOL (*confirm)(const char* text), CString& message,
                                                  int& sensors) {
    sensors = ReadPressureSensorCount();
    if (sensors > 0) {
        ReadPressureSensors();
        return TRUE;
    }
    message = "读取数据文件中的压力传感数出错,要继续读取文件吗?";
    // With no confirm function the read stops. When the answer is to go on, no sensor records are
    // read and sensors keeps the value that is not above 0.
    return confirm && confirm(message);
}

void CStudySectionReader::ReadOtherSensorGroups(BOOL impedanceSpacing) {
    g_impedanceChannelCount = SensorCount(ReadInt());
    // The single impedance spacing stands between the count and the sensor records, which is why
    // this count is read ahead of the loop and the loop reads counts for the other two groups
    // only.
    g_hasImpedance = g_impedanceChannelCount > 0;
    if (g_hasImpedance && impedanceSpacing)
        m_ar >> g_impedanceSpacing;
    struct Group {
        int* count;
        std::vector<float>* spacing;
        CString* labels;
    } groups[] = {
        {&g_impedanceChannelCount, &g_impedanceSensorSpacing, g_impedanceSensorPositions},
        {&g_phSensorCount, &g_phSensorSpacing, g_phSensorPositions},
        {&g_temperatureSensorCount, &g_temperatureSensorSpacing, g_temperatureSensorPositions},
    };
    for (int k = 0; k < 3; ++k) {
        Group& g = groups[k];
        if (k > 0)
            *g.count = SensorCount(ReadInt());
        // An empty group has no records in the file, and its spacing and labels stay as they were;
        // the count tells whether they apply.
        if (*g.count <= 0)
            continue;
        CheckBlock(*g.count, 5, FALSE);
        g.spacing->assign(*g.count, 0.0f);
        for (int i = 0; i < *g.count; ++i)
            m_ar >> (*g.spacing)[i] >> g.labels[i];
    }
}

void CStudySectionReader::ReadPressureData(int rows, samplestream* stream) {
    const int samples = ReadInt();
    // Without rows the size per sample is 0, so a non-negative count passes; it is kept in
    // g_sampleCount and no samples are read.
    CheckBlock(samples, 4LL * (rows > 0 ? rows : 0), FALSE);
    g_sampleCount = samples;
    g_pressureData.clear();
    g_compensationTaken.clear();
    // The kept hashes describe rows that were just cleared, and they are stored anew only after a
    // complete read.
    ForgetReadRowPrints();
    if (samples == 0 || rows <= 0)
        return;
    // The rows are allocated here (so the memory stays with this thread's heap); each is
    // filled on one thread from pieces of the file, several rows at once.
    g_pressureData.resize(rows);
    for (samplerow& row : g_pressureData)
        row.reserve(samples);
    // The number of values stored so far in each row. A row's pieces come in order, so this one
    // number tells the handler below where its zero padding has to begin.
    std::vector<size_t> filled(rows, 0);
    if (stream)
        stream->Begin(rows, samples);
    // The segment hashes of the rows' bytes, as a save that writes these rows from the same
    // place on would hash them.
    const ULONGLONG start = m_ar.ReadPosition();
    // Widened before multiplying, as it also gives file positions: with 1,000,000 samples a row
    // takes 4,000,000 bytes and row 3 begins 12,000,000 bytes after start.
    const ULONGLONG rowBytes = (ULONGLONG)samples * sizeof(int);
    // One hash file per row, each opened at the row's own file position, so that rows can be
    // hashed on different threads while segments are counted from the start of the file.
    std::vector<std::unique_ptr<CStudyFingerprintFile>> prints(rows);
    for (int c = 0; c < rows; ++c)
        prints[c] = std::make_unique<CStudyFingerprintFile>(start + c * rowBytes);
    try {
        m_ar.ReadBlocksInPieces((size_t)samples * sizeof(int), rows, (size_t)1 << 16,
                                [&](int c, size_t at, const char* bytes, size_t n) {
                                    samplerow& row = g_pressureData[c];
                                    // Offset 0 opens a row, possibly for a second time. A print
                                    // that has already taken bytes is then replaced, as it would
                                    // otherwise hash the row's beginning twice.
                                    if (at == 0) {
                                        row.SizeUnfilled(samples);
                                        if (prints[c]->GetLength() != start + c * rowBytes)
                                            prints[c] = std::make_unique<CStudyFingerprintFile>(start + c * rowBytes);
                                    }
                                    prints[c]->Write(bytes, (UINT)n);
                                    // A piece of 10 bytes gives 2 whole values and 2 bytes over.
                                    // Those 2 go into the low bytes of a zeroed int, which is
                                    // stored as a third value and counted in filled.
                                    const size_t whole = n / sizeof(int);
                                    const int* values = reinterpret_cast<const int*>(bytes);
                                    row.Store(at / sizeof(int), values, whole);
                                    if (stream)
                                        stream->Take(c, at / sizeof(int), values, whole);
                                    filled[c] = at / sizeof(int) + whole;
                                    if (n % sizeof(int)) {
                                        // The bytes of a cut last sample, as the file holds them.
                                        int last = 0;
                                        std::memcpy(&last, bytes + whole * sizeof(int), n % sizeof(int));
                                        row.Store(filled[c]++, &last, 1);
                                    }
                                });
    } catch (...) {
        // What a cut file does not hold reads as 0.
        static const int zeros[1024] = {};
        // Brings all rows to full length before the exception goes on, so a caller that accepts
        // the early end finds complete rows. A row that got nothing is sized first. With 5000
        // samples and 3000 filled, 1024 zeros go in at 3000 and 976 at 4024.
        for (int c = 0; c < rows; ++c) {
            if (filled[c] == 0)
                g_pressureData[c].SizeUnfilled(samples);
            for (size_t s = filled[c]; s < (size_t)samples; s += 1024)
                g_pressureData[c].Store(s, zeros, std::min((size_t)samples - s, (size_t)1024));
        }
        throw;
    }
    readrowprints kept;
    kept.start = start;
    kept.rowBytes = rowBytes;
    // Row and kept record share a fresh stamp, which ties the hashes to the rows as read.
    // WriteSampleRows later asks for these hashes through ReadRowSegments.
    for (int c = 0; c < rows; ++c) {
        kept.stamps.push_back(NewRowStamp());
        g_pressureData[c].SetStamp(kept.stamps.back());
        for (const auto& [index, hash] : prints[c]->WholeSegments())
            kept.segments.emplace(index, hash);
    }
    KeepReadRowPrints(std::move(kept));
}

void CStudySectionReader::ReadImpedanceData() {
    const int samples = ReadInt();
    // Samples without channels take no bytes, so the count could not be checked against the file.
    if (samples > 0 && g_impedanceChannelCount <= 0)
        FailFormat();
    // A block that is cut short throws endOfFile before the sample count or the series are
    // touched.
    CheckBlock(samples, 4LL * g_impedanceChannelCount, TRUE);
    g_impedanceSampleCount = samples;
    g_impedanceSeries.clear();
    if (samples == 0)
        return;
    g_impedanceSeries.assign(g_impedanceChannelCount, std::vector<float>(samples));
    for (std::vector<float>& row : g_impedanceSeries)
        m_ar.ReadExact(row.data(), row.size() * sizeof(float));
}

void CStudySectionReader::ReadTemperatureData() {
    if (g_temperatureSensorCount <= 0)
        return;
    const bool second = HasSecondTemperature(g_fileVersion);
    // This repeated sensor count replaces the one from the catheter section.
    if (second)
        g_temperatureSensorCount = SensorCount(ReadInt());
    ReadTemperatureSamples(ReadInt(), second);
}

void CStudySectionReader::ReadTemperatureSamples(int samples, bool second) {
    CheckBlock(samples, second ? 8 : 4, TRUE);
    g_temperatureSampleCount = samples;
    g_catheterTemperature.assign(samples, 0.0f);
    // Sized to the sample count even without a second series, in which case it stays all 0.
    g_temperatureSeries.assign(samples, 0.0f);
    if (samples == 0)
        return;
    if (!second) {
        m_ar.ReadExact(g_catheterTemperature.data(), samples * sizeof(float));
        return;
    }
    // The two series lie interleaved in the file: with 3 samples, floats 0, 2 and 4 go to the
    // catheter temperature and floats 1, 3 and 5 to the second series.
    std::vector<float> pairs(2 * (size_t)samples);
    m_ar.ReadExact(pairs.data(), pairs.size() * sizeof(float));
    for (int s = 0; s < samples; ++s) {
        g_catheterTemperature[s] = pairs[2 * s];
        g_temperatureSeries[s] = pairs[2 * s + 1];
    }
}

void CStudySectionReader::ReadOtherData() {
    g_otherSeries.clear();
    // The text is read before any of the returns, because the file holds it even when no series
    // follow. It is compared here directly and not stored.
    CString kind = ReadText();
    if (g_sampleCount < 1)
        return;
    if (kind != "液态" && !HasSolidOtherSeries(g_fileVersion))
        return;
    // The section has no sample count of its own; the series are as long as the pressure rows, so
    // ReadPressureData must have run before.
    CheckBlock(g_sampleCount, 4LL * kOtherSeriesCount, TRUE);
    // Each series sized and read on a thread of its own where the file holds them all; the
    // memory is taken here, so that it goes back to the system when the study is released.
    g_otherSeries.assign(kOtherSeriesCount, std::vector<int>());
    const int samples = g_sampleCount;
    for (std::vector<int>& series : g_otherSeries)
        series.reserve(samples);
    m_ar.ReadExactBlocks((size_t)samples * sizeof(int), kOtherSeriesCount, [samples](int i) -> void* {
        g_otherSeries[i].resize(samples);
        return g_otherSeries[i].data();
    });
}

void CStudySectionReader::ReadOperationTime() { m_ar >> g_operationTime; }

void CStudySectionReader::ReadLowerGutTemperatureData() {
    if (g_temperatureSensorCount <= 0)
        return;
    const bool second = HasSecondTemperature(g_fileVersion);
    if (second)
        g_temperatureSensorCount = SensorCount(ReadInt());
    // A file with the second series and one sensor holds 1, 5000: the 1 was taken above and 5000
    // is the sample count. An older file with the same two ints gives 1 here, and the second read
    // fetches 5000.
    int samples = ReadInt();
    if (samples <= 2)
        samples = ReadInt();
    ReadTemperatureSamples(samples, second);
}

// The three sections are optional but their order is fixed. The returned text has left the
// archive, so the caller has to compare it rather than read another tag.
CString CStudySectionReader::ReadOptionalSections(BOOL lowerGutTemperature) {
    CString tag = ReadText();
    if (tag == "TEMPERATURE DATA INFORMATION") {
        if (lowerGutTemperature)
            ReadLowerGutTemperatureData();
        else
            ReadTemperatureData();
        tag = ReadText();
    }
    // Done whether or not the section follows, so that series of a study read earlier do not
    // remain.
    g_otherSeries.clear();
    if (tag == "OTHER DATA INFORMATION") {
        ReadOtherData();
        tag = ReadText();
    }
    if (tag == "OPERATION TIME") {
        ReadOperationTime();
        tag = ReadText();
    }
    return tag;
}

// The order of the reads is the record layout and must match WriteMarkRecord. Flags the form lacks
// leave analysed and excluded untouched, so the caller presets them.
void CStudySectionReader::ReadMarkRecord(const markform& form, markitem& mark, bool& analysed,
                                         int& excluded) {
    mark = markitem();
    mark.m_inUse = 1;
    m_ar >> mark.m_sample >> mark.m_value1 >> mark.m_value2 >> mark.m_annotationCount;
    if (form.m_lowerGut)
        m_ar >> mark.m_volume >> mark.m_valueKind;
    if (form.m_hasText)
        m_ar >> mark.m_text;
    markstruct entry;
    m_ar >> entry.m_sample >> entry.m_seconds >> entry.m_index >> entry.m_value >> entry.m_kind >>
        entry.m_labelWidth >> entry.m_labelHeight >> entry.m_channel;
    if (form.m_hasOrdinal)
        m_ar >> entry.m_ordinal;
    // The file holds one annotation per record whatever m_annotationCount says, so that count and
    // the size of the list can differ.
    mark.m_annotations.assign(1, entry);
    if (form.m_hasAnalysed)
        m_ar >> analysed;
    if (form.m_hasExcluded)
        m_ar >> excluded;
}

// Records vary in length through their text, so those past the limit still have to be parsed. With
// M = 120 and a limit of 100, take gets indices 0 to 99 and skipped ends at 20. A negative M reads
// nothing and is returned as it is.
int CStudySectionReader::ReadMarks(const markform& form, int limit, int& skipped,
                                   const std::function<void(int, markitem&, bool, int)>& take) {
    // Records are read one by one, so the count sizes nothing.
    const int count = ReadInt();
    skipped = 0;
    for (int i = 0; i < count; ++i) {
        markitem mark;
        // These values reach take when the form has no such flags: a mark without a flag counts as
        // analysed and not excluded.
        bool analysed = true;
        int excluded = 0;
        ReadMarkRecord(form, mark, analysed, excluded);
        if (i >= limit)
            ++skipped;
        else
            take(i, mark, analysed, excluded);
    }
    return count;
}

void CStudySectionReader::ReadCatheterDeep() {
    if (HasDepthTable(g_fileVersion)) {
        for (depthentry& e : g_catheterDepthTable) {
            m_ar >> e.m_key >> e.m_depth;
            // The last entry with both key and depth above 0 wins: (1, 25.0), (2, 30.0), (0, 40.0)
            // selects 30.0. With no such entry the former selection stays.
            if (e.m_key > 0 && e.m_depth > 0.0f)
                g_catheterDepthSelected = e.m_depth;
        }
    } else {
        m_ar >> g_catheterDepthSelected;
    }
    g_catheterDepth = g_catheterDepthSelected;
}
