/*
 * Copies a set of study globals into members when constructed and writes them back when destroyed,
 * so a test can load studies without changing what the next test starts from. As a member of a
 * test fixture it takes the values before SetUp runs and returns them after TearDown. Globals
 * outside its list, such as g_patientName, keep what the test left in them.
 */
#pragma once
// Restores the start values of the study model that a test changes by loading studies.
#include <algorithm>

#include "analysis/studyfile/StudyModel.h"

class StartValuesGuard {
public:
    StartValuesGuard()
        : m_version(g_fileVersion), m_rate(g_sampleRateText), m_markLimit(g_markLimit),
          m_channels(g_recordedChannelCount), m_restWindow(g_restPressureWindow), m_date(g_studyDate),
          m_linear(g_temperatureLinear), m_baseline(g_temperatureBaseline), m_gain(g_catheterGain),
          m_calTemperature(g_solidCalTemperature) {
        Copy(g_zeroOffsetsFile, m_zeroOffsetsFile);
        Copy(g_zeroOffsets, m_zeroOffsets);
        Copy(g_solidTempCoef, m_tempCoef);
        Copy(g_solidSensitivity, m_sensitivity);
        // Saves the pointers, not the points they lead to; the guard owns none of these lines.
        std::copy(std::begin(g_landmarkLines), std::end(g_landmarkLines), m_landmarkLines);
    }
    ~StartValuesGuard() {
        g_fileVersion = m_version;
        g_sampleRateText = m_rate;
        g_markLimit = m_markLimit;
        g_recordedChannelCount = m_channels;
        g_restPressureWindow = m_restWindow;
        g_studyDate = m_date;
        g_temperatureLinear = m_linear;
        g_temperatureBaseline = m_baseline;
        g_catheterGain = m_gain;
        g_solidCalTemperature = m_calTemperature;
        Copy(m_zeroOffsetsFile, g_zeroOffsetsFile);
        Copy(m_zeroOffsets, g_zeroOffsets);
        Copy(m_tempCoef, g_solidTempCoef);
        Copy(m_sensitivity, g_solidSensitivity);
        std::copy(std::begin(m_landmarkLines), std::end(m_landmarkLines), g_landmarkLines);
    }
    // A copy would write the same start values back a second time, at the end of its own life.
    StartValuesGuard(const StartValuesGuard&) = delete;
    StartValuesGuard& operator=(const StartValuesGuard&) = delete;

private:
    // Both arrays must hold kMaxAnalysisChannels floats, since no length is passed.
    static void Copy(const float* from, float* to) { std::copy(from, from + kMaxAnalysisChannels, to); }

    CString m_version, m_rate;
    int m_markLimit, m_channels, m_restWindow;
    CString m_date;
    float m_linear, m_baseline, m_gain, m_calTemperature;
    float m_zeroOffsetsFile[kMaxAnalysisChannels], m_zeroOffsets[kMaxAnalysisChannels];
    float m_tempCoef[kMaxAnalysisChannels], m_sensitivity[kMaxAnalysisChannels];
    POINT* m_landmarkLines[kLandmarkLineCount];
};
