#pragma once
// What the sections between CATHETER DEEP and the trailer share between reader and writer.
#include "platform/base/CString.h"

// Order in which the 13 landmark lines are stored, by their index in g_landmarkLines.
extern const int kLandmarkLineFileOrder[13];

// Landmark lines stand in GASTRIC INFORMATION of "Version 1.0.0.5" and >= "Version 2.0.0.5".
BOOL HasLandmarkLines(const CString& version);
// UES fields of the oesophageal analysis block, from "Version 2.0.0.9".
BOOL HasUesAnalysis(const CString& version);
// The pharyngeal sub-block of a block whose kind begins with "UES Manometry".
BOOL HasPharyngealBlock(const CString& markKind);
// Catheter rows above which 3D MatrixCatheter ends after its row count.
const int kMatrixRowLimit = 36;

// Texts that open the analysis blocks of the lower-gut, ODDI and duodenal study types;
// null for the oesophageal blocks (no text) and for study types without blocks.
const char* AnalysisBlockText(const CString& testType);

// The fields of one analysis block of a lower-gut, ODDI or duodenal study: pointers into the
// record of the study type's array; the window fields are null where the block has none,
// every pointer is null when the record does not exist.
struct analysisflagfields {
    int* m_windowLength = nullptr;
    int* m_windowStart = nullptr;
    bool* m_included = nullptr;
    bool* m_reviewed = nullptr;
};
analysisflagfields AnalysisFlagFields(const CString& testType, int record);
