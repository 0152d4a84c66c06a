#include "tools/fuzz/FuzzInputs.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyfile/StudyVersion.h"
#include "platform/base/MessageHook.h"
#include "platform/ui/UiScript.h"
#include "tools/studygen/SyntheticStudy.h"

std::string SeedFolder(int argc, char** argv)
{
    const std::string flag = "--write-seeds=";
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).rfind(flag, 0) == 0)
            return std::string(argv[i]).substr(flag.size());
    return std::string();
}

bool WriteSeed(const std::string& folder, const std::string& name, const std::string& prefix,
               const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream out(folder + "/" + name, std::ios::binary);
    out << prefix << bytes;
    return bool(out);
}

void QuietUserInterface()
{
    platform::SetMessageBoxHook([](const CString&, const CString&, UINT) { return 1; });
    UiScript::Begin();
    UiScript::SetFailureHandler([](const CString&) {});
}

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
