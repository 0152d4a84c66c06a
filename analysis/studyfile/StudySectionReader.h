#pragma once
// Reads the common sections of a study file into the study model, one call per section
// body (the tag is read and compared by the caller). Version gates follow g_fileVersion as
// read by ReadHeader. Counts are checked against the model's limits and against the bytes
// the file still holds before anything is allocated: a negative or oversized count throws
// CArchiveException::badIndex; a block behind the pressure samples that runs past the end
// of the file throws endOfFile, the early end that readers accept.
#include <functional>

#include "common/markitem.h"
#include "platform/base/CArchive.h"

// Takes the pressure samples as they are read: Begin on the reading thread before any, then
// Take for each piece of a row, in order within the row (a row may start again from 0), on
// several threads at once for different rows.
class samplestream {
public:
    virtual ~samplestream() = default;
    virtual void Begin(int rows, int samples) = 0;
    virtual void Take(int row, size_t at, const int* values, size_t n) = 0;
};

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

// TRUE when tag is the expected one; otherwise message becomes the expected tag followed by
// " ERROR", the text the readers show.
BOOL CheckSectionTag(const CString& tag, const char* expected, CString& message);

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

    // PATIENT INFORMATION and FILE DATA INFORMATION with their tags, then the tag of
    // CATHETER INFORMATION; FALSE at a tag that does not match (see CheckSectionTag).
    BOOL ReadPatientAndFileData(BOOL moved, CString& message);

    // CATHETER INFORMATION in its parts: the perfusion text (empty when the version has
    // none), P, the P sensor records, then the impedance, pH and temperature groups.
    CString ReadPerfusionText();
    int ReadPressureSensorCount();
    void ReadPressureSensors();
    void ReadOtherSensorGroups(BOOL impedanceSpacing);
    // P and its sensor records. A P not above 0 is put to confirm with the text left in
    // message; FALSE when the read is to stop there (no answer, or not to go on).
    BOOL ReadPressureSensorGroup(BOOL (*confirm)(const char* text), CString& message, int& sensors);

    // S and rows x S samples into g_sampleCount and g_pressureData; stream takes them too.
    void ReadPressureData(int rows, samplestream* stream = nullptr);
    void ReadImpedanceData();
    void ReadTemperatureData();
    // The samples behind the counts: one float each, or two with the second series.
    void ReadTemperatureSamples(int samples, bool second);
    // The perfusion text and, where present, the four series into g_otherSeries.
    void ReadOtherData();
    void ReadOperationTime();
    // TEMPERATURE DATA INFORMATION as the anorectal and colonic readers take it: a first
    // sample count of 2 or less is the repeated sensor count of older files.
    void ReadLowerGutTemperatureData();
    // Reads tag after tag the optional temperature, other-data and operation-time sections
    // that stand next; returns the first text that is none of them.
    CString ReadOptionalSections(BOOL lowerGutTemperature);

    // One mark record (after the count M, an int); the mark comes in use with its one annotation entry. analysed and
    // excluded are set only when the form carries them.
    void ReadMarkRecord(const markform& form, markitem& mark, bool& analysed, int& excluded);

    // The mark count M, then its records in the form. Records from index limit on are read
    // and passed over (counted in skipped), so the sections behind them still load; each
    // record before goes to take with its index and the flags behind it. Returns M.
    int ReadMarks(const markform& form, int limit, int& skipped,
                  const std::function<void(int i, markitem& mark, bool analysed, int excluded)>& take);

    // The depth table (or the single depth of older files) and the depth in force.
    void ReadCatheterDeep();

private:
    void CheckBlock(long long count, long long bytesEach, BOOL beyondEndIsEarlyEnd);

    CArchive& m_ar;
};
