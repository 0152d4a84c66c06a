/*
 * Writes the study through the regular saver into a file object that yields a fingerprint, and
 * compares that with the remembered one.
 */
#include "analysis/studyfile/StudyChangeCheck.h"

#include <optional>

#include "analysis/studyfile/StudyFileSaver.h"
#include "analysis/studyfile/StudyFingerprintFile.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/base/Exceptions.h"

namespace {

std::optional<uint64_t> g_savedFingerprint;

} // namespace

uint64_t StudyFingerprint() {
    // Writing sets these as a save would; the model stays as it was.
    const CString version = g_fileVersion;
    const int sensors = g_pressureSensorCount;
    uint64_t hash = 0;
    try {
        CStudyFingerprintFile file;
        CStudyFileSaver saver;
        saver.m_landmarkLinesDrawn = false;
        saver.WriteStudy(file, 0, g_sampleCount, 0, g_impedanceSampleCount);
        hash = file.Fingerprint();
    } catch (CException&) {
        hash = 0;  // unknown: the study counts as changed
    }
    // Reached after a failed write too, since the catch block does not return.
    g_fileVersion = version;
    g_pressureSensorCount = sensors;
    return hash;
}

void RememberStudyAsSaved() { g_savedFingerprint = StudyFingerprint(); }

bool StudyChangedSinceSaved() {
    if (!g_savedFingerprint)
        return false;
    const uint64_t now = StudyFingerprint();
    // 0 means the write failed, so it counts as changed even if the remembered value is 0 as well.
    return now == 0 || now != *g_savedFingerprint;
}

void ForgetSavedStudy() { g_savedFingerprint.reset(); }
