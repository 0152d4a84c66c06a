#include "analysis/studyfile/StudyFileReader.h"

#include <exception>

#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyfile/StudyPaths.h"
#include "analysis/studyfile/StudySectionReader.h"
#include "analysis/studyfile/StudyTypes.h"
#include "analysis/studyfile/StudyVersion.h"

BOOL CStudyFileReader::ExpectTag(const CString& tag, const char* expected) {
    if (tag == expected)
        return TRUE;
    m_message = CString(expected) + " ERROR";
    return FALSE;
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
    if (!ExpectTag(r.ReadText(), "PATIENT INFORMATION"))
        return 0;
    r.ReadPatient(moved);

    if (!ExpectTag(r.ReadText(), "FILE DATA INFORMATION"))
        return 0;
    r.ReadFileData();
    g_perfusionType = g_recordedChannelCount > 24 ? "固态" : "液态";

    if (!ExpectTag(r.ReadText(), "CATHETER INFORMATION"))
        return 0;
    m_perfusionText = r.ReadPerfusionText();
    const int sensors = r.ReadPressureSensorCount();
    if (sensors > 0) {
        r.ReadPressureSensors();
    } else {
        m_message = "读取数据文件中的压力传感数出错,要继续读取文件吗?";
        if (!m_confirmBadSensorCount || !m_confirmBadSensorCount(m_message))
            return 0;
    }
    r.ReadOtherSensorGroups(TRUE);

    if (!ExpectTag(r.ReadText(), "PRESSURE DATA INFORMATION"))
        return 0;
    r.ReadPressureData(sensors);
    m_pressureReached = TRUE;

    if (!ExpectTag(r.ReadText(), "IMPEDANCE DATA INFORMATION"))
        return 0;
    r.ReadImpedanceData();

    // Optional sections, each recognised by its tag.
    CString tag = r.ReadText();
    if (tag == "TEMPERATURE DATA INFORMATION") {
        r.ReadTemperatureData();
        tag = r.ReadText();
    }
    g_otherSeries.clear();
    if (tag == "OTHER DATA INFORMATION") {
        r.ReadOtherData();
        tag = r.ReadText();
    }
    if (tag == "OPERATION TIME") {
        r.ReadOperationTime();
        tag = r.ReadText();
    }
    if (!ExpectTag(tag, "EVENT OPERATION INFORMATION"))
        return 0;

    g_markLimit = MarkLimitFor(g_testType);
    const markform form = MarkFormFor(g_fileVersion, g_testType);
    // Records are read one by one, so the count sizes nothing.
    const int count = r.ReadInt();
    const int records = g_testType == "生物反馈" ? 0 : count;
    for (int i = 0; i < records; ++i) {
        if (i == g_markLimit) {
            m_message.Format("标记超过规定上限%d，上限部分标记将无法显示", g_markLimit);
            m_stoppedAtMarkLimit = TRUE;
        }
        markitem mark;
        bool analysed = true;
        int excluded = 0;
        r.ReadMarkRecord(form, mark, analysed, excluded);
        if (!form.m_lowerGut && mark.m_annotations.back().m_sample < 0) {
            ++m_droppedMarks;
            continue;
        }
        // Records beyond the limit are read and skipped, so the sections behind them load.
        if (m_stoppedAtMarkLimit) {
            ++m_skippedMarks;
            continue;
        }
        g_marks.push_back(std::move(mark));
        m_markAnalysed.push_back(analysed);
        m_markExcluded.push_back(excluded);
    }

    if (HasCatheterDeep(g_fileVersion) && r.ReadText() == "CATHETER DEEP")
        r.ReadCatheterDeep();
    m_tag = r.ReadText();
    return 1;
}
