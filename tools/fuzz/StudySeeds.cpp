/*
 * Builds the seeds of the study and import targets and resets the study model's globals between
 * inputs. Each seed starts as an ordinary file in the seed folder, is copied behind a selector
 * byte and is then removed. StartStudyTarget must run before the first input, since it records the
 * global texts that EndStudyInput puts back.
 */
#include "tools/fuzz/StudySeeds.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <fstream>
#include <vector>

#include "analysis/studyfile/ChannelWork.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyfile/StudyVersion.h"
#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"
#include "tools/fuzz/FuzzInputs.h"
#include "tools/studygen/SyntheticStudy.h"

bool WriteStudySeeds(const std::string& folder)
{
    // Matched by index with kStudyExtensions, so both lists must change together. The anorectal
    // type stands twice because .hano and .3dhano share it.
    static const char* const types[] = {"食管测压", "ODDIS测压", "十二指肠测压", "肛直肠测压", "肛直肠测压", "结肠测压"};
    for (int i = 0; i < kStudyExtensionCount; ++i) {
        ReleaseStudyArrays();
        CSyntheticStudy study;
        study.m_testType = types[i];
        study.m_channels = 12;
        study.m_swallows = 2;
        study.m_restSeconds = 5;
        study.m_swallowInterval = 10;
        study.Build();
        const std::string path = folder + "/study" + kStudyExtensions[i];
        CSyntheticStudy::Write(CString(path.c_str()), kVersionCurrent, true);
        // The prefix is the index itself, which the modulo leaves unchanged: byte 3 selects
        // ".hano".
        const bool written = WriteSeed(folder, "study-" + std::to_string(i), std::string(1, (char)i), path);
        std::remove(path.c_str());
        if (!written)
            return false;
    }
    return true;
}

bool WriteImportSeeds(const std::string& folder)
{
    const std::string eso = folder + "/old.eso";
    {
        CFile file(CString(eso.c_str()), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        ar << CString("Quorvantik version 1.1.0") << CString("V2.3");
        for (int i = 0; i < 8; ++i)
            ar << CString("h");
        const int samples = 40;
        ar << samples << 10;
        // Samples are stored channel by channel, each channel on its own level: channel 3, sample
        // 9 is 30 + 2 + 0.5 = 32.5.
        for (int c = 0; c < 8; ++c)
            for (int s = 0; s < samples; ++s)
                ar << (float)(c * 10 + s % 7) + 0.5f;
        ar.Close();
        file.Close();
    }
    const std::string dat = folder + "/columns.dat";
    {
        std::ofstream out(dat, std::ios::binary);
        out << "time p1 p2 p3 p4\r\n";
        // Row 2 reads "100 2 -2 4 102": the time in steps of 50, then rising, falling, steeper and
        // offset columns.
        for (int s = 0; s < 40; ++s)
            out << s * 50 << ' ' << s << ' ' << -s << ' ' << 2 * s << ' ' << 100 + s << "\r\n";
    }
    const bool written = WriteSeed(folder, "import-eso", std::string(1, '\0'), eso) &&
                         WriteSeed(folder, "import-dat", std::string(1, '\1'), dat);
    std::remove(eso.c_str());
    std::remove(dat.c_str());
    return written;
}

namespace {

// The study model's texts as the target started, each put back after every input.
struct StartText {
    CString* text;
    CString start;
};
std::vector<StartText> s_startTexts;

// Puts value back as newly made, so that whatever memory it took goes.
template <typename T>
void Renew(T& value)
{
    // Destroying and rebuilding in place frees the storage, whereas assigning an empty value could
    // keep its capacity.
    value.~T();
    new (&value) T();
}

// The same with a copy of fresh (a text short enough to need no memory of its own).
void Renew(CString& value, const CString& fresh)
{
    Renew(value);
    value = fresh;
}

// The first count entries as they started.
template <typename T, size_t N>
void RenewFirst(T (&values)[N], size_t count)
{
    for (size_t i = 0; i < std::min(count, N); ++i)
        Renew(values[i]);
}

} // namespace

void StartStudyTarget(int argc, char** argv, bool (*writeSeeds)(const std::string& folder))
{
    // Set before the seeds are written, so that work is held to one thread as well.
    LimitChannelThreads(1);
    StartFuzzTarget(argc, argv, writeSeeds);
    // Reached only when fuzzing, as a seed run exits above. The copies must be taken before an
    // input changes the texts.
    for (CString* text : {&g_fileVersion, &g_testType, &g_studyFilePath, &g_patientId, &g_patientName,
                          &g_patientGender, &g_patientAge, &g_patientComplaint, &g_studyDate, &g_sampleRateText,
                          &g_perfusionType, &g_catheterModel})
        s_startTexts.push_back({text, *text});
}

void EndStudyInput()
{
    // A load fills the records of the marks it kept; all of them when the marks reached a limit.
    const size_t marks = g_marks.size() >= (size_t)std::min(g_markLimit, (int)kMarkRecordCount)
                             ? (size_t)kColonMarkRecordCount
                             : g_marks.size();
    // The mark count above is read before the releases, while g_marks still holds what the input
    // loaded.
    ReleaseStudyRows();
    ReleaseStudyArrays();
    ForgetShownMessages();
    for (StartText& t : s_startTexts)
        Renew(*t.text, t.start);
    RenewFirst(g_pressureSensorPositions, kMaxSensorLabels);
    RenewFirst(g_impedanceSensorPositions, kMaxSensorLabels);
    RenewFirst(g_phSensorPositions, kMaxSensorLabels);
    RenewFirst(g_temperatureSensorPositions, kMaxSensorLabels);
    // Only records an input can have filled are renewed, which keeps small inputs cheap: three
    // marks renew three entries in each array. RenewFirst cuts a larger count to the array's
    // length.
    RenewFirst(g_esoResults, marks);
    RenewFirst(g_anoResults, marks);
    RenewFirst(g_colResults, marks);
    RenewFirst(g_oddiResults, marks);
    RenewFirst(g_duoResults, marks);
    RenewFirst(g_eventRegions, marks);
}
