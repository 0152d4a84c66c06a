// Backup files of a running recording, the baseline file BaselineCP.0 and the restore of an
// unsaved recording at window start.
#include <algorithm>
#include <filesystem>
#include <new>

#include "acquisition/device/DataDeal.h"
#include "acquisition/device/DeviceState.h"
#include "acquisition/device/RecordingFiles.h"
#include "acquisition/device/RecordingState.h"
#include "acquisition/device/StudyState.h"
#include "platform/base/CFile.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Path.h"

namespace {

// Keeps an unfinished recording recoverable by writing two backup files in turn and by noting in a
// small baseline file whether the recording was stopped. The constructor hangs both jobs on
// m_hooks. On load, a stopped flag of 0 first brings back the calibration values, if the stored
// test type and channel count fit, and then the newer backup, whose samples are appended to the
// display buffers. The flag is shared through g_lastRecordingStopped: store and load both set it,
// and the restore sets it to 1 when it finds nothing to show.
CString BaselinePath() { return g_exeDir + "\\iniPara\\BaselineCP.0"; }

// The backup writer and the restore both build names here, so they agree on them: number 1 with
// .heso gives tempfile1.heso.
CString BackupName(int number, const CString& extension)
{
    CString name;
    name.Format("%s%d%s", "tempfile", number, extension.GetString());
    return name;
}

} // namespace

CRecordingFiles::CRecordingFiles()
{
    // Both hooks capture this, so they may be called only while this object lives. Storing is
    // fixed here; loading is not reachable through the hook.
    m_hooks.storeBaselineFile = [this](int stopped, int withParameters) {
        SerializeBaselineState(false, stopped, withParameters != 0);
    };
    m_hooks.saveTempFiles = [this](int samples, int impedanceSamples, int events) {
        return SaveTempFiles(samples, impedanceSamples, events);
    };
}

// Find returns the position of the match, so the mark must have at least one character before it:
// X-3D yields 1 and counts, -3D alone yields 0 and does not.
bool CRecordingFiles::IsMatrixCatheter() { return g_catheterModel.Find("-3D") > 0; }

// Besides returning the extension, this sets g_fileTestCode, which WriteStudyFile puts into the
// header, so it must run before a write. Test code 2 sets 201 with either .hano or .3dhano. A test
// code outside 1 to 6 gives an empty text and leaves g_fileTestCode alone.
CString CRecordingFiles::StudyFileExtension()
{
    static const struct {
        const char* extension;
        int code;
    } kTypes[] = {{".heso", 101}, {".hano", 201}, {".hbio", 301}, {".hods", 401}, {".hduo", 501}, {".hcol", 601}};
    if (g_testCode < 1 || g_testCode > 6)
        return CString();
    g_fileTestCode = kTypes[g_testCode - 1].code;
    if (g_testCode == 2 && IsMatrixCatheter())
        return ".3dhano";
    return kTypes[g_testCode - 1].extension;
}

bool CRecordingFiles::SaveTempFiles(int samples, int impedanceSamples, int events)
{
    (void)impedanceSamples;
    (void)events;
    const CString extension = StudyFileExtension();
    const CString path = g_exeDir + "\\Qorfd\\" + BackupName(m_backupToggle == 0 ? 1 : 2, extension);
    // A short recording is not backed up and still counts as success, with the toggle unchanged:
    // 2399 samples write nothing, 2400 write a file.
    if (samples < 2400)
        return true;
    // The writer replaces the target whole at its end, so a failed or broken-off backup
    // leaves both the target and the other backup as they were.
    const bool written = IsMatrixCatheter() ? WriteCacheFile(path) : WriteRecordingFile(path);
    if (!written)
        return false;
    // The toggle moves only after a success, so a failed backup is tried again on the same file
    // and the last good one is not the next target.
    m_backupToggle = m_backupToggle == 0 ? 1 : 0;
    return true;
}

void CRecordingFiles::SerializeBaselineState(bool load, int stoppedFlag, bool withParameters)
{
    if (load)
        LoadBaseline();
    else
        StoreBaseline(stoppedFlag, withParameters);
}

void CRecordingFiles::StoreBaseline(int stoppedFlag, bool withParameters)
{
    try {
        // Not truncated: a write of the flag alone keeps the parameters of the last write.
        CFile file(BaselinePath(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        const int n = g_recordedChannelCount;
        if (n > 0) {
            // The flag must stay the first value. A write of the flag alone replaces just these
            // four bytes, and LoadBaseline decides by it before reading further.
            ar << stoppedFlag;
            g_lastRecordingStopped = stoppedFlag != 0;
            if (withParameters) {
                ar << CString("BASELINE PARAMETER") << g_testType << n;
                // Exactly n values are written, neutral ones past kSensorLimit, so the reader can
                // step over them by count: 40 channels give 36 real offsets and four zeros.
                for (int i = 0; i < n; ++i)
                    ar << (i < kSensorLimit ? g_zeroOffsets[i] : 0.0f);
                ar << CString("CALIBRATEDPARAMETER") << n;
                for (int i = 0; i < n; ++i)
                    ar << (i < kSensorLimit ? g_channelGains[i] : 1.0f);
                for (int i = 0; i < n; ++i)
                    ar << (i < kSensorLimit ? g_channelOffsets[i] : 0.0f);
                ar << g_solidCalTemperature;
            }
        }
        ar.Close();
        file.Close();
    } catch (CException&) {
    }
}

void CRecordingFiles::LoadBaseline()
{
    const CString path = BaselinePath();
    if (!PathFileExists(path))
        return;
    try {
        {
            CFile file(path, CFile::modeRead | CFile::shareDenyWrite);
            CArchive ar(&file, CArchive::load);
            int stopped = 0;
            ar >> stopped;
            g_lastRecordingStopped = stopped != 0;
            // After a properly stopped recording neither the calibration values nor a backup are
            // taken back.
            if (g_lastRecordingStopped)
                return;
            CString tag;
            ar >> tag;
            if (tag == "BASELINE PARAMETER") {
                CString type;
                int n = 0;
                ar >> type;
                if (type != g_testType)
                    return;
                ar >> n;
                if (n != g_recordedChannelCount)
                    return;
                // Values beyond the 36 conversion channels are read and dropped.
                float zero[kSensorLimit] = {};
                // The values gather in a local array first, so a read that breaks off midway
                // leaves g_zeroOffsets as it was.
                for (int i = 0; i < n; ++i) {
                    float v = 0.0f;
                    ar >> v;
                    if (i < kSensorLimit)
                        zero[i] = v;
                }
                std::copy(zero, zero + std::min(n, kSensorLimit), g_zeroOffsets);
                ar >> tag;
                if (tag == "CALIBRATEDPARAMETER") {
                    int m = 0;
                    ar >> m;
                    // Each channel needs a gain and an offset of four bytes, and one temperature
                    // follows: m = 36 needs 36 * 8 + 4 = 292 bytes. A count that does not fit ends
                    // the load without a restore.
                    if (m < 0 || (long long)m * 8 + 4 > (long long)ar.BytesLeft())
                        return;
                    float gains[kSensorLimit] = {}, offsets[kSensorLimit] = {};
                    for (int i = 0; i < 2 * m; ++i) {
                        float v = 0.0f;
                        ar >> v;
                        // The first m values are gains and the next m are offsets: with m = 36, i
                        // = 40 is the offset of channel 4.
                        const int channel = i < m ? i : i - m;
                        if (channel < kSensorLimit)
                            (i < m ? gains : offsets)[channel] = v;
                    }
                    ar >> g_solidCalTemperature;
                    // A gain of 0 (a damaged file) is no divisor: the channel keeps its gain.
                    for (int i = 0; i < std::min(m, kSensorLimit); ++i) {
                        CDataDeal::SetChannelGain(i, gains[i]);
                        g_channelOffsets[i] = offsets[i];
                    }
                } else {
                    std::fill(g_zeroOffsets, g_zeroOffsets + std::min(g_recordedChannelCount, kSensorLimit), 0.0f);
                }
            }
        }
        // This stands outside the inner block, so the baseline file is already closed. A window
        // that already holds samples is left alone.
        if (g_lastRecordingStopped == 0 && (m_displayBuffers.empty() || m_displayBuffers[0].empty()))
            RestoreNewestBackup();
    } catch (CException&) {
    } catch (std::bad_alloc&) {
    }
}

void CRecordingFiles::RestoreNewestBackup()
{
    CString extension;
    if (g_testCode == 1)
        extension = ".heso";
    else if (g_testCode == 2)
        extension = IsMatrixCatheter() ? ".3dhano" : ".hano";
    else if (g_testCode == 3)
        extension = ".hbio";

    g_recoveryFileName = "";
    std::filesystem::file_time_type newest;
    for (int number = 1; number <= 2; ++number) {
        const CString name = BackupName(number, extension);
        std::error_code error;
        const auto written = std::filesystem::last_write_time(NativePath(g_exeDir + "\\Qorfd\\" + name), error);
        if (error)
            continue;
        // Only a strictly newer file replaces the first find, so with equal times tempfile1 is
        // used.
        if (g_recoveryFileName.IsEmpty() || written > newest) {
            g_recoveryFileName = name;
            newest = written;
        }
    }

    g_recordingRestored = 0;
    if (!g_recoveryFileName.IsEmpty()) {
        if (g_testCode == 1)
            g_recordingRestored = ReadEsophagealStudyFile(true);
        else if (g_testCode == 2 && IsMatrixCatheter())
            g_recordingRestored = ReadRecordingFile(g_exeDir + "\\Qorfd\\" + g_recoveryFileName, 0);
        else if (g_testCode == 2)
            g_recordingRestored = ReadAnorectalStudyFile(true);
    }

    const bool buffers = !m_displayBuffers.empty() && !m_loadedSamples.empty();
    if (g_recordingRestored) {
        if (!buffers)
            return;
        // The smallest of the three counts keeps every index below inside both sample vectors.
        const int channels = std::min({m_displayChannelCount, (int)m_loadedSamples.size(), (int)m_displayBuffers.size()});
        for (int c = 0; c < channels; ++c) {
            g_displayBufferBusy = 1;
            m_displayBuffers[c].insert(m_displayBuffers[c].end(), m_loadedSamples[c].begin(), m_loadedSamples[c].end());
            g_displayBufferBusy = 0;
        }
        if (m_displayBuffers[0].empty()) {
            g_lastRecordingStopped = 1;
            return;
        }
        m_readPos = (int)m_displayBuffers[0].size();
        // The view opens on the end of the recording: 5000 restored samples and a span of 1200 put
        // the last drawn sample at 3800.
        g_lastDrawnSample = m_readPos - m_visibleSpan;
        if (m_hooks.computePostureOffsets)
            m_hooks.computePostureOffsets();
        return;
    }
    // Without a restored file the recording counts as stopped, and the rows are emptied but kept,
    // so the number of channels stays the same.
    g_lastRecordingStopped = 1;
    if (buffers) {
        for (std::vector<int>& b : m_displayBuffers)
            b.clear();
        for (std::vector<int>& b : m_loadedSamples)
            b.clear();
    }
}
