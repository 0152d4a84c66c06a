// studygen FILE [options]: writes a synthetic study through the study-file writer.
//   --type heso|hods|hduo|hano|hcol   study type by extension (default: the extension of FILE)
//   --channels N --swallows N --minutes M
//   --les MMHG --irp MMHG --dci MMHG.S.CM --dl SECONDS --break CM --hidden C,C,...
//   --version "Version 1.0.1.5"   layout of the file (default: the current one)
//   --no-analysis           without the analysis marks
//   --rest-mark             a "Rest Pressure" mark before the swallows, as reports need
// Mark records carry the analysed flag from "Version 1.0.0.5" on, as the analysis program
// writes them; files of the acquisition program's layout are written without marks.
// Anorectal studies (8 to 36 channels) hold the adult protocol of SyntheticAnorectalStudy.h,
// colonic ones (8 to 36 channels, --minutes long, an hour by default) the contractions and
// the meal of SyntheticColonStudy.h; the swallow options do not apply to them.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "analysis/studyfile/StudyPaths.h"
#include "analysis/studyfile/StudyTypes.h"
#include "analysis/studyfile/StudyVersion.h"
#include "platform/base/Exceptions.h"
#include "tools/studygen/SyntheticAnorectalStudy.h"
#include "tools/studygen/SyntheticColonStudy.h"
#include "tools/studygen/SyntheticStudy.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: studygen FILE [--type heso|hods|hduo|hano|hcol] [--channels N] [--swallows N] "
                         "[--minutes M] [--les P] [--irp P] [--dci D] [--dl S] [--break CM] "
                         "[--hidden C,C] [--version TEXT] [--no-analysis] [--rest-mark]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return Usage();
    CSyntheticStudy study;
    CString path = FromUtf8(argv[1]);
    CString extension;
    GetFileBaseName(path, extension);
    CString version = kVersionCurrent;
    bool analysisMarks = true;
    bool channelsGiven = false;
    for (int i = 2; i < argc; ++i) {
        std::string option = argv[i];
        if (option == "--no-analysis") {
            analysisMarks = false;
            continue;
        }
        if (option == "--rest-mark") {
            study.m_restMark = true;
            continue;
        }
        if (i + 1 >= argc)
            return Usage();
        const char* value = argv[++i];
        if (option == "--type") extension = value;
        else if (option == "--channels") {
            study.m_channels = std::atoi(value);
            channelsGiven = true;
        }
        else if (option == "--swallows") study.m_swallows = std::atoi(value);
        else if (option == "--minutes") study.m_minutes = std::atoi(value);
        else if (option == "--les") study.m_lesRestPressure = (float)std::atof(value);
        else if (option == "--irp") study.m_irp = (float)std::atof(value);
        else if (option == "--dci") study.m_dci = (float)std::atof(value);
        else if (option == "--dl") study.m_distalLatency = (float)std::atof(value);
        else if (option == "--break") study.m_breakLength = std::atoi(value);
        else if (option == "--version") version = value;
        else if (option == "--hidden") {
            for (const char* p = value; *p; p = std::strchr(p, ',') ? std::strchr(p, ',') + 1 : "")
                study.m_hiddenChannels.push_back(std::atoi(p));
        } else
            return Usage();
    }
    const studytype* type = FindStudyTypeByExtension(extension);
    const bool lowerGut = type && IsLowerGutLayout(type->m_testType) && extension != "3dhano";
    if (!type || !(IsEsophagealLayout(type->m_testType) || lowerGut) || study.m_channels < 8 ||
        study.m_channels > 36) {
        std::fprintf(stderr, "studygen: oesophageal, ODDI, duodenal, anorectal or colonic studies of 8 to 36 channels only\n");
        return 2;
    }
    int colonBaseline = 0;
    if (!lowerGut) {
        study.m_testType = type->m_testType;
        study.Build();
    } else if (CString(type->m_testType) == "肛直肠测压") {
        CSyntheticAnorectalStudy anorectal;
        if (channelsGiven)
            anorectal.m_channels = study.m_channels;
        anorectal.Build();
    } else {
        CSyntheticColonStudy colon;
        if (channelsGiven)
            colon.m_channels = study.m_channels;
        if (study.m_minutes > 0)
            colon.m_minutes = study.m_minutes;
        colon.Build();
        // The analysis program's default colonic baseline, which its reader adds back.
        colonBaseline = 10;
    }
    try {
        CSyntheticStudy::Write(path, version, analysisMarks, colonBaseline);
    } catch (CException& e) {
        std::fprintf(stderr, "studygen: %s\n", ToUtf8(e.GetErrorMessage()).c_str());
        return 1;
    }
    return 0;
}
