// The study-file readers of the acquisition window. Counts read from a file are checked
// against the stores and against the bytes the file still holds before anything is
// allocated or filled; a count that fails the check ends the read like a damaged file.
#include <algorithm>
#include <mutex>
#include <new>

#include "acquisition/device/DeviceState.h"
#include "acquisition/device/RecordingFiles.h"
#include "acquisition/device/RecordingState.h"
#include "acquisition/device/StudyState.h"
#include "platform/base/CFile.h"
#include "platform/base/MessageHook.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/WinDefs.h"

namespace {

// Reads study files back into the shared recording state, section by section, through one path for
// general files and one for matrix catheter files. Both open the archive, turn archive and memory
// exceptions into false, and share the helpers for sensors, samples, optional sections and marks.
// A file is a fixed sequence of text tags with data behind them, so each helper must consume
// exactly what the writer put there. Counts read early, such as the sensor and sample counts, size
// the later sections. Globals are filled while reading, so a read that fails late leaves the
// earlier sections in place.
const char* const kTrailer = "VELCORA SAVE FINISH";

bool VersionAtLeast(const char* gate) { return g_fileVersion.Compare(gate) >= 0; }

bool HasSecondTemperature() { return VersionAtLeast("Version 1.0.1.3") && g_fileVersion != "Version 2.0.0.5"; }

bool HasLandmarkLines() { return VersionAtLeast("Version 2.0.0.5") || g_fileVersion == "Version 1.0.0.5"; }

// Ends the read through the same exception a damaged archive raises, so the callers need just one
// failure path.
void Refuse() { throw CArchiveException(CArchiveException::badIndex); }

// A count read from the file: refused when negative or above limit, or when count entries
// of bytesEach bytes would run past the end of the file.
int Checked(CArchive& ar, int count, int limit, long long bytesEach)
{
    // The product is formed in long long, so a large count cannot wrap to a small one and pass. A
    // bytesEach of 0 checks the limits alone.
    if (count < 0 || count > limit || (long long)count * bytesEach > (long long)ar.BytesLeft())
        Refuse();
    return count;
}

CString ReadText(CArchive& ar)
{
    CString text;
    ar >> text;
    return text;
}

int ReadInt(CArchive& ar)
{
    int v = 0;
    ar >> v;
    return v;
}

// A mandatory section tag; a mismatch is shown as "<TAG> ERROR".
bool ExpectTag(const CString& tag, const char* expected)
{
    if (tag == expected)
        return true;
    platform::ShowMessageBox(CString(expected) + " ERROR", "ERROR", MB_OKCANCEL);
    return false;
}

bool ExpectTag(CArchive& ar, const char* expected) { return ExpectTag(ReadText(ar), expected); }

bool ConfirmBadSensorCount(const char* caption)
{
    return platform::ShowMessageBox("读取数据文件中的压力传感数出错,要继续读取文件吗?", caption,
                                    MB_OKCANCEL | MB_ICONINFORMATION) == IDOK;
}

// Sensor records of one group: spacing and position text.
void ReadSensorRecords(CArchive& ar, int count, std::vector<float>& spacing, CString* labels)
{
    // The vector gets its size here, but labels is a fixed array, so the caller must have checked
    // count against that array's length first.
    spacing.assign(count, 0.0f);
    for (int i = 0; i < count; ++i)
        ar >> spacing[i] >> labels[i];
}

} // namespace

// Picks the source in a fixed order: the backup found by RestoreNewestBackup, then the
// m_chooseStudyFile hook, then the file dialog. An empty result means there is nothing to read,
// and the callers return false on it.
CString CRecordingFiles::RecoveryPath(bool recovery) const
{
    if (recovery)
        return g_recoveryFileName.IsEmpty() ? CString() : g_exeDir + "\\Qorfd\\" + g_recoveryFileName;
    if (m_chooseStudyFile)
        return m_chooseStudyFile();
    CFileDialog dialog(TRUE, ".heso", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       ".heso文件(*.heso)|*.heso|所有文件(*.*)|*.*||", m_dialogOwner);
    return dialog.DoModal() == IDOK ? dialog.GetPathName() : CString();
}

bool CRecordingFiles::ReadEsophagealStudyFile(bool recovery)
{
    const CString path = RecoveryPath(recovery);
    if (path.IsEmpty())
        return false;
    // A backup does not become the current study file; only a file the user picked sets
    // g_studyFilePath.
    if (!recovery)
        g_studyFilePath = path;
    return ReadGeneralStudyFile(path, true);
}

bool CRecordingFiles::ReadAnorectalStudyFile(bool recovery)
{
    const CString path = RecoveryPath(recovery);
    return !path.IsEmpty() && ReadGeneralStudyFile(path, false);
}

bool CRecordingFiles::ReadGeneralStudyFile(const CString& path, bool esophageal)
{
    CFile file;
    // A file already supplied in m_openFile is read instead, and path is then not opened at all.
    if (!m_openFile && !file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
        return false;
    m_studyFileLoaded = 1;
    try {
        // The archive lives inside the try block, so it is destroyed before the CFile declared
        // outside.
        CArchive ar(m_openFile ? m_openFile : &file, CArchive::load, 4096);
        return ReadGeneralSections(ar, esophageal);
    } catch (CException&) {
        return false;
    } catch (std::bad_alloc&) {
        return false;
    }
}

// Handles esophageal and other general files in one pass, with esophageal choosing the mark layout
// and the sections allowed near the end. Early mismatches of patient, perfusion type or sensor
// count stop the read before any sample is loaded.
bool CRecordingFiles::ReadGeneralSections(CArchive& ar, bool esophageal)
{
    g_landmarkLinesValid = 0;
    ar >> g_fileVersion >> g_fileTestCode;
    if (!ExpectTag(ar, "PATIENT INFORMATION"))
        return false;
    CString id, name, gender, age, complaint, date;
    ar >> id >> name >> gender >> age >> complaint >> date;
    // The file must belong to the patient already selected. The test comes before the copies
    // below, so another patient's name and age are not taken over.
    if (id != g_patientId)
        return false;
    g_patientName = name;
    g_patientAge = age;
    g_patientComplaint = complaint;
    g_studyDate = date;
    if (!gender.IsEmpty())
        g_patientGender = gender;

    if (!ExpectTag(ar, "FILE DATA INFORMATION"))
        return false;
    const CString rate = ReadText(ar);
    const int channels = ReadInt(ar);
    if (!ExpectTag(ar, "CATHETER INFORMATION"))
        return false;
    if (VersionAtLeast("Version 1.0.0.3") && ReadText(ar) != g_perfusionType)
        return false;
    const int n = ReadInt(ar);
    if (n != g_pressureSensorCount)
        return false;
    g_sampleRateText = rate;
    // The channel count was read before the catheter section but is stored only now, once
    // perfusion type and sensor count match. It has to be set before ReadPressureSamples, which
    // sizes its rows with it.
    g_recordedChannelCount = Checked(ar, channels, kStoreChannels, 0);
    if (n < 1 && !ConfirmBadSensorCount("信息提示..."))
        return false;
    ReadSensorGroups(ar, n, VersionAtLeast("Version 1.0.0.8"));

    if (!ExpectTag(ar, "PRESSURE DATA INFORMATION"))
        return false;
    ReadPressureSamples(ar, g_recordedChannelCount, true);
    if (!ExpectTag(ar, "IMPEDANCE DATA INFORMATION"))
        return false;
    ReadImpedanceSamples(ar);
    // ReadOptionalSections returns the first tag it does not know, already consumed, so it is
    // compared directly instead of read again.
    if (!ExpectTag(ReadOptionalSections(ar, false), "EVENT OPERATION INFORMATION"))
        return false;
    ReadMarks(ar, !esophageal, esophageal ? VersionAtLeast("Version 1.0.0.6") : VersionAtLeast("Version 1.0.0.4"),
              !esophageal);

    // From here on tag holds the next unhandled tag. Each branch consumes its section and then
    // reads the following tag, so sections may be absent but not swapped. A tag that no branch
    // takes reaches the trailer test and fails the read.
    CString tag = ReadText(ar);
    if (tag == "CATHETER DEEP" && (esophageal || VersionAtLeast("Version 1.0.0.2"))) {
        if (VersionAtLeast("Version 1.0.0.7")) {
            for (auto& e : m_catheterDepthTable)
                ar >> e.sample >> e.depth;
            // A restored recording shows, follows and saves the depths it had.
            if (const int n = TakeCatheterDepthTable())
                g_catheterDepth = m_catheterDepthTable[n - 1].depth;
        } else {
            ar >> g_catheterDepth;
        }
        m_catheterDepthSet = 1;
        g_catheterDepthCopy = g_catheterDepth;
        tag = ReadText(ar);
    }
    if (esophageal && tag == "GASTRIC INFORMATION") {
        ReadLandmarks(ar);
        tag = ReadText(ar);
    } else if (!esophageal && tag == "ANORECTAL INFORMATION") {
        tag = ReadText(ar);
    }
    if (tag == "SOLID CATHETER INFORMATION") {
        ar >> g_temperatureLinear >> g_temperatureBaseline >> g_catheterGain >> g_solidCalTemperature;
        // Three floats per sensor make 12 bytes, so 36 sensors need 432. The check runs before the
        // loop, and values past kSensorLimit are still read so that the next tag lines up.
        Checked(ar, g_pressureSensorCount, kSensorLabels, 12);
        for (int i = 0; i < g_pressureSensorCount; ++i) {
            float zero = 0.0f, coefficient = 0.0f, sensitivity = 0.0f;
            ar >> zero >> coefficient >> sensitivity;
            if (i < kSensorLimit) {
                // When a backup is restored, these zero offsets replace the ones LoadBaseline took
                // from the baseline file.
                g_zeroOffsets[i] = zero;
                g_solidTempCoef[i] = coefficient;
                g_solidSensitivity[i] = sensitivity;
            }
        }
        tag = ReadText(ar);
    }
    if (esophageal && tag == "WATER PRESSURE DIFFERENCE INFORMATION" && g_testType == "食管测压" &&
        g_perfusionType == "液态" && VersionAtLeast("Version 1.0.1.6")) {
        Checked(ar, g_pressureSensorCount, kSensorLabels, 4);
        for (int i = 0; i < g_pressureSensorCount; ++i)
            ar >> g_waterPressureDiff[i];
        tag = ReadText(ar);
    }
    // The trailer is the last thing written, so finding it shows that every section before it was
    // consumed in step.
    return ExpectTag(tag, kTrailer);
}

bool CRecordingFiles::ReadRecordingFile(const CString& path, int unused)
{
    (void)unused;
    if (path.IsEmpty()) {
        platform::ShowMessageBox("数据路径不存在", CString(), MB_OK);
        return false;
    }
    g_studyFilePath = path;
    CFile file;
    if (!m_openFile && !file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
        return false;
    try {
        CArchive ar(m_openFile ? m_openFile : &file, CArchive::load, 4096);
        return ReadMatrixSections(ar);
    } catch (CException&) {
        return false;
    } catch (std::bad_alloc&) {
        return false;
    }
}

// Differs from ReadGeneralSections in taking the patient and the sensor count from the file
// instead of comparing them with the current ones. The sensor count also becomes the display
// channel count.
bool CRecordingFiles::ReadMatrixSections(CArchive& ar)
{
    g_landmarkLinesValid = 0;
    ar >> g_fileVersion >> g_fileTestCode;
    if (!ExpectTag(ar, "PATIENT INFORMATION"))
        return false;
    CString gender;
    ar >> g_patientId >> g_patientName >> gender >> g_patientAge >> g_patientComplaint >> g_studyDate;
    if (!gender.IsEmpty())
        g_patientGender = gender;
    if (!ExpectTag(ar, "FILE DATA INFORMATION"))
        return false;
    ar >> g_sampleRateText;
    g_recordedChannelCount = Checked(ar, ReadInt(ar), kStoreChannels, 0);
    if (!ExpectTag(ar, "CATHETER INFORMATION"))
        return false;
    ReadText(ar);  // perfusion, not used
    // The smallest sensor record is a float of four bytes, an empty text of one and a shown flag
    // of one, so 6 bytes are demanded per sensor.
    const int n = Checked(ar, ReadInt(ar), kSensorLabels, 6);
    g_pressureSensorCount = n;
    m_displayChannelCount = n;
    if (n < 1 && !ConfirmBadSensorCount("Information"))
        return false;
    g_channelShownFlags.assign(n, 1);
    ReadSensorGroups(ar, n, true);

    if (!ExpectTag(ar, "PRESSURE DATA INFORMATION"))
        return false;
    // The number of rows follows from g_perfusionType as set before this read, because the file's
    // own value was just skipped. WriteSamples stores 24 rows for 液态 and 36 for 固态, and both sides
    // must stay equal or the next tag is missed.
    ReadPressureSamples(ar, g_perfusionType == "液态" ? 24 : 36, false);
    if (m_repairHiddenChannels)
        m_repairHiddenChannels();
    if (!ExpectTag(ar, "IMPEDANCE DATA INFORMATION"))
        return false;
    ReadImpedanceSamples(ar);
    if (!ExpectTag(ReadOptionalSections(ar, true), "EVENT OPERATION INFORMATION"))
        return false;
    ReadMarks(ar, true, true, true);

    CString tag = ReadText(ar);
    if (tag == "CATHETER DEEP") {
        m_catheterDepthSet = 1;
        for (auto& e : m_catheterDepthTable) {
            ar >> e.sample >> e.depth;
            // The last entry with both a positive sample and a positive depth wins, so empty table
            // entries do not reset the depth.
            if (e.sample > 0 && e.depth > 0.0f)
                g_catheterDepth = e.depth;
        }
        TakeCatheterDepthTable();
        tag = ReadText(ar);
    }
    if (tag == "ANORECTAL INFORMATION") {
        if (g_fileVersion == "Version 2.0.0.5")
            ReadLandmarks(ar);
        ReadMatrixDescription(ar);
        tag = ReadText(ar);
    }
    return ExpectTag(tag, kTrailer);
}

void CRecordingFiles::ReadSensorGroups(CArchive& ar, int pressureSensors, bool shownFlags)
{
    if (pressureSensors >= 1) {
        // Without the shown flag the smallest record is 5 bytes, with it 6. All sensors start as
        // shown, so older files display every channel.
        Checked(ar, pressureSensors, kSensorLabels, shownFlags ? 6 : 5);
        g_sensorSpacing.assign(pressureSensors, 0.0f);
        g_sensorShown.assign(pressureSensors, true);
        for (int i = 0; i < pressureSensors; ++i) {
            ar >> g_sensorSpacing[i] >> g_pressureSensorPositions[i];
            if (shownFlags) {
                bool shown = true;
                ar >> shown;
                g_sensorShown[i] = shown;
            }
        }
    }
    // Every writer puts the common impedance spacing behind a positive channel count.
    g_impedanceChannelCount = Checked(ar, ReadInt(ar), kImpedanceChannels, 5);
    g_hasImpedance = g_impedanceChannelCount > 0;
    if (g_impedanceChannelCount > 0)
        ar >> g_impedanceSpacing;
    ReadSensorRecords(ar, g_impedanceChannelCount, g_impedanceSensorSpacing, g_impedanceSensorPositions);
    g_phSensorCount = Checked(ar, ReadInt(ar), kSensorLabels, 5);
    ReadSensorRecords(ar, g_phSensorCount, g_phSensorSpacing, g_phSensorPositions);
    g_temperatureSensorCount = Checked(ar, ReadInt(ar), kSensorLabels, 5);
    ReadSensorRecords(ar, g_temperatureSensorCount, g_temperatureSensorSpacing, g_temperatureSensorPositions);
}

// Fills the store row by row, and with fillViews also the vectors behind the views. Without
// samples it returns early and leaves those vectors as they were.
void CRecordingFiles::ReadPressureSamples(CArchive& ar, int channels, bool fillViews)
{
    // One sample takes four bytes in each channel: 2400 samples of 36 channels need 2400 * 4 * 36
    // = 345600 bytes.
    const int s = Checked(ar, ReadInt(ar), kStoreSamples, 4LL * channels);
    g_sampleCount = s;
    if (s <= 0)
        return;
    // The pacing threads hand the buffers to the views under this lock.
    std::lock_guard<std::recursive_mutex> lock(m_displayLock);
    m_loadedSamples.assign(g_recordedChannelCount, std::vector<int>());
    if (fillViews)
        m_displayBuffers.assign(g_recordedChannelCount, std::vector<int>());
    for (int c = 0; c < channels; ++c) {
        ar.ReadExact(g_pressureStore[c], (size_t)s * sizeof(int));
        // The store row is read before this test, so the archive moves past every channel even
        // when no view takes it.
        if (!fillViews || c >= (int)m_loadedSamples.size())
            continue;
        g_displayBufferBusy = 1;
        m_loadedSamples[c].insert(m_loadedSamples[c].end(), g_pressureStore[c], g_pressureStore[c] + s);
        g_displayBufferBusy = 0;
    }
}

void CRecordingFiles::ReadImpedanceSamples(CArchive& ar)
{
    const int k = Checked(ar, ReadInt(ar), kStoreSamples, 4LL * g_impedanceChannelCount);
    g_impedanceReadCount = k;
    if (k <= 0)
        return;
    for (int c = 0; c < g_impedanceChannelCount; ++c)
        ar.ReadExact(g_impedanceSeries[c], (size_t)k * sizeof(float));
    // Set only after all rows are read. With no impedance samples it keeps its value, while
    // g_impedanceReadCount is already updated.
    g_impedanceSampleCount = k;
}

// Takes up to three sections in fixed order and hands back the tag that follows, so any of them
// may be missing.
CString CRecordingFiles::ReadOptionalSections(CArchive& ar, bool matrix)
{
    CString tag = ReadText(ar);
    if (tag == "TEMPERATURE DATA INFORMATION") {
        // Without temperature sensors the writer puts only the tag, so nothing but the next tag
        // may be read.
        if (g_temperatureSensorCount > 0) {
            if (matrix) {
                // Matrix files repeat the pressure sample count here, followed by one float per
                // sample in a single block.
                g_sampleCount = Checked(ar, ReadInt(ar), kStoreSamples, 4);
                ar.ReadExact(g_catheterTemperature, (size_t)g_sampleCount * sizeof(float));
            } else {
                const bool second = HasSecondTemperature();
                if (second)
                    g_temperatureSensorCount = Checked(ar, ReadInt(ar), kSensorLabels, 0);
                // With the second series, two floats alternate per sample, 8 bytes in all, so they
                // are read in pairs and not as blocks.
                const int t = Checked(ar, ReadInt(ar), kStoreSamples, second ? 8 : 4);
                g_temperatureSampleCount = t;
                for (int j = 0; j < t; ++j) {
                    ar >> g_catheterTemperature[j];
                    if (second)
                        ar >> g_temperatureSeries[j];
                }
            }
        }
        tag = ReadText(ar);
    }
    if (tag == "OTHER DATA INFORMATION") {
        ar >> g_perfusionType;
        const bool series = g_perfusionType == "液态" ||
                            (VersionAtLeast("Version 1.0.1.5") && !VersionAtLeast("Version 2.0.0.5")) ||
                            VersionAtLeast("Version 2.0.0.9");
        if (g_sampleCount > 0 && series) {
            Checked(ar, g_sampleCount, kStoreSamples, 4LL * kOtherSeriesCount);
            for (int k = 0; k < kOtherSeriesCount; ++k)
                ar.ReadExact(g_otherSeries[k], (size_t)g_sampleCount * sizeof(int));
        }
        tag = ReadText(ar);
    }
    if (tag == "OPERATION TIME") {
        ar >> g_operationTime;
        tag = ReadText(ar);
    }
    return tag;
}

void CRecordingFiles::ReadMarks(CArchive& ar, bool lowerGut, bool withText, bool anorectalResults)
{
    // The smallest record: four ints, the annotation's eight ints and an empty name.
    const int count = Checked(ar, ReadInt(ar), kEventSlotCount, 12 * 4 + 1);
    // At most kMarkResults marks are kept, since the result tables are indexed with the same i.
    // The slots only grow; g_eventCount tells how many are valid.
    const int kept = std::min(count, kMarkResults);
    if ((int)g_eventSlots.size() < kept)
        g_eventSlots.resize(kept);
    g_eventCount = kept;
    for (int i = 0; i < count; ++i) {
        // Equality, not greater, shows the message once however many marks follow.
        if (i == kMarkResults)
            platform::ShowMessageBox("标记超过规定上限100，上限部分标记将无法显示", CString(), MB_OK);
        // Records past the limit are read and dropped, so the sections behind them still load.
        eventslot slot;
        slot.used = 1;
        int ignored = 0;
        ar >> slot.sample >> ignored >> ignored >> ignored;
        if (lowerGut)
            ar >> slot.value >> slot.resultCode;
        if (withText)
            ar >> slot.text;
        // The sample number stands twice in a record, and this second value is the one kept.
        ar >> slot.sample >> slot.seconds >> slot.labelRow >> ignored >> slot.name >> slot.labelWidth >>
            slot.labelHeight >> ignored >> slot.ordinal;
        if (i >= kMarkResults)
            continue;
        // The analysis window starts at 400 samples wide: Rest Pressure gets 200, and a name such
        // as Cough 2 gets 60, but only for anorectal results.
        int window = 400;
        if (slot.name == "Rest Pressure")
            window = 200;
        else if (anorectalResults && slot.name.Left(5) == "Cough")
            window = 60;
        if (anorectalResults) {
            g_anoResults[i].m_windowLength = window;
            g_anoResults[i].m_windowStart = slot.sample;
            g_anoResults[i].m_kind = slot.name;
        } else {
            g_esoResults[i].m_windowLength = window;
            g_esoResults[i].m_windowStart = slot.sample;
            g_esoResults[i].m_markKind = slot.name;
        }
        g_eventSlots[i] = slot;
    }
}

void CRecordingFiles::ReadLandmarks(CArchive& ar)
{
    ar >> g_uesUpperEdge >> g_uesLowerEdge >> g_tzPosition >> g_pipPosition >> g_lesUpperEdge >> g_lesLowerEdge;
    if (!HasLandmarkLines())
        return;
    // Files without the lines end after the six positions, and g_landmarkLinesValid then keeps the
    // 0 set at the start of the read.
    ar >> g_landmarkLinesValid >> g_landmarkValues[0] >> g_landmarkValues[1];
    for (int (&table)[4] : g_landmarkTables)
        for (int& v : table)
            ar >> v;
}

void CRecordingFiles::ReadMatrixDescription(CArchive& ar)
{
    ReadText(ar);  // "3D MatrixCatheter"
    ReadText(ar);  // "Catheter Type"
    ar >> g_catheterModel;
    const int c = ReadInt(ar);
    // WriteStudyTypeSections also stops after a count above 36, so no columns or rows follow and
    // the next value is a tag.
    if (c > 36)
        return;
    if (c < 0)
        Refuse();
    // This model has a fixed 16 columns, and the file holds one placeholder int per sensor, which
    // must be consumed.
    if (g_catheterModel == "LQ5107") {
        g_matrixColumnCount = 16;
        Checked(ar, c, 36, 4);
        for (int i = 0; i < c; ++i)
            ReadInt(ar);
        return;
    }
    const int columns = ReadInt(ar);
    // 36 rows of 16 columns need 36 * 16 * 4 = 2304 bytes, checked before any row is sized.
    if (columns < 0 || (long long)c * columns * 4 > (long long)ar.BytesLeft())
        Refuse();
    // Without rows the count describes nothing; kept, a later save would write that many
    // columns for every sensor.
    g_matrixColumnCount = c > 0 ? columns : 0;
    // Rows are sized one by one: without rows the column count allocates nothing.
    g_matrixPositions.assign(c, std::vector<int>());
    for (std::vector<int>& row : g_matrixPositions) {
        row.resize(columns);
        ar.ReadExact(row.data(), (size_t)columns * sizeof(int));
    }
}
