/*
 * Reads the common part of a study file in stored order and fills the global study model. Read
 * opens the path, turns exceptions into message texts and returns 1 or 0, while ReadCommonSections
 * does the parsing and lets archive exceptions pass. m_pressureReached links the two: it decides
 * whether an early end of the file is a partial success or a format error.
 */
#include "analysis/studyfile/StudyFileReader.h"

#include <exception>

#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyfile/StudyPaths.h"
#include "analysis/studyfile/StudySectionReader.h"
#include "analysis/studyfile/StudyTypes.h"
#include "analysis/studyfile/StudyVersion.h"

BOOL CStudyFileReader::ExpectTag(const CString& tag, const char* expected) {
    return CheckSectionTag(tag, expected, m_message);
}

int CStudyFileReader::Read(const CString& path) {
    m_message.Empty();
    m_pressureReached = FALSE;
    if (path.IsEmpty()) {
        m_message = "数据路径不存在";
        return 0;
    }
    CFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &error)) {
        m_message = error.GetErrorMessage();
        return 0;
    }
    g_studyFilePath = path;
    // ReadCommonSections empties the flag vectors but only appends to g_marks, so the marks must
    // be cleared first to keep the indices in step.
    g_marks.clear();
    try {
        CArchive ar(&file, CArchive::load);
        return ReadCommonSections(ar, IsMovedStudyFile(path));
    } catch (CArchiveException& e) {
        if (e.m_cause == CArchiveException::endOfFile && m_pressureReached)
            return 1;
        if (e.m_cause == CArchiveException::endOfFile || e.m_cause == CArchiveException::badIndex)
            m_message = "文件格式错误";
        else
            m_message = e.GetErrorMessage();
    } catch (CException& e) {
        m_message = e.GetErrorMessage();
    } catch (std::exception&) {
        m_message = "读取数据发生未知错误";
    }
    return 0;
}

int CStudyFileReader::ReadCommonSections(CArchive& ar, BOOL moved) {
    CStudySectionReader r(ar);
    m_pressureReached = FALSE;
    m_stoppedAtMarkLimit = FALSE;
    m_droppedMarks = 0;
    m_skippedMarks = 0;
    m_markAnalysed.clear();
    m_markExcluded.clear();
    m_tag.Empty();
    g_landmarkLinesValid = false;

    r.ReadHeader();
    if (!r.ReadPatientAndFileData(moved, m_message))
        return 0;
    // 25 recorded channels give 固态, 24 give 液态; the stored perfusion text is kept apart in
    // m_perfusionText.
    g_perfusionType = g_recordedChannelCount > 24 ? "固态" : "液态";
    m_perfusionText = r.ReadPerfusionText();
    int sensors = 0;
    if (!r.ReadPressureSensorGroup(m_confirmBadSensorCount, m_message, sensors))
        return 0;
    r.ReadOtherSensorGroups(TRUE);

    if (!ExpectTag(r.ReadText(), "PRESSURE DATA INFORMATION"))
        return 0;
    r.ReadPressureData(sensors, m_sampleStream);
    // Set only after the samples are in, so an end inside them stays a failure.
    m_pressureReached = TRUE;

    if (!ExpectTag(r.ReadText(), "IMPEDANCE DATA INFORMATION"))
        return 0;
    r.ReadImpedanceData();

    if (!ExpectTag(r.ReadOptionalSections(FALSE), "EVENT OPERATION INFORMATION"))
        return 0;

    g_markLimit = MarkLimitFor(g_testType);
    const markform form = MarkFormFor(g_fileVersion, g_testType);
    if (g_testType != "生物反馈") {
        r.ReadMarks(form, g_markLimit, m_skippedMarks, [&](int, markitem& mark, bool analysed, int excluded) {
            // Outside the lower-gut form, a mark whose last annotation lies before sample 0 is
            // dropped and counted, and its flags go with it.
            if (!form.m_lowerGut && mark.m_annotations.back().m_sample < 0) {
                ++m_droppedMarks;
                return;
            }
            g_marks.push_back(std::move(mark));
            m_markAnalysed.push_back(analysed);
            m_markExcluded.push_back(excluded);
        });
    } else {
        // The integer at this place is still read, to keep the archive in step with the text that
        // follows.
        r.ReadInt();
    }
    m_stoppedAtMarkLimit = m_skippedMarks > 0;
    if (m_stoppedAtMarkLimit)
        m_message = MarkLimitMessage(g_markLimit);

    // The version test comes first because reading a text where none is stored would swallow the
    // one meant for m_tag.
    if (HasCatheterDeep(g_fileVersion) && r.ReadText() == "CATHETER DEEP")
        r.ReadCatheterDeep();
    m_tag = r.ReadText();
    return 1;
}
