// The anorectal and colonic readers of the study-file loader.
#include "analysis/studyfile/AnalysisSetupRecord.h"
#include "analysis/studyfile/ColonBaseline.h"
#include "analysis/studyfile/LowerGutFileReader.h"
#include "analysis/studyfile/StudyFileLoader.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyfile/StudyPaths.h"
#include "analysis/studyfile/StudyTypes.h"
#include "platform/ui/MessageBox.h"

int CStudyFileLoader::ReadAnorectalStudyFile(const CString& path, int anorectalFlag) {
    (void)anorectalFlag;
    return ReadLowerGutStudyFile(path, CLowerGutFileReader::kAnorectal);
}

int CStudyFileLoader::ReadColonStudyFile(const CString& path) {
    return ReadLowerGutStudyFile(path, CLowerGutFileReader::kColon);
}

// Reads either file kind and fills the views. They are built whenever the samples were read, even
// if a later section failed, with hidden channels interpolated but no smoothing.
int CStudyFileLoader::ReadLowerGutStudyFile(const CString& path, int kind) {
    // A study read here is never treated or saved as a 3-D study.
    if (!path.IsEmpty() && IsMatrixCatheter(g_catheterModel))
        g_catheterModel.Empty();
    CFile file;
    CFile* source = OpenStudyFile(path, file, TRUE);
    if (!source)
        return 0;
    CLowerGutFileReader reader((CLowerGutFileReader::filekind)kind);
    reader.m_colonBaseline =
        kind == CLowerGutFileReader::kColon ? ColonBaselineValue(g_analysisSetup.colonBaseline) : 0;
    int result = 0;
    try {
        result = ReadLowerGutSections(*source, reader, path);
    } catch (...) {
        // Must run inside the handler, as it reports the exception in flight. An early end after
        // the samples turns into 1, so a cut-off file still opens with what it holds.
        result = ReportReadFailure(reader.m_pressureReached);
    }
    file.Close();
    if (reader.m_pressureReached)
        BuildViewVectors(true, false);
    g_hasImpedance = false;
    return result;
}

// Runs the common sections, then the study-type sections, which go on from the same archive. The
// archive is local, so it is gone before the callers close the file.
int CStudyFileLoader::ReadLowerGutSections(CFile& file, CLowerGutFileReader& reader, const CString& path) {
    reader.m_confirmBadSensorCount = ConfirmBadSensorCount;
    reader.m_ageMode = g_analysisSetup.ageMode;
    CArchive ar(&file, CArchive::load);
    int result = reader.ReadCommonSections(ar, IsMovedStudyFile(path));
    m_channelCount = g_pressureSensorCount;
    ShowReaderMessage(reader.m_message, result && reader.m_stoppedAtMarkLimit);
    if (result) {
        result = reader.ReadStudyTypeSections(ar);
        // Only a failure is shown here; otherwise a notice left from the common sections could
        // appear twice.
        if (!result)
            ShowReaderMessage(reader.m_message, FALSE);
    }
    return result;
}
