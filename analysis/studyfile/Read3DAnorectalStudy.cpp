#include "analysis/studyfile/Read3DAnorectalStudy.h"

#include "analysis/studyfile/StudyFileLoader.h"
#include "analysis/studyfile/StudyModel.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/MessageBox.h"

bool Read3DAnorectalStudyFromDialog(CStudyFileLoader& mainWindow, std::vector<std::vector<int>>& studySamples,
                                    CWnd* parent) {
    CFileDialog dialog(TRUE, ".3dhano", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       ".3dhano文件(*.3dhano)|*.3dhano||", parent);
    if (dialog.DoModal() != IDOK)
        return false;
    const CString path = dialog.GetPathName();
    const int dot = path.ReverseFind('.');
    if (dot < 0 || path.Mid(dot + 1) != "3dhano") {
        AfxMessageBox("该文件不是Zefra3D肛直肠测压数据，请重新查找", MB_OK);
        return false;
    }
    g_studyFilePath = path;
    if (!mainWindow.Read3DAnorectalStudyFile(path, 0))
        return false;
    studySamples = g_pressureVectors;
    return true;
}
