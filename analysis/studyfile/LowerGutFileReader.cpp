/*
 * Reads a lower-gut study file in two passes over one archive and fills the global study model.
 * ReadCommonSections must run first: it takes the header, samples and marks, and leaves the text
 * it read last in m_tag, where ReadStudyTypeSections takes over. The version text from the header
 * decides which fields and sections are expected, and the kind given at construction decides the
 * channel layout and the record table. A tag that does not match ends the reading with 0, while
 * what was read until then stays in the model.
 */
#include "analysis/studyfile/LowerGutFileReader.h"

#include <algorithm>
#include <climits>

#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyfile/StudySectionReader.h"
#include "analysis/studyfile/StudyTypeSectionReader.h"
#include "analysis/studyfile/StudyTypeSections.h"
#include "analysis/studyfile/StudyTypes.h"
#include "analysis/studyfile/StudyVersion.h"

namespace {

const char* const kTrailer = "VELCORA SAVE FINISH";
const char* const kMatrixFieldsVersion = "Version 1.0.0.8";

// Gives the analysis window in samples by mark kind. Any kind beginning with "Cough" gets 60;
// "Long Contraction" gets 600, but in a colonic study falls through to the general 400.
int WindowLengthOf(const CString& kind, bool colon) {
    if (kind == "Rest Pressure")
        return 200;
    if (kind.Left(5) == "Cough")
        return 60;
    if (!colon && kind == "Long Contraction")
        return 600;
    return 400;
}

} // namespace

BOOL CLowerGutFileReader::ExpectTag(const CString& tag, const char* expected) {
    return CheckSectionTag(tag, expected, m_message);
}

// Settles the perfusion type by kind, then version, then channel count. A colonic file goes by the
// count alone: 20 channels are solid-state, 24 are not. Other files use their stored text if their
// version has one; otherwise 36 or 12 channels mean solid-state, 8 depend on the catheter model,
// and 10 mean perfused. ReadPressure relies on the result for 3-D files.
void CLowerGutFileReader::SetPerfusionType(const CString& stored) {
    const int n = g_recordedChannelCount;
    if (m_kind == kColon)
        g_perfusionType = n > 24 || n == 20 ? "固态" : "液态";
    else if (HasPerfusionText(g_fileVersion))
        g_perfusionType = stored;
    else if (n > 24 || n == 12)
        g_perfusionType = "固态";
    else if (n == 8)
        g_perfusionType = g_catheterModel.Left(4) == "KT31" ? "液态" : "固态";
    else
        g_perfusionType = "液态";
}

void CLowerGutFileReader::ReadPressure(CStudySectionReader& r, int sensors) {
    if (m_kind != kMatrix) {
        r.ReadPressureData(sensors);
        // The test is on the baseline and not on the kind, so it has to stay 0 for anorectal
        // files.
        if (m_colonBaseline != 0)
            for (samplerow& row : g_pressureData) {
                int values[4096];
                // Works through the row in blocks that fit a fixed buffer: 10000 samples go as
                // 4096, 4096 and 1808. The sum is formed in 64 bits and clamped, since an int sum
                // could overflow.
                for (size_t from = 0; from < row.size(); from += 4096) {
                    const size_t n = std::min(row.size() - from, (size_t)4096);
                    row.Load(from, n, values);
                    for (size_t i = 0; i < n; ++i)
                        values[i] = (int)std::clamp((long long)values[i] + m_colonBaseline, (long long)INT_MIN,
                                                    (long long)INT_MAX);
                    row.Store(from, values, n);
                }
            }
        return;
    }
    // The raw matrix channels stand behind the P pressure channels, which are built later.
    r.ReadPressureData(g_perfusionType == "固态" ? 36 : 24);
    // Puts zeroed rows in front for the channels built later. With 12 sensors and 36 raw channels
    // there are 48 rows, and the raw ones start at row 12.
    if (!g_pressureData.empty() && sensors > 0)
        g_pressureData.insert(g_pressureData.begin(), sensors, std::vector<int>(g_sampleCount));
}

void CLowerGutFileReader::FillRecord(int i, const markitem& mark, bool analysedRead, bool analysed,
                                     bool excludedRead, int excluded) {
    // The last annotation names the mark's kind, so the mark must have at least one.
    const CString& kind = mark.m_annotations.back().m_kind;
    // Generic because the colonic and anorectal records are different types with the same field
    // names. If the file has no analysed flag, m_included keeps the value it had.
    auto fill = [&](auto& record) {
        record.m_windowStart = mark.m_sample;
        record.m_windowLength = WindowLengthOf(kind, m_kind == kColon);
        record.m_kind = kind;
        if (analysedRead)
            record.m_included = analysed;
    };
    if (m_kind == kColon) {
        fill(g_colResults[i]);
        return;
    }
    CANOProperty& record = g_anoResults[i];
    fill(record);
    // A stored value wins; without one, only a "RAIR" mark in child mode is excluded.
    record.m_excluded = excludedRead ? excluded : (m_ageMode == 3 && kind == "RAIR");
}

int CLowerGutFileReader::ReadCommonSections(CArchive& ar, BOOL moved) {
    CStudySectionReader r(ar);
    // Clears the results of an earlier read, so the object can be used again.
    m_pressureReached = FALSE;
    m_stoppedAtMarkLimit = FALSE;
    m_markRecords = 0;
    m_tag.Empty();
    g_landmarkLinesValid = false;

    r.ReadHeader();
    // The file's own text is saved before g_fileVersion may be raised, as the version checks from
    // here on use the raised one.
    m_fileVersion = g_fileVersion;
    if (m_kind == kMatrix && VersionBelow(g_fileVersion, kMatrixFieldsVersion))
        g_fileVersion = kMatrixFieldsVersion;
    if (!r.ReadPatientAndFileData(moved, m_message))
        return 0;
    // Has to come before the pressure rows, whose number in a 3-D file depends on the perfusion
    // type.
    SetPerfusionType(r.ReadPerfusionText());
    int sensors = 0;
    if (!r.ReadPressureSensorGroup(m_confirmBadSensorCount, m_message, sensors))
        return 0;
    // Every writer puts the impedance spacing behind a positive impedance count.
    r.ReadOtherSensorGroups(TRUE);

    if (!ExpectTag(r.ReadText(), "PRESSURE DATA INFORMATION"))
        return 0;
    ReadPressure(r, sensors);
    // Tells the caller, after a later failure, that the pressure rows had already been read.
    m_pressureReached = TRUE;

    if (!ExpectTag(r.ReadText(), "IMPEDANCE DATA INFORMATION"))
        return 0;
    r.ReadImpedanceData();

    // A 3-D file keeps the temperature form of the oesophageal files.
    CString tag = r.ReadOptionalSections(m_kind != kMatrix);
    if (!ExpectTag(tag, "EVENT OPERATION INFORMATION"))
        return 0;

    g_markLimit = MarkLimitFor(g_testType);
    const markform form = MarkFormFor(g_fileVersion, g_testType);
    int skipped = 0;
    // The record is filled before the mark is moved into g_marks; afterwards its annotations would
    // be gone.
    m_markRecords = r.ReadMarks(form, g_markLimit, skipped, [&](int i, markitem& mark, bool analysed, int excluded) {
        FillRecord(i, mark, form.m_hasAnalysed, analysed, form.m_hasExcluded, excluded);
        g_marks.push_back(std::move(mark));
    });
    // Reaching the limit is no failure: the message is set, but the reading goes on and returns 1.
    m_stoppedAtMarkLimit = skipped > 0;
    if (m_stoppedAtMarkLimit)
        m_message = MarkLimitMessage(g_markLimit);

    // The catheter depth section is optional, so a text must be read to find out whether it is
    // there. If it is another tag, it is handed on in m_tag and not read again.
    tag = r.ReadText();
    if (HasCatheterDeep(g_fileVersion) && tag == "CATHETER DEEP") {
        r.ReadCatheterDeep();
        tag = r.ReadText();
    }
    m_tag = tag;
    return 1;
}

// Continues on the same archive directly behind ReadCommonSections. Most sections are optional, so
// text holds the next unhandled tag, and each branch that reads a section fetches a new one.
int CLowerGutFileReader::ReadStudyTypeSections(CArchive& ar) {
    CStudySectionReader r(ar);
    CStudyTypeSectionReader sections(ar, g_fileVersion);
    const bool current = VersionAtLeast(g_fileVersion, "Version 2.0.0.5");
    CString text = m_tag;
    if (text == "ANORECTAL INFORMATION") {
        // The older-layout writers store the landmarks in "Version 1.0.0.5" files too.
        if (HasLandmarkLines(g_fileVersion))
            sections.ReadLandmarks(true);
        text = r.ReadText();
    }
    if (m_kind == kMatrix) {
        if (!ExpectTag(text, "3D MatrixCatheter"))
            return 0;
        g_matrixPositions.clear();  // what the file holds of the layout, if anything
        sections.ReadMatrixCatheter(g_catheterModel);
        // This model gets 16 points whatever count stood there before, so the line must come after
        // the section is read.
        if (g_catheterModel == "LQ5107")
            g_matrixPointCount = 16;
        text = r.ReadText();
    }
    if (text == kTrailer)
        return 1;
    if (text == "SOLID CATHETER INFORMATION") {
        sections.ReadSolidCatheter();
        text = r.ReadText();
        // The acquisition program's solid-state files end here.
        if (text == kTrailer)
            return 1;
    }
    if (text != "ANALYSIS MARK")
        text = r.ReadText();  // stands for "ANALYSIS MARK", not compared

    text = r.ReadText();
    // Three endings are possible here: flag blocks with the trailer behind them, the trailer at
    // once, or one other text that is stepped over before the trailer.
    if (current && m_markRecords > 0 &&
        (text == "肛直肠分析参数" || (m_kind == kColon && text == "结肠分析参数"))) {
        sections.ReadFlagBlocks(g_testType, m_markRecords);
        text = r.ReadText();
    } else if (text != kTrailer) {
        text = r.ReadText();
    }
    if (!ExpectTag(text, kTrailer))
        return 0;
    return 1;
}
