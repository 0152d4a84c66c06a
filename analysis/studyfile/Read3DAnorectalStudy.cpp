/*
 * Lets the user pick a 3-D study, has the main window's loader read it into the global model, then
 * copies the channels to the caller. The path check comes first, so a cancelled or refused choice
 * never reaches the loader.
 */
#include "analysis/studyfile/Read3DAnorectalStudy.h"

#include "analysis/studyfile/StudyFileLoader.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/MessageBox.h"

CString Choose3DAnorectalStudyPath(CWnd* parent) {
    CFileDialog dialog(TRUE, ".3dhano", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       ".3dhano文件(*.3dhano)|*.3dhano||", parent);
    if (dialog.DoModal() != IDOK)
        return CString();
    const CString path = dialog.GetPathName();
    const int dot = path.ReverseFind('.');
    // The comparison is exact, so the ending must be spelled in lower case.
    if (dot < 0 || path.Mid(dot + 1) != "3dhano") {
        AfxMessageBox("该文件不是Zefra3D肛直肠测压数据，请重新查找", MB_OK);
        return CString();
    }
    if (path.IsEmpty()) {
        AfxMessageBox("无法找到合法的文件路径，请重新查找", MB_OK);
        return CString();
    }
    g_studyFilePath = path;
    return path;
}

bool Read3DAnorectalStudyFromDialog(CStudyFileLoader& mainWindow, std::vector<std::vector<int>>& studySamples,
                                    CWnd* parent) {
    const CString path = Choose3DAnorectalStudyPath(parent);
    if (path.IsEmpty() || !mainWindow.Read3DAnorectalStudyFile(path, 0))
        return false;
    // This is a copy, made only after a successful read; on failure the caller's samples stay
    // untouched.
    studySamples = g_pressureVectors;
    return true;
}
