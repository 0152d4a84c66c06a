/*
 * Fills the global study state with a fixed, predictable recording and gives tests the means to
 * check what is written from it. SetUp runs the base fixture first, takes its program folder as
 * m_work, and then records through RecordEsophagealStudy, so a test starts from known values and
 * changes just the globals it cares about. FileWalk loads a whole file into memory and moves one
 * shared position forward with each read, so fields must be read in the order they were stored.
 * Because the recording lives in globals, helpers such as MakeAnorectal and ForgetRecording change
 * what a later write sees.
 */
#pragma once
// Fixture of the study-file tests: a program folder with Qorfd and iniPara, a small
// oesophageal recording in the stores, and a reader that walks a written file field by field.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "acquisition/device/RecordingFiles.h"
#include "acquisition/device/RecordingState.h"
#include "acquisition/device/StudyState.h"
#include "acquisition/device/tests/DeviceTestSupport.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Path.h"
#include "platform/ui/WinDefs.h"

// A file that cannot be opened gives an empty string, so a FileWalk on it throws at its first
// read.
inline std::string FileBytes(const CString& path)
{
    std::ifstream in(NativePath(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const CString& path, const std::string& bytes)
{
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the caller reads it again.
    std::ofstream(NativePath(path), std::ios::binary | std::ios::trunc) << bytes;
}

// Reads a study file back field by field (texts shorter than 255 bytes).
class FileWalk {
public:
    explicit FileWalk(const CString& path)
    {
        m_bytes = FileBytes(path);
    }
    CString Text()
    {
        // The mask undoes the sign of char: a length byte of 200 would otherwise become a negative
        // int and then a huge size_t.
        const size_t length = Take(1)[0] & 0xFF;
        return CString(std::string(Take(length), length));
    }
    // Copied with memcpy because the texts before a number have varying lengths, so it may start
    // at an unaligned offset.
    int Int() { int v = 0; std::memcpy(&v, Take(4), 4); return v; }
    float Float() { float v = 0; std::memcpy(&v, Take(4), 4); return v; }
    bool Bool() { return Take(1)[0] != 0; }
    std::vector<int> Ints(int count)
    {
        std::vector<int> v(count);
        for (int& x : v)
            x = Int();
        return v;
    }
    // Moves behind the next occurrence of the tag.
    void SeekTag(const char* tag)
    {
        // The length byte in front keeps a tag from matching inside a longer one: "CATHETER
        // INFORMATION" is searched with 20 before it, while in "SOLID CATHETER INFORMATION" a
        // space stands there.
        const std::string text = std::string(1, (char)std::strlen(tag)) + tag;
        const size_t at = m_bytes.find(text, m_pos);
        if (at == std::string::npos)
            throw std::runtime_error(tag);
        m_pos = at + text.size();
    }
    size_t Left() const { return m_bytes.size() - m_pos; }

private:
    const char* Take(size_t count)
    {
        // The position never passes the end, so Left() cannot wrap below zero. Throwing here makes
        // a file that is too short fail the test instead of reading beyond the buffer.
        if (count > Left())
            throw std::runtime_error("past the end");
        m_pos += count;
        return m_bytes.data() + m_pos - count;
    }

    std::string m_bytes;
    size_t m_pos = 0;
};

class RecordingFilesTest : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        m_work = g_exeDir;
        CreateDirectory(m_work + "\\Qorfd");
        CreateDirectory(m_work + "\\iniPara");
        // Backups left by an earlier test are removed, so one that exists later was written by the
        // current test.
        for (const char* name : {"\\Qorfd\\tempfile1.heso", "\\Qorfd\\tempfile2.heso", "\\Qorfd\\tempfile1.hano",
                                 "\\Qorfd\\tempfile2.hano", "\\Qorfd\\tempfile1.3dhano", "\\Qorfd\\tempfile2.3dhano",
                                 "\\iniPara\\BaselineCP.0"})
            DeleteFile(m_work + name);
        RecordEsophagealStudy(4, 2401);
    }

    // A water-perfused oesophageal recording of samples per channel with two marks in use
    // and one deleted.
    void RecordEsophagealStudy(int channels, int samples)
    {
        g_testCode = 1;
        g_testType = "食管测压";
        g_perfusionType = "液态";
        g_catheterModel = "LQ2036";
        g_matrixColumnCount = 0;
        g_matrixPositions.clear();
        g_fileTestCode = 101;
        g_patientId = "P001";
        g_patientName = "张三";
        g_patientGender = "男";
        g_patientAge = "45";
        g_patientComplaint = "吞咽困难";
        g_studyDate = "2026-12-21";
        g_sampleRateText = "20";
        g_recordedChannelCount = g_pressureSensorCount = channels;
        g_sensorSpacing.assign(channels, 1.0f);
        g_sensorShown.assign(channels, true);
        for (int c = 0; c < channels; ++c) {
            g_pressureSensorPositions[c].Format("P%d", c + 1);
            // Channels lie 1000 apart and vary by 97 values at most, so a swapped channel or a
            // shifted sample shows up in a comparison. Channel 3 at sample 100 holds 3000 + 3 - 5
            // = 2998; channel 0 starts at -5, which covers negative values.
            for (int j = 0; j < samples; ++j)
                g_pressureStore[c][j] = c * 1000 + j % 97 - 5;
        }
        for (int k = 0; k < kOtherSeriesCount; ++k)
            for (int j = 0; j < samples; ++j)
                g_otherSeries[k][j] = k + j % 3;
        g_sampleCount = samples;
        g_impedanceChannelCount = 0;
        g_impedanceSampleCount = 0;
        g_phSensorCount = 0;
        g_temperatureSensorCount = 0;
        g_operationTime = CTime(1700000000);
        // The slots must exist before SetSlot indexes them. The count of 3 includes the deleted
        // one.
        g_eventSlots.assign(3, eventslot());
        g_eventCount = 3;
        SetSlot(0, 100, "Wet Swallow 5ml", 1);
        SetSlot(1, 300, "Deleted", 1);
        // Cleared after SetSlot, which sets used to 1. The other fields stay filled, so a writer
        // that ignored the flag would store a visible third mark.
        g_eventSlots[1].used = 0;
        SetSlot(2, 2000, "Wet Swallow 5ml", 2);
        g_uesUpperEdge = 18.5f;
        g_lesLowerEdge = 42.0f;
        g_amplifierModel = "KVT-52C";
        g_solidCatheterMake = 0;
        for (auto& e : m_files.m_catheterDepthTable)
            e = {0, 0.0f};
    }

    // The same recording as an anorectal study; a model with "-3D" gets a one-column matrix.
    static void MakeAnorectal(const char* catheterModel)
    {
        g_testCode = 2;
        g_testType = "肛直肠测压";
        g_catheterModel = catheterModel;
        g_matrixColumnCount = 1;
        // One row for each pressure sensor, so the sensor count must be set before this call;
        // after SetUp that gives four rows holding 1.
        g_matrixPositions.assign(g_pressureSensorCount, std::vector<int>(1, 1));
    }

    static void SetSlot(int i, int sample, const char* name, int ordinal)
    {
        eventslot& e = g_eventSlots[i];
        e.used = 1;
        e.sample = sample;
        e.name = name;
        e.ordinal = ordinal;
        // Uses the fixture's rate of 20 samples per second in whole seconds: sample 100 gives 5
        // and sample 2000 gives 100.
        e.seconds = sample / 20;
        e.labelWidth = 60;
        e.labelHeight = 14;
        e.value = 30;
        e.resultCode = 1;
        e.text = "备注";
    }

    // Forgets the recording as a freshly opened window does.
    void ForgetRecording()
    {
        g_sampleCount = 0;
        // Covers the four channels of 2401 samples that SetUp records. Patient data, catheter
        // settings and the depth table keep their values, so a test of reading them back must
        // change them itself.
        for (int c = 0; c < 8; ++c)
            std::fill(g_pressureStore[c], g_pressureStore[c] + 3000, 0);
        g_eventSlots.clear();
        g_eventCount = 0;
        g_uesUpperEdge = g_lesLowerEdge = 0.0f;
    }

    // The extension carries its own dot: number 2 with ".hano" gives tempfile2.hano in the Qorfd
    // folder.
    CString Backup(int number, const char* extension) const
    {
        CString path;
        path.Format("%s\\Qorfd\\tempfile%d%s", m_work.GetString(), number, extension);
        return path;
    }

    CString m_work;
    CRecordingFiles m_files;
};
