#pragma once
// Saving the study shown in the topography window as a study file of the newest layout,
// with its marks and analysis results: the window's save commands call these.
#include "platform/base/CString.h"

class CFile;
class CStudyFileWriter;
class CWnd;

class CStudyFileSaver {
public:
    // Writes the study model: pressure samples [firstSample, endSample) and impedance
    // samples [firstImpedanceSample, endImpedanceSample), then shows actionText followed by
    // "成功!". The file is written whole and renamed over the target; a failure throws
    // CFileException and leaves the former file.
    void WriteStudyFile(const CString& path, int firstSample, int endSample, int firstImpedanceSample,
                        int endImpedanceSample, const CString& actionText);
    // The same study file without the closing message.
    void WriteStudy(const CString& path, int firstSample, int endSample, int firstImpedanceSample,
                    int endImpedanceSample);
    // The same bytes into a file open for writing.
    void WriteStudy(CFile& file, int firstSample, int endSample, int firstImpedanceSample, int endImpedanceSample);
    // The save-as command: confirmation, file dialog, then the whole study. A failure to
    // write is shown with the file error's text.
    void OnSaveAs();

    CWnd* m_parent = nullptr;
    bool m_diagramShown = false;  // the anatomy diagram beside the topography is open
    int m_viewTop = 0;            // view range in which the landmark lines stand
    int m_viewBottom = 0;
    bool m_landmarkLinesDrawn = true;  // false: the drawn landmark lines are left out

private:
    void WriteStudy(CStudyFileWriter& writer, int firstSample, int endSample, int firstImpedanceSample,
                    int endImpedanceSample);
};

// The extension of a study of the exam code, with its dot; ".3dhano" for an anorectal study
// with a 3-D catheter; empty for an unknown code.
CString SaveAsExtension(int fileTestCode);
// The name save-as proposes: the study file's base name, "A." and the extension.
CString ProposedSaveName(const CString& studyPath, const CString& extension);
