/*
 * Writes the open study, or its impedance values in place of the pressure rows, as a file of the
 * older layout. Each of the two commands asks for confirmation and a path, then calls its writer,
 * and shows an archive or file exception as a message. Both writers send the sections through one
 * archive in a fixed order, since the file is read back in sequence. Nearly everything written
 * comes from the global study model; the members give only the view range, the scroll position and
 * the widths. Model values changed for the length of a section are put back by a scope guard.
 */
#include "analysis/studyfile/LegacyStudyWriter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "analysis/studyfile/AnalysisSetupRecord.h"
#include "analysis/studyfile/ColonBaseline.h"
#include "analysis/studyfile/StudyFileSaver.h"
#include "analysis/studyfile/StudyFileWriter.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyfile/StudyPaths.h"
#include "analysis/studyfile/StudyTypeSectionWriter.h"
#include "analysis/studyfile/StudyTypeSections.h"
#include "analysis/studyfile/StudyTypes.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/MessageBox.h"

const char* const kVersionLegacy = "Version 1.0.0.5";

namespace {

// Sets a study-model value for the length of one write and puts it back after.
template <class T>
class ScopedValue {
public:
    // The former value is copied before the new one is assigned, so the guard restores what stood
    // there on entry. The guarded variable must outlive the guard.
    ScopedValue(T& value, T during) : m_value(value), m_saved(value) { m_value = during; }
    // Runs during exception unwinding too, so a write that fails midway still leaves the model as
    // it was.
    ~ScopedValue() { m_value = m_saved; }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    T& m_value;
    T m_saved;
};

// PRESSURE DATA INFORMATION with rows of count values each, value(row, sample).
void WritePressureRows(CArchive& ar, int rows, int count, const std::function<int(int, int)>& value) {
    // The tag and the count are written even for an empty range; no row data follows then.
    ar << CString("PRESSURE DATA INFORMATION") << count;
    if (count <= 0)
        return;
    // One row's buffer, refilled for each channel.
    std::vector<int> buffer(count);
    for (int c = 0; c < rows; ++c) {
        for (int s = 0; s < count; ++s)
            buffer[s] = value(c, s);
        // The rows carry no length or channel number of their own. With 36 rows of 1000 samples,
        // 36 blocks of 4000 bytes follow one another, and a reader must know the row count from
        // elsewhere.
        ar.Write(buffer.data(), (UINT)(count * sizeof(int)));
    }
}

// The analysed flag a 1.0.0.5 mark record of the study type carries, by the record's index.
bool RecordFlag(int i) {
    // Oesophageal flags live in g_esoResults; the index is checked because a study can hand in an
    // index past the record table.
    if (g_testType == "食管测压")
        return i < kMarkRecordCount && g_esoResults[i].m_selected;
    // A null m_included means that no flag exists for this record, which counts as not analysed.
    analysisflagfields f = AnalysisFlagFields(g_testType, i);
    return f.m_included && *f.m_included;
}

// The impedance study takes the oesophageal selection for every oesophageal-type study.
bool ImpedanceStudyFlag(int i) {
    if (IsEsophagealLayout(g_testType))
        return i < kMarkRecordCount && g_esoResults[i].m_selected;
    return RecordFlag(i);
}

// EVENT OPERATION INFORMATION. Anorectal records carry no excluded int: the readers of
// this version do not expect one.
std::vector<int> WriteLegacyMarks(CArchive& ar, CStudySectionWriter& sections, int firstSample,
                                  bool (*analysed)(int)) {
    // These are indices into g_marks, not positions in the file. If marks 2 and 5 are saved, the
    // flags asked for below are those of records 2 and 5.
    std::vector<int> saved = SavedMarkIndices(firstSample);
    ar << CString("EVENT OPERATION INFORMATION") << (int)saved.size();
    // A biofeedback study gets the count alone, with no mark records behind it.
    if (g_testType == "生物反馈")
        return saved;
    for (int i : saved)
        sections.WriteMarkRecord(g_marks[i], firstSample, analysed(i), nullptr);
    return saved;
}

// A study type of neither layout gets no landmark section at all.
void WriteLegacyLandmarks(CStudyTypeSectionWriter& sections, int viewTop, int viewBottom) {
    if (IsEsophagealLayout(g_testType))
        sections.WriteLandmarks("GASTRIC INFORMATION", viewTop, viewBottom);
    else if (IsLowerGutLayout(g_testType))
        sections.WriteLandmarks("ANORECTAL INFORMATION", viewTop, viewBottom);
}

// The colonic reader adds the colonic baseline to every stored sample; 0 for other studies.
int ColonicBaseline() {
    return g_testType == "结肠测压" ? ColonBaselineValue(g_analysisSetup.colonBaseline) : 0;
}

// Gives the impedance value without its fraction, divided by ten: 1234.7 becomes 1234 and then
// 123. A channel or sample beyond the held series gives 0, so short series still fill whole rows.
int ImpedanceValue(int channel, int sample) {
    if (channel >= (int)g_impedanceSeries.size() || sample >= (int)g_impedanceSeries[channel].size())
        return 0;
    const float v = std::trunc(g_impedanceSeries[channel][sample]);
    // Converting a float outside the range of int is undefined, so such values become 0. The test
    // is written as a negated range because NaN fails both comparisons and is caught as well.
    if (!(v > -2147483520.0f && v < 2147483520.0f))
        return 0;
    return (int)v / 10;
}

// The dialog of both commands; empty when it did not end with OK.
CString AskForPath(CWnd* parent, const CString& proposed, const char* title) {
    // The extension comes with its leading point, which the filter needs and the dialog's default
    // extension must not have, hence Mid(1).
    const CString extension = SaveAsExtension(g_fileTestCode);
    const CString filter = "胃肠动力数据文件 (*" + extension + ")|*" + extension + "|所有文件 (*.*)|*.*||";
    CFileDialog dialog(FALSE, extension.Mid(1), proposed, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter, parent);
    if (title)
        dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() != IDOK)
        return CString();
    return dialog.GetPathName();
}

} // namespace

void CLegacyStudyWriter::WriteLegacyStudyFile(const CString& fFilePath, int firstSample, int endSample,
                                              int firstImpedanceSample, int endImpedanceSample) {
    // Each start is clamped before its end, because it is the end's lower bound. With 1000 samples
    // held, a request for 900 to 1200 gives 900 to 1000, and 1500 to 1600 gives an empty range at
    // 1000. The max with 0 keeps the bounds of std::clamp in order.
    firstSample = std::clamp(firstSample, 0, std::max(g_sampleCount, 0));
    endSample = std::clamp(endSample, firstSample, std::max(g_sampleCount, 0));
    firstImpedanceSample = std::clamp(firstImpedanceSample, 0, std::max(g_impedanceSampleCount, 0));
    endImpedanceSample = std::clamp(endImpedanceSample, firstImpedanceSample, std::max(g_impedanceSampleCount, 0));

    CStudyFileWriter writer(fFilePath, kVersionLegacy);
    CStudySectionWriter& sections = writer.Sections();
    sections.WriteHeader(g_fileTestCode);
    sections.WritePatient();
    sections.WriteFileData();
    sections.WriteCatheter();
    // The rows of the study's channels as held, never the raw rows of a 3-D catheter; colonic
    // samples less the colonic baseline, which the reader adds back.
    const int baseline = ColonicBaseline();
    // A channel or sample the model lacks is written as 0, so that each row has exactly the
    // announced count. With a baseline of 10, a held sample of 50 is stored as 40.
    WritePressureRows(writer.Archive(), g_pressureSensorCount, endSample - firstSample, [&](int c, int s) {
        return c < (int)g_pressureData.size() && firstSample + s < (int)g_pressureData[c].size()
                   ? g_pressureData[c][firstSample + s] - baseline
                   : 0;
    });
    sections.WriteImpedance(firstImpedanceSample, endImpedanceSample);
    // The marks get the same first sample as the pressure rows, so that their positions count from
    // the start of the exported part.
    WriteLegacyMarks(writer.Archive(), sections, firstSample, RecordFlag);
    sections.WriteCatheterDeep();
    CStudyTypeSectionWriter typeSections(writer.Archive(), kVersionLegacy);
    WriteLegacyLandmarks(typeSections, m_viewTop, m_viewBottom);
    sections.WriteTrailer();
    writer.Close();
    // Reached only when Close did not throw, so success is reported for a finished file.
    ShowMessageBox(m_parent, "文件另存为成功!", "INFORMATION", MB_OK);
}

void CLegacyStudyWriter::WriteImpedanceStudy(const CString& path) {
    // Without pressure channels there would be no rows to carry the impedance values, so 36 are
    // assumed. Unlike the guarded values below, this one stays in the model after the call.
    if (g_pressureSensorCount <= 0)
        g_pressureSensorCount = 36;
    CStudyFileWriter writer(path, kVersionLegacy);
    CStudySectionWriter& sections = writer.Sections();
    sections.WriteHeader(g_fileTestCode);
    sections.WritePatient();
    sections.WriteFileData();
    {
        // The catheter section is written with no impedance channels, in keeping with the empty
        // impedance section further down. The values themselves are still found, as ImpedanceValue
        // goes by the size of the series and not by this count.
        ScopedValue<int> noImpedance(g_impedanceChannelCount, 0);
        sections.WriteCatheter();
    }
    const int baseline = ColonicBaseline();
    WritePressureRows(writer.Archive(), g_pressureSensorCount, g_impedanceSampleCount,
                      [baseline](int c, int s) { return ImpedanceValue(c, s) - baseline; });
    sections.WriteImpedance(0, 0);
    // The indices are kept because the oesophageal analysis blocks below are written for the same
    // marks.
    const std::vector<int> saved = WriteLegacyMarks(writer.Archive(), sections, 0, ImpedanceStudyFlag);
    sections.WriteCatheterDeep();
    CStudyTypeSectionWriter typeSections(writer.Archive(), kVersionLegacy);
    WriteLegacyLandmarks(typeSections, m_viewTop, m_viewBottom);
    if (IsEsophagealLayout(g_testType)) {
        // ODDI and duodenal studies get the oesophageal blocks too in this layout.
        ScopedValue<CString> blocks(g_testType, CString("食管测压"));
        typeSections.WriteAnalysisMarks(saved);
    } else {
        // Other study types get the bare tag, with no blocks behind it.
        writer.Archive() << CString("ANALYSIS MARK");
    }
    sections.WriteTrailer();
    writer.Close();
}

// Converts pixels to samples. A plot 800 pixels wide spanning 6000 samples has 7.5 samples to a
// pixel, so scroll position 100 and a drawing width of 400 give samples 750 to 3750. The result
// may run past the study's end; WriteLegacyStudyFile clamps it.
void CLegacyStudyWriter::VisibleRange(int& firstSample, int& endSample) const {
    // Without a plot width there is no scale to divide by, so the whole study counts as visible.
    if (m_plotWidth <= 0) {
        firstSample = 0;
        endSample = g_sampleCount;
        return;
    }
    const double scale = (double)m_spanSamples / m_plotWidth;
    firstSample = (int)((double)m_scrollPosition * scale);
    endSample = (int)((double)(m_scrollPosition + m_drawWidth) * scale);
}

void CLegacyStudyWriter::OnExportScreenData() {
    if (ShowMessageBox(m_parent, "确定要导出该屏幕数据存储吗？", "Information", MB_ICONINFORMATION | MB_OKCANCEL) !=
        IDOK)
        return;
    const CString path = AskForPath(m_parent, g_studyFilePath, nullptr);
    if (path.IsEmpty())
        return;
    int firstSample = 0;
    int endSample = 0;
    VisibleRange(firstSample, endSample);
    try {
        // Only the pressure samples follow the visible range; the impedance samples are passed
        // whole. The writer shows the success message itself, so none follows here.
        WriteLegacyStudyFile(path, firstSample, endSample, 0, g_impedanceSampleCount);
    } catch (CException& e) {
        AfxMessageBox(e.GetErrorMessage(), MB_ICONEXCLAMATION);
    }
}

void CLegacyStudyWriter::OnSaveAsBinary() {
    if (ShowMessageBox(m_parent, "确定要另存为该文件？", "Information", MB_ICONINFORMATION | MB_OKCANCEL) != IDOK)
        return;
    const CString proposed = ProposedImpedanceName(g_studyFilePath, SaveAsExtension(g_fileTestCode));
    const CString path = AskForPath(m_parent, proposed, "存储消化道动力数据文件");
    if (path.IsEmpty())
        return;
    try {
        WriteImpedanceStudy(path);
    } catch (CException& e) {
        AfxMessageBox(e.GetErrorMessage(), MB_ICONEXCLAMATION);
        // WriteImpedanceStudy shows no message, so this command does, and must leave here after a
        // failure.
        return;
    }
    ShowMessageBox(m_parent, "文件另存为成功!", "INFORMATION", MB_OK);
}

CString ProposedImpedanceName(const CString& studyPath, const CString& extension) {
    // GetFileBaseName needs a second argument, whose result is not used. A base name of S12 with
    // the extension ".abc" gives "S12Z.abc".
    CString ignored;
    return GetFileBaseName(studyPath, ignored) + "Z." + extension.Mid(1);
}
