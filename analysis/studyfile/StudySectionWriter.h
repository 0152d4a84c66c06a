#pragma once
// Writes the common sections of a study file from the study model, one call per section,
// each with its tag. Every gated field follows the version text given at construction, so
// the current writer and the older-layout writers share these calls.
#include <vector>

#include "common/markitem.h"
#include "platform/base/CArchive.h"

class CStudySectionWriter {
public:
    CStudySectionWriter(CArchive& ar, const CString& version);

    // Version text and exam code.
    void WriteHeader(int fileTestCode);
    void WritePatient();
    void WriteFileData();
    // A study whose P is not above 0 takes N as P first, in the study model too.
    void WriteCatheter();
    // Samples [firstSample, endSample) of every stored row; colonic studies store each value
    // minus colonBaseline. Rows or samples the model lacks are written as 0.
    void WritePressure(int firstSample, int endSample, int colonBaseline);
    void WriteImpedance(int firstSample, int endSample);
    void WriteTemperature();
    void WriteOtherData(int firstSample, int endSample);
    void WriteOperationTime();
    // The marks in use after firstSample, in the record form of the study type.
    void WriteMarks(int firstSample);
    // One mark record; excluded is written behind the analysed flag when not null.
    void WriteMarkRecord(const markitem& mark, int firstSample, bool analysed, const int* excluded);
    void WriteCatheterDeep();
    void WriteTrailer();

    // Header to CATHETER DEEP in file order, the way the current writer stores a whole
    // study or a part of it; the study-type sections and the trailer follow.
    void WriteCommonSections(int firstSample, int endSample, int firstImpedanceSample,
                             int endImpedanceSample, int colonBaseline);

private:
    void WriteSensorGroup(int count, const std::vector<float>& spacing, const CString* labels);

    CArchive& m_ar;
    CString m_version;
    std::vector<int> m_intBuffer;
    std::vector<float> m_floatBuffer;
};

// Indices into g_marks of the marks a writer stores: in use, sample above firstSample.
std::vector<int> SavedMarkIndices(int firstSample);
