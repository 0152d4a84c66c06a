#pragma once
// Reads the common sections of a study file into the study model, one call per section
// body (the tag is read and compared by the caller). Version gates follow g_fileVersion as
// read by ReadHeader. Counts are checked against the model's limits and against the bytes
// the file still holds before anything is allocated: a negative or oversized count throws
// CArchiveException::badIndex; a block behind the pressure samples that runs past the end
// of the file throws endOfFile, the early end that readers accept.
#include "common/markitem.h"
#include "platform/base/CArchive.h"

// Which fields a mark record carries.
struct markform {
    bool m_lowerGut = false;     // anorectal and colonic layout: volume and value kind
    bool m_hasText = false;
    bool m_hasOrdinal = true;
    bool m_hasAnalysed = false;  // analysed (included) flag behind the record
    bool m_hasExcluded = false;  // anorectal m_excluded behind the flag
};

// The record form the readers expect for the study type at the version.
markform MarkFormFor(const CString& version, const CString& testType);

class CStudySectionReader {
public:
    explicit CStudySectionReader(CArchive& ar) : m_ar(ar) {}

    CString ReadText();
    int ReadInt();

    // g_fileVersion and g_fileTestCode.
    void ReadHeader();
    // A moved study's texts are read and dropped; an empty gender keeps the former one.
    void ReadPatient(BOOL moved);
    // g_sampleRateText and N into g_recordedChannelCount.
    void ReadFileData();

    // CATHETER INFORMATION in its parts: the perfusion text (empty when the version has
    // none), P, the P sensor records, then the impedance, pH and temperature groups.
    CString ReadPerfusionText();
    int ReadPressureSensorCount();
    void ReadPressureSensors();
    void ReadOtherSensorGroups(BOOL impedanceSpacing);

    // S and rows x S samples into g_sampleCount and g_pressureData.
    void ReadPressureData(int rows);
    void ReadImpedanceData();
    void ReadTemperatureData();
    // The perfusion text and, where present, the four series into g_otherSeries.
    void ReadOtherData();
    void ReadOperationTime();

    // One mark record (after the count M, an int); the mark comes in use with its one annotation entry. analysed and
    // excluded are set only when the form carries them.
    void ReadMarkRecord(const markform& form, markitem& mark, bool& analysed, int& excluded);

    // The depth table (or the single depth of older files) and the depth in force.
    void ReadCatheterDeep();

private:
    void CheckBlock(long long count, long long bytesEach, BOOL beyondEndIsEarlyEnd);

    CArchive& m_ar;
};
