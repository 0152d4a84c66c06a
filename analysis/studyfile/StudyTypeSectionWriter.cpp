/*
 * Stores the study model's type-dependent sections, each opened by its tag, in the layout
 * CStudyTypeSectionReader reads back. WriteStudyTypeSections is the entry that picks the sections
 * from the study type, catheter model, perfusion type and version, and fixes their order. Where
 * the model holds less than a count promises, zeros fill the gap, so the number of values written
 * follows the counts and not the arrays. A field added or moved here has to change in the reader
 * too.
 */
#include "analysis/studyfile/StudyTypeSectionWriter.h"

#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyfile/StudyTypeSections.h"
#include "analysis/studyfile/StudyTypes.h"
#include "analysis/studyfile/StudyVersion.h"

CStudyTypeSectionWriter::CStudyTypeSectionWriter(CArchive& ar, const CString& version)
    : m_ar(ar), m_version(version) {}

// The six depths are written for every version; the view range and the lines only where the
// version has them.
void CStudyTypeSectionWriter::WriteLandmarks(const char* tag, int viewTop, int viewBottom) {
    m_ar << CString(tag) << g_uesUpperEdge << g_uesLowerEdge << g_tzPosition << g_pipPosition
         << g_lesUpperEdge << g_lesLowerEdge;
    if (!HasLandmarkLines(m_version))
        return;
    m_ar << (m_landmarkLinesDrawn && g_landmarkLinesValid) << viewTop << viewBottom;
    // The number of points is fixed: 13 lines of 4 make 52 values, zeros standing in for lines
    // that are absent or not drawn.
    for (int line : kLandmarkLineFileOrder)
        for (int k = 0; k < 4; ++k)
            m_ar << (DWORD)(m_landmarkLinesDrawn && g_landmarkLines[line] ? g_landmarkLines[line][k].y : 0);
}

void CStudyTypeSectionWriter::WriteMatrixCatheter() {
    m_ar << CString("3D MatrixCatheter") << CString("Catheter Type") << g_catheterModel
         << g_matrixSensorCount;
    // The reader stops at the same limit, so nothing may follow the count here.
    if (g_matrixSensorCount > kMatrixRowLimit)
        return;
    // One zero per row and no point count, which is what the reader expects for this model.
    if (g_catheterModel == "LQ5107") {
        for (int r = 0; r < g_matrixSensorCount; ++r)
            m_ar << 0;
        return;
    }
    m_ar << g_matrixPointCount;
    for (int r = 0; r < g_matrixSensorCount; ++r)
        for (int k = 0; k < g_matrixPointCount; ++k) {
            // The table may be smaller than the two counts; the cells it lacks go out as 0.
            bool held = r < (int)g_matrixPositions.size() && k < (int)g_matrixPositions[r].size();
            m_ar << (held ? g_matrixPositions[r][k] : 0);
        }
}

void CStudyTypeSectionWriter::WriteSolidCatheter() {
    m_ar << CString("SOLID CATHETER INFORMATION") << g_temperatureLinear << g_temperatureBaseline
         << g_catheterGain << g_solidCalTemperature;
    for (int i = 0; i < g_pressureSensorCount; ++i) {
        // Sensors past the calibration arrays still get their three floats, as the reader takes
        // three for each sensor.
        if (i < kMaxAnalysisChannels)
            m_ar << g_zeroOffsetsFile[i] << g_solidTempCoef[i] << g_solidSensitivity[i];
        else
            m_ar << 0.0f << 0.0f << 0.0f;
    }
}

// The index is not checked here; WriteAnalysisMarks passes only those below kMarkRecordCount.
void CStudyTypeSectionWriter::WriteEsophagealBlock(int record) {
    const CESOProperty& r = g_esoResults[record];
    m_ar << r.m_windowLength << r.m_windowStart << r.m_selected << r.m_cfvLineX1 << r.m_cfvLineY1
         << r.m_cfvLineX2 << r.m_cfvLineY2 << r.m_contractionCode << r.m_uesAnalysed
         << r.m_lesRelaxSample << r.m_lesRiseSample2012 << r.m_markKind;
    for (int c = 0; c < g_pressureSensorCount; ++c)
        m_ar << (c < CESOProperty::kChannels ? r.m_channelRegion[c] : 0);
    // The nadir sample is written here and again among the UES fields, so both copies are equal.
    m_ar << r.m_markSample << r.m_uesNadirSample;
    if (HasUesAnalysis(m_version)) {
        m_ar << r.m_uesRestPressure << r.m_uesRestPressureMin << r.m_uesRestValue3 << r.m_uesRelaxOnset
             << r.m_uesRestValue4 << r.m_uesRelaxEnd << r.m_uesResidualPressure << r.m_uesNadirSample
             << r.m_uesValue5 << r.m_uesValue6 << r.m_uesOnsetToNadirMs << r.m_uesRelaxDurationMs
             << r.m_uesNadirToEndMs;
        // The reader decides on this sub-block from the mark kind written above, so both sides
        // must use the same test.
        if (HasPharyngealBlock(r.m_markKind))
            m_ar << r.m_pharynx8Baseline << r.m_pharynx8Onset << r.m_pharynx8End << r.m_pharynx8Peak
                 << r.m_pharynx8PeakSample << r.m_pharynx5Baseline << r.m_pharynx5Onset
                 << r.m_pharynx5End << r.m_pharynx5Peak << r.m_pharynx5PeakSample;
    }
    m_ar << r.m_lesPreWindowStart << r.m_lesPreWindowSeconds << r.m_analysisWindowEnd
         << r.m_uesMarkerSample << r.m_uesMarkerSample2 << r.m_note;
}

void CStudyTypeSectionWriter::WriteAnalysisMarks(const std::vector<int>& savedMarks) {
    m_ar << CString("ANALYSIS MARK");
    // For this study type the tag stands alone.
    if (g_testType == "生物反馈")
        return;
    const char* text = AnalysisBlockText(g_testType);
    // Without an opening text the blocks take the oesophageal form, and marks past the record
    // array get none.
    if (!text) {
        for (int i : savedMarks)
            if (i < kMarkRecordCount)
                WriteEsophagealBlock(i);
        return;
    }
    // A study without marks ends after the tag. If it has marks but none are saved, the text is
    // still written, with no blocks behind it.
    if (g_marks.empty())
        return;
    m_ar << CString(text);
    const bool lowerGut = IsLowerGutLayout(g_testType);
    for (int i : savedMarks) {
        analysisflagfields f = AnalysisFlagFields(g_testType, i);
        // A mark without a record gets zeros and false flags, so that its block keeps its full
        // length and later blocks stay aligned.
        if (lowerGut)
            m_ar << (f.m_windowLength ? *f.m_windowLength : 0) << (f.m_windowStart ? *f.m_windowStart : 0);
        m_ar << (f.m_included && *f.m_included) << (f.m_reviewed && *f.m_reviewed);
    }
}

void CStudyTypeSectionWriter::WriteStudyTypeSections(const std::vector<int>& savedMarks, int viewTop,
                                                     int viewBottom, bool analysisMarks) {
    // ODDI and duodenal studies count as oesophageal layout here; a type in neither group gets no
    // landmarks.
    if (IsEsophagealLayout(g_testType))
        WriteLandmarks("GASTRIC INFORMATION", viewTop, viewBottom);
    else if (IsLowerGutLayout(g_testType))
        WriteLandmarks("ANORECTAL INFORMATION", viewTop, viewBottom);
    if (IsLowerGutLayout(g_testType) && IsMatrixCatheter(g_catheterModel))
        WriteMatrixCatheter();
    // Solid-state studies of an older version go without the calibration section.
    if (g_perfusionType == "固态" && VersionAtLeast(m_version, "Version 1.0.1.4"))
        WriteSolidCatheter();
    if (analysisMarks)
        WriteAnalysisMarks(savedMarks);
}
