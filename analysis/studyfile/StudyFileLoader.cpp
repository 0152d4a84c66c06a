/*
 * Loads a study file into the global study model. LoadStudyFile finds the type by extension,
 * presets the result records, hands over to the reader for that extension and clears the model if
 * reading fails. The oesophageal path reads the common sections while smoothedviewrows builds the
 * view rows from the same samples, then fills the mark records and reads the type's own sections.
 * BuildViewVectors makes the view rows afresh when the stream could not. Hidden channels must be
 * interpolated before smoothing.
 */
#include "analysis/studyfile/StudyFileLoader.h"
#include "analysis/studyfile/StudyResults.h"

#include <algorithm>
#include <exception>

#include "analysis/studyfile/ChannelWork.h"
#include "analysis/studyfile/ReportPrintSettings.h"
#include "analysis/studyfile/StudyFileReader.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyfile/StudyPaths.h"
#include "analysis/studyfile/StudySectionReader.h"
#include "analysis/studyfile/StudyTypeSectionReader.h"
#include "analysis/studyfile/StudyTypeSections.h"
#include "analysis/studyfile/StudyTypes.h"
#include "analysis/studyfile/StudyVersion.h"
#include "analysis/studyfile/ViewRowSmoothing.h"
#include "platform/ui/MessageBox.h"

namespace {

// Closing text of a study. The sections before it are optional, so ReadStudyTypeSections looks for
// it at several points.
const char* const kTrailer = "VELCORA SAVE FINISH";

// Runs before reading, so records start out included; FillMarkRecords later overwrites the flags
// for which the file holds analysed marks.
void PresetRecords(const CString& extension) {
    const int sensors = std::clamp(g_pressureSensorCount, 0, kMaxAnalysisChannels);
    for (int i = 0; i < kMarkRecordCount; ++i) {
        if (extension == "heso") {
            g_esoResults[i].m_selected = true;
        } else if (extension == "hano" || extension == "3dhano") {
            g_anoResults[i].m_included = true;
            g_anoResults[i].m_excluded = 0;
        } else if (extension == "hcol") {
            g_colResults[i].m_included = true;
            std::fill(g_colResults[i].m_channelSelected, g_colResults[i].m_channelSelected + sensors, true);
        } else if (extension == "hods") {
            g_oddiResults[i].m_included = true;
            std::fill(g_oddiResults[i].m_itemSelected, g_oddiResults[i].m_itemSelected + 3, true);
        } else if (extension == "hduo") {
            g_duoResults[i].m_included = true;
            std::fill(g_duoResults[i].m_itemSelected, g_duoResults[i].m_itemSelected + 36, true);
        }
    }
}

// Rows smoothed side by side in one thread: their recurrences are independent, so they overlap.
// Five, so that 36 channels make eight groups, one for each thread.
const int kRowsTogether = 5;

// The three-point smoothing of N rows of n samples, each in place from the start; the
// smoothed left neighbour stays in a register.
template <int N>
void SmoothRows(int* const* rows, size_t n) {
    // Below three samples there is no inner sample, and the two ends are never smoothed.
    if (n < 3)
        return;
    // 64 bits, because the sum of three ints can overflow an int.
    long long left[N];
    for (int k = 0; k < N; ++k)
        left[k] = rows[k][0];
    for (size_t s = 1; s + 1 < n; ++s)
        for (int k = 0; k < N; ++k) {
            // The left neighbour is already smoothed and the right one still raw, so the samples
            // must be taken in ascending order: 0, 9, 3, 6 becomes 0, 4, 4, 6.
            left[k] = (left[k] + rows[k][s] + rows[k][s + 1]) / 3;
            rows[k][s] = (int)left[k];
        }
}

// Appends to the N view rows out[k] the three-point smoothing of raw[k] (n samples each):
// the values of copying a row and smoothing it in place, made a chunk at a time in buffers
// that stay in the cache, so each row is read and written once.
template <int N>
void AppendSmoothedRows(std::vector<int>* const* out, const samplerow* const* raw, size_t n) {
    const size_t kChunk = 2048;
    // One slot more than a chunk, for the right neighbour of the chunk's last sample.
    int in[N][kChunk + 1];
    if (n < 3) {
        for (int k = 0; k < N; ++k) {
            raw[k]->Load(0, n, in[k]);
            out[k]->insert(out[k]->end(), in[k], in[k] + n);
        }
        return;
    }
    int buffer[N][kChunk];
    long long left[N];
    for (int k = 0; k < N; ++k) {
        // The first sample is passed on unsmoothed and starts the recurrence.
        left[k] = (*raw[k])[0];
        out[k]->push_back((int)left[k]);
    }
    // Covers samples 1 to n - 2. With n = 5000 the chunks start at 1, 2049 and 4097, the last one
    // ending at 4998. left carries over from chunk to chunk, so the boundaries do not show in the
    // values.
    for (size_t from = 1; from + 1 < n; from += kChunk) {
        const size_t to = std::min(n - 1, from + kChunk);
        for (int k = 0; k < N; ++k)
            raw[k]->Load(from, to + 1 - from, in[k]);
        for (size_t s = from; s < to; ++s)
            for (int k = 0; k < N; ++k) {
                left[k] = (left[k] + in[k][s - from] + in[k][s + 1 - from]) / 3;
                buffer[k][s - from] = (int)left[k];
            }
        for (int k = 0; k < N; ++k)
            out[k]->insert(out[k]->end(), buffer[k], buffer[k] + (to - from));
    }
    // The last sample has no right neighbour and is kept as recorded.
    for (int k = 0; k < N; ++k)
        out[k]->push_back((*raw[k])[n - 1]);
}

// The view rows [first, first + count) made from the raw rows, smoothed: side by side when
// there are kRowsTogether of one length.
void BuildSmoothedViewRowGroup(int first, int count) {
    std::vector<int>* out[kRowsTogether];
    const samplerow* raw[kRowsTogether];
    // AppendSmoothedRows takes one length for the whole group, so a short last group or unequal
    // rows go one at a time, with the same values. The view rows must be empty on entry, as
    // samples are appended.
    bool together = count == kRowsTogether;
    for (int k = 0; k < count; ++k) {
        out[k] = &g_pressureVectors[first + k];
        raw[k] = &g_pressureData[first + k];
        together = together && g_pressureData[first + k].size() == g_pressureData[first].size();
    }
    if (together) {
        AppendSmoothedRows<kRowsTogether>(out, raw, g_pressureData[first].size());
        return;
    }
    for (int k = 0; k < count; ++k)
        AppendSmoothedRows<1>(&out[k], &raw[k], g_pressureData[first + k].size());
}

// Makes the smoothed view rows from the recorded samples as they are read, when no channel is
// hidden (the interpolation reads unsmoothed neighbours): the values of BuildViewVectors(true,
// true) from the rows read. Complete() tells whether every row came whole.
class smoothedviewrows : public samplestream {
public:
    void Begin(int rows, int samples) override {
        m_samples = samples;
        g_pressureVectors.assign(std::max(g_recordedChannelCount, 0), std::vector<int>());
        const int channels = std::min((int)g_pressureVectors.size(), rows);
        const int shown = std::min(channels, (int)g_sensorShown.size());
        // With a hidden channel m_rows stays empty: Take then ignores every block and Complete
        // returns false, which sends the caller to BuildViewVectors. Channels beyond the end of
        // g_sensorShown count as shown.
        m_rows.assign(std::find(g_sensorShown.begin(), g_sensorShown.begin() + shown, false) ==
                              g_sensorShown.begin() + shown
                          ? channels
                          : 0,
                      rowstate());
        for (size_t c = 0; c < m_rows.size(); ++c)
            g_pressureVectors[c].reserve(samples);
    }

    // Accepts a row in consecutive blocks of any size. A sample can be smoothed only once the next
    // one is there, so the output lags one sample behind the input, and Complete adds the last
    // one.
    void Take(int row, size_t at, const int* values, size_t n) override {
        if (row >= (int)m_rows.size())
            return;
        rowstate& r = m_rows[row];
        std::vector<int>& out = g_pressureVectors[row];
        // A block at 0 starts the row again and drops what was made of it before.
        if (at == 0) {
            out.clear();
            r = rowstate();
        }
        // A gap or an overlap would break the recurrence. The row stays marked until a block at 0
        // restarts it, and Complete refuses it.
        if (at != r.next) {
            r.broken = true;
            return;
        }
        // Longer blocks take several passes: 20000 samples from the start of a row give two single
        // steps, then 16384 and 3614.
        int smoothed[1 << 14];
        for (size_t i = 0; i < n;) {
            const size_t s = r.next + i;
            if (s == 0) {
                r.left = values[i];
                out.push_back(values[i]);
                ++i;
                continue;
            }
            if (s == 1) {
                r.previous = values[i];
                ++i;
                continue;
            }
            // Sample s - 1 from its smoothed left neighbour, itself and sample s.
            const size_t made = std::min(n - i, sizeof smoothed / sizeof(int));
            SmoothOn(r.left, r.previous, values + i, made, smoothed);
            out.insert(out.end(), smoothed, smoothed + made);
            i += made;
        }
        r.next += n;
    }

    // The view rows whole: the last sample of each row as it stands.
    bool Complete() {
        // Meant to be called once, after the last block: a second call would append the last
        // samples again. On false, some rows may already have theirs, so the caller has to rebuild
        // them all.
        for (size_t c = 0; c < m_rows.size(); ++c) {
            if (m_rows[c].broken || m_rows[c].next != (size_t)m_samples)
                return false;
            // A single sample was already put out by Take, so nothing is pending.
            if (m_samples >= 2)
                g_pressureVectors[c].push_back(m_rows[c].previous);
        }
        // No rows means no channels or a hidden one, and neither gives usable view rows here.
        return !m_rows.empty();
    }

private:
    // left is the last smoothed value, and previous the newest raw sample, still waiting for its
    // right neighbour.
    struct rowstate {
        long long left = 0;
        int previous = 0;
        size_t next = 0;  // samples taken
        bool broken = false;
    };
    std::vector<rowstate> m_rows;
    int m_samples = 0;
};

// Smooths the view rows [first, first + count): side by side when there are kRowsTogether of
// one length.
void SmoothViewRowGroup(int first, int count) {
    std::vector<int>* rows = g_pressureVectors.data() + first;
    // Equal lengths are required because SmoothRows runs all five rows to the same n.
    const bool together = count == kRowsTogether && std::all_of(rows, rows + count, [&](const std::vector<int>& r) {
                              return r.size() == rows[0].size();
                          });
    if (together) {
        int* data[kRowsTogether];
        for (int k = 0; k < kRowsTogether; ++k)
            data[k] = rows[k].data();
        SmoothRows<kRowsTogether>(data, rows[0].size());
        return;
    }
    for (int k = 0; k < count; ++k)
        CStudyFileLoader::SmoothViewRow(rows[k]);
}

} // namespace

void CStudyFileLoader::ShowTagError(const CString& expected) {
    ShowMessageBox(nullptr, expected + " ERROR", "ERROR", MB_OKCANCEL);
}

BOOL CStudyFileLoader::ConfirmBadSensorCount(const char* text) {
    return ShowMessageBox(nullptr, text, "Information", MB_ICONINFORMATION | MB_OKCANCEL) == IDOK;
}

// Returns the file to read from, or null after a failure. The pointer is either m_openFile or the
// caller's own file, so the caller's object must outlive its use.
CFile* CStudyFileLoader::OpenStudyFile(const CString& path, CFile& file, BOOL reportOpenFailure) {
    if (path.IsEmpty()) {
        AfxMessageBox("数据路径不存在", MB_OK);
        return nullptr;
    }
    ClearLandmarkLines();
    CFileException error;
    // With m_openFile set nothing is opened, and the path is only recorded; it still must not be
    // empty.
    if (!m_openFile && !file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &error)) {
        if (reportOpenFailure)
            AfxMessageBox(error.GetErrorMessage(), MB_ICONEXCLAMATION);
        return nullptr;
    }
    g_studyFilePath = path;
    return m_openFile ? m_openFile : &file;
}

void CStudyFileLoader::ShowReaderMessage(const CString& message, BOOL stoppedAtMarkLimit) {
    // The ending is cut off because ShowTagError appends it again. Other messages are shown only
    // when reading stopped at the mark limit.
    if (message.Right(6) == " ERROR")
        ShowTagError(message.Left(message.GetLength() - 6));
    else if (stoppedAtMarkLimit)
        AfxMessageBox(message, MB_OK);
}

int CStudyFileLoader::ReportReadFailure(BOOL pressureReached) {
    try {
        // Rethrows the exception being handled to sort it by type, so this method may be called
        // only from inside a catch block; without an active exception the program would terminate.
        throw;
    } catch (CArchiveException& e) {
        // A file that ends after the pressure samples were reached still counts as a study, and no
        // message is shown.
        if (e.m_cause == CArchiveException::endOfFile && pressureReached)
            return 1;
        if (e.m_cause == CArchiveException::endOfFile || e.m_cause == CArchiveException::badIndex)
            AfxMessageBox("文件格式错误", MB_OK);
        else
            AfxMessageBox(e.GetErrorMessage(), MB_ICONEXCLAMATION);
    } catch (CFileException& e) {
        AfxMessageBox(e.GetErrorMessage(), MB_ICONEXCLAMATION);
    } catch (...) {
        AfxMessageBox("读取数据发生未知错误", MB_OK);
    }
    return 0;
}

int CStudyFileLoader::LoadStudyFile(const CString& path, const CString& extension, int anorectalFlag) {
    const studytype* type = FindStudyTypeByExtension(extension);
    if (!type)
        return 0;
    g_testType = type->m_testType;
    g_testCode = type->m_testCode;
    if (!IsEsophagealLayout(g_testType) && !IsLowerGutLayout(g_testType))
        return 0;
    // Must come before the reading, which overwrites these presets with the flags of the file.
    PresetRecords(extension);
    g_marks.clear();
    if (extension == "heso")
        LoadReportPrintSettings();
    // Types with none of these three extensions share the oesophageal reader.
    const int read = extension == "hano"     ? ReadAnorectalStudyFile(path, anorectalFlag)
                     : extension == "3dhano" ? Read3DAnorectalStudyFile(path, anorectalFlag)
                     : extension == "hcol"   ? ReadColonStudyFile(path)
                                             : ReadEsophagealStudyFile(path);
    if (!read) {
        // Nothing of a file that failed part-way stays behind as if it were a study.
        ReleaseStudyArrays();
        ResetStudyResults();
        g_sampleCount = 0;
        g_pressureSensorCount = 0;
        g_studyLoaded = 0;
        return 0;
    }
    g_studyLoaded = 1;
    return 1;
}

int CStudyFileLoader::ReadEsophagealStudyFile(const CString& path) {
    CFile file;
    CFile* source = OpenStudyFile(path, file, TRUE);
    if (!source)
        return 0;

    CStudyFileReader reader;
    reader.m_confirmBadSensorCount = ConfirmBadSensorCount;
    // The reader keeps only a pointer to this stream, so it has to live until the reading is over.
    smoothedviewrows viewRows;
    reader.m_sampleStream = &viewRows;
    int result = 0;
    try {
        CArchive ar(source, CArchive::load);
        if (reader.ReadCommonSections(ar, IsMovedStudyFile(path))) {
            m_channelCount = g_pressureSensorCount;
            // Needs the marks and the version from the common sections, and must precede the type
            // sections, whose blocks go into the same result records.
            FillMarkRecords(reader);
            ShowReaderMessage(reader.m_message, reader.m_stoppedAtMarkLimit);
            result = ReadStudyTypeSections(ar, reader);
        } else {
            ShowReaderMessage(reader.m_message, FALSE);
        }
    } catch (...) {
        result = ReportReadFailure(reader.m_pressureReached);
        // The file may have ended before the call above was reached, so the records are filled
        // here from the marks read so far.
        if (result)
            FillMarkRecords(reader);
    }
    file.Close();
    // Complete also appends the last samples, so it is asked only when pressure data was reached.
    // BuildViewVectors starts from empty rows, and nothing half-made remains.
    if (reader.m_pressureReached && !viewRows.Complete())
        BuildViewVectors(true, true);
    if (result)
        GiveMarksPositionLabels();
    return result;
}

void CStudyFileLoader::FillMarkRecords(const CStudyFileReader& reader) {
    const bool analysed = HasAnalysedFlagRead(g_fileVersion);
    // Marks beyond the record count stay in g_marks but get no result record.
    const int kept = std::min((int)g_marks.size(), (int)kMarkRecordCount);
    for (int j = 0; j < kept; ++j) {
        // The last annotation decides the kind, so every mark here must have at least one.
        const markstruct& entry = g_marks[j].m_annotations.back();
        CESOProperty& r = g_esoResults[j];
        r.m_windowStart = g_marks[j].m_sample;
        // An RDC mark has a fixed window; for the others a g_restPressureWindow of 30 gives the
        // same 600.
        r.m_windowLength = entry.m_kind == "RDC" ? 600 : g_restPressureWindow * 20;
        r.m_markKind = entry.m_kind;
        if (analysed && j < (int)reader.m_markAnalysed.size()) {
            r.m_selected = reader.m_markAnalysed[j];
            analysisflagfields f = AnalysisFlagFields(g_testType, j);
            // Null where the study type has no such flag for this record.
            if (f.m_included)
                *f.m_included = r.m_selected;
        }
    }
}

int CStudyFileLoader::ReadStudyTypeSections(CArchive& ar, const CStudyFileReader& reader) {
    CStudySectionReader r(ar);
    CStudyTypeSectionReader sections(ar, g_fileVersion);
    // Starts from the tag at which the common reader stopped. Each optional section read is
    // followed by reading the next tag, so text always holds the first one not yet handled.
    CString text = reader.m_tag;
    if (text == kTrailer)
        return 1;
    if (text == "GASTRIC INFORMATION") {
        sections.ReadLandmarks(HasLandmarkLines(g_fileVersion));
        text = r.ReadText();
    }
    if (text == "SOLID CATHETER INFORMATION") {
        sections.ReadSolidCatheter();
        text = r.ReadText();
    }
    if (text == kTrailer)
        return 1;
    if (text != "ANALYSIS MARK") {
        ShowTagError(kTrailer);
        return 0;
    }

    // One block per mark record of the file that was not dropped, surplus ones included.
    const int kept = (int)g_marks.size();
    // Skipped marks still have their block in the file; leaving them out would put the trailer
    // check in the middle of the blocks.
    const int blocks = kept + reader.m_skippedMarks;
    const char* blockText = AnalysisBlockText(g_testType);
    if (blockText && VersionAtLeast(g_fileVersion, "Version 2.0.1.0")) {
        // The current writer's form: a text, then the flags of each mark.
        text = r.ReadText();
        // Any other text is left in place and checked as the trailer below.
        if (text == blockText) {
            sections.ReadFlagBlocks(g_testType, blocks);
            text = r.ReadText();
        }
    } else {
        // Blocks without a record are read into this spare one, just to move the archive past
        // them.
        CESOProperty surplus;
        for (int j = 0; j < blocks; ++j)
            sections.ReadEsophagealBlock(j < kMarkRecordCount ? g_esoResults[j] : surplus);
        text = r.ReadText();
    }
    if (text != kTrailer) {
        ShowTagError(kTrailer);
        return 0;
    }
    return 1;
}

// Runs after reading, when the marks and the sensor count are final for this file.
void CStudyFileLoader::GiveMarksPositionLabels() {
    const int channels = std::min(g_pressureSensorCount, (int)kMaxAnalysisChannels);
    for (int j = 0; j < std::min((int)g_marks.size(), (int)kMarkRecordCount); ++j)
        for (int c = 0; c < channels; ++c)
            g_eventRegions[j].m_regionLabels[c] = g_pressureSensorPositions[c];
}

// On false, an empty tagOut means nothing was read; otherwise it holds a tag already taken from
// the archive, which the caller has to handle as the next one.
bool CStudyFileLoader::ReadOtherDataSection(CArchive& ar, CString& tagOut) {
    tagOut.Empty();
    // A matrix catheter has the section read even below this version.
    if (VersionBelow(g_fileVersion, "Version 1.0.1.1") && !IsMatrixCatheter(g_catheterModel))
        return false;
    CStudySectionReader r(ar);
    tagOut = r.ReadText();
    if (tagOut != "OTHER DATA INFORMATION")
        return false;
    r.ReadOtherData();
    return true;
}

void CStudyFileLoader::InterpolateHiddenChannels() {
    std::vector<std::vector<int>>& rows = g_pressureVectors;
    const int p = std::min(g_pressureSensorCount, (int)rows.size());
    if (p < 1 || g_sampleCount < 1 || VersionBelow(g_fileVersion, "Version 1.0.0.8"))
        return;
    auto shown = [](int c) { return c >= (int)g_sensorShown.size() || g_sensorShown[c]; };
    int c = 0;
    while (c < p) {
        if (shown(c)) {
            ++c;
            continue;
        }
        // An edge channel lacks a neighbour on one side and is set to 0. If channel 1 is hidden as
        // well, it is then interpolated from these zeros.
        if (c == 0 || c == p - 1) {
            std::fill(rows[c].begin(), rows[c].end(), 0);
            ++c;
            continue;
        }
        int k = c + 1;
        while (k < p && !shown(k))
            ++k;
        // No shown channel follows, so this row keeps its recorded values; the last channel of the
        // run is zeroed above.
        if (k == p) {
            ++c;
            continue;
        }
        const int g = k - c;
        const std::vector<int>& before = rows[c - 1];
        const std::vector<int>& after = rows[k];
        // Bounded by the shortest row, so that no index leaves the three rows.
        const size_t samples = std::min({before.size(), after.size(), rows[c].size()});
        for (size_t s = 0; s < samples; ++s) {
            if (g == 1) {
                rows[c][s] = (int)(((long long)before[s] + after[s]) / 2);
                continue;
            }
            // In double: samples can span the whole int range; each result lies between two samples.
            const double step = ((double)after[s] - before[s]) / (g + 1);
            // With 10 before, 40 after and two hidden channels the step is 10, which gives 20 and
            // 30. The size check is needed because samples covers only the first hidden row.
            for (int m = 1; m <= g; ++m)
                if (s < rows[c + m - 1].size())
                    rows[c + m - 1][s] = (int)(before[s] + m * step);
        }
        // Channel k is known to be shown, so a longer run steps past it.
        c = g == 1 ? c + 1 : k + 1;
    }
}

void CStudyFileLoader::BuildViewVectors(bool interpolate, bool smooth) {
    g_pressureVectors.assign(std::max(g_recordedChannelCount, 0), std::vector<int>());
    const int channels = std::min((int)g_pressureVectors.size(), (int)g_pressureData.size());
    // The interpolation reads unsmoothed neighbours, so rows are smoothed with their copy only
    // when no channel is hidden.
    const int shownPrefix = std::min(channels, (int)g_sensorShown.size());
    const bool hidden = interpolate && std::find(g_sensorShown.begin(), g_sensorShown.begin() + shownPrefix,
                                                 false) != g_sensorShown.begin() + shownPrefix;
    // Allocated here, copied in parallel (the memory stays with this thread's heap).
    for (int c = 0; c < channels; ++c)
        g_pressureVectors[c].reserve(g_pressureData[c].size());
    // Rounded up: 36 channels give eight groups, the last with a single row.
    const int groups = (channels + kRowsTogether - 1) / kRowsTogether;
    auto groupSize = [channels](int g) { return std::min(kRowsTogether, channels - g * kRowsTogether); };
    ForEachChannel(groups, [&](int g) {
        if (smooth && !hidden) {
            BuildSmoothedViewRowGroup(g * kRowsTogether, groupSize(g));
            return;
        }
        for (int c = g * kRowsTogether; c < g * kRowsTogether + groupSize(g); ++c) {
            g_pressureVectors[c].resize(g_pressureData[c].size());
            g_pressureData[c].Load(0, g_pressureData[c].size(), g_pressureVectors[c].data());
        }
    });
    if (!hidden)
        return;
    // Needs all rows copied and none smoothed, hence its place between the two parallel passes.
    InterpolateHiddenChannels();
    if (smooth)
        ForEachChannel(groups, [&](int g) { SmoothViewRowGroup(g * kRowsTogether, groupSize(g)); });
}

void CStudyFileLoader::SmoothViewRow(std::vector<int>& v) {
    int* data = v.data();
    SmoothRows<1>(&data, v.size());
}
