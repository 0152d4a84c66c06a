#include "tools/studygen/SyntheticStudy.h"

#include <algorithm>
#include <cmath>

#include "analysis/studyfile/StudyFileLoader.h"
#include "analysis/studyfile/StudyFileWriter.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyfile/StudyTypeSectionWriter.h"
#include "analysis/studyfile/StudyTypes.h"

namespace {

const float kSigma = 30.0f;  // samples: width of the contraction waves
const int kReach = 180;      // samples on each side of a wave's peak
const int kUesDrop = 4;      // samples before the swallow at which the UES relaxes

enum Region { kPharynx, kUes, kBody, kLes, kStomach };

const char* const kLabels[] = {"咽部", "UES", "食管体部", "LES", "胃内"};

float Wave(int s, float peak) {
    float x = (s - peak) / kSigma;
    return std::exp(-0.5f * x * x);
}

// Samples from the first sample at or above 30 mmHg to the peak of a body wave of the amplitude
// over the body's rest level of 3 mmHg (0 when the wave stays below).
int FrontToPeak(float amplitude) {
    int d = 0;
    while (d < kReach && std::lround(3.0f + amplitude * Wave(0, (float)(d + 1))) >= 30)
        ++d;
    return d;
}

// The rest level of every position of a study, before any swallow.
void FillBaselines(const CSyntheticStudy& study, std::vector<std::vector<int>>& rows) {
    const int n = study.m_channels;
    for (int p = 0; p < n; ++p) {
        float base = p < 2 ? 0.0f : p < study.BodyFirst() ? 60.0f : p < study.LesFirst() ? 3.0f
                   : p < n - 2 ? study.m_gastricPressure + study.m_lesRestPressure : study.m_gastricPressure;
        std::fill(rows[n - 1 - p].begin(), rows[n - 1 - p].end(), (int)std::lround(base));
    }
}

} // namespace

void CSyntheticStudy::BuildHeader(const CString& testType, int channels, const CString& perfusion, float spacing) {
    const int n = channels;
    const studytype* type = FindStudyTypeByText(testType);
    g_testType = testType;
    g_testCode = type ? type->m_testCode : 1;
    g_fileTestCode = type ? type->m_fileTestCode : 101;
    g_patientId = "P0001";
    g_patientName = "测试患者";
    g_patientGender = "男";
    g_patientAge = "45";
    g_patientComplaint = "吞咽困难";
    g_studyDate = "2024-03-07";
    g_sampleRateText = "20";
    g_recordedChannelCount = n;
    g_perfusionType = perfusion;
    g_catheterModel.Empty();
    g_operationTime = CTime(2024, 3, 7, 9, 30, 0);
    g_pressureSensorCount = n;
    g_sensorSpacing.assign(n, spacing);
    g_sensorShown.assign(n, true);
    g_channelVisible.assign(n, 1);
    g_impedanceChannelCount = 0;
    g_impedanceSampleCount = 0;
    g_impedanceSeries.clear();
    g_hasImpedance = false;
    g_phSensorCount = 0;
    g_temperatureSensorCount = 0;
    g_temperatureSampleCount = 0;
    g_otherSeries.clear();
    g_marks.clear();
    for (depthentry& e : g_catheterDepthTable)
        e = depthentry();
}

void CSyntheticStudy::SetCatheterDepth(float depth) {
    g_catheterDepth = g_catheterDepthSelected = depth;
    g_catheterDepthTable[0] = {1, g_catheterDepth};
}

void CSyntheticStudy::FillSamples(int samples, const std::function<double(int p, double t)>& pressure) {
    const int n = g_pressureSensorCount;
    g_sampleCount = samples;
    g_pressureData.assign(n, std::vector<int>(samples));
    for (int p = 0; p < n; ++p)
        for (int s = 0; s < samples; ++s)
            g_pressureData[n - 1 - p][s] = (int)std::lround(pressure(p, s / 20.0));
    g_pressureVectors = g_pressureData;
}

void CSyntheticStudy::AddMark(int sample, const char* kind, int ordinal, int volume, int valueKind) {
    markitem mark;
    mark.m_inUse = 1;
    mark.m_sample = sample;
    mark.m_annotationCount = 1;
    mark.m_volume = volume;
    mark.m_valueKind = valueKind;
    markstruct entry;
    entry.m_sample = sample;
    entry.m_seconds = sample / 20;
    entry.m_kind = kind;
    entry.m_labelWidth = 88;
    entry.m_labelHeight = 16;
    entry.m_ordinal = ordinal;
    mark.m_annotations.push_back(entry);
    g_marks.push_back(mark);
}

void CSyntheticStudy::BuildSensors() {
    const int n = m_channels;
    BuildHeader(m_testType, n, n > 24 ? "固态" : "液态", 1.0f);
    for (int c : m_hiddenChannels)
        if (c >= 0 && c < n)
            g_sensorShown[c] = false;
    for (int p = 0; p < n && p < kMaxSensorLabels; ++p) {
        Region region = p < 2 ? kPharynx : p < BodyFirst() ? kUes : p < LesFirst() ? kBody
                      : p < n - 2 ? kLes : kStomach;
        g_pressureSensorPositions[p] = kLabels[region];
    }
    // The depth axis starts at the catheter depth, the depth of the deepest sensor (channel 0),
    // which the landmarks below are measured against.
    SetCatheterDepth(DepthOf(n - 1));
}

void CSyntheticStudy::BuildLandmarks() {
    g_uesUpperEdge = DepthOf(2) - 0.5f;
    g_uesLowerEdge = DepthOf(BodyFirst() - 1) + 0.5f;
    g_tzPosition = DepthOf(TzPosition());
    g_pipPosition = DepthOf(LesFirst() + 1);
    g_lesUpperEdge = DepthOf(LesFirst()) - 0.5f;
    g_lesLowerEdge = DepthOf(m_channels - 3) + 0.5f;
    g_landmarkLinesValid = false;
}

void CSyntheticStudy::AddSwallow(int t0, float amplitude, std::vector<std::vector<int>>& rows) const {
    const int n = m_channels;
    const int samples = rows.empty() ? 0 : (int)rows[0].size();
    const int lesArrival = t0 + (int)std::lround(m_distalLatency * 20.0f);
    // The distal latency runs from the UES's last sample at rest to the wave front (30 mmHg)
    // at the last body position.
    const float lastBodyPeak = (float)(lesArrival - kUesDrop - 1 + FrontToPeak(amplitude));
    const int breakFirst = BodyFirst() + (LesFirst() - BodyFirst() - m_breakLength) / 2;
    for (int p = 0; p < n; ++p) {
        std::vector<int>& row = rows[n - 1 - p];
        const int from = std::max(t0 - kReach, 0);
        const int to = std::min(lesArrival + 2 * kReach, samples);
        for (int s = from; s < to; ++s) {
            float v = (float)row[s];
            if (p < 2) {
                v += 100.0f * Wave(s, t0 + 4.0f);
            } else if (p < BodyFirst()) {
                if (s >= t0 - kUesDrop && s < t0 + 12)
                    v = 2.0f;
                v += 60.0f * Wave(s, t0 + 24.0f);
            } else if (p < LesFirst()) {
                // The wave runs from the top of the body to the LES upper edge in the latency.
                float peak = t0 + 20.0f + (float)(p - BodyFirst()) * (lastBodyPeak - t0 - 20) /
                                              std::max(LesFirst() - 1 - BodyFirst(), 1);
                bool broken = p >= breakFirst && p < breakFirst + m_breakLength;
                v += (broken ? 10.0f : amplitude) * Wave(s, peak);
            } else if (p < n - 2) {
                if (s >= t0 && s < lesArrival + 40)
                    v = m_gastricPressure + m_irp;
                v += amplitude * Wave(s, lesArrival + 60.0f);
            }
            row[s] = (int)std::lround(v);
        }
    }
}

float CSyntheticStudy::DistalContractileIntegral(float amplitude) const {
    // One swallow on a short study of the same layout, its distal body from the transition
    // zone to the LES upper edge. The analysis reads the samples smoothed as the loader
    // smooths them for the views.
    std::vector<std::vector<int>> rows(m_channels, std::vector<int>(2400));
    FillBaselines(*this, rows);
    const int t0 = 600;
    AddSwallow(t0, amplitude, rows);
    for (std::vector<int>& row : rows)
        CStudyFileLoader::SmoothViewRow(row);
    return ContractileIntegral(rows, DepthOf(0), DepthOf(TzPosition()), DepthOf(LesFirst()) - 0.5f);
}

float CSyntheticStudy::ContractileIntegral(const std::vector<std::vector<int>>& rows, float top, float from, float to) {
    // Segment by segment between neighbouring positions: each sample counts the part of the
    // segment between the two depths times the mean of its two ends (whole mmHg) where that
    // mean reaches the 20 mmHg isobar.
    const int n = (int)rows.size();
    float integral = 0.0f;
    for (int p = 0; p + 1 < n; ++p) {
        const float length = std::min(top + p + 1, to) - std::max(top + p, from);
        if (length <= 0.0f)
            continue;
        const std::vector<int>& upper = rows[n - 1 - p];
        const std::vector<int>& lower = rows[n - 2 - p];
        for (size_t s = 0; s < upper.size(); ++s) {
            const int mean = (upper[s] + lower[s]) / 2;
            if (mean >= 20)
                integral += length * mean / 20.0f;
        }
    }
    return integral;
}

float CSyntheticStudy::FitAmplitude() const {
    float low = 0.0f, high = 2000.0f;
    for (int i = 0; i < 40; ++i) {
        float mid = (low + high) / 2;
        (DistalContractileIntegral(mid) < m_dci ? low : high) = mid;
    }
    return (low + high) / 2;
}

void CSyntheticStudy::BuildMarks() {
    g_marks.clear();
    // An optional rest-pressure mark in the rest period, then the swallows.
    const int first = m_restMark ? 1 : 0;
    for (int k = 0; k < m_swallows + first; ++k) {
        const bool rest = k < first;
        const int sample = rest ? m_restSeconds * 20 / 3 : SwallowSample(k - first);
        AddMark(sample, rest ? "Rest Pressure" : "Wet Swallow 5ml", rest ? 1 : k - first + 1);
        const markitem& mark = g_marks.back();
        const markstruct& entry = mark.m_annotations.back();
        if (k >= kMarkRecordCount)
            continue;
        CESOProperty& r = g_esoResults[k];
        r.Reset();
        r.m_markKind = entry.m_kind;
        r.m_markSample = mark.m_sample;
        r.m_windowStart = mark.m_sample;
        r.m_windowLength = rest ? 200 : 600;
        g_oddiResults[k].m_included = true;
        g_duoResults[k].m_included = true;
        CRegionProperty& region = g_eventRegions[k];
        region.m_regionLines[CRegionProperty::kUesUpperEdge].m_depth = g_uesUpperEdge;
        region.m_regionLines[CRegionProperty::kUesLowerEdge].m_depth = g_uesLowerEdge;
        region.m_regionLines[CRegionProperty::kTransitionZone].m_depth = g_tzPosition;
        region.m_regionLines[CRegionProperty::kLesUpperEdge].m_depth = g_lesUpperEdge;
        region.m_regionLines[CRegionProperty::kLesLowerEdge].m_depth = g_lesLowerEdge;
        for (int p = 0; p < m_channels && p < kMaxAnalysisChannels; ++p)
            region.m_regionLabels[p] = g_pressureSensorPositions[p];
    }
}

void CSyntheticStudy::Build() {
    BuildSensors();
    BuildLandmarks();
    const int n = m_channels;
    int samples = m_minutes > 0 ? m_minutes * 1200 : SwallowSample(m_swallows) + m_swallowInterval * 20;
    g_sampleCount = samples;
    std::vector<std::vector<int>> rows(n, std::vector<int>(samples));
    FillBaselines(*this, rows);
    m_amplitude = m_dci > 0 ? FitAmplitude() : 15.0f;
    for (int k = 0; k < m_swallows && SwallowSample(k) < samples; ++k)
        AddSwallow(SwallowSample(k), m_amplitude, rows);
    g_pressureData = rows;
    // The views' copy as the loader leaves it.
    g_pressureVectors = std::move(rows);
    for (std::vector<int>& row : g_pressureVectors)
        CStudyFileLoader::SmoothViewRow(row);
    BuildMarks();
    while (!g_marks.empty() && g_marks.back().m_sample >= samples)
        g_marks.pop_back();
}

void CSyntheticStudy::Write(const CString& path, const CString& version, bool analysisMarks, int colonBaseline) {
    CStudyFileWriter writer(path, version);
    writer.Sections().WriteCommonSections(0, g_sampleCount, 0, g_impedanceSampleCount, colonBaseline);
    CStudyTypeSectionWriter(writer.Archive(), version).WriteStudyTypeSections(SavedMarkIndices(0), 0, 600, analysisMarks);
    writer.Sections().WriteTrailer();
    writer.Close();
}
