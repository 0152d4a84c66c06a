/*
 * Writes the study model to a file and runs the save-as dialog. Control goes from OnSaveAs through
 * WriteStudyFile to the private WriteStudy, which the path and open-file forms share. That one
 * writes the common sections, the study-type sections and the trailer, then closes the writer.
 * Failures travel upwards as exceptions, so the steps that depend on success simply stand after
 * the write.
 */
#include "analysis/studyfile/StudyFileSaver.h"

#include "analysis/studyfile/AnalysisSetupRecord.h"
#include "analysis/studyfile/ColonBaseline.h"
#include "analysis/studyfile/StudyChangeCheck.h"
#include "analysis/studyfile/StudyFileWriter.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyfile/StudyPaths.h"
#include "analysis/studyfile/StudyTypeSectionWriter.h"
#include "analysis/studyfile/StudyTypes.h"
#include "analysis/studyfile/StudyVersion.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/MessageBox.h"

void CStudyFileSaver::WriteStudyFile(const CString& path, int firstSample, int endSample, int firstImpedanceSample,
                                     int endImpedanceSample, const CString& actionText) {
    // Throws on failure, so an unfinished file neither renews the saved state nor brings up the
    // success message.
    WriteStudy(path, firstSample, endSample, firstImpedanceSample, endImpedanceSample);
    // A whole study written is the stored state a closing window compares with.
    if (firstSample == 0 && endSample == g_sampleCount && firstImpedanceSample == 0 &&
        endImpedanceSample == g_impedanceSampleCount)
        RememberStudyAsSaved();
    ShowMessageBox(m_parent, actionText + "成功!", "INFORMATION", MB_OK);
}

void CStudyFileSaver::WriteStudy(const CString& path, int firstSample, int endSample, int firstImpedanceSample,
                                 int endImpedanceSample) {
    CStudyFileWriter writer(path, kVersionCurrent);
    WriteStudy(writer, firstSample, endSample, firstImpedanceSample, endImpedanceSample);
}

void CStudyFileSaver::WriteStudy(CFile& file, int firstSample, int endSample, int firstImpedanceSample,
                                 int endImpedanceSample) {
    CStudyFileWriter writer(file, kVersionCurrent);
    WriteStudy(writer, firstSample, endSample, firstImpedanceSample, endImpedanceSample);
}

void CStudyFileSaver::WriteStudy(CStudyFileWriter& writer, int firstSample, int endSample, int firstImpedanceSample,
                                 int endImpedanceSample) {
    writer.Sections().WriteCommonSections(firstSample, endSample, firstImpedanceSample, endImpedanceSample,
                                          ColonBaselineValue(g_analysisSetup.colonBaseline));
    // Takes the same version as the writer, because both parts go into one archive and must follow
    // one layout.
    CStudyTypeSectionWriter sections(writer.Archive(), kVersionCurrent);
    sections.m_landmarkLinesDrawn = m_landmarkLinesDrawn;
    sections.WriteStudyTypeSections(SavedMarkIndices(firstSample), m_viewTop, m_viewBottom);
    writer.Sections().WriteTrailer();
    // Has to come last: for a path this is where the target is replaced, so an exception before it
    // leaves the former file in place.
    writer.Close();
}

void CStudyFileSaver::OnSaveAs() {
    if (!m_diagramShown) {
        AfxMessageBox("请先打开解剖示意图");
        return;
    }
    if (ShowMessageBox(m_parent, "确定要另存为该文件？", "Information", MB_ICONINFORMATION | MB_OKCANCEL) != IDOK)
        return;
    const CString extension = SaveAsExtension(g_fileTestCode);
    const CString name = ProposedSaveName(g_studyFilePath, extension);
    const CString filter = "胃肠动力数据文件 (*" + extension + ")|*" + extension + "|所有文件 (*.*)|*.*||";
    // The dialog takes its default extension without a dot, so Mid(1) cuts it off.
    CFileDialog dialog(FALSE, extension.Mid(1), name, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter, m_parent);
    dialog.m_ofn.lpstrTitle = "存储消化道动力数据文件";
    if (dialog.DoModal() != IDOK)
        return;
    try {
        // The full ranges make WriteStudyFile record this write as the saved state.
        WriteStudyFile(dialog.GetPathName(), 0, g_sampleCount, 0, g_impedanceSampleCount, "文件另存为");
    } catch (CException& e) {
        AfxMessageBox(e.GetErrorMessage(), MB_ICONEXCLAMATION);
    }
}

CString SaveAsExtension(int fileTestCode) {
    const studytype* type = FindStudyTypeByFileTestCode(fileTestCode);
    if (!type)
        return CString();
    // The catheter model picks between the two extensions, so g_catheterModel must belong to the
    // study being saved.
    return IsMatrixCatheter(g_catheterModel) ? type->m_matrixExtension : type->m_extension;
}

CString ProposedSaveName(const CString& studyPath, const CString& extension) {
    CString ignored;
    // A base name of P12 with .hano gives P12A.hano, so the proposal differs from the opened
    // file's name.
    return GetFileBaseName(studyPath, ignored) + "A." + extension.Mid(1);
}
