#include "tools/fuzz/StudySeeds.h"

#include <cstdio>
#include <fstream>

#include "analysis/studyfile/ChannelWork.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyfile/StudyVersion.h"
#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"
#include "tools/fuzz/FuzzInputs.h"
#include "tools/studygen/SyntheticStudy.h"

bool WriteStudySeeds(const std::string& folder)
{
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
        for (int s = 0; s < 40; ++s)
            out << s * 50 << ' ' << s << ' ' << -s << ' ' << 2 * s << ' ' << 100 + s << "\r\n";
    }
    const bool written = WriteSeed(folder, "import-eso", std::string(1, '\0'), eso) &&
                         WriteSeed(folder, "import-dat", std::string(1, '\1'), dat);
    std::remove(eso.c_str());
    std::remove(dat.c_str());
    return written;
}

void StartStudyTarget(int argc, char** argv, bool (*writeSeeds)(const std::string& folder))
{
    LimitChannelThreads(1);
    StartFuzzTarget(argc, argv, writeSeeds);
}

void EndStudyInput()
{
    ReleaseStudyRows();
    ReleaseStudyArrays();
    ForgetShownMessages();
}
