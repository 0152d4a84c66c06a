// Random study files through the acquisition window's readers and its backup recovery. The
// first byte picks the reader: 0 the oesophageal file, 1 the anorectal file, 2 the 3-D matrix
// file, 3 the recovery at window start, where the next byte is the length of the baseline
// file BaselineCP.0 that follows, and the rest is the backup it restores (its study by the
// first byte's upper bits). Every input is read against the same small recording's settings.
// The readers take their file from memory; the recovery finds its two files on disk.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "acquisition/device/AcquisitionStore.h"
#include "acquisition/device/DeviceState.h"
#include "acquisition/device/RecordingFiles.h"
#include "acquisition/device/RecordingState.h"
#include "acquisition/device/StudyState.h"
#include "platform/base/CMemFile.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Path.h"
#include "tools/fuzz/FuzzInputs.h"

namespace {

enum Reader { esophageal, anorectal, matrix, recovery, readerCount };

const char* const kBackupExtensions[] = {".heso", ".hano", ".3dhano"};

CString g_chosenFile;

CString ChosenFile() { return g_chosenFile; }

void MakeFolders() { g_exeDir = MakeProgramFolder("recording-fuzz", {"Qorfd", "iniPara"}); }

// The settings of the recording that the readers compare a file with: study 0 oesophageal,
// 1 anorectal, 2 anorectal on a 3-D matrix catheter.
void Configure(int study, bool solid)
{
    static const char* const types[] = {"食管测压", "肛直肠测压", "肛直肠测压"};
    static const char* const catheters[] = {"LQ2036", "LQ2036", "HR-3D"};
    g_testCode = study == 0 ? 1 : 2;
    g_testType = types[study];
    g_catheterModel = catheters[study];
    g_perfusionType = solid ? "固态" : "液态";
    g_patientId = "P001";
    g_pressureSensorCount = 4;
    g_recordedChannelCount = 4;
    g_impedanceChannelCount = 0;
    g_temperatureSensorCount = solid ? 1 : 0;
    g_phSensorCount = 0;
    g_sampleCount = 0;
    g_recoveryFileName = "";
}

// A small simulated recording in the stores: samples per channel, two marks, one impedance
// channel, landmarks and, on a matrix catheter, a one-column matrix.
void Record(int study, bool solid, int samples)
{
    Configure(study, solid);
    g_fileTestCode = study == 0 ? 101 : 201;
    g_patientName = "张三";
    g_patientGender = "男";
    g_patientAge = "45";
    g_patientComplaint = "吞咽困难";
    g_studyDate = "2026-12-21";
    g_sampleRateText = "20";
    g_sensorSpacing.assign(4, 1.0f);
    g_sensorShown.assign(4, true);
    g_sensorShown[2] = false;
    for (int c = 0; c < 4; ++c) {
        g_pressureSensorPositions[c].Format("P%d", c + 1);
        for (int j = 0; j < samples; ++j)
            g_pressureStore[c][j] = c * 1000 + j % 97 - 5;
    }
    for (int k = 0; k < kOtherSeriesCount; ++k)
        for (int j = 0; j < samples; ++j)
            g_otherSeries[k][j] = k + j % 3;
    g_impedanceChannelCount = study == 0 ? 1 : 0;
    g_hasImpedance = g_impedanceChannelCount;
    g_impedanceSampleCount = samples;
    for (int j = 0; j < samples; ++j) {
        g_impedanceSeries[0][j] = 1000.0f + j;
        g_catheterTemperature[j] = 36.5f;
    }
    g_sampleCount = samples;
    g_operationTime = CTime(1700000000);
    g_eventSlots.assign(2, eventslot());
    g_eventCount = 2;
    for (int i = 0; i < 2; ++i) {
        eventslot& e = g_eventSlots[i];
        e.used = 1;
        e.sample = 10 + 20 * i;
        e.name = i == 0 ? "Wet Swallow 5ml" : "Rest Pressure";
        e.ordinal = i + 1;
        e.seconds = e.sample / 20;
        e.value = 30;
        e.text = "备注";
    }
    g_uesUpperEdge = 18.5f;
    g_lesLowerEdge = 42.0f;
    g_matrixColumnCount = 1;
    g_matrixPositions.assign(4, std::vector<int>(1, 1));
    for (int k = 0; k < kSensorLimit; ++k) {
        g_zeroOffsets[k] = 0.5f * k;
        g_channelGains[k] = 1.0f + k;
        g_channelOffsets[k] = 0.25f;
    }
}

bool WriteStudy(CRecordingFiles& files, int study, const std::string& path)
{
    return study == 2 ? files.WriteCacheFile(CString(path.c_str())) : files.WriteRecordingFile(CString(path.c_str()));
}

std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The baseline file a recording of the current settings leaves behind.
std::string BaselineBytes(CRecordingFiles& files)
{
    const CString path = g_exeDir + "\\iniPara\\BaselineCP.0";
    DeleteFile(path);
    files.SerializeBaselineState(false, 0, true);
    return FileText(NativePath(path));
}

bool WriteSeeds(const std::string& folder)
{
    MakeFolders();
    const std::string path = folder + "/recording";
    int written = 0;
    for (int study = 0; study < 3; ++study)
        for (bool solid : {false, true}) {
            CRecordingFiles files;
            Record(study, solid, 60);
            const std::string name = std::to_string(study) + (solid ? "-solid" : "-water");
            if (!WriteStudy(files, study, path))
                return false;
            const char solidBit = solid ? (char)0x80 : 0;
            written += WriteSeed(folder, "read-" + name, std::string(1, (char)(study | solidBit)), path);
            const std::string baseline = BaselineBytes(files);
            if (baseline.empty() || baseline.size() > 255)
                return false;
            const std::string prefix = std::string(1, (char)((recovery + readerCount * study) | solidBit)) +
                                       std::string(1, (char)baseline.size()) + baseline;
            written += WriteSeed(folder, "recover-" + name, prefix, path);
        }
    // The matrix file of a newer version, which interpolates hidden channels and has landmarks.
    std::string newer = FileText(path);
    if (newer.size() < 16)
        return false;
    newer.replace(1, 15, "Version 2.0.0.5");
    WriteFileBytes(path, (const uint8_t*)newer.data(), newer.size());
    written += WriteSeed(folder, "read-2-newer", std::string(1, (char)matrix), path);
    std::remove(path.c_str());
    return written == 13;
}

void WriteFile(const CString& path, const uint8_t* data, size_t size)
{
    WriteFileBytes(NativePath(path), data, size);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    StartFuzzTarget(*argc, *argv, WriteSeeds);
    MakeFolders();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int reader = data[0] % readerCount;
    const int study = reader == recovery ? (data[0] & 0x7F) / readerCount % 3 : reader;
    Configure(study, (data[0] & 0x80) != 0);
    CRecordingFiles files;
    if (reader != recovery) {
        // The readers take the file from memory; the path only names it.
        g_chosenFile = g_exeDir + "\\Qorfd\\study" + kBackupExtensions[study];
        CMemFile file(data + 1, size - 1);
        files.m_openFile = &file;
        files.m_chooseStudyFile = ChosenFile;
        if (reader == esophageal)
            files.ReadEsophagealStudyFile(false);
        else if (reader == anorectal)
            files.ReadAnorectalStudyFile(false);
        else
            files.ReadRecordingFile(g_chosenFile, 0);
        return 0;
    }
    if (size < 2)
        return 0;
    const size_t baseline = std::min<size_t>(data[1], size - 2);
    const CString baselinePath = g_exeDir + "\\iniPara\\BaselineCP.0";
    const CString backup = g_exeDir + "\\Qorfd\\tempfile1" + kBackupExtensions[study];
    WriteFile(baselinePath, data + 2, baseline);
    WriteFile(backup, data + 2 + baseline, size - 2 - baseline);
    files.SerializeBaselineState(true, 0, false);
    DeleteFile(baselinePath);
    DeleteFile(backup);
    return 0;
}
