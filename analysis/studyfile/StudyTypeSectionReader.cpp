/*
 * Fills the global study model from an open archive, section by section, with the same fields in
 * the same order as CStudyTypeSectionWriter stores them. Nothing in a section marks where a field
 * begins, so values the model has no place for are still read, to keep the stream in step. The
 * version text and values already read, such as the mark kind, decide which fields follow.
 * g_pressureSensorCount must be set before the solid catheter and oesophageal blocks, since both
 * repeat once per sensor.
 */
#include "analysis/studyfile/StudyTypeSectionReader.h"

#include <algorithm>

#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyfile/StudyTypeSections.h"
#include "analysis/studyfile/StudyTypes.h"

CStudyTypeSectionReader::CStudyTypeSectionReader(CArchive& ar, const CString& version)
    : m_ar(ar), m_version(version) {}

// A negative count is refused first, because the cast to unsigned would hide its sign. The product
// is formed in 64 bits: 20 sensors of 12 bytes need 240 bytes left.
void CStudyTypeSectionReader::RequireBytes(long long count, long long itemBytes) const {
    if (count < 0 || (unsigned long long)(count * itemBytes) > m_ar.BytesLeft())
        throw CArchiveException(CArchiveException::badIndex);
}

void CStudyTypeSectionReader::ReadLandmarks(bool withLines) {
    m_ar >> g_uesUpperEdge >> g_uesLowerEdge >> g_tzPosition >> g_pipPosition >> g_lesUpperEdge >>
        g_lesLowerEdge;
    if (!withLines)
        return;
    m_ar >> g_landmarkLinesValid >> g_landmarkViewTop >> g_landmarkViewBottom;
    for (int line : kLandmarkLineFileOrder)
        for (int k = 0; k < 4; ++k) {
            // Read even when the line has no points in the model; otherwise the next line would
            // start at the wrong value.
            DWORD y;
            m_ar >> y;
            if (g_landmarkLines[line])
                g_landmarkLines[line][k].y = (int)y;
        }
}

void CStudyTypeSectionReader::ReadMatrixCatheter(CString& model) {
    CString typeText;
    int rows;
    m_ar >> typeText >> model >> rows;
    g_matrixSensorCount = rows;
    // With 37 rows or more the section ends here, with the model and the count already stored.
    if (rows > kMatrixRowLimit)
        return;
    // This model has no point count, just one integer per row, which is read and dropped.
    if (model == "LQ5107") {
        RequireBytes(rows, 4);
        for (int r = 0; r < rows; ++r) {
            int placeholder;
            m_ar >> placeholder;
        }
        return;
    }
    int points;
    m_ar >> points;
    RequireBytes(points, 4);
    // The check before this one refuses a negative point count, and bounds it even when there are
    // no rows. This one covers the whole table: 36 rows of 10 points need 1440 bytes. A negative
    // row count is taken as 0 and gives an empty table.
    RequireBytes((long long)std::max(rows, 0) * points, 4);
    g_matrixPointCount = points;
    g_matrixPositions.assign(std::max(rows, 0), std::vector<int>(points));
    for (std::vector<int>& row : g_matrixPositions)
        if (points > 0)
            m_ar.ReadExact(row.data(), (size_t)points * sizeof(int));
}

void CStudyTypeSectionReader::ReadSolidCatheter() {
    m_ar >> g_temperatureLinear >> g_temperatureBaseline >> g_catheterGain >> g_solidCalTemperature;
    RequireBytes(g_pressureSensorCount, 12);
    for (int i = 0; i < g_pressureSensorCount; ++i) {
        float offset, coef, sensitivity;
        m_ar >> offset >> coef >> sensitivity;
        // Sensors past the array size are read and dropped.
        if (i < kMaxAnalysisChannels) {
            g_zeroOffsetsFile[i] = offset;
            g_zeroOffsets[i] = offset;
            g_solidTempCoef[i] = coef;
            g_solidSensitivity[i] = sensitivity;
        }
    }
}

void CStudyTypeSectionReader::ReadEsophagealBlock(CESOProperty& r) {
    m_ar >> r.m_windowLength >> r.m_windowStart >> r.m_selected >> r.m_cfvLineX1 >> r.m_cfvLineY1 >>
        r.m_cfvLineX2 >> r.m_cfvLineY2 >> r.m_contractionCode >> r.m_uesAnalysed >>
        r.m_lesRelaxSample >> r.m_lesRiseSample2012 >> r.m_markKind;
    RequireBytes(g_pressureSensorCount, 4);
    for (int c = 0; c < g_pressureSensorCount; ++c) {
        int region;
        m_ar >> region;
        if (c < CESOProperty::kChannels)
            r.m_channelRegion[c] = region;
    }
    // From the UES version on, the nadir sample comes again in the next block, and that second
    // value is the one kept.
    m_ar >> r.m_markSample >> r.m_uesNadirSample;
    if (HasUesAnalysis(m_version)) {
        m_ar >> r.m_uesRestPressure >> r.m_uesRestPressureMin >> r.m_uesRestValue3 >>
            r.m_uesRelaxOnset >> r.m_uesRestValue4 >> r.m_uesRelaxEnd >> r.m_uesResidualPressure >>
            r.m_uesNadirSample >> r.m_uesValue5 >> r.m_uesValue6 >> r.m_uesOnsetToNadirMs >>
            r.m_uesRelaxDurationMs >> r.m_uesNadirToEndMs;
        if (HasPharyngealBlock(r.m_markKind))
            m_ar >> r.m_pharynx8Baseline >> r.m_pharynx8Onset >> r.m_pharynx8End >>
                r.m_pharynx8Peak >> r.m_pharynx8PeakSample >> r.m_pharynx5Baseline >>
                r.m_pharynx5Onset >> r.m_pharynx5End >> r.m_pharynx5Peak >> r.m_pharynx5PeakSample;
    }
    m_ar >> r.m_lesPreWindowStart >> r.m_lesPreWindowSeconds >> r.m_analysisWindowEnd >>
        r.m_uesMarkerSample >> r.m_uesMarkerSample2 >> r.m_note;
}

void CStudyTypeSectionReader::ReadFlagBlocks(const CString& testType, int count) {
    const bool lowerGut = IsLowerGutLayout(testType);
    // Two integers and two flags make 10 bytes, the flags alone 2.
    RequireBytes(count, lowerGut ? 10 : 2);
    for (int j = 0; j < count; ++j) {
        int windowLength = 0, windowStart = 0;
        bool included, reviewed;
        if (lowerGut)
            m_ar >> windowLength >> windowStart;
        m_ar >> included >> reviewed;
        analysisflagfields f = AnalysisFlagFields(testType, j);
        // The two window pointers are set or null together, so one test serves both; the flag
        // pointers below pair up the same way.
        if (f.m_windowLength)
            *f.m_windowLength = windowLength, *f.m_windowStart = windowStart;
        if (f.m_included)
            *f.m_included = included, *f.m_reviewed = reviewed;
    }
}
