#pragma once
// Writes the sections between CATHETER DEEP and the trailer: the landmarks, the 3-D matrix
// layout, the solid-state calibration and the analysis marks of the study type. Gated
// fields follow the version text given at construction.
#include <vector>

#include "platform/base/CArchive.h"

class CStudyTypeSectionWriter {
public:
    CStudyTypeSectionWriter(CArchive& ar, const CString& version);

    // GASTRIC INFORMATION or ANORECTAL INFORMATION with the view range of the landmark lines.
    void WriteLandmarks(const char* tag, int viewTop, int viewBottom);
    void WriteMatrixCatheter();
    void WriteSolidCatheter();
    // ANALYSIS MARK with the blocks of the marks saved, given by their indices in g_marks.
    void WriteAnalysisMarks(const std::vector<int>& savedMarks);

    // The sections of the study type in file order; the acquisition program's files end
    // without analysis marks.
    void WriteStudyTypeSections(const std::vector<int>& savedMarks, int viewTop, int viewBottom,
                                bool analysisMarks = true);

    // Without the drawn landmark lines (their flag and points written as zeros): the pixel rows
    // follow the window's layout, not the study.
    bool m_landmarkLinesDrawn = true;

private:
    void WriteEsophagealBlock(int record);

    CArchive& m_ar;
    CString m_version;
};
