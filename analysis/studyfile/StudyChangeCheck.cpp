#include "analysis/studyfile/StudyChangeCheck.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

#include "analysis/studyfile/StudyFileSaver.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/base/Exceptions.h"

namespace {

std::optional<uint64_t> g_savedFingerprint;

uint64_t HashFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    uint64_t hash = 14695981039346656037ull;  // FNV-1a
    char buffer[1 << 16];
    while (in) {
        in.read(buffer, sizeof buffer);
        for (std::streamsize i = 0; i < in.gcount(); ++i)
            hash = (hash ^ (unsigned char)buffer[i]) * 1099511628211ull;
    }
    return hash;
}

} // namespace

uint64_t StudyFingerprint() {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("manometry-study-" + std::to_string(getpid()) + ".fingerprint"))
                                 .string();
    // Writing sets these as a save would; the model stays as it was.
    const CString version = g_fileVersion;
    const int sensors = g_pressureSensorCount;
    uint64_t hash = 0;
    try {
        CStudyFileSaver saver;
        saver.m_landmarkLinesDrawn = false;
        saver.WriteStudy(CString(path.c_str()), 0, g_sampleCount, 0, g_impedanceSampleCount);
        hash = HashFile(path);
    } catch (CException&) {
        hash = 0;  // unknown: the study counts as changed
    }
    std::remove(path.c_str());
    g_fileVersion = version;
    g_pressureSensorCount = sensors;
    return hash;
}

void RememberStudyAsSaved() { g_savedFingerprint = StudyFingerprint(); }

bool StudyChangedSinceSaved() {
    if (!g_savedFingerprint)
        return false;
    const uint64_t now = StudyFingerprint();
    return now == 0 || now != *g_savedFingerprint;
}

void ForgetSavedStudy() { g_savedFingerprint.reset(); }
